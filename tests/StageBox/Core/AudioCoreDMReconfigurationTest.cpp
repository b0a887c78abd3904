// The audio core's reconfiguration: the first changed mix over the edge
// cases, the mix layout built again after a mixer configuration change (names,
// links, stored settings kept below the first changed mix, across a restart
// too), bad configurations that rebuild nothing, the input pairs' resets and
// the expander status. Messages are delivered on the test's thread.
#include "tests/StageBox/Core/AudioCoreDMFixture.h"

#include "Common/KessrinStatusManager.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/StringFunctions.h"
#include "StageBox/Core/InsertNetObject.h"
#include "StageBox/Core/PreAmpOptionManager.h"
#include "StageBox/Core/SendSourceSelect.h"

namespace
{
// ---------------------------------------------------------------- the first changed mix

// 4 mono groups, 2 stereo groups, 2 mono and 1 stereo FX sends, 4 mono auxes, 1 stereo aux, LR stereo,
// 1 PAFL, 2 mono matrices and 1 stereo matrix.
constexpr sLayoutCase kBase = {"Base", 4, 2, 2, 1, 4, 1, 2, 1, 1, nMixerConfig::LR, true};

struct sFirstMixCase
{
    const char* mName;
    sLayoutCase mCurrent;
    UBYTE mFirstMix;
};

void PrintTo(const sFirstMixCase& item, std::ostream* out)
{
    *out << item.mName;
}

constexpr sFirstMixCase kFirstMixCases[] = {
    {"Equal", kBase, 0},
    // Neither is compared: every mix starts again from its defaults.
    {"MoreMonoFXSends", {"", 4, 2, 4, 1, 4, 1, 2, 1, 1, nMixerConfig::LR, true}, 0},
    {"FewerStereoFXSends", {"", 4, 2, 2, 0, 4, 1, 2, 1, 1, nMixerConfig::LR, true}, 0},
    {"MorePAFLs", {"", 4, 2, 2, 1, 4, 1, 2, 1, 2, nMixerConfig::LR, true}, 0},
    {"StereoMainFlagOnly", {"", 4, 2, 2, 1, 4, 1, 2, 1, 1, nMixerConfig::LR, false}, 0},
    {"NoMonoGroups", {"", 0, 2, 2, 1, 4, 1, 2, 1, 1, nMixerConfig::LR, true}, 0},
    {"OneStereoGroupFewer", {"", 4, 1, 2, 1, 4, 1, 2, 1, 1, nMixerConfig::LR, true}, 4 + 2},
    {"OneStereoAuxMore", {"", 4, 2, 2, 1, 4, 2, 2, 1, 1, nMixerConfig::LR, true}, 4 + 4 + 4 + 2},
    {"FourMains", {"", 4, 2, 2, 1, 4, 1, 2, 1, 1, nMixerConfig::LCR, true}, 4 + 4 + 4 + 2 + 2},
    {"OneMonoMatrixMore", {"", 4, 2, 2, 1, 4, 1, 3, 1, 1, nMixerConfig::LR, true}, 4 + 4 + 4 + 2 + 2 + 2},
    {"NoStereoMatrix", {"", 4, 2, 2, 1, 4, 1, 2, 0, 1, nMixerConfig::LR, true}, 4 + 4 + 4 + 2 + 2 + 2},
    // The first difference decides, whatever follows.
    {"GroupsAndMatricesChange", {"", 4, 3, 2, 1, 4, 1, 0, 0, 1, nMixerConfig::LR, true}, 4 + 4},
};

class cFirstChangedMixTest : public ::testing::TestWithParam<sFirstMixCase>
{
};

TEST_P(cFirstChangedMixTest, IsTheMixesOfTheEqualKindsBeforePlusTheSmallerCountOfTheFirstChangedKind)
{
    EXPECT_EQ(cAudioCoreDM::FirstChangedMix(Settings(kBase), Settings(GetParam().mCurrent)), GetParam().mFirstMix);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, cFirstChangedMixTest, ::testing::ValuesIn(kFirstMixCases),
                         [](const ::testing::TestParamInfo<sFirstMixCase>& info) { return info.param.mName; });

// ---------------------------------------------------------------- the layout after a change

class cAudioCoreReconfigurationTest : public cAudioCoreLayoutTest
{
protected:
    // Sets an object's parameter as a unit would, and delivers it.
    static void Send(const std::string& name, UWORD method, UBYTE value)
    {
        cNetObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mSource = kRegistryHandle;
        message.mDestination = object->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTE(value);
        gRegistryRouter->AddMessageToMessageBuffer(message);
        DeliverAll();
    }
    static void Bypass(const std::string& insert) { Send(insert, cInsertNetObject::kBypassParameter, 1); }
    static bool IsBypassed(const std::string& insert)
    {
        const auto* object = dynamic_cast<const cInsertNetObject*>(Find(insert));
        EXPECT_NE(object, nullptr) << insert;
        return object != nullptr && object->IsBypassed();
    }
    void WaitForLinks()
    {
        for (int round = 0; round < 100000 && gSystemBuilder->IsBusy(); ++round)
        {
            DeliverAll();
        }
        DeliverAll();
        EXPECT_FALSE(gSystemBuilder->IsBusy());
    }
    // Whether the identification passed the configuration on; the audio core rebuilds what it must.
    void Reconfigure(const sLayoutCase& layout)
    {
        Configure(layout);
        WaitForLinks();
    }
    // The right attenuator of every stereo mix that has processing follows its left one; no other does.
    void ExpectAttenuatorLinksOfTheConfiguration()
    {
        for (UBYTE mix = 0; mix < cAudioCoreDM::kNumberOfMixes; ++mix)
        {
            const auto peq = StandIn(mAudioCore->GetMixIntermediate(cAudioCoreDM::MIX_PARAMETRIC_EQ, mix));
            if (peq == nullptr)
            {
                continue;
            }
            std::string attenuator = peq->GetObjectName();
            attenuator.replace(0, std::string("Parametric EQ").size(), "Digital Attenuator");
            // The two channel selectors link the attenuator of every mix with processing but a PAFL
            // bus and, of four mains, the fourth.
            const eChannelStripType type = Configuration().GetChannelStripTypeFromMixNumber(mix);
            const bool fourthOfFour = type == MAIN_CHANNEL && Configuration().GetNumberOfMainMixChannels() == 4 &&
                                      Configuration().GetChannelStripTypeFromMixNumber(UBYTE(mix + 1)) != MAIN_CHANNEL;
            const bool selected = type != NO_CHANNEL && !fourthOfFour;
            EXPECT_EQ(Subscribers(attenuator, 0x1000), (peq->HasSecondObject() ? 1 : 0) + (selected ? 2 : 0))
                << attenuator;
        }
    }
};

struct sChangeCase
{
    const char* mName;
    sLayoutCase mFrom;
    sLayoutCase mTo;
};

constexpr sLayoutCase kDefaultTwoStereoAuxes = {"DefaultTwoStereoAuxes", 10, 0, 0, 0, 10, 2, 0, 0, 1,
                                                nMixerConfig::LR, true};

void PrintTo(const sChangeCase& item, std::ostream* out)
{
    *out << item.mName;
}

constexpr sChangeCase kChangeCases[] = {
    {"TwoStereoAuxesAdded", kDefault, kDefaultTwoStereoAuxes},
    {"DefaultToEveryKind", kDefault, kEveryKind},
    {"EveryKindToDefault", kEveryKind, kDefault},
    {"SurroundStereoToMonoMains", kSurroundStereo, kMonoMains},
    {"MonoMainsToSurroundMono", kMonoMains, kSurroundMono},
    {"NoBusesToEveryKind", kAllZero, kEveryKind},
    {"EveryKindToNoBuses", kEveryKind, kAllZero},
};

class cAudioCoreChangeTest : public cAudioCoreReconfigurationTest,
                             public ::testing::WithParamInterface<sChangeCase>
{
};

TEST_P(cAudioCoreChangeTest, MixesSelectsAndIntermediatesAreTheNewConfigurationsWithTheirLinksOnly)
{
    Configure(GetParam().mFrom);
    Build();
    mLog.Clear();
    Reconfigure(GetParam().mTo);
    ExpectMixChannelsNamedAsTheConfigurationNamesTheirMixes();
    ExpectIntermediatesReachBuiltObjects();
    ExpectAttenuatorLinksOfTheConfiguration();
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
    EXPECT_EQ(mLog.ErrorCount(), 0u) << (mLog.Errors().empty() ? "" : mLog.Errors().front());
}

INSTANTIATE_TEST_SUITE_P(Changes, cAudioCoreChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<sChangeCase>& info) { return info.param.mName; });

// Links still queued when the layout changes: those naming an object the new layout no longer makes
// are dropped with it, the one under way as well as the ones behind it, and never sought again; those
// naming an object made again are made.
TEST_F(cAudioCoreReconfigurationTest, LinksQueuedForObjectsTheNewLayoutNoLongerMakesAreDroppedWithIt)
{
    // A mono FX send before the auxes and two stereo auxes: 13 buses.
    constexpr sLayoutCase kMonoFXSendBeforeStereoAuxes = {
        "MonoFXSendBeforeStereoAuxes", 2, 0, 1, 0, 2, 2, 0, 0, 1, nMixerConfig::LR, true};
    Configure(kDefault);
    Build();
    cRecordingObject follower("Test Follower", 3);
    DeliverAll();
    const char* const names[] = {"Insert, Mix Channel 20 - Intermediate", "Insert, Mix Channel 14 - Intermediate",
                                 "Insert, Mix Channel 01 - Intermediate"};
    for (const char* name : names)
    {
        ASSERT_NE(Find(name), nullptr) << name;
    }
    const ULONG made = gSystemBuilder->GetMade();
    // The first is under way (its source sought) when the change comes; the others wait behind it.
    for (UWORD i = 0; i < 3; ++i)
    {
        sParameterLinkingCommand command;
        strlcpy(command.mSourcePath, names[i], sizeof(command.mSourcePath));
        strlcpy(command.mDestinationPath, "Test Follower", sizeof(command.mDestinationPath));
        command.mSourceParameter = 0x1000;
        command.mDestinationParameter = UWORD(0x1000 + i);
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
    mLog.Clear();
    Reconfigure(kMonoFXSendBeforeStereoAuxes);

    EXPECT_EQ(Find(names[0]), nullptr);
    EXPECT_EQ(Find(names[1]), nullptr);
    EXPECT_EQ(mLog.Count("Can't find"), 0u) << (mLog.Errors().empty() ? "" : mLog.Errors().front());
    EXPECT_EQ(gSystemBuilder->GetNumberOfWaitingRetries(), 0u);
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0);
    EXPECT_GE(gSystemBuilder->GetMade() - made, 3u);
    ASSERT_NE(Find(names[2]), nullptr);
    EXPECT_EQ(follower.GetDeleteListRefCount(kLocalConnection, Find(names[2])->GetHandle()), 1u);
}

TEST_F(cAudioCoreReconfigurationTest, APairThatIsNoLongerStereoLosesItsAttenuatorLink)
{
    Configure(kEveryKind);
    Build();
    // The follower and the engine's two channel selectors.
    ASSERT_EQ(Subscribers("Digital Attenuator, Stereo Group Channel 01 Left", 0x1000), 3);
    Reconfigure(kDefault);
    // Mixes 2 and 3 are mono groups now, each with its own attenuator and no follower, only the selectors.
    EXPECT_EQ(Find("Digital Attenuator, Stereo Group Channel 01 Left"), nullptr);
    EXPECT_EQ(Subscribers("Digital Attenuator, Mono Group Channel 03 ", 0x1000), 2);
    EXPECT_EQ(Subscribers("Digital Attenuator, Mono Group Channel 04 ", 0x1000), 2);
}

// ---------------------------------------------------------------- stored settings across the change

struct sKeptCase
{
    const char* mName;
    sLayoutCase mFrom;
    sLayoutCase mTo;
    const char* mInsertBefore;
    // The same mix's insert under the new configuration.
    const char* mInsertAfter;
    bool mKept;
};

// Mixes 2 to 5 are mono auxes 1 to 4, and after the change mono FX sends 1 and 2 and mono auxes 1 and 2:
// the first changed mix is 2 + 4, so mix 2 keeps what it stored whatever it now is.
constexpr sLayoutCase kTwoGroupsFourAuxes = {"", 2, 0, 0, 0, 4, 0, 0, 0, 1, nMixerConfig::LR, true};
constexpr sLayoutCase kTwoFXSendsSixAuxes = {"", 2, 0, 2, 0, 6, 0, 0, 0, 1, nMixerConfig::LR, true};
constexpr sLayoutCase kDefaultTwoPAFLs = {"", 10, 0, 0, 0, 10, 0, 0, 0, 2, nMixerConfig::LR, true};

void PrintTo(const sKeptCase& item, std::ostream* out)
{
    *out << item.mName;
}

constexpr sKeptCase kKeptCases[] = {
    {"LastMixBeforeTheNewStereoAuxes", kDefault, kDefaultTwoStereoAuxes, "Insert, Mono Aux Channel 10 ",
     "Insert, Mono Aux Channel 10 ", true},
    {"FirstGroupBeforeTheNewStereoAuxes", kDefault, kDefaultTwoStereoAuxes, "Insert, Mono Group Channel 01 ",
     "Insert, Mono Group Channel 01 ", true},
    {"TheMainWhereTheFirstStereoAuxNowIs", kDefault, kDefaultTwoStereoAuxes, "Insert, Main Channel 01 Left",
     "Insert, Stereo Aux Channel 01 Left", false},
    {"EveryMixWhenOnlyThePAFLCountChanges", kDefault, kDefaultTwoPAFLs, "Insert, Mono Group Channel 01 ",
     "Insert, Mono Group Channel 01 ", false},
    {"AMixBelowTheFirstChangedOneThatChangedKind", kTwoGroupsFourAuxes, kTwoFXSendsSixAuxes,
     "Insert, Mono Aux Channel 01 ", "Insert, Unused Channel 03 ", true},
};

class cAudioCoreKeptSettingsTest : public cAudioCoreReconfigurationTest,
                                   public ::testing::WithParamInterface<sKeptCase>
{
};

TEST_P(cAudioCoreKeptSettingsTest, MixesBelowTheFirstChangedMixKeepTheirStoredSettingsAcrossTheChangeAndARestart)
{
    const sKeptCase& kept = GetParam();
    Configure(kept.mFrom);
    Build();
    Bypass(kept.mInsertBefore);
    ASSERT_TRUE(IsBypassed(kept.mInsertBefore));
    Reconfigure(kept.mTo);
    EXPECT_EQ(IsBypassed(kept.mInsertAfter), kept.mKept);
    Restart();
    ASSERT_EQ(Configuration(), Settings(kept.mTo));
    EXPECT_EQ(IsBypassed(kept.mInsertAfter), kept.mKept);
}

INSTANTIATE_TEST_SUITE_P(Changes, cAudioCoreKeptSettingsTest, ::testing::ValuesIn(kKeptCases),
                         [](const ::testing::TestParamInfo<sKeptCase>& info) { return info.param.mName; });

TEST_F(cAudioCoreReconfigurationTest, TheSendSourceSelectsFromTheFirstChangedMixsBusOnAreReset)
{
    Configure(kDefault);
    Build();
    for (UBYTE bus = 0; bus < cAudioCoreDM::kNumberOfMixes; ++bus)
    {
        mAudioCore->GetSendSourceSelectDriver(bus)->GetSendSourceSelect()->SetSource(INPUT_SOURCE_POST_PREAMP);
    }
    // The first changed mix is 20, the first stereo aux's left bus.
    Reconfigure(kDefaultTwoStereoAuxes);
    for (UBYTE bus = 0; bus < cAudioCoreDM::kNumberOfMixes; ++bus)
    {
        const cSendSourceSelect* select = mAudioCore->GetSendSourceSelectDriver(bus)->GetSendSourceSelect();
        EXPECT_EQ(select->GetSendSourcePoint(),
                  bus < 20 ? INPUT_SOURCE_POST_PREAMP : cSendSourceSelect::kDefaultSendSourcePoint)
            << select->GetName();
    }
    EXPECT_STREQ(mAudioCore->GetSendSourceSelectDriver(20)->GetSendSourceSelect()->GetName(),
                 "Send Source Select, Stereo Aux 01 Left");
}

TEST_F(cAudioCoreReconfigurationTest, AFirstChangedMixWithoutASendBusResetsNoSendSourceSelect)
{
    // Mixes 0 to 5 are groups, auxes and mains, 6 and 7 mono matrices.
    constexpr sLayoutCase kTwoMatrices = {"", 2, 0, 0, 0, 2, 0, 2, 0, 0, nMixerConfig::LR, false};
    constexpr sLayoutCase kFourMatrices = {"", 2, 0, 0, 0, 2, 0, 4, 0, 0, nMixerConfig::LR, false};
    Configure(kTwoMatrices);
    Build();
    for (UBYTE bus = 0; bus < cAudioCoreDM::kNumberOfMixes; ++bus)
    {
        mAudioCore->GetSendSourceSelectDriver(bus)->GetSendSourceSelect()->SetSource(INPUT_SOURCE_POST_PREAMP);
    }
    // The first changed mix, 8, is the third mono matrix.
    Reconfigure(kFourMatrices);
    ASSERT_EQ(Configuration().GetChannelStripTypeFromMixNumber(8), MONO_MATRIX_CHANNEL);
    for (UBYTE bus = 0; bus < cAudioCoreDM::kNumberOfMixes; ++bus)
    {
        EXPECT_EQ(mAudioCore->GetSendSourceSelectDriver(bus)->GetSendSourceSelect()->GetSendSourcePoint(),
                  INPUT_SOURCE_POST_PREAMP)
            << int(bus);
    }
}

// ---------------------------------------------------------------- bad configurations

TEST_F(cAudioCoreReconfigurationTest, AnInvalidEqualOrShortConfigurationRebuildsNothing)
{
    Configure(kDefault);
    Build();
    // An equal configuration would start every mix again from its defaults if it were rebuilt.
    Bypass("Insert, Mono Group Channel 01 ");
    sMixerConfigurationSettings tooManyFXSends = Settings(kDefault);
    tooManyFXSends.mNumberOfMonoFXSends = 13;
    const auto packed = [](const sMixerConfigurationSettings& settings) {
        cJVNetMessage message;
        message.SetLength(UWORD(sMixerConfigurationSettings::kJVNetMessageLength + 1));
        message.SetDataBufferUBYTE(0, settings.PackJVNetMessage(message, 0));
        return message;
    };
    cJVNetMessage invalid = packed(tooManyFXSends);
    cJVNetMessage equal = packed(Settings(kDefault));
    cJVNetMessage shortMessage;
    shortMessage.AppendDataBufferUBYTE(10);
    for (cJVNetMessage* message : {&invalid, &equal, &shortMessage})
    {
        mIdentification->SetMixerConfiguration(*message, false);
        DeliverAll();
    }
    EXPECT_EQ(Configuration(), Settings(kDefault));
    EXPECT_TRUE(IsBypassed("Insert, Mono Group Channel 01 "));
    EXPECT_EQ(mAudioCore->GetMixIntermediate(cAudioCoreDM::MIX_PARAMETRIC_EQ, 0)->GetName(),
              std::string("Parametric EQ, Mix Channel 01 - Intermediate"));
}

// ---------------------------------------------------------------- input pairs

TEST_F(cAudioCoreReconfigurationTest, AParentingPairKeepsItsPreampOptionsAndANewPairLosesThem)
{
    ConfigureStereoPairs({1});
    Build();
    for (UWORD input : {2, 3, 4, 5})
    {
        Send(cPreAmpOptionManager::kName, UWORD(0x1000 + input), 1);
    }
    const cPreAmpOptionManager& options = *mAudioCore->GetPreAmpOptionManager();
    ASSERT_TRUE(options.GetInputPreAmpTrimOnSurface(2));
    // Pair 1 parts and pair 2 forms.
    ConfigureStereoPairs({2});
    WaitForLinks();
    EXPECT_TRUE(options.GetInputPreAmpTrimOnSurface(2));
    EXPECT_TRUE(options.GetInputPreAmpTrimOnSurface(3));
    EXPECT_FALSE(options.GetInputPreAmpTrimOnSurface(4));
    EXPECT_FALSE(options.GetInputPreAmpTrimOnSurface(5));
    const auto informs = [&](const char* name) {
        const cAudioObject* object = dynamic_cast<const cAudioObject*>(Find(name));
        return object != nullptr && object->mInformOthersEnabled;
    };
    EXPECT_TRUE(informs("Digital Attenuator Input Channel 04"));
    EXPECT_FALSE(informs("Digital Attenuator Input Channel 06"));
    // Beside the follower, the engine's two channel selectors.
    EXPECT_EQ(Subscribers("Digital Attenuator Input Channel 03", 0x1000), 2);
    EXPECT_EQ(Subscribers("Digital Attenuator Input Channel 05", 0x1000), 3);
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
}

// ---------------------------------------------------------------- expander status

TEST_F(cAudioCoreReconfigurationTest, AnExpanderLocationBeyondTheThreeIsTracedOnceTheMapperIsTold)
{
    Build();
    cKessrinStatusManager::sKessrinDeviceStatus status;
    for (SLONG location : {0, 1, 2})
    {
        mAudioCore->KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation(location), status);
        mAudioCore->KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation(location), status);
    }
    EXPECT_EQ(mLog.ErrorCount(), 0u) << (mLog.Errors().empty() ? "" : mLog.Errors().front());
    mAudioCore->KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation(3), status);
    EXPECT_EQ(mLog.CountErrors("Unhandled Kessrin Status Changed 3"), 1);
}
} // namespace
