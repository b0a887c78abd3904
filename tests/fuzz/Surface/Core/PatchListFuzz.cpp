// Arbitrary messages to the surface's copy of the engine's patch lists, its
// 0 dB input, a strip display and the fader calibration manager, as the
// engine's mapper and the touch screen's pages send them: any method, any
// length.
//
// Input: records of a target byte, a method offset byte pair, a length byte
// and that many payload bytes (cut at the input's end). The target picks one
// of the objects; the method is 0x1000 plus the offset modulo its parameters.
//
// Nothing may crash or read past a message's data (the sanitizers abort on
// it), and an input list that does not hold all 96 entries leaves the copy as
// it was; a whole one is taken entry by entry. A difference aborts.
#include "Common/Misc/ZerodBInput.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/ChannelMapperDiscovery.h"
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/FaderCalibrationManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<cHV5000ChannelMapperDiscovery> gDiscovery;
std::unique_ptr<cDisplayADriver> gDisplay;
std::unique_ptr<cFaderCalibrationManager> gCalibration;
std::unique_ptr<cEventLogEcho> gEcho;
std::vector<cNetObject*> gTargets;

void Fail(const char* what)
{
    nFuzz::Fail("PatchListFuzz", what);
}

std::array<sAudioSource, 96> Inputs()
{
    std::array<sAudioSource, 96> inputs;
    for (UBYTE input = 0; input < 96; ++input)
    {
        inputs[input] = gDiscovery->GetInputChannelSource(input);
    }
    return inputs;
}

void CheckInputList(const UBYTE* payload, UWORD length, const std::array<sAudioSource, 96>& before)
{
    const std::array<sAudioSource, 96> after = Inputs();
    for (UBYTE input = 0; input < 96; ++input)
    {
        const sAudioSource sent = length >= 96 * 3 ? MakeAudioSource(payload[input * 3],
                                                                     UWORD((payload[input * 3 + 1] << 8) | payload[input * 3 + 2]))
                                                   : before[input];
        if (after[input] != sent)
        {
            Fail(length >= 96 * 3 ? "a whole input list was not taken" : "a short input list changed the copy");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gDiscovery = std::make_unique<cHV5000ChannelMapperDiscovery>(cHV5000ChannelMapperDiscovery::kName, nullptr,
                                                                     nullptr, nullptr, nullptr);
        gDisplay = std::make_unique<cDisplayADriver>("LCD Driver NetObject 0");
        gCalibration = std::make_unique<cFaderCalibrationManager>([] { return std::vector<cMotorFaderUSBDriver*>(); });
        gEcho = std::make_unique<cEventLogEcho>("Fuzz Event Log Echo");
    }
    nFuzz::DeliverAll();
    gTargets = {gDiscovery.get(), const_cast<cZerodBInput*>(&gDiscovery->GetZerodBInput()), gDisplay.get(),
                gCalibration.get(), gEcho.get()};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHeader = 4;
    size_t position = 0;
    while (position + kHeader <= size)
    {
        cNetObject& target = *gTargets[data[position] % gTargets.size()];
        const UWORD offset = UWORD((data[position + 1] << 8) | data[position + 2]);
        const UWORD method = UWORD(0x1000 + offset % target.GetNumberOfParameters());
        // Long enough for a whole list now and then: the length byte counts in threes for the mapper.
        const size_t wanted = &target == gDiscovery.get() ? size_t(data[position + 3]) * 3 : data[position + 3];
        const size_t length = std::min<size_t>(wanted, size - position - kHeader);
        const UBYTE* payload = data + position + kHeader;
        const std::array<sAudioSource, 96> before = Inputs();
        nFuzz::Send(target.GetHandle(), method, payload, length);
        if (&target == gDiscovery.get() && method == cChannelMapperDiscovery::INPUT_SOURCES)
        {
            CheckInputList(payload, UWORD(length), before);
        }
        position += kHeader + length;
    }
    return 0;
}
