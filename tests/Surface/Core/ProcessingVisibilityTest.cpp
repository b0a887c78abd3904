// The surface's copy of the engine's preamp options (links, flags, passing
// changes on, refusing short ones), and the processing visibility decisions:
// the fourteen operations told, in order, for each strip type, permission,
// patch and EQ band shape, with the actuator this system builds.
#include "Common/PortBSocketType.h"
#include "Surface/Core/ChannelMapperDiscovery.h"
#include "Surface/Core/Drivers/SurfacePermissionSource.h"
#include "Surface/Core/Processing/PreAmpOptionDiscovery.h"
#include "Surface/Core/Processing/ProcessingSurfaceVisibility.h"
#include "tests/Surface/Core/ChannelMapperDiscoveryTestSupport.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using tDiscovery = cHV5000ChannelMapperDiscovery;
using tPreAmp = cPreAmpOptionDiscovery;

// Stands in for the engine's preamp option manager: takes subscriptions, so the links are made.
class cEngineOptions : public cRecordingObject
{
public:
    // One parameter for each of the 96 inputs. The option copy finds its source by this name, so
    // another name would leave it without links.
    cEngineOptions() : cRecordingObject("PreAmp Option Manager", 96) {}
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}
};

class cPermissions : public cSurfacePermissionSource
{
public:
    // Grants just what is in mAllowed, so an empty set refuses everything. Tests change the set
    // between calls without rebuilding the manager.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return mAllowed.count(permission) != 0;
    }
    void NotifyPermissionBlocked() override {}
    std::set<nPermissions::eUserPermissions> mAllowed;
};

// Writes each decision as "name value", in the order told.
class cRecordingActuator : public cProcessingSurfaceVisibilityActuatorInterface
{
public:
    void SetEQControl1Visible(bool v) override { Note("EQ1", v); }
    void SetEQControl2Visible(bool v) override { Note("EQ2", v); }
    void SetLowBandWidthVisible(bool v) override { Note("LW", v); }
    void SetLowBandGainVisible(bool v) override { Note("LG", v); }
    void SetHighBandWidthVisible(bool v) override { Note("HW", v); }
    void SetHighBandGainVisible(bool v) override { Note("HG", v); }
    void SetMicPreControl1Visible(bool v) override { Note("MP1", v); }
    void SetTrimControl1Visible(bool v) override { Note("TR1", v); }
    void SetMicPreControl2Visible(bool v) override { Note("MP2", v); }
    void SetTrimControl2Visible(bool v) override { Note("TR2", v); }
    void SetFilterControl1Visible(bool v) override { Note("F1", v); }
    void SetFilterControl2Visible(bool v) override { Note("F2", v); }
    void SetFilterControl3Visible(bool v) override { Note("F3", v); }
    void SetFilterControl4Visible(bool v) override { Note("F4", v); }
    // Returns what was told since the last take and starts afresh, so each case compares the
    // operations of a single update.
    std::string Take()
    {
        std::string told;
        told.swap(mTold);
        return told;
    }

private:
    // "+" is visible and "-" hidden, with one space between entries: EQ control 1 shown and then
    // trim 1 hidden reads "EQ1+ TR1-". An operation told twice appears twice.
    void Note(const char* name, bool visible)
    {
        mTold += std::string(mTold.empty() ? "" : " ") + name + (visible ? "+" : "-");
    }
    std::string mTold;
};

using namespace nChannelMapperDiscoveryTest;

class cProcessingVisibilityTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mEngine = std::make_unique<cEngineOptions>();
        mListener = MakeRecorder("Test Preamp Page");
        mOptions = std::make_unique<tPreAmp>("", nullptr);
        mSockets = std::make_unique<cPortBSocketType>("Slot 1 sockets");
        // The second slot has no sockets.
        const cPortBSocketType* sockets[2] = {mSockets.get(), nullptr};
        mMapper = std::make_unique<cTestDiscovery>(sockets);
        sMixerConfigurationSettings configuration;
        configuration.mNumberOfMonoGroups = 2;
        configuration.mNumberOfMonoAuxes = 1;
        configuration.mMainMixMode = nMixerConfig::LR;
        configuration.mStereoLRChannels = true;
        mMapper->SetMixerConfiguration(configuration);
        // The mix numbers depend on how many groups and auxes there are, so they are asked of the
        // same configuration the mapper was given.
        mGroupMix = configuration.GetNumberOfMixChannel(MONO_GROUP_CHANNEL, 0);
        mAuxMix = configuration.GetNumberOfMixChannel(MONO_AUX_CHANNEL, 0);
        // Input 0 has a mic preamp and a trim, input 1 a trim only, input 2 nothing; group 1 and aux 1
        // take the mic preamp input as their external inputs.
        ToMapper(tDiscovery::INPUT_SOURCES,
                 List(96, {{0, Entry(SOURCE_LOCAL_INPUT, 11)}, {1, Entry(SOURCE_LOCAL_INPUT, 12)}}));
        // The external inputs follow the mix order. The two mono groups take offsets 0 and 1, so
        // group 1 is at 0 and aux 1 at 2.
        ToMapper(UWORD(tDiscovery::FIRST_MIX_EXTERNAL_INPUTS + 0), List(56, {{0, Entry(SOURCE_LOCAL_INPUT, 11)}}));
        ToMapper(UWORD(tDiscovery::FIRST_MIX_EXTERNAL_INPUTS + 2), List(56, {{0, Entry(SOURCE_LOCAL_INPUT, 11)}}));
        // The manager is handed pointers to the actuator, mapper, options and permissions and owns
        // none of them, so it is built last.
        mManager = std::make_unique<cProcessingSurfaceVisibilityManager>(&mActuator, mMapper.get(), mOptions.get(),
                                                                         &mPermissions);
    }
    // The reverse of the building order: the manager goes before the mapper and options it points
    // at, and the mapper before the sockets it was given.
    void TearDown() override
    {
        mManager.reset();
        mMapper.reset();
        mSockets.reset();
        mOptions.reset();
        mListener.reset();
        mEngine.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The sender handle is just a number: the tests rely on the mapper taking its lists from it
    // without a link.
    void ToMapper(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, 0x7777, mMapper->GetHandle(), method, data);
    }
    // Input 5 arrives on 0x1005. The number is not limited here, so that a test can send one past
    // the last input.
    void FromEngine(UWORD input, const QByteArray& data)
    {
        Deliver(kLocalConnection, mEngine->GetHandle(), mOptions->GetHandle(), UWORD(tPreAmp::FIRST_INPUT_PARAMETER + input),
                data);
    }

    std::unique_ptr<cEngineOptions> mEngine;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<tPreAmp> mOptions;
    std::unique_ptr<cPortBSocketType> mSockets;
    std::unique_ptr<cTestDiscovery> mMapper;
    cPermissions mPermissions;
    cRecordingActuator mActuator;
    std::unique_ptr<cProcessingSurfaceVisibilityManager> mManager;
    UBYTE mGroupMix = 0;
    UBYTE mAuxMix = 0;
};

TEST_F(cProcessingVisibilityTest, TheOptionCopyIsLinkedFromTheEngineStartsTrueAndPassesChangesOnButToTheSender)
{
    // The links are made by messages, so the engine has no subscriber to count until these are
    // delivered.
    DeliverAll();
    // The first, a middle and the last of the 96 inputs.
    for (UWORD input : {0, 47, 95})
    {
        EXPECT_EQ(mEngine->GetNumberOfInformListItems(UWORD(0x1000 + input)), 1) << input;
        EXPECT_TRUE(mOptions->GetInputPreAmpTrimOnSurface(UBYTE(input))) << input;
    }
    EXPECT_EQ(mOptions->GetNumberOfInformListItems(0x1000), 0) << "one-way";
    // 96 is the first number past the end and 255 the largest a byte holds. Both give false,
    // although a real input starts as true.
    EXPECT_FALSE(mOptions->GetInputPreAmpTrimOnSurface(96));
    EXPECT_FALSE(mOptions->GetInputPreAmpTrimOnSurface(255));

    Subscribe(*mOptions, kLocalConnection, mListener->GetHandle(), 0x1005, 0x1005);
    TakeParameters(*mListener);
    FromEngine(5, Bytes({0}));
    EXPECT_FALSE(mOptions->GetInputPreAmpTrimOnSurface(5));
    // The neighbouring input keeps its starting value, so the message changed only its own.
    EXPECT_TRUE(mOptions->GetInputPreAmpTrimOnSurface(4));
    EXPECT_EQ(DataOf(TakeParameters(*mListener), 0x1005), std::vector<QByteArray>{Bytes({0})});
    // From the listener itself: kept, and not told back to it.
    Deliver(kLocalConnection, mListener->GetHandle(), mOptions->GetHandle(), 0x1005, Bytes({7}));
    // Any nonzero byte counts as true, here 7.
    EXPECT_TRUE(mOptions->GetInputPreAmpTrimOnSurface(5));
    EXPECT_TRUE(TakeParameters(*mListener).empty());
}

TEST_F(cProcessingVisibilityTest, AShortOptionIsTracedAndOptionsPastTheLastInputAreNotTaken)
{
    // Moves input 5 off its starting value first, so the check after the short message can tell
    // "left alone" from "put back to true".
    FromEngine(5, Bytes({0}));
    const std::string errors = CaptureErrors([&] { FromEngine(5, QByteArray()); });
    EXPECT_TRUE(Contains(errors, "Short message 0x1005 for \"PreAmp Option Discovery\"")) << errors;
    EXPECT_FALSE(mOptions->GetInputPreAmpTrimOnSurface(5));
    // One past the last input. The loop below then looks at every input, so a write that landed on
    // a wrong one would show.
    FromEngine(96, Bytes({0}));
    for (UBYTE input = 0; input < 96; ++input)
    {
        EXPECT_EQ(mOptions->GetInputPreAmpTrimOnSurface(input), input != 5) << int(input);
    }
}

TEST_F(cProcessingVisibilityTest, EachStripTypeAndPermissionTellsItsOperationsInOrder)
{
    using nPermissions::INPUT_FILTERING;
    using nPermissions::INPUT_PREAMP;
    using nPermissions::MIX_EXT_IN;
    using nPermissions::MIX_PEQ;
    using nPermissions::RACK_FX_PARAMETERS;
    const auto input = tDiscovery::INPUT_AUDIO_CHANNEL;
    const auto mix = tDiscovery::MIX_AUDIO_CHANNEL;
    // Input 0 keeps its trim on the surface; input 3 (patched like input 0 below) does not.
    ToMapper(tDiscovery::INPUT_SOURCES, List(96, {{0, Entry(SOURCE_LOCAL_INPUT, 11)}, {1, Entry(SOURCE_LOCAL_INPUT, 12)},
                                                  {3, Entry(SOURCE_LOCAL_INPUT, 11)}}));
    // Inputs 0 and 3 now share one patch and differ in this flag alone. With the flag off, input 3
    // shows the mic preamp and trim controls; with it on, input 0 shows the trim controls and
    // hides the mic preamp ones.
    FromEngine(3, Bytes({0}));
    struct sCase
    {
        const char* mLabel;
        std::set<nPermissions::eUserPermissions> mAllowed;
        tDiscovery::eAudioChannelType mChannel;
        eChannelStripType mType;
        UBYTE mNumber;
        nPEQ::eParametricEQType mLow;
        nPEQ::eParametricEQType mHigh;
        const char* mTold;
    };
    const auto all = std::set<nPermissions::eUserPermissions>{INPUT_FILTERING, INPUT_PREAMP, MIX_EXT_IN, MIX_PEQ,
                                                              RACK_FX_PARAMETERS};
    const UBYTE group = mGroupMix;
    const UBYTE aux = mAuxMix;
    // A strip that may not use the EQ gets "EQ1- EQ2-" and no band decisions. Otherwise the shape
    // decides for each band: a bell shows width and gain, a shelf gain alone, a pass or contour
    // neither. The filters appear just for inputs with INPUT_FILTERING. The two refusal cases tell
    // the permissions apart: a group loses its preamp controls without INPUT_PREAMP though it has
    // MIX_EXT_IN, and an aux loses them without MIX_EXT_IN though it has INPUT_PREAMP. FX returns
    // tell F3 before F2, and strips without processing tell EQ2 twice.
    const sCase cases[] = {
        {"input, mic preamp, trim not on the surface", all, input, INPUT_CHANNEL, 3, nPEQ::BELL, nPEQ::BELL,
         "EQ1+ EQ2+ LW+ LG+ HW+ HG+ MP1+ MP2+ TR1+ TR2+ F1+ F2+ F3+ F4+"},
        {"input whose trim is on the surface", all, input, INPUT_CHANNEL, 0, nPEQ::LFSHELF, nPEQ::HFSHELF,
         "EQ1+ EQ2+ LW- LG+ HW- HG+ MP1- MP2- TR1+ TR2+ F1+ F2+ F3+ F4+"},
        {"input with a trim only", all, input, INPUT_CHANNEL, 1, nPEQ::HPASS, nPEQ::LPASS,
         "EQ1+ EQ2+ LW- LG- HW- HG- MP1- MP2- TR1+ TR2+ F1+ F2+ F3+ F4+"},
        {"input with nothing", all, input, INPUT_CHANNEL, 2, nPEQ::LOW_CONTOUR, nPEQ::HIGH_CONTOUR,
         "EQ1+ EQ2+ LW- LG- HW- HG- MP1- MP2- TR1- TR2- F1+ F2+ F3+ F4+"},
        {"input without filtering", {INPUT_PREAMP}, input, INPUT_CHANNEL, 3, nPEQ::BELL, nPEQ::BELL,
         "EQ1- EQ2- MP1+ MP2+ TR1+ TR2+ F1- F2- F3- F4-"},
        {"input without preamp", {INPUT_FILTERING}, input, INPUT_CHANNEL, 3, nPEQ::BELL, nPEQ::BELL,
         "EQ1+ EQ2+ LW+ LG+ HW+ HG+ MP1- MP2- TR1- TR2- F1+ F2+ F3+ F4+"},
        {"input past the last", all, input, INPUT_CHANNEL, 200, nPEQ::BELL, nPEQ::BELL,
         "EQ1+ EQ2+ LW+ LG+ HW+ HG+ MP1- MP2- TR1- TR2- F1+ F2+ F3+ F4+"},
        // A group ignores the trim-on-surface flags, whatever input number it is given.
        {"group", all, mix, MONO_GROUP_CHANNEL, group, nPEQ::BELL, nPEQ::BELL,
         "EQ1+ EQ2+ LW+ LG+ HW+ HG+ MP1+ MP2+ TR1+ TR2+ F1- F2- F3- F4-"},
        {"group without preamp", {INPUT_FILTERING, MIX_EXT_IN}, mix, STEREO_GROUP_CHANNEL, group, nPEQ::BELL,
         nPEQ::BELL, "EQ1+ EQ2+ LW+ LG+ HW+ HG+ MP1- MP2- TR1- TR2- F1- F2- F3- F4-"},
        {"aux, shelf low, bell high", all, mix, MONO_AUX_CHANNEL, aux, nPEQ::LFSHELF, nPEQ::BELL,
         "EQ1+ EQ2+ LW- LG+ HW+ HG+ MP1+ MP2+ TR1+ TR2+ F1- F2- F3- F4-"},
        {"aux without external input or PEQ", {INPUT_PREAMP, INPUT_FILTERING}, mix, STEREO_AUX_CHANNEL, aux,
         nPEQ::BELL, nPEQ::BELL, "EQ1- EQ2- MP1- MP2- TR1- TR2- F1- F2- F3- F4-"},
        {"main, unpatched", {MIX_PEQ, MIX_EXT_IN}, mix, MAIN_CHANNEL, 40, nPEQ::BELL, nPEQ::BELL,
         "EQ1+ EQ2+ LW+ LG+ HW+ HG+ MP1- MP2- TR1- TR2- F1- F2- F3- F4-"},
        {"matrix without PEQ", {MIX_EXT_IN}, mix, MONO_MATRIX_CHANNEL, 40, nPEQ::BELL, nPEQ::BELL,
         "EQ1- EQ2- MP1- MP2- TR1- TR2- F1- F2- F3- F4-"},
        {"stereo matrix", {MIX_PEQ}, mix, STEREO_MATRIX_CHANNEL, 40, nPEQ::HPASS, nPEQ::HFSHELF,
         "EQ1+ EQ2+ LW- LG- HW- HG+ MP1- MP2- TR1- TR2- F1- F2- F3- F4-"},
        {"FX return", all, mix, FX_RETURN_CHANNEL, 0, nPEQ::BELL, nPEQ::BELL,
         "EQ1+ EQ2+ LW+ LG+ HW+ HG+ MP1- MP2- TR1- TR2- F1- F3- F2- F4-"},
        {"FX return without rack parameters", {INPUT_FILTERING, MIX_PEQ}, mix, FX_RETURN_CHANNEL, 0, nPEQ::BELL,
         nPEQ::BELL, "EQ1- EQ2- MP1- MP2- TR1- TR2- F1- F3- F2- F4-"},
        {"DCA", all, mix, DCA_CHANNEL, 0, nPEQ::BELL, nPEQ::BELL,
         "EQ1- EQ2- MP1- TR1- F1- F3- MP2- TR2- F2- F4- EQ2-"},
        {"FX send", all, mix, MONO_FX_SEND_CHANNEL, 0, nPEQ::BELL, nPEQ::BELL,
         "EQ1- EQ2- MP1- TR1- F1- F3- MP2- TR2- F2- F4- EQ2-"},
        {"no strip", all, mix, NO_CHANNEL, 0, nPEQ::BELL, nPEQ::BELL,
         "EQ1- EQ2- MP1- TR1- F1- F3- MP2- TR2- F2- F4- EQ2-"},
    };
    for (const sCase& c : cases)
    {
        // The same manager serves all the cases, so it has to ask for the permissions at each
        // update and not keep them from its construction.
        mPermissions.mAllowed = c.mAllowed;
        mManager->UpdateSurfaceControls(c.mChannel, c.mType, c.mNumber, c.mLow, c.mHigh);
        EXPECT_EQ(mActuator.Take(), c.mTold) << c.mLabel;
    }
}

TEST_F(cProcessingVisibilityTest, AnEQShapeTheSectionCannotShowIsTracedAndLeavesThatBandAsItWas)
{
    // With this permission on an unpatched main strip everything after the band decisions is
    // hidden, so the end of the expected text is the same in each case.
    mPermissions.mAllowed = {nPermissions::MIX_PEQ};
    struct sCase
    {
        nPEQ::eParametricEQType mLow;
        nPEQ::eParametricEQType mHigh;
        const char* mTold;
        size_t mTraces;
    };
    // The bands are judged apart: a notch on the low band leaves out LW and LG, but the high
    // band's bell is still told. When neither shape fits, both pairs are left out and two traces
    // are written.
    const sCase cases[] = {
        {nPEQ::NOTCH, nPEQ::BELL, "EQ1+ EQ2+ HW+ HG+", 1},
        // A high shelf on the low band, a low shelf on the high band.
        {nPEQ::HFSHELF, nPEQ::LFSHELF, "EQ1+ EQ2+", 2},
        {nPEQ::BELL, nPEQ::eParametricEQType(9), "EQ1+ EQ2+ LW+ LG+", 1},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors(
            [&] { mManager->UpdateSurfaceControls(tDiscovery::MIX_AUDIO_CHANNEL, MAIN_CHANNEL, 40, c.mLow, c.mHigh); });
        EXPECT_EQ(CountOf(errors, "Unsupported EQ type"), c.mTraces) << errors;
        // The operations after the EQ still come, so an unsupported shape does not end the update
        // early.
        EXPECT_EQ(mActuator.Take(), std::string(c.mTold) + " MP1- MP2- TR1- TR2- F1- F2- F3- F4-");
    }
}

TEST_F(cProcessingVisibilityTest, TheEQPermissionFollowsTheStripTypeAndMissingPartsAreTraced)
{
    struct sCase
    {
        eChannelStripType mType;
        nPermissions::eUserPermissions mPermission;
    };
    // Groups follow the input permission, and not MIX_PEQ like the other mix strips; FX returns
    // have one of their own.
    const sCase withEQ[] = {{INPUT_CHANNEL, nPermissions::INPUT_FILTERING},
                            {MONO_GROUP_CHANNEL, nPermissions::INPUT_FILTERING},
                            {STEREO_GROUP_CHANNEL, nPermissions::INPUT_FILTERING},
                            {MONO_AUX_CHANNEL, nPermissions::MIX_PEQ},
                            {STEREO_AUX_CHANNEL, nPermissions::MIX_PEQ},
                            {MAIN_CHANNEL, nPermissions::MIX_PEQ},
                            {MONO_MATRIX_CHANNEL, nPermissions::MIX_PEQ},
                            {STEREO_MATRIX_CHANNEL, nPermissions::MIX_PEQ},
                            {FX_RETURN_CHANNEL, nPermissions::RACK_FX_PARAMETERS}};
    for (const sCase& c : withEQ)
    {
        // Granted alone, the permission is enough; once it is taken away, the same strip is
        // refused.
        mPermissions.mAllowed = {c.mPermission};
        EXPECT_TRUE(mManager->CurrentChannelHasEQPermission(c.mType)) << c.mType;
        mPermissions.mAllowed.clear();
        EXPECT_FALSE(mManager->CurrentChannelHasEQPermission(c.mType)) << c.mType;
    }
    // All three permissions that can open an EQ are granted, so each refusal below comes from the
    // strip type itself. The last one is a number cast to the type.
    mPermissions.mAllowed = {nPermissions::INPUT_FILTERING, nPermissions::MIX_PEQ, nPermissions::RACK_FX_PARAMETERS};
    for (eChannelStripType type : {NO_CHANNEL, MONO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL, DCA_CHANNEL,
                                   MONO_WEDGE_CHANNEL, STEREO_IEM_CHANNEL, MIDI_CHANNEL, eChannelStripType(40)})
    {
        EXPECT_FALSE(mManager->CurrentChannelHasEQPermission(type)) << type;
    }

    // The constructor does the complaining: nothing is called on this manager, and building it
    // with null parts neither throws nor stops the test.
    std::string errors = CaptureErrors([] { cProcessingSurfaceVisibilityManager manager(nullptr, nullptr, nullptr, nullptr); });
    EXPECT_TRUE(Contains(errors, "NULL pointer in ProcessingSurface Visibility Manager")) << errors;
    // The manager is built inside the capture, so the trace its constructor writes is caught along
    // with anything from the update.
    errors = CaptureErrors([&] {
        cProcessingSurfaceVisibilityManager manager(&mActuator, nullptr, nullptr, nullptr);
        // No mapper: no hardware and, with no permissions, nothing available; still no crash.
        manager.UpdateSurfaceControls(tDiscovery::INPUT_AUDIO_CHANNEL, INPUT_CHANNEL, 0, nPEQ::BELL, nPEQ::BELL);
    });
    EXPECT_TRUE(Contains(errors, "NULL pointer in ProcessingSurface Visibility Manager")) << errors;
    // An update still tells the actuator it does have. Without a permission source the answer is
    // no, so the EQ is hidden and no band decision follows.
    EXPECT_EQ(mActuator.Take(), "EQ1- EQ2- MP1- MP2- TR1- TR2- F1- F2- F3- F4-");
}

TEST_F(cProcessingVisibilityTest, ThisSystemsActuatorIsANamedObjectThatTakesEveryDecision)
{
    // Both drivers may be null; the getters hand back just what was passed in.
    cProcessingSurfaceVisibilityActuator actuator(nullptr, nullptr);
    EXPECT_STREQ(actuator.GetName(), "Surface Processing Visibilty Actuator");
    EXPECT_EQ(actuator.GetNumberOfParameters(), 17);
    EXPECT_EQ(actuator.GetSwitchLEDDriver(), nullptr);
    EXPECT_EQ(actuator.GetRotaryDriver(), nullptr);
    actuator.CreateAssignments();
    mPermissions.mAllowed = {nPermissions::INPUT_FILTERING, nPermissions::INPUT_PREAMP};
    // A second manager, on the real actuator but with the fixture's mapper, options and
    // permissions. The fixture's own one keeps the recording actuator and plays no part here.
    cProcessingSurfaceVisibilityManager manager(&actuator, mMapper.get(), mOptions.get(), &mPermissions);
    const std::string errors = CaptureErrors([&] {
        manager.UpdateSurfaceControls(tDiscovery::INPUT_AUDIO_CHANNEL, INPUT_CHANNEL, 0, nPEQ::BELL, nPEQ::BELL);
    });
    // This actuator records nothing to compare, so the test is that a full update of an input with
    // EQ, trim and filters runs through without a trace, even with no drivers behind it.
    EXPECT_TRUE(errors.empty()) << errors;
}
} // namespace
