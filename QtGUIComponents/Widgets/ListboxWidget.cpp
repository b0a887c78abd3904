/*
 * Holds the rows of a list box and turns mouse gestures, network positions and calls into a
 * selected index, a touched index and a pixel offset, which the body reads when it paints. A new
 * selection does not scroll at once: it sets mLocationNeedsUpdate, and the next paint of the body
 * calls UpdateLocation to jump or animate there. A gesture runs through BeginGesture,
 * UpdateGesture and EndGesture, and may leave the deceleration timer scrolling on. Changes to the
 * items, the item height or the body's height need Recompute to bring the scroll range and offset
 * back in line.
 */
#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectGraphicsFactoryLists.h"
#include "QtGUIComponents/Widgets/AbstractListItem.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include "JVNet/Core/Trace.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
double Scale()
{
    return cScreenScaling::GetScalingFactor();
}

qint64 NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Distances are in pixels and velocity samples in pixels per millisecond. The velocity limit and
// the deceleration are in pixels per timer tick.
constexpr int kDragThreshold = 10;
constexpr qint64 kVelocityCacheMs = 200;
constexpr double kMaxSample = 12.0;
constexpr int kMaxSamples = 10;
constexpr double kMaxVelocity = 40.0;
constexpr double kDeceleration = 3.0;

// How far a point lies outside [0, size) on one axis; 0 inside.
int Outside(int value, int size)
{
    if (value < 0)
    {
        return -value;
    }
    // With size 100, a value of 99 is inside and gives 0, and 100 gives 1.
    return value >= size ? value - size + 1 : 0;
}
} // namespace

cListboxWidget::cListboxWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent) : cUserControl(flags, parent)
{
    cUIUtility::SetTransparent(this);
    mBody = new cListboxBoxWidget(this);
    PlaceBody();
    mBody->installEventFilter(this);
    if (cFontManager::HasInstance())
    {
        const cFontManager* const fonts = cFontManager::Instance();
        mSelectedStyle = fonts->mListboxSelectedStyle;
        mNormalStyle = fonts->mListboxNormalStyle;
        mTouchedStyle = fonts->mListboxTouchedStyle;
    }
    // Comes after the styles, since the height is taken from the selected style's font, and after
    // the body is placed, since the scroll range needs its height.
    SetItemHeight();
    mOffsetAnimation = new QPropertyAnimation(this, "mPixelsOffset", this);
    mOffsetAnimation->setDuration(kAnimationMs);
    mDecelerationTimer = new QTimer(this);
    mDecelerationTimer->setInterval(kDecelerationMs);
    connect(mDecelerationTimer, &QTimer::timeout, this, &cListboxWidget::DecelerationTimeout);
    // A selection made from the network is announced on the GUI thread.
    connect(this, &cListboxWidget::NetworkItemChanged, this, &cListboxWidget::SelectedItemChanged,
            Qt::QueuedConnection);
    EnableExternalControlEffect(cUISettings::DisplayAsConnectedEnabled());
}

cListboxWidget::~cListboxWidget()
{
    // The deletion is announced here and again by the user-control base, as callers expect.
    mOffsetAnimation->stop();
    SignalDeletion();
}

// ---- items ----

void cListboxWidget::AddItemLater(QString text)
{
    AddItemLater(new cTextListItem(text, this));
}

// Adds a row without a repaint or ListModified, so that a batch can finish with one of each, as
// AddItems does. Null is ignored. In an inverted list the newest row becomes row 0.
void cListboxWidget::AddItemLater(cAbstractListItem* item)
{
    if (item == nullptr)
    {
        return;
    }
    if (mInverted)
    {
        mItems.prepend(item);
    }
    else
    {
        mItems.append(item);
    }
    // A copy of the count for UpdateToPos, which can run on another thread and so does not read
    // mItems.
    mItemCount.store(uint(mItems.size()));
    Recompute();
    ConnectAbstractListItem(item);
}

void cListboxWidget::AddItem(QString text)
{
    AddItemLater(text);
    UpdateList();
    emit ListModified();
}

void cListboxWidget::AddItem(cAbstractListItem* item)
{
    AddItemLater(item);
    UpdateList();
    emit ListModified();
}

void cListboxWidget::AddItems(const QList<cAbstractListItem*>& items)
{
    for (cAbstractListItem* item : items)
    {
        AddItemLater(item);
    }
    UpdateList();
    emit ListModified();
}

void cListboxWidget::AddAndAllocateItems(const QList<QString>& texts)
{
    QList<cAbstractListItem*> items;
    for (const QString& text : texts)
    {
        items.append(new cTextListItem(text, this));
    }
    AddItems(items);
}

// Deletes the first row with this text; later duplicates stay. ListModified is sent even when
// nothing matched.
void cListboxWidget::RemoveItem(QString text)
{
    for (int i = 0; i < mItems.size(); ++i)
    {
        if (mItems.at(i)->GetDescription() == text)
        {
            cAbstractListItem* const item = mItems.takeAt(i);
            DisconnectAbstractListItem(item);
            delete item;
            break;
        }
    }
    mItemCount.store(uint(mItems.size()));
    ListHasModified();
}

// Hands the row back without deleting it, or gives null when it is not in the list.
cAbstractListItem* cListboxWidget::RemoveItem(cAbstractListItem* item)
{
    cAbstractListItem* found = nullptr;
    if (item != nullptr && mItems.removeOne(item))
    {
        DisconnectAbstractListItem(item);
        found = item;
    }
    mItemCount.store(uint(mItems.size()));
    ListHasModified();
    return found;
}

// The row is not deleted, and the scroll range keeps its old value until the next Recompute.
void cListboxWidget::RemoveItemLater(cAbstractListItem* item)
{
    if (item != nullptr && mItems.removeOne(item))
    {
        DisconnectAbstractListItem(item);
        mItemCount.store(uint(mItems.size()));
    }
}

// Empties the list but leaves the rows alive, unlike RemoveAndDeleteAllItems.
void cListboxWidget::RemoveAllItems()
{
    for (cAbstractListItem* item : qAsConst(mItems))
    {
        DisconnectAbstractListItem(item);
    }
    mItems.clear();
    mSelectedIndex = -1;
    mTouchedIndex = -1;
    mItemCount.store(0);
    ListHasModified();
}

void cListboxWidget::RemoveAndDeleteAllItems()
{
    // Works on a copy with mItems already empty, so nothing that runs during a deletion can find a
    // deleted row in the list.
    const QList<cAbstractListItem*> items = mItems;
    mItems.clear();
    for (cAbstractListItem* item : items)
    {
        DisconnectAbstractListItem(item);
        delete item;
    }
    mSelectedIndex = -1;
    mTouchedIndex = -1;
    mItemCount.store(0);
    ListHasModified();
}

void cListboxWidget::ConnectAbstractListItem(cAbstractListItem* item)
{
    if (item == nullptr)
    {
        return;
    }
    connect(item, &cAbstractListItem::DescriptionChanged, this, &cListboxWidget::ListItemDescriptionChanged);
    connect(item, &cAbstractListItem::NeedsRepaint, this, &cListboxWidget::UpdateList);
}

void cListboxWidget::DisconnectAbstractListItem(cAbstractListItem* item)
{
    if (item == nullptr)
    {
        return;
    }
    disconnect(item, &cAbstractListItem::DescriptionChanged, this, &cListboxWidget::ListItemDescriptionChanged);
    disconnect(item, &cAbstractListItem::NeedsRepaint, this, &cListboxWidget::UpdateList);
}

void cListboxWidget::ListHasModified()
{
    Recompute();
    UpdateList();
    emit ListModified();
}

void cListboxWidget::SetMaxListHeight()
{
    // The gap under the last row is not counted. At scale 1, 10 items of 40 make 396, and a body
    // 300 high leaves a maximum offset of 96. An empty list gives -4, which becomes a maximum
    // offset of 0.
    mMaxListHeight = int(mItemHeight * mItems.size() - 4 * Scale());
    const int maxOffset = mMaxListHeight - mBody->height();
    mMaxOffset = uint(std::max(0, maxOffset));
}

void cListboxWidget::SetScrollerStep()
{
    // A body no taller than its scroller has no travel: the list does not scroll by it.
    const int travel = mBody->height() - cListboxBoxWidget::GetScrollerHeight();
    // List pixels per pixel of scroller travel: 96 over 300 - 28 = 272 gives about 0.35.
    mScrollerStep = travel > 0 ? float(mMaxOffset) / float(travel) : 0.0f;
}

// The order matters: the step is worked out from the new maximum offset, and the clamp from the
// new list height. The clamp pulls the view back when the list has become shorter.
void cListboxWidget::Recompute()
{
    SetMaxListHeight();
    SetScrollerStep();
    mPixelsOffset = ValidateThisOffset(mPixelsOffset);
}

bool cListboxWidget::ContainsItem(const QString& text) const
{
    return std::any_of(mItems.begin(), mItems.end(),
                       [&text](const cAbstractListItem* item) { return item->GetDescription() == text; });
}

cAbstractListItem* cListboxWidget::GetSelectedItem() const
{
    return IndexIsInBounds(mSelectedIndex) ? mItems.at(mSelectedIndex) : nullptr;
}

QString cListboxWidget::GetSelectedItemDescription() const
{
    return GetItemDescriptionAtIndex(mSelectedIndex);
}

QString cListboxWidget::GetItemDescriptionAtIndex(int index) const
{
    return IndexIsInBounds(index) ? mItems.at(index)->GetDescription() : QString();
}

namespace
{
// Adds the index once when set, removes it otherwise; true on a change.
bool Mark(QList<int>& set, int index, bool add)
{
    if (add)
    {
        if (set.contains(index))
        {
            return false;
        }
        set.append(index);
        return true;
    }
    return set.removeAll(index) > 0;
}
} // namespace

// Changes the look only. The row can still be clicked, because the click paths test
// mInactiveIndices, which SetItemIsActive fills.
void cListboxWidget::SetItemAppearsActive(int index, bool active)
{
    if (Mark(mAppearsInactiveIndices, index, !active))
    {
        UpdateList();
    }
}

void cListboxWidget::SetItemIsActive(int index, bool active)
{
    if (Mark(mInactiveIndices, index, !active))
    {
        UpdateList();
    }
}

void cListboxWidget::SetItemIsDotted(int index, bool dotted)
{
    if (Mark(mDottedIndices, index, dotted))
    {
        UpdateList();
    }
}

bool cListboxWidget::IsItemInactive(int index) const
{
    return mInactiveIndices.contains(index) || mAppearsInactiveIndices.contains(index);
}

void cListboxWidget::ListItemDescriptionChanged()
{
    UpdateList();
    // sender() is null when this is called directly and not by a signal; the list is then just
    // repainted.
    cAbstractListItem* const item = qobject_cast<cAbstractListItem*>(sender());
    if (item != nullptr && item == GetSelectedItem())
    {
        emit SelectedItemDescriptionChanged(item->GetDescription());
    }
}

// ---- selection ----

void cListboxWidget::StorePositionFromSelection()
{
    const int count = mItems.size();
    // Maps the selection to 0..1: index 2 of 5 items gives 2 / 4 = 0.5. The divisor is 1 for fewer
    // than two items, which avoids dividing by zero, and no selection counts as index 0.
    const int divisor = count < 2 ? 1 : count - 1;
    StorePosition(float(std::max(0, mSelectedIndex)) / float(divisor));
}

void cListboxWidget::SetIndex(int index, bool jump)
{
    const int count = mItems.size();
    // Clamps to the list: 9 among 5 items becomes 4. With no items the result is 0.
    index = std::max(0, std::min(index, count - 1));
    const bool changed = index != mSelectedIndex;
    if (changed)
    {
        mSelectedIndex = index;
        mTouchedIndex = index;
        mJumpToItem = jump;
        mLocationNeedsUpdate = true;
        StorePositionFromSelection();
        UpdateList();
    }
    // Sent even when the index stays the same, with false, so a repeated choice can be noticed
    // too.
    emit SelectedItemChanged(changed);
}

void cListboxWidget::SetSelectedIndex(int Index, bool JumpToItem)
{
    if (Index < 0)
    {
        SetNoSelectedItem();
        return;
    }
    SetIndex(Index, JumpToItem);
    // Overrides what SetIndex has set: without JumpToItem the view stays where it is. Clicks call
    // SetIndex directly and so do scroll to the row, with an animation.
    mLocationNeedsUpdate = JumpToItem;
}

void cListboxWidget::SetSelectedItem(cAbstractListItem* Item, bool JumpToItem)
{
    // An item that is not in the list gives index -1, which clears the selection.
    SetSelectedIndex(mItems.indexOf(Item), JumpToItem);
}

// Clears the selection and stores position 0 without sending SelectedItemChanged.
void cListboxWidget::SetNoSelectedItem()
{
    if (mSelectedIndex == -1)
    {
        return;
    }
    mSelectedIndex = -1;
    mTouchedIndex = -1;
    mJumpToItem = false;
    StorePosition(0.0f);
    UpdateList();
}

void cListboxWidget::UpdateToPos(float position)
{
    StorePosition(position);
    const int count = int(mItemCount.load());
    // With 5 items the span is 4: position 0.5 gives index 2, while 0.6 gives 2.4 and so index 3.
    const int span = count < 2 ? 1 : count - 1;
    // Rounded up: a value just above an item's share selects the next one, as peers expect.
    const int index = std::max(0, std::min(int(std::ceil(double(span) * double(position))), count - 1));
    if (QThread::currentThread() == thread())
    {
        ApplyNetworkIndex(index);
        return;
    }
    // From the syscall thread: only the position is written here, the selection on the GUI thread.
    QMetaObject::invokeMethod(this, [this, index] { ApplyNetworkIndex(index); }, Qt::QueuedConnection);
}

void cListboxWidget::ApplyNetworkIndex(int index)
{
    // The bounds are checked again because the list may have changed while the call was queued. An
    // index that is already selected is dropped without a signal.
    if (!IndexIsInBounds(index) || index == mSelectedIndex)
    {
        return;
    }
    mSelectedIndex = index;
    mTouchedIndex = index;
    mJumpToItem = true;
    mLocationNeedsUpdate = true;
    UpdateList();
    emit NetworkItemChanged(true);
}

// Meant to follow a batch of AddItemLater calls: the stored position depends on the count, so
// index 2 is 0.5 among 5 items but 0.25 among 9.
void cListboxWidget::UpdateingListIsComplete()
{
    RecalculateFloatValue();
    UpdateList();
}

void cListboxWidget::RecalculateFloatValue()
{
    StorePositionFromSelection();
}

void cListboxWidget::EnsureIndexIsVisible(int index)
{
    mOffsetAnimation->stop();
    // Centres the row. With 10 items of 40 and a body of 300, index 5 gives 200 + 20 - 150 = 70,
    // within the limit of 96. Index -1 comes out negative and is clamped to 0.
    const int target = ValidateThisOffset(index * mItemHeight + mItemHeight / 2 - mBody->height() / 2);
    if (mJumpToItem)
    {
        // A jump counts once; the next request is animated unless it asks for a jump again.
        mJumpToItem = false;
        SetPixelsOffset(target);
        return;
    }
    if (target != mPixelsOffset)
    {
        mOffsetAnimation->setStartValue(mPixelsOffset);
        mOffsetAnimation->setEndValue(target);
        mOffsetAnimation->start();
    }
}

void cListboxWidget::UpdateLocation()
{
    if (mLocationNeedsUpdate)
    {
        // Cleared first, so that the repaint caused by the scroll does not start it again.
        mLocationNeedsUpdate = false;
        EnsureIndexIsVisible(mSelectedIndex);
    }
}

void cListboxWidget::ReleaseTouchedIndex()
{
    mTouchedIndex = -1;
    UpdateList();
}

void cListboxWidget::PrivateItemClicked(int index)
{
    if (!IndexIsInBounds(index) || mInactiveIndices.contains(index))
    {
        return;
    }
    SetIndex(index, false);
    emit ItemClicked();
    emit ThisItemClicked(index);
}

int cListboxWidget::GetIndexOfItemAtLoaction(int y, bool strict, bool lastIfBeyond) const
{
    const int count = mItems.size();
    if (count == 0)
    {
        return -1;
    }
    const int index = (y + mPixelsOffset - 2) / mItemHeight;
    // Integer division rounds towards zero, so -5 / 40 is 0 and looks like row 0. The second test
    // catches such points above the first row.
    if (index < 0 || y + mPixelsOffset - 2 < 0)
    {
        return strict ? -1 : 0;
    }
    if (index >= count)
    {
        if (strict)
        {
            return -1;
        }
        // Below the last row, a caller that is not strict gets the last index or, without
        // lastIfBeyond, the count, which is not a valid row.
        return lastIfBeyond ? count - 1 : count;
    }
    return index;
}

// ---- offsets and layout ----

int cListboxWidget::ValidateThisOffset(int offset)
{
    // The lower limit is applied last, so a list shorter than the body, whose upper limit is
    // negative, ends at 0.
    return std::max(0, std::min(offset, mMaxListHeight - mBody->height()));
}

void cListboxWidget::ValidateOffset()
{
    mPixelsOffset = ValidateThisOffset(mPixelsOffset);
}

void cListboxWidget::SetPixelsOffset(int offset)
{
    // Stored without a clamp, so the caller must pass an offset that ValidateThisOffset has
    // limited.
    mPixelsOffset = offset;
    mBody->Update();
}

QRect cListboxWidget::GetScrollerRect() const
{
    if (mMaxOffset == 0 || mScrollerStep <= 0.0f)
    {
        return QRect();
    }
    const double scale = Scale();
    // Offset 48 of 96 at a step of 96 / 272 puts the scroller at about 136, half of its travel.
    // The minimum keeps it inside the body. The rectangle is in the body's coordinates.
    const int y = std::min(int(UWORD(mPixelsOffset / mScrollerStep)), int(mBody->height() - 28 * scale));
    return QRect(QPoint(int(mBody->width() - 8 * scale), y), mBody->GetScrollerPixmap().size());
}

void cListboxWidget::SetItemHeight()
{
    int lineHeight = 0;
    if (mSelectedStyle.mFont != nullptr)
    {
        mSelectedStyle.mFont->ValidateMetrics();
        lineHeight = mSelectedStyle.mFont->mHeight;
    }
    // The selected style sets the height for all rows: a font height of 18 at scale 1 gives 38.
    // The floor of 1 matters because row lookups divide by this value.
    mItemHeight = std::max(1, int(lineHeight + 20 * Scale()));
    SetMaxListHeight();
}

void cListboxWidget::SetFontStyles(const sFontStyle& selected, const sFontStyle& normal, const sFontStyle& touched,
                                   const sFontStyle& inactive)
{
    mSelectedStyle = selected;
    mNormalStyle = normal;
    mTouchedStyle = touched;
    mInactiveStyle = inactive;
    SetItemHeight();
    mJumpToItem = true;
    mLocationNeedsUpdate = true;
}

void cListboxWidget::FontSizeAdjusterChanged()
{
    // The row images are sized from the item height, so the height has to be renewed before them.
    SetItemHeight();
    mBody->CreatePixmaps();
    Recompute();
    mJumpToItem = true;
    mLocationNeedsUpdate = true;
    UpdateList();
    emit ListModified();
}

void cListboxWidget::SetListboxBoxWidget(cListboxBoxWidget* body)
{
    if (body == nullptr || body == mBody)
    {
        return;
    }
    // The filter has to move to the new body, since the rows are painted from this list box's
    // eventFilter.
    mBody->removeEventFilter(this);
    mBody->deleteLater();
    mBody = body;
    mBody->setParent(this);
    PlaceBody();
    mBody->installEventFilter(this);
}

void cListboxWidget::setObjectName(const QString& name)
{
    cUserControl::setObjectName(name);
    mBody->setObjectName(QStringLiteral("%1ListboxBoxWidget").arg(name));
}

int cListboxWidget::GetListItemMargin()
{
    return int(4 * Scale());
}

QRect cListboxWidget::GetListItemInnerRect() const
{
    const double scale = Scale();
    const int margin = GetListItemMargin();
    const int height = int(mItemHeight - 12 * scale);
    if (mBody->IsScrollBarShown())
    {
        return QRect(margin, 4, int(width() - cListboxBoxWidget::GetScrollerWidth() - 10 - 8 * scale), height);
    }
    return QRect(margin, margin, int(width() - 18 * scale), height);
}

void cListboxWidget::SetScrollBarOff(bool off)
{
    mBody->SetScrollBarShown(!off);
}

void cListboxWidget::VisualUpdate()
{
    cUserControl::VisualUpdate();
    cDrawingUtility::Update(this);
    UpdateList();
}

void cListboxWidget::UpdateList()
{
    mBody->Update();
}

void cListboxWidget::PlaceBody()
{
    const double scale = Scale();
    // Leaves a border of 4 scaled pixels on each side for the frame: at scale 1 a width of 308
    // gives a body of 300.
    mBody->setGeometry(int(4 * scale), int(4 * scale), int(width() - 8 * scale), int(height() - 8 * scale));
}

bool cListboxWidget::IsDecelerating() const
{
    return mDecelerationTimer->isActive();
}

// ---- gestures ----

int cListboxWidget::RowAtPress(QPoint point) const
{
    if (mItems.isEmpty())
    {
        return -1;
    }
    // The point is in the list box's coordinates. At scale 1 the two subtractions add up to 4, the
    // top of the body, so y 50 at offset 0 gives 46 / 40, row 1.
    const int index = (int(point.y() - 2 * Scale()) + mPixelsOffset - 2) / mItemHeight;
    return IndexIsInBounds(index) ? index : -1;
}

void cListboxWidget::BeginGesture(QPoint point)
{
    if (mItems.isEmpty())
    {
        return;
    }
    // Closes a drag that had no release, so DraggingChanged(true) is followed by its false before
    // a new gesture starts.
    EndDrag();
    mSwipeDetected = false;
    mLastPoint = point;
    if (mNonSelectable)
    {
        return;
    }
    // Tested before the rows, so a press on the scroller does not touch a row. The rectangle is
    // moved from the body's coordinates to those of the list box.
    if (GetScrollerRect().translated(mBody->pos()).contains(point))
    {
        mScrollerDragging = true;
        mScrollerRemainder = 0.0f;
        return;
    }
    const int row = RowAtPress(point);
    // A row that handles the press itself leaves the touched index as it was and requests no
    // connection.
    if (row >= 0 && mItems.at(row)->HandleTouch(int(point.x() - 4 * Scale())))
    {
        UpdateList();
        return;
    }
    mTouchedIndex = row;
    emit ConnectionRequested();
    UpdateList();
}

void cListboxWidget::DragScroller(int dy)
{
    if (mScrollerStep <= 0.0f)
    {
        return;
    }
    mScrollerRemainder += float(dy);
    // The offset is a whole number, so small moves are saved in the remainder. At a step of 0.25
    // from offset 0, three moves of 1 leave the offset at 0; the fourth makes 4 x 0.25 = 1, and
    // the 4 pixels used are taken off the remainder.
    const float thumb = float(mPixelsOffset) / mScrollerStep;
    const float newThumb = mScrollerRemainder + thumb;
    const int oldOffset = mPixelsOffset;
    mPixelsOffset = ValidateThisOffset(int(mScrollerStep * newThumb));
    const float travel = float(mBody->height() - cListboxBoxWidget::GetScrollerHeight());
    if (newThumb < 0.0f || newThumb > travel)
    {
        // At either end: reversing moves the list at once.
        mScrollerRemainder = 0.0f;
    }
    else if (mPixelsOffset != oldOffset)
    {
        mScrollerRemainder -= float(mPixelsOffset) / mScrollerStep - thumb;
    }
}

void cListboxWidget::UpdateGesture(QPoint point)
{
    if (mSwipeDetected || mItems.isEmpty())
    {
        return;
    }
    // Until a drag begins, mLastPoint is still the press point, so dy is the whole distance from
    // the press.
    const int dy = point.y() - mLastPoint.y();
    if (mScrollerDragging)
    {
        DragScroller(dy);
        mLastPoint = point;
        UpdateList();
        return;
    }
    if (mDragging)
    {
        mTouchedIndex = -1;
        // The content follows the pointer: moving down makes the offset smaller.
        mPixelsOffset -= dy;
        AdjustVelocityCache(point);
        ValidateOffset();
        mLastPoint = point;
        UpdateList();
        return;
    }
    const int dx = point.x() - mLastPoint.x();
    const int outX = Outside(point.x(), width());
    const int outY = Outside(point.y(), height());
    // In a list box 300 high, y 305 is 6 outside and starts a drag at once, while y 312 is 13
    // outside and starts none. A drag already under way was handled above and goes on outside.
    if (outX >= kDragThreshold || outY >= kDragThreshold)
    {
        return;
    }
    const bool justOutside = outX > 0 || outY > 0;
    const bool farEnough = outY == 0 && (std::abs(dy) > kDragThreshold ||
                                         (mDetectHorizontalSwipes && std::abs(dx) > kDragThreshold));
    if (justOutside || farEnough)
    {
        StartDragOrSwipe(point, dx, dy);
    }
}

void cListboxWidget::StartDragOrSwipe(QPoint point, int dx, int dy)
{
    if (std::abs(dx) > std::abs(dy) && mDetectHorizontalSwipes)
    {
        mSwipeDetected = true;
        if (dx > 0)
        {
            emit SwipeRight();
        }
        else
        {
            emit SwipeLeft();
        }
        return;
    }
    mDragging = true;
    emit DraggingChanged(true);
    mTouchedIndex = -1;
    // The drag counts from here, so the distance spent on passing the threshold does not make the
    // list leap.
    mLastPoint = point;
    mVelocitySamples.clear();
    mDragStartPoint = point;
    mDragStartTime = NowMs();
    mLastSamplePoint = point;
    mLastSampleTime = mDragStartTime;
    UpdateList();
}

void cListboxWidget::AdjustVelocityCache(QPoint point)
{
    const qint64 now = NowMs();
    const qint64 elapsed = now - mLastSampleTime;
    // A pause longer than 200 ms drops the samples, so holding still before the release does not
    // throw the list.
    if (elapsed > kVelocityCacheMs)
    {
        mVelocitySamples.clear();
    }
    else if (elapsed > 0)
    {
        // Upward movement is positive, matching a growing offset: 20 pixels up in 10 ms gives 2.0.
        // Samples beyond the limit are dropped, not cut down.
        const double sample = double(mLastSamplePoint.y() - point.y()) / double(elapsed);
        if (sample <= kMaxSample && sample >= -kMaxSample)
        {
            mVelocitySamples.prepend(sample);
            if (mVelocitySamples.size() > kMaxSamples)
            {
                mVelocitySamples.removeLast();
            }
        }
    }
    mLastSampleTime = now;
    mLastSamplePoint = point;
}

double cListboxWidget::WeightedAverageMouseVelocity() const
{
    double sum = 0.0;
    double weights = 0.0;
    for (int i = 0; i < mVelocitySamples.size(); ++i)
    {
        // The newest samples come first and weigh double. Five of 2.0 and an older one of 1.0 give
        // 10.5 / 5.5, about 1.9.
        const double weight = i < 5 ? 1.0 : 0.5;
        sum += weight * mVelocitySamples.at(i);
        weights += weight;
    }
    if (weights == 0.0)
    {
        return 0.0;
    }
    // Turns pixels per millisecond into pixels per timer tick, the unit DecelerationTimeout adds
    // to the offset.
    return std::max(-kMaxVelocity, std::min(kMaxVelocity, sum / weights * kDecelerationMs));
}

void cListboxWidget::StopDeceleration()
{
    mVelocity = 0.0;
    mDecelerationTimer->stop();
}

void cListboxWidget::EndDrag()
{
    if (mDragging)
    {
        mDragging = false;
        emit DraggingChanged(false);
    }
}

void cListboxWidget::EndGesture(QPoint point)
{
    if (mItems.isEmpty())
    {
        return;
    }
    if (mScrollerDragging)
    {
        mScrollerDragging = false;
    }
    else if (mSwipeDetected)
    {
        mTouchedIndex = mSelectedIndex;
        UpdateList();
    }
    else if (mDragging)
    {
        AdjustVelocityCache(point);
        // A drag that ends less than 10 pixels from its start, or has no recent samples, just
        // takes the last bit of movement and stops.
        if (std::abs(point.y() - mDragStartPoint.y()) < kDragThreshold || mVelocitySamples.isEmpty())
        {
            StopDeceleration();
            mPixelsOffset += mLastPoint.y() - point.y();
            ValidateOffset();
            UpdateList();
        }
        else
        {
            mVelocity = WeightedAverageMouseVelocity();
            // If the timer is still running from an earlier throw, it carries on with the new
            // velocity.
            if (!mDecelerationTimer->isActive())
            {
                mDecelerationTimer->start();
            }
        }
    }
    else
    {
        StopDeceleration();
        if (rect().contains(point) && IndexIsInBounds(mTouchedIndex) && !mInactiveIndices.contains(mTouchedIndex))
        {
            // Copied because SetIndex and the slots it reaches can change mTouchedIndex before the
            // signals below are sent.
            const int index = mTouchedIndex;
            SetIndex(index, false);
            emit ItemClicked();
            emit ThisItemClicked(index);
        }
        // With no press going on, the touched index follows the selection again.
        mTouchedIndex = mSelectedIndex;
        UpdateList();
    }
    EndDrag();
    mSwipeDetected = false;
}

void cListboxWidget::DecelerationTimeout()
{
    const double before = mVelocity;
    // Moves the velocity towards zero and stops when it reaches zero or would change sign.
    // Starting at 10, the ticks move the list by 7, 4 and 1, and the next one, at -2, stops it.
    mVelocity += before > 0.0 ? -kDeceleration : kDeceleration;
    if (before == 0.0 || (before > 0.0) != (mVelocity > 0.0) || mVelocity == 0.0)
    {
        StopDeceleration();
        return;
    }
    mPixelsOffset = ValidateThisOffset(int(mPixelsOffset + mVelocity));
    UpdateList();
}

// ---- events ----

void cListboxWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        BeginGesture(event->localPos().toPoint());
    }
}

void cListboxWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) != 0)
    {
        UpdateGesture(event->localPos().toPoint());
    }
}

void cListboxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        EndGesture(event->localPos().toPoint());
    }
}

void cListboxWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
    {
        return;
    }
    // A usual wheel notch reports 120, so it moves the list by 120 pixels; turning up makes the
    // offset smaller.
    mPixelsOffset -= delta;
    ValidateOffset();
    UpdateList();
}

bool cListboxWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mBody && event->type() == QEvent::Paint)
    {
        ListboxBoxPaintEvent(static_cast<QPaintEvent*>(event));
        // Marks the paint event as handled, so the body's own paint handler does not run after
        // PaintBody.
        return true;
    }
    return cUserControl::eventFilter(watched, event);
}

void cListboxWidget::ListboxBoxPaintEvent(QPaintEvent*)
{
    mBody->PaintBody();
}

void cListboxWidget::CreateBasePixmaps()
{
    mFrame = tProjectGraphicsFactory::GetImage<cListPainters::ListboxBackground>(size(), QStringLiteral("DEFAULT"));
    mActiveFrame =
        tProjectGraphicsFactory::GetImage<cListPainters::ListboxBackground>(size(), QStringLiteral("TFTACTIVE"));
    mBody->CreatePixmaps();
}

void cListboxWidget::resizeEvent(QResizeEvent* event)
{
    cUserControl::resizeEvent(event);
    // The body is placed first, because the row images and the scroll range are worked out from
    // its new size.
    PlaceBody();
    CreateBasePixmaps();
    Recompute();
    mJumpToItem = true;
    mLocationNeedsUpdate = true;
}

void cListboxWidget::hideEvent(QHideEvent* event)
{
    cUserControl::hideEvent(event);
    // When the list box is shown again, the first paint goes straight to the selection instead of
    // animating.
    mJumpToItem = true;
    mLocationNeedsUpdate = true;
}

void cListboxWidget::paintEvent(QPaintEvent*)
{
    const QImage& frame = IsDisplayedAsConnected() ? mActiveFrame : mFrame;
    // The frames are made by CreateBasePixmaps on a resize; before that there is nothing to draw.
    if (frame.isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, frame);
}
