#pragma once

// Routing cells and menus beside the in-process engine: the UI manager holder
// logged in with its channels, and looks at the engine's objects. Cells are
// made, linked and read on the test's thread, the GUI thread; the engine runs
// on the syscall thread.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <string>
#include <vector>

class cRoutingFixture : public cHolderChannelsFixture
{
protected:
    // What the builder was asked so far is carried out, and what came back reached the GUI thread.
    static void Links()
    {
        ASSERT_TRUE(BuilderSettled());
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        Settle();
    }
    static UWORD Subscribers(const std::string& name, UWORD parameter)
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        return object != nullptr ? object->GetNumberOfInformListItems(parameter) : 0;
    }
    static bool Exists(const std::string& name)
    {
        cSyscallMessagesPollLocker pollLock;
        return nVXBoxTest::FindLocal(name) != nullptr;
    }
    // A message to a local engine object from no object, as a stranger on this host sends it.
    static void SendToEngine(const std::string& name, UWORD method, const std::vector<UBYTE>& payload)
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        ASSERT_NE(object, nullptr) << name;
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = object->GetHandle();
        message.mSource = kNoHandle;
        message.mMethod = method;
        for (const UBYTE byte : payload)
        {
            message.AppendDataBufferUBYTE(byte);
        }
        SyscallSendMessage(message);
    }
    // Until the syscall thread has delivered what was sent so far, and the GUI thread heard of it.
    static void Delivered()
    {
        ASSERT_TRUE(WaitUntil([] {
            QCoreApplication::processEvents();
            return SyscallGetNumberOfMessagesInBuffer() == 0;
        }));
        Settle();
    }

    cChannel* Channel(eChannelStripType type, UBYTE number) const { return mChannels->GetChannel(type, number); }
};
