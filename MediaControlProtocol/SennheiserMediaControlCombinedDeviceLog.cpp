// One media-control device's state as readable text.
#include "MediaControlProtocol/SennheiserMediaControlCombinedDevice.h"

#include <iomanip>

namespace
{
// Spells a flag out as a word. Some flags below go through int() instead and print as 1 or 0, so
// the dump holds both spellings.
const char* Word(bool value)
{
    return value ? "true" : "false";
}
} // namespace

// Writes the last stored values to the stream in a fixed order: common state, push settings,
// frequencies and banks, warnings, then one block chosen by device type. Nothing is requested from
// the device, so a field it has not yet reported shows its initial value. No lock is taken here,
// and as a const method it could not lock the non-mutable mStateMutex, so the caller has to keep
// the state from changing meanwhile.
void cSennheiserMediaControlCombinedDevice::LogDeviceState(std::ostream& out) const
{
    const sSennheiserMediaControlDeviceStateData& s = mStateData;
    const sSennheiserMediaControlDeviceCyclicData& c = mCyclicData;
    out << "Device InitId: " << mDeviceInitId << std::endl;
    out << "Device Name: " << s.mDeviceName << std::endl;
    out << "Device Type: " << GetDeviceGenericTypeName() << std::endl;
    out << "Firmware Number: " << s.mFirmwareRevision << std::endl;
    out << "Mute: " << int(s.mMute) << std::endl;
    out << std::endl << "Push Settings" << std::endl;
    // These five lines show the mReported fields, which HandlePush fills from the device's own
    // Push message, not the settings held in mPushTimeout and its neighbours. The two sets can
    // differ.
    out << "timeout: " << mReportedPushTimeout << std::endl;
    out << "cycle time: " << mReportedPushCycleTime << std::endl;
    out << "send on attribute change: " << int(mReportedSendOnAttributeChange) << std::endl;
    out << "send on warning change: " << int(mReportedSendOnWarningChange) << std::endl;
    out << "send on pilot or battery: " << int(mReportedSendOnPilotOrBattery) << std::endl;
    out << std::endl << "Frequency Settings" << std::endl;
    out << "Frequency: " << s.mFrequency << std::endl;
    out << "Bank: " << s.mBank << std::endl;
    out << "Channel: " << s.mChannel << std::endl;
    out << std::endl << "Bank" << std::endl;
    out << "Bank list requested: " << int(mBankListRequested) << std::endl;
    out << "Bank list number: " << mBankListNumber << std::endl;
    out << std::endl << "Available Frequencies:" << std::endl << std::endl;
    for (const sFrequencyRange& range : mAvailableFrequencies)
    {
        out << "Min " << range.mMinimum << ", Max " << range.mMaximum << ", Step size " << range.mStep << std::endl;
    }
    out << std::endl << "Bank Frequencies:" << std::endl << std::endl;
    // Banks are stored from index 0 but numbered from 1 on the wire, so entry 2 prints as bank 3.
    // An entry showing initialised 0 can still list frequencies: HandleBankList keeps those read
    // before a value it could not read.
    for (size_t bank = 0; bank < mBankFrequencyStore.size(); ++bank)
    {
        out << "Bank " << bank + 1 << " initialised " << int(mBankFrequencyStore[bank].mInitialised) << std::endl;
        for (uint32_t frequency : mBankFrequencyStore[bank].mFrequencies)
        {
            out << frequency << std::endl;
        }
    }
    out << std::endl << "Current Warnings" << std::endl << std::endl;
    // HandleMsg ends each warning with a carriage return, not a line feed, so the device block
    // that follows starts with its own std::endl.
    out << mStatusMessage;
    if (mDeviceType == SENNHEISER_MC_EM_MIC_RECEIVER)
    {
        out << std::endl << "EM Specific Features" << std::endl;
        out << "Squelch value: " << s.mEMSquelch << std::endl;
        out << "AF Out value: " << s.mEMAFOut << std::endl;
        out << "Equaliser value: " << s.mEMEqualiserSetting << std::endl;
        out << "RF1 Min Output Power (%): " << c.mRF1MinOutputPower << std::endl;
        out << "RF1 Max Output Power (%): " << c.mRF1MaxOutputPower << std::endl;
        out << "RF1 active: " << Word(c.mRF1Active) << std::endl;
        out << "RF2 Min Output Power (%): " << c.mRF2MinOutputPower << std::endl;
        out << "RF2 Max Output Power (%): " << c.mRF2MaxOutputPower << std::endl;
        out << "RF2 active: " << Word(c.mRF2Active) << std::endl;
        // std::hex stays set on the stream, so std::dec has to follow; otherwise the levels
        // further down would print in hexadecimal too. Flags of 10 print as a.
        out << "RF Mute bit flags: " << std::hex << mRFMuteBitFlags << std::dec << std::endl;
        out << "RF Mute active for cycle: " << Word(c.mRFMuteActiveForCycle) << std::endl;
        out << "RF Tx Mute: " << Word(c.mTxMute) << std::endl;
        out << "RF Mute: " << Word(c.mRFMute) << std::endl;
        out << "RF Rx Mute: " << Word(c.mRxMute) << std::endl;
        // This is a number from the States message, reduced to a flag for display, while the pilot
        // signal state below comes from the RF message. The two are updated independently.
        out << "Pilot signal active: " << Word(c.mPilotSignalActive != 0) << std::endl;
        out << "Current RF Level: " << c.mRFLevel << std::endl;
        out << "Current Antenna status: " << c.mAntennaStatus << std::endl;
        out << "Current Pilot signal state: " << Word(c.mPilotSignalState) << std::endl;
        out << "Current Audio Peak: " << c.mAudioPeak << std::endl;
        out << "Current Audio Peakhold: " << c.mAudioPeakhold << std::endl;
        // A value of -1 means the device answered with a question mark, as HandleBat stores it.
        out << "Battery status: " << c.mBatteryStatus << std::endl;
    }
    else if (mDeviceType == SENNHEISER_MC_SR_IEM_TRANSMITTER)
    {
        out << std::endl << "SR Specific Features" << std::endl;
        out << "Sensitivity: " << s.mSRSensitivity << std::endl;
        out << "Equaliser: " << (s.mSREqualiserOn ? "On" : "Off") << std::endl;
        out << "Low: " << s.mSREqualiserLow << std::endl;
        out << "Low Mid: " << s.mSREqualiserLowMid << std::endl;
        out << "Mid: " << s.mSREqualiserMid << std::endl;
        out << "Mid High: " << s.mSREqualiserMidHigh << std::endl;
        out << "High: " << s.mSREqualiserHigh << std::endl;
        out << "Mode: " << (s.mSRStereoMode ? "Stereo" : "Mono") << std::endl;
        out << "AF Peak 1: " << c.mAFPeak1 << std::endl;
        out << "AF Peak 2: " << c.mAFPeak2 << std::endl;
        out << "AF Peak hold 1: " << c.mAFPeakhold1 << std::endl;
        out << "AF Peak hold 2: " << c.mAFPeakhold2 << std::endl;
        out << "RF Mute Current State: " << int(c.mRFMuteCurrentState) << std::endl;
        // Printed as the number received, whereas the current state above was already reduced to a
        // flag when it was read.
        out << "RF Mute State (for update cycle): " << c.mRFMuteStateForCycle << std::endl;
    }
}
