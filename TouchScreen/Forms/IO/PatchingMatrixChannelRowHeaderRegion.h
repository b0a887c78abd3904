#pragma once

// The row header of a group of channels (or PAFL legs and monitors): the group's title turned on
// its side and one header cell per row. The right leg of a stereo pair shares the next row's
// place, except on the output matrix, where every leg has its own row. GUI thread only; made and
// owned by the matrix's row header surface, which owns the rows it builds.
#include "TouchScreen/Forms/IO/PatchingMatrixRowHeaderRegion.h"

#include <QHash>

class cPatchingMatrixChannelRowHeaderRegion : public cPatchingMatrixRowHeaderRegion
{
    Q_OBJECT
public:
    static constexpr const char* kCellUrl = "qrc:/Forms/IO/RowHeaderCell.qml";
    static constexpr int kWidthInCells = 3;

    cPatchingMatrixChannelRowHeaderRegion(double cellSize, ePatchScreenGroupings grouping, ePatchingMatrixType type,
                                          cQtIntegerSwitchDriver* vsModeDriver, QQuickItem* parent);
    ~cPatchingMatrixChannelRowHeaderRegion() override;

    cIORow* RowFromData(QObject* object) const override;
    int RowNumberFromRow(cIORow* row) const override;
    void ClearRowMap() override { mRowMap.clear(); }

public slots:
    // The rows, the title and the size now; the cells once the region shows or turns active.
    void CreateCells() override;

protected:
    void MakeCells() override;

private:
    QHash<const QObject*, int> mRowMap;
};
