// The controller UI manager's settings copy and the advanced page's layout, without a surface: the
// keys and items each layer holds and their labels, the number of layers and its one announcement,
// where each switch and controller is drawn, and which mix a strip given a channel works on.
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrAdvancedSetupWidget.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrStripBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace
{
// The 8 switches and 8 LEDs share one list of 16 keys, switches first. Key 10 is therefore an LED
// with index 10 % 8 = 2, labelled "GPO Out 3", and key 2 is the switch "GPI In 3".
TEST(IPCtlrSettingsCopyTest, AGPIOLayerHasSwitchKeysThenLEDKeysLabelledByTheirPlace)
{
    cIPCtlrSettings gpio(8, 8, 0, 1, GPIO_UNIT, nullptr);
    const cIPCtlrUILayerData* const layer = gpio.GetLayer(0);
    // Stops here on a null layer, which the lines below would dereference.
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GetSoftSwitchSettings()->count(), 16);
    EXPECT_EQ(layer->GetCCSettings()->count(), 0);
    for (int i = 0; i < 16; ++i)
    {
        const cIPCtlrSoftKey* const key = layer->GetSoftSwitchSettings()->at(i);
        EXPECT_EQ(key->GetKind(), i < 8 ? cIPCtlrSoftKey::SWITCH_ONLY : cIPCtlrSoftKey::LED_ONLY);
        EXPECT_EQ(key->GetSwitchIndex(), i % 8);
    }
    EXPECT_EQ(layer->GetSoftSwitchSettings()->at(10)->GetName(), "GPO Out 3");
    EXPECT_EQ(layer->GetSoftSwitchSettings()->at(2)->GetName(), "GPI In 3");
    // The unit has a single layer, so index 1 gives null and not an empty layer.
    EXPECT_EQ(gpio.GetLayer(1), nullptr);
}

// The plain rotaries come first in the list and their shifted versions follow. The CY1 names carry
// no layer, while the CY6 names start with it.
TEST(IPCtlrSettingsCopyTest, ControllerItemsAreNamedPerLayer)
{
    cIPCtlrSettings cy1(0, 0, 2, 1, CY1_CONTROLLER, nullptr);
    ASSERT_EQ(cy1.GetLayer(0)->GetSoftSwitchSettings()->count(), 0);
    ASSERT_EQ(cy1.GetLayer(0)->GetCCSettings()->count(), 2);
    EXPECT_EQ(cy1.GetLayer(0)->GetCCSettings()->at(0)->GetName(), "Rotary 1");
    EXPECT_EQ(cy1.GetLayer(0)->GetCCSettings()->at(1)->GetName(), "Rotary (Shift) 1");
    // Twelve items are six rotaries and six shifted ones, so rotary i has its shifted partner at i
    // + 6: on layer index 1, item 5 is "Layer 2 - Rotary 6" and item 11 "Layer 2 - Rotary (Shift)
    // 6".
    cIPCtlrSettings cy6(19, 19, 12, 6, CY6_CONTROLLER, nullptr);
    const cIPCtlrUILayerData* const second = cy6.GetLayer(1);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(second->GetCCSettings()->at(i)->GetName(), QStringLiteral("Layer 2 - Rotary %1").arg(i + 1));
        EXPECT_EQ(second->GetCCSettings()->at(i + 6)->GetName(),
                  QStringLiteral("Layer 2 - Rotary (Shift) %1").arg(i + 1));
    }
    // A type past the last still gets the layer prefix, with no item name after it.
    EXPECT_EQ(cContinuousControllerSetting::GetSelectedCCLabelString(NUMBER_OF_MANAGER_TYPES, 0, 0), "Layer 1 - ");
}

// Selecting index 2 needs three layers, so the number grows to 3 with one signal; setting 3 again
// is silent.
TEST(IPCtlrSettingsCopyTest, TheNumberOfLayersIsAnnouncedOnlyWhenItChanges)
{
    cIPCtlrSettings cy8(23, 23, 8, 6, CY8_CONTROLLER, nullptr);
    int announced = 0;
    // Connected without a receiver object, so the counter is raised during the emitting call and
    // no event loop is needed.
    QObject::connect(&cy8, &cIPCtlrSettings::numberOfLayersChanged, [&] { ++announced; });
    cy8.setCurrentIndex(2);
    EXPECT_EQ(cy8.GetNumberOfLayers(), 3);
    EXPECT_EQ(announced, 1);
    cy8.setNumberOfLayers(3);
    EXPECT_EQ(announced, 1);
}

// Indexes 19 and 12 are one past the last switch and controller. The getters answer with blank
// settings and not with null, so the results can be read without a check.
TEST(IPCtlrSettingsCopyTest, OutOfRangeGettersGiveTheBlankSettings)
{
    cIPCtlrSettings cy6(19, 19, 12, 6, CY6_CONTROLLER, nullptr);
    const cIPCtlrUILayerData* const layer = cy6.GetLayer(0);
    EXPECT_EQ(layer->GetSoftSwitchSetting(19, CY6_CONTROLLER)->GetFunction(), nSoftKey::NO_FUNCTION);
    EXPECT_TRUE(*layer->GetContinuousCtlrSetting(12, CY6_CONTROLLER) == layer->GetBlankCCSetting());
    // Another type's request reads the blank setting, whatever the key holds.
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 1}, RGB_LED_RED);
    // A fresh set of settings, not a copy of the one above.
    cIPCtlrSettings copy(19, 19, 12, 6, CY6_CONTROLLER, nullptr);
    copy.GetLayer(0)->NewSwitchSetting(mute, 3, CY6_CONTROLLER);
    EXPECT_TRUE(*copy.GetLayer(0)->GetSoftSwitchSetting(3, CY6_CONTROLLER) == mute);
    EXPECT_EQ(copy.GetLayer(0)->GetSoftSwitchSetting(3, CY8_CONTROLLER)->GetFunction(), nSoftKey::NO_FUNCTION);
}

// Makes control data with no real screen behind it, enough to construct the widgets. The test that
// uses it ends by calling DestroyControlData().
cControlData Screen()
{
    return cControlData(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
}

// The widgets get no manager, so this covers the layout alone.
TEST(IPCtlrAdvancedSetupWidgetTest, SwitchesAndControllersAreDrawnWhereTheModelHasThem)
{
    cControlData screen = Screen();
    cIPCtlrAdvancedSetupWidget cy6(nullptr, CY6_CONTROLLER, screen, nullptr);
    EXPECT_EQ(cy6.GetMaxLayers(), 6);
    // The first 12 switches belong to the channel strips and the rest to the utility strip: 14 -
    // 12 = 2.
    EXPECT_EQ(cy6.FindSwitchItem(3, 14), cy6.GetLayers()->at(3)->GetUtilityStrip()->GetItem(2));
    EXPECT_EQ(cy6.FindSwitchItem(0, 7), cy6.GetLayers()->at(0)->GetChannelStrip(1)->GetItem(1));
    EXPECT_EQ(cy6.FindSwitchItem(3, 19), nullptr);
    // Controller 9 is the shifted partner of rotary 3, 3 + 6, and is drawn on strip 3.
    EXPECT_EQ(cy6.FindControllerItem(0, 9), cy6.GetLayers()->at(0)->GetChannelStrip(3)->GetItem(3));
    EXPECT_EQ(cy6.FindControllerItem(0, 12), nullptr);
    cIPCtlrAdvancedSetupWidget gpio(nullptr, GPIO_UNIT, screen, nullptr);
    EXPECT_EQ(gpio.GetMaxLayers(), 1);
    // Key 11 is the LED with index 11 - 8 = 3, drawn on strip 3 below the switch keys' item.
    EXPECT_EQ(gpio.FindSwitchItem(0, 11), gpio.GetLayers()->at(0)->GetChannelStrip(3)->GetItem(1));
    EXPECT_EQ(gpio.GetLayers()->at(0)->GetUtilityStrip(), nullptr);
    // A type past the last makes a widget with no layers instead of failing.
    cIPCtlrAdvancedSetupWidget unknown(nullptr, NUMBER_OF_MANAGER_TYPES, screen, nullptr);
    EXPECT_EQ(unknown.GetLayers()->count(), 0);
    screen.DestroyControlData();
}

// Inputs and FX returns take the selected mix whether it is an aux or a matrix. An aux strip takes
// a matrix but not another aux, and a DCA or a type past the last takes none, shown by an empty
// key.
TEST(IPCtlrAdvancedSetupWidgetTest, AStripsMixFollowsTheSelectedMixByChannelType)
{
    const sChannelStripKey aux{MONO_AUX_CHANNEL, 1};
    const sChannelStripKey matrix{STEREO_MATRIX_CHANNEL, 0};
    const struct
    {
        sChannelStripKey mChannel;
        sChannelStripKey mSelected;
        sChannelStripKey mExpected;
    } cases[] = {
        {{INPUT_CHANNEL, 3}, aux, aux},
        {{FX_RETURN_CHANNEL, 0}, matrix, matrix},
        {{STEREO_AUX_CHANNEL, 2}, aux, {}},
        {{MONO_AUX_CHANNEL, 2}, matrix, matrix},
        {{MAIN_CHANNEL, 0}, matrix, matrix},
        {{DCA_CHANNEL, 4}, aux, {}},
        {{eChannelStripType(16), 0}, aux, {}},
    };
    for (const auto& item : cases)
    {
        const sChannelStripKey mix = cIPCtlrStripBackend::MixKeyFor(item.mChannel, item.mSelected);
        EXPECT_TRUE(IsSameStripKey(mix, item.mExpected)) << int(item.mChannel.mChannelStripType);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Enough only while nothing here makes a QWidget, which would need a QApplication.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
