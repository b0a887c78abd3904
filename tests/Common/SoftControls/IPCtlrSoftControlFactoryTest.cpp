// The IP-controller soft-control factory through the real registry and system
// builder: the layer and LCD-view keys it makes link to the manager named to
// it, not to their prefix, and every other code is the common factory's,
// including its refusals.
#include "Common/SoftControls/IPCtlrLCDViewSoftControl.h"
#include "Common/SoftControls/IPCtlrLayerSoftControl.h"
#include "Common/SoftControls/IPCtlrSoftControlFactory.h"
#include "Common/SoftControls/UnusedSoftControl.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/LEDOnlySoftSetting.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

#include <typeinfo>

using namespace nSoftControlTest;

namespace
{
// The two names differ on purpose: the owner is the object that links must reach, while the prefix
// appears only in the names of the keys. If they were equal, a link wrongly aimed at the prefix
// would still pass.
constexpr const char* kOwner = "Surface IP Controller CY6 01";
constexpr const char* kPrefix = "Surface CY6 - 01";

class cIPCtlrSoftControlFactoryTest : public cSoftControlTest
{
protected:
    void SetUp() override
    {
        cSoftControlTest::SetUp();
        mOwner = &Engine(kOwner, 0x20);
        // The owner starts on layer 0, so a key for layer index 0 has a matching value to light
        // from as soon as its links are made.
        mOwner->mValues[cIPCtlrLayerSoftControl::kLayerMethod] = Bytes({0});
    }

    // Builds one key and makes its links before returning, so a test can check link counts and
    // LEDs straight away. mControls keeps ownership and the caller gets a plain pointer. A null
    // result is stored and returned too, which is why callers assert on it before use.
    cSoftControl* Make(const cSoftSetting* setting, UWORD index, bool isLED, cSoftControlAssignmentHelpers* helpers)
    {
        mControls.emplace_back(
            mFactory.IPCtlrFromSoftSetting(setting, index, isLED, &mLEDs, kPrefix, helpers, kOwner));
        MakeLinks();
        return mControls.back().get();
    }

    cIPCtlrSoftControlFactory mFactory;
    cFakeEngineObject* mOwner = nullptr;
};

TEST_F(cIPCtlrSoftControlFactoryTest, ALayerKeyIsNamedAfterThePrefixAndFollowsItsOwnersLayer)
{
    const cIPCtlrLayerSoftSetting first(nSoftKey::LAYER_CHANGE_FUNCTION, 0, RGB_LED_GREEN);
    const cIPCtlrLayerSoftSetting third(nSoftKey::LAYER_CHANGE_FUNCTION, 2, RGB_LED_GREEN);
    // The controllers' own keys need no helpers.
    cSoftControl* layer0 = Make(&first, 2, true, nullptr);
    cSoftControl* layer2 = Make(&third, 3, true, mHelpers.get());
    ASSERT_NE(layer0, nullptr);
    ASSERT_NE(layer2, nullptr);
    EXPECT_EQ(typeid(*layer0), typeid(cIPCtlrLayerSoftControl));
    // The prefix, the control index 2 and the function code 18 all show in the name; the LED
    // wording goes with isLED being true, where the LCD-view test passes false and gets a switch.
    EXPECT_STREQ(layer0->GetName(), "Surface CY6 - 01 Soft LED Control 2 : Function ID 18");
    // Two-way with the current layer: the first layer's key lit at once.
    EXPECT_EQ(mOwner->GetNumberOfInformListItems(cIPCtlrLayerSoftControl::kLayerMethod), 2);
    // The key holds one entry towards the owner, while the owner's two entries above come from the
    // two keys, one each.
    EXPECT_EQ(layer0->GetNumberOfInformListItems(0x1000), 1);
    EXPECT_TRUE(layer0->GetLEDState());
    EXPECT_FALSE(layer2->GetLEDState());

    // Press and release together send a single message carrying the layer index: the third layer
    // is index 2, so the owner gets {2} once.
    Press(layer2, true);
    Press(layer2, false);
    EXPECT_EQ(mOwner->Sent(cIPCtlrLayerSoftControl::kLayerMethod), (std::vector<QByteArray>{Bytes({2})}));
    // The LEDs follow what the owner reports, so the test plays the owner's answer and delivers it
    // before looking at them.
    mOwner->Inform(cIPCtlrLayerSoftControl::kLayerMethod, Bytes({2}));
    DeliverAll();
    EXPECT_FALSE(layer0->GetLEDState());
    EXPECT_TRUE(layer2->GetLEDState());
}

TEST_F(cIPCtlrSoftControlFactoryTest, AnLCDViewKeySendsEveryChangeToItsOwnerOnly)
{
    const cIPCtlrLCDViewSoftSetting view(nSoftKey::LCD_VIEW_CHANGE_FUNCTION, RGB_LED_YELLOW);
    cSoftControl* key = Make(&view, 4, false, nullptr);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(typeid(*key), typeid(cIPCtlrLCDViewSoftControl));
    EXPECT_STREQ(key->GetName(), "Surface CY6 - 01 Soft Switch Control 4 : Function ID 19");
    EXPECT_EQ(key->GetNumberOfInformListItems(0x1000), 1);
    // The link runs one way: the key informs the owner, but the owner holds no entry back to the
    // key.
    EXPECT_EQ(mOwner->GetNumberOfInformListItems(cIPCtlrLCDViewSoftControl::kLCDViewMethod), 0);
    Press(key, true);
    Press(key, false);
    // Unlike a layer key, this one sends on both edges, 1 for the press and then 0 for the
    // release.
    EXPECT_EQ(mOwner->Sent(cIPCtlrLCDViewSoftControl::kLCDViewMethod),
              (std::vector<QByteArray>{Bytes({1}), Bytes({0})}));
    // Nothing reached an object named after the prefix.
    EXPECT_EQ(mOwner->Sent(cIPCtlrLayerSoftControl::kLayerMethod).size(), 0u);
}

TEST_F(cIPCtlrSoftControlFactoryTest, ANullSettingOrNullHelpersForAPassedOnCodeBuildNothing)
{
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, Key(INPUT_CHANNEL, 0), RGB_LED_RED);
    // Valid helpers are passed here so that the null setting is the sole cause of the refusal. The
    // factory is called directly, which keeps null results out of mControls.
    EXPECT_EQ(mFactory.IPCtlrFromSoftSetting(nullptr, 0, false, nullptr, kPrefix, mHelpers.get(), kOwner), nullptr);
    EXPECT_EQ(mErrors.Count("SoftSetting cannot be NULL"), 1);
    // Mute is not one of the controller's own codes, so it takes the path that needs helpers,
    // whereas the layer and LCD-view keys above were built with null ones.
    EXPECT_EQ(mFactory.IPCtlrFromSoftSetting(&mute, 0, false, nullptr, kPrefix, nullptr, kOwner), nullptr);
    EXPECT_EQ(mErrors.Count("SoftControlAssignmentHelpers cannot be NULL"), 1);
}

TEST_F(cIPCtlrSoftControlFactoryTest, ALayerCodeCarriedByAnotherClassBecomesAnUnusedKeyWithoutLinks)
{
    // The code says layer change but the object is not a cIPCtlrLayerSoftSetting, so the code
    // alone is not enough to get a layer key.
    const cLEDOnlySoftSetting wrong(nSoftKey::LAYER_CHANGE_FUNCTION, RGB_LED_GREEN);
    mErrors.Take();
    cSoftControl* key = Make(&wrong, 1, true, mHelpers.get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(typeid(*key), typeid(cUnusedSoftControl));
    // Make has already run the link step, so zero means that the unused key asked for no link to
    // the owner.
    EXPECT_EQ(mOwner->GetNumberOfInformListItems(cIPCtlrLayerSoftControl::kLayerMethod), 0);
    EXPECT_EQ(mErrors.Count("Unhandled soft funtion: 18"), 1);
}
} // namespace
