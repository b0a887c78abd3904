#pragma once

// The styled panel: its background is the graphics factory's panel image for
// a style name (with optional custom colours and pattern), with an optional
// title. Also used as a blocking entry, whose dimmed panel asks it to close.
// GUI thread; owned by its parent widget.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QImage>

class cTrelonStyledPanel : public cSquishableWidget
{
    Q_OBJECT
public:
    explicit cTrelonStyledPanel(QWidget* parent = nullptr);

    void SetStyle(QString style, bool update = true);
    void SetTitle(QString title, UBYTE height, Qt::Orientation orientation, Qt::Alignment alignment);
    void SetTitleMargin(UBYTE margin);
    void SetTitleYOffset(UBYTE offset);
    void SetFont(sFontStyle style, bool update = true);
    void SetBackground(QColor colour);
    void SetBackground(QString pattern);
    void SetForeground(QColor colour);
    void SetOpaque();
    static QString ConstructCustomPanelStyle(QString style, QColor background, QColor foreground, QString pattern);

    const QString& GetStyle() const { return mStyle; }
    bool HasTitle() const { return mHasTitle; }
    bool HasSideTitle() const { return mSideTitle; }
    const QImage& GetImage() const { return mImage; }

signals:
    void ExternalCloseWasRequest(QPoint);

public slots:
    void ExternalCloseRequest(QPoint Point) { emit ExternalCloseWasRequest(Point); }

private slots:
    void UpdateTitle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreatePixmap();
    void MarkDirty();
    void ApplyCustomStyle();

    QString mStyle;
    QString mBaseStyle;
    sFontStyle mTitleFontStyle;
    bool mHasTitle = false;
    bool mSideTitle = false;
    QString mTitle = QStringLiteral("Title");
    int mTitleHeight = 40;
    UBYTE mTitleMargin = 10;
    UBYTE mTitleYOffset = 0;
    Qt::Orientation mTitleOrientation = Qt::Horizontal;
    Qt::Alignment mTitleAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    QColor mForeground;
    QColor mBackground;
    QString mBackgroundPattern;
    QImage mImage;
    bool mDirty = true;
};
