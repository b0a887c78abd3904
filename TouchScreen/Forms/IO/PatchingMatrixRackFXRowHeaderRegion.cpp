/*
 * Builds the rack FX header in a single pass: CreateCells reads the rack from the UI manager
 * holder, makes two rows and one cell for a unit, and hands both to the base, which keeps them
 * from then on. Cells come through the base's TakeCell, so a rebuild after a mixer configuration
 * change reuses the ones in use before it. The group has no socket location, so the base is given
 * the end value NUMBER_OF_SOCKET_LOCATIONS.
 */
#include "TouchScreen/Forms/IO/PatchingMatrixRackFXRowHeaderRegion.h"

#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/IO/FXUnitIORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"

#include <QQuickItem>

cPatchingMatrixRackFXRowHeaderRegion::cPatchingMatrixRackFXRowHeaderRegion(double cellSize,
                                                                           ePatchScreenGroupings grouping,
                                                                           ePatchingMatrixType type,
                                                                           cQtIntegerSwitchDriver* vsModeDriver,
                                                                           QQuickItem* parent)
    : cPatchingMatrixRowHeaderRegion(QUrl(QString::fromLatin1(kCellUrl)), cellSize, grouping,
                                     cSocket::NUMBER_OF_SOCKET_LOCATIONS, type, vsModeDriver, parent)
{
}

cPatchingMatrixRackFXRowHeaderRegion::~cPatchingMatrixRackFXRowHeaderRegion() = default;

int cPatchingMatrixRackFXRowHeaderRegion::RowNumberFromRow(cIORow* row) const
{
    return row != nullptr ? row->SourceNumber() : -1;
}

void cPatchingMatrixRackFXRowHeaderRegion::CreateCells()
{
    // MixerConfigurationChanged empties both lists before it calls, so this branch is passed over
    // then and the kept cells stay available to TakeCell.
    if (!Rows().isEmpty() || !CellsInUse().isEmpty())
    {
        DeleteRows();
        CleanupCells();
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cFXRack* const rack = holder != nullptr ? holder->GetFXRack() : nullptr;
    const bool output = MatrixType() == OUTPUT_PATCHING_MATRIX;
    const double cell = cellSize();
    QList<cIORow*> rows;
    int unitRow = 0;
    for (UBYTE index = 0; rack != nullptr && index < cFXRack::kNumberOfUnits; ++index)
    {
        cFXUnit* const unit = rack->GetFXUnit(index);
        // A missing unit adds no rows and leaves unitRow alone, so the units after it close up.
        if (unit == nullptr)
        {
            continue;
        }
        rows.append(new cFXUnitIORow(unit, 0));
        auto* const second = new cFXUnitIORow(unit, 1);
        rows.append(second);
        // The cell spans both rows but is bound to the second output's row. With two outputs per
        // unit and a cell size of 40, unitRow 3 gives y = 3 * 2 * 40 = 240.
        QQuickItem* const item = TakeCell({{"output", output},
                                             {"backend", QVariant::fromValue<QObject*>(second)},
                                             {"row", unitRow},
                                             {"x", 0.0},
                                             {"y", unitRow * cFXUnitIORow::kNumberOfFXOuts * cell}},
                                            this, true);
        // Without an item the unit's two rows still stay in the list and its space stays blank.
        if (item != nullptr)
        {
            AddCell(item);
        }
        if (second->Visible() || output)
        {
            ++unitRow;
        }
    }
    SetRows(rows);
    // The height is fixed at 24 rows, even when the rack or some of its units are missing.
    setSize(QSizeF(kWidthInCells * cell, cPatchingMatrixRegion::kRackFXRows * cell));
}
