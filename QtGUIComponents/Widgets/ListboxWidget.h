/*
 * Holds an ordered list of item pointers together with the row numbers, pixel offset, styles and
 * drag state needed to show it and pick from it. Rows are known by their index in mItems, and the
 * selected and touched indices start at -1, which is no row. The inline setters just store their
 * value, while the offset goes through SetPixelsOffset, which is also its write path as a Qt
 * property. The item count is kept a second time as an atomic, because mItems itself may only be
 * read on the GUI thread.
 */
#pragma once

// The touch list box: a user control showing list items as rows that scroll by
// dragging with momentum, by the scroller or by the wheel, and select by a tap.
// Its position mirrors the selection (index / (count - 1)) for drivers. GUI
// thread, except UpdateToPos and the Thread* reads, which a driver calls from
// the syscall thread: those touch only atomics and post the rest to the GUI
// thread. Announces its deletion (AboutToBeDeleted) before anything else.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>

#include <atomic>

// Forward declarations are enough for types used here only through pointers; sFontStyle is held by
// value, so FontManager.h has to be included for its full definition.
class QPropertyAnimation;
class QTimer;
class cAbstractListItem;
class cListboxBoxWidget;

// The property gives the offset a name in Qt's meta-object system, which is how a
// QPropertyAnimation reaches a value. Each animated step then enters through SetPixelsOffset like
// any other write. The name is looked up as a string at run time, so a rename is not caught by the
// compiler.
class cListboxWidget : public cUserControl
{
    Q_OBJECT
    Q_PROPERTY(int mPixelsOffset READ GetPixelsOffset WRITE SetPixelsOffset)
public:
    static constexpr int kAnimationMs = 350;
    static constexpr int kDecelerationMs = 40;

    cListboxWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cListboxWidget() override;

    virtual void EnsureIndexIsVisible(int index);
    virtual void SetIndex(int index, bool jump);
    virtual int ValidateThisOffset(int offset);
    virtual void ListboxBoxPaintEvent(QPaintEvent* event);

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;
    // Deliberately empty: a position passed in through this override changes neither the selection
    // nor the offset.
    void SetCurrentPos(float) override {}
    // Since this runs on a driver's thread, it may not walk mItems; mItemCount is the count that
    // can be read there. With five items, index 2 corresponds to position 2 / (5 - 1) = 0.5. A
    // single item would make that divisor zero, so the count matters before any conversion.
    void UpdateToPos(float position) override;
    void VisualUpdate() override;
    // QObject::setObjectName is not virtual, so this override is reached only through a type that
    // declares it virtual, not through a plain QObject or QWidget pointer.
    void setObjectName(const QString& name) override;

    // Items.
    void AddItemLater(QString text);
    void AddItemLater(cAbstractListItem* item);
    void AddItem(QString text);
    void AddItem(cAbstractListItem* item);
    void AddItems(const QList<cAbstractListItem*>& items);
    void AddAndAllocateItems(const QList<QString>& texts);
    void RemoveItem(QString text);
    cAbstractListItem* RemoveItem(cAbstractListItem* item);
    void RemoveItemLater(cAbstractListItem* item);
    void RemoveAllItems();
    void RemoveAndDeleteAllItems();
    void ConnectAbstractListItem(cAbstractListItem* item);
    void DisconnectAbstractListItem(cAbstractListItem* item);
    void ListHasModified();
    void SetMaxListHeight();
    void SetScrollerStep();
    bool ContainsItem(const QString& text) const;
    // Compares addresses, not texts: two items with the same description are different here,
    // unlike in the overload that takes a text.
    bool ContainsItem(cAbstractListItem* item) const { return mItems.contains(item); }
    // Rejects -1, the starting value of the selected and touched indices, and rejects every index
    // while the list is empty.
    bool IndexIsInBounds(int index) const { return index >= 0 && index < mItems.size(); }
    int GetSelectedIndex() const { return mSelectedIndex; }
    cAbstractListItem* GetSelectedItem() const;
    QString GetSelectedItemDescription() const;
    QString GetItemDescriptionAtIndex(int index) const;
    // Refers to the live list. A loop that adds or removes items while walking it needs its own
    // QList copy, which is cheap because the data is shared until one side changes.
    const QList<cAbstractListItem*>& GetItems() const { return mItems; }
    uint GetItemCount() const { return mItemCount.load(); }
    void SetItemAppearsActive(int index, bool active);
    void SetItemIsActive(int index, bool active);
    void SetItemIsDotted(int index, bool dotted);
    bool IsItemInactive(int index) const;
    // Searches a list of row numbers, not items. Inserting or removing a row above a dotted one
    // shifts the rows but not the stored numbers, so both have to be kept in step.
    bool IsItemDotted(int index) const { return mDottedIndices.contains(index); }

    // Selection.
    void SetNoSelectedItem();
    void UpdateingListIsComplete();
    void RecalculateFloatValue();
    void UpdateLocation();
    void ReleaseTouchedIndex();
    void PrivateItemClicked(int index);
    int GetIndexOfItemAtLoaction(int y, bool strict, bool lastIfBeyond) const;
    int GetTouchedIndex() const { return mTouchedIndex; }

    // Offsets and layout.
    void ValidateOffset();
    int GetPixelsOffset() const { return mPixelsOffset; }
    void SetPixelsOffset(int offset);
    int GetMaxListHeight() const { return mMaxListHeight; }
    uint GetMaxOffset() const { return mMaxOffset; }
    float GetScrollerStep() const { return mScrollerStep; }
    QRect GetScrollerRect() const;
    void SetItemHeight();
    int GetItemHeight() const { return mItemHeight; }
    void SetFontStyles(const sFontStyle& selected, const sFontStyle& normal, const sFontStyle& touched,
                       const sFontStyle& inactive);
    const sFontStyle& GetSelectedStyle() const { return mSelectedStyle; }
    const sFontStyle& GetNormalStyle() const { return mNormalStyle; }
    const sFontStyle& GetTouchedStyle() const { return mTouchedStyle; }
    const sFontStyle& GetInactiveStyle() const { return mInactiveStyle; }
    void SetListboxBoxWidget(cListboxBoxWidget* body);
    cListboxBoxWidget* GetListboxBoxWidget() const { return mBody; }
    static int GetListItemMargin();
    QRect GetListItemInnerRect() const;
    void SetScrollBarOff(bool off);
    // Stores the flag without asking for a repaint or a new layout, as do the similar setters
    // below; changing one on a visible list takes a separate update to show.
    void SetInverted(bool inverted) { mInverted = inverted; }
    void SetNonSelectable(bool nonSelectable) { mNonSelectable = nonSelectable; }
    void SetDisableOverlay(bool disable) { mDisableOverlay = disable; }
    bool IsOverlayDisabled() const { return mDisableOverlay; }
    void SetDetectHorizontalSwipes(bool detect) { mDetectHorizontalSwipes = detect; }
    void SetDotPixmap(const QPixmap& pixmap) { mDotPixmap = pixmap; }
    // A null pixmap until SetDotPixmap is called, so isNull tells whether there is a dot to draw.
    const QPixmap& GetDotPixmap() const { return mDotPixmap; }
    bool IsDecelerating() const;
    double GetVelocity() const { return mVelocity; }
    QPropertyAnimation* GetOffsetAnimation() const { return mOffsetAnimation; }
    double WeightedAverageMouseVelocity() const;

signals:
    void SelectedItemChanged(bool IndexChanged);
    void NetworkItemChanged(bool IndexChanged);
    void ItemClicked();
    void ThisItemClicked(int Index);
    void ListModified();
    void SelectedItemDescriptionChanged(QString Description);
    void SwipeLeft();
    void SwipeRight();

public slots:
    void UpdateList();
    void DecelerationTimeout();
    void SetSelectedIndex(int Index, bool JumpToItem = true);
    void SetSelectedItem(cAbstractListItem* Item, bool JumpToItem = true);
    void ListItemDescriptionChanged();
    void FontSizeAdjusterChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void CreateBasePixmaps();

private:
    void PlaceBody();
    void Recompute();
    void StorePositionFromSelection();
    void ApplyNetworkIndex(int index);
    void StopDeceleration();
    void EndDrag();
    void AdjustVelocityCache(QPoint point);
    void DragScroller(int dy);
    void StartDragOrSwipe(QPoint point, int dx, int dy);
    int RowAtPress(QPoint point) const;

    cListboxBoxWidget* mBody = nullptr;
    QList<cAbstractListItem*> mItems;
    // The graphics factory's own images, shared with its cache: a pixmap made from one is a copy in
    // the raster format, the size of the box, for every list box and both frames.
    QImage mFrame;
    // Shares its pixels like mFrame. Opening a painter on either image would detach it and leave
    // this list box with a private full-size copy.
    QImage mActiveFrame;
    QPixmap mDotPixmap;
    int mMaxListHeight = 0;
    // Unsigned, while mPixelsOffset is signed. Comparing the two directly converts a negative
    // offset to a huge positive number, so cast this one to int first.
    uint mMaxOffset = 0;
    float mScrollerStep = 0.0f;
    int mPixelsOffset = 0;
    float mScrollerRemainder = 0.0f;
    bool mJumpToItem = true;
    bool mLocationNeedsUpdate = true;
    QPropertyAnimation* mOffsetAnimation = nullptr;
    int mItemHeight = 12;
    // Stays a plain int because it belongs to the GUI thread; a driver's request has to be posted
    // there before it may change the selection.
    int mSelectedIndex = -1;
    int mTouchedIndex = -1;
    // Read by drivers on the syscall thread.
    std::atomic<uint> mItemCount{0};
    QList<int> mAppearsInactiveIndices;
    QList<int> mInactiveIndices;
    QList<int> mDottedIndices;
    QPoint mLastPoint;
    bool mScrollerDragging = false;
    sFontStyle mSelectedStyle;
    sFontStyle mNormalStyle;
    sFontStyle mTouchedStyle;
    sFontStyle mInactiveStyle;
    bool mInverted = false;
    bool mNonSelectable = false;
    bool mDisableOverlay = false;
    QPoint mDragStartPoint;
    qint64 mDragStartTime = 0;
    qint64 mLastSampleTime = 0;
    QPoint mLastSamplePoint;
    QList<double> mVelocitySamples;
    QTimer* mDecelerationTimer = nullptr;
    double mVelocity = 0.0;
    bool mDetectHorizontalSwipes = false;
    bool mSwipeDetected = false;
};
