/*
 * Keeps the rows, cells and titles of one row group and moves them through rebuilds, while the
 * subclass's CreateCells decides what to build. Cells leave the in-use list by one of three ways:
 * into the pool, into the kept list for the next build, or to deletion. A build may also postpone
 * its cells; they are then made when the region turns active or visible, or when CellsInUse is
 * called. Old rows and cells have to be out of the lists before new ones are set.
 */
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
    connect(this, &cPatchingMatrixHeaderRegion::ActiveChanged, this, [this](bool active) {
        if (active)
        {
            MakePendingCells();
        }
    });
}

cPatchingMatrixRowHeaderRegion::~cPatchingMatrixRowHeaderRegion()
{
    // Runs while the base part still exists, since the cells go back into its pool.
    CleanupCells();
    mTitles.clear();
    DeleteRows();
}

cIORow* cPatchingMatrixRowHeaderRegion::RowFromRowNumber(int row) const
{
    return row >= 0 && row < mRows.size() ? mRows.at(row) : nullptr;
}

const QList<QQuickItem*>& cPatchingMatrixRowHeaderRegion::CellsInUse() const
{
    // Asking for the cells can therefore build them, even through a const region. The reference is
    // to the live list, which later cleanups and builds change.
    const_cast<cPatchingMatrixRowHeaderRegion*>(this)->MakePendingCells();
    return mCells;
}

void cPatchingMatrixRowHeaderRegion::DeferCells()
{
    mCellsPending = true;
    // A rebuild after a mixer configuration change gives the new rows the cells it keeps.
    if (Active() || isVisible() || !mKeptCells.isEmpty())
    {
        MakePendingCells();
    }
}

void cPatchingMatrixRowHeaderRegion::MakePendingCells()
{
    if (!mCellsPending)
    {
        return;
    }
    // Cleared before the call, so that a MakeCells that reads CellsInUse does not start itself
    // again.
    mCellsPending = false;
    MakeCells();
}

void cPatchingMatrixRowHeaderRegion::itemChange(ItemChange change, const ItemChangeData& value)
{
    cPatchingMatrixHeaderRegion::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue)
    {
        MakePendingCells();
    }
}

void cPatchingMatrixRowHeaderRegion::CleanupCells()
{
    // A postponed build must not run later against rows that are about to go.
    mCellsPending = false;
    ReleaseCells(mCells);
    mCells.clear();
    // Titles are deleted rather than pooled. They are hidden first because deleteLater leaves them
    // alive until control returns to the event loop.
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
    // The cells must be in the pool and the lists empty before CreateCells, which then draws on
    // the pool through TakeCell.
    DeleteRows();
    CleanupCells();
    ClearRowMap();
    CreateCells();
}

void cPatchingMatrixRowHeaderRegion::MixerConfigurationChanged()
{
    // The other groups, socket and rack rows included, are rebuilt here.
    if (mGrouping == PATCH_GROUP_INPUT_CHANNELS || mGrouping == PATCH_GROUP_INPUT_DIRECT_OUT)
    {
        return;
    }
    DeleteRows();
    ClearRowMap();
    // Out of the in-use lists, so that the rebuild neither pools nor deletes them as old ones.
    mKeptCells = mCells;
    mCells.clear();
    mKeptTitles = mTitles;
    mTitles.clear();
    CreateCells();
    // What the new rows did not take: deleted, never pooled.
    for (QQuickItem* cell : qAsConst(mKeptCells))
    {
        cell->setVisible(false);
        cell->deleteLater();
    }
    mKeptCells.clear();
    for (const QPointer<QQuickItem>& title : qAsConst(mKeptTitles))
    {
        if (title != nullptr)
        {
            title->setVisible(false);
            title->deleteLater();
        }
    }
    mKeptTitles.clear();
}

QQuickItem* cPatchingMatrixRowHeaderRegion::TakeCell(const cIOQmlItemFactory::tProperties& properties,
                                                     QQuickItem* parent, bool visible)
{
    if (mKeptCells.isEmpty())
    {
        return CreateCell(properties, parent, visible);
    }
    // Taken from the front, so the first new row gets the first old row's cell. A kept cell does
    // not pass through CreateCell, so cellSize is put ahead of the caller's properties here.
    QQuickItem* const cell = mKeptCells.takeFirst();
    cIOQmlItemFactory::tProperties all;
    all.append({"cellSize", cellSize()});
    all.append(properties);
    cIOQmlItemFactory::Apply(cell, all, parent, visible);
    return cell;
}

QQuickItem* cPatchingMatrixRowHeaderRegion::TakeTitle(const QUrl& url, const cIOQmlItemFactory::tProperties& properties)
{
    // Titles destroyed in the meantime are skipped. The url counts only for a new title: a kept
    // one is reused whatever file it was made from.
    while (!mKeptTitles.isEmpty())
    {
        const QPointer<QQuickItem> title = mKeptTitles.takeFirst();
        if (title != nullptr)
        {
            cIOQmlItemFactory::tProperties all;
            all.append({"cellSize", cellSize()});
            all.append(properties);
            cIOQmlItemFactory::Apply(title, all, this, true);
            return title;
        }
    }
    return CreateItem(url, properties);
}
