#pragma once

// For tests whose objects run on a real syscall thread: a watcher (any net
// object keeping what it is sent in mReceived) is read under the message-poll
// lock, and a marker sent to it shows that everything sent before has been
// delivered, since the syscall thread delivers in order.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <vector>

// The messages on method that watcher has kept so far.
template <typename tWatcher>
std::vector<cJVNetMessage> WatchedOn(tWatcher& watcher, UWORD method)
{
    cSyscallMessagesPollLocker pollLock;
    std::vector<cJVNetMessage> found;
    for (const cJVNetMessage& message : watcher.mReceived)
    {
        if (message.mMethod == method)
        {
            found.push_back(message);
        }
    }
    return found;
}

// Sends rounds markers to watcher one after another, each awaited: the first comes after everything
// sent before, a second after whatever the handling of those messages sent in turn.
template <typename tWatcher>
void SettleByMarkers(tWatcher& watcher, UWORD markerMethod, int rounds = 2)
{
    for (int round = 0; round < rounds; ++round)
    {
        const size_t before = WatchedOn(watcher, markerMethod).size();
        cJVNetMessage marker;
        marker.mConnectionId = kLocalConnection;
        marker.mDestination = watcher.GetHandle();
        marker.mSource = kNoHandle;
        marker.mMethod = markerMethod;
        SyscallSendMessage(marker);
        EXPECT_TRUE(WaitUntil([&] { return WatchedOn(watcher, markerMethod).size() > before; }));
    }
}
