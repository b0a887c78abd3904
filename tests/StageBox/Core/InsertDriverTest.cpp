/*
 * Sends messages and ticks to a cInsertDriver and the net object it holds, then checks the
 * coefficient words written, the messages sent on and the settings kept. A controller sets
 * parameters and a display listens; both are subscribed when the fixture creates the insert. A
 * changed setting starts a muting phase: the next tick mutes return and bypass, two ticks write
 * nothing and the fourth writes the words of the new configuration. Tests that look at words
 * therefore let an earlier phase run out or count their ticks from its start. The words gather in
 * one recorder until it is cleared.
 */
#include "StageBox/Core/InsertDriver.h"

#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/InsertNetObject.h"
#include "tests/StageBox/Core/InputChannelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace
{
// One number serves both to set a parameter by message and to subscribe to it.
constexpr UWORD kAssigned = 0x1000;
constexpr UWORD kBypass = 0x1001;
constexpr UWORD kLevelMode = 0x1002;

// The processor keeps the top 28 bits of every coefficient word.
constexpr ULONG Kept(ULONG word)
{
    // Clears the low four bits, so 0x107A213C is expected as 0x107A2130. Expected words with bits
    // down there have to pass through here before they are compared with recorded ones.
    return word & ~ULONG(0xF);
}

// PrintTo uses these values as indexes into its table of names, so both must keep the same order.
enum ePath : UBYTE
{
    PATH_SEND,
    PATH_RETURN,
    PATH_BYPASS,
};

struct sPathWord
{
    ePath mPath;
    ULONG mValue;

    bool operator==(const sPathWord& other) const { return mPath == other.mPath && mValue == other.mValue; }
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of sPathWord.
// Setting the stream back to decimal keeps the numbers printed after it readable.
void PrintTo(const sPathWord& word, std::ostream* out)
{
    static const char* const kNames[] = {"send", "return", "bypass"};
    *out << kNames[word.mPath] << " = 0x" << std::hex << word.mValue << std::dec;
}

// Starts from the net object's own muting gain, so the expected word follows when that constant
// changes.
ULONG MutingWord()
{
    return Kept(ULONG(COEFF_LOOKUP.GetCoeffS3d24(cInsertNetObject::kMutingGain, 0, 0)));
}

// One insert of input 4 on the input processor, a controller that sets it and a display that
// only listens, both subscribed to its three parameters.
class InsertDriverTest : public cInputChannelFixture
{
protected:
    // Inputs count from zero and the names from one, so input 4 goes with channel 05.
    static constexpr UBYTE kInput = 4;
    static constexpr const char* kName = "Insert 1, Input Channel 05";

    void SetUp() override
    {
        cInputChannelFixture::SetUp();
        mController = std::make_unique<cRecordingObject>("Insert Controller", 3);
        mDisplay = std::make_unique<cRecordingObject>("Insert Display", 3);
        // They only listen: parameters are not theirs to handle.
        mController->mPassToBase = false;
        mDisplay->mPassToBase = false;
    }
    void DestroyObjectsUnderTest() override
    {
        // Without these resets the objects would live on until the test object's destructor, which
        // gtest runs after TearDown. The insert goes before its two subscribers.
        mInsert.reset();
        mController.reset();
        mDisplay.reset();
    }

    // Returns before any tick has run, so the insert is still at the start of its first muting
    // phase. The three addresses are real even when no processor is passed, which leaves the null
    // pointer as the only difference between the two set-ups.
    cInsertDriver& Create(bool withProcessor = true, bool forceDefaults = false)
    {
        // An insert already held would be destroyed only after the new one is built. A test that
        // creates a second one must therefore reset mInsert first.
        mInsert = std::make_unique<cInsertDriver>(kName, *mStorage, withProcessor ? mInputProcessor.get() : nullptr,
                                                  SendAddress(), ReturnAddress(), BypassAddress(), forceDefaults);
        for (UWORD method : {kAssigned, kBypass, kLevelMode})
        {
            Subscribe(Insert(), kLocalConnection, mController->GetHandle(), method, method);
            Subscribe(Insert(), kLocalConnection, mDisplay->GetHandle(), method, method);
        }
        // Drops whatever came in during creation and subscription, so that tests can count
        // messages from here.
        mController->mReceived.clear();
        mDisplay->mReceived.clear();
        return *mInsert;
    }
    // Created, with the first muting phase over and its words forgotten.
    cInsertDriver& CreateSettled(bool withProcessor = true)
    {
        Create(withProcessor);
        // Four ticks cover the whole phase, the last one writing the stored configuration.
        // Clearing comes after them, so a word found later was caused by the test's own steps.
        Ticks(4);
        mDSP.Clear();
        return *mInsert;
    }
    cInsertNetObject& Insert() const { return *mInsert->GetInsert(); }

    UWORD SendAddress() const { return mInputProcessor->GetInsertSend1ParameterAddress(kInput); }
    UWORD ReturnAddress() const { return mInputProcessor->GetInsertReturn1ParameterAddress(kInput); }
    UWORD BypassAddress() const { return mInputProcessor->GetInsertBypass1ParameterAddress(kInput); }

    // The insert's words since the recorder was last cleared, in order.
    std::vector<sPathWord> Words() const
    {
        std::vector<sPathWord> words;
        for (const sDSPWrite& write : mDSP.GetWrites(FPGA_INPUT_PROCESSOR))
        {
            // These checks are non-fatal because gtest's ASSERT macros return without a value and
            // do not compile in a function that returns one.
            EXPECT_EQ(DSP_WRITE_COEFFICIENT, write.mKind);
            // An address that is neither send nor return counts as bypass at first. The check
            // after it fails unless it really is the bypass address, so a stray write cannot pass
            // as a bypass word.
            const ePath path = write.mAddress == SendAddress()     ? PATH_SEND
                               : write.mAddress == ReturnAddress() ? PATH_RETURN
                                                                   : PATH_BYPASS;
            EXPECT_TRUE(path != PATH_BYPASS || write.mAddress == BypassAddress()) << write.mAddress;
            words.push_back(sPathWord{path, write.mValue});
        }
        return words;
    }
    // The words of one tick.
    std::vector<sPathWord> TickWords()
    {
        // Also drops words written between ticks, so only those of this one tick are returned.
        mDSP.Clear();
        Tick();
        return Words();
    }

    // The controller is the sender, which decides who hears of a change: the insert relays a
    // parameter to its other subscribers but not back to the sender. Leaving out the data serves
    // for requests without arguments and for messages that are meant to be too short.
    void FromController(UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(kLocalConnection, mController->GetHandle(), Insert().GetHandle(), method, data);
    }

    std::unique_ptr<cInsertDriver> mInsert;
    std::unique_ptr<cRecordingObject> mController;
    std::unique_ptr<cRecordingObject> mDisplay;
};

// Muting leaves the send alone. The order counts here and in the lists below, since vectors are
// compared element by element.
const std::vector<sPathWord> kMuted = {{PATH_RETURN, MutingWord()}, {PATH_BYPASS, MutingWord()}};
// Words of an insert that is out of the signal path at the digital level. The return is closed
// with 0 and the bypass opened, while the send still gets a level, so the signal goes out although
// nothing is taken back.
const std::vector<sPathWord> kOwnSignal = {
    {PATH_RETURN, 0}, {PATH_BYPASS, 0x10000000}, {PATH_SEND, 0x40000000}};
} // namespace

// ---------------------------------------------------------------- muting phase

TEST_F(InsertDriverTest, FirstTicksPushTheStoredConfigurationAfterThreeMutedTicks)
{
    Create();
    // Creation starts the phase but writes nothing; the first words wait for the first tick.
    ASSERT_EQ(cInsertNetObject::MUTING_STATE_MUTING, Insert().GetMutingState());
    EXPECT_TRUE(mDSP.GetWrites().empty());

    EXPECT_EQ(kMuted, TickWords());
    EXPECT_TRUE(TickWords().empty());
    EXPECT_TRUE(TickWords().empty());
    // The state moves on with the third tick, while the words follow only with the fourth.
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_APPLY, Insert().GetMutingState());
    // Nothing is patched yet: the channel's own signal passes on.
    EXPECT_EQ(kOwnSignal, TickWords());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_IDLE, Insert().GetMutingState());
    EXPECT_TRUE(TickWords().empty());
}

TEST_F(InsertDriverTest, BypassOfAnAssignedInsertMutesThreeTicksAndAppliesOnTheFourth)
{
    CreateSettled();
    // Assigning starts a muting phase of its own. It has to run out first, so that the ticks
    // counted below belong to the bypass alone.
    mInsert->AssignInsert(true, false);
    Ticks(4);

    FromController(kBypass, Bytes({1}));
    EXPECT_EQ(kMuted, TickWords());
    EXPECT_TRUE(TickWords().empty());
    EXPECT_TRUE(TickWords().empty());
    // An assigned insert that is bypassed gets the same words as one that is not assigned.
    EXPECT_EQ(kOwnSignal, TickWords());
}

TEST_F(InsertDriverTest, ChangeDuringTheMutingPhaseStartsItAgain)
{
    CreateSettled();
    mInsert->AssignInsert(true, false);
    Ticks(4);

    FromController(kBypass, Bytes({1}));
    EXPECT_EQ(kMuted, TickWords());
    EXPECT_TRUE(TickWords().empty());
    // Two ticks of the phase have passed. Had it gone on, the second tick from here would have
    // applied the words; as it starts again, they come on the fourth tick from here, the sixth
    // after the bypass.
    FromController(kLevelMode, Bytes({2}));
    EXPECT_EQ(kMuted, TickWords());
    EXPECT_TRUE(TickWords().empty());
    EXPECT_TRUE(TickWords().empty());
    // One application carries both changes: the bypass closes the return, and level mode 2 sets
    // the send to 0x107A2130.
    const std::vector<sPathWord> bypassedAtMinus10 = {
        {PATH_RETURN, 0}, {PATH_BYPASS, 0x10000000}, {PATH_SEND, Kept(0x107A213C)}};
    EXPECT_EQ(bypassedAtMinus10, TickWords());
}

// ---------------------------------------------------------------- words of each configuration

namespace
{
// A set-up and the words that the fourth tick must write for it, in order. The level mode is a raw
// byte and not the enum, so that a value the insert does not know, such as 7, can be sent.
struct sConfigurationCase
{
    const char* mLabel;
    bool mAssigned;
    bool mInternal;
    bool mBypassed;
    UBYTE mLevelMode;
    std::vector<sPathWord> mWords;
};

void PrintTo(const sConfigurationCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

// The fixture already derives from gtest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class InsertConfigurationTest : public InsertDriverTest, public ::testing::WithParamInterface<sConfigurationCase>
{
};

// Out of the path, the order is return, bypass, send; in the path it is return, send, bypass, so
// the channel's own signal is shut off last. Mode 7 has no levels, so the paths that depend on the
// mode get no word: unassigned, the send is left out; assigned, return and send are, and the
// return keeps the muting word of the first tick. This table copies kOwnSignal at start-up and
// must stay below it, because objects of one source file are initialised in the order they are
// defined.
const sConfigurationCase kConfigurationCases[] = {
    {"UnassignedDigital", false, false, false, 0, kOwnSignal},
    {"UnassignedMinus10", false, false, false, 2,
     {{PATH_RETURN, 0}, {PATH_BYPASS, 0x10000000}, {PATH_SEND, Kept(0x107A213C)}}},
    {"UnassignedUnknownMode", false, false, false, 7, {{PATH_RETURN, 0}, {PATH_BYPASS, 0x10000000}}},
    {"AssignedBypassedDigital", true, false, true, 0, kOwnSignal},
    {"AssignedAnalogueBypassed", true, false, true, 1, kOwnSignal},
    {"AssignedDigital", true, false, false, 0,
     {{PATH_RETURN, 0x04000000}, {PATH_SEND, 0x40000000}, {PATH_BYPASS, 0}}},
    {"AssignedAnalogue", true, false, false, 1,
     {{PATH_RETURN, Kept(0x02763B35)}, {PATH_SEND, 0x40000000}, {PATH_BYPASS, 0}}},
    {"AssignedMinus10", true, false, false, 2,
     {{PATH_RETURN, Kept(0x09D8ECD5)}, {PATH_SEND, Kept(0x107A213C)}, {PATH_BYPASS, 0}}},
    // An internal return runs at the digital level whatever is stored.
    {"AssignedInternalMinus10", true, true, false, 2,
     {{PATH_RETURN, 0x04000000}, {PATH_SEND, 0x40000000}, {PATH_BYPASS, 0}}},
    {"AssignedUnknownMode", true, false, false, 7, {{PATH_BYPASS, 0}}},
};
} // namespace

TEST_P(InsertConfigurationTest, AppliesTheWordsOfItsConfiguration)
{
    const sConfigurationCase& configuration = GetParam();
    // Still in its first muting phase, which every change below starts again.
    Create();
    // The settings go in before the assignment, so the insert has to keep them while it is
    // unassigned and use them once it is assigned.
    FromController(kBypass, Bytes({configuration.mBypassed ? 1 : 0}));
    FromController(kLevelMode, Bytes({configuration.mLevelMode}));
    mInsert->AssignInsert(configuration.mAssigned, configuration.mInternal);
    // No tick runs between the changes above, so the next tick is the first of the phase, whether
    // or not a change restarted it, and the one checked below is the fourth.
    Ticks(3);

    EXPECT_EQ(configuration.mWords, TickWords());
    // The stored mode is the one set, whatever the insert runs at.
    EXPECT_EQ(ULONG(configuration.mLevelMode), ULONG(Insert().GetLevelMode()));
}

// The label becomes part of the test's name, so labels must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Configurations, InsertConfigurationTest, ::testing::ValuesIn(kConfigurationCases),
                         [](const ::testing::TestParamInfo<sConfigurationCase>& info) { return info.param.mLabel; });

TEST_F(InsertDriverTest, InternalReturnIsReportedWithItsStoredMode)
{
    CreateSettled();
    FromController(kLevelMode, Bytes({2}));
    mInsert->AssignInsert(true, true);
    // The controller is a subscriber too and hears of the assignment. That message has to arrive
    // and be dropped before the request, so that the reply is the only one counted.
    DeliverAll();
    mController->mReceived.clear();

    FromController(M_ALL_GET_CURRENT_STORE);

    ASSERT_EQ(1u, mController->mReceived.size());
    EXPECT_EQ(M_REPLY_OK, mController->mReceived[0].mMethod);
    // Version 2, not bypassed, level mode 2. The stored mode is reported even though an internal
    // return runs at the digital level, and the assignment has no byte in the status.
    EXPECT_EQ(Bytes({2, 0, 2}), mController->mReceived[0].mData);
}

// A null processor stops only the writing: settings, assignment and relays to subscribers work as
// they do with one.
TEST_F(InsertDriverTest, WithoutAProcessorWritesNothingAndKeepsItsState)
{
    CreateSettled(false);
    mInsert->AssignInsert(true, false);
    FromController(kBypass, Bytes({1}));
    Ticks(4);
    // Called directly as well, so that the check for silence covers more than what messages and
    // ticks set off.
    mInsert->SetBypassAndLevel(true, false, 0);
    mInsert->MuteReturn(0);

    EXPECT_TRUE(mDSP.GetWrites().empty());
    EXPECT_TRUE(Insert().IsAssigned());
    EXPECT_TRUE(Insert().IsBypassed());
    EXPECT_EQ((std::vector<UWORD>{kAssigned, kBypass}), Methods(Parameters(*mDisplay)));
}

TEST_F(InsertDriverTest, MuteReturnPutsTheGainOnReturnAndBypassOnly)
{
    CreateSettled();
    // The words are written during the call, with no tick needed. The argument is a gain and not
    // an on/off flag, so 0 gives the coefficient for gain 0.
    mInsert->MuteReturn(0);
    const ULONG unity = Kept(ULONG(COEFF_LOOKUP.GetCoeffS3d24(0, 0, 0)));
    EXPECT_EQ((std::vector<sPathWord>{{PATH_RETURN, unity}, {PATH_BYPASS, unity}}), Words());
}

// ---------------------------------------------------------------- parameters

TEST_F(InsertDriverTest, ChangedSettingIsStoredRelayedToOthersAndMuted)
{
    CreateSettled();

    FromController(kBypass, Bytes({1}));

    // The setting, the changed flag and the muting state are all in place before any tick; a tick
    // is needed only for the words.
    EXPECT_TRUE(Insert().IsBypassed());
    EXPECT_TRUE(Insert().HasChanged());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_MUTING, Insert().GetMutingState());
    const std::vector<sReceivedMessage> relayed = Parameters(*mDisplay);
    ASSERT_EQ(1u, relayed.size());
    EXPECT_EQ(kBypass, relayed[0].mMethod);
    EXPECT_EQ(Bytes({1}), relayed[0].mData);
    // The controller is subscribed to the same parameter, so its empty list shows that the sender
    // is left out of the relay.
    EXPECT_TRUE(Parameters(*mController).empty());
}

TEST_F(InsertDriverTest, SettingItAlreadyHasIsRelayedWithoutMutingOrChange)
{
    CreateSettled();

    // Level mode 0 and no bypass are what a fresh insert holds. Four ticks are enough to show that
    // no phase began, since a phase would write on the first of them.
    FromController(kLevelMode, Bytes({0}));
    FromController(kBypass, Bytes({0}));
    Ticks(4);

    EXPECT_EQ((std::vector<UWORD>{kLevelMode, kBypass}), Methods(Parameters(*mDisplay)));
    EXPECT_FALSE(Insert().HasChanged());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_IDLE, Insert().GetMutingState());
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

TEST_F(InsertDriverTest, AssignedParameterCannotBeSetFromOutside)
{
    CreateSettled();

    // The request is refused as a whole: an error is traced, nothing is relayed and no muting
    // starts. The assignment changes only through AssignInsert.
    const std::string errors = CaptureErrors([&] { FromController(kAssigned, Bytes({1})); });

    EXPECT_TRUE(Contains(errors, "Insert needs to be assigned via the channel mapper")) << errors;
    EXPECT_FALSE(Insert().IsAssigned());
    EXPECT_TRUE(Parameters(*mDisplay).empty());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_IDLE, Insert().GetMutingState());
}

TEST_F(InsertDriverTest, ShortMessagesAreTracedAndDroppedWhole)
{
    CreateSettled();
    // Tracking is switched on first, so that a wrongly accepted empty tracking message below would
    // show as tracking switched off.
    Deliver(kLocalConnection, mController->GetHandle(), Insert().GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES,
            Bytes({1}));

    const std::string errors = CaptureErrors([&] {
        FromController(kBypass);
        FromController(kLevelMode);
        // A status takes three bytes. This one stops after the bypass byte, so a bypass found set
        // afterwards would mean that part of it had been used.
        FromController(M_ALL_SET_CURRENT_STORE, Bytes({2, 1}));
        FromController(M_CURRENT_STORE_TRACKING_CHANGES);
    });

    EXPECT_EQ(4u, CountOf(errors, "Short message")) << errors;
    EXPECT_TRUE(Parameters(*mDisplay).empty());
    EXPECT_FALSE(Insert().IsBypassed());
    EXPECT_TRUE(Insert().IsTrackingChanges());
    EXPECT_FALSE(Insert().HasChanged());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_IDLE, Insert().GetMutingState());
}

TEST_F(InsertDriverTest, NewSubscriberAskingForTheValueGetsItAtOnce)
{
    CreateSettled();
    FromController(kBypass, Bytes({1}));
    FromController(kLevelMode, Bytes({2}));
    mInsert->AssignInsert(true, false);
    cRecordingObject late("Late Subscriber", 3);
    late.mPassToBase = false;

    for (UWORD method : {kAssigned, kBypass, kLevelMode})
    {
        // The last argument asks for the current value as well. One subscription is made per
        // method, so the values arrive in the order of the loop: assigned 1, bypass 1, level mode
        // 2.
        Subscribe(Insert(), kLocalConnection, late.GetHandle(), method, method, true);
    }

    const std::vector<sReceivedMessage> values = Parameters(late);
    ASSERT_EQ(3u, values.size());
    EXPECT_EQ(Bytes({1}), values[0].mData);
    EXPECT_EQ(Bytes({1}), values[1].mData);
    EXPECT_EQ(Bytes({2}), values[2].mData);
    EXPECT_EQ((std::vector<UWORD>{kAssigned, kBypass, kLevelMode}), Methods(values));
}

TEST_F(InsertDriverTest, ResetReturnsToDigitalUnbypassedAndTellsOnlyWhenThatChangedAnything)
{
    CreateSettled();
    // A fresh insert already holds the defaults, so this reset changes nothing and must stay
    // silent.
    mInsert->Reset();
    DeliverAll();
    EXPECT_TRUE(Parameters(*mDisplay).empty());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_IDLE, Insert().GetMutingState());

    FromController(kBypass, Bytes({1}));
    FromController(kLevelMode, Bytes({2}));
    // Lets the phase of the two changes run out, so that the muting state found after the second
    // reset comes from that reset.
    Ticks(4);
    mDisplay->mReceived.clear();
    Deliver(kLocalConnection, mController->GetHandle(), Insert().GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES,
            Bytes({1}));

    mInsert->Reset();
    DeliverAll();

    EXPECT_FALSE(Insert().IsBypassed());
    EXPECT_EQ(INSERT_LEVEL_MODE_DIGITAL, Insert().GetLevelMode());
    EXPECT_TRUE(Insert().HasChanged());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_MUTING, Insert().GetMutingState());
    const std::vector<sReceivedMessage> told = Parameters(*mDisplay);
    // Both settings differed from the defaults, and both are told, the bypass before the level
    // mode.
    ASSERT_EQ(2u, told.size());
    EXPECT_EQ(kBypass, told[0].mMethod);
    EXPECT_EQ(Bytes({0}), told[0].mData);
    EXPECT_EQ(kLevelMode, told[1].mMethod);
    EXPECT_EQ(Bytes({0}), told[1].mData);
}

// The error names the method by its number, 12, so this text depends on the numbering in
// MethodNumbers.h.
TEST_F(InsertDriverTest, UnknownMethodsGoToTheNetObject)
{
    CreateSettled();
    const std::string errors = CaptureErrors([&] { FromController(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE); });
    EXPECT_TRUE(Contains(errors, "Unknown Method: 12")) << errors;
}

// ---------------------------------------------------------------- status

namespace
{
// A status is three bytes: version, bypass, level. In version 2 the level byte is the mode itself,
// 0 digital, 1 analogue, 2 minus 10 dBV. In version 1 it is a flag, where 0 means minus 10 dBV and
// 1 means digital.
struct sStatusCase
{
    const char* mLabel;
    QByteArray mStatus;
    bool mBypassed;
    eInsertLevelMode mLevelMode;
    bool mToldAndMuted; // a setting differed
    bool mChanged;      // the changed flag afterwards
    const char* mError; // null when none
};

void PrintTo(const sStatusCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class InsertStatusTest : public InsertDriverTest, public ::testing::WithParamInterface<sStatusCase>
{
};

// Each case starts from an insert at digital and not bypassed. {1, 1, 1} therefore changes only
// the bypass, as its level flag of 1 stands for the digital mode already held, while {2, 1, 1}
// changes both settings. A status with an unknown version or a missing byte leaves the settings
// and the changed flag as they were.
const sStatusCase kStatusCases[] = {
    {"Version2", Bytes({2, 1, 1}), true, INSERT_LEVEL_MODE_ANALOGUE, true, true, nullptr},
    {"Version1FalseIsMinus10", Bytes({1, 0, 0}), false, INSERT_LEVEL_MODE_MINUS_10_DBV, true, true, nullptr},
    {"Version1TrueIsDigital", Bytes({1, 1, 1}), true, INSERT_LEVEL_MODE_DIGITAL, true, true, nullptr},
    // Marked changed although nothing differed: a scene was applied.
    {"SameAsStored", Bytes({2, 0, 0}), false, INSERT_LEVEL_MODE_DIGITAL, false, true, nullptr},
    {"UnknownVersion", Bytes({3, 1, 1}), false, INSERT_LEVEL_MODE_DIGITAL, false, false, "insert version mismatch 3"},
    {"Short", Bytes({2, 1}), false, INSERT_LEVEL_MODE_DIGITAL, false, false, "Short message"},
};
} // namespace

TEST_P(InsertStatusTest, AppliesAStatusOfAKnownVersion)
{
    const sStatusCase& status = GetParam();
    CreateSettled();
    Deliver(kLocalConnection, mController->GetHandle(), Insert().GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES,
            Bytes({1}));

    const std::string errors = CaptureErrors([&] { FromController(M_ALL_SET_CURRENT_STORE, status.mStatus); });

    EXPECT_EQ(status.mBypassed, Insert().IsBypassed());
    EXPECT_EQ(status.mLevelMode, Insert().GetLevelMode());
    EXPECT_EQ(status.mChanged, Insert().HasChanged());
    EXPECT_EQ(status.mToldAndMuted ? cInsertNetObject::MUTING_STATE_MUTING : cInsertNetObject::MUTING_STATE_IDLE,
              Insert().GetMutingState());
    const std::vector<sReceivedMessage> told = Parameters(*mDisplay);
    if (status.mToldAndMuted)
    {
        // Both settings are told as soon as one of them differs. {1, 0, 0} leaves the bypass off
        // as it was, yet the display still gets the bypass message before the level mode.
        ASSERT_EQ(2u, told.size());
        EXPECT_EQ(kBypass, told[0].mMethod);
        EXPECT_EQ(Bytes({status.mBypassed ? 1 : 0}), told[0].mData);
        EXPECT_EQ(kLevelMode, told[1].mMethod);
        EXPECT_EQ(Bytes({int(status.mLevelMode)}), told[1].mData);
    }
    else
    {
        EXPECT_TRUE(told.empty());
    }
    if (status.mError != nullptr)
    {
        EXPECT_TRUE(Contains(errors, status.mError)) << errors;
    }
    else
    {
        EXPECT_TRUE(errors.empty()) << errors;
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, InsertStatusTest, ::testing::ValuesIn(kStatusCases),
                         [](const ::testing::TestParamInfo<sStatusCase>& info) { return info.param.mLabel; });

TEST_F(InsertDriverTest, StatusReplyGoesBackToTheAsker)
{
    CreateSettled();
    FromController(M_ALL_SET_CURRENT_STORE, Bytes({2, 1, 2}));
    // The asker sits on another connection and is not subscribed, so the reply has to find its way
    // by the connection and handle of the request, and it is looked for in the transport.
    constexpr UWORD kRemoteConnection = 3;
    constexpr UWORD kRemoteHandle = 77;
    mTransport.mSent.clear();

    Deliver(kRemoteConnection, kRemoteHandle, Insert().GetHandle(), M_ALL_GET_CURRENT_STORE);

    ASSERT_EQ(1u, mTransport.mSent.size());
    const sReceivedMessage& reply = mTransport.mSent[0];
    EXPECT_EQ(kRemoteConnection, reply.mConnectionId);
    EXPECT_EQ(kRemoteHandle, reply.mDestination);
    EXPECT_EQ(Insert().GetHandle(), reply.mSource);
    EXPECT_EQ(M_REPLY_OK, reply.mMethod);
    EXPECT_EQ(Bytes({2, 1, 2}), reply.mData);
}

TEST_F(InsertDriverTest, SceneRecallLeavesARecallFilteredInsertAlone)
{
    CreateSettled();
    mInsert->SetRecallFilter(true);

    // The filtered recall is dropped without an answer: the controller gets neither a reply nor an
    // error.
    FromController(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({2, 1, 1}));
    EXPECT_FALSE(Insert().IsBypassed());
    EXPECT_TRUE(Parameters(*mDisplay).empty());
    EXPECT_TRUE(mController->mReceived.empty());

    // The filter holds back only the conditional method; the plain one sets the status with the
    // filter still on.
    FromController(M_ALL_SET_CURRENT_STORE, Bytes({2, 1, 1}));
    EXPECT_TRUE(Insert().IsBypassed());

    mInsert->SetRecallFilter(false);
    FromController(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({2, 0, 2}));
    EXPECT_FALSE(Insert().IsBypassed());
    EXPECT_EQ(INSERT_LEVEL_MODE_MINUS_10_DBV, Insert().GetLevelMode());
}

TEST_F(InsertDriverTest, StoreUpdateWhileTrackingAnswersEmptyUntilSomethingChanges)
{
    CreateSettled();
    // Sends one update request and returns its answer. The list is cleared first, so relayed
    // parameters are not counted. The check is non-fatal because the lambda returns a value, and
    // an empty message stands in when no answer came.
    const auto update = [&] {
        mController->mReceived.clear();
        FromController(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
        EXPECT_EQ(1u, mController->mReceived.size());
        return mController->mReceived.empty() ? sReceivedMessage{} : mController->mReceived.back();
    };

    FromController(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    sReceivedMessage answer = update();
    EXPECT_EQ(M_REPLY_FAIL, answer.mMethod);
    EXPECT_TRUE(answer.mData.isEmpty());

    // The display makes this change, so the controller gets a relay of it, which update() drops
    // before it asks.
    Deliver(kLocalConnection, mDisplay->GetHandle(), Insert().GetHandle(), kLevelMode, Bytes({1}));
    answer = update();
    EXPECT_EQ(M_REPLY_OK, answer.mMethod);
    EXPECT_EQ(Bytes({2, 0, 1}), answer.mData);

    // Tracking off: always the whole status, changed or not.
    FromController(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    answer = update();
    EXPECT_EQ(M_REPLY_OK, answer.mMethod);
    EXPECT_EQ(Bytes({2, 0, 1}), answer.mData);
}

// ---------------------------------------------------------------- storage

TEST_F(InsertDriverTest, SettingsSurviveARestartUnlessDefaultsAreForced)
{
    CreateSettled();
    FromController(kBypass, Bytes({1}));
    FromController(kLevelMode, Bytes({2}));
    // The insert was given a reference to the storage, so it goes first and the storage after it.
    // Opening the storage anew means that the settings found afterwards were read back and not
    // just left in memory. Three ticks bring the new insert to the point where the next one
    // applies its words.
    const auto restart = [&](bool forceDefaults) {
        mInsert.reset();
        mStorage.reset();
        OpenStorage();
        mDSP.Clear();
        Create(true, forceDefaults);
        Ticks(3);
    };

    restart(false);
    EXPECT_TRUE(Insert().IsBypassed());
    EXPECT_EQ(INSERT_LEVEL_MODE_MINUS_10_DBV, Insert().GetLevelMode());
    EXPECT_FALSE(Insert().HasChanged());
    // These are the words of a bypass at minus 10 dBV, so the stored settings reach the processor
    // and not only the getters. Loading them does not count as a change.
    const std::vector<sPathWord> storedWords = {
        {PATH_RETURN, 0}, {PATH_BYPASS, 0x10000000}, {PATH_SEND, Kept(0x107A213C)}};
    EXPECT_EQ(storedWords, TickWords());

    // The storage still holds bypass and level mode 2 from the run before, so finding the defaults
    // here shows that forcing them overrides stored values.
    restart(true);
    EXPECT_FALSE(Insert().IsBypassed());
    EXPECT_EQ(INSERT_LEVEL_MODE_DIGITAL, Insert().GetLevelMode());
    EXPECT_EQ(kOwnSignal, TickWords());
}
