#pragma once

// The patch matrix of the I/O page's "Outputs" tab: the sources that can feed an output socket (mix
// outputs, the inputs' direct outputs, the rack FX outputs, the PAFL buses and the monitors) as rows
// against the output sockets of six locations. An output socket has one source, so the matrix keeps
// one cell per output socket and moves it to the row of the socket's source whenever the socket
// reports SocketAudioChanged, whatever changed the patch. Made by "OutputPatchingMatrix.qml" as
// "OutputMatrix"; GUI thread only; the rows belong to the row header regions, the sockets to the
// socket manager.
#include "TouchScreen/Forms/IO/QuickSocketColumnMatrix.h"

class cQuickOutputMatrix : public cQuickSocketColumnMatrix
{
    Q_OBJECT
public:
    explicit cQuickOutputMatrix(QQuickItem* parent = nullptr);
    ~cQuickOutputMatrix() override;

    bool CrosspointAssigned(cIORow* row, cSocket* socket) const override;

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
    void PlaceCell(cIOCell* cell, cSocket* socket) override;

private:
    // The send point of (source type, number) onto the output socket at a location's position.
    bool PatchNumbered(uint SocketLocation, uint SocketIndex, UBYTE sourceType, UWORD sourceNumber, bool Assign);
};
