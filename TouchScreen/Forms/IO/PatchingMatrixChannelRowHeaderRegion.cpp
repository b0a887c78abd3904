/*
 * Lays out one group of channel rows in two passes. CreateCells fetches the rows, maps each row's
 * wrapped object to its index and sizes the region at once; MakeCells later turns the same rows
 * into header cells. Both passes count places by the same test, so the cells fit the height worked
 * out before them. An index into Rows() counts hidden rows too and is not the place a row is drawn
 * at.
 */
#include "TouchScreen/Forms/IO/PatchingMatrixChannelRowHeaderRegion.h"

#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"

#include <QQuickItem>

cPatchingMatrixChannelRowHeaderRegion::cPatchingMatrixChannelRowHeaderRegion(double cellSize,
                                                                             ePatchScreenGroupings grouping,
                                                                             ePatchingMatrixType type,
                                                                             cQtIntegerSwitchDriver* vsModeDriver,
                                                                             QQuickItem* parent)
    : cPatchingMatrixRowHeaderRegion(QUrl(QString::fromLatin1(kCellUrl)), cellSize, grouping,
                                     cSocket::NUMBER_OF_SOCKET_LOCATIONS, type, vsModeDriver, parent)
{
}

cPatchingMatrixChannelRowHeaderRegion::~cPatchingMatrixChannelRowHeaderRegion() = default;

cIORow* cPatchingMatrixChannelRowHeaderRegion::RowFromData(QObject* object) const
{
    const auto found = mRowMap.constFind(object);
    return found != mRowMap.constEnd() ? RowFromRowNumber(found.value()) : nullptr;
}

// A linear search; a row that is not in this region gives -1.
int cPatchingMatrixChannelRowHeaderRegion::RowNumberFromRow(cIORow* row) const
{
    return Rows().indexOf(row);
}

void cPatchingMatrixChannelRowHeaderRegion::CreateCells()
{
    CancelPendingCells();
    if (!Rows().isEmpty() || !CellsInUse().isEmpty())
    {
        // Built before without a rebuild's clean-up: start over rather than leak the old rows.
        DeleteRows();
        CleanupCells();
        // Insertion only adds or replaces, so entries left over would send old objects to rows of
        // the new list.
        ClearRowMap();
    }
    const bool output = MatrixType() == OUTPUT_PATCHING_MATRIX;
    const double cell = cellSize();
    SetRows(cPatchingMatrixRegion::GetChannelsForTab(channelType(), MatrixType(), cSocket::NUMBER_OF_SOCKET_LOCATIONS));
    int visibleRows = 0;
    for (int index = 0; index < Rows().size(); ++index)
    {
        cIORow* const row = Rows().at(index);
        mRowMap.insert(row->raw(), index);
        // With shown, hidden and shown rows on the input matrix, the map holds 0, 1 and 2 while
        // visibleRows ends at 2; on the output matrix it ends at 3.
        if (row->Visible() || output)
        {
            ++visibleRows;
        }
    }
    DeferCells();
    if (QQuickItem* const title = TakeTitle(QUrl(QString::fromLatin1(kTitleUrl)),
                                             {{"titleText", cIORow::GetChannelTypeName(channelType())},
                                              {"heightInCells", visibleRows},
                                              {"x", 0.0},
                                              {"y", 0.0}}))
    {
        AddTitle(title);
    }
    setSize(QSizeF(kWidthInCells * cell, visibleRows * cell));
}

void cPatchingMatrixChannelRowHeaderRegion::MakeCells()
{
    const bool output = MatrixType() == OUTPUT_PATCHING_MATRIX;
    const double cell = cellSize();
    int visibleRows = 0;
    for (cIORow* const row : Rows())
    {
        QQuickItem* const item = TakeCell({{"output", output},
                                             {"backend", QVariant::fromValue<QObject*>(row)},
                                             {"row", visibleRows},
                                             {"x", cell},
                                             {"y", visibleRows * cell},
                                             {"vsModeDriver", QVariant::fromValue<QObject*>(VSModeDriver())}},
                                            this, true);
        // A cell that could not be made still uses up its place, so those after it stay level with
        // their rows.
        if (item != nullptr)
        {
            AddCell(item);
        }
        // Counted after the cell is placed, so a hidden row leaves the next one the same y: shown,
        // hidden, shown gives places 0, 1 and 1.
        if (row->Visible() || output)
        {
            ++visibleRows;
        }
    }
}
