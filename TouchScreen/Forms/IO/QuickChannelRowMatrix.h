#pragma once

// A patch matrix whose rows are channels taking one source each (the inputs' sources, the virtual
// sound-check inputs): each row has at most one cell, in the column of its source socket (two
// columns wide for a stereo pair), and the cells follow the rows' AssignedChanged, whatever changed
// the patch. The right legs of stereo channels get no row. GUI thread only; owns the row objects of
// its cells.
#include "TouchScreen/Forms/IO/QuickMatrix.h"

#include <QMap>

class cQuickChannelRowMatrix : public cQuickMatrix
{
    Q_OBJECT
public:
    cQuickChannelRowMatrix(ePatchingMatrixType type, nPermissions::eUserPermissions permission, QQuickItem* parent);
    ~cQuickChannelRowMatrix() override;

    // The cell of a row, for the page's tests; null for none.
    cIOCell* CellOf(const cIORow* row) const { return mCells.value(const_cast<cIORow*>(row), nullptr); }
    const QMap<cIORow*, cIOCell*>& Cells() const { return mCells; }

protected:
    void CleanupCells() override;
    bool KnowsRow(const cIORow* row) const override;
    // One cell for each left-leg row, one cell high each, placed on its source when it has one;
    // the other rows are deleted later.
    void LayRowCells(const QList<cIORow*>& rows);
    // For the derived class's destructor: the rows and cells go, pending patches with them, with
    // no popup left to close.
    void DestroyCells();
    cChannel* ChannelOf(const cIORow* row) const;

private slots:
    void RowAssignedChanged(bool Assigned);

private:
    void PlaceCell(cIOCell* cell, cIORow* row, cSocket* socket);

    QMap<cIORow*, cIOCell*> mCells;
    bool mDestroying = false;
};
