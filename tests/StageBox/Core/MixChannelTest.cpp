/*
 * Tests how a mix channel builds, drives and tears down the seven processing blocks of one mix
 * bus, and then tests its delay driver alone. A table gives each block's name pattern, parameter
 * count and class, and the blocks are looked up by the name made from that table and a bus
 * description, so a wrong name fails a test just as a missing object does. The fixture owns the
 * mix processor, the optional name and colour manager and the channels. Operations go through the
 * channel, and their effect is read from recorded processing calls, recorded DSP writes, messages
 * sent to a display or the blocks' own state. Set-up can leave traces in those recordings, so
 * several tests clear them just before the step they measure.
 */
#include "StageBox/Core/MixChannel.h"

#include "Common/StageBox/MixSceneSafeRecallFilter.h"
#include "Common/StageBox/NameColourManager.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/AudioChannelType.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/Delay.h"
#include "StageBox/Core/DigitalAttenuator.h"
#include "StageBox/Core/DigitalAttenuatorDriver.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/GraphicEQDriver.h"
#include "StageBox/Core/GraphicEQUnit.h"
#include "StageBox/Core/InsertDriver.h"
#include "StageBox/Core/InsertNetObject.h"
#include "StageBox/Core/MixDelayDriver.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/ParametricEQUnit.h"
#include "StageBox/Core/SideChainSelect.h"
#include "StageBox/Core/SideChainSelectDriver.h"
#include "tests/StageBox/Core/InputChannelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{
// The order is the order in which a channel creates its blocks, and each value is also the index
// into kBlocks. Moving an entry means moving its table row and changes what the handle check
// expects.
enum eBlock
{
    ATTENUATOR,
    EQ,
    GRAPHIC_EQ,
    COMPRESSOR,
    COMPRESSOR_SOURCE,
    INSERT,
    DELAY,
    // Must stay last: it sizes kBlocks and ends the loops over all blocks.
    BLOCK_COUNT,
};

// The format takes the bus kind, the number from one and the side, in that order. The count is the
// number of parameters the object must report, and the last entry tests its class.
const sBlock kBlocks[BLOCK_COUNT] = {
    {"Digital Attenuator, %s Channel %02d %s", 4, IsA<cDigitalAttenuator>},
    {"Parametric EQ, %s Channel %02d %s", 35, IsA<cParametricEQUnit>},
    {"Graphic EQ, %s Channel %02d %s", 165, IsA<cGraphicEQUnit>},
    {"Compressor, %s Channel %02d %s", 61, IsA<cCompressor>},
    {"Compressor side chain source, %s Channel %02d %s", 1, IsA<cSideChainSelect>},
    {"Insert, %s Channel %02d %s", 3, IsA<cInsertNetObject>},
    {"Mix Delay, %s Channel %02d %s", 3, IsA<cDelay>},
};

// One bus as the audio core describes it.
struct sBus
{
    // Becomes part of the generated test name, so for gtest it must be unique within a suite and
    // hold no spaces or punctuation.
    const char* mLabel;
    // Index of the bus among all mixes, 0 to 55. It selects the processor addresses.
    UBYTE mMix;
    // Index of the bus within its kind, from zero. It shows up in the names as one more, so 27
    // reads as "28".
    UBYTE mNumber;
    const char* mKind;
    // Empty for a mono bus, which leaves a trailing space in the block names.
    const char* mSide;
};

// gtest finds this by argument lookup and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const sBus& bus, std::ostream* out)
{
    *out << bus.mLabel;
}

const sBus kMonoGroup1{"MonoGroup1", 0, 0, "Mono Group", ""};
// Mix 9 with number 0: the two indices differ, so a channel that confused them would be caught.
const sBus kStereoAux1Right{"StereoAux1Right", 9, 0, "Stereo Aux", "Right"};

class MixChannelTest : public cInputChannelFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the mix processor is built on its driver.
        cInputChannelFixture::SetUp();
        mMixProcessor = std::make_unique<cFPGAMixProc>(&mDriver);
        // Drops whatever was written up to here, so that the tests start from an empty record.
        mDSP.Clear();
    }
    void DestroyObjectsUnderTest() override
    {
        // The channels hold plain pointers to the manager, so they have to go before it.
        mChannels.clear();
        mManager.reset();
    }

    // threshold 56: no bus is forced to its defaults.
    cMixChannel& Create(const sBus& bus, cNameColourManager* manager = nullptr, UBYTE threshold = 56)
    {
        // A bus is forced when its mix is at or above the threshold, and mix 55 is still below 56.
        // The channel is held through a pointer, so the returned reference stays valid when a
        // later Create() makes the vector grow.
        mChannels.push_back(std::make_unique<cMixChannel>(bus.mMix, manager, *mStorage, bus.mNumber, bus.mKind,
                                                          mMixProcessor.get(), mDelayUnit.get(), Mapper(), threshold,
                                                          bus.mSide));
        return *mChannels.back();
    }
    cNameColourManager& Manager()
    {
        // Built on first use, so a test that never asks for a manager has none. Later calls return
        // the same object, which lets tests compare its address and read its flags.
        if (!mManager)
        {
            mManager = std::make_unique<cNameColourManager>("Mono Group Channel Name Colour Manager", 56,
                                                            RGB_LED_BLUE, "", *mStorage, 1);
        }
        return *mManager;
    }

    static std::string Name(eBlock block, const sBus& bus)
    {
        // For kStereoAux1Right and DELAY the result is "Mix Delay, Stereo Aux Channel 01 Right". A
        // name longer than 127 characters would be cut short and then not be found.
        char text[128];
        snprintf(text, sizeof(text), kBlocks[block].mName, bus.mKind, bus.mNumber + 1, bus.mSide);
        return text;
    }

    template <typename T>
    static T& Block(eBlock block, const sBus& bus)
    {
        // T has to match the block's class in kBlocks; the name alone selects the object.
        return Required<T>(Name(block, bus));
    }

    static const cMixDelayDriver& DelayDriver(const sBus& bus)
    {
        // The cast is unchecked. It relies on the channel giving its delay object a
        // cMixDelayDriver, which the base type returned by GetDriver() doesn't show.
        return static_cast<const cMixDelayDriver&>(*Block<cDelay>(DELAY, bus).GetDriver());
    }

    static bool RecallFiltered(eBlock block, const sBus& bus)
    {
        // Each class is named in full to reach its own mRecallFilter, so a new block needs its own
        // case here.
        switch (block)
        {
        case ATTENUATOR:
            return Block<cDigitalAttenuator>(block, bus).mRecallFilter;
        case EQ:
            return Block<cParametricEQUnit>(block, bus).mRecallFilter;
        case GRAPHIC_EQ:
            return Block<cGraphicEQUnit>(block, bus).mRecallFilter;
        case COMPRESSOR:
            return Block<cCompressor>(block, bus).mRecallFilter;
        case COMPRESSOR_SOURCE:
            return Block<cSideChainSelect>(block, bus).mRecallFilter;
        case INSERT:
            return Block<cInsertNetObject>(block, bus).mRecallFilter;
        case DELAY:
            return Block<cDelay>(block, bus).mRecallFilter;
        case BLOCK_COUNT:
            break;
        }
        return false;
    }

    // A display that follows the insert's parameter.
    void SubscribeDisplay(const sBus& bus, UWORD method)
    {
        // The qualified name is needed because this overload hides the one in the base class;
        // without it the call would look for a match here.
        cInputChannelFixture::SubscribeDisplay(Block<cInsertNetObject>(INSERT, bus), method);
    }

    // Members are destroyed in reverse order, so channels go first, then the manager, then the
    // processor the channels point to. Keep this declaration order.
    std::unique_ptr<cFPGAMixProc> mMixProcessor;
    std::unique_ptr<cNameColourManager> mManager;
    std::vector<std::unique_ptr<cMixChannel>> mChannels;
};

// Runs the same checks for several buses, each described by an sBus.
class MixChannelBusTest : public MixChannelTest, public ::testing::WithParamInterface<sBus>
{
};
} // namespace

// ---------------------------------------------------------------- the blocks of a bus

TEST_P(MixChannelBusTest, EachBlockIsNamedAfterItsBusAndBuiltOnItsMix)
{
    const sBus& bus = GetParam();
    const UBYTE mix = bus.mMix;
    const cFPGAMixProc& processor = *mMixProcessor;
    Create(bus);

    // Starting from zero also demands that the first block has a handle other than zero.
    UWORD previous = 0;
    for (int block = 0; block < BLOCK_COUNT; ++block)
    {
        const std::string name = Name(eBlock(block), bus);
        // Looked up as the common base class, so a missing object and an object of the wrong class
        // are reported as separate failures.
        cNetObject* object = Find<cNetObject>(name);
        // Has to stop the test, because the checks below dereference the object.
        ASSERT_NE(nullptr, object) << name;
        EXPECT_TRUE(kBlocks[block].mIsOfItsClass(object)) << name;
        EXPECT_EQ(kBlocks[block].mParameters, object->GetNumberOfParameters()) << name;
        // A fresh registry hands out handles in creation order.
        EXPECT_GT(object->GetHandle(), previous) << name;
        previous = object->GetHandle();
    }

    // From here on each driver's addresses are compared with what the processor returns for this
    // mix. A block built on a neighbouring mix, or on the bus number in place of the mix, fails
    // here.
    const cDigitalAttenuatorDriver& trim = *Block<cDigitalAttenuator>(ATTENUATOR, bus).GetDriver();
    EXPECT_EQ(mMixProcessor.get(), trim.GetProcessor());
    EXPECT_EQ(processor.GetExternalInputTrimCoefficientAddress(mix), trim.GetCoefficientAddress());
    EXPECT_FALSE(trim.IsS1d23Format());

    const cParametricEQUnit& eq = Block<cParametricEQUnit>(EQ, bus);
    const sParametricEQConstruction& built = eq.GetConstruction();
    EXPECT_EQ(4, built.mBands);
    EXPECT_EQ(1.0, built.mDivisor);
    // Compared exactly, not within a tolerance: the period must be the same double that this
    // division yields.
    EXPECT_EQ(1.0 / 96000.0, built.mSamplePeriod);
    EXPECT_EQ(96000.0, built.mSampleRate);
    EXPECT_EQ(0x10000000u, built.mCoefficientScale);
    EXPECT_FALSE(built.mHardwareBypassFlag);
    EXPECT_EQ("Mix Type PEQ Attributes", built.mAttributeSetName);
    EXPECT_FALSE(built.mRecomputeOlderStatus);
    EXPECT_TRUE(built.mEnabled);
    EXPECT_EQ(mMixProcessor.get(), eq.GetDriver()->GetProcessor());
    EXPECT_EQ(processor.GetPEQCoeffBase(mix), eq.GetDriver()->GetCoefficientBase());
    // With no hardware bypass flag in the construction, the driver has no flag address list either
    // and its word index stays at zero.
    EXPECT_EQ(nullptr, eq.GetDriver()->GetFlagAddressList());
    EXPECT_EQ(0, eq.GetDriver()->GetFlagWordIndex());

    const cGraphicEQDriver& graphic = *Block<cGraphicEQUnit>(GRAPHIC_EQ, bus).GetDriver();
    EXPECT_EQ(mMixProcessor.get(), graphic.GetProcessor());
    EXPECT_EQ(processor.GetGEQCoeffBase(mix), graphic.GetCoefficientBase());
    EXPECT_EQ(processor.GetGEQDryBypassParamAddress(mix), graphic.GetDryBypassAddress());
    EXPECT_EQ(processor.GetGEQWetBypassParamAddress(mix), graphic.GetWetBypassAddress());

    const cCompressorDriver& compressor = *Block<cCompressor>(COMPRESSOR, bus).GetDriver();
    EXPECT_EQ(mMixProcessor.get(), compressor.GetProcessor());
    EXPECT_EQ(processor.GetCompParameterBase(mix), compressor.GetAddressList());
    EXPECT_EQ(processor.GetCompSideChainPEQAddress(mix), compressor.GetSideChainBase());
    EXPECT_EQ(mix, compressor.GetChannelIndex());

    const cSideChainSelect& source = Block<cSideChainSelect>(COMPRESSOR_SOURCE, bus);
    EXPECT_EQ(Mapper(), source.GetChannelMapper());
    EXPECT_EQ(AUDIO_CHANNEL_TYPE_MIX, source.GetChannelType());
    EXPECT_EQ(mix, source.GetNumber());
    EXPECT_TRUE(source.IsForCompressor());
    // All mixes share one flag address list. The mix picks the word, while the first two entries
    // of the list give the positions of the stereo and the own-signal flag.
    EXPECT_EQ(mix, source.GetDriver()->GetFlagWordIndex());
    EXPECT_EQ(processor.GetMixFlagAddressList()->mAddress[0], source.GetDriver()->GetStereoFlagPosition());
    EXPECT_EQ(processor.GetMixFlagAddressList()->mAddress[1], source.GetDriver()->GetOwnSignalFlagPosition());

    const cInsertDriver& insert = *Block<cInsertNetObject>(INSERT, bus).GetDriver();
    EXPECT_EQ(mMixProcessor.get(), insert.GetProcessor());
    EXPECT_EQ(processor.GetInsertSendParameterAddress(mix), insert.GetSendAddress());
    EXPECT_EQ(processor.GetInsertReturnParameterAddress(mix), insert.GetReturnAddress());
    EXPECT_EQ(processor.GetInsertBypassParameterAddress(mix), insert.GetBypassAddress());

    EXPECT_EQ(mDelayUnit.get(), DelayDriver(bus).GetDelayUnit());
    // The driver keeps the plain mix number. The shift past the input channels appears only in the
    // address it writes, which the delay tests check.
    EXPECT_EQ(mix, DelayDriver(bus).GetChannel());
}

// Covers the first mix and the last, 55, as well as mono, left and right sides. In all but the
// first case the mix differs from the number within the kind.
INSTANTIATE_TEST_SUITE_P(Buses, MixChannelBusTest,
                         ::testing::Values(kMonoGroup1, kStereoAux1Right,
                                           sBus{"Main2Left", 40, 1, "Main", "Left"},
                                           sBus{"LastStereoMatrixRight", 55, 27, "Stereo Matrix", "Right"}),
                         [](const ::testing::TestParamInfo<sBus>& info) { return info.param.mLabel; });

TEST_F(MixChannelTest, NamesCarryKindNumberFromOneAndSideAndAMonoBusEndsInASpace)
{
    Create(kStereoAux1Right);
    // Number 11 must be shown as 12, which also checks a number that needs no leading zero.
    Create(sBus{"MonoMatrix12", 30, 11, "Mono Matrix", ""});

    for (const char* name : {"Digital Attenuator, Stereo Aux Channel 01 Right",
                             "Parametric EQ, Stereo Aux Channel 01 Right", "Graphic EQ, Stereo Aux Channel 01 Right", "Compressor, Stereo Aux Channel 01 Right",
                             "Compressor side chain source, Stereo Aux Channel 01 Right",
                             "Insert, Stereo Aux Channel 01 Right", "Mix Delay, Stereo Aux Channel 01 Right",
                             "Mix Delay, Mono Matrix Channel 12 ", "Insert, Mono Matrix Channel 12 "})
    {
        EXPECT_NE(nullptr, Find<cNetObject>(name)) << name;
    }
    // The lookup is exact: without the trailing space of a mono bus the name finds nothing. Code
    // that looks up these objects by name depends on that space.
    EXPECT_EQ(nullptr, Find<cNetObject>("Mix Delay, Mono Matrix Channel 12"));
    // Numbers in names start at one, so there is no channel 00 even though the bus number is 0.
    EXPECT_EQ(nullptr, Find<cNetObject>("Mix Delay, Stereo Aux Channel 00 Right"));
}

namespace
{
// One pairing of mix and threshold, with the outcome expected for forced defaults.
struct sThresholdCase
{
    const char* mLabel;
    UBYTE mMix;
    UBYTE mThreshold;
    bool mForced;
};

void PrintTo(const sThresholdCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class MixChannelThresholdTest : public MixChannelTest, public ::testing::WithParamInterface<sThresholdCase>
{
};
} // namespace

// The flag reaches every block that keeps it; the compressor and its source keep it nowhere yet.
TEST_P(MixChannelThresholdTest, BusesFromTheThresholdUpAreBuiltWithForcedDefaults)
{
    const sThresholdCase& threshold = GetParam();
    // The number repeats the mix here; only the mix is compared with the threshold.
    const sBus bus{"Bus", threshold.mMix, threshold.mMix, "Mono Aux", ""};
    Create(bus, nullptr, threshold.mThreshold);

    // Each block is asked in its own way: the attenuator and the delay through their drivers, the
    // parametric EQ through its construction data, the graphic EQ directly.
    EXPECT_EQ(threshold.mForced, Block<cDigitalAttenuator>(ATTENUATOR, bus).GetDriver()->GetForceDefaults());
    EXPECT_EQ(threshold.mForced, Block<cParametricEQUnit>(EQ, bus).GetConstruction().mForceDefaults);
    EXPECT_EQ(threshold.mForced, Block<cGraphicEQUnit>(GRAPHIC_EQ, bus).GetForceDefaults());
    EXPECT_EQ(threshold.mForced, DelayDriver(bus).GetForceDefaults());
}

// The comparison includes the threshold itself: 9 against 10 is not forced, 10 against 10 is. A
// threshold of 0 therefore forces every mix, starting with mix 0.
INSTANTIATE_TEST_SUITE_P(Thresholds, MixChannelThresholdTest,
                         ::testing::Values(sThresholdCase{"BelowTheThreshold", 9, 10, false},
                                           sThresholdCase{"AtTheThreshold", 10, 10, true},
                                           sThresholdCase{"AboveTheThreshold", 11, 10, true},
                                           sThresholdCase{"ThresholdZeroForcesMixZero", 0, 0, true}),
                         [](const ::testing::TestParamInfo<sThresholdCase>& info) { return info.param.mLabel; });

// The insert keeps its bypass in storage: only a forced rebuild after a restart loses it.
TEST_F(MixChannelTest, ForcedDefaultsClearWhatTheInsertKeptAcrossARestart)
{
    for (const bool forced : {false, true})
    {
        SCOPED_TRACE(forced);
        // The channels refer to the storage, so they have to be destroyed before it is closed and
        // opened again.
        mChannels.clear();
        mStorage.reset();
        OpenStorage();
        // Resets the storage at the start of each pass, so that the second pass doesn't build on
        // the bypass stored by the first.
        mStorage->Reset();
        Create(kMonoGroup1);
        // Sets the bypass as a message to the insert's handle, the way a remote change arrives,
        // and not by a direct call.
        Deliver(kLocalConnection, kRegistryHandle, Block<cInsertNetObject>(INSERT, kMonoGroup1).GetHandle(),
                cInsertNetObject::kBypassParameter, Bytes({1}));
        // Without this the forced pass could succeed merely because the bypass had never been set.
        ASSERT_TRUE(Block<cInsertNetObject>(INSERT, kMonoGroup1).IsBypassed());

        // The restart: the same steps as above but with no Reset(), so the stored bypass is there
        // for the new channel to read.
        mChannels.clear();
        mStorage.reset();
        OpenStorage();
        // Mix 0 is forced by threshold 0 and left alone by 56, so only the threshold differs
        // between the passes.
        Create(kMonoGroup1, nullptr, forced ? 0 : 56);

        EXPECT_EQ(!forced, Block<cInsertNetObject>(INSERT, kMonoGroup1).IsBypassed());
    }
}

TEST_F(MixChannelTest, MixBeyondTheFiftySixIsRefusedWithoutBlocks)
{
    // The first mix past the valid range of 0 to 55.
    const sBus bus{"Mix56", 56, 0, "Mono Aux", ""};
    const std::string errors = CaptureErrors([&] { Create(bus, &Manager()); });
    // The reference returned by Create() stays inside the lambda, so the channel is fetched from
    // the list. It exists even though it was refused.
    cMixChannel& channel = *mChannels.back();

    EXPECT_TRUE(Contains(errors, "Mix 56 does not exist")) << errors;
    EXPECT_FALSE(channel.HasBlocks());
    for (int block = 0; block < BLOCK_COUNT; ++block)
    {
        EXPECT_EQ(nullptr, Find<cNetObject>(Name(eBlock(block), bus))) << Name(eBlock(block), bus);
    }
    sMixSceneSafeRecallFilter everything;
    // Sets each flag, so that a filter change would touch any block, and the manager too, if the
    // channel didn't stop early.
    for (bool& flag : everything.mFlags)
    {
        flag = true;
    }
    // Every operation has to be harmless on a channel without blocks. The ticks then give delayed
    // work a chance to show up.
    channel.Reset();
    channel.NewInputStereoConfiguration();
    channel.RecallFilterChanged(everything);
    channel.AssignInsert(true, true);
    channel.MuteExternalInput(-16384);
    channel.TemporarilySetToZerodBExternalInput();
    channel.UnMuteExternalInput();
    Ticks(4);
    EXPECT_TRUE(mCalls.GetCalls().empty());
    EXPECT_TRUE(mDSP.GetWrites().empty());
    // The channel was given the manager and the name flag was set, yet strip 0 stays unfiltered: a
    // refused channel doesn't pass filters on to the manager either.
    EXPECT_FALSE(Manager().GetChannelNameFilter(false, 0));
}

TEST_F(MixChannelTest, WithoutAMixProcessorTheBlocksExistButWriteNothing)
{
    const std::string errors = CaptureErrors([&] {
        // Built directly because Create() always passes the fixture's processor. The delay unit is
        // still given, so only the mix processor is missing.
        mChannels.push_back(std::make_unique<cMixChannel>(3, nullptr, *mStorage, 3, "Mono Group", nullptr,
                                                          mDelayUnit.get(), Mapper(), 56, ""));
    });
    // Describes the channel built above so that its blocks can be found; number 3 gives "Channel
    // 04".
    const sBus bus{"MonoGroup4", 3, 3, "Mono Group", ""};
    cMixChannel& channel = *mChannels.back();

    EXPECT_TRUE(Contains(errors, "Mix 3 has no mix processor")) << errors;
    ASSERT_TRUE(channel.HasBlocks());
    // The blocks fall back to null pointers and to position 0 where they would otherwise take
    // addresses from the processor.
    EXPECT_EQ(nullptr, Block<cCompressor>(COMPRESSOR, bus).GetDriver()->GetAddressList());
    EXPECT_EQ(nullptr, Block<cGraphicEQUnit>(GRAPHIC_EQ, bus).GetDriver()->GetProcessor());
    EXPECT_EQ(0, Block<cSideChainSelect>(COMPRESSOR_SOURCE, bus).GetDriver()->GetStereoFlagPosition());

    // Changes the insert and lets four ticks pass, so that the switch-over would write if it had a
    // processor. The assigned state still changes.
    channel.AssignInsert(true, false);
    Ticks(4);
    EXPECT_TRUE(Block<cInsertNetObject>(INSERT, bus).IsAssigned());
    // The delay unit is a processor of its own: only its delay length is written.
    EXPECT_EQ(NonDelayUnitWrites(), 0u);
}

// ---------------------------------------------------------------- operations

TEST_F(MixChannelTest, ResetReturnsEveryBlockToItsDefaultsInOrder)
{
    cMixChannel& channel = Create(kMonoGroup1);
    // A neighbouring bus. The call list below is compared as a whole, so a call that reached this
    // bus would fail the test.
    Create(sBus{"MonoGroup2", 1, 1, "Mono Group", ""});
    const UWORD insert = Block<cInsertNetObject>(INSERT, kMonoGroup1).GetHandle();
    // Bypass is set before the display subscribes, so the display isn't told of this change, only
    // of the one made by the reset.
    Deliver(kLocalConnection, kRegistryHandle, insert, cInsertNetObject::kBypassParameter, Bytes({1}));
    SubscribeDisplay(kMonoGroup1, cInsertNetObject::kBypassParameter);
    mCalls.Clear();

    channel.Reset();
    // Messages are queued, so the display has nothing to read until they are delivered.
    DeliverAll();

    // The graphic EQ's type goes back to its default too.
    EXPECT_EQ((std::vector<sProcessingCall>{{Name(ATTENUATOR, kMonoGroup1), PROCESSING_CALL_DEFAULTS, 0},
                                            {Name(EQ, kMonoGroup1), PROCESSING_CALL_DEFAULTS, 0},
                                            {Name(GRAPHIC_EQ, kMonoGroup1), PROCESSING_CALL_DEFAULTS, 1},
                                            {Name(COMPRESSOR_SOURCE, kMonoGroup1), PROCESSING_CALL_DEFAULTS, 0},
                                            {Name(DELAY, kMonoGroup1), PROCESSING_CALL_DEFAULTS, 0}}),
              mCalls.GetCalls());
    // The insert isn't in the call list above. Its reset is checked by the bypass going back to
    // off and by the single message that tells the display.
    EXPECT_FALSE(Block<cInsertNetObject>(INSERT, kMonoGroup1).IsBypassed());
    const std::vector<sReceivedMessage> told = Parameters(*mDisplay);
    // Stops the test before the first element is read from a list that may be empty.
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(insert, told[0].mSource);
    EXPECT_EQ(Bytes({0}), told[0].mData);
}

TEST_F(MixChannelTest, NewInputStereoConfigurationRefreshesOnlyTheSideChainSource)
{
    cMixChannel& channel = Create(kStereoAux1Right);
    // Its side chain source must stay out of the list, which names only the block of the first
    // bus.
    Create(kMonoGroup1);
    mCalls.Clear();

    channel.NewInputStereoConfiguration();

    EXPECT_EQ((std::vector<sProcessingCall>{
                  {Name(COMPRESSOR_SOURCE, kStereoAux1Right), PROCESSING_CALL_REFRESH_SOURCE, 0}}),
              mCalls.GetCalls());
}

// The external input of a bus reaches only its attenuator, in the order the calls come.
TEST_F(MixChannelTest, ExternalInputMutesReachOnlyTheAttenuator)
{
    cMixChannel& channel = Create(kStereoAux1Right);
    Create(kMonoGroup1);
    mCalls.Clear();

    channel.MuteExternalInput(-16384);
    channel.TemporarilySetToZerodBExternalInput();
    channel.UnMuteExternalInput();
    // Uses a different gain from the first mute. The recorded calls don't carry the gain, so this
    // difference is what lets the check below tell which mute counted last.
    channel.MuteExternalInput(-32767);

    const std::string attenuator = Name(ATTENUATOR, kStereoAux1Right);
    EXPECT_EQ((std::vector<sProcessingCall>{{attenuator, PROCESSING_CALL_MUTE, 0},
                                            {attenuator, PROCESSING_CALL_TEMPORARILY_SET_TO_ZERO_DB, 0},
                                            {attenuator, PROCESSING_CALL_UNMUTE, 0},
                                            {attenuator, PROCESSING_CALL_MUTE, 0}}),
              mCalls.GetCalls());
    EXPECT_EQ(-32767, Block<cDigitalAttenuator>(ATTENUATOR, kStereoAux1Right).GetMuteGain());
    // The neighbouring bus was never muted and keeps a gain of 0.
    EXPECT_EQ(0, Block<cDigitalAttenuator>(ATTENUATOR, kMonoGroup1).GetMuteGain());
}

// ---------------------------------------------------------------- recall filters

namespace
{
// One filter flag, the blocks it must affect and whether it must reach the name and colour
// manager.
struct sRecallFilterCase
{
    const char* mLabel;
    // Index into the filter's mFlags array.
    UWORD mFlag;
    std::vector<eBlock> mFiltered;
    bool mNameAndColour;
};

void PrintTo(const sRecallFilterCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class MixChannelRecallFilterTest : public MixChannelTest, public ::testing::WithParamInterface<sRecallFilterCase>
{
};

// Mostly one flag for one block. The compressor flag covers two, because the side chain source is
// an object of its own.
const sRecallFilterCase kRecallFilterCases[] = {
    {"ExternalInputTrim", sMixSceneSafeRecallFilter::EXTERNAL_INPUT_TRIM, {ATTENUATOR}, false},
    {"Insert", sMixSceneSafeRecallFilter::INSERT, {INSERT}, false},
    {"ParametricEQ", sMixSceneSafeRecallFilter::PARAMETRIC_EQ, {EQ}, false},
    {"Compressor", sMixSceneSafeRecallFilter::COMPRESSOR, {COMPRESSOR, COMPRESSOR_SOURCE}, false},
    {"GraphicEQ", sMixSceneSafeRecallFilter::GRAPHIC_EQ, {GRAPHIC_EQ}, false},
    {"Delay", sMixSceneSafeRecallFilter::DELAY, {DELAY}, false},
    {"NameAndColour", sMixSceneSafeRecallFilter::NAME_AND_COLOUR, {}, true},
    // The mixer's own flags are none of the blocks' business.
    {"Mute", sMixSceneSafeRecallFilter::MUTE, {}, false},
    {"SourcePoint", sMixSceneSafeRecallFilter::SOURCE_POINT, {}, false},
};
} // namespace

TEST_P(MixChannelRecallFilterTest, FlagKeepsOnlyItsObjectsOutOfSceneRecalls)
{
    const sBus bus{"MonoGroup5", 4, 4, "Mono Group", ""};
    cMixChannel& channel = Create(bus, &Manager());
    sMixSceneSafeRecallFilter filter;
    // Just one flag is set, so any other block that turns out filtered shows a wrong mapping.
    filter.mFlags[GetParam().mFlag] = true;

    channel.RecallFilterChanged(filter);

    const std::set<eBlock> filtered(GetParam().mFiltered.begin(), GetParam().mFiltered.end());
    // Goes through all blocks, not just the expected ones, so both a missing and an extra filter
    // are found.
    for (int block = 0; block < BLOCK_COUNT; ++block)
    {
        EXPECT_EQ(filtered.count(eBlock(block)) == 1, RecallFiltered(eBlock(block), bus)) << Name(eBlock(block), bus);
    }
    // The manager is indexed by the bus number, here 4. Strips 3 and 5 are checked to catch an
    // index that is off by one.
    EXPECT_EQ(GetParam().mNameAndColour, Manager().GetChannelNameFilter(false, 4));
    EXPECT_EQ(GetParam().mNameAndColour, Manager().GetChannelColourFilter(false, 4));
    EXPECT_FALSE(Manager().GetChannelNameFilter(false, 3));
    EXPECT_FALSE(Manager().GetChannelNameFilter(false, 5));

    // Clearing the flag must release the blocks again; a channel that only ever switched filters
    // on would fail here.
    filter.mFlags[GetParam().mFlag] = false;
    channel.RecallFilterChanged(filter);
    for (int block = 0; block < BLOCK_COUNT; ++block)
    {
        EXPECT_FALSE(RecallFiltered(eBlock(block), bus)) << Name(eBlock(block), bus);
    }
    EXPECT_FALSE(Manager().GetChannelNameFilter(false, 4));
}

INSTANTIATE_TEST_SUITE_P(Flags, MixChannelRecallFilterTest, ::testing::ValuesIn(kRecallFilterCases),
                         [](const ::testing::TestParamInfo<sRecallFilterCase>& info) { return info.param.mLabel; });

// The right bus of a stereo pair has no manager: its left bus's channel sets the strip's flag.
TEST_F(MixChannelTest, RightBusOfAStereoPairHasNoNameAndColourManagerToSet)
{
    // Mixes 8 and 9 form the pair and share number 0, so both belong to strip 0 and their block
    // names differ only in the side.
    const sBus left{"StereoAux1Left", 8, 0, "Stereo Aux", "Left"};
    cMixChannel& leftChannel = Create(left, &Manager());
    cMixChannel& rightChannel = Create(kStereoAux1Right);
    EXPECT_EQ(&Manager(), leftChannel.GetNameColourManager());
    EXPECT_EQ(nullptr, rightChannel.GetNameColourManager());
    sMixSceneSafeRecallFilter filter;
    filter.mFlags[sMixSceneSafeRecallFilter::NAME_AND_COLOUR] = true;
    filter.mFlags[sMixSceneSafeRecallFilter::DELAY] = true;

    // The right channel goes first, while strip 0 is still unfiltered. Its delay takes the filter,
    // but the strip's name must not change until the left channel gets the same filter.
    rightChannel.RecallFilterChanged(filter);

    EXPECT_TRUE(RecallFiltered(DELAY, kStereoAux1Right));
    EXPECT_FALSE(RecallFiltered(DELAY, left));
    EXPECT_FALSE(Manager().GetChannelNameFilter(false, 0));

    leftChannel.RecallFilterChanged(filter);
    EXPECT_TRUE(Manager().GetChannelNameFilter(false, 0));
}

// ---------------------------------------------------------------- insert

TEST_F(MixChannelTest, PatchingTheInsertInformsItsAssignedParameterAndEveryChangeRestartsTheSwitchOver)
{
    cMixChannel& channel = Create(kMonoGroup1);
    cInsertNetObject& insert = Block<cInsertNetObject>(INSERT, kMonoGroup1);
    SubscribeDisplay(kMonoGroup1, cInsertNetObject::kAssignedParameter);
    // Gives a switch-over time to run before the state is checked. A state still left at muting
    // would hide whether the next change restarts it.
    Ticks(4);
    // Delivers right after each change, so the display's message count is up to date when it is
    // checked.
    const auto assign = [&](bool patched, bool fxInsert) {
        channel.AssignInsert(patched, fxInsert);
        DeliverAll();
    };

    // Nothing changes here, so there is neither a message nor a switch-over.
    assign(false, false);
    EXPECT_TRUE(Parameters(*mDisplay).empty());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_IDLE, insert.GetMutingState());

    assign(true, false);
    ASSERT_EQ(1u, Parameters(*mDisplay).size());
    EXPECT_EQ(Bytes({1}), Parameters(*mDisplay)[0].mData);
    EXPECT_TRUE(insert.IsAssigned());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_MUTING, insert.GetMutingState());

    // Only the FX flag changes: no word to tell, but the switch-over runs again.
    Ticks(4);
    assign(true, true);
    // The display's messages add up over the test: still one means that the second change sent
    // nothing.
    EXPECT_EQ(1u, Parameters(*mDisplay).size());
    EXPECT_TRUE(insert.IsInternal());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_MUTING, insert.GetMutingState());

    // The switch-over writes the mix's own insert words.
    mDSP.Clear();
    Ticks(4);
    const UWORD bypass = mMixProcessor->GetInsertBypassParameterAddress(0);
    // The loop below would pass on an empty record, so at least one write to the bypass word is
    // demanded first.
    EXPECT_FALSE(mDSP.GetWritesTo(FPGA_MIX_PROCESSOR, bypass).empty());
    for (const sDSPWrite& write : mDSP.GetWrites())
    {
        EXPECT_TRUE(write.mAddress == bypass || write.mAddress == mMixProcessor->GetInsertSendParameterAddress(0) ||
                    write.mAddress == mMixProcessor->GetInsertReturnParameterAddress(0))
            << ::testing::PrintToString(write);
    }
}

// ---------------------------------------------------------------- delay

TEST_F(MixChannelTest, MixDelayOfMixZeroWritesDelayUnitChannelNinetySix)
{
    Create(kMonoGroup1);
    // Creating the channel may already write to the delay unit; clearing leaves just the write
    // made by SetDelay().
    mDSP.Clear();

    // Mix 0 goes to delay channel 96 + 0, and the length of 1000 samples is the value written.
    Block<cDelay>(DELAY, kMonoGroup1).GetDriver()->SetDelay(1000);

    EXPECT_EQ((std::vector<sDSPWrite>{
                  {0, FPGA_DELAY_UNIT, DSP_WRITE_COEFFICIENT, cFPGADelayUnit::GetChannelAddress(96), 1000, 1}}),
              mDSP.GetWrites());
}

// ---------------------------------------------------------------- teardown

TEST_F(MixChannelTest, DeletesItsBlocksInItsTeardownOrder)
{
    Create(kStereoAux1Right);
    std::vector<std::string> names;
    for (int block = 0; block < BLOCK_COUNT; ++block)
    {
        names.push_back(Name(eBlock(block), kStereoAux1Right));
    }
    std::vector<UWORD> expected;
    // The teardown order isn't the reverse of creation: the attenuator is created first but
    // deleted next to last, and the delay goes last in both orders.
    for (eBlock block : {EQ, GRAPHIC_EQ, COMPRESSOR, COMPRESSOR_SOURCE, INSERT, ATTENUATOR, DELAY})
    {
        // The handles are read while the blocks still exist, since they can't be looked up by name
        // afterwards.
        expected.push_back(Find<cNetObject>(Name(block, kStereoAux1Right))->GetHandle());
    }

    EXPECT_EQ(expected, DeletionOrder(names, [this] { mChannels.clear(); }));
    for (int block = 0; block < BLOCK_COUNT; ++block)
    {
        EXPECT_EQ(nullptr, Find<cNetObject>(Name(eBlock(block), kStereoAux1Right)));
    }
}

// ---------------------------------------------------------------- the delay driver alone

namespace
{
// Tests the driver without a channel, so mixes and delay units can be combined freely.
class MixDelayDriverTest : public cInputChannelFixture
{
protected:
    void DestroyObjectsUnderTest() override { mDelay.reset(); }

    // Reached as the delay object reaches it: through the base.
    cDelayDriver& Create(UBYTE mix, cFPGADelayUnit* delayUnit)
    {
        mDelay = std::make_unique<cMixDelayDriver>("Mix Delay, Mono Aux Channel 01 ", delayUnit, mix, *mStorage,
                                                   false);
        return *mDelay;
    }

    std::unique_ptr<cMixDelayDriver> mDelay;
};

// The expected delay channel is written out rather than computed, so the test doesn't repeat the
// driver's own sum.
struct sLengthCase
{
    UBYTE mMix;
    UWORD mSamples;
    UWORD mDelayChannel;
};
} // namespace

TEST_F(MixDelayDriverTest, WritesTheLengthIntoTheMixsChannelAfterTheInputs)
{
    // The channel is 96 plus the mix: 31 gives 127, 32 gives 128 and the last mix, 55, gives 151.
    // A length of 0 is written too and not skipped.
    const sLengthCase cases[] = {{0, 0, 96}, {0, 4800, 96}, {31, 1, 127}, {32, 2, 128}, {55, 9600, 151}};
    for (const sLengthCase& length : cases)
    {
        SCOPED_TRACE(int(length.mMix));
        mDSP.Clear();
        Create(length.mMix, mDelayUnit.get()).SetDelay(length.mSamples);

        const std::vector<sDSPWrite> writes = mDSP.GetWrites();
        ASSERT_EQ(1u, writes.size());
        EXPECT_EQ(FPGA_DELAY_UNIT, writes[0].mProcessor);
        EXPECT_EQ(cFPGADelayUnit::GetChannelAddress(length.mDelayChannel), writes[0].mAddress);
        EXPECT_EQ(length.mSamples, writes[0].mValue);
        // Create() builds the new driver before the assignment drops the old one. The reset keeps
        // two drivers of the same name from existing on one storage at once.
        mDelay.reset();
    }
}

// There are two kinds of silence: a missing delay unit is accepted without a word, while a mix
// outside the range is reported as an error.
TEST_F(MixDelayDriverTest, WritesNothingWithoutADelayUnitForNoMixOrWhenMuted)
{
    const struct
    {
        const char* mLabel;
        UBYTE mMix;
        bool mWithUnit;
        // Null means that no error at all may be reported.
        const char* mError;
    } cases[] = {
        {"NoDelayUnit", 3, false, nullptr},
        {"MixBeyondTheFiftySix", 56, true, "Mix 56 has no delay channel"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mLabel);
        cDelayDriver& driver = Create(testCase.mMix, testCase.mWithUnit ? mDelayUnit.get() : nullptr);
        const std::string errors = CaptureErrors([&] { driver.SetDelay(1000); });
        EXPECT_TRUE(testCase.mError != nullptr ? Contains(errors, testCase.mError) : errors.empty()) << errors;
        // Nothing is cleared in the test body, so this also shows that building the driver writes
        // nothing.
        EXPECT_TRUE(mDSP.GetWrites().empty());
        mDelay.reset();
    }
    cDelayDriver& driver = Create(3, mDelayUnit.get());
    // Here both the mix and the unit are valid, so the empty record comes from the mute and unmute
    // themselves, which don't write.
    driver.MuteDelay(-16384);
    driver.UnMuteDelay();
    EXPECT_TRUE(mDSP.GetWrites().empty());
}
