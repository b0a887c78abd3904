/*
 * Turns tables of mix counts into mixer configurations and runs an audio core built from them.
 * SetUp() opens the storage and the identification on it, Configure() and ConfigureStereoPairs()
 * send the identification its settings, and Build() constructs the core from these objects and
 * delivers messages until its links are settled. The core refers to the storage, USB manager and
 * identification that the fixture owns, so it is taken down before them. Restart() repeats the
 * opening over the same file, which carries the configuration across.
 */
#pragma once

// The audio core over a real storage file, board host and identification in a
// temporary folder, built once the test has set the configurations; messages
// are delivered on the test's thread.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/NameColourManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Platform/FDSP/FDSPBoardStandIn.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/GateIntermediate.h"
#include "StageBox/Core/HighPassFilterIntermediate.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/InsertIntermediate.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/PairedIntermediate.h"
#include "StageBox/Core/ParametricEQIntermediate.h"
#include "StageBox/Core/ProcessingCallRecorder.h"
#include "StageBox/Core/PreampModelIntermediate.h"
#include "StageBox/Core/ProcessingIntermediateStandIn.h"
#include "StageBox/Core/SideChainSelectIntermediate.h"
#include "StageBox/Core/SendSourceSelectDriver.h"
#include "StageBox/Core/StereoImageIntermediate.h"
#include "StageBox/Core/TrelonFDSPFx.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A mixer configuration by its counts. The FPGA mixer wants an even number of mono mixes.
struct sLayoutCase
{
    // Used in failure messages, so that a test running over several layouts says which one failed.
    const char* mName;
    UBYTE mMonoGroups;
    UBYTE mStereoGroups;
    UBYTE mMonoFXSends;
    UBYTE mStereoFXSends;
    UBYTE mMonoAuxes;
    UBYTE mStereoAuxes;
    UBYTE mMonoMatrices;
    UBYTE mStereoMatrices;
    UBYTE mPAFLs;
    nMixerConfig::eMainMixMode mMainMode;
    bool mStereoMains;
};

// The configuration of those counts.
inline sMixerConfigurationSettings Settings(const sLayoutCase& layout)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = layout.mMonoGroups;
    configuration.mNumberOfStereoGroups = layout.mStereoGroups;
    configuration.mNumberOfMonoFXSends = layout.mMonoFXSends;
    configuration.mNumberOfStereoFXSends = layout.mStereoFXSends;
    configuration.mNumberOfMonoAuxes = layout.mMonoAuxes;
    configuration.mNumberOfStereoAuxes = layout.mStereoAuxes;
    configuration.mNumberOfMonoMatrices = layout.mMonoMatrices;
    configuration.mNumberOfStereoMatrices = layout.mStereoMatrices;
    configuration.mNumberOfPAFLs = layout.mPAFLs;
    configuration.mMainMixMode = layout.mMainMode;
    configuration.mStereoLRChannels = layout.mStereoMains;
    // Comes after the last field is set, as the cached values can only be worked out from counts
    // that are already there.
    configuration.UpdateCache();
    return configuration;
}

// The lower limit: no mixes of any kind, no PAFL and no mains.
constexpr sLayoutCase kAllZero = {"AllZero", 0, 0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::NONE, false};
constexpr sLayoutCase kDefault = {"Default", 10, 0, 0, 0, 10, 0, 0, 0, 1, nMixerConfig::LR, true};
constexpr sLayoutCase kFXBeforeAuxes = {"FXBeforeAuxes", 2, 0, 2, 0, 2, 0, 0, 0, 1, nMixerConfig::LR, true};
// An odd mono count, which the FPGA mixer reports but lays out.
constexpr sLayoutCase kOneFXSendBeforeAuxes = {"OneFXSendBeforeAuxes", 2, 0, 1, 0, 4, 0, 0, 0, 1, nMixerConfig::LR,
                                               true};
constexpr sLayoutCase kSurroundMono = {"SurroundMono", 2, 0, 0, 0, 2, 0, 0, 0, 1, nMixerConfig::SURR_5P1, false};
constexpr sLayoutCase kSurroundStereo = {"SurroundStereo", 2, 0, 0, 0, 2, 2, 0, 0, 1, nMixerConfig::SURR_5P1, true};
// The only layout here in which none of the counts is zero, so mono and stereo strips of each kind
// stand side by side, with two PAFLs at the end of the table's counts.
constexpr sLayoutCase kEveryKind = {"EveryKind", 2, 2, 2, 2, 2, 2, 2, 2, 2, nMixerConfig::LCR_PLUS, true};
constexpr sLayoutCase kMonoMains = {"MonoMains", 4, 2, 0, 2, 4, 2, 0, 4, 2, nMixerConfig::LRM, false};

// Answers zero to what the identification asks and ignores its notices, so an identification can
// run without an engine around it. The identification is given a pointer to it, so the box has to
// live longer.
class cNoEngineBox : public cVXIdentificationEngineBox
{
public:
    UBYTE GetBootStatus() override { return 0; }
    UBYTE GetInputAudioBoardID() override { return 0; }
    UBYTE GetMainBoardID() override { return 0; }
    void SceneManagerNewMixerConfiguration(bool) override {}
    void SceneManagerNewInputStereoConfiguration() override {}
};

// The format must take exactly one int. The text is cut at 127 characters, since snprintf keeps
// the last place for the terminator.
inline std::string Format(const char* format, int number)
{
    char text[128];
    snprintf(text, sizeof(text), format, number);
    return text;
}

// The block's own name serves as the format, so each name used here must take a string, a number
// and a string, in that order. The number is the one shown to users, counted from 1, and the side
// is empty for a mix without sides.
inline std::string MixBlock(cMixChannel::eBlock block, const char* type, int number, const char* side)
{
    char text[128];
    snprintf(text, sizeof(text), cMixChannel::kBlockNames[block], type, number, side);
    return text;
}

// An engine's storage, board host and identification in a temporary folder, and the audio core built over
// them once the test has set the configurations.
class cAudioCoreLayoutTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        // The recorder is installed before the base fixture starts, so what is logged during
        // set-up is kept as well.
        cEventLoggerInterface::SetInstance(&mLog);
        cRegistryFixture::SetUp();
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2");
        OpenStorage();
    }
    // The storage file and the identification over it, as the box opens them at a start.
    void OpenStorage()
    {
        // The storage is opened first because the identification is built on a reference to it.
        // Both paths lie in the test's temporary folder, which is what lets a second call find the
        // file left by the first.
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Audio Core SRAM"), 0x200000,
                                                                false, true);
        mIdentification =
            std::make_unique<cVXIdentification>(&mEngineBox, *mStorage, mFolder.filePath("OstrandUnitName.dat"));
        gVXIdentification = mIdentification.get();
    }
    // Everything goes and comes back over the same storage file, which keeps the configurations.
    void Restart()
    {
        // Users go before what they use: the core, then the identification, then the storage. The
        // global pointer is cleared in between, so nothing finds the old identification through
        // it.
        Unbuild();
        mIdentification.reset();
        gVXIdentification = nullptr;
        mStorage.reset();
        // Messages still queued from the old objects are delivered while none of the new ones
        // exists, so they do not mix with those of the rebuild.
        DeliverAll();
        OpenStorage();
        // Builds with the default board type and expanders, so a test that passed others to
        // Build() does not get them back after a restart.
        Build();
    }
    void TearDown() override
    {
        Unbuild();
        mIdentification.reset();
        mUSB.reset();
        mStorage.reset();
        cRegistryFixture::TearDown();
        // The recorder is a member of this fixture, so the global pointer is cleared, but only at
        // the end, after the objects above have had their chance to log while being destroyed.
        cEventLoggerInterface::SetInstance(nullptr);
    }

    void Configure(const sLayoutCase& layout)
    {
        sMixerConfigurationSettings configuration = Settings(layout);
        ASSERT_TRUE(configuration.IsValid()) << layout.mName;
        cJVNetMessage message;
        // One byte longer than the packed settings. PackJVNetMessage() starts at 0 and returns the
        // index that follows, which is where the extra zero byte is written.
        message.SetLength(UWORD(sMixerConfigurationSettings::kJVNetMessageLength + 1));
        message.SetDataBufferUBYTE(0, configuration.PackJVNetMessage(message, 0));
        // Refused only when it is the configuration in force already.
        mIdentification->SetMixerConfiguration(message, false);
        // The result of the call is not looked at, since asking for the configuration already in
        // force is refused and still leaves the right one. Comparing what the identification now
        // holds covers both outcomes.
        ASSERT_EQ(mIdentification->GetMixerConfiguration(), configuration) << layout.mName;
    }
    void ConfigureStereoPairs(std::initializer_list<int> pairs)
    {
        // One flag for each pair of inputs, so a pair number must lie between 0 and 47. The
        // message carries all 48, so {0, 5} sends a 1 for those two and a 0 for the rest. Unlike
        // Configure(), a refusal fails the test here.
        UBYTE flags[48] = {};
        for (int pair : pairs)
        {
            flags[pair] = 1;
        }
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(flags, 48);
        message.AppendDataBufferUBYTE(0);
        ASSERT_TRUE(mIdentification->SetInputStereoConfiguration(message, false));
    }
    cAudioCoreDM& Build(UBYTE fxBoardType = 2,
                        const cAudioCoreDM::sExpanderStatusManagers& expanders = cAudioCoreDM::sExpanderStatusManagers())
    {
        // The assignment constructs the new core before it lets go of an old one, so a core
        // already standing has to be taken down with Unbuild() first, as Restart() does. The
        // reference returned lasts until then.
        mAudioCore = std::make_unique<cAudioCoreDM>(*mUSB, *mStorage, *mIdentification, mSceneFilter,
                                                    fxBoardType, EXPANSION_MODULE_NONE, nullptr, expanders);
        // As the engine box does: configuration changes reach the audio core from now on.
        mIdentification->SetACDM(mAudioCore.get());
        // Every link queued while building is made or given up.
        for (int round = 0; round < 100000 && gSystemBuilder->IsBusy(); ++round)
        {
            // Delivering a message may queue others, so one pass is not enough. The limit of
            // 100000 rounds turns a build that does not settle into a failed check below instead
            // of a test that hangs.
            DeliverAll();
        }
        DeliverAll();
        EXPECT_FALSE(gSystemBuilder->IsBusy());
        return *mAudioCore;
    }

    void Unbuild()
    {
        // The identification lets go of the core before the core is destroyed, so a later
        // configuration change does not reach a dead object. The check for null lets this run
        // after a set-up that stopped early.
        if (mIdentification)
        {
            mIdentification->SetACDM(nullptr);
        }
        mAudioCore.reset();
    }

    static cNetObject* Find(const std::string& name)
    {
        // An unregistered name gives null and not a failure, so that callers can also use it to
        // test for absence.
        const UWORD handle = gRegistryRouter->GetHandle(name.c_str());
        return handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle);
    }
    // What an intermediate reaches, whether it is one of the stand-ins or a block's own; null for other objects.
    struct sIntermediateView
    {
        const cNetObject* mIntermediate;
        std::string mObjectName;
        // Empty when the intermediate reaches one object only, which is what HasSecondObject()
        // goes by.
        std::string mSecondObjectName;

        const char* GetName() const { return mIntermediate->GetName(); }
        const std::string& GetObjectName() const { return mObjectName; }
        const std::string& GetSecondObjectName() const { return mSecondObjectName; }
        bool HasSecondObject() const { return !mSecondObjectName.empty(); }
    };
    template <typename tIntermediate>
    static std::unique_ptr<sIntermediateView> ViewAs(const cNetObject* intermediate)
    {
        // A dynamic_cast of a null pointer gives null, so an empty slot ends up the same as an
        // object of another type.
        const auto* known = dynamic_cast<const tIntermediate*>(intermediate);
        if (known == nullptr)
        {
            return nullptr;
        }
        return std::make_unique<sIntermediateView>(
            sIntermediateView{intermediate, known->GetObjectName(), known->GetSecondObjectName()});
    }
    // Tries the known types one after another and takes the first that fits, because the two names
    // are read through each concrete class. A new kind of intermediate has to be added here, or it
    // yields null and is passed over by the check below.
    static std::unique_ptr<sIntermediateView> StandIn(const cNetObject* intermediate)
    {
        if (auto view = ViewAs<cProcessingIntermediateStandIn>(intermediate))
        {
            return view;
        }
        if (auto view = ViewAs<cPairedIntermediate>(intermediate))
        {
            return view;
        }
        if (auto view = ViewAs<cParametricEQIntermediate>(intermediate))
        {
            return view;
        }
        if (auto view = ViewAs<cPreampModelIntermediate>(intermediate))
        {
            return view;
        }
        if (auto view = ViewAs<cInsertIntermediate>(intermediate))
        {
            return view;
        }
        if (auto view = ViewAs<cSideChainSelectIntermediate>(intermediate))
        {
            return view;
        }
        if (const auto* gate = dynamic_cast<const cGateIntermediate*>(intermediate))
        {
            // A gate intermediate reaches one gate, even for a stereo pair.
            return std::make_unique<sIntermediateView>(sIntermediateView{intermediate, gate->GetObjectName(), ""});
        }
        return ViewAs<cHighPassFilterIntermediate>(intermediate);
    }
    static UWORD Subscribers(const std::string& name, UWORD parameter)
    {
        const cNetObject* object = Find(name);
        // 0xFFFF stands for an object that does not exist, which keeps it apart from one that
        // exists with nobody subscribed, where the count is 0.
        return object != nullptr ? object->GetNumberOfInformListItems(parameter) : UWORD(0xFFFF);
    }
    const sMixerConfigurationSettings& Configuration() const { return mIdentification->GetMixerConfiguration(); }

    // What each intermediate reaches is registered under that name.
    void ExpectIntermediatesReachBuiltObjects()
    {
        // Empty slots and unknown kinds are passed over without a failure, so this checks the
        // names that are reached and not that a given intermediate is present. The second name is
        // looked up only where there is one.
        const auto check = [&](const cNetObject* intermediate) {
            const auto standIn = StandIn(intermediate);
            if (standIn == nullptr)
            {
                return;
            }
            EXPECT_NE(Find(standIn->GetObjectName()), nullptr)
                << intermediate->GetName() << " reaches \"" << standIn->GetObjectName() << "\"";
            if (standIn->HasSecondObject())
            {
                EXPECT_NE(Find(standIn->GetSecondObjectName()), nullptr)
                    << intermediate->GetName() << " reaches \"" << standIn->GetSecondObjectName() << "\"";
            }
        };
        for (UBYTE kind = 0; kind < cAudioCoreDM::NUMBER_OF_MIX_INTERMEDIATES; ++kind)
        {
            for (UBYTE mix = 0; mix < cAudioCoreDM::kNumberOfMixes; ++mix)
            {
                check(mAudioCore->GetMixIntermediate(cAudioCoreDM::eMixIntermediate(kind), mix));
            }
        }
        for (UBYTE kind = 0; kind < cAudioCoreDM::NUMBER_OF_INPUT_INTERMEDIATES; ++kind)
        {
            for (UBYTE input = 0; input < cAudioCoreDM::kNumberOfInputs; ++input)
            {
                check(mAudioCore->GetInputIntermediate(cAudioCoreDM::eInputIntermediate(kind), input));
            }
        }
    }

    // The mix channel of every mix of the configuration carries the type name, number and side that
    // the configuration itself gives the mix; an FX send's mix and every spare one stand unused.
    void ExpectMixChannelsNamedAsTheConfigurationNamesTheirMixes()
    {
        const sMixerConfigurationSettings& configuration = Configuration();
        for (UBYTE mix = 0; mix < cAudioCoreDM::kNumberOfMixes; ++mix)
        {
            const eChannelStripType type = configuration.GetChannelStripTypeIncPAFLFromMixNumber(mix);
            std::string expected;
            if (type == STEREO_PAFL_CHANNEL)
            {
                const UBYTE number = configuration.GetChannelStripTypeNumberIncPAFLFromMixNumber(mix);
                // A PAFL mix is the left side unless the mix before it is a PAFL of the same
                // number. If mixes 40 to 43 held PAFLs 0, 0, 1, 1, they would read Left, Right,
                // Left, Right. Mix 0 is settled first, since UBYTE(0 - 1) would ask about mix 255.
                const bool left = mix == 0 || configuration.GetChannelStripTypeIncPAFLFromMixNumber(UBYTE(mix - 1)) !=
                                                  STEREO_PAFL_CHANNEL ||
                                  configuration.GetChannelStripTypeNumberIncPAFLFromMixNumber(UBYTE(mix - 1)) != number;
                expected = MixBlock(cMixChannel::BLOCK_PARAMETRIC_EQ, "PAFL", number + 1, left ? "Left" : "Right");
            }
            else if (type == NO_CHANNEL || type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL)
            {
                // An unused mix goes by its own place and not by a strip number: mix 5 is looked
                // up with the number 6. FX sends fall in here although the configuration gives
                // them a type.
                expected = MixBlock(cMixChannel::BLOCK_PARAMETRIC_EQ, "Unused", mix + 1, "");
            }
            else
            {
                // The strip number counts from 0 within its kind and the name from 1, so the first
                // group has the number 1 wherever its mix lies.
                expected = MixBlock(cMixChannel::BLOCK_PARAMETRIC_EQ,
                                    configuration.GetChannelStripTypeNameFromMixNumber(mix),
                                    configuration.GetChannelStripKeyFromMixNumber(mix).mChannelStripTypeNumber + 1,
                                    configuration.GetChannelStripStereoSideNameFromMixNumber(mix));
            }
            EXPECT_NE(Find(expected), nullptr) << "mix " << int(mix) << ": \"" << expected << "\"";
            EXPECT_NE(mAudioCore->GetMixChannel(mix), nullptr) << int(mix);
            EXPECT_NE(mAudioCore->GetSendSourceSelectDriver(mix), nullptr) << int(mix);
        }
    }

    // Members are destroyed from the last to the first, so the core goes before the objects it
    // refers to and the folder goes after the storage file in it, even where TearDown() has not
    // reset them.
    QTemporaryDir mFolder;
    cRecordingEventLogger mLog;
    cNoEngineBox mEngineBox;
    cStageBoxSceneSafesOrRecallFilter mSceneFilter;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cVXIdentification> mIdentification;
    std::unique_ptr<cAudioCoreDM> mAudioCore;
};

} // namespace
