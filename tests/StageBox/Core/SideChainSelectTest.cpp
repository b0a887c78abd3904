// Side-chain source selects over a real channel mapper and input processor:
// which key each choice gives, what the mapper patches for it, the select's
// messages, store and recall, and its intermediate over a stereo pair.
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/SideChainSelect.h"
#include "StageBox/Core/SideChainSelectDriver.h"
#include "StageBox/Core/SideChainSelectIntermediate.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <string>

using RouterStructures::sChannelMap;

namespace
{
// The payload is two bytes, strip type and then number, so both halves of a choice change
// together.
constexpr UWORD kSource = 0x1000;

// Mono groups 2, stereo groups 2, mono FX 1, mono auxes 2, mains LR, no matrices.
sMixerConfigurationSettings Configuration(UBYTE monoGroups)
{
    sMixerConfigurationSettings configuration;
    // The number of mono groups moves the buses behind them. With two there are 2 + 2 * 2 + 1 + 2
    // = 9 buses before the mains, so the left main is bus 9; with none the mains are buses 7 and
    // 8.
    configuration.mNumberOfMonoGroups = monoGroups;
    configuration.mNumberOfStereoGroups = 2;
    configuration.mNumberOfMonoFXSends = 1;
    configuration.mNumberOfMonoAuxes = 2;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.UpdateCache();
    return configuration;
}

class cSideChainSelectTest : public cProcessingBlockFixture
{
protected:
    // The compressor flag picks the name and also the pair of mapper entries the select patches:
    // 640 and 768 plus the input for a compressor, 256 and 384 plus the input for a gate.
    cSideChainSelect& MakeInputSelect(UBYTE input, bool compressor = true)
    {
        const std::string name =
            Numbered(compressor ? "Compressor side chain source, Input Channel %02d" : "Gate side chain source, Input Channel %02d",
                     input);
        auto& driver = Make<cSideChainSelectDriver>(name.c_str(), Mapper(), AUDIO_CHANNEL_TYPE_INPUT, input,
                                                    compressor, *mStorage, mInputProcessor.get(), UWORD(3), UWORD(4),
                                                    false);
        return *driver.GetSideChainSelect();
    }
    // A mix select gets no input processor, and here it is made for the compressor.
    cSideChainSelect& MakeMixSelect(UBYTE mix)
    {
        auto& driver = Make<cSideChainSelectDriver>("Compressor side chain source, Mix", Mapper(),
                                                    AUDIO_CHANNEL_TYPE_MIX, mix, true, *mStorage, nullptr, UWORD(0),
                                                    UWORD(1), false);
        return *driver.GetSideChainSelect();
    }
    // Pair n covers inputs 2n and 2n + 1, so pair 0 is inputs 0 and 1.
    void StereoPair(UBYTE pair)
    {
        sInputConfigurationSettings stereo;
        stereo.mIsStereo[pair] = true;
        Mapper()->NewInputStereoConfiguration(stereo);
    }
    // Turns a port and an element on it into the mapper's single index: the port's first index
    // plus the element.
    sChannelMap Entry(UBYTE port, UWORD element)
    {
        return Mapper()->GetChannelMap(UWORD(cChannelMapper::GetChannelMapIndex(port) + element));
    }
    static bool Routes(const sChannelMap& entry, UBYTE port, UWORD element)
    {
        // A muted entry does not count as a route, even when its source is right.
        return entry.mSourcePort == port && entry.mSourceElement == element && entry.mMute == 0;
    }
};

TEST_F(cSideChainSelectTest, TheDefaultKeyIsTheChannelItselfWithNothingPatched)
{
    // Read before the select exists, so the comparison below shows that making it patched nothing.
    const sChannelMap before = Entry(PORT_INPUT_PROCESSOR, 640 + 4);
    cSideChainSelect& select = MakeInputSelect(4);
    EXPECT_EQ(INPUT_CHANNEL, select.GetSourceType());
    EXPECT_EQ(4, select.GetSourceNumber());
    EXPECT_TRUE(select.UsesOwnSignal());
    EXPECT_TRUE(before.SameValues(Entry(PORT_INPUT_PROCESSOR, 640 + 4)));
    // Version 1, then the source type, which is 1 for an input, then the number.
    EXPECT_EQ(Ask(select, M_ALL_GET_CURRENT_STORE).mData, Bytes({1, 1, 4}));
}

TEST_F(cSideChainSelectTest, EachChoiceKeysFromItsSourceOrFromTheChannelItself)
{
    Mapper()->NewMixerConfiguration(Configuration(2));
    // Bus numbers depend on the layout, so they are asked from the mapper after the new
    // configuration is in.
    const UBYTE group1 = Mapper()->GetMixerConfiguration().GetNumberOfMixChannel(MONO_GROUP_CHANNEL, 1);
    const UBYTE stereoGroup0 = Mapper()->GetMixerConfiguration().GetNumberOfMixChannel(STEREO_GROUP_CHANNEL, 0);
    struct sCase
    {
        const char* mWhat;
        UBYTE mType;
        UBYTE mNumber;
        bool mOwn;
        UWORD mLeft;  // port 1 or 2 element of the key's left leg, when patched
        UWORD mRight;
        UBYTE mPort;
        const char* mTrace;
    };
    // A mono source feeds the same element to both legs, a stereo group its two neighbouring
    // buses. A choice with no usable key falls back to the channel's own signal. Input 120 is
    // traced as 121 because the trace counts from 1.
    const sCase kCases[] = {
        {"input 9", INPUT_CHANNEL, 9, false, 768 + 9, 768 + 9, PORT_INPUT_PROCESSOR, nullptr},
        {"mono group 1", MONO_GROUP_CHANNEL, 1, false, UWORD(320 + group1), UWORD(320 + group1), PORT_MIX_PROCESSOR,
         nullptr},
        {"stereo group 0", STEREO_GROUP_CHANNEL, 0, false, UWORD(320 + stereoGroup0), UWORD(320 + stereoGroup0 + 1),
         PORT_MIX_PROCESSOR, nullptr},
        {"a mono group the layout lacks", MONO_GROUP_CHANNEL, 5, true, 0, 0, 0, nullptr},
        {"an FX send", MONO_FX_SEND_CHANNEL, 0, true, 0, 0, 0, nullptr},
        {"an FX return", FX_RETURN_CHANNEL, 3, true, 0, 0, 0, nullptr},
        {"no channel", NO_CHANNEL, 0, true, 0, 0, 0, nullptr},
        {"an input beyond the 96", INPUT_CHANNEL, 120, true, 0, 0, 0, "side-chain source input 121 does not exist"},
        {"a strip type with no key", 200, 0, true, 0, 0, 0, "Unhandled eChannelStripType: 200"},
    };
    cSideChainSelect& select = MakeInputSelect(4);
    for (const sCase& testCase : kCases)
    {
        // Start each case from a known pair of side-chain entries.
        Mapper()->SetSideChainSelect(true, AUDIO_CHANNEL_TYPE_INPUT, 4, false, AUDIO_CHANNEL_TYPE_INPUT, 0);
        const std::string errors = CaptureErrors([&] { Send(select, kSource, Bytes({testCase.mType, testCase.mNumber})); });
        EXPECT_EQ(testCase.mOwn, select.UsesOwnSignal()) << testCase.mWhat;
        // Rows without a trace text do not check that the errors are empty.
        if (testCase.mTrace != nullptr)
        {
            EXPECT_TRUE(Contains(errors, testCase.mTrace)) << testCase.mWhat << ": " << errors;
        }
        if (testCase.mOwn)
        {
            // Element 768 is input 0, the source patched at the top of the loop. Finding it still
            // there shows that a select using its own signal leaves the mapper's entry alone.
            EXPECT_TRUE(Routes(Entry(PORT_INPUT_PROCESSOR, 640 + 4), PORT_INPUT_PROCESSOR, 768)) << testCase.mWhat;
            continue;
        }
        // For input 4 the left leg is entry 644 and the right leg entry 772, 128 further on.
        EXPECT_TRUE(Routes(Entry(PORT_INPUT_PROCESSOR, 640 + 4), testCase.mPort, testCase.mLeft)) << testCase.mWhat;
        EXPECT_TRUE(Routes(Entry(PORT_INPUT_PROCESSOR, 768 + 4), testCase.mPort, testCase.mRight)) << testCase.mWhat;
    }
}

TEST_F(cSideChainSelectTest, AStereoPairKeysFromThePairsFirstChannel)
{
    StereoPair(2); // inputs 4 and 5
    // False makes gate selects, so the legs checked below are at 256 and 384 and not at 640 and
    // 768.
    cSideChainSelect& left = MakeInputSelect(4, false);
    cSideChainSelect& right = MakeInputSelect(5, false);
    EXPECT_TRUE(right.IsOwnStereo());

    // The second channel keyed from its own pair's first channel keys itself.
    Send(right, kSource, Bytes({INPUT_CHANNEL, 4}));
    EXPECT_TRUE(right.UsesOwnSignal());

    // The first channel keyed from the second patches the pair, first channel on the left leg.
    Send(left, kSource, Bytes({INPUT_CHANNEL, 5}));
    EXPECT_FALSE(left.UsesOwnSignal());
    EXPECT_TRUE(Routes(Entry(PORT_INPUT_PROCESSOR, 256 + 4), PORT_INPUT_PROCESSOR, 768 + 4));
    EXPECT_TRUE(Routes(Entry(PORT_INPUT_PROCESSOR, 384 + 4), PORT_INPUT_PROCESSOR, 768 + 5));
}

TEST_F(cSideChainSelectTest, AMixSourceThatANewLayoutAddsIsPatchedOnRefresh)
{
    Mapper()->NewMixerConfiguration(Configuration(0));
    cSideChainSelect& select = MakeInputSelect(7);
    // The choice is kept although the layout has no such group; until one exists the channel keys
    // from itself.
    Send(select, kSource, Bytes({MONO_GROUP_CHANNEL, 0}));
    EXPECT_TRUE(select.UsesOwnSignal());

    Mapper()->NewMixerConfiguration(Configuration(1));
    // The test asks for the refresh itself. The stored choice is not sent again, so the patch can
    // only come from what the select remembered.
    select.GetDriver()->RefreshSource();
    EXPECT_FALSE(select.UsesOwnSignal());
    const UBYTE group0 = Mapper()->GetMixerConfiguration().GetNumberOfMixChannel(MONO_GROUP_CHANNEL, 0);
    EXPECT_TRUE(Routes(Entry(PORT_INPUT_PROCESSOR, 640 + 7), PORT_MIX_PROCESSOR, UWORD(320 + group0)));
}

TEST_F(cSideChainSelectTest, AMixSelectKeysItselfWhileItsOwnMixIsNotInTheLayout)
{
    Mapper()->NewMixerConfiguration(Configuration(2));
    // Bus 9 is the left main with two mono groups and beyond the buses without them.
    cSideChainSelect& select = MakeMixSelect(9);
    EXPECT_EQ(MAIN_CHANNEL, select.GetOwnStripKey().mChannelStripType);
    Send(select, kSource, Bytes({INPUT_CHANNEL, 3}));
    EXPECT_FALSE(select.UsesOwnSignal());
    // The key's left leg for a mix is entry 256 plus the bus, on the mix processor's port.
    EXPECT_TRUE(Routes(Entry(PORT_MIX_PROCESSOR, 256 + 9), PORT_INPUT_PROCESSOR, 768 + 3));

    Mapper()->NewMixerConfiguration(Configuration(0));
    // Bus 9 no longer belongs to a strip, so the select has to work out its own strip again and
    // not just its source. Input 3 is still a valid source; the fallback comes from the missing
    // mix.
    select.GetDriver()->IdentifyAndRefresh();
    EXPECT_TRUE(select.UsesOwnSignal());
}

TEST_F(cSideChainSelectTest, ARepeatedChoiceStillRefreshesAndIsPassedOn)
{
    cSideChainSelect& select = MakeInputSelect(2);
    Watch(select, kSource);
    // Turning tracking on starts from "unchanged", and an update asked for in that state is
    // answered with a failure, not with data.
    Send(select, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_FALSE(select.HasChanged());
    EXPECT_EQ(Ask(select, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_FAIL);

    // From another object, so that the watching control is told.
    std::unique_ptr<cRecordingObject> page = MakeRecorder("Dynamics Page", 2);
    // Input 2 is already the select's source, so neither send alters the value. Both still mark it
    // changed, and the watcher is told twice.
    for (int i = 0; i < 2; ++i)
    {
        page->Send(kLocalConnection, select.GetHandle(), kSource, Bytes({INPUT_CHANNEL, 2}));
        DeliverAll();
    }
    EXPECT_TRUE(select.HasChanged());
    EXPECT_EQ(Received().size(), 2u);
    const sReceivedMessage update = Ask(select, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    EXPECT_EQ(update.mMethod, M_REPLY_OK);
    EXPECT_EQ(update.mData, Bytes({1, 1, 2}));
}

TEST_F(cSideChainSelectTest, ARecallChangesOnlyWhatDiffersAndRefusesOtherVersionsAndShortBlocks)
{
    cSideChainSelect& select = MakeInputSelect(6);
    Watch(select, kSource);
    Send(select, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));

    // An identical status only marks the select changed.
    Send(select, M_ALL_SET_CURRENT_STORE, Bytes({1, 1, 6}));
    EXPECT_TRUE(select.HasChanged());
    EXPECT_TRUE(Received().empty());

    std::string errors = CaptureErrors([&] { Send(select, M_ALL_SET_CURRENT_STORE, Bytes({2, 1, 9})); });
    EXPECT_TRUE(Contains(errors, "Side chain select version mismatch: 2")) << errors;
    // Two bytes lack the source number, so the block is refused as a whole.
    errors = CaptureErrors([&] { Send(select, M_ALL_SET_CURRENT_STORE, Bytes({1, 1})); });
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(6, select.GetSourceNumber());

    // Filtered, method 14 leaves it; method 10 recalls and tells the subscribers.
    select.GetDriver()->SetRecallFilter(true);
    // The recall filter is respected by this method alone; the plain store method below gets
    // through with the filter still on.
    Send(select, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({1, 1, 9}));
    EXPECT_EQ(6, select.GetSourceNumber());
    Send(select, M_ALL_SET_CURRENT_STORE, Bytes({1, 1, 9}));
    EXPECT_EQ(9, select.GetSourceNumber());
    EXPECT_FALSE(select.UsesOwnSignal());
    const std::vector<sReceivedMessage> told = Received();
    ASSERT_EQ(told.size(), 1u);
    // The subscribers' message has type and number without the version byte. It is the one message
    // of the whole test, so the identical, refused and filtered statuses told nobody.
    EXPECT_EQ(told[0].mData, Bytes({1, 9}));
}

TEST_F(cSideChainSelectTest, KeepsItsChoiceOverARestartAndGoesBackToItselfOnReset)
{
    {
        // The reference stays inside this block because Restart comes next; afterwards the select
        // is made again under the same name to find its stored choice.
        cSideChainSelect& select = MakeInputSelect(8);
        Send(select, kSource, Bytes({INPUT_CHANNEL, 11}));
    }
    Restart();
    cSideChainSelect& select = MakeInputSelect(8);
    EXPECT_EQ(11, select.GetSourceNumber());
    // The restored choice is in use again without any message being sent.
    EXPECT_FALSE(select.UsesOwnSignal());

    select.GetDriver()->Reset();
    EXPECT_EQ(8, select.GetSourceNumber());
    EXPECT_TRUE(select.UsesOwnSignal());
}

TEST_F(cSideChainSelectTest, TheIntermediateDrivesBothSidesOfAPair)
{
    StereoPair(0);
    cSideChainSelect& left = MakeInputSelect(0);
    cSideChainSelect& right = MakeInputSelect(1);
    // The first name is the model, whose value the intermediate takes over; the second is the
    // partner that follows.
    auto& intermediate = Make<cSideChainSelectIntermediate>("SC Select Compressor, Input Channel 01 - Intermediate",
                                                            left.GetName(), right.GetName());
    DeliverAll();
    // The model's value comes at once.
    EXPECT_EQ(ULONG(INPUT_CHANNEL), intermediate.GetSourceType());
    EXPECT_EQ(0, intermediate.GetSourceNumber());

    Send(intermediate, kSource, Bytes({INPUT_CHANNEL, 20}));
    EXPECT_EQ(20, left.GetSourceNumber());
    EXPECT_EQ(20, right.GetSourceNumber());

    // The model's own change reaches the intermediate, and through it the partner.
    Send(left, kSource, Bytes({INPUT_CHANNEL, 30}));
    EXPECT_EQ(30, intermediate.GetSourceNumber());
    EXPECT_EQ(30, right.GetSourceNumber());

    // One byte is too short for a source. It is traced, and the model keeps input 30.
    const std::string errors = CaptureErrors([&] { Send(intermediate, kSource, Bytes({INPUT_CHANNEL})); });
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(30, left.GetSourceNumber());
}
} // namespace
