/*
 * Receives the messages of the RTA control object, stores its settings and tells subscribers about
 * them. EntrypointMessage offers each message to the scene methods first, then to the parameter
 * handlers, and passes the remaining ones to the base class. Handlers check the length before
 * reading, and those that can restart the analyser only set flags, which ProcessRTAMeterData acts
 * on at the next frame. Raw frames, or generated ones when none arrive, go through that same path.
 * Changes to the source, the last channel or a PAFL state lead to a new choice of channel.
 */
#include "StageBox/Core/RTAControlNetObject.h"

#include "Common/RTAMessageSpan.h"
#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/RTAGeneratorFrame.h"
#include "StageBox/Core/SignalGeneratorManager.h"

#include <cstring>

namespace
{
// The PAFL-active states of both buses, from the DCA object to ours.
void QueuePAFLLinks(const char* ownName)
{
    // Without a builder the object still works, but no PAFL state will reach it through these
    // links.
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder for its PAFL links", ownName);
        return;
    }
    for (UWORD bus = 0; bus < 2; ++bus)
    {
        sParameterLinkingCommand command;
        command.mSourceParameter = UWORD(cDCALevelsAndMutes::PAFL_ACTIVE + bus);
        // Adding the bus number relies on PAFL_1_ACTIVE and PAFL_2_ACTIVE being consecutive
        // parameters.
        command.mDestinationParameter = UWORD(cRTAControlNetObject::PAFL_1_ACTIVE + bus);
        // Copying one byte less than the buffer leaves its last byte as the command was
        // constructed.
        strncpy(command.mSourcePath, cDCALevelsAndMutes::kName, sizeof(command.mSourcePath) - 1);
        strncpy(command.mDestinationPath, ownName, sizeof(command.mDestinationPath) - 1);
        command.mSync = true;
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}
} // namespace

cRTAControlNetObject::cRTAControlNetObject(const char* name, cRTAControlDriver* driver, cChannelMapper* channelMapper,
                                           cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, true, false), mDriver(driver), mChannelMapper(channelMapper)
{
    mSonogramData.ResetData();
    // When the stored block cannot be taken over, the defaults go in first and the guards last, so
    // that the guards never mark contents that have not been set.
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, "RTA Control Manager"))
    {
        ResetBBSRAM();
        mStored.WriteGuards();
    }
    // ResetBBSRAM sets this flag, so it is cleared afterwards: defaults loaded at construction do
    // not count as a change.
    mChangedSinceStore = false;
    CalculateCurrentChannel(true);
    QueuePAFLLinks(name);
}

cRTAControlNetObject::~cRTAControlNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cRTAControlNetObject::ResetBBSRAM()
{
    SourceData() = sRTASourceData();
    ControlData().Reset();
    mChangedSinceStore = true;
}

void cRTAControlNetObject::Reset()
{
    ResetBBSRAM();
    IOOOfSourceDataSettings(0xFFFF, 0xFFFF);
    IOOOfControlDataSettings(0xFFFF, 0xFFFF);
    // Forgotten before the channel is worked out again, so that the old selection cannot be chosen
    // once more. The PAFL states are kept, as they mirror another object.
    mLastSelected = RTAKey(NO_CHANNEL, 0);
    CalculateCurrentChannel(true);
}

// ---------------------------------------------------------------- messages

void cRTAControlNetObject::EntrypointMessage(cJVNetMessage& message)
{
    // Scene methods are consumed here and never reach the switch or the base class.
    if (HandleSceneMethod(message))
    {
        return;
    }
    switch (message.mMethod)
    {
    case RAW_METER_FRAME:
        TakeRawFrame(message);
        break;
    case SOURCE_DATA:
        TakeSourceData(message);
        break;
    case M_RTA_LAST_CHANNEL:
        TakeLastChannel(message);
        break;
    // This parameter is only sent by the object, so an incoming one is traced and changes nothing.
    case M_RTA_ACTIVE_CHANNEL_START:
        DEBUG_TRACE("EPM M_RTA_ACTIVE_CHANNEL_START");
        break;
    case PEAK_ALPHA:
    case RMS_ATTACK_ALPHA:
    case RMS_DECAY_ALPHA:
        TakeAlpha(message);
        break;
    case LF_DAMPING:
        TakeLFDamping(message);
        break;
    case M_RTA_CONTROL_RESET:
        TakeReset(message);
        break;
    case PAFL_1_ACTIVE:
    case PAFL_2_ACTIVE:
        SetPAFLActiveState(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

bool cRTAControlNetObject::HandleSceneMethod(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mRecallSafe)
        {
            SetStatus(message, 0, 0xFFFF, 0xFFFF);
        }
        // Also true when the recall filter held the status back: the message is dealt with and
        // must not go on to the base class.
        return true;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message, 0, 0xFFFF, 0xFFFF);
        return true;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        return true;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        Reset();
        return true;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        return true;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return true;
    case M_ALL_SET_CURRENT_STORE_EXTRACT_FILTERS:
        SetStatusSpecificRTA(message);
        return true;
    case M_ALL_GET_CURRENT_STORE_WITH_FILTERS:
        GetStatusSpecificRTA(message);
        return true;
    default:
        return false;
    }
}

void cRTAControlNetObject::TakeRawFrame(const cJVNetMessage& message)
{
    UWORD position = 0;
    if (!nRTAMessageSpan::Fits(message, 0, sRTAMeterDataRaw::GetSizeofData(), "RTA raw frame"))
    {
        return;
    }
    // A frame of another version is traced by the record and neither counts nor goes out.
    const bool known = message.GetDataBufferUBYTE(0) == sRTAMeterDataRaw::CURRENT_MESSAGE_VERSION;
    mRawData.UnpackMessage(message, position);
    if (known)
    {
        mTicksWithoutFrame = 0;
        ProcessRTAMeterData();
    }
}

void cRTAControlNetObject::ActionTick()
{
    if (mOfflineGenerator == nullptr)
    {
        return;
    }
    // The count stops at the limit and so cannot wrap. With a limit of 3, three ticks pass without
    // a frame and the fourth sends the first generated one; a known raw frame sets the count back
    // to 0.
    if (mTicksWithoutFrame < kTicksBeforeGeneratorFrames)
    {
        ++mTicksWithoutFrame;
        return;
    }
    nRTAGeneratorFrame::sGenerator generator;
    generator.mSignalType = UBYTE(mOfflineGenerator->GetSignalType());
    generator.mFrequency = UWORDToFreq(mOfflineGenerator->GetFrequency());
    generator.mLevel = cSignalGeneratorManager::GainFromStoredLevel(mOfflineGenerator->GetStoredLevel());
    // The change-over mutes the output until it brings the level back.
    generator.mSounding = !mOfflineGenerator->GetMute() && !mOfflineGenerator->IsChangeSequenceRunning();
    mRawData = nRTAGeneratorFrame::Frame(generator);
    // Generated frames take the normal path, so blanking, resets and smoothing apply to them as
    // well. They leave the tick count unchanged, and another follows on each tick until the
    // metering returns.
    ProcessRTAMeterData();
}

void cRTAControlNetObject::TakeSourceData(const cJVNetMessage& message)
{
    int position = 0;
    // Unpacks straight into the stored settings; on failure nobody is told and the channel is not
    // recalculated.
    if (!SourceData().UnpackMessage(message, position))
    {
        return;
    }
    mChangedSinceStore = true;
    InformOtherObjects(message);
    // Not forced, unlike the call in Reset, which applies the channel again even if it is the
    // same.
    CalculateCurrentChannel(false);
}

void cRTAControlNetObject::TakeLastChannel(const cJVNetMessage& message)
{
    if (!nRTAMessageSpan::Fits(message, 0, 2, "M_RTA_LAST_CHANNEL"))
    {
        return;
    }
    SetLastSel(eChannelStripType(message.GetDataBufferUBYTE(0)), message.GetDataBufferUBYTE(1));
}

void cRTAControlNetObject::TakeAlpha(const cJVNetMessage& message)
{
    if (!nRTAMessageSpan::Fits(message, 0, 2, "RTA alpha"))
    {
        return;
    }
    const UWORD raw = message.GetDataBufferUWORD(0);
    sRTAControlData& control = ControlData();
    UWORD stored = control.mPeakAlpha;
    // Starts out as the peak setter and is replaced for the two RMS methods. EntrypointMessage
    // passes only the three alpha methods here, so peak is the remaining case.
    void (sRTAControlData::*set)(UWORD) = &sRTAControlData::SetPeakAlpha;
    if (message.mMethod == RMS_ATTACK_ALPHA)
    {
        stored = control.mRMSAttackAlpha;
        set = &sRTAControlData::SetRMSAttackAlpha;
    }
    else if (message.mMethod == RMS_DECAY_ALPHA)
    {
        stored = control.mRMSDecayAlpha;
        set = &sRTAControlData::SetRMSDecayAlpha;
    }
    // An unchanged value is not sent on, which also ends any echo between linked objects.
    if (raw == stored)
    {
        return;
    }
    (control.*set)(raw);
    mChangedSinceStore = true;
    InformOtherObjects(message);
}

void cRTAControlNetObject::TakeLFDamping(const cJVNetMessage& message)
{
    if (!nRTAMessageSpan::Fits(message, 0, 1, "RTA LF damping"))
    {
        return;
    }
    const bool damping = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (damping == ControlData().mLFDamping)
    {
        return;
    }
    ControlData().mLFDamping = damping;
    mChangedSinceStore = true;
    // The next frame is loaded directly, so the bands do not carry on from values smoothed with
    // the old weights. mSonogramReset stays untouched, so this alone does not mark the sonogram as
    // reset.
    mResetRequested = true;
    InformOtherObjects(message);
}

void cRTAControlNetObject::TakeReset(const cJVNetMessage& message)
{
    if (!nRTAMessageSpan::Fits(message, 0, 1, "M_RTA_CONTROL_RESET"))
    {
        return;
    }
    if (UBYTEToBool(message.GetDataBufferUBYTE(0)))
    {
        mResetRequested = true;
        mSonogramReset = true;
    }
    // A false byte requests no reset but is still passed on to the subscribers.
    InformOtherObjects(message);
}

void cRTAControlNetObject::SetPAFLActiveState(const cJVNetMessage& message)
{
    if (!nRTAMessageSpan::Fits(message, 0, 1, "RTA PAFL active"))
    {
        return;
    }
    const int bus = message.mMethod == PAFL_2_ACTIVE ? 1 : 0;
    const bool active = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // A repeated state ends here, so only a real change of a bus leads to a new channel choice.
    if (active == mPAFLActive[bus])
    {
        return;
    }
    mPAFLActive[bus] = active;
    CalculateCurrentChannel(false);
}

void cRTAControlNetObject::ResetRTAMeterData(bool reset, bool sonogramReset)
{
    // sonogramReset counts only together with reset. Flags are set and never cleared here, so a
    // call with false does not cancel a request that is still waiting for its frame.
    if (reset)
    {
        mResetRequested = true;
        if (sonogramReset)
        {
            mSonogramReset = true;
        }
    }
}

// ---------------------------------------------------------------- informs

void cRTAControlNetObject::InformLeavingOut(cJVNetMessage& message, UWORD connectionId, UWORD source)
{
    // In these informs the connection and source fields name the subscriber to leave out, so both
    // are overwritten whatever the message held before.
    message.mConnectionId = connectionId;
    message.mSource = source;
    InformOtherObjects(message);
}

void cRTAControlNetObject::IOOOfSourceDataSettings(UWORD connectionId, UWORD source)
{
    cJVNetMessage message;
    message.mMethod = SOURCE_DATA;
    int position = 0;
    GetSourceData().PackMessage(message, position);
    InformLeavingOut(message, connectionId, source);
}

void cRTAControlNetObject::IOOOfControlDataSettings(UWORD connectionId, UWORD source)
{
    const sRTAControlData& control = GetControlData();
    // Pairs each method with the raw word, the same form TakeAlpha receives, so another object of
    // this kind can take the message as it is.
    const struct
    {
        UWORD mMethod;
        UWORD mValue;
    } kWords[] = {{PEAK_ALPHA, control.mPeakAlpha},
                  {RMS_ATTACK_ALPHA, control.mRMSAttackAlpha},
                  {RMS_DECAY_ALPHA, control.mRMSDecayAlpha}};
    for (const auto& word : kWords)
    {
        // A new message for each value, since appending to a used one would put the next word
        // behind the last.
        cJVNetMessage message;
        message.mMethod = word.mMethod;
        message.AppendDataBufferUWORD(word.mValue);
        InformLeavingOut(message, connectionId, source);
    }
    cJVNetMessage damping;
    damping.mMethod = LF_DAMPING;
    damping.AppendDataBufferUBYTE(BoolToUBYTE(control.mLFDamping));
    InformLeavingOut(damping, connectionId, source);
}

void cRTAControlNetObject::InformCurrentChannel()
{
    cJVNetMessage message;
    // The two bytes, type then number, must match those UpdateNewObject sends for this method, as
    // a subscriber reads both alike.
    message.mMethod = M_RTA_ACTIVE_CHANNEL_START;
    message.AppendDataBufferUBYTE(UBYTE(mCurrentChannel.mChannelStripType));
    message.AppendDataBufferUBYTE(mCurrentChannel.mChannelStripTypeNumber);
    InformLeavingOut(message, 0xFFFF, 0xFFFF);
}

void cRTAControlNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                           UWORD sourceMethod)
{
    cJVNetMessage message;
    const sRTAControlData& control = GetControlData();
    // Brings one new subscriber up to date: sourceMethod selects the value, and the message then
    // goes out under the subscriber's own destinationMethod. Each payload has the same layout as
    // the matching inform above.
    switch (sourceMethod)
    {
    case SOURCE_DATA:
    {
        int position = 0;
        GetSourceData().PackMessage(message, position);
        break;
    }
    case M_RTA_ACTIVE_CHANNEL_START:
        message.AppendDataBufferUBYTE(UBYTE(mCurrentChannel.mChannelStripType));
        message.AppendDataBufferUBYTE(mCurrentChannel.mChannelStripTypeNumber);
        break;
    case PEAK_ALPHA:
        message.AppendDataBufferUWORD(control.mPeakAlpha);
        break;
    case RMS_ATTACK_ALPHA:
        message.AppendDataBufferUWORD(control.mRMSAttackAlpha);
        break;
    case RMS_DECAY_ALPHA:
        message.AppendDataBufferUWORD(control.mRMSDecayAlpha);
        break;
    case LF_DAMPING:
        message.AppendDataBufferUBYTE(BoolToUBYTE(control.mLFDamping));
        break;
    // The last channel and the reset are requests rather than settings, so there is no value to
    // give and nothing is sent.
    case M_RTA_LAST_CHANNEL:
        DEBUG_TRACE("UNO M_RTA_LAST_CHANNEL");
        return;
    case M_RTA_CONTROL_RESET:
        DEBUG_TRACE("UNO M_RTA_CONTROL_RESET");
        return;
    // Meter frames, raw frames and PAFL states have no case here and are left to the base class.
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    message.mConnectionId = connectionId;
    // Addressed to the one handle, so the other subscribers do not receive the value again.
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}
