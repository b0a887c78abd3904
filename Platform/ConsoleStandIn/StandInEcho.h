#pragma once

// A peer that no link lists, for the tests of a started-for-tests stand-in: a parameter message
// sent to "Stand-in Echo" comes back, method and data as they were, to the handle it came from on
// its connection, from this object's own handle. A test that gives another object of its unit as
// the source so sees how that object treats a parameter from a stranger. It reads nothing of the
// data and never answers itself. Made and deleted under the message-poll lock by the stand-in's
// program, only with --stdin-ends; messages on the syscall thread; no lock of its own.
#include "JVNet/Core/NetObject.h"

class cStandInEcho : public cNetObject
{
public:
    static constexpr const char* kName = "Stand-in Echo";

    cStandInEcho();
    ~cStandInEcho() override;

    void EntrypointMessage(cJVNetMessage& message) override;
};
