#pragma once

// Shared by the touch-screen client tests: a fresh registry delivered on the
// test's own thread, the unit's real busy-status and show-recall managers,
// and the Qt event loop that the clients' signals and timers run on.
#include "Common/ShowRecallActivationManager.h"
#include "Common/SystemBusyStatusManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

class cClientFixture : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryFixture::SetUp();
        mBusyManager = std::make_unique<cSystemBusyStatusManager>();
        mRecallManager = std::make_unique<cShowRecallActivationManager>(mBusyManager.get());
    }
    void TearDown() override
    {
        mRecallManager.reset();
        mBusyManager.reset();
        cRegistryFixture::TearDown();
    }

    // A link as the system builder makes it: the publisher's parameter to the subscriber's, and back when both ways.
    static void Link(cNetObject& publisher, UWORD publisherMethod, cNetObject& subscriber, UWORD subscriberMethod,
                     bool bothWays, bool sendCurrent)
    {
        ASSERT_TRUE(publisher.AddObjectToInformList(kLocalConnection, subscriber.GetHandle(), subscriberMethod,
                                                    publisherMethod, 0, sendCurrent ? 1 : 0, false));
        if (bothWays)
        {
            ASSERT_TRUE(subscriber.AddObjectToInformList(kLocalConnection, publisher.GetHandle(), publisherMethod,
                                                         subscriberMethod, 0, 0, false));
        }
    }

    // Delivers what is queued and runs the event loop until both are quiet, as the program's two threads would.
    static void Settle()
    {
        for (int round = 0; round < 8; ++round)
        {
            DeliverAll();
            QCoreApplication::processEvents();
        }
    }

    static void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
        {
            gRegistryRouter->RegistryTick();
            DeliverAll();
        }
        Settle();
    }

    // A message as it arrives from a unit on the given connection.
    static void Arrive(cNetObject& target, UWORD connectionId, UWORD method, const std::vector<UBYTE>& data)
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = target.GetHandle();
        message.mSource = 40;
        message.mMethod = method;
        if (!data.empty())
        {
            message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
        }
        target.EntrypointMessage(message);
        Settle();
    }

    std::unique_ptr<cSystemBusyStatusManager> mBusyManager;
    std::unique_ptr<cShowRecallActivationManager> mRecallManager;
};
