#pragma once

// The row header of the rack FX group on the output matrix: both outputs of each of the rack's
// twelve units, always 24 rows whatever the units run, with one header cell per unit over its two
// rows. GUI thread only; made and owned by the matrix's row header surface, which owns the rows.
#include "TouchScreen/Forms/IO/PatchingMatrixRowHeaderRegion.h"

class cPatchingMatrixRackFXRowHeaderRegion : public cPatchingMatrixRowHeaderRegion
{
    Q_OBJECT
public:
    static constexpr const char* kCellUrl = "qrc:/Forms/IO/RackFXHeader.qml";
    static constexpr int kWidthInCells = 3;

    cPatchingMatrixRackFXRowHeaderRegion(double cellSize, ePatchScreenGroupings grouping, ePatchingMatrixType type,
                                         cQtIntegerSwitchDriver* vsModeDriver, QQuickItem* parent);
    ~cPatchingMatrixRackFXRowHeaderRegion() override;

    cIORow* RowFromData(QObject*) const override { return nullptr; }
    // The row's source number: twice the unit plus the output.
    int RowNumberFromRow(cIORow* row) const override;
    void ClearRowMap() override {}

public slots:
    void CreateCells() override;
};
