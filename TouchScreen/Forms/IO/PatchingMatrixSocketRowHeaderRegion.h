#pragma once

// The row header of the tie-line matrix: one row per input socket of a location, titled with the
// location's name. GUI thread only; made and owned by the matrix's row header surface, which owns
// the rows it builds; the sockets belong to the socket manager.
#include "TouchScreen/Forms/IO/PatchingMatrixRowHeaderRegion.h"

#include <QHash>

class cPatchingMatrixSocketRowHeaderRegion : public cPatchingMatrixRowHeaderRegion
{
    Q_OBJECT
public:
    static constexpr const char* kCellUrl = "qrc:/Forms/IO/ColumnHeaderCell.qml";
    static constexpr int kWidthInCells = 3;

    cPatchingMatrixSocketRowHeaderRegion(double cellSize, cSocket::eSocketLocation location, ePatchingMatrixType type,
                                         cQtIntegerSwitchDriver* vsModeDriver, QQuickItem* parent);
    ~cPatchingMatrixSocketRowHeaderRegion() override;

    cIORow* RowFromData(QObject* object) const override;
    // The row's socket index.
    int RowNumberFromRow(cIORow* row) const override;
    void ClearRowMap() override { mRowMap.clear(); }

public slots:
    void CreateCells() override;

private:
    QHash<const cSocket*, int> mRowMap;
};
