/*
 * Builds real input channels on the inert processor, delay unit and storage of the fixture and
 * checks them from outside, finding the blocks they make by their registered names. A test creates
 * one or more channels, drives a public operation, and then reads block state, the recorded
 * processing calls, the messages a display received or the writes that went to the DSP. One enum
 * and one table tie block, name, parameter count and class together, and the lookups go through
 * them. Parameterized suites run one test body over a table of operations, flags, inserts or
 * stereo sides. Call lists are compared in order, so the sequence in which a channel reaches its
 * blocks is part of what is tested.
 */
#include "StageBox/Core/InputChannel.h"

#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/AudioChannelType.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/Delay.h"
#include "StageBox/Core/DigitalAttenuator.h"
#include "StageBox/Core/DigitalAttenuatorDriver.h"
#include "StageBox/Core/DirectOutput.h"
#include "StageBox/Core/DirectOutputDriver.h"
#include "StageBox/Core/Gate.h"
#include "StageBox/Core/GateDriver.h"
#include "StageBox/Core/HighPassFilter.h"
#include "StageBox/Core/HighPassFilterDriver.h"
#include "StageBox/Core/InputDelayDriver.h"
#include "StageBox/Core/InsertDriver.h"
#include "StageBox/Core/InsertNetObject.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/ParametricEQUnit.h"
#include "StageBox/Core/PreampModel.h"
#include "StageBox/Core/PreampModelDriver.h"
#include "StageBox/Core/ProcessingOrderingSelect.h"
#include "StageBox/Core/ProcessingOrderingSelectDriver.h"
#include "StageBox/Core/SideChainPEQDriver.h"
#include "StageBox/Core/SideChainPEQNetObject.h"
#include "StageBox/Core/SideChainSelect.h"
#include "StageBox/Core/SideChainSelectDriver.h"
#include "StageBox/Core/StereoImage.h"
#include "StageBox/Core/StereoImageDriver.h"
#include "tests/StageBox/Core/InputChannelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{
// The blocks of an input as the engine names them, in the order they are created.
enum eBlock
{
    // The values index kBlocks and, in the creation test, stand for the order in which handles are
    // given out, so an entry moved here has to move in the table as well.
    PREAMP,
    STEREO_IMAGE,
    ATTENUATOR,
    HIGH_PASS,
    LOW_PASS,
    GATE_FILTER,
    GATE,
    EQ,
    COMPRESSOR,
    DIRECT_OUTPUT,
    INSERT_1,
    INSERT_2,
    GATE_SOURCE,
    COMPRESSOR_SOURCE,
    ORDER,
    DELAY,
    // Not a block: it sizes kBlocks and ends the loops that walk over all blocks, so it stays
    // last.
    BLOCK_COUNT,
};

// The format takes the channel number from 1, so input 5 gives "Gate, Input Channel 06". Lookup is
// by exact name, so the commas, which some names have and others lack, matter. The low-pass filter
// and the EQ share a class and differ in bands: with one band there are 11 parameters, with four
// there are 35, which is 8 more for each added band.
const sBlock kBlocks[BLOCK_COUNT] = {
    {"Preamp Model Input Channel %02d", 11, IsA<cPreampModel>},
    {"Stereo Image Input Channel %02d", 2, IsA<cStereoImage>},
    {"Digital Attenuator Input Channel %02d", 4, IsA<cDigitalAttenuator>},
    {"Highpass Filter Input Channel %02d", 4, IsA<cHighPassFilter>},
    {"Lowpass Filter Input Channel %02d", 11, IsA<cParametricEQUnit>},
    {"SCF Gate, Input Channel %02d", 18, IsA<cSideChainPEQNetObject>},
    {"Gate, Input Channel %02d", 14, IsA<cGate>},
    {"Parametric EQ, Input Channel %02d", 35, IsA<cParametricEQUnit>},
    {"Compressor, Input Channel %02d", 61, IsA<cCompressor>},
    {"Direct Output, Input Channel %02d", 5, IsA<cDirectOutput>},
    {"Insert 1, Input Channel %02d", 3, IsA<cInsertNetObject>},
    {"Insert 2, Input Channel %02d", 3, IsA<cInsertNetObject>},
    {"Gate side chain source, Input Channel %02d", 1, IsA<cSideChainSelect>},
    {"Compressor side chain source, Input Channel %02d", 1, IsA<cSideChainSelect>},
    {"Processing Ordering Select, Input Channel %02d", 1, IsA<cProcessingOrderingSelect>},
    {"Delay, Input Channel %02d", 3, IsA<cDelay>},
};

// The blocks whose informing the right input of a stereo pair leaves to the left one.
const eBlock kSilencedOnTheRight[] = {ATTENUATOR, HIGH_PASS, LOW_PASS, GATE_FILTER, GATE, EQ, COMPRESSOR, DELAY};

// Owns the channels a test creates and translates between a block, an input and the registered
// object. The lookups are static because they go through the global registry and not through the
// channel, so they also show whether a block is gone after its channel was destroyed.
class InputChannelTest : public cInputChannelFixture
{
protected:
    // The base TearDown calls this first, while the mapper, the storage and the registry that the
    // channels were built on still exist.
    void DestroyObjectsUnderTest() override
    {
        mChannels.clear();
    }

    // The channel is held by pointer, so the returned reference stays valid when later calls make
    // the vector grow. Tests rely on this when they keep two or three channels at once.
    cInputChannel& Create(UBYTE input)
    {
        // The first call also makes the channel mapper, which every later channel then shares.
        mChannels.push_back(
            std::make_unique<cInputChannel>(input, *mStorage, mInputProcessor.get(), mDelayUnit.get(), Mapper()));
        return *mChannels.back();
    }
    // Inputs first to last, as the audio core makes them.
    void CreateAll()
    {
        // Ascending order puts input n at index n of mChannels, which Channel() depends on.
        for (int input = 0; input < cInputChannel::kNumberOfInputs; ++input)
        {
            Create(UBYTE(input));
        }
    }
    // Channel at input, once CreateAll has run.
    cInputChannel& Channel(int input) { return *mChannels[size_t(input)]; }

    // Takes the input from 0, as the channel's constructor does; the step to the number from 1
    // happens in Numbered.
    static std::string Name(eBlock block, int input) { return Numbered(kBlocks[block].mName, input); }

    // The block of the input as T.
    template <typename T>
    static T& Block(eBlock block, int input)
    {
        // Ends the test binary when the block is missing or of another class, so callers can use
        // the reference without a check.
        return Required<T>(Name(block, input));
    }

    // Null when the block is missing and also when its class does not derive from cAudioObject;
    // the inform-switch test uses the second case to tell the two kinds of block apart.
    static cAudioObject* AudioObject(eBlock block, int input)
    {
        return Find<cAudioObject>(Name(block, input));
    }

    // Whether a block of the input is kept out of scene recalls.
    static bool RecallFiltered(eBlock block, int input)
    {
        // The flag is read through the concrete class, so each case below has to name the class
        // that kBlocks gives for the block. The input's blocks must exist, as the result of Find
        // is used directly.
        const std::string name = Name(block, input);
        switch (block)
        {
        case PREAMP:
            return Find<cPreampModel>(name)->mRecallFilter;
        case STEREO_IMAGE:
            return Find<cStereoImage>(name)->mRecallFilter;
        case ATTENUATOR:
            return Find<cDigitalAttenuator>(name)->mRecallFilter;
        case HIGH_PASS:
            return Find<cHighPassFilter>(name)->mRecallFilter;
        case LOW_PASS:
        case EQ:
            return Find<cParametricEQUnit>(name)->mRecallFilter;
        case GATE_FILTER:
            return Find<cSideChainPEQNetObject>(name)->mRecallFilter;
        case GATE:
            return Find<cGate>(name)->mRecallFilter;
        case COMPRESSOR:
            return Find<cCompressor>(name)->mRecallFilter;
        case DIRECT_OUTPUT:
            return Find<cDirectOutput>(name)->mRecallFilter;
        case INSERT_1:
        case INSERT_2:
            return Find<cInsertNetObject>(name)->mRecallFilter;
        case GATE_SOURCE:
        case COMPRESSOR_SOURCE:
            return Find<cSideChainSelect>(name)->mRecallFilter;
        case ORDER:
            return Find<cProcessingOrderingSelect>(name)->mRecallFilter;
        case DELAY:
            return Find<cDelay>(name)->mRecallFilter;
        // Listed so that the switch names every enumerator; it falls out to the plain false below.
        case BLOCK_COUNT:
            break;
        }
        return false;
    }

    // Keeps the order of the list it is given, since the result is compared with recorded calls in
    // sequence.
    static std::vector<std::string> Names(std::initializer_list<eBlock> blocks, int input)
    {
        std::vector<std::string> names;
        for (eBlock block : blocks)
        {
            names.push_back(Name(block, input));
        }
        return names;
    }

    // Hides the base method of the same name, hence the qualified call. Both inserts end up on the
    // one display of the fixture, so its messages have to be told apart by source or by count.
    void SubscribeDisplay(eBlock insert, int input, UWORD method)
    {
        cInputChannelFixture::SubscribeDisplay(Block<cInsertNetObject>(insert, input), method);
    }

    // In order of creation, not by input number: after Create(40) alone, input 40 is at index 0.
    std::vector<std::unique_ptr<cInputChannel>> mChannels;
};
} // namespace

// ---------------------------------------------------------------- the blocks of every input

TEST_F(InputChannelTest, EveryInputHasItsSixteenBlocksInOrderUnderItsOwnNumber)
{
    CreateAll();

    // Carried on from one input to the next, so the check below covers the order of the inputs as
    // well as that of the blocks within one: the first block of input 1 must have a higher handle
    // than the last block of input 0.
    UWORD previous = 0;
    for (int input = 0; input < cInputChannel::kNumberOfInputs; ++input)
    {
        ASSERT_TRUE(Channel(input).HasBlocks());
        for (int block = 0; block < BLOCK_COUNT; ++block)
        {
            const std::string name = Name(eBlock(block), input);
            cNetObject* object = Find<cNetObject>(name);
            ASSERT_NE(nullptr, object) << name;
            EXPECT_TRUE(kBlocks[block].mIsOfItsClass(object)) << name;
            EXPECT_EQ(kBlocks[block].mParameters, object->GetNumberOfParameters()) << name;
            // A fresh registry hands out handles in creation order.
            EXPECT_GT(object->GetHandle(), previous) << name;
            previous = object->GetHandle();
        }
    }
    // Channel numbers count from 1.
    EXPECT_NE(nullptr, Find<cPreampModel>("Preamp Model Input Channel 01"));
    // The last input, 95, carries number 96. The two lookups after it, for 00 and 97, show that
    // the numbering neither starts a step early nor runs a step over.
    EXPECT_NE(nullptr, Find<cDelay>("Delay, Input Channel 96"));
    EXPECT_EQ(nullptr, Find<cNetObject>("Preamp Model Input Channel 00"));
    EXPECT_EQ(nullptr, Find<cNetObject>("Delay, Input Channel 97"));
}

// Compares the addresses each block's driver holds with those the processor reports for the same
// input, so no address is written out here and a block wired to another input's part shows up as a
// mismatch.
TEST_F(InputChannelTest, EachBlockIsBuiltOnItsInputsPartOfTheProcessors)
{
    const cFPGAInputProc& processor = *mInputProcessor;
    const sInputFlagAddressList* flags = processor.GetInputFlagAddressList();
    // Both ends of the range, with left and right inputs among them: 0 and 46 are even and so
    // first of their pair, 1 and 95 are odd and so second.
    for (int n : {0, 1, 46, 95})
    {
        SCOPED_TRACE(n);
        const UBYTE input = UBYTE(n);
        Create(input);

        const cPreampModelDriver& preamp = *Block<cPreampModel>(PREAMP, n).GetDriver();
        EXPECT_EQ(mInputProcessor.get(), preamp.GetProcessor());
        EXPECT_EQ(processor.GetPreAmpModelParameterList(input), preamp.GetAddressList());

        const cStereoImageDriver& image = *Block<cStereoImage>(STEREO_IMAGE, n).GetDriver();
        EXPECT_EQ(n % 2 == 0, image.IsFirstOfPair());
        EXPECT_EQ(input, Block<cStereoImage>(STEREO_IMAGE, n).GetChannel());
        EXPECT_EQ(processor.GetStereoImageInputCoeffAddress(input), image.GetInputCoefficientAddress());
        EXPECT_EQ(processor.GetStereoImageStereoContributionCoeffAddress(input), image.GetStereoContributionAddress());

        const cDigitalAttenuatorDriver& trim = *Block<cDigitalAttenuator>(ATTENUATOR, n).GetDriver();
        EXPECT_EQ(mInputProcessor.get(), trim.GetProcessor());
        EXPECT_EQ(processor.GetInputTrimCoefficientAddress(input), trim.GetCoefficientAddress());
        EXPECT_FALSE(trim.GetForceDefaults());
        EXPECT_FALSE(trim.IsS1d23Format());

        const cHighPassFilterDriver& highPass = *Block<cHighPassFilter>(HIGH_PASS, n).GetDriver();
        EXPECT_EQ(processor.GetHPFCoeffBase(input), highPass.GetCoefficientBase());
        EXPECT_EQ(flags, highPass.GetFlagAddressList());
        EXPECT_EQ(input, highPass.GetFlagWordIndex());

        // The filters at 96 kHz: divisor 1, the sample period, the rate and unity at 2^28.
        for (eBlock block : {LOW_PASS, EQ})
        {
            // The doubles are compared exactly, without a tolerance, so the engine has to arrive
            // at the same value as the division written here.
            const sParametricEQConstruction& built = Block<cParametricEQUnit>(block, n).GetConstruction();
            EXPECT_EQ(1.0, built.mDivisor);
            EXPECT_EQ(1.0 / 96000.0, built.mSamplePeriod);
            EXPECT_EQ(96000.0, built.mSampleRate);
            EXPECT_EQ(0x10000000u, built.mCoefficientScale);
            EXPECT_FALSE(built.mForceDefaults);
            EXPECT_FALSE(built.mRecomputeOlderStatus);
            EXPECT_TRUE(built.mEnabled);
        }
        const cParametricEQUnit& lowPass = Block<cParametricEQUnit>(LOW_PASS, n);
        // The single-band filter has a bypass flag in the hardware, so its driver needs the
        // flag-address list and the input's own flag word, which the checks below look for.
        EXPECT_EQ(1, lowPass.GetConstruction().mBands);
        EXPECT_TRUE(lowPass.GetConstruction().mHardwareBypassFlag);
        EXPECT_EQ("", lowPass.GetConstruction().mAttributeSetName);
        EXPECT_EQ(processor.GetLPFCoeffBase(input), lowPass.GetDriver()->GetCoefficientBase());
        EXPECT_EQ(flags, lowPass.GetDriver()->GetFlagAddressList());
        EXPECT_EQ(input, lowPass.GetDriver()->GetFlagWordIndex());
        const cParametricEQUnit& eq = Block<cParametricEQUnit>(EQ, n);
        EXPECT_EQ(4, eq.GetConstruction().mBands);
        EXPECT_FALSE(eq.GetConstruction().mHardwareBypassFlag);
        EXPECT_EQ("Input Type PEQ Attributes", eq.GetConstruction().mAttributeSetName);
        EXPECT_EQ(processor.GetPEQCoeffBase(input), eq.GetDriver()->GetCoefficientBase());
        // Without a hardware bypass flag the EQ gets no flag list, and its word index stays 0
        // whatever the input, for example also for input 46.
        EXPECT_EQ(nullptr, eq.GetDriver()->GetFlagAddressList());
        EXPECT_EQ(0, eq.GetDriver()->GetFlagWordIndex());

        const cSideChainPEQNetObject& gateFilter = Block<cSideChainPEQNetObject>(GATE_FILTER, n);
        EXPECT_EQ(2, gateFilter.GetConstruction().mBands);
        EXPECT_EQ(1.0 / 96000.0, gateFilter.GetConstruction().mSamplePeriod);
        EXPECT_EQ(0x10000000u, gateFilter.GetConstruction().mCoefficientScale);
        EXPECT_FALSE(gateFilter.GetConstruction().mForceDefaults);
        EXPECT_EQ(processor.GetGateSideChainPEQAddress(input), gateFilter.GetDriver()->GetAddress());

        const cGate& gate = Block<cGate>(GATE, n);
        EXPECT_EQ(processor.GetGateParameterList(input), gate.GetDriver()->GetAddressList());
        EXPECT_EQ(n % 2 == 0, gate.IsLeft());

        const cCompressorDriver& compressor = *Block<cCompressor>(COMPRESSOR, n).GetDriver();
        EXPECT_EQ(processor.GetCompParameterList(input), compressor.GetAddressList());
        EXPECT_EQ(processor.GetCompSideChainPEQAddress(input), compressor.GetSideChainBase());
        EXPECT_EQ(input, compressor.GetChannelIndex());

        const cDirectOutput& direct = Block<cDirectOutput>(DIRECT_OUTPUT, n);
        EXPECT_EQ(input, direct.GetInput());
        EXPECT_EQ(processor.GetDirectOutTrimAddress(input), direct.GetDriver()->GetTrimAddress());

        const cInsertDriver& insert1 = *Block<cInsertNetObject>(INSERT_1, n).GetDriver();
        EXPECT_EQ(processor.GetInsertSend1ParameterAddress(input), insert1.GetSendAddress());
        EXPECT_EQ(processor.GetInsertReturn1ParameterAddress(input), insert1.GetReturnAddress());
        EXPECT_EQ(processor.GetInsertBypass1ParameterAddress(input), insert1.GetBypassAddress());
        const cInsertDriver& insert2 = *Block<cInsertNetObject>(INSERT_2, n).GetDriver();
        EXPECT_EQ(processor.GetInsertSend2ParameterAddress(input), insert2.GetSendAddress());
        EXPECT_EQ(processor.GetInsertReturn2ParameterAddress(input), insert2.GetReturnAddress());
        EXPECT_EQ(processor.GetInsertBypass2ParameterAddress(input), insert2.GetBypassAddress());

        // Each side-chain source takes its pair of flags from the flag-address list.
        const struct
        {
            eBlock mBlock;
            bool mCompressor;
            // Index into the flag-address list of the stereo flag; the own-signal flag is the
            // entry after it. The gate thus uses entries 5 and 6, the compressor 3 and 4.
            size_t mFirstFlag;
        } sources[] = {{GATE_SOURCE, false, 5}, {COMPRESSOR_SOURCE, true, 3}};
        for (const auto& source : sources)
        {
            const cSideChainSelect& select = Block<cSideChainSelect>(source.mBlock, n);
            // Mapper() hands back the instance made by the first Create, so this compares identity
            // and not just presence.
            EXPECT_EQ(Mapper(), select.GetChannelMapper());
            EXPECT_EQ(AUDIO_CHANNEL_TYPE_INPUT, select.GetChannelType());
            EXPECT_EQ(input, select.GetNumber());
            EXPECT_EQ(source.mCompressor, select.IsForCompressor());
            EXPECT_EQ(input, select.GetDriver()->GetFlagWordIndex());
            EXPECT_EQ(flags->mAddress[source.mFirstFlag], select.GetDriver()->GetStereoFlagPosition());
            EXPECT_EQ(flags->mAddress[source.mFirstFlag + 1], select.GetDriver()->GetOwnSignalFlagPosition());
        }

        const cProcessingOrderingSelectDriver& order =
            *Block<cProcessingOrderingSelect>(ORDER, n).GetDriver();
        EXPECT_EQ(flags, order.GetFlagAddressList());
        EXPECT_EQ(input, order.GetFlagWordIndex());

        // The delay block gives out its driver as the more general type. The cast is unchecked and
        // holds because an input's delay is built with an input delay driver.
        const cInputDelayDriver& delay = static_cast<const cInputDelayDriver&>(*Block<cDelay>(DELAY, n).GetDriver());
        EXPECT_EQ(mDelayUnit.get(), delay.GetDelayUnit());
        EXPECT_EQ(input, delay.GetChannel());
    }
}

TEST_F(InputChannelTest, InputBeyondTheNinetySixIsRefusedWithoutBlocks)
{
    std::string errors;
    // 96 is the first value past the valid 0 to 95; the message names it as channel 97 because it
    // counts from 1.
    errors = CaptureErrors([&] { Create(96); });
    cInputChannel& channel = *mChannels.back();

    EXPECT_TRUE(Contains(errors, "Input channel 97 does not exist")) << errors;
    EXPECT_FALSE(channel.HasBlocks());
    EXPECT_EQ(nullptr, Find<cNetObject>("Preamp Model Input Channel 97"));
    // Every operation is then harmless.
    const bool flags[cInputChannel::NUMBER_OF_RECALL_FILTER_FLAGS] = {true, true, true, true, true,
                                                                      true, true, true, true, true};
    // With no blocks to pass anything on to, the operations that return a result must return false
    // and the others must simply come back.
    channel.Reset();
    channel.UpdateSidecChainSources(false);
    channel.SetAudioObjectsAllowInformOtherObjects(false);
    EXPECT_FALSE(channel.RecallFilterChanged(flags, cInputChannel::NUMBER_OF_RECALL_FILTER_FLAGS));
    channel.NewInputStereoConfiguration();
    channel.NewMixerConfiguration();
    channel.AssignInsert1(true, false);
    channel.AssignInsert2(true, false);
    // The partner is a complete channel with a gate of its own, so the refusal can come only from
    // the side that has none.
    EXPECT_FALSE(channel.SetPairedInputChannel(&Create(0)));
    channel.SetStereoMode(true, true);
    channel.PushAllUnitSettings();
    // The recorder was not cleared in this test, so this also shows that building input 0 above
    // records no processing call.
    EXPECT_TRUE(mCalls.GetCalls().empty());
}

TEST_F(InputChannelTest, WithoutAnInputProcessorTheBlocksExistButWriteNothing)
{
    std::string errors = CaptureErrors([&] {
        // Built by hand because Create passes the fixture's processor every time. The delay unit
        // and the mapper are still given, so the input processor is the one thing absent.
        mChannels.push_back(std::make_unique<cInputChannel>(5, *mStorage, nullptr, mDelayUnit.get(), Mapper()));
    });
    cInputChannel& channel = *mChannels.back();
    EXPECT_TRUE(Contains(errors, "Input channel 06 has no input processor")) << errors;
    ASSERT_TRUE(channel.HasBlocks());
    // The driver itself exists and holds null for the processor and the address list, so the
    // block's settings can still be changed.
    EXPECT_EQ(nullptr, Block<cGate>(GATE, 5).GetDriver()->GetProcessor());
    EXPECT_EQ(nullptr, Block<cGate>(GATE, 5).GetDriver()->GetAddressList());
    EXPECT_EQ(nullptr, Block<cHighPassFilter>(HIGH_PASS, 5).GetDriver()->GetFlagAddressList());

    channel.AssignInsert1(true, false);
    channel.AssignInsert2(true, true);
    // Gives the inserts' switch-over time to run, as this is when writes would be due after the
    // two assignments.
    Ticks(4);

    // The delay unit is a processor of its own: only its delay length is written.
    EXPECT_EQ(NonDelayUnitWrites(), 0u);
    // The assignment is kept in the block even though nothing could be written for it.
    EXPECT_TRUE(Block<cInsertNetObject>(INSERT_1, 5).IsAssigned());
}

// ---------------------------------------------------------------- resets and reconfiguration

namespace
{
// One run of the reset test: the same channel is reset once as a mono input and once as the right
// side of a stereo pair.
struct sResetCase
{
    const char* mLabel;
    bool mRightOfStereoPair;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the struct, pointers included.
void PrintTo(const sResetCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

// TEST_P needs a suite of its own, as GoogleTest does not let TEST_F and TEST_P share one. It adds
// nothing but the parameter to the base fixture.
class InputChannelResetTest : public InputChannelTest, public ::testing::WithParamInterface<sResetCase>
{
};
} // namespace

TEST_P(InputChannelResetTest, ResetReturnsEveryBlockButTheSideChainSourcesToItsDefaultsInOrder)
{
    // Inputs 2 and 3 form a pair, the even one on the left. The right one is reset, since only its
    // gate can be a follower.
    cInputChannel& left = Create(2);
    cInputChannel& right = Create(3);
    left.SetPairedInputChannel(&right);
    right.SetPairedInputChannel(&left);
    if (GetParam().mRightOfStereoPair)
    {
        // Both sides have to be told: each channel sets the mode of its own gate only, and the
        // gate of input 3 becomes a follower through its own call.
        left.SetStereoMode(true, false);
        right.SetStereoMode(true, false);
    }
    for (eBlock insert : {INSERT_1, INSERT_2})
    {
        // Sets the parameter to 1 first, so that the reset has something to undo. The display
        // subscribes after that and should hear only of the return to 0.
        Deliver(kLocalConnection, kRegistryHandle, Block<cInsertNetObject>(insert, 3).GetHandle(), 0x1001,
                Bytes({1}));
        SubscribeDisplay(insert, 3, 0x1001);
    }
    // Drops the calls that pairing and the stereo mode have left in the recorder.
    mCalls.Clear();

    right.Reset();
    // The inserts tell the display by message, so the queue has to be emptied before its list is
    // read.
    DeliverAll();

    // The gate's side-chain filter and the compressor are real blocks, whose resets their own tests show.
    std::vector<std::string> expected = Names({PREAMP, EQ, ATTENUATOR, STEREO_IMAGE, HIGH_PASS, LOW_PASS, GATE,
                                               DIRECT_OUTPUT, DELAY, ORDER},
                                              3);
    if (GetParam().mRightOfStereoPair)
    {
        // The follower's gate keeps what its leader gave it.
        expected.erase(std::find(expected.begin(), expected.end(), Name(GATE, 3)));
    }
    // Compares names in sequence, so a block reset too early fails just as a missing one does. The
    // side-chain sources are not in the list, so a reset that reached them would fail here too.
    EXPECT_EQ(expected, mCalls.GetObjectsCalled(PROCESSING_CALL_DEFAULTS));
    for (eBlock insert : {INSERT_1, INSERT_2})
    {
        EXPECT_FALSE(Block<cInsertNetObject>(insert, 3).IsBypassed()) << Name(insert, 3);
    }
    // Exactly two messages, one from each insert, and both carry 0. The inserts do not appear in
    // the list of recorded calls above, so their reset is checked through their state and what
    // they tell.
    const std::vector<sReceivedMessage> told = Parameters(*mDisplay);
    ASSERT_EQ(2u, told.size());
    EXPECT_EQ(Bytes({0}), told[0].mData);
    EXPECT_EQ(Bytes({0}), told[1].mData);
}

// The label becomes part of the test's name, so it has to be unique within the suite and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, InputChannelResetTest,
                         ::testing::Values(sResetCase{"MonoInput", false}, sResetCase{"RightOfStereoPair", true}),
                         [](const ::testing::TestParamInfo<sResetCase>& info) { return info.param.mLabel; });

namespace
{
// An operation on a channel and the calls it should cause. The operation is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct sPassOnCase
{
    const char* mLabel;
    void (*mOperation)(cInputChannel&);
    // The expected calls, in order. In the test body the bare name mCalls means the fixture's
    // recorder, and this list is reached through GetParam().
    std::vector<std::pair<eBlock, eProcessingCall>> mCalls;
};

void PrintTo(const sPassOnCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class InputChannelPassOnTest : public InputChannelTest, public ::testing::WithParamInterface<sPassOnCase>
{
};

// The first two rows call the same method with a different argument and expect opposite orders: a
// reset goes to the gate's source first, while finding the sources again starts with the
// compressor's.
const sPassOnCase kPassOnCases[] = {
    {"SideChainSourcesReset", [](cInputChannel& channel) { channel.UpdateSidecChainSources(true); },
     {{GATE_SOURCE, PROCESSING_CALL_DEFAULTS}, {COMPRESSOR_SOURCE, PROCESSING_CALL_DEFAULTS}}},
    {"SideChainSourcesFoundAgain", [](cInputChannel& channel) { channel.UpdateSidecChainSources(false); },
     {{COMPRESSOR_SOURCE, PROCESSING_CALL_IDENTIFY_AND_REFRESH}, {GATE_SOURCE, PROCESSING_CALL_IDENTIFY_AND_REFRESH}}},
    {"NewMixerConfiguration", [](cInputChannel& channel) { channel.NewMixerConfiguration(); },
     {{COMPRESSOR_SOURCE, PROCESSING_CALL_REFRESH_SOURCE}, {GATE_SOURCE, PROCESSING_CALL_REFRESH_SOURCE}}},
    {"NewInputStereoConfiguration", [](cInputChannel& channel) { channel.NewInputStereoConfiguration(); },
     {{DIRECT_OUTPUT, PROCESSING_CALL_NEW_INPUT_STEREO_CONFIGURATION},
      {STEREO_IMAGE, PROCESSING_CALL_NEW_INPUT_STEREO_CONFIGURATION}}},
    {"PushAllUnitSettings", [](cInputChannel& channel) { channel.PushAllUnitSettings(); },
     {{GATE, PROCESSING_CALL_PUSH_ALL_UNIT_SETTINGS}}},
};
} // namespace

TEST_P(InputChannelPassOnTest, ReachesItsBlocksInOrder)
{
    // The second channel is there to catch calls that go to the wrong input. All expected names
    // are those of input 7, that is channel 08, so a call to input 8 would make the lists differ.
    cInputChannel& channel = Create(7);
    Create(8);
    mCalls.Clear();

    GetParam().mOperation(channel);

    std::vector<sProcessingCall> expected;
    for (const auto& call : GetParam().mCalls)
    {
        // The last member is the call's argument, which is 0 for all the calls in this table.
        expected.push_back(sProcessingCall{Name(call.first, 7), call.second, 0});
    }
    // The whole record is compared without picking out one kind of call, so any additional call to
    // a recorded block fails the test.
    EXPECT_EQ(expected, mCalls.GetCalls());
}

INSTANTIATE_TEST_SUITE_P(Operations, InputChannelPassOnTest, ::testing::ValuesIn(kPassOnCases),
                         [](const ::testing::TestParamInfo<sPassOnCase>& info) { return info.param.mLabel; });

TEST_F(InputChannelTest, InformSwitchCoversOnlyTheBlocksTheLeftInputAlreadyTells)
{
    // Input 11 is the right side of its pair and input 12 the left side of the next one, which has
    // to stay as it was.
    cInputChannel& channel = Create(11);
    Create(12);

    channel.SetAudioObjectsAllowInformOtherObjects(false);
    for (eBlock block : kSilencedOnTheRight)
    {
        // Stops the test before the pointer is used, should the block no longer be an audio
        // object.
        ASSERT_NE(nullptr, AudioObject(block, 11)) << Name(block, 11);
        EXPECT_FALSE(AudioObject(block, 11)->mInformOthersEnabled) << Name(block, 11);
        EXPECT_TRUE(AudioObject(block, 12)->mInformOthersEnabled) << Name(block, 12);
    }
    // The other blocks are plain net objects, which always inform.
    for (eBlock block : {PREAMP, STEREO_IMAGE, DIRECT_OUTPUT, INSERT_1, INSERT_2, GATE_SOURCE, COMPRESSOR_SOURCE,
                         ORDER})
    {
        // These eight and the eight of kSilencedOnTheRight make up all sixteen blocks. A class
        // that becomes an audio object fails here, which calls for a decision on whether the right
        // input should silence it.
        EXPECT_EQ(nullptr, AudioObject(block, 11)) << Name(block, 11);
    }

    // The switch works both ways, so an input that leaves a stereo pair can be made to inform
    // again.
    channel.SetAudioObjectsAllowInformOtherObjects(true);
    for (eBlock block : kSilencedOnTheRight)
    {
        EXPECT_TRUE(AudioObject(block, 11)->mInformOthersEnabled) << Name(block, 11);
    }
}

// ---------------------------------------------------------------- recall filters

namespace
{
// One flag of the recall filter record and the blocks it governs; every block not listed is
// expected to stay unfiltered.
struct sRecallFilterCase
{
    const char* mLabel;
    cInputChannel::eRecallFilterFlag mFlag;
    std::vector<eBlock> mFiltered;
};

void PrintTo(const sRecallFilterCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class InputChannelRecallFilterTest : public InputChannelTest,
                                     public ::testing::WithParamInterface<sRecallFilterCase>
{
};

// One flag may cover several blocks, as a gate's filter and side-chain source go with the gate. No
// row names ORDER, so the processing order is expected to remain open to recalls under every flag.
const sRecallFilterCase kRecallFilterCases[] = {
    {"DigitalAttenuator", cInputChannel::RECALL_FILTER_DIGITAL_ATTENUATOR, {ATTENUATOR}},
    {"StereoImage", cInputChannel::RECALL_FILTER_STEREO_IMAGE, {STEREO_IMAGE}},
    {"PreampModel", cInputChannel::RECALL_FILTER_PREAMP_MODEL, {PREAMP}},
    {"Filters", cInputChannel::RECALL_FILTER_FILTERS, {HIGH_PASS, LOW_PASS}},
    {"Inserts", cInputChannel::RECALL_FILTER_INSERTS, {INSERT_1, INSERT_2}},
    {"ParametricEQ", cInputChannel::RECALL_FILTER_PARAMETRIC_EQ, {EQ}},
    {"Gate", cInputChannel::RECALL_FILTER_GATE, {GATE_FILTER, GATE, GATE_SOURCE}},
    {"Compressor", cInputChannel::RECALL_FILTER_COMPRESSOR, {COMPRESSOR, COMPRESSOR_SOURCE}},
    {"Delay", cInputChannel::RECALL_FILTER_DELAY, {DELAY}},
    {"DirectOutput", cInputChannel::RECALL_FILTER_DIRECT_OUTPUT, {DIRECT_OUTPUT}},
};
} // namespace

TEST_P(InputChannelRecallFilterTest, FlagKeepsOnlyItsBlocksOutOfSceneRecalls)
{
    cInputChannel& channel = Create(20);
    // The empty braces set all flags to false, so the one raised below is the only one.
    bool flags[cInputChannel::NUMBER_OF_RECALL_FILTER_FLAGS] = {};
    flags[GetParam().mFlag] = true;

    EXPECT_TRUE(channel.RecallFilterChanged(flags, cInputChannel::NUMBER_OF_RECALL_FILTER_FLAGS));

    // A set makes the expectation a membership test: count gives 1 for a listed block and 0 for
    // any other, and this is compared with the block's own flag.
    const std::set<eBlock> filtered(GetParam().mFiltered.begin(), GetParam().mFiltered.end());
    for (int block = 0; block < BLOCK_COUNT; ++block)
    {
        EXPECT_EQ(filtered.count(eBlock(block)) == 1, RecallFiltered(eBlock(block), 20)) << Name(eBlock(block), 20);
    }

    // A record replaces the earlier state instead of adding to it, so the same call with the flag
    // lowered has to open all the blocks again.
    flags[GetParam().mFlag] = false;
    EXPECT_TRUE(channel.RecallFilterChanged(flags, cInputChannel::NUMBER_OF_RECALL_FILTER_FLAGS));
    for (int block = 0; block < BLOCK_COUNT; ++block)
    {
        EXPECT_FALSE(RecallFiltered(eBlock(block), 20)) << Name(eBlock(block), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, InputChannelRecallFilterTest, ::testing::ValuesIn(kRecallFilterCases),
                         [](const ::testing::TestParamInfo<sRecallFilterCase>& info) { return info.param.mLabel; });

// A refused record must not be applied in part. The state is therefore set to something
// recognisable first and looked at again afterwards.
TEST_F(InputChannelTest, RecallFilterRecordTooShortIsRefusedAndChangesNothing)
{
    cInputChannel& channel = Create(0);
    bool flags[cInputChannel::NUMBER_OF_RECALL_FILTER_FLAGS] = {};
    // With the gate alone filtered, both kinds of damage would show: a gate that lost its filter,
    // or other blocks that took one from the refused record.
    flags[cInputChannel::RECALL_FILTER_GATE] = true;
    ASSERT_TRUE(channel.RecallFilterChanged(flags, cInputChannel::NUMBER_OF_RECALL_FILTER_FLAGS));
    const bool everythingSet[cInputChannel::NUMBER_OF_RECALL_FILTER_FLAGS] = {true, true, true, true, true,
                                                                              true, true, true, true, true};

    const std::string errors = CaptureErrors([&] {
        // One flag short of a full record; the next call has the right count but no record at all.
        // Each has to log its own refusal, hence the count of two.
        EXPECT_FALSE(channel.RecallFilterChanged(everythingSet, cInputChannel::NUMBER_OF_RECALL_FILTER_FLAGS - 1));
        EXPECT_FALSE(channel.RecallFilterChanged(nullptr, cInputChannel::NUMBER_OF_RECALL_FILTER_FLAGS));
    });

    EXPECT_EQ(2u, CountOf(errors, "Recall filter of input channel 01 refused")) << errors;
    EXPECT_TRUE(RecallFiltered(GATE, 0));
    EXPECT_FALSE(RecallFiltered(ATTENUATOR, 0));
    EXPECT_FALSE(RecallFiltered(DELAY, 0));
}

// ---------------------------------------------------------------- inserts

namespace
{
// Lets one test body run for either insert. The other insert is named too, so that the test can
// show it is left alone.
struct sInsertCase
{
    const char* mLabel;
    // Pointer to the channel's assign method, called with the patched state and whether the insert
    // is an internal effect.
    void (cInputChannel::*mAssign)(bool, bool);
    eBlock mInsert;
    eBlock mOtherInsert;
};

void PrintTo(const sInsertCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class InputChannelInsertTest : public InputChannelTest, public ::testing::WithParamInterface<sInsertCase>
{
};
} // namespace

TEST_P(InputChannelInsertTest, PatchingInformsTheAssignedParameterAndEveryChangeRestartsTheSwitchOver)
{
    const sInsertCase& insertCase = GetParam();
    cInputChannel& channel = Create(30);
    cInsertNetObject& insert = Block<cInsertNetObject>(insertCase.mInsert, 30);
    cInsertNetObject& other = Block<cInsertNetObject>(insertCase.mOtherInsert, 30);
    // Both inserts report to the same display, so a message from the wrong one would raise the
    // count or show up as the wrong source.
    SubscribeDisplay(insertCase.mInsert, 30, 0x1000);
    SubscribeDisplay(insertCase.mOtherInsert, 30, 0x1000);
    // Lets whatever the new inserts have to do at the start run out, so that the first check finds
    // them idle.
    Ticks(4);
    const auto assign = [&](bool patched, bool fxInsert) {
        (channel.*insertCase.mAssign)(patched, fxInsert);
        DeliverAll();
    };

    // Nothing patched yet, nothing to tell.
    assign(false, false);
    // Assigning the state the insert already has must neither send a message nor start a mute.
    EXPECT_TRUE(Parameters(*mDisplay).empty());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_IDLE, insert.GetMutingState());

    assign(true, false);
    std::vector<sReceivedMessage> told = Parameters(*mDisplay);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(insert.GetHandle(), told[0].mSource);
    EXPECT_EQ(Bytes({1}), told[0].mData);
    EXPECT_TRUE(insert.IsAssigned());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_MUTING, insert.GetMutingState());
    EXPECT_FALSE(other.IsAssigned());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_IDLE, other.GetMutingState());

    Ticks(4);
    // The insert stays patched and only its kind changes. The assigned parameter keeps its value
    // of 1, so the display's total remains at one message, yet the mute starts over with its full
    // countdown.
    assign(true, true);
    EXPECT_EQ(1u, Parameters(*mDisplay).size());
    EXPECT_TRUE(insert.IsInternal());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_MUTING, insert.GetMutingState());
    EXPECT_EQ(cInsertNetObject::NUMBER_OF_FRAMES_FOR_MUTING_PHASE, insert.GetMutingCountdown());

    Ticks(4);
    // Clears the writes of the last switch-over, so that the empty list at the end speaks for the
    // repeated assignment alone.
    mDSP.Clear();
    // The same values as before, so no new switch-over may start: four ticks later the insert is
    // idle and nothing has been written.
    assign(true, true);
    Ticks(4);
    EXPECT_EQ(1u, Parameters(*mDisplay).size());
    EXPECT_EQ(cInsertNetObject::MUTING_STATE_IDLE, insert.GetMutingState());
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

INSTANTIATE_TEST_SUITE_P(Inserts, InputChannelInsertTest,
                         ::testing::Values(sInsertCase{"Insert1", &cInputChannel::AssignInsert1, INSERT_1, INSERT_2},
                                           sInsertCase{"Insert2", &cInputChannel::AssignInsert2, INSERT_2, INSERT_1}),
                         [](const ::testing::TestParamInfo<sInsertCase>& info) { return info.param.mLabel; });

// ---------------------------------------------------------------- stereo pairs

TEST_F(InputChannelTest, GateIsPairedOnceAndKeepsItsFirstPartner)
{
    // Three channels are needed: one to pair, its partner, and another that tries to take the
    // partner's place.
    cInputChannel& first = Create(0);
    cInputChannel& second = Create(1);
    cInputChannel& third = Create(2);
    ASSERT_TRUE(first.SetPairedInputChannel(&second));

    const std::string errors = CaptureErrors([&] {
        EXPECT_FALSE(first.SetPairedInputChannel(&third));
        EXPECT_FALSE(first.SetPairedInputChannel(nullptr));
    });

    // The message names the partner that is kept: channel 02 is input 1, while the refused one
    // would be channel 03.
    EXPECT_TRUE(Contains(errors, "Paired Unit already set! Gate, Input Channel 02")) << errors;
    EXPECT_TRUE(Contains(errors, "Input channel 01: no partner to pair its gate with")) << errors;
    EXPECT_EQ(&Block<cGate>(GATE, 1), Block<cGate>(GATE, 0).GetPartner());
    // Pairing works in one direction. The second gate knows no partner until its own channel is
    // paired, which is why the stereo tests make the call on both sides.
    EXPECT_EQ(nullptr, Block<cGate>(GATE, 1).GetPartner());
}

namespace
{
// One side of the pair, with or without copying, and the role its gate should take. Copying to the
// partner is expected from the left side only, even when the right side is asked to copy.
struct sStereoModeCase
{
    const char* mLabel;
    int mInput;
    bool mCopy;
    bool mMaster;
    bool mCopiesToPartner;
};

void PrintTo(const sStereoModeCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class InputChannelStereoModeTest : public InputChannelTest, public ::testing::WithParamInterface<sStereoModeCase>
{
};
} // namespace

TEST_P(InputChannelStereoModeTest, OnlyAChangeOfStereoReachesTheGate)
{
    const sStereoModeCase& stereo = GetParam();
    cInputChannel& left = Create(40);
    cInputChannel& right = Create(41);
    left.SetPairedInputChannel(&right);
    right.SetPairedInputChannel(&left);
    cInputChannel& channel = stereo.mInput == 40 ? left : right;
    const std::string gate = Name(GATE, stereo.mInput);
    // The recorder notes the mode as bits: 1 for stereo and 2 for copy. Stereo with copying is
    // recorded as 3, leaving stereo with copying as 2, and leaving it without as 0.
    const UBYTE copyBit = stereo.mCopy ? 2 : 0;

    channel.SetStereoMode(true, stereo.mCopy);
    // The repeated call changes nothing and must not reach the gate, so the list below holds the
    // mode once.
    channel.SetStereoMode(true, stereo.mCopy);

    // The recorder has not been cleared since the channels were made, so creating and pairing them
    // must not have recorded anything either.
    std::vector<sProcessingCall> expected = {{gate, PROCESSING_CALL_STEREO_MODE, UBYTE(1 | copyBit)}};
    if (stereo.mCopiesToPartner)
    {
        expected.push_back({gate, PROCESSING_CALL_COPY_TO_PARTNER, 0});
    }
    EXPECT_EQ(expected, mCalls.GetCalls());
    EXPECT_TRUE(channel.GetStereoMode());
    EXPECT_EQ(stereo.mMaster, channel.IsStereoMaster());
    EXPECT_EQ(stereo.mMaster, Block<cGate>(GATE, stereo.mInput).IsLeader());
    EXPECT_EQ(!stereo.mMaster, Block<cGate>(GATE, stereo.mInput).IsFollower());

    // On the way out of stereo the gate gets the mode alone: even with copying on, nothing is
    // copied to the partner. In mono it is neither leader nor follower.
    mCalls.Clear();
    channel.SetStereoMode(false, stereo.mCopy);
    // The outer parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ((std::vector<sProcessingCall>{{gate, PROCESSING_CALL_STEREO_MODE, copyBit}}), mCalls.GetCalls());
    EXPECT_FALSE(channel.IsStereoMaster());
    EXPECT_FALSE(Block<cGate>(GATE, stereo.mInput).IsLeader());
    EXPECT_FALSE(Block<cGate>(GATE, stereo.mInput).IsFollower());
}

INSTANTIATE_TEST_SUITE_P(Sides, InputChannelStereoModeTest,
                         ::testing::Values(sStereoModeCase{"Left", 40, false, true, false},
                                           sStereoModeCase{"LeftCopying", 40, true, true, true},
                                           sStereoModeCase{"Right", 41, false, false, false},
                                           sStereoModeCase{"RightCopying", 41, true, false, false}),
                         [](const ::testing::TestParamInfo<sStereoModeCase>& info) { return info.param.mLabel; });

// The audio core's first steps with the bundles: build them in input order, silencing the right
// input of each stereo pair as it is made, pair the gates, set the stereo modes and push the gates.
TEST_F(InputChannelTest, EngineBuiltAsTheAudioCoreDoesLeavesOnlyTheLeftOfEachStereoPairInforming)
{
    // Pairs are numbered by half the input, so 0, 5 and 47 stand for inputs 0 and 1, 10 and 11,
    // and 94 and 95.
    const std::set<int> stereoPairs = {0, 5, 47};
    const auto isStereo = [&](int input) { return stereoPairs.count(input / 2) == 1; };
    for (int input = 0; input < cInputChannel::kNumberOfInputs; ++input)
    {
        cInputChannel& channel = Create(UBYTE(input));
        if (input % 2 == 1 && isStereo(input))
        {
            channel.SetAudioObjectsAllowInformOtherObjects(false);
        }
    }
    for (int left = 0; left < cInputChannel::kNumberOfInputs; left += 2)
    {
        ASSERT_TRUE(Channel(left).SetPairedInputChannel(&Channel(left + 1)));
        ASSERT_TRUE(Channel(left + 1).SetPairedInputChannel(&Channel(left)));
        // Runs after both directions of the pairing are in place, and without copying, so no
        // gate's settings are carried over to its partner.
        Channel(left).SetStereoMode(isStereo(left), false);
        Channel(left + 1).SetStereoMode(isStereo(left), false);
    }
    for (int input = 0; input < cInputChannel::kNumberOfInputs; ++input)
    {
        // Leaves out the right input of a stereo pair, whose gate is written by its leader. The
        // left-hand test comes first, so input 0 never looks at an index of -1.
        if (input % 2 == 0 || !Channel(input - 1).IsStereoMaster())
        {
            Channel(input).PushAllUnitSettings();
        }
    }

    EXPECT_TRUE(mCalls.GetObjectsCalled(PROCESSING_CALL_COPY_TO_PARTNER).empty());
    // 96 inputs less the right sides of three stereo pairs leave 93 pushes.
    EXPECT_EQ(size_t(cInputChannel::kNumberOfInputs) - stereoPairs.size(),
              mCalls.GetObjectsCalled(PROCESSING_CALL_PUSH_ALL_UNIT_SETTINGS).size());
    for (int input = 0; input < cInputChannel::kNumberOfInputs; ++input)
    {
        SCOPED_TRACE(input);
        const bool stereo = isStereo(input);
        const bool right = input % 2 == 1;
        for (eBlock block : kSilencedOnTheRight)
        {
            EXPECT_EQ(!(stereo && right), AudioObject(block, input)->mInformOthersEnabled) << Name(block, input);
        }
        const cGate& gate = Block<cGate>(GATE, input);
        // Flipping the lowest bit gives the other side of the pair: 10 becomes 11 and 11 becomes
        // 10. Mono inputs have a partner too, as pairing does not depend on the stereo mode.
        EXPECT_EQ(&Block<cGate>(GATE, input ^ 1), gate.GetPartner());
        EXPECT_EQ(stereo, Channel(input).GetStereoMode());
        EXPECT_EQ(stereo && !right, Channel(input).IsStereoMaster());
        EXPECT_EQ(stereo && !right, gate.IsLeader());
        EXPECT_EQ(stereo && right, gate.IsFollower());
        // The leader's push has written its follower too.
        EXPECT_FALSE(gate.IsInitial());
    }
}

// ---------------------------------------------------------------- teardown

TEST_F(InputChannelTest, DeletesItsBlocksInItsTeardownOrder)
{
    // A single channel is enough, as the order among its own blocks is what counts here.
    Create(60);
    std::vector<std::string> names;
    for (int block = 0; block < BLOCK_COUNT; ++block)
    {
        names.push_back(Name(eBlock(block), 60));
    }
    std::vector<UWORD> expected;
    // Written out because it differs from the creation order: the attenuator goes after the
    // compressor, for instance, and the inserts after the processing order.
    for (eBlock block : {PREAMP, STEREO_IMAGE, HIGH_PASS, LOW_PASS, GATE_FILTER, GATE, EQ, COMPRESSOR, ATTENUATOR,
                         DIRECT_OUTPUT, GATE_SOURCE, COMPRESSOR_SOURCE, ORDER, INSERT_1, INSERT_2, DELAY})
    {
        // Handles are read while the blocks are alive, since their names lead nowhere once the
        // channel is gone.
        expected.push_back(Find<cNetObject>(Name(block, 60))->GetHandle());
    }

    // The names go in by creation order while the result follows the deletions, so a match cannot
    // come from the order of subscribing. The fixture's own clearing later finds an empty vector.
    EXPECT_EQ(expected, DeletionOrder(names, [this] { mChannels.clear(); }));
    for (int block = 0; block < BLOCK_COUNT; ++block)
    {
        EXPECT_EQ(nullptr, Find<cNetObject>(Name(eBlock(block), 60))) << Name(eBlock(block), 60);
    }
}
