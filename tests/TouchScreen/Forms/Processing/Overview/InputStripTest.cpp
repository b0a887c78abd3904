// The input overview strip beside the in-process engine and the holder's channels: its drivers'
// names, its links on the channel's engine objects (each made once, whatever the configuration
// changes in between, and all taken away by a removal), the pan link per mix, the right leg of a
// stereo pair, and the wireless receiver rules with the holder's receiver mirrors.
#include "TouchScreen/Forms/Processing/Overview/MultiChannelInputStripBackEnd.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/MeteringSourcesManager.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Core/MeterHubDriver.h"
#include "tests/TouchScreen/Forms/Processing/Overview/OverviewFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <map>
#include <tuple>

#include <memory>
#include <vector>

namespace
{
// Exercises the input strip in two groups. The first compares subscriber counts on the channel's
// engine objects before and after connecting, relinking, changing the mix and removing, together
// with the strip's own link records. The second uses a derived fixture that plays receiver reports
// by calling setters on the holder's mirrors, then reads what the strip shows. In both, Make owns
// the strips and TearDown destroys their drivers before the fixture goes down. Subscriber counts
// are read only after Links, while the receiver tests read the strip directly after each setter.
typedef cMultiChannelInputStripBackEnd tStrip;

class InputStripTest : public cOverviewFixture
{
protected:
    // Drivers first, then the strips, then the base class, whose channels the strips were built
    // on.
    void TearDown() override
    {
        for (auto& strip : mStrips)
        {
            strip->DestroyDrivers();
        }
        mStrips.clear();
        cOverviewFixture::TearDown();
    }
    // Pass false to look at a strip that has its drivers but no links. The reference stays good
    // until TearDown, however many strips follow.
    tStrip& Make(cChannel* channel, bool connect = true)
    {
        mStrips.push_back(std::make_unique<tStrip>(channel));
        if (connect)
        {
            mStrips.back()->Connect();
        }
        return *mStrips.back();
    }
    // The one engine object that carries all the meter links checked here; the meters differ only
    // by parameter.
    std::string Repeater() const { return cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater"; }

    std::vector<std::unique_ptr<tStrip>> mStrips;
};

TEST_F(InputStripTest, DriversAreNamedByStripTypeNumberAndControl)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 5);
    ASSERT_NE(input, nullptr);
    // Not connected: the names must be complete as soon as the strip is constructed.
    tStrip& strip = Make(input, false);
    // As the QML engine reads them, through the properties.
    qRegisterMetaType<cQtSignalSlotContinuousControllerDriver*>();
    qRegisterMetaType<cQtBooleanSwitchDriver*>();
    qRegisterMetaType<cQtIntegerSwitchDriver*>();
    qRegisterMetaType<cQtSignalSlotMeterDriver*>();
    qRegisterMetaType<cMeterHubDriver*>();
    // Each property must hold a driver of the type asked for, since value() gives null otherwise
    // and the name is read straight from the result. In "1,5" the 5 is the input's index.
    const std::vector<std::pair<QString, const char*>> names = {
        {strip.property("preampDriver").value<cQtSignalSlotContinuousControllerDriver*>()->netObjectName(),
         "MultiChannel 1,5 Preamp"},
        {strip.property("padDriver").value<cQtBooleanSwitchDriver*>()->netObjectName(), "MultiChannel 1,5 Pad"},
        {strip.property("phantomPowerDriver").value<cQtBooleanSwitchDriver*>()->netObjectName(),
         "MultiChannel 1,5 48V"},
        {strip.property("polDriver").value<cQtBooleanSwitchDriver*>()->netObjectName(), "MultiChannel 1,5 Pol"},
        {strip.property("srcBypassDriver").value<cQtBooleanSwitchDriver*>()->netObjectName(),
         "MultiChannel 1,5 SRC Bypass"},
        {strip.property("panDriver").value<cQtSignalSlotContinuousControllerDriver*>()->netObjectName(),
         "MultiChannel 1,5 Pan"},
        {strip.property("preampModelTypeDriver").value<cQtIntegerSwitchDriver*>()->netObjectName(),
         "MultiChannel 1,5 Preamp Model Type"},
        {strip.property("channelMeterLeftDriver").value<cQtSignalSlotMeterDriver*>()->netObjectName(),
         "MultiChannel 1,5 Channel Meter Left"},
        {strip.property("preampMeterRightDriver").value<cQtSignalSlotMeterDriver*>()->netObjectName(),
         "MultiChannel 1,5 Preamp Meter Right"},
        {strip.property("gateGRMeterDriver").value<cQtSignalSlotMeterDriver*>()->netObjectName(),
         "MultiChannel 1,5 Gate GR Meter"},
        {strip.property("compGRMeterDriver").value<cQtSignalSlotMeterDriver*>()->netObjectName(),
         "MultiChannel 1,5 Comp GR Meter"},
    };
    for (const auto& name : names)
    {
        EXPECT_EQ(name.first.toStdString(), name.second);
    }
    for (const char* hub : {"channelMeterHubLeftDriver", "channelMeterHubRightDriver", "preampMeterHubLeftDriver",
                            "preampMeterHubRightDriver", "gateGRMeterHubDriver", "compGRMeterHubDriver"})
    {
        // The hub drivers must read as null on this strip, which was never connected.
        EXPECT_EQ(strip.property(hub).value<QObject*>(), nullptr) << hub;
    }
    EXPECT_EQ(strip.GetStripType(), cMultiChannelStripBackEnd::Input);
    EXPECT_TRUE(strip.GetAssociatedChannelIsInput());
}

TEST_F(InputStripTest, EachLinkIsMadeOnceWhateverTheConfigurationChangesAndARemovalTakesThemAll)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    ASSERT_NE(input, nullptr);
    // A right leg links nothing, so every count below would fail for a channel that is not on the
    // left-hand side.
    ASSERT_TRUE(input->LeftHandSide());
    // The input meters share one source point, and the channel's index, here 2, selects the
    // parameter within it.
    const UWORD meter =
        cMeteringUtility::GetParamPoint(mHolder->GetMeteringSourcesManager()->GetInputMeterSourcePoint(), 2);
    // One or two parameters stand for each link. The order matters only in that the baseline
    // counts in before follow the same rows.
    const std::vector<sSubscribed> rows = {
        {"polarity", input->GetDigitalAttenuatorName().toStdString(), 0x1001},
        {"preamp model", input->GetPreampModelAudioObjectName().toStdString(), 0x1000},
        {"gate threshold", input->GetGateIntermediateName(), 0x1001},
        {"gate bypass", input->GetGateIntermediateName(), 0x1009},
        {"compressor threshold", input->GetCompIntermediateName(), 0x1000},
        {"PEQ bypass", input->GetPEQIntermediateName(), 0x1000},
        {"HPF frequency", input->GetHPFIntermediateName(), 0x1001},
        {"LPF frequency", input->GetLPFIntermediateName(), 0x1004},
        {"channel meter", Repeater(), meter},
        {"preamp meter", Repeater(), cMeteringUtility::GetParamPoint(input->GetPostPreampModelMeterPoint())},
        {"gate GR meter", Repeater(), cMeteringUtility::GetParamPoint(input->GetGateGRMeterPoint())},
        {"compressor GR meter", Repeater(), cMeteringUtility::GetParamPoint(input->GetCompGRMeterPoint())},
    };
    std::vector<UWORD> before;
    // A fatal assertion inside a helper leaves just the helper, so the wrapper is needed to stop
    // the test before it compares against an incomplete baseline.
    ASSERT_NO_FATAL_FAILURE(CountSubscribers(rows, before));
    tStrip& strip = Make(input);
    Links();
    // The number passed is how many subscribers the strip should add to each row's baseline: 1
    // while linked, 0 when not.
    const auto expect = [&](int added, const char* when) { ExpectSubscribers(rows, before, added, when); };
    expect(1, "after the first connection");
    // Configuration changes relink everything in place; the inserts, kept by the partial removal,
    // are made again over their remembered links.
    for (int i = 0; i < 3; ++i)
    {
        // The strip is told directly and again by the holder's signal, so each round relinks by
        // both ways. A link left behind in any round would show as more than one added subscriber.
        strip.InputConfigurationChanged();
        emit mHolder->inputConfigurationChanged();
        Settle();
    }
    Links();
    expect(1, "after configuration changes");
    // The inserts are not among the counted rows, so they are checked by the object the link
    // remembers. Index 2 appears in the name as channel 03, counted from one.
    EXPECT_EQ(strip.GetLink(INPUT_LINK_INSERT_A).mObject,
              cUIManagerHolder::GetStageBoxPrefix() + "Insert 1, Input Channel 03 - Intermediate");
    EXPECT_EQ(strip.GetLink(INPUT_LINK_INSERT_B).mObject,
              cUIManagerHolder::GetStageBoxPrefix() + "Insert 2, Input Channel 03 - Intermediate");
    strip.CreateRemoveAllAssignments(true, false);
    Links();
    expect(0, "after the removal, preamp meter too");
    // The cast relies on the link values running without gaps from 0 to INPUT_LINK_COUNT - 1; a
    // new link placed before the count is then covered here by itself.
    for (int link = 0; link < INPUT_LINK_COUNT; ++link)
    {
        EXPECT_FALSE(strip.GetLink(eMultiChannelInputLink(link)).mMade) << link;
    }
    strip.DestroyDrivers();
    // Asks for links again after the drivers are gone. The request must do nothing, so that a late
    // configuration change cannot bring a finished strip back to life.
    strip.CreateRemoveAllAssignments(false, false);
    Links();
    expect(0, "once destroyed");
}

TEST_F(InputStripTest, AMonoInputsRightMetersAndAStereoPairsRightLegLinkNothing)
{
    cChannel* const mono = Channel(INPUT_CHANNEL, 0);
    ASSERT_NE(mono, nullptr);
    ASSERT_FALSE(mono->IsStereo());
    tStrip& strip = Make(mono);
    Links();
    // The left meter proves that the strip did link; without it, the two missing right meters
    // would prove nothing.
    EXPECT_TRUE(strip.GetLink(INPUT_LINK_CHANNEL_METER_LEFT).mMade);
    EXPECT_FALSE(strip.GetLink(INPUT_LINK_CHANNEL_METER_RIGHT).mMade);
    EXPECT_FALSE(strip.GetLink(INPUT_LINK_PREAMP_METER_RIGHT).mMade);

    sInputConfigurationSettings pairs;
    // Entry 2 joins inputs 4 and 5, since entry p covers 2p and 2p + 1.
    pairs.mIsStereo[2] = true;
    mChannels->NewMixerConfiguration(mChannels->GetMixerConfiguration(), pairs, false);
    mChannels->NewInputConfiguration(mChannels->GetMixerConfiguration(), pairs);
    Settle();
    cChannel* const left = Channel(INPUT_CHANNEL, 4);
    cChannel* const right = Channel(INPUT_CHANNEL, 5);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(left->IsStereo());
    // Confirms that the pairing took effect: channel 5 still exists but is now the right leg.
    ASSERT_FALSE(right->LeftHandSide());
    tStrip& leftStrip = Make(left);
    tStrip& rightStrip = Make(right);
    Links();
    EXPECT_TRUE(leftStrip.GetLink(INPUT_LINK_CHANNEL_METER_RIGHT).mMade);
    // The left leg's strip serves both sides, so its right meter reads index 5, the partner's, and
    // not its own 4.
    EXPECT_EQ(leftStrip.GetLink(INPUT_LINK_CHANNEL_METER_RIGHT).mParameter,
              cMeteringUtility::GetParamPoint(mHolder->GetMeteringSourcesManager()->GetInputMeterSourcePoint(), 5));
    for (int link = 0; link < INPUT_LINK_COUNT; ++link)
    {
        EXPECT_FALSE(rightStrip.GetLink(eMultiChannelInputLink(link)).mMade) << link;
    }
    // Zero shows that the links were never attempted, not that they were made and then taken away.
    EXPECT_EQ(rightStrip.GetTimesAssignmentsMade(), 0);
}

TEST_F(InputStripTest, ThePanFollowsTheMixOntoItsPanParameterAndLeavesTheOldOne)
{
    // The mixes looked up below must exist, so the configuration is taken before any channel is
    // fetched.
    ChannelsTake(Configuration(0, 0, 1, 1, 0, 0, 0, 1, nMixerConfig::LR));
    cChannel* const input = Channel(INPUT_CHANNEL, 1);
    cChannel* const stereoAux = Channel(STEREO_AUX_CHANNEL, 0);
    cChannel* const monoAux = Channel(MONO_AUX_CHANNEL, 0);
    cChannel* const main = Channel(MAIN_CHANNEL, 0);
    cChannel* const stereoMatrix = Channel(STEREO_MATRIX_CHANNEL, 0);
    for (cChannel* const c : {input, stereoAux, monoAux, main, stereoMatrix})
    {
        ASSERT_NE(c, nullptr);
    }
    tStrip& strip = Make(input);
    struct sCase
    {
        const char* mWhat;
        cChannel* mMix;
        nPanTypes::ePanType mType;
        std::string mObject;
        UWORD mParameter;
    };
    const nMixerConfig::eMainMixMode mode = mChannels->GetMixerConfiguration().mMainMixMode;
    // The expected object and parameter come from the routing manager. Main is asked for with a
    // null mix, and the stereo matrix pans on the input's matrix proxy rather than on its mixer.
    // The rows are a path, not a set: returning to the stereo aux tests relinking after an
    // unlinked step, and the last row ends with nothing linked.
    const std::vector<sCase> cases = {
        {"stereo aux", stereoAux, nPanTypes::Aux, input->GetMixerName(),
         cRoutingManager::GetRoutingInfo(input, stereoAux, mode).mPanParam},
        {"main", main, nPanTypes::Main, input->GetMixerName(),
         cRoutingManager::GetRoutingInfo(input, nullptr, mode).mPanParam},
        {"stereo matrix", stereoMatrix, nPanTypes::StereoMatrix, input->GetInputToMatrixProxyName(),
         cRoutingManager::GetRoutingInfo(input, stereoMatrix, mode).mPanParam},
        {"mono aux", monoAux, nPanTypes::None, "", 0},
        {"back to the stereo aux", stereoAux, nPanTypes::Aux, input->GetMixerName(),
         cRoutingManager::GetRoutingInfo(input, stereoAux, mode).mPanParam},
        {"no mix", nullptr, nPanTypes::None, "", 0},
    };
    QSignalSpy types(&strip, &tStrip::panTypeChanged);
    // Subscribers of each pan parameter with and without this strip's link (the send cell of the
    // strip may hold one of its own on the same parameter).
    std::map<std::pair<std::string, UWORD>, std::pair<UWORD, UWORD>> seen;
    std::pair<std::string, UWORD> last;
    for (const sCase& c : cases)
    {
        const std::pair<std::string, UWORD> key(c.mObject, c.mParameter);
        // Has to be read before the mix changes, while the strip's pan is still elsewhere.
        const UWORD before = c.mParameter != 0 ? Subscribers(c.mObject, c.mParameter) : 0;
        strip.SetMixChannel(c.mMix);
        Links();
        EXPECT_EQ(strip.GetPanType(), int(c.mType)) << c.mWhat;
        EXPECT_EQ(strip.GetMixChannel(), c.mMix) << c.mWhat;
        const sMultiChannelStripLink& pan = strip.GetLink(INPUT_LINK_PAN);
        // A parameter of 0 means the mix has no pan, and then no link may be made and the
        // remembered object must be empty.
        EXPECT_EQ(pan.mMade, c.mParameter != 0) << c.mWhat;
        EXPECT_EQ(pan.mObject, c.mObject) << c.mWhat;
        EXPECT_EQ(pan.mParameter, c.mParameter) << c.mWhat;
        if (c.mParameter != 0)
        {
            const UWORD after = Subscribers(c.mObject, c.mParameter);
            // Just more than before, not exactly one more, because the send may add a link on the
            // same parameter.
            EXPECT_GT(after, before) << c.mWhat;
            const auto previous = seen.find(key);
            if (previous != seen.end())
            {
                // On the return to the stereo aux, the count must equal that of the first visit; a
                // leftover from then would make it higher.
                EXPECT_EQ(after, previous->second.second) << c.mWhat << ": linked again, not twice";
            }
            seen[key] = {before, after};
        }
        // Checks the parameter just left. At the main step, for example, the stereo aux parameter
        // must be back at its first number. After a step without a pan, last holds 0 and there is
        // nothing to check.
        if (last.second != 0 && last != key)
        {
            EXPECT_EQ(Subscribers(last.first, last.second), seen[last].first) << c.mWhat << ": the old pan link stays";
        }
        // A mix without a pan still has a send: the mono aux row expects the send link made and
        // the pan link not made.
        EXPECT_EQ(strip.GetLink(INPUT_LINK_SEND).mMade, c.mMix != nullptr) << c.mWhat;
        last = key;
    }
    // Neighbouring rows differ in type, so the path alone brings several changes; this is a lower
    // bound, whatever type the strip began with.
    EXPECT_GE(types.count(), 4);
}

TEST_F(InputStripTest, ReceiverValuesConvertToWhatTheStripShows)
{
    // Linear from -90 to -70 and clamped outside: -80 is 10 of 20 steps, which gives 0.5.
    const std::vector<std::pair<SWORD, float>> shure = {{-100, 0.0F}, {-90, 0.0F}, {-80, 0.5F}, {-70, 1.0F},
                                                        {-20, 1.0F}};
    for (const auto& c : shure)
    {
        EXPECT_FLOAT_EQ(tStrip::ShureRFLevel(c.first), c.second) << c.first;
    }
    // A percentage divided by 100 and clamped to 0 to 1, so -5 gives 0 and 150 gives 1.
    const std::vector<std::pair<SWORD, float>> percent = {{-5, 0.0F}, {0, 0.0F}, {40, 0.4F}, {100, 1.0F},
                                                          {150, 1.0F}};
    for (const auto& c : percent)
    {
        EXPECT_FLOAT_EQ(tStrip::SennheiserRFLevel(c.first), c.second) << c.first;
    }
    // The pairs sit at the edges: 9 is still no bar and 10 the first, 109 is still five bars, and
    // from 110 on the result is 255, the count for which the strip shows no bars.
    const std::vector<std::pair<UBYTE, int>> bars = {{0, 0}, {9, 0}, {10, 1}, {50, 3}, {100, 5}, {109, 5},
                                                     {110, 255}, {255, 255}};
    for (const auto& c : bars)
    {
        EXPECT_EQ(tStrip::SennheiserBatteryBars(c.first), c.second) << int(c.first);
    }
}

// Adds the holder's two receiver mirrors and the audio source that feeds input 0. Patching a
// receiver in these tests means giving it that same source, which is how the strip finds it.
class InputStripWirelessTest : public InputStripTest
{
protected:
    void SetUp() override
    {
        InputStripTest::SetUp();
        // The holder's own mirrors, linked to the engine's registries; the test plays their reports.
        mShure = qobject_cast<cUIExternalDeviceManager*>(mHolder->externalDeviceManager());
        mSennheiser = qobject_cast<cUISennheiserMediaControlManager*>(mHolder->sennheiserMediaControlManager());
        ASSERT_NE(mShure, nullptr);
        ASSERT_NE(mSennheiser, nullptr);
        mInput = Channel(INPUT_CHANNEL, 0);
        ASSERT_NE(mInput, nullptr);
        ASSERT_NE(mInput->GetInputSource(), nullptr);
        mSource = mInput->GetInputSource()->GetSource();
        // The tests match receivers by source, so the input must be fed by a real one and not by
        // the muted channel.
        ASSERT_NE(mSource.mSourceType, SOURCE_MUTED_CHANNEL);
    }
    // A source other than the input's, used to patch a receiver away from it.
    static sAudioSource Other()
    {
        sAudioSource other;
        other.mSourceType = 3;
        other.mSourceNumber = 77;
        return other;
    }

    cUIExternalDeviceManager* mShure = nullptr;
    cUISennheiserMediaControlManager* mSennheiser = nullptr;
    cChannel* mInput = nullptr;
    // A copy of the input's source, taken once in SetUp.
    sAudioSource mSource;
};

TEST_F(InputStripWirelessTest, DetectionFollowsEitherSystem)
{
    tStrip& strip = Make(mInput);
    // Enabled is the OR of the two systems. The last row repeats the first so that switching off
    // again is tested too, on one strip that is never refreshed by hand.
    const std::vector<std::tuple<bool, bool, bool>> cases = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (const auto& [shure, sennheiser, enabled] : cases)
    {
        mShure->SetShureSystemActive(shure);
        mSennheiser->SetSystemEnabled(sennheiser);
        EXPECT_EQ(strip.GetExternalDeviceDetectionEnabled(), enabled) << shure << sennheiser;
    }
}

TEST_F(InputStripWirelessTest, AReceiverChannelFeedingTheInputIsShownAndFollowed)
{
    cUIExternalDevice* const receiver = mShure->GetExternalDevice(0);
    // The receiver is fully set up before it is patched, so that the strip must read the present
    // state when it subscribes, not wait for the next report. Everything is on receiver channel 1.
    receiver->SetChannelValidity(1, true);
    receiver->SetRFLevel(1, -80);
    receiver->SetBatteryBars(1, 4);
    receiver->SetPowerSource(1, 1);
    receiver->SetConnected(true);
    tStrip& strip = Make(mInput);
    // The receiver is connected and valid, but no channel of it carries the input's source yet.
    EXPECT_FALSE(strip.GetDisplayExternalDeviceStatus());
    // The receiver's channel is patched to the input's source.
    mShure->GetExternalDevice(0)->SetAudioSource(1, mSource);
    EXPECT_EQ(strip.GetShureDevice(), receiver);
    EXPECT_TRUE(strip.GetDisplayExternalDeviceStatus());
    // The level of -80 set earlier, converted: (-80 + 90) / 20 = 0.5.
    EXPECT_FLOAT_EQ(strip.GetExternalDeviceRFLevelFloat(), 0.5F);
    EXPECT_EQ(strip.GetExternalDeviceBatteryBars(), 4);
    // Power source 1 with a valid bar count shows the bars; the plug and the bars are never
    // expected together.
    EXPECT_TRUE(strip.GetDisplayBatteryBars());
    EXPECT_FALSE(strip.GetDisplayBatteryExt());

    struct sStep
    {
        const char* mWhat;
        std::function<void()> mChange;
        std::function<bool()> mHolds;
    };
    // The steps run in order on one receiver and each starts from the state the last one left, so
    // moving or dropping one changes what the later ones prove.
    const std::vector<sStep> steps = {
        {"clip", [&] { receiver->SetClip(1, 1); }, [&] { return strip.GetExternalDevicePk(); }},
        {"mute", [&] { receiver->SetMute(1, 1); }, [&] { return strip.GetExternalDeviceMute(); }},
        {"another channel's mute is not ours",
         [&] {
             // Channel 1 is unmuted first, as its own mute from the step before would otherwise
             // still show; then only channel 0 is muted.
             receiver->SetMute(1, 0);
             receiver->SetMute(0, 1);
         },
         [&] { return !strip.GetExternalDeviceMute(); }},
        {"RF at -70 fills the bar", [&] { receiver->SetRFLevel(1, -70); },
         [&] { return strip.GetExternalDeviceRFLevelFloat() == 1.0F; }},
        {"mains power shows the plug", [&] { receiver->SetPowerSource(1, 2); },
         [&] { return strip.GetDisplayBatteryExt() && !strip.GetDisplayBatteryBars(); }},
        {"invalid bars on battery show no bars",
         [&] {
             // The step before left the receiver on mains, which hides the bars by itself. Back on
             // battery, only the invalid count of 255 can hide them.
             receiver->SetPowerSource(1, 1);
             receiver->SetBatteryBars(1, 255);
         },
         [&] { return !strip.GetDisplayBatteryBars() && !strip.GetDisplayBatteryExt(); }},
        {"disconnected shows no battery",
         [&] {
             // A valid count again, so that the missing bars can come only from the disconnection.
             receiver->SetBatteryBars(1, 2);
             receiver->SetConnected(false);
         },
         [&] { return !strip.GetDisplayBatteryBars() && !strip.GetExternalDeviceConnected(); }},
        {"invalid channel hides the status", [&] { receiver->SetChannelValidity(1, false); },
         [&] { return !strip.GetDisplayExternalDeviceStatus(); }},
        {"valid again shows it", [&] { receiver->SetChannelValidity(1, true); },
         [&] { return strip.GetDisplayExternalDeviceStatus(); }},
        {"a receiver of the other make on the same source is ignored",
         [&] {
             // Same source as the receiver already shown: the first subscription is kept and no
             // second one is added.
             mSennheiser->GetExternalDevice(0)->SetAudioSource(mSource);
         },
         [&] { return strip.GetShureDevice() == receiver && strip.GetSennheiserDevice() == nullptr; }},
        {"repatched away, the subscription ends", [&] { mShure->GetExternalDevice(0)->SetAudioSource(1, Other()); },
         [&] { return strip.GetShureDevice() == nullptr && !strip.GetDisplayExternalDeviceStatus(); }},
    };
    for (const sStep& step : steps)
    {
        step.mChange();
        // Not fatal, so the remaining steps still run; the label tells which one failed.
        EXPECT_TRUE(step.mHolds()) << step.mWhat;
    }
}

TEST_F(InputStripWirelessTest, AReceiverOfTheSecondMakeShowsBarsFromItsPercentage)
{
    cUISennheiserMediaControlDevice* const device = mSennheiser->GetExternalDevice(0);
    // The status is shown only for a valid device type, as the end of this part checks by taking
    // the validity away.
    device->SetDeviceTypeValid(true);
    device->SetConnected(true);
    device->SetBatteryPercentage(100);
    device->SetRFLevel(30);
    tStrip& strip = Make(mInput);
    // Patched after the strip was made, so the strip has to find the device from the change alone.
    mSennheiser->GetExternalDevice(0)->SetAudioSource(mSource);
    EXPECT_EQ(strip.GetSennheiserDevice(), device);
    EXPECT_TRUE(strip.GetDisplayExternalDeviceStatus());
    // 100 percent converts to 5 bars and, below, a level of 30 to 0.3.
    EXPECT_EQ(strip.GetExternalDeviceBatteryBars(), 5);
    EXPECT_FLOAT_EQ(strip.GetExternalDeviceRFLevelFloat(), 0.3F);
    EXPECT_TRUE(strip.GetDisplayBatteryBars());
    device->SetBatteryPercentage(0);
    // An empty battery is a valid 0 bars, unlike the 255 of an unusable reading.
    EXPECT_EQ(strip.GetExternalDeviceBatteryBars(), 0);
    device->SetDeviceTypeValid(false);
    EXPECT_FALSE(strip.GetDisplayExternalDeviceStatus());
    // A receiver of the first make on a source found later takes over on the next refresh.
    cUIExternalDevice* const receiver = mShure->GetExternalDevice(0);
    // Channel 0 is made valid before patching, so the receiver is ignored only because of the
    // existing subscription.
    receiver->SetChannelValidity(0, true);
    mShure->GetExternalDevice(0)->SetAudioSource(0, mSource);
    EXPECT_EQ(strip.GetShureDevice(), nullptr) << "ignored while the other make is subscribed";
    // Patching alone does not replace a subscribed device; the refresh searches anew and then
    // picks this receiver.
    strip.RefreshSocketPreamp();
    EXPECT_EQ(strip.GetShureDevice(), receiver);
    EXPECT_TRUE(strip.GetDisplayExternalDeviceStatus());
    // The other make's receiver is no longer heard.
    const int bars = strip.GetExternalDeviceBatteryBars();
    device->SetBatteryPercentage(60);
    // The count was read after the handover, so it is the new receiver's, and a report from the
    // old device must not alter it.
    EXPECT_EQ(strip.GetExternalDeviceBatteryBars(), bars);
}

TEST_F(InputStripWirelessTest, WithoutTheManagersAStripShowsNoWirelessState)
{
    // Both managers are removed before the strip is made, so connecting and the refresh below must
    // each cope with null managers.
    mHolder->setExternalDeviceManager(nullptr);
    mHolder->setSennheiserMediaControlManager(nullptr);
    tStrip& strip = Make(mInput);
    strip.RefreshSocketPreamp();
    EXPECT_FALSE(strip.GetExternalDeviceDetectionEnabled());
    EXPECT_FALSE(strip.GetDisplayExternalDeviceStatus());
    EXPECT_EQ(strip.GetShureDevice(), nullptr);
}
} // namespace
