// What a media-control device's messages mean: one handler per keyword,
// picked from a table by the message's first word. A value that cannot be
// read ends the handling of its message; what was stored before stays.
#include "MediaControlProtocol/SennheiserMediaControlCombinedDevice.h"

#include "MediaControlProtocol/MediaControlTrace.h"
#include "MediaControlProtocol/SennheiserMediaControlInterfaceManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <tuple>

// Short name for the class in the out-of-class definitions below. The table defined through it is
// a member, so it may use the private sKeywordHandler type and the private handlers.
typedef cSennheiserMediaControlCombinedDevice tDevice;

namespace
{
// First value that no longer fits an unsigned 32-bit field, 4294967296. Values are read as 64 bits
// and compared with this before being narrowed, because a cast alone would turn 4294967297 into 1.
constexpr uint64_t kFits32 = 0x100000000ull;

// Read as strtoull reads it: leading blanks, a sign (a minus wraps around), digits up to the first other byte.
bool ReadUnsigned(const std::string& word, uint64_t& value)
{
    const char* begin = word.c_str();
    char* end = nullptr;
    // strtoull sets errno only on failure and does not clear it on success, so an ERANGE left by
    // an earlier call would otherwise be taken for this one.
    errno = 0;
    const unsigned long long read = strtoull(begin, &end, 10);
    if (end == begin || errno == ERANGE)
    {
        return false;
    }
    value = read;
    return true;
}

// Read as strtol reads it, and within 32 bits.
bool ReadSigned(const std::string& word, int32_t& value)
{
    const char* begin = word.c_str();
    char* end = nullptr;
    errno = 0;
    const long read = strtol(begin, &end, 10);
    // long has 64 bits on some platforms and 32 on others. The explicit limits cover the first
    // case and ERANGE the second, so the cast below cannot change the value.
    if (end == begin || errno == ERANGE || read < INT32_MIN || read > INT32_MAX)
    {
        return false;
    }
    value = int32_t(read);
    return true;
}

// Any number other than zero counts as true, so "2" gives true just as "1" does. A word without a
// leading number fails and leaves the output as it was.
bool ReadFlag(const std::string& word, bool& value)
{
    uint64_t read;
    if (!ReadUnsigned(word, read))
    {
        return false;
    }
    value = read != 0;
    return true;
}

// Puts back together a text that was split into words, with one blank between them: Name, Radio,
// Mic joined from index 1 gives "Radio Mic". If first is past the end the result is empty.
std::string Joined(const std::vector<std::string>& words, size_t first)
{
    std::string text;
    for (size_t i = first; i < words.size(); ++i)
    {
        if (i > first)
        {
            text += ' ';
        }
        text += words[i];
    }
    return text;
}

// Number of words after the keyword. The empty case is tested first because size() is unsigned and
// 0 - 1 would wrap to a huge count.
size_t ValueCount(const std::vector<std::string>& words)
{
    return words.empty() ? 0 : words.size() - 1;
}
} // namespace

// The search compares whole words, case included, so RF does not catch RF1 and the order of the
// rows has no effect while keywords are distinct. Equalizer, States and AF are spelled alike for
// receiver and transmitter; each has a single row, since a second one would never be reached.
const tDevice::sKeywordHandler tDevice::kKeywordHandlers[] = {
    {PUSH_COMMAND, &tDevice::HandlePush},
    {BANK_LIST_COMMAND, &tDevice::HandleBankList},
    {FREQUENCY_COMMAND, &tDevice::HandleFrequency},
    {RF_CONFIG_COMMAND, &tDevice::HandleRfConfig},
    {NAME_COMMAND, &tDevice::HandleName},
    {MUTE_COMMAND, &tDevice::HandleMute},
    {FIRMWARE_REVISION_COMMAND, &tDevice::HandleFirmwareRevision},
    {MSG_COMMAND, &tDevice::HandleMsg},
    {CONFIG_COMMAND, &tDevice::HandleConfig},
    {EM_SQUELCH_COMMAND, &tDevice::HandleSquelch},
    {EM_AF_OUT_COMMAND, &tDevice::HandleAfOut},
    // Both equalisers, told apart by their value count.
    {EM_EQUALISER_COMMAND, &tDevice::HandleEqualiser},
    {EM_RF1_COMMAND, &tDevice::HandleRF1},
    {EM_RF2_COMMAND, &tDevice::HandleRF2},
    // Either form, by the device's type.
    {EM_STATES_COMMAND, &tDevice::HandleStates},
    {EM_RF_COMMAND, &tDevice::HandleRF},
    // Either form, by the value count.
    {EM_AF_COMMAND, &tDevice::HandleAF},
    {EM_BAT_COMMAND, &tDevice::HandleBat},
    {SR_SENSITIVITY_COMMAND, &tDevice::HandleSensitivity},
    {SR_MODE_COMMAND, &tDevice::HandleMode},
    {INVALID_COMMAND_ERROR, &tDevice::HandleError},
    {INVALID_PARAMETER_ERROR, &tDevice::HandleError},
    {VALUE_OUT_OF_RANGE_ERROR, &tDevice::HandleError},
    {RELATIVE_PARAMETER_ERROR, &tDevice::HandleError},
    {INVALID_NUMBER_OF_PARAMETERS_ERROR, &tDevice::HandleError},
    {INCORRECT_MESSAGE_TERMINATION_ERROR, &tDevice::HandleError},
};

// Entry point for one message already split into words. Whatever arrives, even an empty message or
// an unknown keyword, ends the missed-cycle state. An unknown keyword reaches no handler and so
// does not set mMessageRecognised. The handlers may rely on words[0] being present.
void tDevice::ParseDeviceSpecificMessage(std::vector<std::string> words)
{
    mCycleMissed = false;
    if (words.empty())
    {
        return;
    }
    for (const sKeywordHandler& entry : kKeywordHandlers)
    {
        if (words[0] == entry.mKeyword)
        {
            (this->*entry.mHandler)(words);
            return;
        }
    }
}

// Keeps the local count of configuration changes in step with the index the device sends in
// Config. Without a push timeout there is no subscription to follow, and the index stays as it is.
void tDevice::AdvanceConfigIndex()
{
    if (mPushTimeout != 0)
    {
        ++mConfigIndex;
    }
}

// Stores one attribute and keeps the change flag and configuration index right. The first value
// received is taken without advancing the index, even if it equals the initial field. Later ones
// mark the state as changed only when they differ, but advance the index in either case. With the
// index at 7, a further Name message makes it 8, so a following Config 8 matches and triggers no
// new request. Field and value must have exactly the same type, or the template argument cannot be
// deduced.
template <typename tValue>
void tDevice::ApplyAttribute(eAttribute attribute, tValue& field, const tValue& value)
{
    if (!mAttributeReceived[attribute])
    {
        field = value;
        mStateDataChanged = true;
        mAttributeReceived[attribute] = true;
        return;
    }
    if (!(field == value))
    {
        field = value;
        mStateDataChanged = true;
    }
    AdvanceConfigIndex();
}

// ---------------------------------------------------------------- general

void tDevice::HandlePush(const tWords& words)
{
    // Records the subscription the device says it has, in the mReported fields only. mPushTimeout,
    // which decides whether the configuration index is followed, is not touched here.
    mMessageRecognised = true;
    if (ValueCount(words) != 3)
    {
        return;
    }
    uint64_t timeout, cycle, flags;
    if (!ReadUnsigned(words[1], timeout) || !ReadUnsigned(words[2], cycle))
    {
        return;
    }
    // A number too large for 32 bits keeps the previously reported value, while the other one is
    // still taken.
    const uint32_t newTimeout = timeout < kFits32 ? uint32_t(timeout) : mReportedPushTimeout;
    const uint32_t newCycle = cycle < kFits32 ? uint32_t(cycle) : mReportedPushCycleTime;
    if (newTimeout != mReportedPushTimeout || newCycle != mReportedPushCycleTime)
    {
        mReportedPushTimeout = newTimeout;
        mReportedPushCycleTime = newCycle;
    }
    // The flags are read only after timeout and cycle are stored, so an unreadable third value
    // does not undo those two.
    if (!ReadUnsigned(words[3], flags))
    {
        return;
    }
    const uint32_t newFlags = flags < kFits32 ? uint32_t(flags) : mReportedPushFlags;
    // Combinations of 8 and above are ignored. Bit 1 stands for attribute changes, 2 for warnings
    // and 4 for pilot or battery: flags of 5 switch on the first and last and leave warnings off.
    // The three booleans start false to match initial flags of 0, so skipping an unchanged value
    // keeps them consistent.
    if (newFlags < MAX_PUSH_ATTRIBUTES_COMBINATIONS && newFlags != mReportedPushFlags)
    {
        mReportedPushFlags = newFlags;
        mReportedSendOnAttributeChange = (newFlags & 1u) != 0;
        mReportedSendOnWarningChange = (newFlags & 2u) != 0;
        mReportedSendOnPilotOrBattery = (newFlags & 4u) != 0;
    }
}

void tDevice::HandleBankList(const tWords& words)
{
    mMessageRecognised = true;
    uint64_t bank;
    if (ValueCount(words) < 1 || !ReadUnsigned(words[1], bank))
    {
        return;
    }
    // Tested on the 64-bit value before it becomes an index: 0 would wrap on the subtraction
    // below. Bank 1 goes to entry 0 and bank 26 to entry 25, so the store must already hold an
    // entry for each of the 26 positions.
    if (bank < 1 || bank > BANKLIST_MAX_NUMBER_OF_BANK_POSITIONS)
    {
        return;
    }
    sBankEntry& entry = mBankFrequencyStore[size_t(bank - 1)];
    entry.mFrequencies.clear();
    // The entry counts as uninitialised until the last frequency has been read. If one in the
    // middle is unreadable, the earlier ones stay in the list but the flag stays false. A bank
    // sent without frequencies ends up initialised and empty.
    entry.mInitialised = false;
    for (size_t i = 2; i < words.size(); ++i)
    {
        uint64_t frequency;
        if (!ReadUnsigned(words[i], frequency))
        {
            return;
        }
        entry.mFrequencies.push_back(uint32_t(frequency));
    }
    entry.mInitialised = true;
}

// Frequency, bank and channel form one attribute: all three must be readable before any is stored,
// so they always belong to the same message. ApplyAttribute is not used here; an identical repeat
// leaves the index alone, and only a later message that differs advances it.
void tDevice::HandleFrequency(const tWords& words)
{
    mMessageRecognised = true;
    uint64_t frequency, bank, channel;
    if (ValueCount(words) != 3 || !ReadUnsigned(words[1], frequency) || !ReadUnsigned(words[2], bank) ||
        !ReadUnsigned(words[3], channel) || bank >= kFits32 || channel >= kFits32)
    {
        return;
    }
    const bool differs =
        frequency != mStateData.mFrequency || uint32_t(bank) != mStateData.mBank || uint32_t(channel) != mStateData.mChannel;
    if (!mAttributeReceived[ATTRIBUTE_FREQUENCY] || differs)
    {
        // Taken before the received mark is set below, otherwise the first message would also
        // advance the index.
        const bool first = !mAttributeReceived[ATTRIBUTE_FREQUENCY];
        mStateData.mFrequency = frequency;
        mStateData.mBank = uint32_t(bank);
        mStateData.mChannel = uint32_t(channel);
        mStateDataChanged = true;
        mAttributeReceived[ATTRIBUTE_FREQUENCY] = true;
        if (!first)
        {
            AdvanceConfigIndex();
        }
    }
}

void tDevice::HandleRfConfig(const tWords& words)
{
    mMessageRecognised = true;
    // Each range is three numbers: minimum, maximum and step. Any other count is dropped before
    // the stored list is cleared, so the old ranges survive it.
    if (ValueCount(words) % 3 != 0)
    {
        return;
    }
    mAvailableFrequencies.clear();
    // Starts behind the keyword and moves one range at a time. With two ranges there are 7 words
    // and i takes the values 1 and 4. An unreadable number ends the loop and keeps the ranges
    // before it, while a range with a number beyond 32 bits is left out and the next one is still
    // read.
    for (size_t i = 1; i + 2 < words.size(); i += 3)
    {
        uint64_t minimum, maximum, step;
        if (!ReadUnsigned(words[i], minimum) || !ReadUnsigned(words[i + 1], maximum) ||
            !ReadUnsigned(words[i + 2], step))
        {
            return;
        }
        if (minimum < kFits32 && maximum < kFits32 && step < kFits32)
        {
            mAvailableFrequencies.push_back(sFrequencyRange{uint32_t(minimum), uint32_t(maximum), uint32_t(step)});
        }
    }
}

void tDevice::HandleName(const tWords& words)
{
    mMessageRecognised = true;
    if (ValueCount(words) == 0)
    {
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControl:Name update non-matching attributes");
        return;
    }
    // A name may contain blanks, which split it into several words, so the rest of the message is
    // joined again.
    ApplyAttribute(ATTRIBUTE_NAME, mStateData.mDeviceName, Joined(words, 1));
}

void tDevice::HandleMute(const tWords& words)
{
    mMessageRecognised = true;
    if (ValueCount(words) == 0)
    {
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControl:Mute update non-matching attributes");
        return;
    }
    bool muted;
    if (ReadFlag(words[1], muted))
    {
        ApplyAttribute(ATTRIBUTE_MUTE, mStateData.mMute, muted);
    }
}

void tDevice::HandleFirmwareRevision(const tWords& words)
{
    mMessageRecognised = true;
    if (ValueCount(words) == 0)
    {
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControl:Firmware revision details non-matching attributes");
        return;
    }
    // The revision is text and has no entry in eAttribute, so it does not advance the
    // configuration index, and each one received marks the state as changed.
    mStateData.mFirmwareRevision = Joined(words, 1);
    mStateDataChanged = true;
}

void tDevice::HandleMsg(const tWords& words)
{
    mMessageRecognised = true;
    mCycleTimedOut = false;
    // Builds the complete set of current warnings: Msg Low_Battery RF_Mute gives both words, each
    // followed by a carriage return. The text replaces the previous one, so a warning missing from
    // the message disappears, and a Msg without words leaves it empty. Only a different text
    // raises the change flag.
    std::string text;
    for (size_t i = 1; i < words.size(); ++i)
    {
        text += words[i];
        text += CARRIAGERETURN;
    }
    if (text != mStatusMessage)
    {
        mStatusMessage = text;
        mStatusMessageChanged = true;
    }
}

void tDevice::HandleConfig(const tWords& words)
{
    // The device closes a reporting cycle with Config as far as the type check is concerned:
    // readings handled since the previous Config decide the result. The time-out mark is cleared
    // and the time noted first, so both hold even if the index turns out to be unreadable.
    mCycleTimedOut = false;
    mMessageRecognised = true;
    mLastConfigTime = NowMilliseconds();
    if (ValueCount(words) == 1)
    {
        int32_t index;
        if (!ReadSigned(words[1], index))
        {
            return;
        }
        if (mPushTimeout != 0)
        {
            // A difference means the device has changed settings whose messages were not counted
            // here, so the configuration is requested again. With the local index at 7, Config 9
            // triggers the request and 9 becomes the new base. The comparison has to precede the
            // assignment, which would hide the gap.
            if (uint32_t(index) != mConfigIndex)
            {
                std::cerr << "SennheiserMediaControl:Config index updated:  " << index << " requesting new config."
                          << std::endl;
                RequestConfigurationAttributeStateUpdate();
            }
            mConfigIndex = uint32_t(index);
        }
    }
    // Runs for any count of values, but an unreadable index returns earlier. The marks then carry
    // over to the next Config.
    CheckDeviceType();
}

// Judges whether the device behaves as the type it was set up as, from the readings seen since the
// last check. For a receiver these are RF1, RF2, RF and Bat; for a transmitter, States and the
// four-value AF. The type starts as valid, so a Config that arrives before any such reading makes
// it invalid.
void tDevice::CheckDeviceType()
{
    const bool seen = (mDeviceType == SENNHEISER_MC_EM_MIC_RECEIVER && mEMAttributesSeen) ||
                      (mDeviceType == SENNHEISER_MC_SR_IEM_TRANSMITTER && mSRAttributesSeen);
    // Cleared before the early return, so an unchanged result does not let an old reading vouch
    // for the next cycle too.
    mEMAttributesSeen = false;
    mSRAttributesSeen = false;
    if (seen == mDeviceTypeValid)
    {
        return;
    }
    mDeviceTypeValid = seen;
    // The flags to subscribe with are worked out again whenever the verdict changes, and only a
    // change is reported to the manager.
    mPushFlags = ComputePushFlags(!mNoReply);
    if (mInterfaceManager != nullptr)
    {
        mInterfaceManager->HandleValidTypeUpdateFromDevice(mDeviceInitId, mDeviceTypeValid);
    }
}

// ---------------------------------------------------------------- receiver

void tDevice::HandleSquelch(const tWords& words)
{
    mMessageRecognised = true;
    if (ValueCount(words) != 1)
    {
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControlWirelessMic: Squelch update non-matching attributes");
        return;
    }
    uint64_t squelch;
    if (!ReadUnsigned(words[1], squelch))
    {
        return;
    }
    if (squelch < kFits32)
    {
        // The cast gives the value the type of the field, which ApplyAttribute needs. A number
        // beyond 32 bits takes the branches below: it counts as received, or advances the index,
        // exactly as a normal one would, but its value is not stored.
        ApplyAttribute(ATTRIBUTE_SQUELCH, mStateData.mEMSquelch, uint32_t(squelch));
    }
    else if (!mAttributeReceived[ATTRIBUTE_SQUELCH])
    {
        mAttributeReceived[ATTRIBUTE_SQUELCH] = true;
    }
    else
    {
        AdvanceConfigIndex();
    }
}

void tDevice::HandleAfOut(const tWords& words)
{
    mMessageRecognised = true;
    if (ValueCount(words) != 1)
    {
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControlWirelessMic: AF Out update non-matching attributes");
        return;
    }
    int32_t level;
    if (ReadSigned(words[1], level))
    {
        ApplyAttribute(ATTRIBUTE_AF_OUT, mStateData.mEMAFOut, level);
    }
}

void tDevice::HandleEqualiser(const tWords& words)
{
    // One value is the receiver's preset, six are the transmitter's on/off flag and five bands.
    // Any other count is left unrecognised.
    const size_t count = ValueCount(words);
    if (count == 1)
    {
        mMessageRecognised = true;
        uint64_t setting;
        if (ReadUnsigned(words[1], setting))
        {
            ApplyAttribute(ATTRIBUTE_EM_EQUALISER, mStateData.mEMEqualiserSetting, uint32_t(setting));
        }
        return;
    }
    if (count != 6)
    {
        return;
    }
    mMessageRecognised = true;
    bool on;
    int32_t bands[5];
    if (!ReadFlag(words[1], on))
    {
        return;
    }
    // All five bands go to a local array first, so an unreadable one leaves the stored equaliser
    // complete and unchanged.
    for (int i = 0; i < 5; ++i)
    {
        if (!ReadSigned(words[size_t(i) + 2], bands[i]))
        {
            return;
        }
    }
    sSennheiserMediaControlDeviceStateData& s = mStateData;
    // The six fields pass through ApplyAttribute as one tuple, so a message advances the index
    // once and not six times. The tuple is a copy, which is why the result is written back with
    // std::tie afterwards. The order of the members must be the same in all three places, since
    // equal types would hide a swap.
    auto current = std::make_tuple(s.mSREqualiserOn, s.mSREqualiserLow, s.mSREqualiserLowMid, s.mSREqualiserMid,
                                   s.mSREqualiserMidHigh, s.mSREqualiserHigh);
    const auto received = std::make_tuple(on, bands[0], bands[1], bands[2], bands[3], bands[4]);
    ApplyAttribute(ATTRIBUTE_SR_EQUALISER, current, received);
    std::tie(s.mSREqualiserOn, s.mSREqualiserLow, s.mSREqualiserLowMid, s.mSREqualiserMid, s.mSREqualiserMidHigh,
             s.mSREqualiserHigh) = current;
}

void tDevice::HandleRF1(const tWords& words)
{
    if (ValueCount(words) != 3)
    {
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControlWirelessMic: RF1 update non-matching attributes");
        return;
    }
    mMessageRecognised = true;
    // The right number of values is enough to count as a sign of a receiver; the mark stays even
    // if a value then proves unreadable.
    mEMAttributesSeen = true;
    uint64_t minimum, maximum;
    bool active;
    if (!ReadUnsigned(words[1], minimum) || !ReadUnsigned(words[2], maximum) || minimum >= kFits32 ||
        maximum >= kFits32 || !ReadFlag(words[3], active))
    {
        return;
    }
    sSennheiserMediaControlDeviceCyclicData& c = mCyclicData;
    // The three values are compared and stored together. Repeats in later cycles with the same
    // readings do not raise the change flag.
    if (uint32_t(minimum) != c.mRF1MinOutputPower || uint32_t(maximum) != c.mRF1MaxOutputPower || active != c.mRF1Active)
    {
        c.mRF1MinOutputPower = uint32_t(minimum);
        c.mRF1MaxOutputPower = uint32_t(maximum);
        c.mRF1Active = active;
        mCyclicDataChanged = true;
    }
}

void tDevice::HandleRF2(const tWords& words)
{
    if (ValueCount(words) != 3)
    {
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControlWirelessMic: RF2 update non-matching attributes");
        return;
    }
    mMessageRecognised = true;
    // As with RF1, the mark for the type check depends on the count of values and not on their
    // content.
    mEMAttributesSeen = true;
    uint64_t minimum, maximum;
    bool active;
    if (!ReadUnsigned(words[1], minimum) || !ReadUnsigned(words[2], maximum) || !ReadFlag(words[3], active))
    {
        return;
    }
    sSennheiserMediaControlDeviceCyclicData& c = mCyclicData;
    if (uint32_t(minimum) != c.mRF2MinOutputPower || uint32_t(maximum) != c.mRF2MaxOutputPower || active != c.mRF2Active)
    {
        c.mRF2MinOutputPower = uint32_t(minimum);
        c.mRF2MaxOutputPower = uint32_t(maximum);
        c.mRF2Active = active;
        mCyclicDataChanged = true;
    }
}

void tDevice::HandleStates(const tWords& words)
{
    sSennheiserMediaControlDeviceCyclicData& c = mCyclicData;
    // For a receiver States does not set the mark used by the type check, and it is ignored while
    // the type is held invalid.
    if (mDeviceType == SENNHEISER_MC_EM_MIC_RECEIVER)
    {
        mMessageRecognised = true;
        if (ValueCount(words) != 2 || !mDeviceTypeValid)
        {
            return;
        }
        uint64_t flags, pilot;
        if (!ReadUnsigned(words[1], flags))
        {
            return;
        }
        // The whole flag word is kept for comparison and for the log, but only its lowest bit is
        // turned into a field: 5 means muted during the cycle, 4 does not. It is stored before the
        // pilot value is read, so it remains if that one fails.
        if (flags < kFits32 && uint32_t(flags) != mRFMuteBitFlags)
        {
            mRFMuteBitFlags = uint32_t(flags);
            c.mRFMuteActiveForCycle = (flags & MUTE_BIT_MASK_CYCLE_MUTE) != 0;
            mCyclicDataChanged = true;
        }
        if (!ReadUnsigned(words[2], pilot))
        {
            return;
        }
        if (uint32_t(pilot) != c.mPilotSignalActive)
        {
            c.mPilotSignalActive = uint32_t(pilot);
            mCyclicDataChanged = true;
        }
        return;
    }
    // An invalid type also blocks this form, before the mark is set. Among these handlers it is
    // then the four-value AF that can make a transmitter valid again at the next Config.
    if (mDeviceType != SENNHEISER_MC_SR_IEM_TRANSMITTER || ValueCount(words) != 2 || !mDeviceTypeValid)
    {
        return;
    }
    mMessageRecognised = true;
    mSRAttributesSeen = true;
    bool now;
    uint64_t cycle;
    if (!ReadFlag(words[1], now) || !ReadUnsigned(words[2], cycle))
    {
        return;
    }
    if (now != c.mRFMuteCurrentState || uint32_t(cycle) != c.mRFMuteStateForCycle)
    {
        c.mRFMuteCurrentState = now;
        c.mRFMuteStateForCycle = uint32_t(cycle);
        mCyclicDataChanged = true;
    }
}

void tDevice::HandleRF(const tWords& words)
{
    if (ValueCount(words) != 3)
    {
        return;
    }
    mMessageRecognised = true;
    // Set once the count is right, so the message supports the receiver type even when a reading
    // below is refused.
    mEMAttributesSeen = true;
    uint64_t level, antenna;
    bool pilot;
    if (!ReadUnsigned(words[1], level) || !ReadUnsigned(words[2], antenna) || level >= kFits32 ||
        antenna >= kFits32 || !ReadFlag(words[3], pilot))
    {
        return;
    }
    sSennheiserMediaControlDeviceCyclicData& c = mCyclicData;
    if (uint32_t(level) != c.mRFLevel || uint32_t(antenna) != c.mAntennaStatus || pilot != c.mPilotSignalState)
    {
        c.mRFLevel = uint32_t(level);
        c.mAntennaStatus = uint32_t(antenna);
        c.mPilotSignalState = pilot;
        mCyclicDataChanged = true;
    }
}

void tDevice::HandleAF(const tWords& words)
{
    const size_t count = ValueCount(words);
    // Three values are peak, peak hold and mute flags; four are two peaks followed by two peak
    // holds. The count alone decides, whatever type the device was set up as, and only the
    // four-value form sets a mark for the type check.
    if (count != 3 && count != 4)
    {
        return;
    }
    mMessageRecognised = true;
    if (count == 4)
    {
        mSRAttributesSeen = true;
    }
    // Only the first count elements are filled. They are all read before anything is stored, so
    // one bad value discards the whole message.
    uint64_t values[4];
    for (size_t i = 0; i < count; ++i)
    {
        if (!ReadUnsigned(words[i + 1], values[i]) || values[i] >= kFits32)
        {
            return;
        }
    }
    sSennheiserMediaControlDeviceCyclicData& c = mCyclicData;
    if (count == 3)
    {
        if (uint32_t(values[0]) != c.mAudioPeak || uint32_t(values[1]) != c.mAudioPeakhold ||
            uint32_t(values[2]) != mAFMuteBitFlags)
        {
            c.mAudioPeak = uint32_t(values[0]);
            c.mAudioPeakhold = uint32_t(values[1]);
            mAFMuteBitFlags = uint32_t(values[2]);
            // The four mute fields are taken from the same word in which the change was found, so
            // they cannot disagree with it. Flags of 10 are 2 + 8 and set mTxMute and mRxMute
            // while clearing the other two.
            c.mCycleMute = (mAFMuteBitFlags & MUTE_BIT_MASK_CYCLE_MUTE) != 0;
            c.mTxMute = (mAFMuteBitFlags & MUTE_BIT_MASK_TX_MUTE) != 0;
            c.mRFMute = (mAFMuteBitFlags & MUTE_BIT_MASK_RF_MUTE) != 0;
            c.mRxMute = (mAFMuteBitFlags & MUTE_BIT_MASK_RX_MUTE) != 0;
            mCyclicDataChanged = true;
        }
        return;
    }
    if (uint32_t(values[0]) != c.mAFPeak1 || uint32_t(values[1]) != c.mAFPeak2 ||
        uint32_t(values[2]) != c.mAFPeakhold1 || uint32_t(values[3]) != c.mAFPeakhold2)
    {
        c.mAFPeak1 = uint32_t(values[0]);
        c.mAFPeak2 = uint32_t(values[1]);
        c.mAFPeakhold1 = uint32_t(values[2]);
        c.mAFPeakhold2 = uint32_t(values[3]);
        mCyclicDataChanged = true;
    }
}

void tDevice::HandleBat(const tWords& words)
{
    if (ValueCount(words) != 1)
    {
        return;
    }
    mMessageRecognised = true;
    mEMAttributesSeen = true;
    // Doubles as the stored value for a question mark: the comparison below then skips the numeric
    // read, and -1 stands for no status.
    int32_t status = -1;
    if (words[1] != EM_BAT_NO_STATUS && !ReadSigned(words[1], status))
    {
        return;
    }
    if (status != mCyclicData.mBatteryStatus)
    {
        mCyclicData.mBatteryStatus = status;
        mCyclicDataChanged = true;
    }
}

// ---------------------------------------------------------------- transmitter

void tDevice::HandleSensitivity(const tWords& words)
{
    mMessageRecognised = true;
    if (ValueCount(words) != 1)
    {
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControlCombinedDevice: Sensitivity update non-matching attributes");
        return;
    }
    int32_t sensitivity;
    if (ReadSigned(words[1], sensitivity))
    {
        ApplyAttribute(ATTRIBUTE_SENSITIVITY, mStateData.mSRSensitivity, sensitivity);
    }
}

void tDevice::HandleMode(const tWords& words)
{
    mMessageRecognised = true;
    if (ValueCount(words) != 1)
    {
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControlCombinedDevice: Stereo Mode update non-matching attributes");
        return;
    }
    bool stereo;
    if (ReadFlag(words[1], stereo))
    {
        ApplyAttribute(ATTRIBUTE_STEREO_MODE, mStateData.mSRStereoMode, stereo);
    }
}

// ---------------------------------------------------------------- error replies

void tDevice::HandleError(const tWords& words)
{
    // Takes all six error codes. Apart from one out-of-range case that tells something about the
    // device, an error is only traced, and no command is repeated here.
    mMessageRecognised = true;
    std::string whole;
    for (const std::string& word : words)
    {
        whole += word + " ";
    }
    const std::string& code = words[0];
    if (code == VALUE_OUT_OF_RANGE_ERROR)
    {
        if (words.size() < 7)
        {
            return;
        }
        // The rejected command is expected from word 6 on: Push at 6, its timeout at 7, cycle time
        // at 8 and flags at 9. That is why fewer than 7 words, or fewer than 10 for a receiver's
        // Push, end the handling without a trace.
        if (words[6] == PUSH_COMMAND && mDeviceType == SENNHEISER_MC_EM_MIC_RECEIVER)
        {
            uint64_t flags;
            if (words.size() < 10 || !ReadUnsigned(words[9], flags))
            {
                return;
            }
            // Above 3 means the pilot or battery bit, 4, was part of the refused subscription, as
            // in Push 100 500 7. The device did answer, so the time-out mark goes, but it is no
            // longer treated as a valid receiver. A later Config can restore that through
            // CheckDeviceType once receiver readings have come in. Flags of 3 or less fall through
            // to the trace.
            if (flags > 3)
            {
                mCycleTimedOut = false;
                mDeviceTypeValid = false;
                return;
            }
        }
        MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControlCombinedDevice: Received Value out of range error: %s",
                                whole.c_str());
        return;
    }
    // The last label is reached by elimination: the table sends six codes here, one has returned
    // above and four are compared. A further code added to the table would need its own branch, or
    // it would be traced as a termination error.
    const char* label = code == INVALID_COMMAND_ERROR           ? "Invalid Command"
                        : code == INVALID_PARAMETER_ERROR          ? "Invalid Parameter"
                        : code == RELATIVE_PARAMETER_ERROR         ? "Relative Parameter Not Supported"
                        : code == INVALID_NUMBER_OF_PARAMETERS_ERROR ? "Invalid Number Of Parameters"
                                                                   : "Incorrect Message Termination";
    MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControlCombinedDevice: Received %s error: %s", label, whole.c_str());
}
