/*
 * Builds the mixer from its stored block, routes messages to handlers and sends output gains to
 * subscribers on ticks. The shared settings hold pointers into the stored block, so a write
 * through them lands in storage directly. Parameter messages go through a range table that has the
 * payload checked before a handler runs; store and tracking methods go through a switch, and what
 * neither knows falls to the base class. Output gains sit under their own lock with a changed
 * flag, which the tick tests and clears.
 */
#include "StageBox/Core/AutoMicMixer.h"

#include "AES-Standards/GainConvert.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/SendSourceSelectDriver.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace
{
constexpr const char* kInputMixerName = "Input Mixer";
constexpr UWORD kDefaultHPF = 10699;
constexpr UWORD kDefaultLPF = 56622;
constexpr UWORD kSendSourceSelectAMMPoint = 0x1001;
constexpr UBYTE kDriverOrder = 16;
constexpr UBYTE kKickEveryTick = 1;
} // namespace

// The first matching row wins, so ranges must not overlap. A row covers mCount consecutive
// methods, and its handler gets the offset from mFirst: 0x1003 falls in the ACTIVE_INPUT row
// (0x1001 to 0x1060) and arrives as index 2. The null handler marks the status row, which
// HandleParameter applies itself.
const cAutoMicMixer::sParameterRange cAutoMicMixer::kParameterRanges[] = {
    {OUTPUT_GAINS, 1, 2 * nAMM::kNumberOfInputs, &cAutoMicMixer::InformAsReceived},
    {ACTIVE_INPUT, nAMM::kNumberOfInputs, 1, &cAutoMicMixer::SetActiveIPsOnSyscall},
    {NUMBER_OF_AMMS, 1, 1, &cAutoMicMixer::SetNumberOfAMMsOnSyscall},
    {AMM_CHANNELS, 1, 2 * nAMM::kNumberOfSlots, &cAutoMicMixer::SetAMMChannelsOnSyscall},
    {GATE_DEPTH, 1, 2, &cAutoMicMixer::SetGateDepth},
    {HOLD_TIME, 1, 2, &cAutoMicMixer::SetHoldTime},
    {ATTEN_PER_OPEN_MIC, 1, 1, &cAutoMicMixer::SetAttenuationPerOpenMic},
    {PRIORITY_LEVEL, nAMM::kNumberOfInputs, 2, &cAutoMicMixer::SetPriorityLevel},
    {MODE, 1, 1, &cAutoMicMixer::SetMode},
    {SC_HPF_FREQUENCY, 1, 2, &cAutoMicMixer::SetHPFFreq},
    {SC_LPF_FREQUENCY, 1, 2, &cAutoMicMixer::SetLPFFreq},
    {SOLO, nAMM::kNumberOfInputs, 1, &cAutoMicMixer::SetChannelSoloFromMessage},
    {CHAIR, nAMM::kNumberOfInputs, 1, &cAutoMicMixer::SetChairChannelFromMessage},
    {CHAIR_OVERRIDE_GAIN, 1, 2, &cAutoMicMixer::SetChairOverrideGain},
    {BMO, nAMM::kMaximumAMMs, 1, &cAutoMicMixer::SetBMO},
    {SPARE_WORD, nAMM::kNumberOfInputs, 2, &cAutoMicMixer::InformAsReceived},
    {CHAIR_THRESHOLD, 1, 2, &cAutoMicMixer::SetChairThreshold},
    {BYPASS, nAMM::kMaximumAMMs, 1, &cAutoMicMixer::SetBypass},
    {FOLLOW_FADER_MODE, 1, 1, &cAutoMicMixer::SetFollowFaderMode},
    {FADER_GAIN, nAMM::kNumberOfInputs, 2, &cAutoMicMixer::SetAMMFaderGain},
    {MUTED_BY_DCA, nAMM::kNumberOfInputs, 1, &cAutoMicMixer::SetChannelMuteFromDCA},
    {MUTE, nAMM::kNumberOfInputs, 1, &cAutoMicMixer::SetChannelMuteFromMute},
    {STATUS, 1, kStatusLength, nullptr},
    {PAFL_SOURCE, 1, 1, &cAutoMicMixer::SetAMMInputPAFLSource},
};

cAutoMicMixer::cAutoMicMixer(cNonVolatileStorageManager& storage,
                             const sInputConfigurationSettings& inputConfiguration,
                             const sMixerConfigurationSettings& mixerConfiguration, cFPGAInputProc* inputProcessor,
                             cUSBManager* usb)
    : cAudioObject(kName, kNumberOfParameters, true), cUSBDriverBase(usb), mInputConfiguration(inputConfiguration),
      mMixerConfiguration(mixerConfiguration), mInputProcessor(inputProcessor)
{
    const bool kept = mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, kName);
    // Has to come before anything reads mShared, whose setting pointers are aimed here.
    PointSharedAtStorage();
    InitialiseInputs();
    const UBYTE number = *mShared.mNumberOfAMMs;
    // The stored number is a divisor in the next step, so it is checked first, even in a block
    // that was kept. With 64 slots, 4 AMMs get 16 each.
    if (kept && (number == 1 || number == 2 || number == 4))
    {
        mShared.mChannelsPerAMM = UBYTE(nAMM::kNumberOfSlots / number);
        mShared.ReCalculateAMMChannelIndex();
    }
    else
    {
        if (kept)
        {
            DEBUG_ERR_TRACE("%s - stored number of AMMs %d is not 1, 2 or 4: defaults taken", kName, int(number));
        }
        Reset();
        mStored.WriteGuards();
    }
    // From here both paths are the same: state that follows from the settings is rebuilt, whether
    // they were kept or defaulted.
    ValidateInputStereoStatusOnSyscall(mShared);
    mShared.CheckAreAnyAMMActive();
    ResetIntermediatesOnSyscall(mShared);
    ResetActiveInputStateOnSyscall(mShared);
    InitialiseOutputGains();
    CreateStaticAssignments();
    CreatePAFLAssignments();
    // Taken once the shared settings are final. The two copies then agree, so the dirty marks are
    // cleared on both.
    mHardware.CopyMembers(mShared);
    mShared.SetAllDirty(false);
    mHardware.SetAllDirty(false);
    // Comes last because the USB manager's thread can call in once the driver is added, and it
    // needs the settings, gains and channel addresses ready.
    AddDriver(kDriverOrder, kKickEveryTick, USB_DRIVER_AUTO_MIC_MIXER);
}

cAutoMicMixer::~cAutoMicMixer()
{
    // Once removed, no cycle of the manager reaches this driver any more.
    RemoveDriver();
    mManager = nullptr;
    if (IsRegistered())
    {
        Unregister();
    }
}

// Makes the shared settings and the stored block name the same memory, so no setting is copied
// back to storage.
void cAutoMicMixer::PointSharedAtStorage()
{
    mShared.mAMMChannels = mStored.Get<kTable>().data();
    mShared.mActiveInputs = mStored.Get<kActive>().data();
    mShared.mSoloChannel = mStored.Get<kSolo>().data();
    mShared.mPriorityLevel = mStored.Get<kPriority>().data();
    mShared.mBMO = mStored.Get<kBMO>().data();
    mShared.mBypass = mStored.Get<kBypass>().data();
    mShared.mChairChannel = mStored.Get<kChair>().data();
    mShared.mMode = &mStored.Get<kMode>();
    mShared.mHoldTime = &mStored.Get<kHoldTime>();
    mShared.mAttenPerOpenMic = &mStored.Get<kAtten>();
    mShared.mChairOverrideGain = &mStored.Get<kChairOverride>();
    mShared.mFollowFaderMode = &mStored.Get<kFollowFader>();
    mShared.mNumberOfAMMs = &mStored.Get<kNumberOfAMMs>();
    mShared.mGateDepth = &mStored.Get<kGateDepth>();
    mShared.mChairThreshold = &mStored.Get<kChairThreshold>();
    // A derived value held outside the block, so it must be worked out again whenever the
    // threshold changes.
    mShared.mChairThresholdLevel = nAMM::ChairThresholdLevel(*mShared.mChairThreshold);
}

void cAutoMicMixer::Reset()
{
    mShared.WriteDefaultSettings();
    // A fresh image has every AMM ungated by bypass and on best mic; the spare ones are set when the
    // number of AMMs grows.
    std::fill(mShared.mBMO, mShared.mBMO + nAMM::kMaximumAMMs, UBYTE(1));
    std::fill(mShared.mBypass, mShared.mBypass + nAMM::kMaximumAMMs, UBYTE(0));
    mShared.ReInitialiseAMMChannelIndex();
    mShared.mAnyAMMActive = 0;
    // 64 slots over two AMMs, 32 each. This must agree with the number of AMMs in the default
    // settings.
    mShared.mChannelsPerAMM = nAMM::kNumberOfSlots / 2;
    // These last three pieces have no pointer in mShared, so they are defaulted in the block
    // itself.
    mStored.Get<kHPF>() = kDefaultHPF;
    mStored.Get<kLPF>() = kDefaultLPF;
    mStored.Get<kPAFLSource>() = 0;
}

void cAutoMicMixer::InitialiseInputs()
{
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        mChannelBase[input] = cFPGAInputProc::GetChannelBaseAddress(input);
        if (mInputProcessor != nullptr)
        {
            // Puts the input's output gain at unity, so it starts from a known level before the
            // first calculated gain is written.
            mInputProcessor->WriteCoefficientMemory(UWORD(mChannelBase[input] + OUTPUT_GAIN_ADDRESS_OFFSET),
                                                    nAMMGains::kUnityWord);
        }
        mShared.mAMMFaderGain[input] = 0;
        mShared.mChannelMute[input] = 0;
        mMute[input] = true;
        mMutedByDCA[input] = false;
    }
}

void cAutoMicMixer::InitialiseOutputGains()
{
    QMutexLocker locker(&mOutputGainLock);
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        // Here open means under automatic control: active, and not in a bypassed AMM. Such an
        // input starts at kGainOff; the others start at 0.
        const bool open = mShared.mActiveInputs[input] != 0 && !mShared.TreatInputChannelAsBypassedAMM(input);
        mOutputGains[input] = open ? nAMM::kGainOff : SWORD(0);
    }
    std::fill(std::begin(mDetection.mGainSharing), std::end(mDetection.mGainSharing), nAMM::kGainOff);
    // Makes the first tick send the whole set, though no gain has been calculated yet.
    mOutputGainsChanged = true;
}

// Links are queued by object name and method number, and linked values arrive as ordinary
// parameter messages. The input mixer's TOTAL_GAIN + 5 comes in as FADER_GAIN + 5, which the range
// table hands to SetAMMFaderGain with index 5.
void cAutoMicMixer::CreateStaticAssignments()
{
    for (UWORD input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        cAudioDriver::QueueLinkCommand(kInputMixerName, UWORD(cInputMixer::MUTE + input), kName, UWORD(MUTE + input),
                                       false, true, false);
        cAudioDriver::QueueLinkCommand(kInputMixerName, UWORD(cInputMixer::TOTAL_GAIN + input), kName,
                                       UWORD(FADER_GAIN + input), false, true, false);
        cAudioDriver::QueueLinkCommand(kInputMixerName, UWORD(cInputMixer::MUTED_BY_DCA_OR_SIP + input), kName,
                                       UWORD(MUTED_BY_DCA + input), false, true, false);
    }
}

void cAutoMicMixer::CreatePAFLAssignments()
{
    const UBYTE pafls = mMixerConfiguration.mNumberOfPAFLs;
    // PAFLs are numbered from 1. The second bound also ends the loop if the configured number is
    // 255, where a UBYTE counter would wrap to 0 and never pass the first.
    for (UBYTE pafl = 1; pafl <= pafls && pafl <= sMixerConfigurationSettings::kMaximumNumberOfPAFLs; ++pafl)
    {
        char name[64];
        snprintf(name, sizeof(name), cSendSourceSelectDriver::kNameFormat, "PAFL", int(pafl), "Left");
        cAudioDriver::QueueLinkCommand(kName, PAFL_SOURCE, name, kSendSourceSelectAMMPoint, false, true, true);
        snprintf(name, sizeof(name), cSendSourceSelectDriver::kNameFormat, "PAFL", int(pafl), "Right");
        // Left and right selectors both follow the one PAFL_SOURCE parameter.
        cAudioDriver::QueueLinkCommand(kName, PAFL_SOURCE, name, kSendSourceSelectAMMPoint, false, true, false);
    }
}

// ---------------------------------------------------------------- messages

void cAutoMicMixer::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= PARAMETER_BASE)
    {
        // False means that no row covers the method, as for CHANNEL_MUTE, so the base class gets
        // it.
        if (!HandleParameter(message))
        {
            cNetObject::EntrypointMessage(message);
        }
        return;
    }
    HandleStatusMethod(message);
}

bool cAutoMicMixer::HandleParameter(cJVNetMessage& message)
{
    for (const sParameterRange& range : kParameterRanges)
    {
        if (message.mMethod < range.mFirst || message.mMethod >= range.mFirst + range.mCount)
        {
            continue;
        }
        if (!cAudioDriver::HasPayload(message, range.mPayload, kName))
        {
            // A message with the wrong payload counts as handled: it is dropped here and does not
            // go on to the base class.
            return true;
        }
        const UWORD index = UWORD(message.mMethod - range.mFirst);
        if (range.mHandler == nullptr)
        {
            SetStatus(message, true);
        }
        else
        {
            (this->*range.mHandler)(message, index);
        }
        return true;
    }
    return false;
}

void cAutoMicMixer::HandleStatusMethod(cJVNetMessage& message)
{
    const auto appendStatus = [this](cJVNetMessage& reply) { AppendStatus(reply); };
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message, false);
        break;
    case M_ALL_GET_CURRENT_STORE:
        // A plain get is answered without the tracking object, so it leaves the tracking state
        // alone; the absolute update below goes through mTracking.
        cCurrentStoreTracking::AnswerStatus(message, GetHandle(), appendStatus);
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // The recall filter holds back this method alone. A plain set of the current store, or a
        // write to the STATUS parameter, is still applied.
        if (!mRecallFilter)
        {
            SetStatus(message, false);
        }
        break;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        mTracking.AnswerUpdate(message, GetHandle(), appendStatus);
        break;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        mTracking.SetTracking(message, kName);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cAutoMicMixer::ActionTick()
{
    cJVNetMessage message;
    if (PackOutputGainMessage(message, false))
    {
        // Runs after the output-gain lock is released, so subscribers are never called with it
        // held.
        InformOtherObjects(message);
    }
}

bool cAutoMicMixer::PackOutputGainMessage(cJVNetMessage& message, bool force)
{
    std::array<SWORD, nAMM::kNumberOfInputs> gains;
    {
        QMutexLocker locker(&mOutputGainLock);
        if (!mOutputGainsChanged && !force)
        {
            return false;
        }
        // The copy and the clearing of the flag share one locked section: gains written later set
        // the flag again and go out on a following tick. The message is built from the copy,
        // outside the lock, so the hardware thread does not wait for it.
        gains = mOutputGains;
        mOutputGainsChanged = false;
    }
    message = nBlockMessage::Inform(GetHandle(), OUTPUT_GAINS);
    // 96 gains of two bytes make 192 bytes, the payload that the OUTPUT_GAINS row asks for.
    for (SWORD gain : gains)
    {
        message.AppendDataBufferSWORD(gain);
    }
    return true;
}

void cAutoMicMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // The channel table goes out through its own routine, which takes no connection or handle, so
    // no addressed answer is built.
    if (sourceMethod == AMM_CHANNELS)
    {
        SendAMMChannelsMessageOnSyscall();
        return;
    }
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    if (sourceMethod == OUTPUT_GAINS)
    {
        cJVNetMessage gains;
        // Forced, so that a new subscriber gets the current gains even when nothing has changed
        // since the last tick.
        PackOutputGainMessage(gains, true);
        // Only the data bytes are taken over; the answer keeps its own addressing to the new
        // subscriber.
        answer.AppendDataBufferUBYTES(gains.GetDataBuffer(), gains.GetLength());
    }
    else if (!AppendValueOf(sourceMethod, answer))
    {
        // No value is known for this method, so the answer started above is discarded unsent and
        // the base class replies.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}
