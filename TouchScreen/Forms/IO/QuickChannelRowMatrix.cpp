/*
 * Keeps one cell for each left-leg row in mCells and moves it whenever the row's source changes.
 * LayRowCells fills the map and connects each row to RowAssignedChanged; both put a patched cell
 * in place through PlaceCell. CleanupCells empties the map, hands the cells back to the pool of
 * cQuickMatrix and deletes the rows, so it has to run before the rows are laid again.
 */
#include "TouchScreen/Forms/IO/QuickChannelRowMatrix.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"

cQuickChannelRowMatrix::cQuickChannelRowMatrix(ePatchingMatrixType type, nPermissions::eUserPermissions permission,
                                               QQuickItem* parent)
    : cQuickMatrix(type, permission, parent)
{
}

cQuickChannelRowMatrix::~cQuickChannelRowMatrix() = default;

cChannel* cQuickChannelRowMatrix::ChannelOf(const cIORow* row) const
{
    return row != nullptr ? qobject_cast<cChannel*>(row->raw()) : nullptr;
}

bool cQuickChannelRowMatrix::KnowsRow(const cIORow* row) const
{
    return mCells.contains(const_cast<cIORow*>(row)) || cQuickMatrix::KnowsRow(row);
}

void cQuickChannelRowMatrix::PlaceCell(cIOCell* cell, cIORow* row, cSocket* socket)
{
    // Relative to the region: socket index 3 puts the cell three cell sizes in. The y position
    // stays as LayRowCells set it.
    cell->setX(socket->GetSocketIndex() * ScreenCellSize());
    cell->SetStereo(row->Stereo());
    cell->setSocket(socket);
    cell->setChannel(ChannelOf(row));
    cell->setParentItem(CellRegion(socket->GetLocation(), row->Grouping()));
}

void cQuickChannelRowMatrix::LayRowCells(const QList<cIORow*>& rows)
{
    int k = 0;
    for (cIORow* row : rows)
    {
        if (!row->LeftHandSide())
        {
            row->deleteLater();
            continue;
        }
        cIOCell* const cell = CreateCell();
        cell->setY(k * ScreenCellSize());
        cSocket* const socket = row->lookupAssignment();
        if (socket != nullptr)
        {
            PlaceCell(cell, row, socket);
        }
        else
        {
            // Hidden without a source, yet kept in mCells so that RowAssignedChanged can show it
            // later.
            cell->setVisible(false);
            cell->setParentItem(this);
        }
        mCells.insert(row, cell);
        connect(row, &cIORow::AssignedChanged, this, &cQuickChannelRowMatrix::RowAssignedChanged);
        // Skipped right legs do not advance k, so they leave no gaps.
        ++k;
    }
}

void cQuickChannelRowMatrix::DestroyCells()
{
    // Must be set before CleanupCells, which reads it to choose the way of cancelling.
    mDestroying = true;
    CleanupCells();
}

void cQuickChannelRowMatrix::CleanupCells()
{
    // A confirmation still open names rows that go now: it must not patch them later.
    if (mDestroying)
    {
        cancelPending();
    }
    else
    {
        CancelConfirmations();
    }
    QList<cIOCell*> cells;
    for (auto entry = mCells.cbegin(); entry != mCells.cend(); ++entry)
    {
        // deleteLater leaves the row alive until the event loop runs, so its signals are cut off
        // first.
        entry.key()->disconnect(this);
        entry.key()->deleteLater();
        cells.append(entry.value());
    }
    mCells.clear();
    ReleaseCells(cells);
}

void cQuickChannelRowMatrix::RowAssignedChanged(bool Assigned)
{
    auto* const row = qobject_cast<cIORow*>(sender());
    cIOCell* const cell = CellOf(row);
    // A sender that is no row, or has no cell, ends here before row is dereferenced.
    if (cell == nullptr)
    {
        return;
    }
    cSocket* const socket = row->lookupAssignment();
    if (socket != nullptr && Assigned)
    {
        PlaceCell(cell, row, socket);
        cell->setVisible(true);
    }
    else
    {
        cell->setParentItem(this);
        cell->setVisible(false);
    }
}
