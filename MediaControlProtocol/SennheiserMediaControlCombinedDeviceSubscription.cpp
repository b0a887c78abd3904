// One media-control device's "Push" subscription: building and renewing it,
// asking for the whole configuration, and telling silence and missed cycles.
#include "MediaControlProtocol/SennheiserMediaControlCombinedDevice.h"

#include "MediaControlProtocol/SennheiserMediaControlInterfaceManager.h"

typedef cSennheiserMediaControlCombinedDevice tDevice;

uint32_t tDevice::ComputePushFlags(bool pilotAllowed) const
{
    uint32_t flags = 0;
    flags |= mSendOnAttributeChange ? 1u : 0u;
    flags |= mSendOnWarningChange ? 2u : 0u;
    if (mSendOnPilotOrBattery && mDeviceType == SENNHEISER_MC_EM_MIC_RECEIVER && mDeviceTypeValid && pilotAllowed)
    {
        flags |= 4u;
    }
    return flags;
}

bool tDevice::IsConnected() const
{
    return !mNoReply && !(mPushCycleTime > 0 && mCycleTimedOut);
}

void tDevice::SetAttributeUpdateSettings(uint32_t timeout, uint32_t cycleTime, bool onAttributeChange,
                                         bool onWarningChange, bool onPilotOrBattery)
{
    mPushTimeout = timeout;
    mPushCycleTime = cycleTime;
    mSendOnAttributeChange = onAttributeChange;
    mSendOnWarningChange = onWarningChange;
    mSendOnPilotOrBattery = onPilotOrBattery;
    mPushFlags = ComputePushFlags(!mCycleTimedOut);
    SendAttributeUpdate();
}

void tDevice::SendAttributeUpdate()
{
    const std::string text = std::string(PUSH_COMMAND) + SPACE + ToString(mPushTimeout) + SPACE +
                             ToString(mPushCycleTime) + SPACE + ToString(mPushFlags) + CARRIAGERETURN;
    mLastPushSentTime = NowMilliseconds();
    SendMessage(text);
}

void tDevice::ReportConnection()
{
    if (mInterfaceManager != nullptr)
    {
        mInterfaceManager->HandleConnectionStateUpdateFromDevice(mDeviceInitId, IsConnected());
    }
}

void tDevice::RequestConfigurationAttributeStateUpdate()
{
    if (mInterfaceManager != nullptr)
    {
        mInterfaceManager->HandleStateDataUpdateFromDevice(mDeviceInitId, mStateData, true);
        mInterfaceManager->HandleCyclicDataUpdateFromDevice(mDeviceInitId, mCyclicData, true);
        mInterfaceManager->HandleValidTypeUpdateFromDevice(mDeviceInitId, mDeviceTypeValid);
        ReportConnection();
    }
    for (bool& received : mAttributeReceived)
    {
        received = false;
    }
    if (mPushTimeout == 0)
    {
        SendMessage(std::string(PUSH_COMMAND) + " 0 0 2" + CARRIAGERETURN);
        return;
    }
    const std::string end(1, CARRIAGERETURN);
    std::string text = std::string(NAME_COMMAND) + end + FREQUENCY_COMMAND + end + RF_CONFIG_COMMAND + end +
                       MUTE_COMMAND + end + FIRMWARE_REVISION_COMMAND + end;
    if (mDeviceType == SENNHEISER_MC_EM_MIC_RECEIVER && mDeviceTypeValid)
    {
        text += std::string(EM_SQUELCH_COMMAND) + end + EM_AF_OUT_COMMAND + end + EM_EQUALISER_COMMAND + end;
        SendMessage(text);
    }
    else if (mDeviceType == SENNHEISER_MC_SR_IEM_TRANSMITTER && mDeviceTypeValid)
    {
        text += std::string(SR_SENSITIVITY_COMMAND) + end;
        SendMessage(text);
        text += std::string(SR_EQUALISER_COMMAND) + end;
        SendMessage(text);
        text += std::string(SR_MODE_COMMAND) + end;
        SendMessage(text);
    }
    else
    {
        SendMessage(text);
    }
}

int tDevice::CheckAttributeTimeout()
{
    const int64_t now = NowMilliseconds();
    if (mPushTimeout > 0)
    {
        if (mPushCycleTime > 0)
        {
            if (now - mLastConfigTime > 2 * int64_t(mPushCycleTime))
            {
                if (!mCycleMissed)
                {
                    mCycleMissed = true;
                }
                else
                {
                    mCycleTimedOut = true;
                }
            }
        }
        else
        {
            mCycleMissed = false;
            mCycleTimedOut = false;
        }
        if (now - mLastPushSentTime >= 990 * int64_t(mPushTimeout))
        {
            SendAttributeUpdate();
            mLastConfigTime = mLastPushSentTime;
        }
    }
    else if (mPushCycleTime > 0 && now - mLastConfigTime > int64_t(mPushCycleTime))
    {
        SendAttributeUpdate();
        mLastConfigTime = mLastPushSentTime;
    }

    if (mAwaitingReply && now - mFirstUnansweredSendTime > kSilenceMilliseconds)
    {
        mNoReply = true;
    }
    if (mNoReply == mPreviousNoReply)
    {
        return 0;
    }
    mPreviousNoReply = mNoReply;
    const bool connected = IsConnected();
    mPushFlags = ComputePushFlags(connected);
    if (mInterfaceManager != nullptr)
    {
        mInterfaceManager->HandleConnectionStateUpdateFromDevice(mDeviceInitId, connected);
        if (!connected)
        {
            mCyclicData.ResetData();
            mInterfaceManager->HandleCyclicDataUpdateFromDevice(mDeviceInitId, mCyclicData, true);
        }
    }
    if (mNoReply)
    {
        mDeviceTypeValid = true;
        if (mInterfaceManager != nullptr)
        {
            mInterfaceManager->HandleValidTypeUpdateFromDevice(mDeviceInitId, mDeviceTypeValid);
        }
        return 0;
    }
    mPushFlags = ComputePushFlags(connected);
    RequestConfigurationAttributeStateUpdate();
    return 0;
}

void tDevice::GetAttributeUpdateStatus(uint32_t& timeout, uint64_t& lastPushSent, uint32_t& cycleTime,
                                       uint64_t& lastConfig, bool& onAttributeChange, bool& onWarningChange,
                                       bool& onPilotOrBattery) const
{
    timeout = mReportedPushTimeout;
    lastPushSent = uint64_t(mLastPushSentTime);
    cycleTime = mReportedPushCycleTime;
    lastConfig = uint64_t(mLastConfigTime);
    onAttributeChange = mReportedSendOnAttributeChange;
    onWarningChange = mReportedSendOnWarningChange;
    onPilotOrBattery = mReportedSendOnPilotOrBattery;
}
