// The drag-to-assign gesture of the patch matrices: touch and mouse intake, the run of crosspoints a
// drag marks, its highlights, and what completion hands to the assignment requests.
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/QuickMatrix.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <cmath>

namespace
{
// One step of a drag in cells: rows grow downwards and columns to the right.
struct sDirectionStep
{
    int mRowStep;
    int mColumnStep;
};

// Indexed by cQuickMatrix::eDragDirection.
constexpr sDirectionStep kDirectionSteps[] = {
    {-1, -1}, {-1, 0}, {-1, +1}, {0, +1}, {+1, +1}, {+1, 0}, {+1, -1}, {0, -1},
};
// Guards the number of entries only. Their order must follow the enum's values by hand, since the
// direction is used directly as the index.
static_assert(sizeof(kDirectionSteps) / sizeof(kDirectionSteps[0]) == 8, "one step per drag direction");

// A stereo row outside the output matrix occupies two neighbouring sockets, the even number first,
// e.g. 4 and 5. An odd socket is therefore the second half of a pair.
bool IsOdd(const cSocket* socket)
{
    return (socket->GetNumber() & 1U) != 0;
}

// Truncates towards zero: with cells of 50, a coordinate of 120 gives cell 2, and -10 still gives
// cell 0.
int CellOf(double coordinate, double cellSize)
{
    return int(coordinate / cellSize);
}
} // namespace

// ---------------------------------------------------------------- rules

cQuickMatrix::eDragDirection cQuickMatrix::GetDirectionFromEndPoints(int startRow, int startColumn, int endRow,
                                                                     int endColumn) const
{
    // The column distance goes first, so the angle is measured from straight down, in eighths of a
    // half turn: 0 is down, 4 right, -4 left, 8 up. From (2,2) to (4,4) it is 2. The derived
    // matrix decides where one direction ends and the next begins.
    return GetDirectionFromAngle(std::atan2(double(endColumn - startColumn), double(endRow - startRow)) * 8.0 /
                                 3.141592654);
}

// Loop condition for walking rows towards the end, which is itself excluded: going down from 2 to
// 5 visits 2, 3 and 4. The comparison turns round for upward drags.
bool cQuickMatrix::RowInRange(int row, int end, eDragDirection direction)
{
    switch (direction)
    {
    case UP_LEFT:
    case UP:
    case UP_RIGHT:
        return row > end;
    case DOWN_RIGHT:
    case DOWN:
    case DOWN_LEFT:
        return row < end;
    default:
        return row != end;
    }
}

bool cQuickMatrix::ColumnInRange(int column, int end, eDragDirection direction)
{
    switch (direction)
    {
    case UP_RIGHT:
    case RIGHT:
    case DOWN_RIGHT:
        return column < end;
    case UP_LEFT:
    case DOWN_LEFT:
    case LEFT:
        return column > end;
    default:
        return column != end;
    }
}

// Turns a drag into the crosspoints it marks, starting at the start cell and stopping before the
// end. Horizontal drags walk columns on one row; the others walk rows while the column follows, so
// there endColumn influences only the direction. With mono rows, (2,3) to (5,6) going DOWN_RIGHT
// gives (2,3), (3,4), (4,5). Directions that make no sense for the matrix type return an empty
// run, which patches nothing.
QList<cQuickMatrix::tCrosspoint> cQuickMatrix::ConstructDiagonal(int startRow, int startColumn, int endRow,
                                                                 int endColumn) const
{
    QList<tCrosspoint> run;
    const eDragDirection direction = GetDirectionFromEndPoints(startRow, startColumn, endRow, endColumn);
    const int rowStep = kDirectionSteps[direction].mRowStep;
    const int columnStep = kDirectionSteps[direction].mColumnStep;
    const bool output = type() == OUTPUT_PATCHING_MATRIX;

    if (direction == LEFT || direction == RIGHT)
    {
        if (type() == INPUT_PATCHING_MATRIX)
        {
            return run;
        }
        for (int column = startColumn; ColumnInRange(column, endColumn, direction); column += columnStep)
        {
            const cIORow* row = RowToChannel(startRow);
            if (row == nullptr)
            {
                break;
            }
            // Only the output matrix treats a stereo row as one column wide, so elsewhere a stereo
            // row gets no horizontal run.
            if ((!row->Stereo() || output) && CrosspointExists(startRow, column))
            {
                run.append({startRow, column});
            }
        }
        return run;
    }
    if ((direction == UP || direction == DOWN) &&
        (type() == OUTPUT_PATCHING_MATRIX || type() == TIE_LINE_PATCHING_MATRIX))
    {
        return run;
    }

    const bool leftGoing = direction == UP_LEFT || direction == DOWN_LEFT;
    int column = startColumn;
    for (int r = startRow; RowInRange(r, endRow, direction); r += rowStep)
    {
        const cIORow* row = RowToChannel(r);
        if (row == nullptr)
        {
            break;
        }
        tCrosspoint crosspoint{r, column};
        int advance = columnStep;
        // From here the column may move by more than one per row, because a stereo row uses up two
        // sockets. The socket's number, not the column index, tells which half of a pair the
        // column is.
        if (row->Stereo() && !output)
        {
            const cSocket* socket = ColumnToSocket(column);
            if (socket == nullptr)
            {
                break;
            }
            if (IsOdd(socket))
            {
                crosspoint.second = column + columnStep - 1;
                advance = 3 * columnStep;
            }
            else if (!leftGoing)
            {
                // The pair starts here, so the next row begins behind it: 4 is followed by 6. In a
                // vertical drag the step is 0 and the column stays.
                advance = 2 * columnStep;
            }
            else
            {
                // Going left, a mono row at 5 has already used the second half of pair 4/5. The
                // stereo row therefore moves on to 2, and the next row starts at 0. After a stereo
                // row the pair is still free: the row stays at 4 and the next starts at 2.
                const cIORow* previous = RowToChannel(r - rowStep);
                if (previous != nullptr && previous->Stereo())
                {
                    advance = 2 * columnStep;
                }
                else
                {
                    crosspoint.second = column + 2 * columnStep;
                    advance = 4 * columnStep;
                }
            }
        }
        // A missing crosspoint is left out but the column still advances, so the rows after it
        // keep their place on the diagonal.
        if (CrosspointExists(crosspoint))
        {
            run.append(crosspoint);
        }
        column += advance;
    }
    return run;
}

// ---------------------------------------------------------------- intake

bool cQuickMatrix::IsEventWanted(QTouchEvent* event) const
{
    if (event->touchPoints().size() == 1)
    {
        event->accept();
        return true;
    }
    return false;
}

// Common intake for fingers, for touches filtered from children and for the mouse, which arrives
// as a made-up touch.
void cQuickMatrix::touchEvent(QTouchEvent* event)
{
    if (!mMayAssign || !mHavePermission)
    {
        QQuickItem::touchEvent(event);
        return;
    }
    switch (event->type())
    {
    case QEvent::TouchBegin:
        // Points left over from a gesture that ended without releases would keep the map from ever
        // becoming empty, and then the new gesture would never complete.
        mTouchPoints.clear();
        mDragTouchId = kNoDragTouch;
        // Called for its accept(); the result is not needed here.
        IsEventWanted(event);
        UpdateTouchPoints(event);
        break;
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        UpdateTouchPoints(event);
        break;
    case QEvent::TouchCancel:
        // Dropping the crosspoints is what keeps a cancelled touch from patching. The tracked
        // points are cleared by the next TouchBegin.
        DeleteHighlighters();
        mCrosspoints.clear();
        mAllAssigned = true;
        break;
    default:
        QQuickItem::touchEvent(event);
        break;
    }
}

// Sees touches on child items before the children do and feeds them into the same gesture.
// Returning true keeps a one-finger touch from the child, while begins and updates with more
// fingers go on to it.
bool cQuickMatrix::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    Q_UNUSED(item)
    if (!mMayAssign)
    {
        return false;
    }
    switch (event->type())
    {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    {
        auto* touch = static_cast<QTouchEvent*>(event);
        touchEvent(touch);
        return IsEventWanted(touch);
    }
    case QEvent::TouchEnd:
        touchEvent(static_cast<QTouchEvent*>(event));
        return true;
    default:
        return false;
    }
}

// Lets the mouse run through the touch code as a single point. The point is a member because its
// start position, set on the press, must survive until the release.
void cQuickMatrix::DeliverMousePoint(QEvent::Type type, Qt::TouchPointState state, const QPointF& position)
{
    mMousePoint.setId(mMousePointId);
    mMousePoint.setState(state);
    if (type == QEvent::TouchBegin)
    {
        mMousePoint.setStartPos(position);
        mMousePoint.setLastPos(position);
    }
    else
    {
        // Must come before setPos, which overwrites the position being saved as the previous one.
        mMousePoint.setLastPos(mMousePoint.pos());
    }
    mMousePoint.setPos(position);
    QTouchEvent touch(type, nullptr, Qt::NoModifier, state, {mMousePoint});
    touchEvent(&touch);
}

void cQuickMatrix::mousePressEvent(QMouseEvent* event)
{
    DeliverMousePoint(QEvent::TouchBegin, Qt::TouchPointPressed, event->localPos());
}

void cQuickMatrix::mouseMoveEvent(QMouseEvent* event)
{
    DeliverMousePoint(QEvent::TouchUpdate, Qt::TouchPointMoved, event->localPos());
}

void cQuickMatrix::mouseReleaseEvent(QMouseEvent* event)
{
    DeliverMousePoint(QEvent::TouchEnd, Qt::TouchPointReleased, event->localPos());
    // Consecutive mouse gestures carry different ids, so each starts afresh.
    mMousePointId = mMousePointId == -1 ? -2 : -1;
}

// ---------------------------------------------------------------- tracking

void cQuickMatrix::UpdateTouchPoints(QTouchEvent* event)
{
    // The gesture lasts as long as any point is down. Completion uses the crosspoints marked by
    // the last update; the position of the release itself is not evaluated.
    for (const QTouchEvent::TouchPoint& point : event->touchPoints())
    {
        if (point.state() == Qt::TouchPointReleased)
        {
            mTouchPoints.remove(point.id());
        }
        else
        {
            mTouchPoints.insert(point.id(), point);
        }
    }
    if (mTouchPoints.isEmpty())
    {
        CompleteDragAssignment();
    }
    else
    {
        // The map is sorted by id, so with several fingers the lowest id leads. If that one lifts,
        // the next takes over, and UpdateDragAssignment restarts from that finger's own start
        // position.
        UpdateDragAssignment(mTouchPoints.first());
    }
}

// Rebuilds the marked crosspoints from scratch on each move, so a drag that turns back or changes
// direction leaves nothing behind.
void cQuickMatrix::UpdateDragAssignment(const QTouchEvent::TouchPoint& point)
{
    mCrosspoints.clear();
    mAllAssigned = true;
    // A new id means a new gesture or another leading finger, so the start cell is taken again.
    // For the mouse it is recomputed each time, with the same result, as its start position does
    // not change during a gesture.
    if (point.id() != mDragTouchId || point.id() == mMousePointId)
    {
        mStartRow = CellOf(point.startPos().y(), mCellSize);
        mStartColumn = CellOf(point.startPos().x(), mCellSize);
        mDragTouchId = point.id();
    }
    const int row = CellOf(point.pos().y(), mCellSize);
    const int column = CellOf(point.pos().x(), mCellSize);

    if (row == mStartRow && column == mStartColumn)
    {
        cSocket* socket = ColumnToSocket(column);
        cIORow* rowObject = RowToChannel(mStartRow);
        if (socket == nullptr || rowObject == nullptr)
        {
            CancelDragAssignment();
            return;
        }
        tCrosspoint crosspoint{mStartRow, mStartColumn};
        // A stereo input is patched at the first socket of the pair, so a tap on socket 5 marks
        // the column of socket 4.
        if (type() == INPUT_PATCHING_MATRIX && rowObject->Stereo() && IsOdd(socket))
        {
            crosspoint.second = mStartColumn - 1;
        }
        if (CrosspointExists(crosspoint))
        {
            mCrosspoints.append(crosspoint);
            mAllAssigned = CrosspointAssigned(RowToChannel(crosspoint.first), ColumnToSocket(crosspoint.second));
        }
    }
    else
    {
        // Stays set if the finger returns to its start cell; the single crosspoint is then still
        // requested as a run.
        mDiagonal = true;
        mCrosspoints = ConstructDiagonal(mStartRow, mStartColumn, row, column);
        for (const tCrosspoint& crosspoint : qAsConst(mCrosspoints))
        {
            // A run is unpatched only if every crosspoint in it is patched already. With two of
            // three patched the result is false, so the whole run gets patched.
            mAllAssigned = mAllAssigned &&
                           CrosspointAssigned(RowToChannel(crosspoint.first), ColumnToSocket(crosspoint.second));
        }
    }
    UpdateHighlighters();
}

// Returns an item whose creation is still open: the caller must set its properties and then call
// completeCreate on the component before asking for another one. Null when the component or its
// context is unavailable.
QQuickItem* cQuickMatrix::MakeHighlighter()
{
    // Its file is read at the first drag, not with the page; an error is reported that once.
    QQmlEngine* const engine = qmlEngine(this);
    if (mHighlighterComponent == nullptr && engine != nullptr)
    {
        mHighlighterComponent = new QQmlComponent(engine, QUrl(QString::fromLatin1(kHighlighterUrl)), this);
        if (mHighlighterComponent->isError())
        {
            qCritical("%s", qPrintable(mHighlighterComponent->errorString()));
        }
    }
    if (mHighlighterComponent == nullptr || !mHighlighterComponent->isReady())
    {
        return nullptr;
    }
    QQmlContext* context = qmlContext(this);
    if (context == nullptr)
    {
        return nullptr;
    }
    QObject* object = mHighlighterComponent->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr)
    {
        delete object;
        return nullptr;
    }
    item->setParent(this);
    item->setProperty("cellSize", mCellSize);
    return item;
}

void cQuickMatrix::UpdateHighlighters()
{
    // Highlights belong to patch mode only; a tap outside it patches without any.
    if (!mDragAssignActive)
    {
        DeleteHighlighters();
        return;
    }
    for (int i = 0; i < mCrosspoints.size(); ++i)
    {
        const tCrosspoint& crosspoint = mCrosspoints.at(i);
        // Highlighter i always shows crosspoint i. Existing ones are reused and only moved, so a
        // growing drag creates just the items it lacks.
        QQuickItem* highlighter = i < mHighlighters.size() ? mHighlighters.at(i) : nullptr;
        const bool made = highlighter == nullptr;
        if (made)
        {
            highlighter = MakeHighlighter();
            if (highlighter == nullptr)
            {
                // The remaining crosspoints go without a highlight but are still patched, since
                // completion reads mCrosspoints.
                break;
            }
        }
        const cIORow* row = RowToChannel(crosspoint.first);
        highlighter->setProperty("column", crosspoint.second);
        highlighter->setProperty("row", crosspoint.first);
        highlighter->setProperty("stereo", type() != OUTPUT_PATCHING_MATRIX && row != nullptr && row->Stereo());
        highlighter->setProperty("assign", !mAllAssigned);
        if (made)
        {
            // Parent and properties are set before completeCreate, so the item's completion code
            // already finds its cell and state.
            highlighter->setParentItem(this);
            mHighlighterComponent->completeCreate();
            mHighlighters.insert(i, highlighter);
        }
    }
    while (mHighlighters.size() > mCrosspoints.size())
    {
        mHighlighters.takeLast()->deleteLater();
    }
}

void cQuickMatrix::DeleteHighlighters()
{
    for (QQuickItem* highlighter : qAsConst(mHighlighters))
    {
        // Hidden at once, because deleteLater frees the item only when control is back in the
        // event loop.
        highlighter->setVisible(false);
        highlighter->deleteLater();
    }
    mHighlighters.clear();
}

// Turns the marks into requests when the last point is released. In patch mode a drag becomes one
// request for the run, while a tap toggles its crosspoint. Outside patch mode only the first
// marked crosspoint is toggled, even after a drag.
void cQuickMatrix::CompleteDragAssignment()
{
    if (mDragAssignActive)
    {
        mPendingAssignments.clear();
        for (const tCrosspoint& crosspoint : qAsConst(mCrosspoints))
        {
            cIORow* row = RowToChannel(crosspoint.first);
            cSocket* socket = ColumnToSocket(crosspoint.second);
            if (mDiagonal)
            {
                // Stored before the request because the popup is answered later: assignMultiple
                // then finds both the pairs and the value here.
                mPendingAssignments.append({row, socket});
                mPendingAssignValue = !mAllAssigned;
            }
            else
            {
                requestAssign(row, socket, !CrosspointAssigned(row, socket));
            }
        }
        if (mDiagonal)
        {
            // The list is passed by value, so clearing the pending one while patching does not
            // disturb the loop that patches.
            requestAssignMultiple(mPendingAssignments, !mAllAssigned);
        }
    }
    else if (!mCrosspoints.isEmpty())
    {
        cIORow* row = RowToChannel(mCrosspoints.first().first);
        cSocket* socket = ColumnToSocket(mCrosspoints.first().second);
        requestAssign(row, socket, !CrosspointAssigned(row, socket));
    }
    DeleteHighlighters();
    mCrosspoints.clear();
    mAllAssigned = true;
    // With the warning on, the pending run outlives the gesture, waiting for the popup's answer.
    if (!mWarnReassign)
    {
        mPendingAssignments.clear();
        mPendingAssignValue = true;
    }
    mDiagonal = false;
    mDragTouchId = kNoDragTouch;
}

// Used in the middle of a gesture, when the finger is on its start cell and no row or socket lies
// there. The tracked points and the drag id stay, so the same finger can still drag on from that
// cell.
void cQuickMatrix::CancelDragAssignment()
{
    DeleteHighlighters();
    mCrosspoints.clear();
    mAllAssigned = true;
    mDiagonal = false;
}
