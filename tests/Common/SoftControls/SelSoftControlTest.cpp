// The Sel key (code 33): its setting's packed form after a wrong version and
// its comparison, and the control over a real registry and system builder
// against two scripted channel selectors: the links each side gets, the
// press that selects and the press that deselects, the LED following the
// selectors, a channel that does not exist, and the stereo-pair adjustment.
#include "Common/SoftControls/SelSoftControl.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

#include <gtest/gtest.h>

using namespace nSoftControlTest;

namespace
{
constexpr UWORD kSelected = cSelSoftControl::kSelectorMethod;

cJVNetMessage MessageOf(const QByteArray& bytes)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(bytes.constData()), UWORD(bytes.size()));
    return message;
}

TEST(SelSoftSetting, EqualityComparesKeyAndSidesButNotTheColour)
{
    const cSelSoftSetting base(Key(1, 5), true, false, RGB_LED_GREEN);
    struct sCase
    {
        cSelSoftSetting other;
        bool equal;
    };
    const sCase cases[] = {
        {cSelSoftSetting(Key(1, 5), true, false, RGB_LED_RED), true},
        {cSelSoftSetting(Key(1, 6), true, false, RGB_LED_GREEN), false},
        {cSelSoftSetting(Key(4, 5), true, false, RGB_LED_GREEN), false},
        {cSelSoftSetting(Key(1, 5), true, true, RGB_LED_GREEN), false},
        {cSelSoftSetting(Key(1, 5), false, false, RGB_LED_GREEN), false},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(base == c.other, c.equal);
        EXPECT_EQ(base != c.other, !c.equal);
    }
    const std::unique_ptr<cSoftSetting> copy(base.CreateNewCopy());
    EXPECT_TRUE(base == *copy);
}

class cSelSoftControlTest : public cSoftControlTest
{
protected:
    void SetUp() override
    {
        cSoftControlTest::SetUp();
        UseUnit(TRELON_FULL);
        mLeft = &Engine("Control Surface Channel Selector 01", 0x100);
        mRight = &Engine("Control Surface Channel Selector 02", 0x100);
        // Both selectors start on input 2.
        mLeft->mValues[kSelected] = Bytes({1, 2, 2});
        mRight->mValues[kSelected] = Bytes({1, 2, 2});
    }
    void UseUnit(eUnitType unit)
    {
        mHelpers.reset();
        mHelpers = std::make_unique<cSoftControlAssignmentHelpers>(
            "Surface Soft Control Assignement Helper", "", "", "Metering Repeater", "MIDI Manager", "Scene Manager",
            SmallMixer(), PairedInputs(), unit);
        MakeLinks();
    }
    cSelSoftControl* Sel(sChannelStripKey key, bool left, bool right)
    {
        return Build<cSelSoftControl>(cSelSoftSetting(key, left, right, RGB_LED_GREEN), true, &mLEDs);
    }
    // What a selector was sent on its selection, in order.
    static std::vector<QByteArray> Told(const cFakeEngineObject& selector) { return selector.Sent(kSelected); }

    cFakeEngineObject* mLeft = nullptr;
    cFakeEngineObject* mRight = nullptr;
};

TEST_F(cSelSoftControlTest, ASettingWithAWrongVersionIsTracedAndKeepsBothFlags)
{
    cSelSoftSetting setting(Key(1, 9), true, true, RGB_LED_RED);
    UWORD offset = 0;
    // Code 33, base version 1, colour green, key version 1, input 5; then class version 2 and two cleared flags.
    const std::string errors = CaptureErrors([&] {
        setting.UnpackMessage(MessageOf(Bytes({0x21, 0x01, 0x02, 0x01, 0x01, 0x05, 0x02, 0x00, 0x00})), offset);
    });
    EXPECT_TRUE(Contains(errors, "Version number mismatch, Version = 2")) << errors;
    EXPECT_TRUE(setting.GetLeftSel());
    EXPECT_TRUE(setting.GetRightSel());
    EXPECT_EQ(offset, 7) << "after the version byte";
}

TEST_F(cSelSoftControlTest, ALeftKeySelectsItsChannelThenDeselectsAndTheLEDFollows)
{
    cSelSoftControl* control = Sel(Key(1, 7), true, false);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(mLeft->mSyncs[kSelected], 1) << "linked with the current value";
    EXPECT_EQ(mRight->mSyncs[kSelected], 0);
    EXPECT_EQ(control->GetLeftKey().mChannelStripTypeNumber, 2);
    EXPECT_FALSE(control->GetLEDState());

    Press(control, true);
    EXPECT_EQ(Told(*mLeft), std::vector<QByteArray>{Bytes({1, 7, 7})});
    EXPECT_TRUE(control->GetLEDState());
    EXPECT_EQ(mLEDs.Last(), RGB_LED_GREEN);
    Press(control, false);
    EXPECT_EQ(Told(*mLeft).size(), 1u) << "a release does nothing";

    Press(control, true);
    EXPECT_EQ(Told(*mLeft).back(), Bytes({0, 0, 0})) << "no channel";
    EXPECT_FALSE(control->GetLEDState());
    EXPECT_TRUE(Told(*mRight).empty());

    // The selector moves elsewhere by other means, then back to the own channel.
    mLeft->Inform(kSelected, Bytes({1, 7, 7}));
    DeliverAll();
    EXPECT_TRUE(control->GetLEDState());
    mLeft->Inform(kSelected, Bytes({4, 1, 3}));
    DeliverAll();
    EXPECT_FALSE(control->GetLEDState());
    Press(control, true);
    EXPECT_EQ(Told(*mLeft).back(), Bytes({1, 7, 7})) << "selects again";
}

TEST_F(cSelSoftControlTest, ABothSidesKeySelectsOnBothUnlessBothAlreadyShowIt)
{
    mLeft->mValues[kSelected] = Bytes({1, 7, 7});
    cSelSoftControl* control = Sel(Key(1, 7), true, true);
    EXPECT_FALSE(control->GetLEDState()) << "the right side shows another channel";

    Press(control, true);
    EXPECT_EQ(Told(*mLeft), std::vector<QByteArray>{Bytes({1, 7, 7})});
    EXPECT_EQ(Told(*mRight), std::vector<QByteArray>{Bytes({1, 7, 7})});
    EXPECT_TRUE(control->GetLEDState());

    Press(control, true);
    EXPECT_EQ(Told(*mLeft).back(), Bytes({0, 0, 0}));
    EXPECT_EQ(Told(*mRight).back(), Bytes({0, 0, 0}));
    EXPECT_FALSE(control->GetLEDState());
}

TEST_F(cSelSoftControlTest, AOneScreenUnitMakesNoRightLinkButTheRightSideStillToggles)
{
    UseUnit(TRELON_HALF);
    cSelSoftControl* control = Sel(Key(1, 7), false, true);
    EXPECT_EQ(mRight->mSyncs[kSelected], 0);
    EXPECT_EQ(mRight->GetNumberOfInformListItems(kSelected), 0);
    Press(control, true);
    EXPECT_EQ(control->GetRightKey().mChannelStripTypeNumber, 7);
    EXPECT_TRUE(control->GetLEDState());
    Press(control, true);
    EXPECT_EQ(control->GetRightKey().mChannelStripType, NO_CHANNEL);
    EXPECT_FALSE(control->GetLEDState());
}

TEST_F(cSelSoftControlTest, TheSentChannelNumberAndAChannelTheMixerLacks)
{
    struct sCase
    {
        sChannelStripKey key;
        QByteArray sent;
    };
    // An FX return goes as twice its number; the mixer has two mono matrices only, so matrix 5 sends nothing.
    const sCase cases[] = {{Key(1, 9), Bytes({1, 9, 9})}, {Key(11, 3), Bytes({11, 3, 6})}, {Key(9, 5), QByteArray()}};
    for (const sCase& c : cases)
    {
        // One control at a time: each is built under the same key index, so the same name.
        mControls.clear();
        const size_t before = Told(*mLeft).size();
        cSelSoftControl* control = Sel(c.key, true, false);
        Press(control, true);
        if (c.sent.isEmpty())
        {
            EXPECT_EQ(Told(*mLeft).size(), before);
            EXPECT_FALSE(control->GetLEDState());
            EXPECT_EQ(control->GetLeftKey().mChannelStripTypeNumber, 2) << "unchanged";
        }
        else
        {
            EXPECT_EQ(Told(*mLeft).back(), c.sent);
        }
    }
}

TEST_F(cSelSoftControlTest, TheSecondInputOfAPairActsOnTheFirstAndFollowsTheStereoConfiguration)
{
    // Inputs 4 and 5 are a pair.
    cSelSoftControl* control = Sel(Key(1, 5), true, false);
    EXPECT_EQ(control->GetKey().mChannelStripTypeNumber, 4);
    Press(control, true);
    EXPECT_EQ(Told(*mLeft).back(), Bytes({1, 4, 4}));
    EXPECT_TRUE(control->GetLEDState());

    mHelpers->InputConfigurationChanged(sInputConfigurationSettings{});
    control->InputConfigurationChanged();
    EXPECT_EQ(control->GetKey().mChannelStripTypeNumber, 5);
    EXPECT_FALSE(control->GetLEDState()) << "the selector still shows input 4";
}

TEST_F(cSelSoftControlTest, ASettingOfAnotherFunctionIsTracedAndTheControlStillBuilt)
{
    // A channel setting takes the code its image carries: here mute (2), input 3, both sides off then left on.
    cSelSoftSetting setting(Key(1, 3), true, false, RGB_LED_GREEN);
    const UBYTE image[] = {0x02, 0x02, 0x01, 0x03, 0x01, 0x00};
    UWORD imageOffset = 0;
    setting.ReadFromBBSRAM(image, imageOffset, sizeof(image));
    ASSERT_EQ(setting.GetFunction(), nSoftKey::MUTE_FUNCTION);
    std::string errors;
    std::unique_ptr<cSelSoftControl> control;
    errors = CaptureErrors([&] {
        control = std::make_unique<cSelSoftControl>("Sel Test Control", &setting, 0, false, nullptr, mHelpers.get());
    });
    EXPECT_TRUE(Contains(errors, "mFunction = 2")) << errors;
    MakeLinks();
    EXPECT_EQ(mLeft->GetNumberOfInformListItems(kSelected), 1);
    control.reset();
}

TEST_F(cSelSoftControlTest, AShortSelectionIsTracedAndKeepsTheKey)
{
    cSelSoftControl* control = Sel(Key(1, 2), true, false);
    EXPECT_TRUE(control->GetLEDState());
    const std::string errors = CaptureErrors([&] {
        mLeft->Inform(kSelected, Bytes({4}));
        DeliverAll();
    });
    EXPECT_TRUE(Contains(errors, "short selection")) << errors;
    EXPECT_EQ(control->GetLeftKey().mChannelStripTypeNumber, 2);
    EXPECT_TRUE(control->GetLEDState());
}
} // namespace
