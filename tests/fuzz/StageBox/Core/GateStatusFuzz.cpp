// Status blocks and parameter values for a stereo pair of gates, as scenes,
// shows, touch screens and other units send them: each input is read first
// by the status reader on its own, then as a sequence of messages to the
// pair, with action ticks between them so that threshold ramps run.
//
// Input: records of a selector byte (bits 0-4: the method, an index into
// kMethods; bit 7: to the right-hand gate rather than the left), a length
// byte and that many payload bytes; a record cut short by the end of the
// input is sent with what there is. The whole input is also one status block.
//
// Whatever arrives, a gate's timing selection stays in its three-entry table,
// an expander's thresholds stay in their ranges (the dual-threshold
// expander's 556 steps apart), and the follower holds its leader's settings;
// the sanitizers watch the word arithmetic. A difference aborts.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "tests/fuzz/Support/StorageFuzzSupport.h"
#include "Common/GateTypes.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/Gate.h"
#include "StageBox/Core/GateDriver.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
constexpr qint64 kStorageSize = 1 << 12;

constexpr UWORD kMethods[] = {
    M_ALL_SET_CURRENT_STORE, M_ALL_GET_CURRENT_STORE, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE,
    M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, M_CURRENT_STORE_TRACKING_CHANGES,
    0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0x1007, 0x1008, 0x1009, 0x100A, 0x100B, 0x100C, 0x100D,
};

void Fail(const char* what)
{
    nFuzz::Fail("GateStatusFuzz", what);
}

void CheckInRange(const sGateSettings& s)
{
    if (s.mTimingSelection >= NUMBER_OF_GATE_TIMING_SELECTIONS)
    {
        Fail("a timing selection outside the table was kept");
    }
    using tLimits = cGateExpanderLimits;
    if (s.mType == nGate::GATE_SOURCE_EXPANDER &&
        (s.mUpperThreshold < tLimits::SOURCE_EXPANDER_THRESHOLD_MINIMUM ||
         s.mUpperThreshold > tLimits::SOURCE_EXPANDER_THRESHOLD_MAXIMUM))
    {
        Fail("a source expander threshold outside its range was kept");
    }
    if (s.mType == nGate::GATE_DUAL_THRESHOLD_EXPANDER &&
        (s.mUpperThreshold < tLimits::DUAL_EXPANDER_UPPER_THRESHOLD_MINIMUM ||
         s.mUpperThreshold > tLimits::DUAL_EXPANDER_UPPER_THRESHOLD_MAXIMUM ||
         s.mLowerThreshold < tLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM ||
         s.mLowerThreshold > tLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MAXIMUM ||
         s.mUpperThreshold - s.mLowerThreshold < tLimits::DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE))
    {
        Fail("dual expander thresholds outside their ranges were kept");
    }
}

void ReadAlone(const uint8_t* data, size_t size)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(data, UWORD(std::min<size_t>(size, cJVNetMessage::kMaximumLength)));
    sGateSettings settings;
    if (cGate::ReadStatus(message, "Fuzz Gate", settings))
    {
        if (settings.mTimingSelection >= NUMBER_OF_GATE_TIMING_SELECTIONS)
        {
            Fail("the reader kept a timing selection outside the table");
        }
        if (data[0] == cGate::GATE_VERSION1 && settings.mType != nGate::GATE_GATE)
        {
            Fail("a version 1 block did not make a gate");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    // Made now, not under the poll lock an input's storage is mapped in.
    nFuzz::RunFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    ReadAlone(data, size);

    cSyscallMessagesPollLocker pollLock;
    nFuzz::cMappedStorage storage("GateStatusFuzz", "SRAM", kStorageSize, false);
    nFuzz::cAsker asker("Fuzz Gate Asker");
    cGateDriver left(0, "Fuzz Gate, Input Channel 01", storage, nullptr, nullptr);
    cGateDriver right(1, "Fuzz Gate, Input Channel 02", storage, nullptr, nullptr);
    left.GetGate()->SetPairedUnit(right.GetGate());
    right.GetGate()->SetPairedUnit(left.GetGate());
    left.GetGate()->SetStereoMode(true, false);
    right.GetGate()->SetStereoMode(true, false);
    left.GetGate()->PushAllUnitSettings();

    nFuzz::ForEachRecord<2>(data, size, 0,
                            [&](const uint8_t* header, const uint8_t* payload, size_t length)
                            {
                                const UBYTE selector = header[0];
                                nFuzz::Post((selector & 0x80) != 0 ? right.GetGate()->GetHandle()
                                                                   : left.GetGate()->GetHandle(),
                                            asker.GetHandle(), kMethods[(selector & 0x1F) % std::size(kMethods)],
                                            payload, length);
                                gRegistryRouter->SyscallPoll();
                                left.GetGate()->ActionTick();
                                right.GetGate()->ActionTick();
                                CheckInRange(left.GetGate()->GetSettings());
                                if (right.GetGate()->GetSettings() != left.GetGate()->GetSettings())
                                {
                                    Fail("the follower does not hold its leader's settings");
                                }
                            });
    gRegistryRouter->SyscallPoll();
    return 0;
}
