// The two lines the advanced controller page shows on each control, from one table of settings:
// key functions with their targets, the mute groups behind the DCA numbers, the modes of the scene,
// sound-check and processing keys, the fader and rotary functions, and the codes past the known
// ones traced with empty text.
#include "tests/Support/RecordingEventLogger.h"

#include "TouchScreen/Forms/Setup/IPController/IPCtlrControlDescriptions.h"

#include "Common/SoftSettings/AMMSoftSetting.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/LEDOnlySoftSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/TalkbackSoftSetting.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "tests/Support/StripKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
using namespace nSoftKey;
namespace nCC = nIPCtlrContinuousController;
using tDescriptions = cIPCtlrControlDescriptions;

using nTestStripKeys::Key;

// Gives the expected label of a strip: the utility's own short name for the type, a space and the
// number. The number counts from one while a Key counts from zero, so Key(INPUT_CHANNEL, 4) is
// matched by Short(INPUT_CHANNEL, 5).
std::string Short(eChannelStripType type, int number)
{
    return (cProjectUIUtility::GetChannelTypeShortName(type, true) + " " + QString::number(number)).toStdString();
}

// A key whose function field reads a code of its own: a setting as a newer unit could send it.
class cFutureSoftSetting : public cLEDOnlySoftSetting
{
public:
    // The base is built with a known function and the code is written over it in the body, since a
    // derived class cannot initialise a base's member in its own initialiser list.
    explicit cFutureSoftSetting(int code) : cLEDOnlySoftSetting(NO_FUNCTION, RGB_LED_RED) { mFunction = eFunction(code); }
};

// One row of the key table: how to make the setting, the two lines it must give and the error it
// must trace.
struct sSwitchCase
{
    const char* mName;
    // Returns a new setting that the caller owns. The row holds a maker and not the setting
    // itself, so each one is built after the traces are cleared and an error logged by its
    // constructor is counted too.
    std::function<cSoftSetting*()> mMake;
    std::string mText1;
    std::string mText2;
    // Null when the row must trace no error; otherwise the text of the one error expected from
    // both lines together.
    const char* mTrace;
};

// Sends the event log to a recorder of the test's own, so that each test can count the errors its
// calls trace.
class IPCtlrControlDescriptionsTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    // The recorder is a member and dies with the fixture, so the logger must let go of it before
    // the next test.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    cRecordingEventLogger mTraces;
};

TEST_F(IPCtlrControlDescriptionsTest, KeysReadTheirFunctionOverTheirTarget)
{
    // Numbers in the settings count from zero and the lines from one: scene 11 reads "12", layer 2
    // reads "3" and talkback 1 reads "Group 2". DCA number 16 is the first mute group, 16 - 16 + 1
    // = 1; under MUTE_GROUP_FUNCTION the second line is the bare "1", under MUTE_FUNCTION it is
    // "Mute Grp 1". The wedge and the IEM read their type alone, and a global tap tempo has no
    // second line although it is given a 3.
    const sSwitchCase cases[] = {
        {"mute on input 5", [] { return new cChannelBasedSoftSetting(MUTE_FUNCTION, Key(INPUT_CHANNEL, 4), RGB_LED_RED); },
         "Mute", Short(INPUT_CHANNEL, 5), nullptr},
        {"mute group 1", [] { return new cChannelBasedSoftSetting(MUTE_GROUP_FUNCTION, Key(DCA_CHANNEL, 16), RGB_LED_RED); },
         "Mute Grp", "1", nullptr},
        {"mute on DCA 17", [] { return new cChannelBasedSoftSetting(MUTE_FUNCTION, Key(DCA_CHANNEL, 16), RGB_LED_RED); },
         "Mute", "Mute Grp 1", nullptr},
        {"PAFL on a wedge", [] { return new cChannelBasedSoftSetting(PAFL_FUNCTION, Key(MONO_WEDGE_CHANNEL, 0), RGB_LED_YELLOW); },
         "PAFL", "Wedge", nullptr},
        {"send off on the IEM", [] { return new cChannelBasedSoftSetting(SEND_ASSIGN_INVERT_FUNCTION, Key(STEREO_IEM_CHANNEL, 1), RGB_LED_GREEN); },
         "Send Off", "St IEM", nullptr},
        {"tap tempo local", [] { return new cTapTempoSoftSetting(false, 0, true, RGB_LED_GREEN); }, "T. Tempo", "FX: 1", nullptr},
        {"tap tempo global", [] { return new cTapTempoSoftSetting(true, 3, true, RGB_LED_GREEN); }, "T. Tempo", "", nullptr},
        {"scene recall 12", [] { return new cSceneRecallSoftSetting(11, RGB_LED_BLUE); }, "Scene", "12", nullptr},
        {"scene control previous", [] {
             return new cSceneControlSoftSetting(cSceneControlSoftSetting::PREVIOUS_SCENE_MODE, nTouchScreen::Left, RGB_LED_BLUE); },
         "Scene", "Prev", nullptr},
        {"scene control mode 7", [] {
             // The cast makes a mode the description does not know. The first line depends on the
             // function alone and still reads "Scene"; only the second is empty, and the error is
             // traced once.
             return new cSceneControlSoftSetting(cSceneControlSoftSetting::eSceneControlMode(7), nTouchScreen::Left, RGB_LED_BLUE); },
         "Scene", "", "Invalid eSceneSelectMode type"},
        {"layer 3", [] { return new cIPCtlrLayerSoftSetting(LAYER_CHANGE_FUNCTION, 2, RGB_LED_WHITE); }, "Layer", "3", nullptr},
        {"AMM 2 bypass", [] { return new cAMMSoftSetting(cAMMSoftSetting::GLOBAL_BYPASS_MODE, AMM_NUMBER_2, 0, RGB_LED_GREEN); },
         "AMM", "AMM 2", nullptr},
        {"AMM input 4", [] { return new cAMMSoftSetting(cAMMSoftSetting::CHANNEL_ACTIVE_MODE, AMM_NUMBER_1, 3, RGB_LED_GREEN); },
         "AMM", "In 4", nullptr},
        {"static output off", [] { return new cLEDOnlySoftSetting(STATIC_LED_FUNCTION, RGB_LED_OFF); }, "Static Out", "Inactive", nullptr},
        {"static output lit", [] { return new cLEDOnlySoftSetting(STATIC_LED_FUNCTION, RGB_LED_RED); }, "Static Out", "Active", nullptr},
        {"talkback group 2", [] { return new cTalkbackSoftSetting(1, false, RGB_LED_GREEN); }, "Talk", "Group 2", nullptr},
        {"sound check record", [] { return new cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::VSRecord, RGB_LED_GREEN); },
         "VSndChk", "Record", nullptr},
        {"processing LPF", [] {
             // The second line names the processing mode, not the channel in the key.
             return new cChannelProcessingSoftSetting(cChannelProcessingSoftSetting::LPF_IN, Key(INPUT_CHANNEL, 0), RGB_LED_GREEN); },
         "Chl Proc", "LPF In", nullptr},
        {"processing inactive", [] {
             // With no active mode the second line repeats the function's name instead of staying
             // empty.
             return new cChannelProcessingSoftSetting(cChannelProcessingSoftSetting::INACTIVE_MODE, Key(INPUT_CHANNEL, 0), RGB_LED_GREEN); },
         "Chl Proc", "Chl Proc", nullptr},
        {"spill active", [] { return new cLEDOnlySoftSetting(SPILL_ACTIVE_FUNCTION, RGB_LED_GREEN); }, "", "", nullptr},
        {"lock master", [] { return new cLEDOnlySoftSetting(LOCK_MASTER_FUNCTION, RGB_LED_GREEN); }, "", "", nullptr},
        {"unused", [] { return new cUnusedSoftSetting(RGB_LED_OFF); }, "", "", nullptr},
    };
    for (const sSwitchCase& test : cases)
    {
        // Without this the error of scene control mode 7 would be counted against each later row.
        mTraces.Clear();
        // Takes over the raw pointer, so the setting goes at the end of each round.
        const std::unique_ptr<cSoftSetting> setting(test.mMake());
        EXPECT_EQ(tDescriptions::BuildSwitchDescriptionText1(setting.get()).toStdString(), test.mText1) << test.mName;
        EXPECT_EQ(tDescriptions::BuildSwitchDescriptionText2(setting.get()).toStdString(), test.mText2) << test.mName;
        // Checked after both lines are built, so an unexpected error from either one fails the
        // row.
        EXPECT_EQ(mTraces.ErrorCount(), test.mTrace != nullptr ? 1u : 0u) << test.mName;
        if (test.mTrace != nullptr)
        {
            // The count above shows that there was one error; this shows that it was the right
            // one.
            EXPECT_EQ(mTraces.CountErrors(test.mTrace), 1) << test.mName;
        }
    }
}

// The code used is the count of functions, one past the last valid value, which the traced texts
// fix at 38.
TEST_F(IPCtlrControlDescriptionsTest, AFunctionPastTheKnownOnesIsTracedWithEmptyLines)
{
    const cFutureSoftSetting setting(NUMBER_OF_SOFT_FUNCTIONS);
    EXPECT_TRUE(tDescriptions::BuildSwitchDescriptionText1(&setting).isEmpty());
    EXPECT_TRUE(tDescriptions::BuildSwitchDescriptionText2(&setting).isEmpty());
    // The two texts differ only by a colon and neither contains the other, so each count finds its
    // own message: two calls, two errors.
    EXPECT_EQ(mTraces.CountErrors("Invalid soft setting function 38"), 1);
    EXPECT_EQ(mTraces.CountErrors("Invalid soft setting function: 38"), 1);
    // A null setting gives an empty line as well. It comes after the counts, so nothing is said
    // here about what it traces.
    EXPECT_TRUE(tDescriptions::BuildSwitchDescriptionText1(nullptr).isEmpty());
}

// The continuous controllers' counterpart of the key table, with the settings held by value
// because they are all of one type.
TEST_F(IPCtlrControlDescriptionsTest, FadersAndRotariesReadTheirChannelOrSourceOrScene)
{
    struct sCase
    {
        const char* mName;
        cIPCtlrContinuousControllerSetting mSetting;
        std::string mText1;
        std::string mText2;
    };
    // The first line comes from the channel, so an FX send pan reads input 3 from
    // Key(INPUT_CHANNEL, 2) and does not mention the FX send. Where the second line has text it
    // starts with a space, as in " Pan" and " Gain"; levels leave it empty.
    const sCase cases[] = {
        {"FX send pan of input 3", cIPCtlrContinuousControllerSetting(nCC::FX_SEND_PAN, Key(INPUT_CHANNEL, 2), Key(MONO_FX_SEND_CHANNEL, 0)),
         Short(INPUT_CHANNEL, 3), " Pan"},
        {"gain of input 1", cIPCtlrContinuousControllerSetting(nCC::GAIN_LEVEL, Key(INPUT_CHANNEL, 0)), Short(INPUT_CHANNEL, 1), " Gain"},
        {"level of DCA 2", cIPCtlrContinuousControllerSetting(nCC::DCA_LEVEL, Key(DCA_CHANNEL, 1)), Short(DCA_CHANNEL, 2), ""},
        {"source selector 1", cIPCtlrContinuousControllerSetting(nCC::ZONE_CONTROL_LEVEL, Key(NO_CHANNEL, 0), Key(NO_CHANNEL, 0), 0,
                                                                 0xFFFF, false, 0),
         "SS 1", ""},
        {"scene select", cIPCtlrContinuousControllerSetting(nCC::SCENE_SELECT), "Scene", ""},
        {"unused", cIPCtlrContinuousControllerSetting(), "", ""},
    };
    for (const sCase& test : cases)
    {
        EXPECT_EQ(tDescriptions::BuildCCDescriptionText1(&test.mSetting).toStdString(), test.mText1) << test.mName;
        EXPECT_EQ(tDescriptions::BuildCCDescriptionText2(&test.mSetting).toStdString(), test.mText2) << test.mName;
    }
    // Must come before the unknown function below, which traces errors on purpose.
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
    const cIPCtlrContinuousControllerSetting future(nCC::IPC_NUM_CONT_CTLR_FUNCTIONS);
    EXPECT_TRUE(tDescriptions::BuildCCDescriptionText1(&future).isEmpty());
    EXPECT_TRUE(tDescriptions::BuildCCDescriptionText2(&future).isEmpty());
    // Both builders trace the same text here, unlike the key builders, so the one message is
    // counted twice.
    EXPECT_EQ(mTraces.CountErrors("Invalid CC function: 15"), 2);
}
} // namespace
