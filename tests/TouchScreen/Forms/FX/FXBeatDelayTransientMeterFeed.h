#pragma once

// Shared by the beat delay's and transient controller's panel tests: a meter level sent to a
// panel's meter driver as the metering repeater passes it on. GUI thread.
#include "JVNet/Core/Syscall.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace nFXMeterFeed
{
// The level and its flag byte; short, only the flag byte, as a damaged message would be.
inline void SendLevel(const std::string& driverName, SWORD level, bool shortMessage = false)
{
    cJVNetMessage message;
    if (!shortMessage)
    {
        message.AppendDataBufferUWORD(UWORD(level));
    }
    message.AppendDataBufferUBYTE(1);
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const driver = nVXBoxTest::FindLocal(driverName);
        ASSERT_NE(driver, nullptr) << driverName;
        message.mDestination = driver->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = 0x1000;
    SyscallSendMessage(message);
}
} // namespace nFXMeterFeed
