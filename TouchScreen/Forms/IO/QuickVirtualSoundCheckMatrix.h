#pragma once

// The patch matrix of the I/O page's "Virtual SoundCheck" tab: the input channels as rows against
// the virtual sound-check sockets, a cell marking the socket patched to a channel's virtual input
// (the source it takes while virtual sound check plays recorded returns). Each socket feeds at most
// one virtual input: assigning a socket first takes it from wherever it was used; a stereo channel
// takes an even/odd pair. The cells follow the rows' AssignedChanged, whatever changed the patch.
// Made by "VirtualSoundcheckPatchingMatrix.qml" as "VirtualSoundCheckMatrix"; GUI thread only; owns
// the row objects of its cells.
#include "TouchScreen/Forms/IO/QuickChannelRowMatrix.h"

class cAudioSendPoint;

class cQuickVirtualSoundCheckMatrix : public cQuickChannelRowMatrix
{
    Q_OBJECT
public:
    explicit cQuickVirtualSoundCheckMatrix(QQuickItem* parent = nullptr);
    ~cQuickVirtualSoundCheckMatrix() override;

    // Whether the channel's virtual input source is the socket's send point.
    bool CrosspointAssigned(cChannel* channel, cSocket* socket) const;
    bool CrosspointAssigned(cIORow* row, cSocket* socket) const override;

public slots:
    cSocket* lookupRowAssignment(cIORow* Row) const override;
    cSocket* lookupChannelAssignment(cChannel* Channel) const override;
    QString lookupAssignmentString(cChannel* Channel) const;
    void assign(cIORow* Row, cSocket* Socket, bool Assign) override;
    void requestAssign(cIORow* Row, cSocket* Socket, bool Assign) override;
    // For automating the user interface: patch by matrix row and column; false when either is missing.
    bool AssignForSquish(uint ChannelIndex, uint SocketIndex, bool Assign);

protected:
    void CreateCells() override;
    eDragDirection GetDirectionFromAngle(double angle) const override;

private:
    // The socket at a position of a socket's own input list; null outside the list.
    static cSocket* Neighbour(const cSocket* socket, int index);
    // Takes a socket's send point away from every receive point it feeds.
    static void UnassignEverywhere(const cSocket* socket);
};
