// The digital attenuator: its coefficient word in both formats (dead zone,
// polarity, mute, lower limit), gain tracking against preamp changes, its
// statuses, and the driver's writes that leave the settings alone.
#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/DigitalAttenuator.h"
#include "StageBox/Core/DigitalAttenuatorDriver.h"
#include "StageBox/Core/GlobalGainTrackingManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Sends gains, switches and preamp changes to digital attenuators and compares the coefficient
// words recorded for the DSP with words worked out by S3d24 and S1d23. An input trim is expected
// in the first format and the talk-to-PAFL attenuator in the second. Gains count 256 to the
// decibel, so 1536 is +6 dB. Words are written as a message is handled, so no ticks are needed
// here. The table tests clear everything after each case, except the global tracking one, whose
// cases build on each other and must keep their order.
constexpr UWORD kGain = 0x1000;
constexpr UWORD kPolarity = 0x1001;
constexpr UWORD kMute = 0x1002;
constexpr UWORD kTracking = 0x1003;
// This is the number of the message that brings a preamp change, and not a step of 1 dB. Its data
// is the signed change as a plain word, while a gain sent to kGain goes through GainToUWORD.
constexpr UWORD kDelta = 256;
// Stands for a gain that is off, for which the word is 0 in both formats.
constexpr SWORD kOff = -32767;

// The words as the designers give them, worked out here from the lookup alone.
ULONG S3d24(int gain, bool inverted = false)
{
    // The sign is changed before the low four bits are cleared, and the order matters. For a word
    // of 0x13, negating first gives -0x20, while clearing first would give -0x10.
    SLONG word = COEFF_LOOKUP.GetCoeffS3d24(SWORD(gain), 0, 0) >> 2;
    return ULONG(inverted ? -word : word) & ~0xFu;
}
ULONG S1d23(int gain, bool inverted = false)
{
    // The gain is lowered by 6164 before the lookup, and the limit keeps that inside an SWORD. At
    // -26603 the result is exactly -32767, while an off gain would give -38931 and wrap round to
    // +26605, a loud word.
    SLONG word = gain < -26603 ? 0 : COEFF_LOOKUP.GetCoeffS1d23(SWORD(gain - 6164), 0, 0);
    return ULONG(inverted ? -word : word) & ~0xFu;
}

class cDigitalAttenuatorTest : public cProcessingBlockFixture
{
protected:
    // Everything made goes and the storage starts empty, as for the next case of a table.
    void Fresh()
    {
        Restart([this] { QFile::remove(StoragePath()); });
    }
    static constexpr UBYTE kInput = 12;

    // The name shows the input plus one, so the default input 12 is "Digital Attenuator Input
    // Channel 13" in the traces. With forceDefaults the stored settings are not taken up.
    cDigitalAttenuatorDriver& MakeInputTrim(bool forceDefaults = false, UBYTE input = kInput)
    {
        return Make<cDigitalAttenuatorDriver>(Numbered("Digital Attenuator Input Channel %02d", input).c_str(), 0,
                                              *mStorage, mInputProcessor.get(),
                                              mInputProcessor->GetInputTrimCoefficientAddress(input), forceDefaults,
                                              false);
    }
    // Another processor, address and format flag than the input trim: the words of this attenuator
    // are compared with S1d23.
    cDigitalAttenuatorDriver& MakeTalkToPAFL()
    {
        return Make<cDigitalAttenuatorDriver>("External Talk To PAFL Digital Attenuator 01", 0, *mStorage,
                                              mMonitorProcessor.get(),
                                              mMonitorProcessor->GetPaflExtInTrimParamAddress(0), false, true);
    }
    ULONG LastWord(const cDigitalAttenuatorDriver& driver) const
    {
        // The fallback marks an address that was never written. Its low four bits are set, and the
        // expected words have them clear, so it can't be mistaken for one of them.
        return mDSP.GetLastValueOr(UBYTE(driver.GetProcessor()->GetProcessorIdentity()),
                                   UWORD(driver.GetCoefficientAddress()), 0xDEADBEEF);
    }
    size_t WritesTo(const cDigitalAttenuatorDriver& driver) const
    {
        size_t count = 0;
        for (const sDSPWrite& write : mDSP.GetWrites())
        {
            // Counts by address alone, whatever the processor, so it suits tests that have one
            // attenuator.
            count += write.mAddress == driver.GetCoefficientAddress() ? 1 : 0;
        }
        return count;
    }
    // Seven bytes: version 1, the gain as a plain signed word without GainToUWORD, polarity, mute
    // and two zeros.
    static QByteArray Status(SWORD gain, bool inverted, bool muted)
    {
        return Bytes({1}) + Word(UWORD(gain)) + Bytes({inverted ? 1 : 0, muted ? 1 : 0, 0, 0});
    }
};

struct sWordCase
{
    const char* mLabel;
    bool mS1d23;
    SWORD mGain;
    bool mInverted;
    bool mMuted;
    ULONG mWord;
};

TEST_F(cDigitalAttenuatorTest, WritesTheWordOfGainPolarityAndMuteInEitherFormat)
{
    // The dead zone takes gains from -51 to 51, about 0.2 dB either way, as 0 dB, and 52 is the
    // first with its own word. In S1.23 the lower limit lies between the -103.9 dB and the -104 dB
    // case. Mute and off give 0 whatever the polarity.
    const sWordCase cases[] = {
        {"S3.24 0 dB", false, 0, false, false, S3d24(0)},
        {"S3.24 51 in the dead zone", false, 51, false, false, S3d24(0)},
        {"S3.24 -51 in the dead zone", false, -51, false, false, S3d24(0)},
        {"S3.24 52 its own", false, 52, false, false, S3d24(52)},
        {"S3.24 -20 dB", false, -5120, false, false, S3d24(-5120)},
        {"S3.24 inverted at 0 dB", false, 0, true, false, S3d24(0, true)},
        {"S3.24 muted", false, 2560, true, true, 0},
        {"S3.24 off", false, kOff, false, false, 0},
        {"S1.23 0 dB", true, 0, false, false, S1d23(0)},
        {"S1.23 +6 dB inverted", true, 1536, true, false, S1d23(1536, true)},
        {"S1.23 -103.9 dB", true, -26603, false, false, S1d23(-26603)},
        {"S1.23 -104 dB", true, -26624, false, false, 0},
        {"S1.23 muted", true, 0, false, true, 0},
    };
    for (const sWordCase& c : cases)
    {
        cDigitalAttenuatorDriver& driver = c.mS1d23 ? MakeTalkToPAFL() : MakeInputTrim();
        cDigitalAttenuator& attenuator = *driver.GetDigitalAttenuator();
        Send(attenuator, kPolarity, Bytes({c.mInverted ? 1 : 0}));
        Send(attenuator, kGain, Word(GainToUWORD(c.mGain)));
        // Mute goes last, so the muted cases show that it replaces a word already computed from
        // gain and polarity.
        Send(attenuator, kMute, Bytes({c.mMuted ? 1 : 0}));
        EXPECT_EQ(c.mWord, LastWord(driver)) << c.mLabel;
        // Checked apart from the word itself, since clearing the low bits must hold for inverted
        // words too.
        EXPECT_EQ(0u, LastWord(driver) & 0xF) << c.mLabel;
        Fresh();
    }
}

TEST_F(cDigitalAttenuatorTest, MuteOffRestoresTheComputedWordAndGainWhileMutedWritesNothing)
{
    cDigitalAttenuatorDriver& driver = MakeInputTrim();
    cDigitalAttenuator& attenuator = *driver.GetDigitalAttenuator();
    Send(attenuator, kGain, Word(GainToUWORD(-1280)));
    Send(attenuator, kMute, Bytes({1}));
    EXPECT_EQ(0u, LastWord(driver));
    mDSP.Clear();
    // Gain and polarity are kept while muted, and the word written on unmuting must carry both of
    // them and not the -1280 from before the mute.
    Send(attenuator, kGain, Word(GainToUWORD(-2560)));
    Send(attenuator, kPolarity, Bytes({1}));
    EXPECT_EQ(0u, WritesTo(driver)) << "muted: the word stays 0";
    Send(attenuator, kMute, Bytes({0}));
    EXPECT_EQ(S3d24(-2560, true), LastWord(driver));
}

struct sTrackingCase
{
    const char* mLabel;
    std::vector<int> mDeltas;
    // The gain expected after the last delta, held between -6144 and 6144, which is 24 dB either
    // way.
    SWORD mStored;
};

TEST_F(cDigitalAttenuatorTest, GainTrackingMovesTheGainWithinTwentyFourDecibels)
{
    // A running gain goes on past the limit and only the stored gain stops there. From 5120, +2560
    // makes 7680 and stores 6144; -2560 then returns to 5120, where counting from the stored gain
    // would give 3584. The running gain has its own top: 5120 + 32767 is held at 32767, and 6000
    // less is 26767, still over the limit.
    const sTrackingCase cases[] = {
        {"+10 dB from +20 dB stops at +24 dB", {2560}, 6144},
        {"and -10 dB comes back to +20 dB", {2560, -2560}, 5120},
        {"-50 dB stops at -24 dB", {-12800}, -6144},
        // The running gain saturates instead of wrapping round to a large negative gain.
        {"running gain past the top of a gain saturates", {32767, 32767, 32767}, 6144},
        {"and one step back stays at the limit", {32767, 32767, -6000}, 6144},
    };
    for (const sTrackingCase& c : cases)
    {
        cDigitalAttenuatorDriver& driver = MakeInputTrim();
        cDigitalAttenuator& attenuator = *driver.GetDigitalAttenuator();
        Send(attenuator, kGain, Word(GainToUWORD(5120)));
        Send(attenuator, kTracking, Bytes({1}));
        // Watching starts after the gain and the switch are set, so only the deltas are counted.
        Watch(attenuator, kGain);
        for (int delta : c.mDeltas)
        {
            Send(attenuator, kDelta, Word(UWORD(SWORD(delta))));
        }
        EXPECT_EQ(c.mStored, attenuator.GetGain()) << c.mLabel;
        const std::vector<sReceivedMessage> told = Received();
        // One message is expected for each delta, even for those that leave the stored gain at the
        // limit.
        ASSERT_EQ(c.mDeltas.size(), told.size()) << c.mLabel;
        EXPECT_EQ(Word(GainToUWORD(c.mStored)), told.back().mData) << c.mLabel;
        EXPECT_EQ(S3d24(c.mStored), LastWord(driver)) << c.mLabel;
        Fresh();
    }
}

TEST_F(cDigitalAttenuatorTest, WithoutGainTrackingADeltaChangesNothingAndMarksNothing)
{
    cDigitalAttenuatorDriver& driver = MakeInputTrim();
    cDigitalAttenuator& attenuator = *driver.GetDigitalAttenuator();
    // Tracking of changes starts on a new attenuator, so the delta is the only thing that could
    // mark one.
    Send(attenuator, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    mDSP.Clear();
    Send(attenuator, kDelta, Word(UWORD(SWORD(1000))));
    EXPECT_EQ(0, attenuator.GetGain());
    EXPECT_FALSE(attenuator.HasChanged());
    EXPECT_EQ(0u, WritesTo(driver));
    EXPECT_EQ(M_REPLY_FAIL, Ask(attenuator, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod);
}

TEST_F(cDigitalAttenuatorTest, StatusRoundTripsAndAnUnchangedOneInformsNobodyButMarksTheChange)
{
    cDigitalAttenuatorDriver& driver = MakeInputTrim();
    cDigitalAttenuator& attenuator = *driver.GetDigitalAttenuator();
    Send(attenuator, M_ALL_SET_CURRENT_STORE, Status(-768, true, false));
    EXPECT_EQ(Status(-768, true, false), Ask(attenuator, M_ALL_GET_CURRENT_STORE).mData);
    EXPECT_EQ(S3d24(-768, true), LastWord(driver));

    Send(attenuator, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    Watch(attenuator, kGain);
    // The status equals what is already held. It informs nobody, but it still counts as a change,
    // and so the update below succeeds.
    Send(attenuator, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(-768, true, false));
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(attenuator.HasChanged());
    EXPECT_EQ(M_REPLY_OK, Ask(attenuator, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod);

    driver.SetRecallFilter(true);
    // The filter is set through the driver and stops the whole recall; the mute in this status
    // shows whether it got through.
    Send(attenuator, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(0, false, true));
    EXPECT_FALSE(attenuator.IsMuted());
}

TEST_F(cDigitalAttenuatorTest, WrongVersionAndShortMessagesAreRefusedWithATrace)
{
    cDigitalAttenuatorDriver& driver = MakeInputTrim();
    cDigitalAttenuator& attenuator = *driver.GetDigitalAttenuator();
    Send(attenuator, kGain, Word(GainToUWORD(300)));
    QByteArray version2 = Status(-100, false, true);
    // Only the version byte is altered. The length stays right, so the trace must come from the
    // version check.
    version2[0] = 2;
    std::string errors = CaptureErrors([&] { Send(attenuator, M_ALL_SET_CURRENT_STORE, version2); });
    EXPECT_TRUE(Contains(errors, "Mismatched version numbers")) << errors;
    errors = CaptureErrors([&] {
        // Each message is one byte short: six of seven for the status, one of two for the gain,
        // none for the mute. The three traces name the attenuator, and the 300 set before must
        // stay.
        Send(attenuator, M_ALL_SET_CURRENT_STORE, Status(-100, false, true).left(6));
        Send(attenuator, kGain, Bytes({0x80}));
        Send(attenuator, kMute, QByteArray());
    });
    EXPECT_EQ(3u, CountOf(errors, "Digital Attenuator Input Channel 13")) << errors;
    EXPECT_EQ(300, attenuator.GetGain());
    EXPECT_FALSE(attenuator.IsMuted());
}

TEST_F(cDigitalAttenuatorTest, SettingsSurviveARestartAndDefaultsClearGainTrackingOnlyOnReset)
{
    {
        // The block ends the use of this reference before the restart destroys the attenuator
        // behind it.
        cDigitalAttenuator& attenuator = *MakeInputTrim().GetDigitalAttenuator();
        Send(attenuator, kGain, Word(GainToUWORD(1000)));
        Send(attenuator, kPolarity, Bytes({1}));
        Send(attenuator, kTracking, Bytes({1}));
    }
    Restart();
    cDigitalAttenuatorDriver& driver = MakeInputTrim();
    cDigitalAttenuator& attenuator = *driver.GetDigitalAttenuator();
    EXPECT_EQ(1000, attenuator.GetGain());
    EXPECT_TRUE(attenuator.IsInverted());
    EXPECT_TRUE(attenuator.IsGainTracking());
    // The running gain is not left at 0 after a restart but starts from the stored gain, so later
    // deltas count from 1000.
    EXPECT_EQ(1000, attenuator.GetRunningGain());

    Send(attenuator, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(0, attenuator.GetGain());
    EXPECT_TRUE(attenuator.IsGainTracking()) << "the defaults keep gain tracking";
    // Unlike the defaults message above, the driver's Reset also switches gain tracking off.
    driver.Reset();
    EXPECT_FALSE(attenuator.IsGainTracking());
    Restart();
    EXPECT_EQ(0, MakeInputTrim(true).GetDigitalAttenuator()->GetGain());
}

TEST_F(cDigitalAttenuatorTest, DriverWritesLeaveTheStoredSettingsAlone)
{
    const struct
    {
        bool mS1d23;
        SWORD mMuteGain;
        ULONG mMuteWord;
        ULONG mZeroWord;
    } cases[] = {
        {false, -16384, S3d24(-16384), S3d24(0)},
        {true, -16384, S1d23(-16384), S1d23(0)},
        // Lowering an off gain by 24 dB must not wrap round to a loud word.
        {true, kOff, 0, S1d23(0)},
    };
    for (const auto& c : cases)
    {
        cDigitalAttenuatorDriver& driver = c.mS1d23 ? MakeTalkToPAFL() : MakeInputTrim();
        cDigitalAttenuator& attenuator = *driver.GetDigitalAttenuator();
        // A gain of 30 lies in the dead zone, so once the settings apply again the word is that of
        // 0 dB, inverted, and not one of its own.
        Send(attenuator, kGain, Word(GainToUWORD(30)));
        Send(attenuator, kPolarity, Bytes({1}));
        // The gain passed in is written as it stands, without the stored polarity: the expected
        // word is not inverted although the attenuator is. The same holds for the 0 dB written
        // next.
        driver.Mute(c.mMuteGain);
        EXPECT_EQ(c.mMuteWord, LastWord(driver)) << c.mS1d23 << " " << c.mMuteGain;
        driver.TemporarilySetToZerodB();
        EXPECT_EQ(c.mZeroWord, LastWord(driver)) << c.mS1d23;
        // 40 is inside the dead zone, so the word must stay that of 0 dB.
        driver.ChangeDatt(40, false);
        EXPECT_EQ(c.mZeroWord, LastWord(driver)) << "dead zone applies" << c.mS1d23;
        driver.UnMute();
        EXPECT_EQ(c.mS1d23 ? S1d23(0, true) : S3d24(0, true), LastWord(driver)) << c.mS1d23;
        EXPECT_EQ(30, attenuator.GetGain());
        EXPECT_TRUE(attenuator.IsInverted());
        Fresh();
    }
}

TEST_F(cDigitalAttenuatorTest, NewSubscriberIsSentTheGainWordAndEachSwitch)
{
    cDigitalAttenuator& attenuator = *MakeInputTrim().GetDigitalAttenuator();
    Send(attenuator, kGain, Word(GainToUWORD(-256)));
    // Any value but 0 mutes, and a new subscriber is sent 1 and not the 7.
    Send(attenuator, kMute, Bytes({7}));
    const struct
    {
        UWORD mMethod;
        QByteArray mValue;
    } cases[] = {{kGain, Word(GainToUWORD(-256))}, {kPolarity, Bytes({0})}, {kMute, Bytes({1})},
                 {kTracking, Bytes({0})}};
    for (const auto& c : cases)
    {
        Watch(attenuator, c.mMethod, true);
        const std::vector<sReceivedMessage> received = Received();
        ASSERT_EQ(1u, received.size()) << c.mMethod;
        EXPECT_EQ(c.mValue, received[0].mData) << c.mMethod;
    }
}
// The global command through its links to each input's attenuator, then preamp changes as the
// trims' words: the pair tracks together, its neighbour and a refused range do not.
TEST_F(cDigitalAttenuatorTest, GlobalGainTrackingMovesTheLinkedAttenuatorsWords)
{
    // Inputs 12 and 13 are a pair; 14 is mono beside it.
    sInputConfigurationSettings stereo;
    // Indexed by pair and not by input: 12 / 2 = 6 covers inputs 12 and 13.
    stereo.mIsStereo[kInput / 2] = true;
    const UBYTE inputs[] = {kInput, kInput + 1, kInput + 2};
    std::vector<cDigitalAttenuatorDriver*> drivers;
    for (UBYTE input : inputs)
    {
        drivers.push_back(&MakeInputTrim(false, input));
        Send(*drivers.back()->GetDigitalAttenuator(), kGain, Word(GainToUWORD(-1280)));
    }
    // The other inputs have no attenuator here: their links are given up on at once.
    gSystemBuilder->SetRetryTimeLimit(1);
    cGlobalGainTrackingManager& manager = Make<cGlobalGainTrackingManager>(&stereo);
    // At least three rounds are run even if the builder is not busy, as it may not have begun at
    // once. The upper bound ends the loop if the links never settle, and the assertion below then
    // stops the test.
    for (int i = 0; i < 5000 && (gSystemBuilder->IsBusy() || i < 3); ++i)
    {
        DeliverAll();
    }
    ASSERT_FALSE(gSystemBuilder->IsBusy());
    const auto command = [&](UBYTE first, UBYTE last, UBYTE on) {
        Send(manager, cGlobalGainTrackingManager::SET_GAIN_TRACKING, Bytes({INPUT_CHANNEL, first, last, on}));
    };
    const auto preampChange = [&](SWORD delta) {
        // Each attenuator gets the change whether it tracks or not, so a word that stays shows
        // that tracking is off there.
        for (cDigitalAttenuatorDriver* driver : drivers)
        {
            Send(*driver->GetDigitalAttenuator(), kDelta, Word(UWORD(delta)));
        }
    };
    const auto words = [&] {
        std::vector<ULONG> last;
        for (const cDigitalAttenuatorDriver* driver : drivers)
        {
            last.push_back(LastWord(*driver));
        }
        return last;
    };
    // The cases share one set of attenuators. For the pair, -1280 + 1536 = 256; 6000 more makes a
    // running 6256, stored as 6144; -6000 leads back to 256, which proves tracking stayed on after
    // the inverted range, since otherwise the word would stay at 6144. With 512 more the pair is
    // at 768 and the neighbour at -768, and the last change moves none of them.
    const struct
    {
        const char* mLabel;
        std::vector<UBYTE> mCommand; // first, last, on; empty: none
        SWORD mDelta;
        std::vector<ULONG> mWords;
    } cases[] = {
        {"the right of the pair switches both sides", {UBYTE(kInput + 1), UBYTE(kInput + 1), 1}, 1536,
         {S3d24(-1280 + 1536), S3d24(-1280 + 1536), S3d24(-1280)}},
        {"tracking past +24 dB stops there", {}, 6000, {S3d24(6144), S3d24(6144), S3d24(-1280)}},
        {"an inverted range switches nothing off", {UBYTE(kInput + 1), kInput, 0}, -6000,
         {S3d24(-1280 + 1536), S3d24(-1280 + 1536), S3d24(-1280)}},
        {"the neighbour alone", {UBYTE(kInput + 2), UBYTE(kInput + 2), 1}, 512,
         {S3d24(-1280 + 1536 + 512), S3d24(-1280 + 1536 + 512), S3d24(-1280 + 512)}},
        {"all three off: words stay", {kInput, UBYTE(kInput + 2), 0}, -3000,
         {S3d24(-1280 + 1536 + 512), S3d24(-1280 + 1536 + 512), S3d24(-1280 + 512)}},
    };
    for (const auto& c : cases)
    {
        if (!c.mCommand.empty())
        {
            command(c.mCommand[0], c.mCommand[1], c.mCommand[2]);
        }
        preampChange(c.mDelta);
        EXPECT_EQ(c.mWords, words()) << c.mLabel;
    }
}
} // namespace
