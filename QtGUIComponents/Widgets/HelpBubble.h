#pragma once

// One note of the on-screen help: a yellow, black-outlined rounded box with a
// short rich text and an arrow at the spot it explains. In read mode a press
// on the box closes it; in edit mode (help authoring) it carries handles that
// move the box and the arrow's target, a tag selector and a delete button.
// Coordinates are the viewer's pixels, already scaled. The help viewer makes,
// shows and deletes it; its children are its own. GUI thread only.
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QPainterPath;
class QTextEdit;
class cColouredWidget;

class cHelpBubble : public QWidget
{
    Q_OBJECT
public:
    static const int mBorderWidth;
    static const double mCornerRadius;
    static const double mGapFraction;
    static const double mCornerOffsetFraction;
    static const double mOutlineWidth;
    static const int mEditWidgetSize;
    static QColor mFillColor;

    // Hidden, not shown, sizes pending until the first SetShown(true).
    cHelpBubble(QString tag, int x, int y, int targetX, int targetY, QString text, bool editable, QWidget* parent);

    void SetShown(bool shown);
    // The text box's look is set when the bubble is first shown or sized: a file holds hundreds of
    // bubbles that are never shown, and a style sheet per hidden box costs as much as the box itself.
    void setVisible(bool visible) override;
    // Edit mode only: the selector's entries, the bubble's own tag selected; never changes the tag.
    void SetHelpTags(QStringList tags);
    // Every change says so again: the bubble keeps no dirty state of its own.
    void SetDirty(bool dirty);
    void CalculateBubbleSizes();
    void AddImageResources();

    // Where the arrow leaves a box for a target: -1 (inside, none) or 0 to 7, clockwise from
    // the top edge's left part.
    static int ChooseArrowPosition(QRect box, QPoint target);

    QString GetTag() const { return mTag; }
    int GetX() const { return mX; }
    int GetY() const { return mY; }
    int GetTargetX() const { return mTargetX; }
    int GetTargetY() const { return mTargetY; }
    QString GetText() const { return mText; }
    bool IsShown() const { return mShown; }
    bool IsEditable() const { return mEditable; }
    int GetArrowPosition() const { return mArrowPosition; }
    int GetBoxWidth() const { return mBoxWidth; }
    int GetBoxHeight() const { return mBoxHeight; }
    QWidget* GetTouchArea() const { return mTouchArea; }
    QTextEdit* GetTextEdit() const { return mTextEdit; }
    cColouredWidget* GetMoveHandle() const { return mMoveHandle; }
    cColouredWidget* GetTargetHandle() const { return mTargetHandle; }
    QComboBox* GetTagSelector() const { return mTagSelector; }
    cColouredWidget* GetDeleteButton() const { return mDeleteButton; }
    const QList<QWidget*>& GetEditWidgets() const { return mEditWidgets; }

signals:
    void ShownChanged(bool shown);
    void DeletePressed();
    void DirtyChanged();
    void TagChanged();

public slots:
    void UpdateTextFromEditBox();
    void SetNewTag(QString tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateEditWidgets();
    // Puts the text into the text box, once; loading is no edit.
    void LoadText();
    void SetTextBoxLook();
    // The box outline with its arrow, in the bubble's own coordinates.
    QPainterPath BubblePath() const;
    // The pointer in the viewer's coordinates.
    QPoint PointerPosition(QEvent* event) const;
    // Places a child given in the viewer's coordinates.
    void PlaceChild(QWidget* child, QRect inViewer) const;

    QString mTag;
    int mX;
    int mY;
    int mTargetX;
    int mTargetY;
    QString mText;
    const bool mEditable;
    QTextEdit* mTextEdit = nullptr;
    int mArrowPosition = -1;
    int mBoxWidth = -1;
    int mBoxHeight = -1;
    QWidget* mTouchArea = nullptr;
    bool mShown = false;
    bool mTextLoaded = false;
    bool mTextBoxLookSet = false;
    cColouredWidget* mMoveHandle = nullptr;
    cColouredWidget* mTargetHandle = nullptr;
    QComboBox* mTagSelector = nullptr;
    cColouredWidget* mDeleteButton = nullptr;
    QList<QWidget*> mEditWidgets;
    bool mSizesPending = true;
};
