// The channel delay: when a change reaches the delay unit, bypass, statuses,
// storage across a restart, the intermediate over a stereo pair, and the
// shared "Delay Settings".
#include "Common/StageBox/DelaySettings.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/Delay.h"
#include "StageBox/Core/DelayIntermediate.h"
#include "StageBox/Core/InputDelayDriver.h"
#include "StageBox/Core/MixDelayDriver.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Sends messages to a cDelay or a cDelaySettings and compares what the object then holds, tells
// its subscribers, traces and writes with fixed expectations. A length reaches the recorded DSP
// writes only as ticks pass, so the timing tests send first, then tick, and then read the writes
// of one channel. The objects are made over the fixture's storage and a restart destroys them, so
// a reference taken before a restart must not be used after it. Table tests begin each case with
// empty storage, because their expectations rest on the defaults.
constexpr UWORD kLength = 0x1000;
constexpr UWORD kBypass = 0x1001;
constexpr UWORD kMuteOnChange = 0x1002;

class cDelayTest : public cProcessingBlockFixture
{
protected:
    // Everything made goes and the storage starts empty, as for the next case of a table.
    void Fresh()
    {
        Restart([this] { QFile::remove(StoragePath()); });
    }
    // Channel numbers in names run one ahead of the input: input 3 is "Delay, Input Channel 04",
    // which is the text the trace checks look for. The driver owns the delay returned, so the
    // reference lasts until the next restart.
    cDelay& MakeDelay(UBYTE input)
    {
        auto& driver = Make<cInputDelayDriver>(Numbered("Delay, Input Channel %02d", input).c_str(), mDelayUnit.get(),
                                               input, *mStorage);
        return *driver.GetDelay();
    }
    // The lengths the delay unit was given for a channel, in order.
    std::vector<ULONG> Written(UWORD channel) const
    {
        std::vector<ULONG> values;
        for (const sDSPWrite& write : mDSP.GetWrites())
        {
            if (write.mProcessor == FPGA_DELAY_UNIT && write.mAddress == cFPGADelayUnit::GetChannelAddress(channel))
            {
                values.push_back(write.mValue);
            }
        }
        return values;
    }
    // Ticks one at a time: the tick (from 1) on which the channel was first written, 0 for none.
    int TickOfFirstWrite(UWORD channel, int ticks)
    {
        // Writes from before the call are dropped, so only a write made by these ticks counts.
        // Returning at the first hit leaves that write in the record, so a test can go on to
        // compare Written.
        mDSP.Clear();
        for (int tick = 1; tick <= ticks; ++tick)
        {
            Tick();
            if (!Written(channel).empty())
            {
                return tick;
            }
        }
        return 0;
    }
    // Four bytes: version, two for the length, one for bypass. Cutting it to three loses just the
    // bypass byte.
    static QByteArray Status(UBYTE version, UWORD length, bool bypass)
    {
        return Bytes({version}) + Word(length) + Bytes({bypass ? 1 : 0});
    }
};

TEST_F(cDelayTest, StoredLengthIsWrittenOnTheSecondTickAfterConstruction)
{
    MakeDelay(4);
    EXPECT_EQ(2, TickOfFirstWrite(4, 6));
    // Empty storage gives length 0, and this 0 is still written once although it is the default.
    EXPECT_EQ((std::vector<ULONG>{0}), Written(4));
    // Nothing changed since: nothing more.
    mDSP.Clear();
    Ticks(5);
    EXPECT_TRUE(Written(4).empty());
}

struct sTimingCase
{
    const char* mLabel;
    bool mMuteOnChange;
    int mExpectedTick;
};

TEST_F(cDelayTest, ChangeReachesTheDelayUnitOnTheSecondOrWithMuteOnChangeTheFourthTick)
{
    const sTimingCase cases[] = {{"plain", false, 2}, {"mute on change", true, 4}};
    for (const sTimingCase& c : cases)
    {
        cDelay& delay = MakeDelay(7);
        // The write that follows construction falls on tick 2. Three ticks let it pass, so that
        // the count below measures the change alone.
        Ticks(3);
        // The switch has to be sent before the length, since it decides how the next change is
        // applied.
        Send(delay, kMuteOnChange, Bytes({c.mMuteOnChange ? 1 : 0}));
        Send(delay, kLength, Word(480));
        EXPECT_EQ(c.mExpectedTick, TickOfFirstWrite(7, 8)) << c.mLabel;
        EXPECT_EQ((std::vector<ULONG>{480}), Written(7)) << c.mLabel;
        // Ticking stopped on the tick that wrote, so the delay must be idle again on that same
        // tick and not on a later one.
        EXPECT_EQ(cDelay::APPLY_IDLE, delay.GetApplyState()) << c.mLabel;
        Fresh();
    }
}

TEST_F(cDelayTest, SecondChangeDuringTheMuteRestartsTheCountdown)
{
    cDelay& delay = MakeDelay(2);
    Ticks(3);
    Send(delay, kMuteOnChange, Bytes({1}));
    Send(delay, kLength, Word(100));
    mDSP.Clear();
    Ticks(2);
    // The first change was due on its fourth tick, two ticks from here. The second one starts a
    // new count of four, and the write then carries 200 and not the 100 it replaced.
    Send(delay, kLength, Word(200));
    // Four more ticks from here, not two.
    EXPECT_EQ(4, TickOfFirstWrite(2, 8));
    EXPECT_EQ((std::vector<ULONG>{200}), Written(2));
}

TEST_F(cDelayTest, SameLengthTwiceRecordsNothingButStillInforms)
{
    cDelay& delay = MakeDelay(0);
    Ticks(3);
    Send(delay, kLength, Word(300));
    Ticks(3);
    Watch(delay, kLength);
    mDSP.Clear();
    Send(delay, kLength, Word(300));
    Ticks(4);
    EXPECT_TRUE(Written(0).empty()) << "an unchanged length is not written again";
    // The sender itself is not told; another subscriber is.
    std::unique_ptr<cRecordingObject> other = MakeRecorder("Other Display", 2);
    Subscribe(delay, kLocalConnection, other->GetHandle(), kLength, kLength);
    Send(delay, kLength, Word(300));
    EXPECT_EQ(DataOf(TakeParameters(*other), kLength), (std::vector<QByteArray>{Word(300)}));
}

TEST_F(cDelayTest, BypassWritesZeroUntilSwitchedOffAndThenTheStoredLength)
{
    cDelay& delay = MakeDelay(9);
    Ticks(3);
    Send(delay, kBypass, Bytes({1}));
    // Bypass and length change with no tick between them, so the two changes come out as a single
    // write. Its value is 0, while the delay itself holds 1234 for later.
    Send(delay, kLength, Word(1234));
    mDSP.Clear();
    Ticks(3);
    EXPECT_EQ((std::vector<ULONG>{0}), Written(9));
    EXPECT_EQ(1234, delay.GetLength());
    mDSP.Clear();
    Send(delay, kBypass, Bytes({0}));
    Ticks(3);
    EXPECT_EQ((std::vector<ULONG>{1234}), Written(9));
}

struct sStatusCase
{
    const char* mLabel;
    QByteArray mStatus;
    bool mApplied;
    const char* mTrace; // "" for none
};

TEST_F(cDelayTest, StatusVersionsZeroAndOneAreTakenOthersAndShortOnesRefused)
{
    // Refusal is expected in two forms: a version above 1 has its own text, while a message that
    // is too short is traced with the delay's name, 04 for input 3.
    const sStatusCase cases[] = {
        {"version 1", Status(1, 500, true), true, ""},
        {"version 0", Status(0, 500, true), true, ""},
        {"version 2", Status(2, 500, true), false, "Invalid version number"},
        {"short", Status(1, 500, true).left(3), false, "Delay, Input Channel 04"},
        {"empty", QByteArray(), false, "Delay, Input Channel 04"},
    };
    for (const sStatusCase& c : cases)
    {
        cDelay& delay = MakeDelay(3);
        const std::string errors = CaptureErrors([&] { Send(delay, M_ALL_SET_CURRENT_STORE, c.mStatus); });
        // A refused status must leave the defaults, length 0 and bypass off. This holds only
        // because Fresh emptied the storage; otherwise the 500 of an earlier case would still be
        // there.
        EXPECT_EQ(c.mApplied ? 500 : 0, delay.GetLength()) << c.mLabel;
        EXPECT_EQ(c.mApplied, delay.IsBypassed()) << c.mLabel;
        if (*c.mTrace != 0)
        {
            EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mLabel << ": " << errors;
        }
        Fresh();
    }
}

TEST_F(cDelayTest, StatusAnswersAndSceneMethodsFollowFilterAndTracking)
{
    cDelay& delay = MakeDelay(5);
    // The two bytes of the length differ, so a swapped byte order would show in the reply.
    Send(delay, kLength, Word(0x0102));
    sReceivedMessage reply = Ask(delay, M_ALL_GET_CURRENT_STORE);
    EXPECT_EQ(M_REPLY_OK, reply.mMethod);
    EXPECT_EQ(Status(1, 0x0102, false), reply.mData);

    delay.mRecallFilter = true;
    Send(delay, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(1, 77, true));
    EXPECT_EQ(0x0102, delay.GetLength()) << "a filtered recall leaves the delay alone";
    Send(delay, M_ALL_SET_CURRENT_STORE, Status(1, 77, true));
    EXPECT_EQ(77, delay.GetLength()) << "a set status always applies";

    // Changes made before tracking is switched on do not count, so the update asked for next fails
    // even though length and bypass were both set above.
    Send(delay, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_EQ(M_REPLY_FAIL, Ask(delay, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod);
    // Bypass is on from the status above, so this is a real change, and the update now answers
    // with the whole status and not just the bypass.
    Send(delay, kBypass, Bytes({0}));
    reply = Ask(delay, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    EXPECT_EQ(M_REPLY_OK, reply.mMethod);
    EXPECT_EQ(Status(1, 77, false), reply.mData);
}

TEST_F(cDelayTest, LengthAndBypassSurviveARestartAndForcedDefaultsClearThem)
{
    cDelay& delay = MakeDelay(11);
    Send(delay, kLength, Word(999));
    Send(delay, kBypass, Bytes({1}));
    // Without a callback the storage file stays, and the delay made next under the same name reads
    // it back.
    Restart();
    cDelay& again = MakeDelay(11);
    EXPECT_EQ(999, again.GetLength());
    EXPECT_TRUE(again.IsBypassed());
    EXPECT_FALSE(again.IsMuteOnChange()) << "mute on change is not stored";
    Restart();

    auto& mix = Make<cMixDelayDriver>("Mix Delay, Aux Channel 01 ", mDelayUnit.get(), 0, *mStorage, false);
    Send(*mix.GetDelay(), kLength, Word(4000));
    Restart();
    // The last argument forces the defaults, so the 4000 stored just before is not taken up.
    auto& forced = Make<cMixDelayDriver>("Mix Delay, Aux Channel 01 ", mDelayUnit.get(), 0, *mStorage, true);
    EXPECT_EQ(0, forced.GetDelay()->GetLength());
    // The write comes on tick 2, hence 2 + 1 = 3. The driver was made with n = 0, so its channel
    // is 96 + 0.
    EXPECT_EQ(3, TickOfFirstWrite(96, 6) + 1) << "the mix's delay unit channel is 96 + n";
}

TEST_F(cDelayTest, DefaultsAreToldEvenWhenAlreadyHeld)
{
    cDelay& delay = MakeDelay(1);
    std::unique_ptr<cRecordingObject> display = MakeRecorder("Delay Display", 3);
    Subscribe(delay, kLocalConnection, display->GetHandle(), kLength, kLength);
    Subscribe(delay, kLocalConnection, display->GetHandle(), kBypass, kBypass);
    TakeParameters(*display);
    Send(delay, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    const std::vector<sReceivedMessage> told = TakeParameters(*display);
    // The delay is new and already holds length 0 and bypass off. Both are told all the same, and
    // bypass comes before length.
    EXPECT_EQ(Methods(told), (std::vector<UWORD>{kBypass, kLength}));
}

TEST_F(cDelayTest, NewSubscriberIsSentEachParametersValue)
{
    cDelay& delay = MakeDelay(6);
    Send(delay, kLength, Word(321));
    Send(delay, kMuteOnChange, Bytes({1}));
    const struct
    {
        UWORD mMethod;
        QByteArray mValue;
    } cases[] = {{kLength, Word(321)}, {kBypass, Bytes({0})}, {kMuteOnChange, Bytes({1})}};
    for (const auto& c : cases)
    {
        Watch(delay, c.mMethod, true);
        const std::vector<sReceivedMessage> received = Received();
        ASSERT_EQ(1u, received.size()) << c.mMethod;
        EXPECT_EQ(c.mValue, received[0].mData) << c.mMethod;
    }
}

TEST_F(cDelayTest, IntermediateOfAStereoPairChangesBothSidesButASideDirectlyOnlyItself)
{
    cDelay& left = MakeDelay(0);
    cDelay& right = MakeDelay(1);
    auto& intermediate =
        Make<cDelayIntermediate>("Delay, Input Channel 01 - Intermediate", left.GetName(), right.GetName());
    // The intermediate finds the two delays by name, so its links need this delivery before the
    // first message is sent to it.
    DeliverAll();
    Send(intermediate, kLength, Word(2400));
    Send(intermediate, kBypass, Bytes({1}));
    EXPECT_EQ(2400, left.GetLength());
    EXPECT_EQ(2400, right.GetLength());
    EXPECT_TRUE(left.IsBypassed());
    EXPECT_TRUE(right.IsBypassed());

    // The sides are not alike. A change to the second named delay stays there, while one to the
    // first is passed on, as the 50 further down shows.
    Send(right, kLength, Word(10));
    EXPECT_EQ(10, right.GetLength());
    EXPECT_EQ(2400, left.GetLength());
    EXPECT_EQ(2400, intermediate.GetLength());

    // The delay's own changes reach the intermediate and through it the partner.
    Send(left, kLength, Word(50));
    EXPECT_EQ(50, intermediate.GetLength());
    EXPECT_EQ(50, right.GetLength());
}

TEST_F(cDelayTest, ShortParameterMessagesAreRefusedWithATrace)
{
    cDelay& delay = MakeDelay(8);
    Send(delay, kLength, Word(40));
    const std::string errors = CaptureErrors([&] {
        // A length needs two bytes and bypass needs one. Each message is one byte short, and each
        // must leave one trace with the name for input 8, which ends in 09.
        Send(delay, kLength, Bytes({1}));
        Send(delay, kBypass, QByteArray());
    });
    EXPECT_EQ(40, delay.GetLength());
    EXPECT_FALSE(delay.IsBypassed());
    EXPECT_EQ(2u, CountOf(errors, "Delay, Input Channel 09")) << errors;
}

// ---------------------------------------------------------------- "Delay Settings"

class cDelaySettingsTest : public cProcessingBlockFixture
{
protected:
    cDelaySettings& MakeSettings() { return Make<cDelaySettings>(*mStorage); }
    // Nine bytes: the version, one byte for each of the parameters 0x1000 to 0x1005, and a word
    // for 0x1006.
    static QByteArray Status(UBYTE version)
    {
        return Bytes({version, 1, 1, 2, 0, 3, 1}) + Word(0xA000);
    }
};

TEST_F(cDelaySettingsTest, DefaultsStatusAndRestart)
{
    cDelaySettings& settings = MakeSettings();
    sReceivedMessage reply = Ask(settings, M_ALL_GET_CURRENT_STORE);
    EXPECT_EQ(Bytes({1, 0, 0, 0, 0, 0, 0}) + Word(0x9400), reply.mData);

    Send(settings, M_ALL_SET_CURRENT_STORE, Status(1));
    EXPECT_EQ(Status(1), Ask(settings, M_ALL_GET_CURRENT_STORE).mData);
    // This overwrites only the 0xA000 that came with the status. After the restart the temperature
    // shows that a single parameter is stored, and the PFL units show that a status is.
    Send(settings, 0x1006, Word(0x6C00));
    Restart();
    cDelaySettings& again = MakeSettings();
    EXPECT_EQ(0x6C00u, again.GetItem(cDelaySettings::ITEM_TEMPERATURE));
    EXPECT_EQ(cDelaySettings::DELAY_UNITS_SAMPLES, again.GetItem(cDelaySettings::ITEM_PFL_UNITS));

    Send(again, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(0x9400u, again.GetItem(cDelaySettings::ITEM_TEMPERATURE));
}

TEST_F(cDelaySettingsTest, EverySetStatusInformsAllSevenAndAWrongVersionNothing)
{
    cDelaySettings& settings = MakeSettings();
    std::unique_ptr<cRecordingObject> page = MakeRecorder("Delay Page", 8);
    for (UWORD method = 0x1000; method <= 0x1006; ++method)
    {
        Subscribe(settings, kLocalConnection, page->GetHandle(), method, method);
    }
    // Anything received while subscribing is thrown away, so that the counts of seven below belong
    // to one status each.
    TakeParameters(*page);
    Send(settings, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(1));
    EXPECT_EQ(7u, TakeParameters(*page).size());
    Send(settings, M_ALL_SET_CURRENT_STORE, Status(1));
    EXPECT_EQ(7u, TakeParameters(*page).size()) << "told even when nothing changed";

    const std::string errors = CaptureErrors([&] {
        // The second message has the right version but only five of its nine bytes. Neither may be
        // applied in part, so the page hears nothing from them.
        Send(settings, M_ALL_SET_CURRENT_STORE, Status(2));
        Send(settings, M_ALL_SET_CURRENT_STORE, Status(1).left(5));
    });
    EXPECT_TRUE(Contains(errors, "Mismatched version numbers")) << errors;
    EXPECT_TRUE(Contains(errors, "Delay Settings")) << errors;
    EXPECT_TRUE(TakeParameters(*page).empty());
}

TEST_F(cDelaySettingsTest, ParameterIsStoredToldAndSentToANewSubscriber)
{
    cDelaySettings& settings = MakeSettings();
    Send(settings, 0x1002, Bytes({1}));
    // Any value but 0 means on for a switch: the 5 sent here is read back as 1.
    Send(settings, 0x1003, Bytes({5}));
    EXPECT_EQ(cDelaySettings::DELAY_UNITS_METRES, settings.GetItem(cDelaySettings::ITEM_MIX_UNITS));
    EXPECT_EQ(1u, settings.GetItem(cDelaySettings::ITEM_MIX_MUTE_ON_CHANGE));
    Watch(settings, 0x1006, true);
    EXPECT_EQ(Word(0x9400), Received().at(0).mData);

    const std::string errors = CaptureErrors([&] { Send(settings, 0x1006, Bytes({1})); });
    EXPECT_EQ(0x9400u, settings.GetItem(cDelaySettings::ITEM_TEMPERATURE));
    EXPECT_TRUE(Contains(errors, "Delay Settings")) << errors;
}
} // namespace
