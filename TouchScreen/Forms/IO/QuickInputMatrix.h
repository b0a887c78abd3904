#pragma once

// The patch matrix of the I/O page's Inputs tab: sockets of five locations as input sources of the
// input channels and as external inputs of the mixes. Each row has at most one source, so at most
// one cell, in the column of its socket (two columns wide for a stereo pair); the cells follow the
// rows' AssignedChanged, which the patching model sends once the engine's channel mapper has taken
// a patch. Made by "InputPatchingMatrix.qml" as "InputMatrix"; GUI thread only; owns the row
// objects of its cells.
#include "TouchScreen/Forms/IO/QuickChannelRowMatrix.h"

class cAudioSendPoint;

class cQuickInputMatrix : public cQuickChannelRowMatrix
{
    Q_OBJECT
public:
    explicit cQuickInputMatrix(QQuickItem* parent = nullptr);
    ~cQuickInputMatrix() override;

    // Whether the channel's input source is the socket's send point.
    bool CrosspointAssigned(cChannel* channel, cSocket* socket) const;
    bool CrosspointAssigned(cIORow* row, cSocket* socket) const override;

public slots:
    cSocket* lookupRowAssignment(cIORow* Row) const override;
    cSocket* lookupChannelAssignment(cChannel* Channel) const override;
    QString lookupAssignmentString(cChannel* Channel) const;
    void assign(cIORow* Row, cSocket* Socket, bool Assign) override;
    // For automating the user interface: patch (type, index) to socket index of a location. False
    // for every argument out of range, with nothing changed.
    bool AssignForSquish(uint ChannelType, uint ChannelIndex, uint SocketLocation, uint SocketIndex, bool Assign);

protected:
    void CreateCells() override;
    eDragDirection GetDirectionFromAngle(double angle) const override;

private:
    // The patching of steps 2 to 6: the socket pair's left leg onto the channel pair's left leg, or
    // off again when it is already there. False when the model lacks what it needs.
    bool Patch(cChannel* channel, cSocket* socket);
};
