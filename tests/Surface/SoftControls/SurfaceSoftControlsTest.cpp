// The surface's own soft controls and their factory through the real registry
// and system builder, against stand-ins of the surface objects they name: the
// links each makes, what it sends and what it lights.
#include "Common/SoftControls/MuteSoftControl.h"
#include "Common/SoftControls/SceneRecallSoftControl.h"
#include "Common/SoftControls/SurfacePAFLNumberSoftControl.h"
#include "Common/SoftSettings/MeterPeakHoldResetSoftSetting.h"
#include "Common/SoftSettings/PAFLComboSoftSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/SceneGoSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/SpillsSoftSetting.h"
#include "Common/SoftSettings/SurfacePAFLNumberSoftSetting.h"
#include "Surface/SoftControls/MeterPeakHoldResetSoftControl.h"
#include "Surface/SoftControls/MixSoftControl.h"
#include "Surface/SoftControls/PAFLComboSoftControl.h"
#include "Surface/SoftControls/SceneControlSoftControl.h"
#include "Surface/SoftControls/SpillsSoftControl.h"
#include "Surface/SoftControls/SurfaceSoftControlFactory.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

#include <functional>
#include <string>
#include <typeinfo>

using namespace nSoftControlTest;

namespace
{
using tSent = std::vector<QByteArray>;

// Builds the three-byte body that channel selections carry: type, number within the type, then a
// caller-supplied byte. That last byte is separate because it depends on the receiver: the bank
// switcher's 0x1005 is compared with GetMixChannelNumber(), the channel selector's 0x10DA with
// GetChannelNumber2().
QByteArray Channel(sChannelStripKey key, UBYTE third)
{
    return Bytes({int(key.mChannelStripType), key.mChannelStripTypeNumber, third});
}

class cSurfaceSoftControlTest : public cSoftControlTest
{
protected:
    void SetUp() override
    {
        cSoftControlTest::SetUp();
        mBankSwitcher = &Engine("Bank Switcher Manager", 0x40);
        // The selected mix, laid out as Channel() does. A mix key linked to this value reports
        // MAIN_CHANNEL, so keys for an aux start unlit.
        mBankSwitcher->mValues[0x1005] = Bytes({8, 0, 0});
        // DCA spill starts off; tests that need it on put 1 here before they build their control.
        mBankSwitcher->mValues[0x1015] = Bytes({0});
        mBankSwitcher->mValues[0x101A] = Bytes({0, 0});
    }

    // Builds key index 3's control through the surface factory and makes its links.
    template <class tControl>
    tControl* Make(const cSoftSetting& setting, bool isLED = true, std::function<UBYTE()> role = {})
    {
        // The factory lives only for this call while its control stays in mControls, so nothing
        // built here may rely on the factory afterwards. Callers mostly pass the setting as a
        // temporary, which ends with the calling expression too.
        cSurfaceSoftControlFactory factory(std::move(role));
        mControls.emplace_back(
            factory.FromSoftSetting(&setting, 3, isLED, isLED ? &mLEDs : nullptr, "Surface", mHelpers.get()));
        // Links are made only once the control is stored, and the values they bring have arrived
        // on return, so a test can check LEDs and link counts straight away.
        MakeLinks();
        // The pointer does not own the control: mControls.clear() ends it. It is null when the
        // factory built another type, which is what the ASSERT_NE after a call catches.
        return dynamic_cast<tControl*>(mControls.back().get());
    }

    // Plays the engine's side: the object announces a new value, and delivery is completed before
    // returning so that the next line can check the outcome.
    void Inform(cFakeEngineObject& object, UWORD method, const QByteArray& value)
    {
        object.Inform(method, value);
        DeliverAll();
    }

    cFakeEngineObject* mBankSwitcher = nullptr;
};

// ---------------------------------------------------------------- mix select

TEST_F(cSurfaceSoftControlTest, AMixKeySelectsItsMixAndASecondPressTheDefaultMix)
{
    const sChannelStripKey aux3 = Key(MONO_AUX_CHANNEL, 2);
    auto* mix = Make<cMixSoftControl>(cChannelBasedSoftSetting(nSoftKey::MIX_FUNCTION, aux3, RGB_LED_GREEN));
    ASSERT_NE(mix, nullptr);
    // Two-way with the current value: the key heard the main mix selected.
    EXPECT_EQ(mBankSwitcher->GetNumberOfInformListItems(0x1005), 1);
    // The other half of the two-way link: the bank switcher is subscribed to the key's own 0x1000,
    // which is how a press reaches it.
    EXPECT_EQ(mix->GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(mix->GetSelectedMixChannel().mChannelStripType, MAIN_CHANNEL);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);

    Press(mix, true);
    Press(mix, false);
    // Comparing the whole list also proves that the release sent nothing: press and release
    // together leave one message.
    EXPECT_EQ(mBankSwitcher->Sent(0x1005), (tSent{Channel(aux3, mHelpers->GetMixChannelNumber(aux3))}));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_GREEN);
    // The aux is now the selected mix, so the same key sends the default mix instead of its own.
    Press(mix, true);
    const sChannelStripKey main = mHelpers->GetDefaultMixChannel();
    EXPECT_EQ(mBankSwitcher->Sent(0x1005).back(), Channel(main, mHelpers->GetMixChannelNumber(main)));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);
    // The bank switcher's own selection lights the key as well.
    Inform(*mBankSwitcher, 0x1005, Bytes({MONO_AUX_CHANNEL, 2, 0}));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_GREEN);
}

TEST_F(cSurfaceSoftControlTest, AMixKeyOnADCAInSpillResendsTheDCAAndKeepsItsSelection)
{
    // Strip names count from 01 while keys count from 0: DCA number 1 is the strip "DCA Group 02".
    cFakeEngineObject& strip = Engine("Surface Strip, DCA Group 02", 0x40);
    // Has to be set before the key is built, since InSpillMode() is checked on the value that
    // arrives with the link.
    mBankSwitcher->mValues[0x1015] = Bytes({1});
    const sChannelStripKey dca2 = Key(DCA_CHANNEL, 1);
    auto* mix = Make<cMixSoftControl>(cChannelBasedSoftSetting(nSoftKey::MIX_FUNCTION, dca2, RGB_LED_GREEN));
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(strip.GetNumberOfInformListItems(0x1027), 1);
    EXPECT_EQ(mBankSwitcher->GetNumberOfInformListItems(0x1015), 1);
    EXPECT_TRUE(mix->InSpillMode());
    // Two full presses tell this case from the ordinary toggle, where the second press would send
    // the default mix. Here both send the DCA.
    for (int press = 0; press < 2; ++press)
    {
        Press(mix, true);
        Press(mix, false);
    }
    const QByteArray dcaMessage = Channel(dca2, mHelpers->GetMixChannelNumber(dca2));
    EXPECT_EQ(mBankSwitcher->Sent(0x1005), (tSent{dcaMessage, dcaMessage}));
    // Sending the DCA did not count as selecting it: the key still holds the main mix it heard
    // when linked.
    EXPECT_EQ(mix->GetSelectedMixChannel().mChannelStripType, MAIN_CHANNEL);
    // The DCA strip's mix LED is the key's LED; no spill link is made for other keys.
    Inform(strip, 0x1027, Bytes({1}));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_GREEN);
    // The DCA key goes first, so the zero below proves two things: its spill link went with it,
    // and the aux key made none.
    mControls.clear();
    Make<cMixSoftControl>(cChannelBasedSoftSetting(nSoftKey::MIX_FUNCTION, Key(MONO_AUX_CHANNEL, 0), RGB_LED_GREEN));
    EXPECT_EQ(mBankSwitcher->GetNumberOfInformListItems(0x1015), 0);
}

// A key made without helpers (the factory refuses to make one, a caller need not) has no mix message to send.
TEST_F(cSurfaceSoftControlTest, AMixKeyWithoutHelpersSendsNothing)
{
    mBankSwitcher->mValues[0x1015] = Bytes({1});
    // Both settings are named locals because the case table stores their addresses and a control
    // is built from them in each round.
    const cChannelBasedSoftSetting dcaSetting(nSoftKey::MIX_FUNCTION, Key(DCA_CHANNEL, 1), RGB_LED_GREEN);
    const cChannelBasedSoftSetting auxSetting(nSoftKey::MIX_FUNCTION, Key(MONO_AUX_CHANNEL, 2), RGB_LED_GREEN);
    const struct
    {
        const char* mName;
        const cChannelBasedSoftSetting* mSetting;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*mAct)(cMixSoftControl&);
    } cases[] = {
        {"a press", &auxSetting, [](cMixSoftControl& m) { m.SwitchStateChangedAction(true); }},
        {"a press on a DCA", &dcaSetting, [](cMixSoftControl& m) { m.SwitchStateChangedAction(true); }},
        {"spill on for a DCA", &dcaSetting, [](cMixSoftControl& m) { m.SetSpillActive(true); }},
        {"a new input configuration", &auxSetting, [](cMixSoftControl& m) { m.InputConfigurationChanged(); }},
    };
    for (const auto& c : cases)
    {
        mControls.clear();
        // Built directly, as the factory returns null without helpers. The final nullptr is the
        // missing helpers; the LEDs are real, so only the message side is cut off.
        mControls.emplace_back(std::make_unique<cMixSoftControl>("Surface Mix Key 4", c.mSetting, 3, true, &mLEDs,
                                                                 nullptr));
        MakeLinks();
        auto& mix = dynamic_cast<cMixSoftControl&>(*mControls.back());
        // The bank switcher lives through all the cases, so the count is taken after linking and
        // compared, not expected to be zero.
        const size_t sent = mBankSwitcher->Sent(0x1005).size();
        // Delivery runs inside the capture, so an error raised while a queued message is handled
        // counts as well as one raised by the call itself.
        const std::string traces = CaptureErrors([&] {
            c.mAct(mix);
            DeliverAll();
        });
        EXPECT_EQ(mBankSwitcher->Sent(0x1005).size(), sent) << c.mName;
        EXPECT_EQ(traces, "") << c.mName;
    }
}

// ---------------------------------------------------------------- PAFL combination

class cPAFLComboTest : public cSurfaceSoftControlTest
{
protected:
    cFakeEngineObject& PAFLObject(sChannelStripKey key, UWORD& parameter)
    {
        char name[cSoftControlAssignmentHelpersBase::kNameLength];
        mHelpers->GetPAFLNetObjectName(name, key);
        parameter = mHelpers->GetPAFLParameter(key, 0);
        cFakeEngineObject& object = Engine(name, 0x9000);
        object.mValues[parameter] = Bytes({0});
        return object;
    }
};

TEST_F(cPAFLComboTest, WithOnlyItsMixItLightsWhilePAFLedAndItsMixSelected)
{
    const sChannelStripKey aux2 = Key(MONO_AUX_CHANNEL, 1);
    UWORD parameter = 0;
    cFakeEngineObject& pafl = PAFLObject(aux2, parameter);
    ASSERT_NE(parameter, 0);
    // As the tests here bear out, 0xFFFF stands for no scene, and the four flags are, in order,
    // follow surface, select the mix, use the first channel selector and use the second.
    auto* combo = Make<cPAFLComboSoftControl>(
        cPAFLComboSoftSetting(aux2, 0xFFFF, RGB_LED_YELLOW, 0, false, true, false, false));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(pafl.GetNumberOfInformListItems(parameter), 1);
    // Both conditions are needed for the LED. PAFL on with the main mix selected stays dark, PAFL
    // on with aux 2 selected lights, and PAFL off with aux 2 still selected is dark again.
    Inform(pafl, parameter, Bytes({1}));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF) << "the main mix is selected";
    Inform(*mBankSwitcher, 0x1005, Channel(aux2, 0));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_YELLOW);
    Inform(pafl, parameter, Bytes({0}));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);
}

TEST_F(cPAFLComboTest, APressPAFLsAndSelectsAndTheNextUndoesBoth)
{
    const sChannelStripKey aux2 = Key(MONO_AUX_CHANNEL, 1);
    UWORD parameter = 0;
    cFakeEngineObject& pafl = PAFLObject(aux2, parameter);
    cFakeEngineObject& selector = Engine("Control Surface Channel Selector 01", 0x100);
    // Made without an LED, so the state is read through IsActive() instead.
    auto* combo = Make<cPAFLComboSoftControl>(
        cPAFLComboSoftSetting(aux2, 0xFFFF, RGB_LED_YELLOW, 0, false, true, true, false), false);
    Press(combo, true);
    Press(combo, false);
    EXPECT_EQ(pafl.Sent(parameter), (tSent{Bytes({1})}));
    // The same aux goes to two receivers with differently derived third bytes, so the two expected
    // messages are not interchangeable.
    EXPECT_EQ(selector.Sent(0x10DA), (tSent{Channel(aux2, mHelpers->GetChannelNumber2(aux2))}));
    EXPECT_EQ(mBankSwitcher->Sent(0x1005), (tSent{Channel(aux2, mHelpers->GetMixChannelNumber(aux2))}));
    EXPECT_TRUE(combo->IsActive());
    Press(combo, true);
    EXPECT_EQ(pafl.Sent(parameter).back(), Bytes({0}));
    // Undoing differs by target: the channel selector gets three zero bytes, whereas the bank
    // switcher below gets the default mix.
    EXPECT_EQ(selector.Sent(0x10DA).back(), Bytes({0, 0, 0}));
    const sChannelStripKey main = mHelpers->GetDefaultMixChannel();
    EXPECT_EQ(mBankSwitcher->Sent(0x1005).back(), Channel(main, mHelpers->GetMixChannelNumber(main)));
    EXPECT_FALSE(combo->IsActive());
}

TEST_F(cPAFLComboTest, ASceneComboRecallsItsSceneWhenBecomingActiveAndLightsWhileItIsTheLastRecalled)
{
    const sChannelStripKey input1 = Key(INPUT_CHANNEL, 0);
    UWORD parameter = 0;
    cFakeEngineObject& pafl = PAFLObject(input1, parameter);
    cFakeEngineObject& scenes = Engine("Scene Manager", 8);
    // Another scene than the combo's 12 is the last recalled one, so the combo starts inactive and
    // the first press has something to activate.
    scenes.mValues[0x1002] = Word(3);
    // The role returns 2 and the link is expected on 0x1002. Without a role, as in the test with
    // no PAFL object, it is on 0x1000.
    auto* combo = Make<cPAFLComboSoftControl>(
        cPAFLComboSoftSetting(input1, 12, RGB_LED_YELLOW, 0, false, false, false, false), true, [] { return 2; });
    ASSERT_NE(combo, nullptr);
    // The role picks the scene manager's parameter.
    EXPECT_EQ(scenes.GetNumberOfInformListItems(0x1002), 1);
    Press(combo, true);
    EXPECT_EQ(scenes.Sent(0x1002), (tSent{Word(12)}));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_YELLOW);
    // PAFL is still on here; a different last-recalled scene is enough to put the LED out.
    Inform(scenes, 0x1002, Word(3));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);
    // Brings the combo back to active, so that the next press is the one that deactivates it.
    Inform(scenes, 0x1002, Word(12));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_YELLOW);
    // Becoming inactive recalls nothing.
    Press(combo, true);
    EXPECT_EQ(scenes.Sent(0x1002).size(), 1u);
    // PAFL follows both presses, on and then off, although the scene was recalled by the first
    // alone.
    EXPECT_EQ(pafl.Sent(parameter), (tSent{Bytes({1}), Bytes({0})}));
    EXPECT_TRUE(combo->InputConfigurationDependent());
    EXPECT_FALSE(combo->MixerConfigurationDependent());
}

TEST_F(cPAFLComboTest, TheSecondSelectorIsLinkedOnAFullSizeSurfaceOnly)
{
    struct sCase
    {
        eUnitType mUnitType;
        int mSecondSelectorLinks;
    };
    for (const sCase& c : {sCase{TRELON_HALF, 0}, sCase{TRELON_FULL, 1}})
    {
        mControls.clear();
        mEngine.clear();
        // Reset separately because assignment alone would construct the new helpers while the old
        // ones, with the same object name, still existed.
        mHelpers.reset();
        mHelpers = std::make_unique<cSoftControlAssignmentHelpers>(
            "Surface Soft Control Assignement Helper", "", "", "Metering Repeater", "MIDI Manager", "Scene Manager",
            SmallMixer(), PairedInputs(), c.mUnitType);
        MakeLinks();
        const sChannelStripKey input = Key(INPUT_CHANNEL, 0);
        UWORD parameter = 0;
        PAFLObject(input, parameter);
        cFakeEngineObject& first = Engine("Control Surface Channel Selector 01", 0x100);
        cFakeEngineObject& second = Engine("Control Surface Channel Selector 02", 0x100);
        // Both selector flags are on for both unit types, so a difference in the second selector's
        // links can come only from the unit type.
        Make<cPAFLComboSoftControl>(cPAFLComboSoftSetting(input, 0xFFFF, RGB_LED_YELLOW, 0, false, false, true, true));
        EXPECT_EQ(first.GetNumberOfInformListItems(0x10DA), 1) << c.mUnitType;
        EXPECT_EQ(second.GetNumberOfInformListItems(0x10DA), c.mSecondSelectorLinks) << c.mUnitType;
    }
}

TEST_F(cPAFLComboTest, WithoutAPAFLObjectOnlyTheSceneIsLinkedAndAPressStillLights)
{
    cFakeEngineObject& scenes = Engine("Scene Manager", 8);
    // Every flag is on, yet with NO_CHANNEL the mix link is not made; the scene, 7, is all that
    // remains to link and recall.
    auto* combo = Make<cPAFLComboSoftControl>(
        cPAFLComboSoftSetting(Key(NO_CHANNEL, 0), 7, RGB_LED_YELLOW, 0, true, true, true, true));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(scenes.GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(mBankSwitcher->GetNumberOfInformListItems(0x1005), 0);
    // Comes from the first flag, follow surface, which is set in this test alone.
    EXPECT_EQ(mErrors.Count("mFollowSurface NYI!"), 1);
    Press(combo, true);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_YELLOW);
    EXPECT_EQ(scenes.Sent(0x1000), (tSent{Word(7)}));
}

// ---------------------------------------------------------------- scene control, spill and peak-hold reset

TEST(cSceneControlParameterTest, EachModeAndScreenNamesItsSceneSelectParameter)
{
    using eMode = cSceneControlSoftSetting::eSceneControlMode;
    struct sCase
    {
        // An int rather than the enum, so that the table can hold 5, a mode that has no parameter.
        int mMode;
        nTouchScreen::ePosition mScreen;
        // 0 means there is no such parameter, and the loop then expects exactly one logged error.
        UWORD mParameter;
    };
    // Update is the mode tried on several screens: Left gives 0x1008, Right and Other share
    // 0x1009, and the out-of-range position 3 gives 0.
    const sCase cases[] = {
        {cSceneControlSoftSetting::STORE_SCENE_MODE, nTouchScreen::Left, 0x1006},
        {cSceneControlSoftSetting::NEW_SCENE_MODE, nTouchScreen::Left, 0x100A},
        {cSceneControlSoftSetting::UPDATE_SCENE_MODE, nTouchScreen::Left, 0x1008},
        {cSceneControlSoftSetting::UPDATE_SCENE_MODE, nTouchScreen::Right, 0x1009},
        {cSceneControlSoftSetting::UPDATE_SCENE_MODE, nTouchScreen::Other, 0x1009},
        {cSceneControlSoftSetting::UPDATE_SCENE_MODE, nTouchScreen::ePosition(3), 0},
        {cSceneControlSoftSetting::NEXT_SCENE_MODE, nTouchScreen::Right, 0x1003},
        {cSceneControlSoftSetting::PREVIOUS_SCENE_MODE, nTouchScreen::Right, 0x1004},
        {5, nTouchScreen::Left, 0},
    };
    cErrorRecorder errors;
    cEventLoggerInterface::SetInstance(&errors);
    for (const sCase& c : cases)
    {
        const cSceneControlSoftSetting setting(eMode(c.mMode), c.mScreen, RGB_LED_YELLOW);
        EXPECT_EQ(cSceneControlSoftControl::GetSceneControlParameter(setting), c.mParameter)
            << "mode " << c.mMode << " screen " << int(c.mScreen);
        EXPECT_EQ(errors.Count("Invalid scene control mode"), c.mParameter == 0 ? 1 : 0);
        // Empties the recorder, as the counts are per case: the valid next-scene row follows a
        // failing one and must find none.
        errors.Take();
    }
    // The recorder is a local, so it has to be unregistered before it goes out of scope.
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(cSceneControlSoftControl::GetSceneControlParameter(cSceneGoSoftSetting(true, RGB_LED_GREEN)), 0x1001);
    EXPECT_EQ(cSceneControlSoftControl::GetSceneControlParameter(cSceneGoSoftSetting(false, RGB_LED_GREEN)), 0x1002);
}

TEST_F(cSurfaceSoftControlTest, ASceneKeyPassesPressAndReleaseToTheSceneSelect)
{
    cFakeEngineObject& select = Engine("Surface Scene Select", 0x20);
    auto* go = Make<cSceneControlSoftControl>(cSceneGoSoftSetting(true, RGB_LED_GREEN), false);
    ASSERT_NE(go, nullptr);
    // Two-way, without the current value.
    EXPECT_EQ(go->GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(select.GetNumberOfInformListItems(0x1001), 1);
    EXPECT_EQ(select.mSyncs.count(0x1001), 0u);
    Press(go, true);
    Press(go, false);
    // Unlike the mix key, this one forwards the release too: 1 on press, 0 on release.
    EXPECT_EQ(select.Sent(0x1001), (tSent{Bytes({1}), Bytes({0})}));
    // Its value coming back over the two-way link sends nothing on.
    Inform(select, 0x1001, Bytes({1}));
    EXPECT_EQ(select.Sent(0x1001).size(), 2u);
}

TEST_F(cSurfaceSoftControlTest, ASpillKeyTogglesDCASpillAndLightsWithIt)
{
    mBankSwitcher->mValues[0x1015] = Bytes({1});
    auto* spill = Make<cSpillsSoftControl>(cSpillsSoftSetting(RGB_LED_MAGENTA));
    ASSERT_NE(spill, nullptr);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_MAGENTA);
    Press(spill, true);
    Press(spill, false);
    // The key sends the opposite of the value it heard, 1 becoming 0, and the release adds
    // nothing.
    EXPECT_EQ(mBankSwitcher->Sent(0x1015), (tSent{Bytes({0})}));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);
    Inform(*mBankSwitcher, 0x1015, Bytes({1}));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_MAGENTA);
}

TEST_F(cSurfaceSoftControlTest, APeakHoldResetKeyDropsItsFirstSwitchStateOnlyAfterEveryBuild)
{
    cFakeEngineObject& repeater = Engine("Metering Repeater", 0x1A00);
    // The second round shows that dropping the first state belongs to the new control and is not
    // something done once per run.
    for (int build = 0; build < 2; ++build)
    {
        mControls.clear();
        // The repeater outlives the controls, so its record is emptied to make Sent() cover this
        // build alone.
        repeater.mReceived.clear();
        auto* reset = Make<cMeterPeakHoldResetSoftControl>(cMeterPeakHoldResetSoftSetting(RGB_LED_YELLOW));
        ASSERT_NE(reset, nullptr);
        EXPECT_EQ(repeater.GetNumberOfInformListItems(0x19C7), 1);
        // This first state, a release, is swallowed; the press and release after it both get
        // through.
        Press(reset, false);
        EXPECT_TRUE(repeater.Sent(0x19C7).empty()) << "build " << build;
        Press(reset, true);
        Press(reset, false);
        EXPECT_EQ(repeater.Sent(0x19C7), (tSent{Bytes({1}), Bytes({0})})) << "build " << build;
        Inform(repeater, 0x19C7, Bytes({1}));
        EXPECT_EQ(mLEDs.Last(), RGB_LED_YELLOW);
    }
}

// ---------------------------------------------------------------- the factory

TEST_F(cSurfaceSoftControlTest, TheFactoryBuildsTheSurfaceKeysAndHandsEveryOtherCodeOn)
{
    struct sCase
    {
        // Makes a new setting on demand; the caller takes ownership, which the loop does with a
        // unique_ptr.
        std::function<cSoftSetting*()> mSetting;
        // Holding a reference is fine because type_info objects last until the program ends.
        const std::type_info& mControl;
    };
    const sChannelStripKey input = Key(INPUT_CHANNEL, 0);
    const sCase cases[] = {
        {[&] { return new cChannelBasedSoftSetting(nSoftKey::MIX_FUNCTION, input, RGB_LED_GREEN); },
         typeid(cMixSoftControl)},
        {[&] { return new cPAFLComboSoftSetting(input, 0xFFFF, RGB_LED_YELLOW, 0, false, true, true, true); },
         typeid(cPAFLComboSoftControl)},
        {[] { return new cSceneRecallSoftSetting(4, RGB_LED_GREEN); }, typeid(cSceneRecallSoftControl)},
        {[] { return new cSceneGoSoftSetting(false, RGB_LED_GREEN); }, typeid(cSceneControlSoftControl)},
        {[] {
             return new cSceneControlSoftSetting(cSceneControlSoftSetting::NEXT_SCENE_MODE, nTouchScreen::Right,
                                                 RGB_LED_GREEN);
         },
         typeid(cSceneControlSoftControl)},
        {[] { return new cSpillsSoftSetting(RGB_LED_MAGENTA); }, typeid(cSpillsSoftControl)},
        {[] { return new cMeterPeakHoldResetSoftSetting(RGB_LED_YELLOW); }, typeid(cMeterPeakHoldResetSoftControl)},
        {[] { return new cSurfacePAFLNumberSoftSetting(1, RGB_LED_YELLOW); }, typeid(cSurfacePAFLNumberSoftControl)},
        {[&] { return new cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, input, RGB_LED_RED); },
         typeid(cMuteSoftControl)},
    };
    cSurfaceSoftControlFactory factory;
    for (const sCase& c : cases)
    {
        // Declared before the control, so the setting is destroyed after the control built from
        // it.
        const std::unique_ptr<cSoftSetting> setting(c.mSetting());
        const std::unique_ptr<cSoftControl> control(
            factory.FromSoftSetting(setting.get(), 5, true, &mLEDs, "Surface", mHelpers.get()));
        ASSERT_NE(control, nullptr) << c.mControl.name();
        // typeid on a reference to a polymorphic object gives its dynamic type, so this compares
        // the class actually built and not cSoftControl.
        const cSoftControl& built = *control;
        EXPECT_EQ(typeid(built), c.mControl);
        // The key index appears in the name unshifted, 5 for index 5, followed by the setting's
        // function code.
        const std::string name = "Surface Soft LED Control 5 : Function ID " + std::to_string(setting->GetFunction());
        EXPECT_STREQ(control->GetName(), name.c_str());
    }
}

TEST_F(cSurfaceSoftControlTest, TheFactoryRefusesANullSettingOrHelpersAndTheSceneRecallTakesTheRole)
{
    cSurfaceSoftControlFactory factory([] { return 3; });
    const cSceneRecallSoftSetting recall(4, RGB_LED_GREEN);
    // Both refusals return null and log one message each, so callers must check the result before
    // using it.
    EXPECT_EQ(factory.FromSoftSetting(nullptr, 0, false, nullptr, "Surface", mHelpers.get()), nullptr);
    EXPECT_EQ(mErrors.Count("SoftSetting cannot be NULL"), 1);
    EXPECT_EQ(factory.FromSoftSetting(&recall, 0, false, nullptr, "Surface", nullptr), nullptr);
    EXPECT_EQ(mErrors.Count("SoftControlAssignmentHelpers cannot be NULL"), 1);
    cFakeEngineObject& scenes = Engine("Scene Manager", 8);
    mControls.emplace_back(factory.FromSoftSetting(&recall, 0, false, nullptr, "Surface", mHelpers.get()));
    MakeLinks();
    // Role 3 moves the link to 0x1003, and the zero below shows that it replaces the 0x1000 link
    // instead of adding to it.
    EXPECT_EQ(scenes.GetNumberOfInformListItems(0x1003), 1);
    EXPECT_EQ(scenes.GetNumberOfInformListItems(0x1000), 0);
}
} // namespace
