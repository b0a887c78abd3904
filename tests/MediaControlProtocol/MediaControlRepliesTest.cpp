// What a media-control device's replies do to its records, driven by a table
// of messages fed through the receive path: numbers read as strtoull and
// strtol read them, value counts, the attribute and frequency rules with the
// configuration index, the type check at "Config" and the error replies.
#include "MediaControlProtocol/SennheiserMediaControlCombinedDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
typedef cSennheiserMediaControlCombinedDevice tDevice;

// The string goes in as one block and may hold several messages, each ended by \r. The length is
// passed separately, so no terminating null is part of the input.
void Feed(tDevice& device, const std::string& messages)
{
    device.HandleSennheiserMessage(reinterpret_cast<const uint8_t*>(messages.data()), messages.size(), 0);
}

// One row of the table: a device of type mType is built, mMessages is fed to it, and mHolds then
// judges the result. The type matters because the same word can be laid out differently, as AF and
// States are for a receiver and a transmitter.
struct sReplyCase
{
    const char* mName;
    eSennheiserMCDeviceType mType;
    // Fed first (a full request has cleared the marks at construction).
    std::string mMessages;
    // Takes the device as const, so a check can only read what the messages left behind.
    std::function<bool(const tDevice&)> mHolds;
};

// Rows don't depend on each other, since each gets a device of its own. Where a row expects a
// field to keep its default, it needs a second sign that the message was read, as the squelch row
// has in its received mark.
const sReplyCase kReplyCases[] = {
    {"an unsigned value stops at letters", SENNHEISER_MC_EM_MIC_RECEIVER, "Squelch 12abc\r",
     [](const tDevice& d) { return d.GetDeviceState().mEMSquelch == 12; }},
    {"a squelch of 2^32 is not stored", SENNHEISER_MC_EM_MIC_RECEIVER, "Squelch 4294967296\r",
     [](const tDevice& d) {
         // The value is refused but the message still counts: squelch keeps its 0 while the
         // attribute is marked as received.
         return d.GetDeviceState().mEMSquelch == 0 && d.IsAttributeReceived(tDevice::ATTRIBUTE_SQUELCH);
     }},
    {"a signed value beyond 32 bits ends the message", SENNHEISER_MC_EM_MIC_RECEIVER, "AfOut 2147483648\r",
     [](const tDevice& d) { return d.GetDeviceState().mEMAFOut == -24; }},
    {"the lowest signed value", SENNHEISER_MC_EM_MIC_RECEIVER, "AfOut -2147483648\r",
     [](const tDevice& d) { return d.GetDeviceState().mEMAFOut == INT32_MIN; }},
    {"a mute that is no number changes nothing", SENNHEISER_MC_EM_MIC_RECEIVER, "Mute x\r",
     [](const tDevice& d) { return !d.GetDeviceState().mMute && d.IsMessageRecognised(); }},
    {"battery ? is no status", SENNHEISER_MC_EM_MIC_RECEIVER, "Bat 3\rBat ?\r",
     [](const tDevice& d) { return d.GetCyclicData().mBatteryStatus == -1; }},
    {"battery 3", SENNHEISER_MC_EM_MIC_RECEIVER, "Bat 3\r",
     [](const tDevice& d) { return d.GetCyclicData().mBatteryStatus == 3; }},
    {"push 10 1000 7 then 8 then two values", SENNHEISER_MC_EM_MIC_RECEIVER, "Push 10 1000 7\rPush 10 1000 8\rPush 1 2\r",
     [](const tDevice& d) {
         uint32_t timeout, cycle;
         uint64_t a, b;
         bool x, y, z;
         d.GetAttributeUpdateStatus(timeout, a, cycle, b, x, y, z);
         // 7 is binary 111, so all three flags are on. The later messages must leave no trace:
         // taking the 8 would change the reported flags, and taking "Push 1 2" would make the
         // time-out 1.
         return timeout == 10 && cycle == 1000 && d.GetReportedPushFlags() == 7 && x && y && z;
     }},
    {"push with a minus time-out keeps the present one", SENNHEISER_MC_EM_MIC_RECEIVER, "Push 10 100 3\rPush -1 200 3\r",
     [](const tDevice& d) {
         uint32_t timeout, cycle;
         uint64_t a, b;
         bool x, y, z;
         d.GetAttributeUpdateStatus(timeout, a, cycle, b, x, y, z);
         // The values are applied one by one: -1 leaves the time-out at the 10 of the first
         // message, while the cycle still moves from 100 to 200.
         return timeout == 10 && cycle == 200;
     }},
    {"bank lists", SENNHEISER_MC_EM_MIC_RECEIVER, "BankList 0 5\rBankList 27 5\rBankList 3\rBankList 4 600 500\r",
     [](const tDevice& d) {
         const auto& store = d.GetBankFrequencyStore();
         // Banks count from 1 and the store from 0, so bank 3 is store[2] and bank 4 is store[3].
         // Banks 0 and 27 lie outside 1 to 26: they neither grow the store nor land in its first
         // entry. A list without frequencies still marks its bank initialised, and frequencies
         // keep the order they came in, here 600 before 500.
         return store.size() == 26 && store[2].mInitialised && store[2].mFrequencies.empty() &&
                store[3].mFrequencies == std::vector<uint32_t>{600, 500} && !store[0].mInitialised;
     }},
    {"rf config without values empties, with two keeps", SENNHEISER_MC_EM_MIC_RECEIVER,
     "RfConfig 1 2 3 4 5 6\rRfConfig 1 2\r",
     [](const tDevice& d) { return d.GetAvailableFrequencies().size() == 2; }},
    {"rf config with no values", SENNHEISER_MC_EM_MIC_RECEIVER, "RfConfig 1 2 3\rRfConfig\r",
     [](const tDevice& d) { return d.GetAvailableFrequencies().empty(); }},
    {"frequency of more than 32 bits is kept whole", SENNHEISER_MC_EM_MIC_RECEIVER, "Frequency 5000000000 2 7\r",
     [](const tDevice& d) {
         // 5000000000 is above 4294967295, the largest 32-bit value; cut to 32 bits it would read
         // 705032704. The bank and channel follow the frequency in the message.
         return d.GetDeviceState().mFrequency == 5000000000ull && d.GetDeviceState().mBank == 2 &&
                d.GetDeviceState().mChannel == 7;
     }},
    {"a bank of 2^32 ignores the frequency", SENNHEISER_MC_EM_MIC_RECEIVER, "Frequency 5 4294967296 7\r",
     [](const tDevice& d) { return d.GetDeviceState().mFrequency == 0; }},
    {"equalizer with one value on a transmitter sets the receiver setting", SENNHEISER_MC_SR_IEM_TRANSMITTER,
     "Equalizer 2\r", [](const tDevice& d) { return d.GetDeviceState().mEMEqualiserSetting == 2; }},
    {"equalizer with six values", SENNHEISER_MC_SR_IEM_TRANSMITTER, "Equalizer 1 -1 -2 3 4 -5\r",
     [](const tDevice& d) {
         const auto& s = d.GetDeviceState();
         // The first value is the on/off switch and the other five run from low to high. All five
         // differ, so two swapped bands would show.
         return s.mSREqualiserOn && s.mSREqualiserLow == -1 && s.mSREqualiserLowMid == -2 && s.mSREqualiserMid == 3 &&
                s.mSREqualiserMidHigh == 4 && s.mSREqualiserHigh == -5;
     }},
    {"equalizer with two values stays unrecognised", SENNHEISER_MC_EM_MIC_RECEIVER, "Equalizer 1 2\r",
     [](const tDevice& d) { return !d.IsMessageRecognised(); }},
    {"receiver AF mute flags 5", SENNHEISER_MC_EM_MIC_RECEIVER, "AF 10 20 5\r",
     [](const tDevice& d) {
         const auto& c = d.GetCyclicData();
         // 5 is binary 101: its two set bits raise mCycleMute and mRFMute, and the other two mutes
         // stay off.
         return c.mAudioPeak == 10 && c.mAudioPeakhold == 20 && c.mCycleMute && !c.mTxMute && c.mRFMute && !c.mRxMute;
     }},
    {"transmitter AF with four values", SENNHEISER_MC_SR_IEM_TRANSMITTER, "AF 1 2 3 4\r",
     [](const tDevice& d) {
         const auto& c = d.GetCyclicData();
         // Both peaks come first and then both holds, not a peak and hold for each channel in
         // turn.
         return c.mAFPeak1 == 1 && c.mAFPeak2 == 2 && c.mAFPeakhold1 == 3 && c.mAFPeakhold2 == 4;
     }},
    {"receiver states", SENNHEISER_MC_EM_MIC_RECEIVER, "States 3 9\r",
     [](const tDevice& d) {
         // The first value is tested as flags, the second is kept as the number sent, so 9 stays 9
         // and isn't reduced to true.
         return d.GetCyclicData().mRFMuteActiveForCycle && d.GetCyclicData().mPilotSignalActive == 9;
     }},
    {"transmitter states", SENNHEISER_MC_SR_IEM_TRANSMITTER, "States 1 6\r",
     [](const tDevice& d) { return d.GetCyclicData().mRFMuteCurrentState && d.GetCyclicData().mRFMuteStateForCycle == 6; }},
    {"RF1 with a maximum of 2^32 is ignored, RF2 keeps the low bits", SENNHEISER_MC_EM_MIC_RECEIVER,
     "RF1 1 4294967296 1\rRF2 1 4294967297 1\r",
     [](const tDevice& d) {
         const auto& c = d.GetCyclicData();
         // In 32 bits 4294967296 is 0 and 4294967297 is 1. The first leaves RF1 entirely at its
         // defaults, not even active; the second is stored as 1 and RF2 becomes active.
         return c.mRF1MaxOutputPower == 0 && !c.mRF1Active && c.mRF2MaxOutputPower == 1 && c.mRF2Active;
     }},
    {"status messages", SENNHEISER_MC_EM_MIC_RECEIVER, "Msg Low_Battery RF_Mute\r",
     [](const tDevice& d) { return d.GetStatusMessage() == "Low_Battery\rRF_Mute\r"; }},
    {"firmware revision joins its words", SENNHEISER_MC_EM_MIC_RECEIVER, "FirmwareRevision 3.1 beta\r",
     [](const tDevice& d) { return d.GetDeviceState().mFirmwareRevision == "3.1 beta"; }},
    {"stereo mode", SENNHEISER_MC_SR_IEM_TRANSMITTER, "Mode 1\r",
     [](const tDevice& d) { return d.GetDeviceState().mSRStereoMode; }},
    {"sensitivity", SENNHEISER_MC_SR_IEM_TRANSMITTER, "Sensitivity -18\r",
     [](const tDevice& d) { return d.GetDeviceState().mSRSensitivity == -18; }},
};

TEST(MediaControlReplies, EachMessageStoresWhatItSays)
{
    for (const sReplyCase& c : kReplyCases)
    {
        tDevice device(c.mType, "id", nullptr, nullptr);
        // Keeps the traces of unrecognised messages out of the test's output. The capture has to
        // be ended by GetCapturedStderr in each round, because googletest aborts when a second
        // capture of the same stream starts while one is open.
        testing::internal::CaptureStderr();
        Feed(device, c.mMessages);
        testing::internal::GetCapturedStderr();
        // An expectation, not an assertion, so one failing row doesn't hide the rows after it; the
        // row's name tells which it was.
        EXPECT_TRUE(c.mHolds(device)) << c.mName;
    }
}

// The steps build on each other: one device carries its index from 0 through 1 and 2 to 7, so
// moving or adding a message shifts the later numbers.
TEST(MediaControlReplies, AttributesAdvanceTheIndexOnlyWhenTrackingAndAfterTheirFirstReport)
{
    tDevice device(SENNHEISER_MC_EM_MIC_RECEIVER, "id", nullptr, nullptr);
    // Turns tracking on. The second device below skips this call, and its index stays at 0 through
    // the same kinds of message.
    device.SetAttributeUpdateSettings(10, 100, true, true, true);
    // The first report of an attribute only marks it as received; the index moves from the next
    // report on.
    Feed(device, "Name Lead Vox\r");
    EXPECT_EQ("Lead Vox", device.GetDeviceState().mDeviceName);
    EXPECT_EQ(0u, device.GetConfigIndex());
    Feed(device, "Name Lead Vox\r");
    EXPECT_EQ(1u, device.GetConfigIndex()) << "the same name again moves the index on";
    // The first of these is the frequency's first report and the second repeats it, so neither
    // moves the index. Unlike the name, a frequency must differ to count.
    Feed(device, "Frequency 606000 1 3\rFrequency 606000 1 3\r");
    EXPECT_EQ(1u, device.GetConfigIndex()) << "an unchanged frequency changes nothing";
    Feed(device, "Frequency 606100 1 4\r");
    EXPECT_EQ(2u, device.GetConfigIndex());

    testing::internal::CaptureStderr();
    // The device's index, 7, differs from the 2 counted here, so it is taken over and a full
    // request follows, which clears the received marks.
    Feed(device, "Config 7\r");
    EXPECT_EQ("SennheiserMediaControl:Config index updated:  7 requesting new config.\n",
              testing::internal::GetCapturedStderr());
    EXPECT_EQ(7u, device.GetConfigIndex());
    EXPECT_FALSE(device.IsAttributeReceived(tDevice::ATTRIBUTE_NAME)) << "the full request cleared the marks";

    tDevice untracked(SENNHEISER_MC_EM_MIC_RECEIVER, "id", nullptr, nullptr);
    testing::internal::CaptureStderr();
    Feed(untracked, "Name A\rName A\rConfig 7\r");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(0u, untracked.GetConfigIndex());
}

// Each "Config" judges the messages since the one before it and starts the evidence afresh. Were
// the evidence kept, the RF of the first round would still make the second one valid.
TEST(MediaControlReplies, ConfigChecksTheTypeByTheMessagesSinceThePreviousOne)
{
    tDevice device(SENNHEISER_MC_EM_MIC_RECEIVER, "id", nullptr, nullptr);
    Feed(device, "RF 40 1 1\rConfig 1\r");
    EXPECT_TRUE(device.IsDeviceTypeValid());
    Feed(device, "AF 1 2 0\rStates 0 1\rConfig 1\r");
    EXPECT_FALSE(device.IsDeviceTypeValid()) << "AF and States alone are no receiver's";
    // One battery message is enough to make the type valid again after a failed check.
    Feed(device, "Bat 2\rConfig 1\r");
    EXPECT_TRUE(device.IsDeviceTypeValid());
    EXPECT_FALSE(device.IsCycleTimedOut());
}

TEST(MediaControlReplies, ErrorRepliesAreTracedWithTheWholeMessage)
{
    tDevice em(SENNHEISER_MC_EM_MIC_RECEIVER, "id", nullptr, nullptr);
    testing::internal::CaptureStdout();
    // The %s and %n must come out unchanged in the trace: a device's text is data and must not be
    // used as a format string.
    Feed(em, "1000: Invalid %s %n command\r");
    Feed(em, "1020: a b c d e\r");
    // 7 is binary 111 and has bit 2 set, so this refusal changes the type's validity and isn't
    // traced as a value out of range. The 3 sent further down is 011, without bit 2, and is
    // traced.
    Feed(em, "1020: a b c d e Push x y 7\r");
    std::string written = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, written.find("ERROR: SennheiserMediaControlCombinedDevice: Received Invalid Command error: "
                               "1000: Invalid %s %n command \t(file:///"))
        << written;
    EXPECT_EQ(std::string::npos, written.find("Value out of range")) << written;
    EXPECT_FALSE(em.IsDeviceTypeValid()) << "a refused push with bit 2 marks the type not valid";

    testing::internal::CaptureStdout();
    Feed(em, "1020: a b c d e Push x y 3\r");
    written = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos,
              written.find("Received Value out of range error: 1020: a b c d e Push x y 3 "))
        << written;
}

TEST(MediaControlReplies, WrongValueCountsAreTracedOrLeftUnrecognised)
{
    tDevice em(SENNHEISER_MC_EM_MIC_RECEIVER, "id", nullptr, nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Both streams are captured because a wrong count can show on either: the bare Name is looked
    // for on stdout, RF with two values on stderr, and RF1 with two values on both.
    Feed(em, "Name\rRF1 1 2\rRF 1 2\rMute 1 \r");
    const std::string traced = testing::internal::GetCapturedStdout();
    const std::string unrecognised = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, traced.find("SennheiserMediaControl:Name update non-matching attributes"));
    EXPECT_NE(std::string::npos, traced.find("SennheiserMediaControlWirelessMic: RF1 update non-matching attributes"));
    // The trace writes a blank after each word, hence the one before the line end.
    EXPECT_NE(std::string::npos, unrecognised.find("unrecognised message: RF1 1 2 \n"));
    EXPECT_NE(std::string::npos, unrecognised.find("unrecognised message: RF 1 2 \n"));
    // A trailing blank adds an empty word: Mute still reads its first value.
    EXPECT_TRUE(em.GetDeviceState().mMute);
}

TEST(MediaControlReplies, TheStateDumpShowsWhatTheDeviceKnows)
{
    tDevice em(SENNHEISER_MC_EM_MIC_RECEIVER, "EM Mic Receiver,10.0.0.9,53212", nullptr, nullptr);
    // 26 is hexadecimal 1a and binary 11010. Its lowest bit is clear, so the dump says the mute
    // isn't active for the cycle, whereas the 3 in the receiver states row has that bit set and
    // gives true.
    Feed(em, "Name Vox\rStates 26 1\rBat 2\rBankList 2 600\rRfConfig 1 2 3\rMsg Low_Battery\r");
    std::ostringstream dump;
    em.LogDeviceState(dump);
    const std::string text = dump.str();
    EXPECT_EQ(0u, text.find("Device InitId: EM Mic Receiver,10.0.0.9,53212\nDevice Name: Vox\n"
                            "Device Type: EM Mic Receiver\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find("\nMin 1, Max 2, Step size 3\n"));
    // Bank 3 got no list, so its line follows with no frequencies under the bank before it.
    EXPECT_NE(std::string::npos, text.find("\nBank 2 initialised 1\n600\nBank 3 initialised 0\n"));
    // Each warning is stored with its own \r, and the dump adds the \n after it.
    EXPECT_NE(std::string::npos, text.find("\nCurrent Warnings\n\nLow_Battery\r\nEM Specific Features\n"));
    // The mute flags in hexadecimal, and the stream back in decimal after them.
    EXPECT_NE(std::string::npos, text.find("\nRF Mute bit flags: 1a\nRF Mute active for cycle: false\n"));
    EXPECT_NE(std::string::npos, text.find("\nBattery status: 2\n"));
    EXPECT_EQ(std::string::npos, text.find("SR Specific Features"));
}

TEST(MediaControlRecords, DefaultsResetsAndComparisons)
{
    sSennheiserMediaControlDeviceStateData state;
    // The "AfOut 2147483648" row relies on this default: -24 there means that nothing was stored.
    EXPECT_EQ(-24, state.mEMAFOut);
    sSennheiserMediaControlDeviceCyclicData cyclic;
    EXPECT_EQ(-1, cyclic.mBatteryStatus);
    sSennheiserMediaControlDeviceStateData other = state;
    EXPECT_TRUE(other == state);
    other.mFirmwareRevision = "1.0";
    state.mFirmwareRevision = "1.1";
    EXPECT_TRUE(other != state);
    // Built at run time so that the two texts sit in different buffers: they are equal only if the
    // comparison looks at the characters.
    state.mFirmwareRevision = std::string("1.") + "0";
    EXPECT_TRUE(other == state);
    state.mDeviceName = "x";
    // The reset must clear the name and the firmware revision too, or the comparison with a fresh
    // record fails.
    state.ResetState();
    EXPECT_TRUE(state == sSennheiserMediaControlDeviceStateData());
    cyclic.mRFLevel = 4;
    EXPECT_TRUE(cyclic != sSennheiserMediaControlDeviceCyclicData());
    cyclic.ResetData();
    EXPECT_TRUE(cyclic == sSennheiserMediaControlDeviceCyclicData());
}
} // namespace
