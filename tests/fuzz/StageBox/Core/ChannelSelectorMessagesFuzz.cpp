// Arbitrary messages into a channel selector, as surfaces and processing
// objects send them: select messages, surface controls, per-channel values,
// graph bands, PAFL numbers and clears, each of any length.
//
// Input: a sequence of records, each a method (two bytes, high first, taken
// modulo the selector's parameters from 0x1000), a payload length n (one
// byte) and n payload bytes; a record cut short by the end of the input is
// sent with what there is.
//
// After every message the selection is one the selector can serve: nothing,
// or a number within its type's channels, and the PAFL bus is 0 or 1. A
// difference aborts.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "JVNet/Core/ConnectionTerminatedBehaviourDelegate.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/ChannelSelector.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("ChannelSelectorMessagesFuzz", what);
}

class cSender : public cNetObject
{
public:
    explicit cSender(const char* name, UWORD parameters = 0) : cNetObject(name, parameters, false, false) {}
    ~cSender() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage&) override {}
};

void CheckState(const cChannelSelector& selector)
{
    const UBYTE type = UBYTE(selector.GetSelectedChannelType());
    if (type == cChannelSelector::kNothingSelected)
    {
        return;
    }
    if (type >= nChannelSelectorMap::kNumberOfChannelTypes)
    {
        Fail("the selection has a type the selector does not serve");
    }
    if (selector.GetSelectedNumber() >= nChannelSelectorMap::kChannelsOfType[type])
    {
        Fail("the selected number lies beyond its type's channels");
    }
    if (selector.GetPAFLNumber() >= cChannelSelector::kNumberOfPAFLBuses)
    {
        Fail("the PAFL bus lies beyond the two");
    }
}

cChannelSelector* gSelector = nullptr;
cSender* gSender = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(true);
    // The PAFL clear's other end, so that a new PAFL bus is linked at once; the processing objects
    // are not here, and their links are given up at once.
    static cSender dca("DCA Levels and Mutes", 180);
    gSystemBuilder->SetRetryTimeLimit(0);
    // No patch bay: every channel's links but the preamps' are queued, and dropped here.
    sMixerConfigurationSettings mixes;
    mixes.mNumberOfMonoGroups = 8;
    mixes.mNumberOfStereoAuxes = 4;
    mixes.mMainMixMode = nMixerConfig::LR;
    mixes.mStereoLRChannels = true;
    mixes.UpdateCache();
    sInputConfigurationSettings inputs;
    inputs.mIsStereo[2] = true;
    gSelector = new cChannelSelector("Control Surface Channel Selector 01", "", sChannelSelectorNeighbours(), mixes,
                                     inputs);
    gSystemBuilder->AbortAllLinksAndExitbusy();
    gSender = new cSender("Fuzz Surface");
    gRegistryRouter->SyscallPoll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 3 <= size)
    {
        const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
        const UWORD raw = UWORD(data[position] << 8 | data[position + 1]);
        cJVNetMessage message;
        message.mConnectionId = 0;
        message.mSource = gSender->GetHandle();
        message.mDestination = gSelector->GetHandle();
        message.mMethod = UWORD(PARAMETER_BASE + raw % nChannelSelectorMap::kNumberOfParameters);
        message.AppendDataBufferUBYTES(data + position + 3, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        gRegistryRouter->SyscallPoll();
        gSystemBuilder->AbortAllLinksAndExitbusy();
        CheckState(*gSelector);
        position += 3 + length;
    }
    return 0;
}
