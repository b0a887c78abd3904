/*
 * Turns one range command into a run of single-parameter messages, which links queued at
 * construction tie to the attenuators. EntrypointMessage picks out the command;
 * SetGainTrackingState checks it, widens the range to whole pairs and checks it against the
 * inputs; SendGainTrackingState then informs one method per input. The links and the sending both
 * number the methods as INPUT_GAIN_TRACKING plus the 0-based input, and must go on doing so.
 */
#include "StageBox/Core/GlobalGainTrackingManager.h"

#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/VXIdentification.h"

#include <cstdio>

cGlobalGainTrackingManager::cGlobalGainTrackingManager(const sInputConfigurationSettings* inputConfiguration)
    : cNetObject(kName, kNumberOfParameters, false, false), mInputConfiguration(inputConfiguration)
{
    CreateAssignments();
}

cGlobalGainTrackingManager::~cGlobalGainTrackingManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cGlobalGainTrackingManager::CreateAssignments()
{
    // Names count from 1 and methods from 0: input 0 links method 0x1001 to "Digital Attenuator
    // Input Channel 01", input 95 links 0x1060 to channel 96.
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        char attenuator[64];
        snprintf(attenuator, sizeof(attenuator), "Digital Attenuator Input Channel %02d", input + 1);
        cAudioDriver::QueueLinkCommand(GetName(), UWORD(INPUT_GAIN_TRACKING + input), attenuator,
                                       kAttenuatorGainTracking, false, false, false);
    }
}

void cGlobalGainTrackingManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == SET_GAIN_TRACKING)
    {
        SetGainTrackingState(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

bool cGlobalGainTrackingManager::IsStereo(int input) const
{
    // Looked up on each call, so an identification created after this object is still found. With
    // neither source, each input counts as mono.
    const sInputConfigurationSettings* configuration = mInputConfiguration;
    if (configuration == nullptr && gVXIdentification != nullptr)
    {
        configuration = &gVXIdentification->GetInputStereoConfiguration();
    }
    const int pair = input / 2;
    // SetGainTrackingState asks before it has checked the range, so an input byte of 255 gives
    // pair 127; the bounds test must come before the array is read.
    return configuration != nullptr && pair >= 0 && pair < sIPStereoConfigurationData::kNumberOfInputPairs &&
           configuration->mIsStereo[pair];
}

void cGlobalGainTrackingManager::SetGainTrackingState(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kCommandLength, GetName()))
    {
        return;
    }
    const UBYTE type = message.GetDataBufferUBYTE(0);
    // Held as int so that stepping an end outwards can't wrap.
    int first = message.GetDataBufferUBYTE(1);
    int last = message.GetDataBufferUBYTE(2);
    const UBYTE state = message.GetDataBufferUBYTE(3);
    if (first > last)
    {
        DEBUG_ERR_TRACE("Invalid range!: %d - %d,  for: ", first, last);
        return;
    }
    if (type != INPUT_CHANNEL)
    {
        DEBUG_ERR_TRACE("SetGainTrackingState ChannelStripType: %d, NYI!", int(type));
        return;
    }
    // Both sides of a stereo pair track together.
    if (IsStereo(first) && first % 2 == 1)
    {
        // Pairs start on even inputs. If inputs 4 and 5 are a stereo pair and 6 is mono, a range
        // of 5 to 6 becomes 4 to 6.
        --first;
    }
    if (IsStereo(last) && last % 2 == 0)
    {
        ++last;
    }
    // Both limits are tested after the widening, so they hold for the ends that are really sent. A
    // bad range is dropped whole, not cut to fit.
    if (first >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Invalid start!: %d - %d,  for: ", first, last);
        return;
    }
    if (last >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Invalid end!: %d - %d,  for: ", first, last);
        return;
    }
    SendGainTrackingState(UWORD(INPUT_GAIN_TRACKING + first), UWORD(INPUT_GAIN_TRACKING + last), state);
}

void cGlobalGainTrackingManager::SendGainTrackingState(UWORD firstMethod, UWORD lastMethod, UBYTE state)
{
    // One message serves the whole run; only its method changes between sends.
    cJVNetMessage message(1);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    message.SetDataBufferUBYTE(state, 0);
    // Both ends are included, so equal methods send once.
    for (UWORD method = firstMethod; method <= lastMethod; ++method)
    {
        message.mMethod = method;
        InformOtherObjects(message);
    }
}
