#pragma once

// Stands in for the audio board beside the in-process engine, whose metering sources post nothing
// in the editor: posts FX unit frames (16 units by 16 output points) to the engine's "Metering
// Repeater", which hands each point on to the panels' meter drivers. Made and deleted under the
// message-poll lock; SendFrame runs on any thread.
#include "Common/MeteringRepeater.h"
#include "Common/TouchScreenMeteringRepeater.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <functional>

namespace nFXPanelTest
{
class cFXUnitMeterFeeder : public cNetObject
{
public:
    static constexpr int kUnits = 16;
    static constexpr int kPoints = 16;
    static constexpr SWORD kSilence = cMeteringRepeater::kSilence;

    cFXUnitMeterFeeder() : cNetObject("FX Test Meter Feeder", 0) {}
    ~cFXUnitMeterFeeder() override { Unregister(); }

    // One frame: level(point) at every point of unit, every other unit silent.
    void SendFrame(UBYTE unit, const std::function<SWORD(int)>& level)
    {
        cJVNetMessage message;
        {
            cSyscallMessagesPollLocker pollLock;
            message.mDestination = gRegistryRouter->GetHandle(cTouchScreenMeteringRepeater::kName);
        }
        message.mConnectionId = kLocalConnection;
        message.mSource = GetHandle();
        message.mMethod = cMeteringRepeater::FX_UNIT_FRAME;
        for (int record = 0; record < kUnits; ++record)
        {
            for (int point = 0; point < kPoints; ++point)
            {
                message.AppendDataBufferUWORD(UWORD(record == unit ? level(point) : kSilence));
            }
        }
        SyscallSendMessage(message);
    }
    void SendLevel(UBYTE unit, SWORD level)
    {
        SendFrame(unit, [level](int) { return level; });
    }
};
} // namespace nFXPanelTest
