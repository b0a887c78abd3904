// The factory's classes, names and refusals, the LED rule shared by every
// control, and short messages, through the real registry and system builder.
#include "Common/SoftControls/MuteSoftControl.h"
#include "Common/SoftControls/StaticLEDSoftControl.h"
#include "Common/SoftControls/UnusedSoftControl.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/LEDOnlySoftSetting.h"
#include "Common/SoftSettings/SpillsSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

#include <typeinfo>

using namespace nSoftControlTest;

namespace
{
// Mute keys on input 0 reach a stand-in of the input mixer.
class cSoftControlFactoryTest : public cSoftControlTest
{
protected:
    void SetUp() override
    {
        // The base fixture must be up before Engine adds an object to its registry, and the mixer
        // must exist before a test builds a key that links to it.
        cSoftControlTest::SetUp();
        mMixer = &Engine("Input Mixer");
    }
    // Borrowed: mEngine owns the object and deletes it in the base TearDown.
    cFakeEngineObject* mMixer = nullptr;
};

TEST_F(cSoftControlFactoryTest, NamesTheControlByPrefixRoleIndexAndFunction)
{
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, Key(1, 0), RGB_LED_RED);
    cSoftControl* control = Build(mute);
    ASSERT_NE(control, nullptr);
    // Build fixes the prefix "Surface" and the index 3, so only the role and the function number
    // depend on the arguments.
    EXPECT_STREQ(control->GetName(), "Surface Soft Switch Control 3 : Function ID 2");
    EXPECT_NE(dynamic_cast<cMuteSoftControl*>(control), nullptr);
    // The same setting is built a second time, so the changed word in the name comes from the LED
    // flag alone.
    cSoftControl* led = Build(mute, true, &mLEDs);
    EXPECT_STREQ(led->GetName(), "Surface Soft LED Control 3 : Function ID 2");
    EXPECT_TRUE(led->IsLED());
    EXPECT_EQ(led->GetControlIndex(), 3);
}

TEST_F(cSoftControlFactoryTest, CodesServedElsewhereBecomeUnusedWithTheTrace)
{
    struct sCase
    {
        nSoftKey::eFunction function;
        // Whether the factory is expected to report the code. NO_FUNCTION gives the same class
        // silently.
        bool traced;
    };
    const sCase cases[] = {
        {nSoftKey::SPILL_ACTIVE_FUNCTION, true}, {nSoftKey::MIX_FUNCTION, true},
        {nSoftKey::LAYER_CHANGE_FUNCTION, true}, {nSoftKey::NO_FUNCTION, false},
    };
    for (const sCase& c : cases)
    {
        const cLEDOnlySoftSetting setting(c.function, RGB_LED_GREEN);
        const std::string traces = CaptureErrors([&] { Build(setting); });
        SCOPED_TRACE(int(c.function));
        // The control is read back from mControls because the pointer Build returned was dropped
        // inside the capture.
        const cSoftControl& built = *mControls.back();
        // typeid compares the exact dynamic type, so a class derived from cUnusedSoftControl would
        // fail here, where a dynamic_cast would accept it.
        EXPECT_EQ(typeid(built), typeid(cUnusedSoftControl));
        // The text has to match the trace letter for letter, including its spelling.
        const std::string text = "Unhandled soft funtion: " + std::to_string(int(c.function));
        EXPECT_EQ(Contains(traces, text), c.traced) << traces;
    }
}

TEST_F(cSoftControlFactoryTest, RefusesANullSettingOrNullHelpers)
{
    cSoftControlFactoryBase factory;
    const cUnusedSoftSetting unused(RGB_LED_OFF);
    // The factory is called directly because Build takes the setting by reference and passes the
    // fixture's helpers. One argument is null at a time, so each trace belongs to one refusal.
    std::string traces = CaptureErrors([&] { EXPECT_EQ(factory.FromSoftSetting(nullptr, 0, false, nullptr, "S", mHelpers.get()), nullptr); });
    EXPECT_TRUE(Contains(traces, "SoftSetting cannot be NULL")) << traces;
    traces = CaptureErrors([&] { EXPECT_EQ(factory.FromSoftSetting(&unused, 0, false, nullptr, "S", nullptr), nullptr); });
    EXPECT_TRUE(Contains(traces, "SoftControlAssignmentHelpers cannot be NULL")) << traces;
}

TEST_F(cSoftControlFactoryTest, LEDIsSetOnChangeOnlyAndSwitchedOffOnDeletion)
{
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, Key(1, 0), RGB_LED_BLUE);
    cSoftControl* control = Build(mute, true, &mLEDs);
    control->SetLEDState(true);
    control->SetLEDState(true);
    // The mixer holds no mute value, so linking lights nothing. The single call comes from the
    // first SetLEDState(true), and the repeat adds none.
    ASSERT_EQ(mLEDs.mCalls.size(), 1u);
    EXPECT_EQ(mLEDs.mCalls[0], std::make_pair(UWORD(3), RGB_LED_BLUE));
    // Deleting the lit control makes the second call. Controls have to go before mLEDs, which is
    // why TearDown clears them instead of leaving it to member destruction, where mLEDs would go
    // first.
    mControls.clear();
    ASSERT_EQ(mLEDs.mCalls.size(), 2u);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);

    // Without a callback nothing is called and the state stays off.
    cSoftControl* silent = Build(mute);
    silent->SetLEDState(true);
    EXPECT_FALSE(silent->GetLEDState());
    mControls.clear();
    EXPECT_EQ(mLEDs.mCalls.size(), 2u);
}

TEST_F(cSoftControlFactoryTest, StaticLEDShowsItsColourUntilDeletedAndColourOffCallsNothing)
{
    Build(cLEDOnlySoftSetting(nSoftKey::STATIC_LED_FUNCTION, RGB_LED_MAGENTA), true, &mLEDs);
    // The colour is shown without any press or engine value.
    ASSERT_EQ(mLEDs.mCalls.size(), 1u);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_MAGENTA);
    Press(mControls.back().get(), true);
    EXPECT_EQ(mLEDs.mCalls.size(), 1u);
    mControls.clear();
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);

    mLEDs.mCalls.clear();
    Build(cLEDOnlySoftSetting(nSoftKey::STATIC_LED_FUNCTION, RGB_LED_OFF), true, &mLEDs);
    // Deletion comes before the check, so a switch-off call would be caught as well as a call at
    // creation.
    mControls.clear();
    EXPECT_TRUE(mLEDs.mCalls.empty());
}

TEST_F(cSoftControlFactoryTest, AShortValueIsTracedAndIgnored)
{
    cFakeEngineObject& mixer = *mMixer;
    const sChannelStripKey key = Key(1, 0);
    const UWORD parameter = mHelpers->GetMuteParameter(key);
    // The value is stored before the key is built, because the mixer answers a new link with what
    // it holds. That puts the key in the muted state the test starts from.
    mixer.mValues[parameter] = Bytes({1});
    auto* mute = Build<cMuteSoftControl>(cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, key, RGB_LED_RED),
                                         true, &mLEDs);
    ASSERT_TRUE(mute->GetState());
    const std::string traces = CaptureErrors([&] {
        mixer.Inform(parameter, QByteArray());
        // Delivery stays inside the capture, since the trace appears when the control receives the
        // empty message, not when it is queued.
        DeliverAll();
    });
    EXPECT_TRUE(Contains(traces, "method 0x1000 needs 1 bytes, has 0")) << traces;
    // The state and colour from the earlier one-byte value remain.
    EXPECT_TRUE(mute->GetState());
    EXPECT_EQ(mLEDs.Last(), RGB_LED_RED);
}
} // namespace
