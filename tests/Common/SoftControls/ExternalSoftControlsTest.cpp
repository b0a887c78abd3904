// The controls that reach beyond the mixers, through the real registry and
// system builder: custom MIDI to the MIDI manager (the first release after
// construction dropped), the automatic mic mixer key, and the IP controller's
// LCD-view and layer keys.
#include "Common/SoftControls/AMMSoftControl.h"
#include "Common/SoftControls/CustomMIDISoftControl.h"
#include "Common/SoftControls/IPCtlrLCDViewSoftControl.h"
#include "Common/SoftControls/IPCtlrLayerSoftControl.h"
#include "Common/SoftSettings/AMMSoftSetting.h"
#include "Common/SoftSettings/CustomMIDISoftSetting.h"
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

using namespace nSoftControlTest;

namespace
{
// Drives controls with simulated presses and checks the messages that reach fake engine objects
// and the LED states that come back. A control is built from a setting and linked to the object it
// talks to. Values placed in the fake object before linking decide how the control is first lit.
// Press then goes through the control to the object, where Sent lists by method what arrived.
// Controls pile up in mControls, so the tests that loop over cases empty it between them.
class cExternalSoftControlTest : public cSoftControlTest
{
};

TEST_F(cExternalSoftControlTest, CustomMIDISendsItsStringsAndDropsTheFirstRelease)
{
    struct sCase
    {
        std::vector<UBYTE> press;
        std::vector<UBYTE> release;
        std::vector<bool> changes;
        std::vector<QByteArray> sent;
    };
    // In the second case the leading false has no press before it and sends nothing, so three
    // changes give two messages. In the first case the release follows a press and does go out.
    // With no release string, as in the third case, four changes give just the two press strings.
    const sCase cases[] = {
        {{0x90, 0x40, 0x7F}, {0x80, 0x40, 0x00}, {true, false}, {Bytes({0x90, 0x40, 0x7F}), Bytes({0x80, 0x40, 0})}},
        // Built while held: the release that follows is dropped, the next press goes.
        {{0xB0, 0x07}, {0xB1}, {false, true, false}, {Bytes({0xB0, 0x07}), Bytes({0xB1})}},
        {{0xC0, 0x05}, {}, {true, false, true, false}, {Bytes({0xC0, 0x05}), Bytes({0xC0, 0x05})}},
    };
    cFakeEngineObject& midi = Engine("MIDI Manager", 4);
    for (const sCase& c : cases)
    {
        // The fake MIDI manager is shared by the cases, so what the previous case sent has to go
        // first.
        midi.mReceived.clear();
        cSoftControl* key = Build(cCustomMIDISoftSetting(c.press, c.release, RGB_LED_GREEN));
        // A second control with the same strings gets the same changes as an LED. Anything it sent
        // would show up as an extra entry in the exact comparison below.
        cSoftControl* led = Build(cCustomMIDISoftSetting(c.press, c.release, RGB_LED_GREEN), true, &mLEDs);
        for (bool change : c.changes)
        {
            Press(key, change);
            Press(led, change);
        }
        EXPECT_EQ(midi.Sent(0x1001), c.sent);
        mControls.clear();
    }
    // Checked once for all the cases: despite its green colour, the LED control has set no LED.
    EXPECT_TRUE(mLEDs.mCalls.empty());
}

TEST_F(cExternalSoftControlTest, AMMKeysLinkTheirParameterAndLightByMode)
{
    struct sCase
    {
        cAMMSoftSetting::eAMMSoftSettingMode mode;
        UWORD parameter;
        int reported;
        bool lit;
    };
    // The setting carries both a mixer number and channel 7, and the mode picks which one gives
    // the parameter: channel mode adds 7 to 0x1001, bypass mode adds 2 for AMM_NUMBER_3 to 0x11EF.
    // Bypass is also inverted, lit on 0 and dark on 1.
    const sCase cases[] = {
        {cAMMSoftSetting::CHANNEL_ACTIVE_MODE, 0x1001 + 7, 1, true},
        {cAMMSoftSetting::CHANNEL_ACTIVE_MODE, 0x1001 + 7, 0, false},
        {cAMMSoftSetting::GLOBAL_BYPASS_MODE, 0x11EF + 2, 0, true},
        {cAMMSoftSetting::GLOBAL_BYPASS_MODE, 0x11EF + 2, 1, false},
    };
    for (const sCase& c : cases)
    {
        // The last decimal digit is the reported value: parameter 0x1008 is 4104, so the first
        // case is traced as 41041.
        SCOPED_TRACE(c.parameter * 10 + c.reported);
        mLEDs.mCalls.clear();
        cFakeEngineObject& amm = Engine("AutoMicMixer", 0x200);
        // Set before the key is built, because the key takes its first LED state from this value
        // when it links.
        amm.mValues[c.parameter] = Bytes({c.reported});
        cSoftControl* key = Build(cAMMSoftSetting(c.mode, AMM_NUMBER_3, 7, RGB_LED_WHITE), false, &mLEDs);
        EXPECT_EQ(amm.GetNumberOfInformListItems(c.parameter), 1);
        EXPECT_EQ(key->GetLEDState(), c.lit);
        Press(key, true);
        Press(key, false);
        // The press sends the opposite of the reported value, 0 for a reported 1, and the release
        // adds no second message.
        EXPECT_EQ(amm.Sent(c.parameter), (std::vector<QByteArray>{Bytes({c.reported == 0 ? 1 : 0})}));
        mControls.clear();
        // The first two cases use the same parameter, so a mixer kept from one case would bring
        // its message into the next.
        mEngine.clear();
    }
}

TEST_F(cExternalSoftControlTest, AnUnknownAMMModeIsTracedAndMakesNoLink)
{
    cFakeEngineObject& amm = Engine("AutoMicMixer", 0x200);
    const cAMMSoftSetting setting(cAMMSoftSetting::eAMMSoftSettingMode(5), AMM_NUMBER_1, 0, RGB_LED_WHITE);
    const std::string traces = CaptureErrors([&] { Build(setting, true, &mLEDs); });
    EXPECT_TRUE(Contains(traces, "Invalid scene control mode: 5")) << traces;
    // The range takes in the channel parameters from 0x1001 and the bypass parameters from 0x11EF,
    // so a link to either kind would be found.
    for (UWORD method = 0x1000; method < 0x1200; ++method)
    {
        ASSERT_EQ(amm.GetNumberOfInformListItems(method), 0) << method;
    }
    EXPECT_TRUE(mLEDs.mCalls.empty());
}

TEST_F(cExternalSoftControlTest, LayerKeyIsLitForItsLayerAndLCDViewSendsEveryChange)
{
    cFakeEngineObject& controller = Engine("IP Controller 01", 0x20);
    controller.mValues[cIPCtlrLayerSoftControl::kLayerMethod] = Bytes({2});
    const cIPCtlrLayerSoftSetting layer(nSoftKey::LAYER_CHANGE_FUNCTION, 2, RGB_LED_GREEN);
    const cIPCtlrLayerSoftSetting other(nSoftKey::LAYER_CHANGE_FUNCTION, 1, RGB_LED_GREEN);
    // These controls are put into mControls directly, without Build, so MakeLinks has to run
    // before their LED states mean anything.
    mControls.emplace_back(new cIPCtlrLayerSoftControl("Layer 2", "IP Controller 01", &layer, 0, false, &mLEDs));
    mControls.emplace_back(new cIPCtlrLayerSoftControl("Layer 1", "IP Controller 01", &other, 1, false, &mLEDs));
    MakeLinks();
    EXPECT_TRUE(mControls[0]->GetLEDState());
    EXPECT_FALSE(mControls[1]->GetLEDState());
    Press(mControls[1].get(), true);
    Press(mControls[1].get(), false);
    // Layer 1's key sends its own layer number on the press and nothing on the release.
    EXPECT_EQ(controller.Sent(cIPCtlrLayerSoftControl::kLayerMethod), (std::vector<QByteArray>{Bytes({1})}));
    // Plays the controller reporting its new layer. Both keys listen to this one method, so a
    // single report darkens one and lights the other.
    controller.Inform(cIPCtlrLayerSoftControl::kLayerMethod, Bytes({1}));
    DeliverAll();
    EXPECT_FALSE(mControls[0]->GetLEDState());
    EXPECT_TRUE(mControls[1]->GetLEDState());

    const cIPCtlrLCDViewSoftSetting view(nSoftKey::LCD_VIEW_CHANGE_FUNCTION, RGB_LED_CYAN);
    mControls.emplace_back(new cIPCtlrLCDViewSoftControl("View", "IP Controller 01", &view, 2, false, &mLEDs));
    MakeLinks();
    // The view key is lit although the test gave the controller no value for its method.
    EXPECT_TRUE(mControls.back()->GetLEDState());
    Press(mControls.back().get(), true);
    Press(mControls.back().get(), false);
    EXPECT_EQ(controller.Sent(cIPCtlrLCDViewSoftControl::kLCDViewMethod),
              (std::vector<QByteArray>{Bytes({1}), Bytes({0})}));
}
} // namespace
