#pragma once

// A patch matrix whose columns are output sockets taking one source each (the outputs, the tie
// lines): one cell per output socket of the six output locations, placed by the derived matrix on
// the row of the socket's source and moved whenever the socket reports SocketAudioChanged,
// whatever changed the patch. Drags never run straight up or down, so no output socket gets two
// sources from one run. GUI thread only; the sockets belong to the socket manager.
#include "TouchScreen/Forms/IO/QuickMatrix.h"

#include <QList>
#include <QMap>
#include <QSet>

class cAudioSendPoint;

class cQuickSocketColumnMatrix : public cQuickMatrix
{
    Q_OBJECT
public:
    cQuickSocketColumnMatrix(ePatchingMatrixType type, QQuickItem* parent);
    ~cQuickSocketColumnMatrix() override;

    // The cell of an output socket, for the page's tests; null for a socket the matrix does not show.
    cIOCell* CellOf(const cSocket* socket) const { return mCells.value(const_cast<cSocket*>(socket), nullptr); }
    const QMap<cSocket*, cIOCell*>& Cells() const { return mCells; }

    static eDragDirection OutputDirectionFromAngle(double angle);
    // One set-output-source task for an output socket, performed by the patching model; false (with
    // a trace) when the socket is not an output or the model lacks what it needs.
    static bool SetOutputSource(cSocket* socket, cAudioSendPoint* source);

protected:
    // The column tabs: the output locations in tab-id order.
    void InitOutputSocketTabs();
    void CleanupCells() override;
    void CreateCells() override;
    eDragDirection GetDirectionFromAngle(double angle) const override;
    // Puts the cell on the row of the socket's source, or hides it under the matrix without one.
    virtual void PlaceCell(cIOCell* cell, cSocket* socket) = 0;
    // For the derived class's destructor: the cells go back, pending patches with them, with no
    // popup left to close.
    void DestroyCells();

private slots:
    void OutputAssignmentChanged();

private:
    QMap<cSocket*, cIOCell*> mCells;
    // The sockets in the order their cells were taken from the pool, and those whose signal is heard.
    QList<cSocket*> mCellOrder;
    QSet<cSocket*> mHeard;
    bool mDestroying = false;
};
