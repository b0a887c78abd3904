// The FX unit form in a real X server beside the in-process engine and the holder's real FX rack and
// channels: the unit follows FX sends and returns only, a stereo FX send shows the unit after the mono
// sends, a program change resets or replaces the shown panel and drops a hidden one.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "Common/TouchScreen/FXUnits/VUD1FXControlUnit.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "TouchScreen/Forms/FX/FXUnitForm.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"

namespace
{
using namespace nFXFormTest;

cChannelManager* Channels()
{
    return cUIManagerHolder::Instance()->GetChannelManager();
}

class cFXUnitFormTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ASSERT_NE(Rack(), nullptr);
        ASSERT_NE(Channels(), nullptr);
        ASSERT_NO_FATAL_FAILURE(EmptyAllUnits());
        nHolderEngineBeside::Settle();
        mForm = new cFXUnitForm(cControlData(&mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
        mHolder->setParent(mWindow);
        mHolder->show();
        ShowWindow(QSize(1160, 892));
        mHolder->AboutToShowForm();
        RunEvents();
        TakeErrors();
    }
    void TearDown() override
    {
        delete mHolder;
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
    }

    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cFXUnitForm* mForm = nullptr;
};

TEST_F(cFXUnitFormTest, ShowsUnitZeroInItsBorderAtFirst)
{
    EXPECT_EQ(mForm->objectName(), QStringLiteral("FXUnitForm"));
    EXPECT_EQ(mForm->size(), QSize(1160, 822));
    ASSERT_NE(mForm->GetFrontPanel(0), nullptr);
    EXPECT_TRUE(mForm->GetFrontPanel(0)->isVisible());
    EXPECT_EQ(mForm->GetFrontPanel(0)->pos(), QPoint(21, 156));
    EXPECT_STREQ(mForm->GetFrontPanel(0)->GetUnitName(), "FXUnitForm Empty Rack");
    const QImage shot = mHolder->grab().toImage();
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(127, 127, 127));
    // The border's light edge.
    EXPECT_EQ(shot.pixelColor(13, 148), QColor(180, 180, 184));
}

TEST_F(cFXUnitFormTest, FollowsFXSendsAndReturnsOnly)
{
    // An input leaves the unit alone.
    cChannel* const input = *Channels()->GetVisibleInputChannels().begin();
    ASSERT_NE(input, nullptr);
    mForm->ChangeChannel(input);
    mForm->ChangeChannel(nullptr);
    EXPECT_EQ(mForm->GetShownUnit(), 0);
    EXPECT_EQ(mForm->GetChannel(), nullptr);
    int checked = 0;
    for (cChannel* const channel : Channels()->GetAllFXSendChannels())
    {
        SCOPED_TRACE(channel->GetName().toStdString());
        mForm->ChangeChannel(channel);
        const UBYTE unit = channel->GetFXUnitNumber();
        EXPECT_EQ(mForm->GetShownUnit(), unit);
        ASSERT_NE(mForm->GetFrontPanel(unit), nullptr);
        EXPECT_TRUE(mForm->GetFrontPanel(unit)->isVisible());
        ++checked;
    }
    for (cChannel* const channel : Channels()->GetAllFXReturnChannels())
    {
        mForm->ChangeChannel(channel);
        EXPECT_EQ(mForm->GetShownUnit(), channel->GetFXUnitNumber());
        ++checked;
    }
    EXPECT_GT(checked, 0);
    // Only the shown unit's panel is visible.
    int visible = 0;
    for (UBYTE unit = 0; unit < 12; ++unit)
    {
        visible += mForm->GetFrontPanel(unit) != nullptr && mForm->GetFrontPanel(unit)->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(visible, 1);
}

TEST_F(cFXUnitFormTest, ProgramChangeResetsTheShownPanelAndDropsAHiddenOne)
{
    // Unit 0 shown; unit 1's panel made, then hidden.
    cChannel* returnOne = nullptr;
    cChannel* returnZero = nullptr;
    for (cChannel* const channel : Channels()->GetAllFXReturnChannels())
    {
        if (channel->GetFXUnitNumber() == 1 && returnOne == nullptr)
        {
            returnOne = channel;
        }
        if (channel->GetFXUnitNumber() == 0 && returnZero == nullptr)
        {
            returnZero = channel;
        }
    }
    ASSERT_NE(returnOne, nullptr);
    ASSERT_NE(returnZero, nullptr);
    mForm->ChangeChannel(returnOne);
    mForm->ChangeChannel(returnZero);
    ASSERT_NE(mForm->GetFrontPanel(1), nullptr);
    EXPECT_FALSE(mForm->GetFrontPanel(1)->isVisible());
    const ULONG program = ProgramOfAnotherEffect(FX_UNIT_EMPTY_RACK);
    const ULONG sibling = SiblingProgram(program);
    ASSERT_NE(sibling, 0u);
    ASSERT_NO_FATAL_FAILURE(SendProgram(1, program));
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mForm->GetFrontPanel(1) == nullptr;
    }));
    // The shown one is replaced by its new effect's panel, then reset by a sibling program.
    ASSERT_NO_FATAL_FAILURE(SendProgram(0, program));
    const eFXUnitType effect = cFXGUIIdentity::GetEffectTypeOfProgram(program);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mForm->GetFrontPanel(0) != nullptr && mForm->GetFrontPanel(0)->GetFXUnitType() == effect;
    }));
    // The first effect's programs are the reverb family's, whose panel relabels itself on a reset.
    auto* const panel = qobject_cast<cVUD1FXControlUnit*>(mForm->GetFrontPanel(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    ASSERT_NO_FATAL_FAILURE(SendProgram(0, sibling));
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return panel->GetProgramNameDisplay()->GetText() == cFXGUIIdentity::GetNameAsQString(sibling) + " :";
    }));
    // Unit 1 comes back built for its new effect.
    mForm->ChangeChannel(returnOne);
    ASSERT_NE(mForm->GetFrontPanel(1), nullptr);
    EXPECT_EQ(mForm->GetFrontPanel(1)->GetFXUnitType(), effect);
    EXPECT_TRUE(mForm->GetFrontPanel(1)->isVisible());
}
} // namespace
