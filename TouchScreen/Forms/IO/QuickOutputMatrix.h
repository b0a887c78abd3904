#pragma once

// The patch matrix of the I/O page's "Outputs" tab: the sources that can feed an output socket (mix
// outputs, the inputs' direct outputs, the rack FX outputs, the PAFL buses and the monitors) as rows
// against the output sockets of six locations. An output socket has one source, so the matrix keeps
// one cell per output socket and moves it to the row of the socket's source whenever the socket
// reports SocketAudioChanged, whatever changed the patch. Made by "OutputPatchingMatrix.qml" as
// "OutputMatrix"; GUI thread only; the rows belong to the row header regions, the sockets to the
// socket manager.
#include "TouchScreen/Forms/IO/QuickMatrix.h"

#include <QMap>
#include <QSet>

class cAudioSendPoint;

class cQuickOutputMatrix : public cQuickMatrix
{
    Q_OBJECT
public:
    explicit cQuickOutputMatrix(QQuickItem* parent = nullptr);
    ~cQuickOutputMatrix() override;

    bool CrosspointAssigned(cIORow* row, cSocket* socket) const override;
    // The cell of an output socket, for the page's tests; null for a socket the matrix does not show.
    cIOCell* CellOf(const cSocket* socket) const { return mCells.value(const_cast<cSocket*>(socket), nullptr); }
    const QMap<cSocket*, cIOCell*>& Cells() const { return mCells; }

    // The drag rule of the matrices whose rows feed output sockets: never straight up or down, so
    // that no output socket gets two sources from one run.
    static eDragDirection OutputDirectionFromAngle(double angle);
    // One set-output-source task for an output socket, performed by the patching model; false (with
    // a trace) when the socket is not an output or the model lacks what it needs.
    static bool SetOutputSource(cSocket* socket, cAudioSendPoint* source);

public slots:
    cIORow* lookupSocketAssignment(cSocket* Socket) const;
    cSocket* lookupRowAssignment(cIORow* Row) const override;
    cSocket* lookupChannelAssignment(cChannel* Channel) const override;
    void assign(cIORow* Channel, cSocket* Socket, bool Assign) override;
    // For automating the user interface: patch by numbers; false for every argument out of range,
    // with nothing changed.
    bool AssignForSquish(uint ChannelType, uint ChannelIndex, uint SocketLocation, uint SocketIndex, bool Assign);
    bool AssignPAFLOutForSquish(uint PAFLChannel, uint SocketLocation, uint SocketIndex, bool Assign);
    bool AssignRackFXForSquish(uint RackFXChannel, uint SocketLocation, uint SocketIndex, bool Assign);

protected:
    void CleanupCells() override;
    void CreateCells() override;
    eDragDirection GetDirectionFromAngle(double angle) const override;

private slots:
    void OutputAssignmentChanged();

private:
    // Puts the cell on the row of the socket's source, or hides it under the matrix without one.
    void PlaceCell(cIOCell* cell, cSocket* socket);
    // The send point of (source type, number) onto the output socket at a location's position.
    bool PatchNumbered(uint SocketLocation, uint SocketIndex, UBYTE sourceType, UWORD sourceNumber, bool Assign);

    QMap<cSocket*, cIOCell*> mCells;
    // The sockets in the order their cells were taken from the pool, and those whose signal is heard.
    QList<cSocket*> mCellOrder;
    QSet<cSocket*> mHeard;
    bool mDestroying = false;
};
