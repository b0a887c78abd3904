// Which control each key function becomes on a controller managed by the
// engine and on one managed by the surface, and the links the surface's
// controller keys make, through the real registry and system builder.
#include "Common/SoftControls/AMMSoftControl.h"
#include "Common/SoftControls/ChannelProcessingSoftControl.h"
#include "Common/SoftControls/CustomMIDISoftControl.h"
#include "Common/SoftControls/FaderIndicatorSoftControl.h"
#include "Common/SoftControls/IPCtlrLCDViewSoftControl.h"
#include "Common/SoftControls/IPCtlrLayerSoftControl.h"
#include "Common/SoftControls/IPCtlrSoftControlFactory.h"
#include "Common/SoftControls/LevelSoftControl.h"
#include "Common/SoftControls/LockMasterSoftControl.h"
#include "Common/SoftControls/MuteSoftControl.h"
#include "Common/SoftControls/PAFLClearSoftControl.h"
#include "Common/SoftControls/PAFLSoftControl.h"
#include "Common/SoftControls/SceneRecallSoftControl.h"
#include "Common/SoftControls/SelSoftControl.h"
#include "Common/SoftControls/SendToggleSoftControl.h"
#include "Common/SoftControls/SoloInPlaceSoftControl.h"
#include "Common/SoftControls/StaticLEDSoftControl.h"
#include "Common/SoftControls/TalkbackAssignSoftControl.h"
#include "Common/SoftControls/TalkbackGroupSoftControl.h"
#include "Common/SoftControls/TapTempoSoftControl.h"
#include "Common/SoftControls/USBMediaTransportSoftControl.h"
#include "Common/SoftControls/UnusedSoftControl.h"
#include "Common/SoftControls/VirtualSoundCheckSoftControl.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"
#include "Common/SoftSettings/SceneGoSoftSetting.h"
#include "Surface/SoftControls/MeterPeakHoldResetSoftControl.h"
#include "Surface/SoftControls/MixSoftControl.h"
#include "Surface/SoftControls/PAFLComboSoftControl.h"
#include "Surface/SoftControls/SceneControlSoftControl.h"
#include "Surface/SoftControls/SpillsSoftControl.h"
#include "Surface/SoftControls/SurfaceIPCtlrSoftControlFactory.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <typeindex>

using namespace nSoftControlTest;

namespace
{
// Two of the link cases below also name their fake engine object kOwner, so the layer and LCD view
// links are looked up under this name. kPrefix goes into the control's own name instead, and
// mixing the two up would break either the links or the names.
constexpr const char* kOwner = "Surface IP Controller CY8 02";
constexpr const char* kPrefix = "Surface CY8 - 02";

class cSurfaceIPCtlrSoftControlFactoryTest : public cSoftControlTest
{
protected:
    // Builds the control through the surface factory, keeps ownership in mControls and pumps the
    // link queue until the links are made. The returned pointer is therefore borrowed and dies
    // with mControls.clear(). A factory that returns null gives null here too, so callers assert
    // before using the result.
    cSoftControl* Make(const cSoftSetting& setting, cSoftControlAssignmentHelpers* helpers)
    {
        mControls.emplace_back(
            mFactory.IPCtlrFromSoftSetting(&setting, 6, true, &mLEDs, kPrefix, helpers, kOwner));
        MakeLinks();
        return mControls.back().get();
    }

    // The role source is a callable that returns 3. The scene recall case below sees that value as
    // method 0x1000 + 3, so changing it here means changing that row.
    cSurfaceIPCtlrSoftControlFactory mFactory{[] { return UBYTE(3); }};
};

// Runs each function code through both factories and compares the exact dynamic type and the name
// of the result. A code that a factory does not offer must still give an unused control, never
// null. The link queue is not pumped, so this covers construction alone.
TEST_F(cSurfaceIPCtlrSoftControlFactoryTest, EachFunctionMakesItsControlOnEitherSide)
{
    struct sCase
    {
        nSoftKey::eFunction function;
        // type_index is used because type_info cannot be copied into a table row. The comparison
        // is exact, so a class derived from the expected one would fail.
        std::type_index stageBox;
        std::type_index surface;
    };
    // Rows with this in the stageBox column and a real class in the surface column mark codes that
    // the surface factory adds, such as MIX_FUNCTION. NO_FUNCTION is unused in both.
    const std::type_index unused = typeid(cUnusedSoftControl);
    const sCase cases[] = {
        {nSoftKey::NO_FUNCTION, unused, unused},
        {nSoftKey::ON_FUNCTION, typeid(cMuteSoftControl), typeid(cMuteSoftControl)},
        {nSoftKey::MUTE_FUNCTION, typeid(cMuteSoftControl), typeid(cMuteSoftControl)},
        {nSoftKey::MIX_FUNCTION, unused, typeid(cMixSoftControl)},
        {nSoftKey::PAFL_FUNCTION, typeid(cPAFLSoftControl), typeid(cPAFLSoftControl)},
        {nSoftKey::PAFL_COMBO_FUNCTION, unused, typeid(cPAFLComboSoftControl)},
        {nSoftKey::LEVEL_UP_FUNCTION, typeid(cLevelSoftControl), typeid(cLevelSoftControl)},
        {nSoftKey::LEVEL_DOWN_FUNCTION, typeid(cLevelSoftControl), typeid(cLevelSoftControl)},
        {nSoftKey::SEND_LEVEL_UP_FUNCTION, typeid(cLevelSoftControl), typeid(cLevelSoftControl)},
        {nSoftKey::SEND_LEVEL_DOWN_FUNCTION, typeid(cLevelSoftControl), typeid(cLevelSoftControl)},
        {nSoftKey::TALKBACK_ASSIGN_FUNCTION, typeid(cTalkbackAssignSoftControl), typeid(cTalkbackAssignSoftControl)},
        {nSoftKey::TAP_TEMPO_FUNCTION, typeid(cTapTempoSoftControl), typeid(cTapTempoSoftControl)},
        {nSoftKey::SCENE_RECALL_FUNCTION, typeid(cSceneRecallSoftControl), typeid(cSceneRecallSoftControl)},
        {nSoftKey::CUSTOM_MIDI_FUNCTION, typeid(cCustomMIDISoftControl), typeid(cCustomMIDISoftControl)},
        {nSoftKey::PAFL_CLEAR_FUNCTION, typeid(cPAFLClearSoftControl), typeid(cPAFLClearSoftControl)},
        {nSoftKey::SCENE_GO_FUNCTION, unused, typeid(cSceneControlSoftControl)},
        {nSoftKey::SCENE_CONTROL_FUNCTION, unused, typeid(cSceneControlSoftControl)},
        {nSoftKey::PAFL_SCENE_COMBO_FUNCTION, unused, typeid(cPAFLComboSoftControl)},
        {nSoftKey::LAYER_CHANGE_FUNCTION, typeid(cIPCtlrLayerSoftControl), typeid(cIPCtlrLayerSoftControl)},
        {nSoftKey::LCD_VIEW_CHANGE_FUNCTION, typeid(cIPCtlrLCDViewSoftControl), typeid(cIPCtlrLCDViewSoftControl)},
        {nSoftKey::MUTE_GROUP_FUNCTION, typeid(cMuteSoftControl), typeid(cMuteSoftControl)},
        {nSoftKey::MUTE_GROUP_ON_FUNCTION, typeid(cMuteSoftControl), typeid(cMuteSoftControl)},
        {nSoftKey::SPILL_ACTIVE_FUNCTION, unused, typeid(cSpillsSoftControl)},
        {nSoftKey::AMM_FUNCTION, typeid(cAMMSoftControl), typeid(cAMMSoftControl)},
        {nSoftKey::FADER_ON_OFF_FUNCTION, typeid(cFaderIndicatorSoftControl), typeid(cFaderIndicatorSoftControl)},
        {nSoftKey::FADER_START_FUNCTION, typeid(cFaderIndicatorSoftControl), typeid(cFaderIndicatorSoftControl)},
        {nSoftKey::STATIC_LED_FUNCTION, typeid(cStaticLEDSoftControl), typeid(cStaticLEDSoftControl)},
        {nSoftKey::GLOBAL_METER_PEAK_HOLD_RESET, unused, typeid(cMeterPeakHoldResetSoftControl)},
        {nSoftKey::SEND_ASSIGN_FUNCTION, typeid(cSendToggleSoftControl), typeid(cSendToggleSoftControl)},
        {nSoftKey::SOLO_IN_PLACE_FUNCTION, typeid(cSoloInPlaceSoftControl), typeid(cSoloInPlaceSoftControl)},
        {nSoftKey::SEND_ASSIGN_INVERT_FUNCTION, typeid(cSendToggleSoftControl), typeid(cSendToggleSoftControl)},
        // The surface PAFL number key belongs to the surface's own keys only.
        {nSoftKey::SURFACE_PAFL_NUMBER_FUNCTION, unused, unused},
        {nSoftKey::TALKBACK_GROUP_FUNCTION, typeid(cTalkbackGroupSoftControl), typeid(cTalkbackGroupSoftControl)},
        {nSoftKey::SEL_FUNCTION, typeid(cSelSoftControl), typeid(cSelSoftControl)},
        {nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION, typeid(cVirtualSoundCheckSoftControl),
         typeid(cVirtualSoundCheckSoftControl)},
        {nSoftKey::CHANNEL_PROCESSING_FUNCTION, typeid(cChannelProcessingSoftControl),
         typeid(cChannelProcessingSoftControl)},
        {nSoftKey::USB_MEDIA_TRANSPORT_FUNCTION, typeid(cUSBMediaTransportSoftControl),
         typeid(cUSBMediaTransportSoftControl)},
        {nSoftKey::LOCK_MASTER_FUNCTION, typeid(cLockMasterSoftControl), typeid(cLockMasterSoftControl)},
    };
    // Adding a function code stops compilation until a row is added. Only the number of rows is
    // checked, so a duplicated row hiding a forgotten code would still compile.
    static_assert(std::size(cases) == nSoftKey::NUMBER_OF_SOFT_FUNCTIONS, "one row for every function");
    // The surface's blanks carry every code, the surface-only ones included.
    const cIPCtlrSurfaceSoftSettingFactory blanks;
    cIPCtlrSoftControlFactory stageBox;
    // Both factories are called through base class pointers, so the surface column can only hold
    // if IPCtlrFromSoftSetting dispatches virtually.
    cIPCtlrSoftControlFactory* const factories[] = {&stageBox, &mFactory};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.function));
        // CreateBlankSoftSetting hands over ownership. The setting is declared outside the inner
        // loop, so both factories work from the same one and it outlives the controls made from
        // it.
        const std::unique_ptr<cSoftSetting> setting(blanks.CreateBlankSoftSetting(c.function));
        // The expected name holds the index passed to the factory, 1, and the code read back from
        // the setting. For MUTE_FUNCTION, whose code is 2, it is "Surface CY8 - 02 Soft Switch
        // Control 1 : Function ID 2".
        const std::string name = std::string(kPrefix) + " Soft Switch Control 1 : Function ID " +
                                 std::to_string(int(setting->GetFunction()));
        for (cIPCtlrSoftControlFactory* factory : factories)
        {
            const std::unique_ptr<cSoftControl> control(
                factory->IPCtlrFromSoftSetting(setting.get(), 1, false, nullptr, kPrefix, mHelpers.get(), kOwner));
            ASSERT_NE(control, nullptr);
            // typeid needs the object and not the pointer: applied to a reference of a polymorphic
            // class it gives the class actually built.
            const cSoftControl& built = *control;
            EXPECT_EQ(std::type_index(typeid(built)), factory == &stageBox ? c.stageBox : c.surface);
            EXPECT_STREQ(control->GetName(), name.c_str());
        }
    }
}

// Each case puts one fake engine object under the expected name, builds the control and counts
// subscriptions at both ends. A link made to another name or method would leave a count at 0.
TEST_F(cSurfaceIPCtlrSoftControlFactoryTest, TheMadeControlsLinkToTheirObjects)
{
    struct sCase
    {
        // A callable and not a setting, so that each case makes its own when it runs. It returns a
        // raw owning pointer, which the loop puts into a unique_ptr at once.
        std::function<cSoftSetting*()> setting;
        const char* object;
        UWORD method;
        // Every link here reaches the object; the two-way ones also bring the object's value back.
        bool twoWay;
    };
    const cIPCtlrSurfaceSoftSettingFactory blanks;
    // The inner lambda takes function by value, because that parameter is gone once blank returns.
    // It holds blanks by reference, so blanks must stay alive as long as the cases table does.
    const auto blank = [&blanks](nSoftKey::eFunction function) {
        return [&blanks, function] { return blanks.CreateBlankSoftSetting(function); };
    };
    // The decimal methods lie above 0x1000 like the rest: 4101 is 0x1005, 4117 is 0x1015 and 4097
    // is 0x1001.
    const sCase cases[] = {
        {blank(nSoftKey::MIX_FUNCTION), "Bank Switcher Manager", 4101, true},
        {blank(nSoftKey::SPILL_ACTIVE_FUNCTION), "Bank Switcher Manager", 4117, true},
        // The role comes from the factory's role source.
        {blank(nSoftKey::SCENE_RECALL_FUNCTION), "Scene Manager", 0x1000 + 3, true},
        {[] { return new cSceneGoSoftSetting(true, RGB_LED_GREEN); }, "Surface Scene Select", 4097, true},
        {blank(nSoftKey::GLOBAL_METER_PEAK_HOLD_RESET), "Metering Repeater", 6599, true},
        {blank(nSoftKey::LAYER_CHANGE_FUNCTION), kOwner, cIPCtlrLayerSoftControl::kLayerMethod, true},
        {blank(nSoftKey::LCD_VIEW_CHANGE_FUNCTION), kOwner, cIPCtlrLCDViewSoftControl::kLCDViewMethod, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.object) + " " + std::to_string(c.method));
        // The controls go before the engine objects they are linked to. Both are cleared for each
        // case because "Bank Switcher Manager" and kOwner occur twice, and subscriptions left from
        // the earlier case would spoil the counts.
        mControls.clear();
        mEngine.clear();
        // The object is created before Make, which pumps the link queue and needs to find the name
        // by then.
        cFakeEngineObject& object = Engine(c.object, 0x2000);
        const std::unique_ptr<cSoftSetting> setting(c.setting());
        cSoftControl* control = Make(*setting, mHelpers.get());
        ASSERT_NE(control, nullptr);
        // One subscriber on the control's 0x1000 means that the object hears the control. The next
        // check is the opposite direction, where the control listens to the object; it expects 0
        // for the LCD view row.
        EXPECT_EQ(control->GetNumberOfInformListItems(0x1000), 1);
        EXPECT_EQ(object.GetNumberOfInformListItems(c.method), c.twoWay ? 1 : 0);
    }
}

// Covers the two pointers that may be null. A missing setting gives an error and no control.
// Missing helpers are accepted for a mix key, which the surface factory builds itself, but refused
// for a mute key.
TEST_F(cSurfaceIPCtlrSoftControlFactoryTest, ANullSettingBuildsNothingAndOnlyPassedOnCodesNeedHelpers)
{
    EXPECT_EQ(mFactory.IPCtlrFromSoftSetting(nullptr, 0, true, &mLEDs, kPrefix, mHelpers.get(), kOwner), nullptr);
    EXPECT_EQ(mErrors.Count("SoftSetting cannot be NULL"), 1);

    // The object must exist and be linked, or the empty results below would prove nothing.
    cFakeEngineObject& bankSwitcher = Engine("Bank Switcher Manager", 0x40);
    const cChannelBasedSoftSetting mix(nSoftKey::MIX_FUNCTION, Key(MONO_AUX_CHANNEL, 1), RGB_LED_GREEN);
    // The control is made even without helpers, so it must cope with a press, a release and an
    // incoming report without using them.
    cSoftControl* key = Make(mix, nullptr);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(typeid(*key), typeid(cMixSoftControl));
    // Without helpers it can neither tell its mix message nor whether it is selected.
    Press(key, true);
    Press(key, false);
    bankSwitcher.Inform(4101, Bytes({4, 1, 9}));
    // Delivers whatever the presses and the report have queued. Without this the two checks for
    // emptiness would pass before anything had a chance to arrive.
    DeliverAll();
    EXPECT_TRUE(bankSwitcher.Sent(4101).empty());
    EXPECT_TRUE(mLEDs.mCalls.empty());

    // The same call with null helpers, but for a code that both factories build. It calls the
    // factory directly because null is the expected result and should not be kept in mControls.
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, Key(INPUT_CHANNEL, 0), RGB_LED_RED);
    EXPECT_EQ(mFactory.IPCtlrFromSoftSetting(&mute, 0, true, &mLEDs, kPrefix, nullptr, kOwner), nullptr);
    EXPECT_EQ(mErrors.Count("SoftControlAssignmentHelpers cannot be NULL"), 1);
}
} // namespace
