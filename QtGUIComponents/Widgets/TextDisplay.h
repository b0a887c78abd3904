#pragma once

// The one widget every piece of text is drawn through: a label that paints its
// text into a cached pixmap over an optional rounded, bordered background, can
// be turned on end, and changes colour while active. Its size hints follow
// QLabel's text sizing. GUI thread; ThreadSafeSetVisible from any thread.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QPixmap>
#include <QSizePolicy>

class cTextDisplay : public cSquishableWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ GetText WRITE SetText)
public:
    explicit cTextDisplay(QWidget* parent = nullptr);
    cTextDisplay(QString text, const sFontStyle& style, QWidget* parent = nullptr);

    QString GetText() const { return mText; }
    const sFontStyle& GetFontStyle() const { return mFontStyle; }
    void SetFontStyle(const sFontStyle& style);
    void SetActiveColour(QColor colour);
    bool IsActive() const { return mActive; }
    void SetBackground(QColor colour);
    void SetBorderColour(QColor colour);
    void SetCornerRadius(int radius);
    void SetBorderWidth(int width);
    void SetAlignment(Qt::Alignment alignment);
    Qt::Alignment Alignment() const { return Qt::Alignment(mAlignment & 0x1FF); }
    void SetIndent(SWORD indent);
    SWORD Indent() const { return mIndent; }
    void SetMargin(int margin);
    int Margin() const { return mMargin; }
    void SetTextOrientation(Qt::Orientation orientation);
    Qt::Orientation GetTextOrientation() const { return mTextOrientation; }
    void SetTextWrapMode(Qt::TextFlag mode) { mTextWrapMode = mode; }
    // A label whose text may be longer than its box (a channel's or program's name): drawn smaller,
    // down to kSmallestShrunkPointSize, until the text lies whole inside its box.
    void SetShrinkToFit(bool shrink);
    bool GetShrinkToFit() const { return mShrinkToFit; }
    // The font the text is drawn in: the style's, or the smaller one a shrinking label takes.
    QFont DrawnFont() const;
    static constexpr int kSmallestShrunkPointSize = 6;
    int GetAscent() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
    QSize SizeForWidth(int width) const;
    QRect DocumentRect() const;
    QSize contentSize() const;
    bool IsPixmapDirty() const { return mPixmapDirty; }

    virtual QPixmap CreatePixmap();

signals:
    void UpdateVisuals();
    void CallSetVisible(bool Visible);

public slots:
    void TextChanged(QString Text);
    void SetText(QString Text);
    void SetActive(bool Active);
    // Shows or hides the display on its own thread, later; emits CallSetVisible.
    void ThreadSafeSetVisible(bool visible);

private slots:
    void UpdateLabel();
    void UpdatePixmap();

private:
    // The picture is redrawn, then UpdateVisuals is emitted.
    void AnnounceVisuals();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The font of the style, or the application's font when the style has none.
    QFont StyleFont() const;
    QColor StyleColour() const;
    int VisualAlignment() const;

private:
    void Construct(QString text, const sFontStyle& style);
    void InvalidateHints();
    void DecideOpacity();

    QString mText;
    sFontStyle mFontStyle;
    QColor mActiveColour;
    bool mActive = false;
    QColor mBackground;
    QColor mBorderColour;
    int mCornerRadius = 0;
    int mBorderWidth = 1;
    QPixmap mPixmap;
    bool mPixmapDirty = false;
    int mAlignment = 0;
    SWORD mIndent = -1;
    Qt::Orientation mTextOrientation = Qt::Horizontal;
    int mMargin = 0;
    mutable QSize mMinimumSizeHint;
    mutable QSize mSizeHint;
    mutable bool mSizeHintsValid = false;
    mutable QSizePolicy mHintSizePolicy;
    Qt::TextFlag mTextWrapMode = Qt::TextWordWrap;
    bool mShrinkToFit = false;
};
