#include "TouchScreen/Forms/IO/PatchingMatrixRowHeaderRegion.h"

#include "TouchScreen/Forms/IO/IORow.h"

#include <QQuickItem>

cPatchingMatrixRowHeaderRegion::cPatchingMatrixRowHeaderRegion(const QUrl& cellUrl, double cellSize,
                                                               ePatchScreenGroupings grouping,
                                                               cSocket::eSocketLocation location,
                                                               ePatchingMatrixType type,
                                                               cQtIntegerSwitchDriver* vsModeDriver,
                                                               QQuickItem* parent)
    : cPatchingMatrixHeaderRegion(cellUrl, cellSize, type, vsModeDriver, parent), mGrouping(grouping),
      mLocation(location)
{
}

cPatchingMatrixRowHeaderRegion::~cPatchingMatrixRowHeaderRegion()
{
    CleanupCells();
    mTitles.clear();
    DeleteRows();
}

cIORow* cPatchingMatrixRowHeaderRegion::RowFromRowNumber(int row) const
{
    return row >= 0 && row < mRows.size() ? mRows.at(row) : nullptr;
}

void cPatchingMatrixRowHeaderRegion::CleanupCells()
{
    ReleaseCells(mCells);
    mCells.clear();
    for (const QPointer<QQuickItem>& title : qAsConst(mTitles))
    {
        if (title != nullptr)
        {
            title->setVisible(false);
            title->deleteLater();
        }
    }
    mTitles.clear();
}

void cPatchingMatrixRowHeaderRegion::DeleteRows()
{
    // Later: the cells' bindings may still read them this turn.
    for (cIORow* row : qAsConst(mRows))
    {
        row->deleteLater();
    }
    mRows.clear();
}

void cPatchingMatrixRowHeaderRegion::DeleteCellsInUse()
{
    for (QQuickItem* cell : qAsConst(mCells))
    {
        cell->setVisible(false);
        cell->deleteLater();
    }
    // Out of the list before CleanupCells, which would pool what is being deleted.
    mCells.clear();
}

void cPatchingMatrixRowHeaderRegion::InputConfigurationChanged()
{
    if (mGrouping != PATCH_GROUP_INPUT_CHANNELS && mGrouping != PATCH_GROUP_INPUT_DIRECT_OUT)
    {
        return;
    }
    DeleteRows();
    CleanupCells();
    ClearRowMap();
    CreateCells();
}

void cPatchingMatrixRowHeaderRegion::MixerConfigurationChanged()
{
    if (mGrouping == PATCH_GROUP_INPUT_CHANNELS || mGrouping == PATCH_GROUP_INPUT_DIRECT_OUT)
    {
        return;
    }
    DeleteRows();
    DeleteCellsInUse();
    ClearRowMap();
    CleanupCells();
    CreateCells();
}
