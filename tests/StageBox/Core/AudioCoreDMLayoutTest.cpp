// The audio core's layout of the mix channels, send source selects and
// intermediates over several mixer and input stereo configurations: the names
// each creator gives its objects are the names the intermediates and links
// reach, trailing blank included, and nothing links to an object that is not
// built. Messages are delivered on the test's thread.
#include "tests/StageBox/Core/AudioCoreDMFixture.h"

#include "StageBox/Core/PZDriver.h"

namespace
{
// ---------------------------------------------------------------- over several configurations

class cAudioCoreLayoutOverConfigurations : public cAudioCoreLayoutTest,
                                           public ::testing::WithParamInterface<sLayoutCase>
{
};

// Each configuration is laid out with the same stereo input pairs. Pairs count from 0, and pair p
// covers inputs 2p + 1 and 2p + 2 as they are named, so 0, 5 and 47 give inputs 01/02, 11/12 and
// 95/96: the first pair, one in the middle and the last of the 96 inputs.
TEST_P(cAudioCoreLayoutOverConfigurations, NamesTheCreatorsGiveAreTheNamesTheLinkersReach)
{
    Configure(GetParam());
    ConfigureStereoPairs({0, 5, 47});
    Build();
    ExpectMixChannelsNamedAsTheConfigurationNamesTheirMixes();
    ExpectIntermediatesReachBuiltObjects();
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
    // The message carries the first logged error, and the empty() check keeps front() from being
    // called on an empty list.
    EXPECT_EQ(mLog.ErrorCount(), 0u) << (mLog.Errors().empty() ? "" : mLog.Errors().front());
}

// The parametric EQ intermediate serves as the marker for a strip's whole set: the loop walks the
// mixes, counts those that have one, and compares the count with the number of strips worked out
// from the configuration. For a set that drives two objects it also checks that the right mix has
// none and that the attenuators are linked.
TEST_P(cAudioCoreLayoutOverConfigurations, EveryStereoMixHasOneIntermediateSetAndItsRightAttenuatorFollowsTheLeft)
{
    Configure(GetParam());
    Build();
    const sMixerConfigurationSettings& configuration = Configuration();
    UBYTE setsFound = 0;
    for (UBYTE mix = 0; mix < cAudioCoreDM::kNumberOfMixes; ++mix)
    {
        const cNetObject* peq = mAudioCore->GetMixIntermediate(cAudioCoreDM::MIX_PARAMETRIC_EQ, mix);
        // A null here is a normal result. It covers unused mixes, FX sends and the right mix of a
        // stereo strip, so it must neither fail the test nor raise the count.
        if (peq == nullptr)
        {
            continue;
        }
        ++setsFound;
        EXPECT_EQ(peq->GetName(), Format("Parametric EQ, Mix Channel %02d - Intermediate", mix + 1));
        const auto standIn = StandIn(peq);
        ASSERT_NE(standIn, nullptr);
        // With a single object there is no right side, so neither the check on the next mix nor
        // the one on the attenuator link applies.
        if (!standIn->HasSecondObject())
        {
            continue;
        }
        // A stereo strip's set sits under its left mix; the right mix has none.
        EXPECT_EQ(mAudioCore->GetMixIntermediate(cAudioCoreDM::MIX_PARAMETRIC_EQ, UBYTE(mix + 1)), nullptr);
        // The attenuator's name is made from the EQ's by swapping the block name and keeping the
        // rest, so "Parametric EQ, Main Channel 05 Left" becomes "Digital Attenuator, Main Channel
        // 05 Left". This relies on both blocks having the same text after the block name.
        std::string left = standIn->GetObjectName();
        left.replace(0, std::string("Parametric EQ").size(), "Digital Attenuator");
        for (UWORD parameter = 0x1000; parameter <= 0x1003; ++parameter)
        {
            // The right attenuator, and the two channel selectors (which show no PAFL bus) for all but
            // the 0x1002 they do not show.
            const bool selected = configuration.GetChannelStripTypeFromMixNumber(mix) != NO_CHANNEL;
            // The condition groups as (0x1002 or not selected) ? 1 : 3. Three subscribers are the
            // right attenuator plus two channel selectors; one is the right attenuator alone,
            // either because the selectors skip 0x1002 or because the mix has no channel strip
            // type.
            EXPECT_EQ(Subscribers(left, parameter), parameter == 0x1002 || !selected ? 1 : 3)
                << left << " 0x" << std::hex << parameter;
        }
    }
    // One set per strip that has processing: everything but FX sends, counted by strips.
    const UBYTE expected =
        UBYTE(configuration.mNumberOfMonoGroups + configuration.mNumberOfStereoGroups +
              configuration.mNumberOfMonoAuxes + configuration.mNumberOfStereoAuxes +
              configuration.mNumberOfMonoMatrices + configuration.mNumberOfStereoMatrices +
              configuration.mNumberOfPAFLs + configuration.GetNumberOfMainMixChannels() -
              (configuration.mStereoLRChannels && configuration.mMainMixMode != 0 ? 1 : 0) -
              (configuration.mStereoLRChannels && configuration.mMainMixMode == 5 ? 1 : 0));
    // The stereo groups, auxes and matrices are counted once per strip, but the mains are counted
    // in mix channels, so a stereo main would count twice. The two subtractions take one off for
    // each main pair: six main mixes forming two pairs give 6 - 1 - 1 = 4 sets.
    EXPECT_EQ(setsFound, expected) << GetParam().mName;
}

// The case's mName becomes the suffix of the test's name, so it must be unique among these cases
// and hold only letters, digits and underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Configurations, cAudioCoreLayoutOverConfigurations,
                         ::testing::Values(kAllZero, kDefault, kFXBeforeAuxes, kSurroundMono, kSurroundStereo,
                                           kEveryKind, kMonoMains),
                         [](const ::testing::TestParamInfo<sLayoutCase>& info) { return info.param.mName; });

// ---------------------------------------------------------------- the mix layout's edge cases

TEST_F(cAudioCoreLayoutTest, AConfigurationWithNoBusesLeavesEveryMixUnusedAndEverySendBusSpare)
{
    Configure(kAllZero);
    Build();
    for (int mix = 0; mix < 56; ++mix)
    {
        EXPECT_NE(Find(MixBlock(cMixChannel::BLOCK_DIGITAL_ATTENUATOR, "Unused", mix + 1, "")), nullptr) << mix;
        const cSendSourceSelectDriver* select = mAudioCore->GetSendSourceSelectDriver(UBYTE(mix));
        ASSERT_NE(select, nullptr);
        // Spare selects are numbered by mix from 1 and also end in a blank, so mix 0 is "Send
        // Source Select, Unused 01 " with the blank included.
        EXPECT_STREQ(select->GetSendSourceSelect()->GetName(), Format("Send Source Select, Unused %02d ", mix + 1).c_str());
        for (UBYTE kind = 0; kind < cAudioCoreDM::NUMBER_OF_MIX_INTERMEDIATES; ++kind)
        {
            EXPECT_EQ(mAudioCore->GetMixIntermediate(cAudioCoreDM::eMixIntermediate(kind), UBYTE(mix)), nullptr);
        }
    }
}

TEST_F(cAudioCoreLayoutTest, MonoNamesEndInABlank)
{
    Configure(kDefault);
    Build();
    // The send source select of mono aux 3 follows the ten mono groups and auxes 1 and 2.
    EXPECT_STREQ(mAudioCore->GetSendSourceSelectDriver(12)->GetSendSourceSelect()->GetName(),
                 "Send Source Select, Mono Aux 03 ");
    // The two lookups belong together: the name is found with its trailing blank and not found
    // without it, which shows that the blank is part of the key. Trimming it on one side only
    // would break the link.
    EXPECT_NE(Find("Compressor side chain source, Mono Aux Channel 03 "), nullptr);
    EXPECT_EQ(Find("Compressor side chain source, Mono Aux Channel 03"), nullptr);
    const auto select =
        StandIn(mAudioCore->GetMixIntermediate(cAudioCoreDM::MIX_COMPRESSOR_SIDE_CHAIN_SELECT, 12));
    ASSERT_NE(select, nullptr);
    // Two numberings meet here. The intermediate is named after its mix, 12 + 1 = 13, while the
    // object it drives is named after its place among the mono auxes, 03.
    EXPECT_STREQ(select->GetName(), "SC Select Compressor, Mix Channel 13 - Intermediate");
    EXPECT_EQ(select->GetObjectName(), "Compressor side chain source, Mono Aux Channel 03 ");
}

TEST_F(cAudioCoreLayoutTest, AnFXSendBeforeTheAuxesShiftsTheirMixNumbersButNotTheirTypeNumbers)
{
    Configure(kOneFXSendBeforeAuxes);
    Build();
    const auto peq =
        StandIn(mAudioCore->GetMixIntermediate(cAudioCoreDM::MIX_PARAMETRIC_EQ, 3));
    ASSERT_NE(peq, nullptr);
    // Mix 2 is the FX send, so the first mono aux lands on mix 3. Its intermediate is therefore
    // numbered 04, while the EQ it reaches is still Mono Aux 01.
    EXPECT_STREQ(peq->GetName(), "Parametric EQ, Mix Channel 04 - Intermediate");
    EXPECT_EQ(peq->GetObjectName(), "Parametric EQ, Mono Aux Channel 01 ");
    EXPECT_FALSE(peq->HasSecondObject());
    // The FX send's own mix has no processing of its own and no intermediates.
    EXPECT_NE(Find("Parametric EQ, Unused Channel 03 "), nullptr);
    EXPECT_EQ(mAudioCore->GetMixIntermediate(cAudioCoreDM::MIX_PARAMETRIC_EQ, 2), nullptr);
    EXPECT_STREQ(mAudioCore->GetSendSourceSelectDriver(2)->GetSendSourceSelect()->GetName(),
                 "Send Source Select, Mono FX 01 ");
    EXPECT_STREQ(mAudioCore->GetSendSourceSelectDriver(3)->GetSendSourceSelect()->GetName(),
                 "Send Source Select, Mono Aux 01 ");
}

TEST_F(cAudioCoreLayoutTest, SurroundMainsWithoutTheStereoFlagAreSixMonoMains)
{
    Configure(kSurroundMono);
    Build();
    // After two mono groups and two mono auxes.
    for (int main = 0; main < 6; ++main)
    {
        EXPECT_STREQ(mAudioCore->GetSendSourceSelectDriver(UBYTE(4 + main))->GetSendSourceSelect()->GetName(),
                     Format("Send Source Select, Main %02d ", main + 1).c_str());
        EXPECT_NE(Find(MixBlock(cMixChannel::BLOCK_INSERT, "Main", main + 1, "")), nullptr) << main;
        // All six mains share one names and colours manager, so the check compares pointers rather
        // than contents.
        EXPECT_EQ(mAudioCore->GetMixChannel(UBYTE(4 + main))->GetNameColourManager(),
                  mAudioCore->GetNameColourManager(cAudioCoreDM::NAMES_MAIN));
    }
}

TEST_F(cAudioCoreLayoutTest, SurroundMainsWithTheStereoFlagAreTwoStereoPairsAroundTwoMonoMains)
{
    Configure(kSurroundStereo);
    Build();
    struct sMain
    {
        UBYTE mMix;
        const char* mSelect;
        // True where the mix channel holds the mains' shared manager, false where it holds null.
        // The two pairs differ: the right side of main 01 has none, while the right side of main
        // 05 has it.
        bool mHasNames;
    };
    // After two mono groups, two mono auxes and two stereo auxes (mixes 0 to 7).
    const sMain mains[] = {
        {8, "Send Source Select, Main 01 Left", true},  {9, "Send Source Select, Main 01 Right", false},
        {10, "Send Source Select, Main 03 ", true},     {11, "Send Source Select, Main 04 ", true},
        {12, "Send Source Select, Main 05 Left", true}, {13, "Send Source Select, Main 05 Right", true},
    };
    cNameColourManager* mainNames = mAudioCore->GetNameColourManager(cAudioCoreDM::NAMES_MAIN);
    for (const sMain& main : mains)
    {
        EXPECT_STREQ(mAudioCore->GetSendSourceSelectDriver(main.mMix)->GetSendSourceSelect()->GetName(), main.mSelect);
        EXPECT_EQ(mAudioCore->GetMixChannel(main.mMix)->GetNameColourManager(), main.mHasNames ? mainNames : nullptr)
            << main.mSelect;
    }
    // Every other stereo kind builds its right mix channel without names and colours.
    EXPECT_EQ(mAudioCore->GetMixChannel(6)->GetNameColourManager(),
              mAudioCore->GetNameColourManager(cAudioCoreDM::NAMES_STEREO_AUX));
    EXPECT_EQ(mAudioCore->GetMixChannel(7)->GetNameColourManager(), nullptr);
    const auto surround =
        StandIn(mAudioCore->GetMixIntermediate(cAudioCoreDM::MIX_DELAY, 12));
    ASSERT_NE(surround, nullptr);
    EXPECT_STREQ(surround->GetName(), "Delay, Mix Channel 13 - Intermediate");
    // One delay intermediate addresses both sides directly, as its first and second object. The
    // attenuators work differently: there the right one subscribes to the left one.
    EXPECT_EQ(surround->GetObjectName(), "Mix Delay, Main Channel 05 Left");
    EXPECT_EQ(surround->GetSecondObjectName(), "Mix Delay, Main Channel 05 Right");
    // The right side and the engine's two channel selectors.
    EXPECT_EQ(Subscribers("Digital Attenuator, Main Channel 05 Left", 0x1003), 3);
}

// ---------------------------------------------------------------- the input layout

TEST_F(cAudioCoreLayoutTest, MonoInputsHaveThirteenIntermediatesEachAndNoLinks)
{
    Build();
    for (UBYTE input = 0; input < 96; ++input)
    {
        int count = 0;
        for (UBYTE kind = 0; kind < cAudioCoreDM::NUMBER_OF_INPUT_INTERMEDIATES; ++kind)
        {
            // The comparison binds tighter than +=, so each intermediate that exists adds 1 to the
            // count.
            count += mAudioCore->GetInputIntermediate(cAudioCoreDM::eInputIntermediate(kind), input) != nullptr;
        }
        EXPECT_EQ(count, 13) << int(input);
        EXPECT_EQ(mAudioCore->GetInputIntermediate(cAudioCoreDM::INPUT_STEREO_IMAGE, input), nullptr);
        // No follower: only the engine's two channel selectors.
        EXPECT_EQ(Subscribers(Format("Digital Attenuator Input Channel %02d", input + 1), 0x1000), 2);
    }
    EXPECT_NE(Find("Delay, Input Channel 96 - Intermediate"), nullptr);
}

TEST_F(cAudioCoreLayoutTest, AStereoPairSharesOneSetOfIntermediatesNamedAfterItsLeftInput)
{
    ConfigureStereoPairs({0});
    Build();
    for (UBYTE kind = 0; kind < cAudioCoreDM::NUMBER_OF_INPUT_INTERMEDIATES; ++kind)
    {
        const cNetObject* left = mAudioCore->GetInputIntermediate(cAudioCoreDM::eInputIntermediate(kind), 0);
        // Every kind must exist for the left input of a pair, including the stereo image that a
        // mono input lacks, and none may exist for the right input.
        ASSERT_NE(left, nullptr) << int(kind);
        EXPECT_TRUE(std::string(left->GetName()).find(" 01 - Intermediate") != std::string::npos) << left->GetName();
        EXPECT_EQ(mAudioCore->GetInputIntermediate(cAudioCoreDM::eInputIntermediate(kind), 1), nullptr);
    }
    const auto peq =
        StandIn(mAudioCore->GetInputIntermediate(cAudioCoreDM::INPUT_PARAMETRIC_EQ, 0));
    EXPECT_EQ(peq->GetObjectName(), "Parametric EQ, Input Channel 01");
    EXPECT_EQ(peq->GetSecondObjectName(), "Parametric EQ, Input Channel 02");
    // The cast gives null both for a missing intermediate and for one of another type, so the
    // assertion below covers the two cases before the pointer is used.
    const auto* image = dynamic_cast<const cStereoImageIntermediate*>(
        mAudioCore->GetInputIntermediate(cAudioCoreDM::INPUT_STEREO_IMAGE, 0));
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(image->GetName(), "Stereo Image Input Channel 01 - Intermediate");
    EXPECT_EQ(image->GetFirstInput(), 0);
    // The subscriber is expected on the image object named after input 02, although the
    // intermediate itself carries the left input's number, 01.
    EXPECT_EQ(Subscribers("Stereo Image Input Channel 02", 0x1000), 1);
    // The gate pairs itself: its intermediate reaches the left gate alone.
    const auto gate =
        StandIn(mAudioCore->GetInputIntermediate(cAudioCoreDM::INPUT_GATE, 0));
    EXPECT_EQ(gate->GetObjectName(), "Gate, Input Channel 01");
    EXPECT_FALSE(gate->HasSecondObject());
    // The right attenuator and processing order follow the left ones.
    // The two channel selectors subscribe to all but 0x1002 of the attenuators too.
    for (UWORD parameter = 0x1000; parameter <= 0x1003; ++parameter)
    {
        EXPECT_EQ(Subscribers("Digital Attenuator Input Channel 01", parameter), parameter == 0x1002 ? 1 : 3);
    }
    EXPECT_EQ(Subscribers("Processing Ordering Select, Input Channel 01", 0x1000), 1);
    // Input 03 is outside the pair and acts as the control: it has the two channel selectors and
    // no follower, so 2 instead of 3.
    EXPECT_EQ(Subscribers("Digital Attenuator Input Channel 03", 0x1000), 2);
}

TEST_F(cAudioCoreLayoutTest, TheRightInputOfAStereoPairNeitherInformsNorPushesItsSettingsAtCreation)
{
    ConfigureStereoPairs({1});
    // The recorder has to exist before Build, because the pushes being checked happen while the
    // objects are created.
    cProcessingCallRecorder calls;
    Build();
    const std::vector<std::string> pushed = calls.GetObjectsCalled(PROCESSING_CALL_PUSH_ALL_UNIT_SETTINGS);
    const auto pushedTo = [&](const char* gate) { return std::count(pushed.begin(), pushed.end(), gate); };
    EXPECT_EQ(pushedTo("Gate, Input Channel 03"), 1);
    EXPECT_EQ(pushedTo("Gate, Input Channel 04"), 0);
    EXPECT_EQ(pushedTo("Gate, Input Channel 02"), 1);
    // The 96 inputs less the one right input of the pair. The total takes in every object that
    // pushes, so an unexpected push from any other kind would also fail here.
    EXPECT_EQ(pushed.size(), 95u);
    const auto informs = [&](const char* name) {
        const cAudioObject* object = dynamic_cast<const cAudioObject*>(Find(name));
        // A missing object, or one that is not an audio object, also gives false.
        return object != nullptr && object->mInformOthersEnabled;
    };
    EXPECT_TRUE(informs("Digital Attenuator Input Channel 03"));
    EXPECT_FALSE(informs("Digital Attenuator Input Channel 04"));
    // Input 06 has an even number like 04 but belongs to no pair, so it shows that pairing, not
    // the number, turns informing off.
    EXPECT_TRUE(informs("Digital Attenuator Input Channel 06"));
}

TEST_F(cAudioCoreLayoutTest, FXReturnIntermediatesReachTheirFXChannels)
{
    Build();
    const cParametricEQIntermediate* peq = mAudioCore->GetFXReturnPEQIntermediate(15);
    ASSERT_NE(peq, nullptr);
    EXPECT_STREQ(peq->GetName(), "Parametric EQ, FX Return 16 - Intermediate");
    EXPECT_EQ(peq->GetObjectName(), "Parametric EQ, FX Channel 16");
    EXPECT_EQ(peq->GetNumberOfBands(), 4);
    // The FX channels are built before their intermediates, so every link finds both ends.
    EXPECT_NE(Find("Parametric EQ, FX Channel 16"), nullptr);
    EXPECT_EQ(Subscribers("Parametric EQ, FX Channel 16", 0x1001), 1);
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
}

// Board types 2 and 3 get four DSPs with four FX units each, and the other types tried get one DSP
// with two. Types 0 and 7 still get their DSP object and the router, but the DSP is never started,
// so nothing is written to it.
TEST_F(cAudioCoreLayoutTest, TheFXBoardTypeGivesFourFXDSPsOrOneAndOnlyKnownBoardsStartThem)
{
    struct sCase
    {
        UBYTE mBoardType;
        UBYTE mDSPs;
        UBYTE mFxUnitsEach;
        bool mStarted;
    };
    const sCase cases[] = {{2, 4, 4, true}, {3, 4, 4, true}, {1, 1, 2, true}, {0, 1, 2, false}, {7, 1, 2, false}};
    for (const sCase& c : cases)
    {
        mAudioCore.reset();
        mUSB.reset();
        cFDSPBoardStandIn board;
        // With several DSPs each transfer starts with one byte choosing the DSP; a single DSP has
        // no such byte. The board must know this before Build, since the start-up writes arrive
        // during it.
        board.SetPrefixLength(cTrelonFDSPFx::kBusDevice, c.mDSPs > 1 ? 1 : 0);
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", board.File());
        Build(c.mBoardType);
        // This is an assertion because the loop below uses the DSPs by index up to this count.
        ASSERT_EQ(c.mDSPs, mAudioCore->GetNumberOfFXDSPs()) << int(c.mBoardType);
        ASSERT_NE(mAudioCore->GetFXRouterDriver(), nullptr);
        for (UBYTE dsp = 0; dsp < c.mDSPs; ++dsp)
        {
            EXPECT_EQ(c.mFxUnitsEach, mAudioCore->GetFXDSP(dsp)->GetFxUnitCount());
            EXPECT_EQ(FDSP::TRANSACTION_QUEUED, mAudioCore->GetFXDSP(dsp)->GetTransactionMode());
            // Microcode, maths table and default constants: three burst writes, each after the DSP's byte.
            std::vector<size_t> requests;
            for (const sFDSPBoardTransfer& transfer : board.Transfers())
            {
                const bool mine = c.mDSPs == 1 ? transfer.mPrefix.empty()
                                               : transfer.mPrefix == std::vector<UBYTE>{dsp};
                if (transfer.mBusDevice == cTrelonFDSPFx::kBusDevice && transfer.mBusRegister == 0x0900 && mine)
                {
                    // The size is 10 plus the prefix plus the frame. A 68-byte frame gives 10 + 1
                    // + 68 = 79 with a DSP byte and 78 without; a 132-byte frame gives 143 or 142.
                    requests.push_back(10 + transfer.mPrefix.size() + transfer.mFrame.size());
                }
            }
            const std::vector<size_t> started = c.mDSPs > 1 ? std::vector<size_t>{79, 143, 143}
                                                            : std::vector<size_t>{78, 142, 142};
            // Comparing whole vectors checks the number, the order and the size of the writes
            // together. A board that is not started must give an empty list.
            EXPECT_EQ(c.mStarted ? started : std::vector<size_t>{}, requests) << int(c.mBoardType) << int(dsp);
            const int selector = c.mDSPs > 1 ? dsp : cFDSPBoardStandIn::kNoSelector;
            EXPECT_EQ(c.mStarted ? 0x00B17210u : 0u, board.Word(cTrelonFDSPFx::kBusDevice, selector, 0, 0xE101));
        }
        // The index one past the last DSP must give null.
        EXPECT_EQ(mAudioCore->GetFXDSP(c.mDSPs), nullptr);
        // The router's table went out once over its own bus device.
        EXPECT_EQ(0x02009000u, board.Word(62, cFDSPBoardStandIn::kNoSelector, 1, 130)) << int(c.mBoardType);
        mAudioCore.reset();
        mUSB.reset();
    }
    // The loop leaves the fixture without a USB manager, so a default one is put back.
    mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2");
}
} // namespace

TEST_F(cAudioCoreLayoutTest, ThePZLinkTakesTheBoardsMACAddressAsItsSource)
{
    // 0 is what the engine box passes when no board answered its MAC request.
    for (const ULONGLONG mac : {0x665544332211ull, 0ull})
    {
        // Only the core is rebuilt for each address; the USB manager stays.
        mAudioCore.reset();
        cAudioCoreDM::sExpanderStatusManagers expanders;
        expanders.mPZSourceMAC = mac;
        Build(2, expanders);
        // As the engine box does once the core is built.
        mAudioCore->CreateNetObjects(*mStorage);
        ASSERT_NE(mAudioCore->GetPZDriver(), nullptr);
        // The address must arrive unchanged, and that includes 0, which is passed on as it is and
        // not replaced by a default.
        EXPECT_EQ(mac, mAudioCore->GetPZDriver()->GetSourceMAC());
    }
}
