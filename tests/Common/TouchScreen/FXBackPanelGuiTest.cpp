// The FX back panel on a test form in a real X server, beside the in-process engine and the
// holder's FX rack: its views and their visibility rules, one dirty check per user action, Apply,
// Cancel and Unassign reaching the engine's channel mapper, the permission overlay, the source
// names following renames, and the pictures and text styles of each effect type.
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/FXUniversalBackPanel.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/ChannelMapper.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
// The panel with its controls in reach, counting the name notifications it hears.
class cProbePanel : public cFXUniversalBackPanel
{
public:
    using cFXUniversalBackPanel::cFXUniversalBackPanel;
    using cFXControlUnitBackPanelBase::mApplyCross;
    using cFXControlUnitBackPanelBase::mApplySwitch;
    using cFXControlUnitBackPanelBase::mCancelCross;
    using cFXControlUnitBackPanelBase::mCancelSwitch;
    using cFXControlUnitBackPanelBase::mConfigurationChangedText;
    using cFXControlUnitBackPanelBase::mDualMonoLeftChannelNumber;
    using cFXControlUnitBackPanelBase::mDualMonoLeftChannelNumberRepresenter;
    using cFXControlUnitBackPanelBase::mDualMonoRightChannelNumber;
    using cFXControlUnitBackPanelBase::mDualMonoRightChannelNumberRepresenter;
    using cFXControlUnitBackPanelBase::mDualMonoSwitch;
    using cFXControlUnitBackPanelBase::mInsertChannelNumberLabel;
    using cFXControlUnitBackPanelBase::mInsertFXChannelNumber;
    using cFXControlUnitBackPanelBase::mInsertFXChannelNumberRepresenter;
    using cFXControlUnitBackPanelBase::mInsertFXChannelTypeList;
    using cFXControlUnitBackPanelBase::mInsertFXInputLeftDescription;
    using cFXControlUnitBackPanelBase::mInsertFXInputRightDescription;
    using cFXControlUnitBackPanelBase::mOutputsOverlay;
    using cFXControlUnitBackPanelBase::mPatchFromLabel;
    using cFXControlUnitBackPanelBase::mPatchingTypeList;
    using cFXControlUnitBackPanelBase::mPermissionOverlay;
    using cFXControlUnitBackPanelBase::mReceivePointNameDisplay;
    using cFXControlUnitBackPanelBase::mSystemFXChannelNumber;
    using cFXControlUnitBackPanelBase::mSystemFXChannelNumberLabel;
    using cFXControlUnitBackPanelBase::mSystemFXChannelNumberRepresenter;
    using cFXControlUnitBackPanelBase::mSystemFXChannelTypeList;
    using cFXControlUnitBackPanelBase::mSystemFXInputDescription;
    using cFXControlUnitBackPanelBase::mUnassignSwitch;
    using cFXControlUnitBackPanelBase::mViewOutputsSwitch;

    void UpdateName(sChannelStripKey key, const QString& name) override
    {
        ++mNameUpdates;
        cFXUniversalBackPanel::UpdateName(key, name);
    }
    int mNameUpdates = 0;
};

sAudioSource SourceOf(const cAudioReceivePoint* point)
{
    return point != nullptr && point->GetSendPoint() != nullptr ? point->GetSendPoint()->GetSource() : sAudioSource();
}

bool IsSource(const sAudioSource& source, UBYTE type, UWORD number)
{
    return source.mSourceType == type && source.mSourceNumber == number;
}

// A program that runs the effect type, if the FX engine has one.
int ProgramOf(eFXUnitType type)
{
    for (ULONG program = 0; program < cFXGUIIdentity::kNumberOfPrograms; ++program)
    {
        if (cFXGUIIdentity::GetEffectTypeOfProgram(program) == type)
        {
            return int(program);
        }
    }
    return -1;
}

class cFXBackPanelGuiTest : public cHolderChannelsFixture
{
protected:
    static constexpr UBYTE kUnit = 5;

    void SetUp() override
    {
        cScreenScaling::SetScalingFactor(1.0);
        cHolderChannelsFixture::SetUp();
        // An engine that did not start leaves no channels to follow: the case ends with its trace.
        ASSERT_FALSE(HasFatalFailure());
        ChannelsFollow(Configuration(4, 4, 2, 2, 4, 4, 2, 1, nMixerConfig::LR));
        ASSERT_TRUE(WaitUntil([] {
            return cProjectUIUtility::GetCurrentMixerConfiguration().mNumberOfMonoGroups == 4;
        }));
        mRack = mHolder->GetFXRack();
        ASSERT_NE(mRack, nullptr);
        mPatching = mHolder->GetAudioSendReceivePointManager();
        ASSERT_TRUE(BuilderSettled());
        mData = cControlData(new cControlData::cControlDataInternal(nullptr, cControlData::tControlFlags(),
                                                                    nTouchScreen::Left, nullptr, nullptr));
        mForm = std::make_unique<cFormBase>(mData, nullptr);
        mForm->resize(1200, 420);
        mPanel = new cProbePanel(mForm.get(), Unit());
        mForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mForm.get()));
        // The number drivers' first values come back a few ticks after the panel is made; a test's
        // first action must not meet them on their way, or they count as turns of their own.
        ASSERT_TRUE(BuilderSettled());
    }
    void TearDown() override
    {
        mForm.reset();
        mData.DestroyControlData();
        Settle();
        cHolderChannelsFixture::TearDown();
    }

    cFXUnit* Unit() const { return mRack->GetFXUnit(kUnit); }
    sAudioSource Left() const { return SourceOf(Unit()->GetAudioReceivePoint(0)); }
    sAudioSource Right() const { return SourceOf(Unit()->GetAudioReceivePoint(1)); }
    // What the engine's channel mapper feeds the unit's input with.
    static sAudioSource EngineInput(UBYTE input)
    {
        sAudioSource source;
        cSyscallMessagesPollLocker pollLock;
        if (auto* const mapper = dynamic_cast<cChannelMapper*>(nVXBoxTest::FindLocal("Channel Mapper")))
        {
            source = mapper->GetSection(cChannelMapper::SEC_RACK)[2 * kUnit + input];
        }
        return source;
    }
    void PatchInputs(UBYTE leftType, UWORD leftNumber, UBYTE rightType, UWORD rightNumber)
    {
        QList<sAudioPatchTask> tasks;
        tasks.append(mPatching->CreateTaskSetTargetToHaveSource(Unit()->GetAudioReceivePoint(0)->GetTarget().mTargetType,
                                                                UWORD(2 * kUnit), leftType, leftNumber));
        tasks.append(mPatching->CreateTaskSetTargetToHaveSource(Unit()->GetAudioReceivePoint(1)->GetTarget().mTargetType,
                                                                UWORD(2 * kUnit + 1), rightType, rightNumber));
        mPatching->PerformTasks(tasks);
        Settle();
    }
    void Click(QWidget* widget)
    {
        ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << qPrintable(widget->objectName());
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() / 2));
        Settle();
    }
    // The user turning a number selector: the move reaches the driver, and the value comes back
    // from it behind the echoes of what the panel set before. Not SetSelectedData: that also
    // announces at once the value the representer still holds, which the panel may take for the
    // echo of its last setting while an older one is still on its way.
    void Turn(cProbePanel::eNumber number, SWORD value)
    {
        cUserControlDataRepresenter* const representers[] = {
            mPanel->mSystemFXChannelNumberRepresenter, mPanel->mInsertFXChannelNumberRepresenter,
            mPanel->mDualMonoLeftChannelNumberRepresenter, mPanel->mDualMonoRightChannelNumberRepresenter};
        cUserControlDataRepresenter* const representer = representers[number];
        // The driver must hold the table the panel set last, or the move is clamped to an old range.
        ASSERT_TRUE(WaitUntil([&] {
            return representer->GetControllerRangeLower() == representer->GetMin() &&
                   representer->GetControllerRangeUpper() == representer->GetMax();
        })) << int(number);
        representer->PostContinuousControllerValue(representer->GetValue(value));
        EXPECT_TRUE(WaitUntil([&] { return mPanel->GetNumber(number) == value; })) << int(number) << " " << value;
        Settle();
    }
    // The user's choice from a list, as the list's pop-up makes it.
    static void Choose(cTrelonListSelectionWidget* list, int index) { list->SetCurrentIndex(index); }

    cFXRack* mRack = nullptr;
    cAudioSendReceivePointManager* mPatching = nullptr;
    cControlData mData;
    std::unique_ptr<cFormBase> mForm;
    cProbePanel* mPanel = nullptr;
};

// ---------------------------------------------------------------- views

TEST_F(cFXBackPanelGuiTest, OpensOnTheUnitsFXSendBusWithNothingToApply)
{
    // The engine's rack starts each unit on its own FX send.
    ASSERT_TRUE(IsSource(Left(), SOURCE_FX_SEND, kUnit));
    EXPECT_EQ(mPanel->objectName(), QStringLiteral("FXControlUnitBackPanelBase: 6"));
    // The help bubbles of the back view go by its own key; a form that sets none keeps an empty one.
    EXPECT_EQ(mPanel->GetHelpTag(), QStringLiteral("FXBackPanel"));
    EXPECT_TRUE(mForm->GetHelpTag().isEmpty());
    EXPECT_EQ(mPanel->mPatchingTypeList->CurrentIndex(), cFXControlUnitBackPanelBase::kPatchingSystemFX);
    EXPECT_EQ(mPanel->mPatchingTypeList->GetSelectedItemText(), QStringLiteral("Mix->Return"));
    EXPECT_EQ(mPanel->mSystemFXChannelTypeList->CurrentIndex(), 0);
    // Unit 6 with four mono and four stereo FX sends is fed by a stereo one.
    EXPECT_EQ(mPanel->mSystemFXChannelTypeList->GetSelectedItemText(), QStringLiteral("Stereo FX6 Bus"));
    EXPECT_FALSE(mPanel->mApplySwitch->isEnabled());
    EXPECT_FALSE(mPanel->mCancelSwitch->isEnabled());
    EXPECT_FALSE(mPanel->mApplyCross->isVisible());
    EXPECT_FALSE(mPanel->mCancelCross->isVisible());
    EXPECT_TRUE(mPanel->mPatchFromLabel->isVisible());
    EXPECT_TRUE(mPanel->mUnassignSwitch->isVisible());
    EXPECT_FALSE(mPanel->mSystemFXChannelNumber->isVisible());
    EXPECT_FALSE(mPanel->mInsertFXChannelTypeList->isVisible());
    EXPECT_EQ(mPanel->size(), cFXGUIIdentity::GetFXSize());
}

TEST_F(cFXBackPanelGuiTest, AConfigurationWithoutTheUnitsSendSaysBusUnavailable)
{
    ChannelsFollow(Configuration(4, 4, 2, 2, 2, 2, 2, 1, nMixerConfig::LR));
    ASSERT_TRUE(WaitUntil([] { return cProjectUIUtility::GetCurrentMixerConfiguration().mNumberOfMonoFXSends == 2; }));
    emit mHolder->mixerConfigurationChanged(false);
    Settle();
    EXPECT_EQ(mPanel->mSystemFXChannelTypeList->Count(), 9);
    EXPECT_EQ(mPanel->mSystemFXChannelTypeList->GetSelectedItemText(), QStringLiteral("Bus Unavailable"));
}

TEST_F(cFXBackPanelGuiTest, InsertViewHidesTheSystemFXControlsAndStartsOnInputInsertA)
{
    Choose(mPanel->mPatchingTypeList, cFXControlUnitBackPanelBase::kPatchingInsert);
    for (QWidget* const hidden : std::initializer_list<QWidget*>{
             mPanel->mPatchFromLabel, mPanel->mSystemFXChannelTypeList, mPanel->mSystemFXChannelNumber,
             mPanel->mViewOutputsSwitch, mPanel->mUnassignSwitch, mPanel->mConfigurationChangedText,
             mPanel->mDualMonoLeftChannelNumber, mPanel->mDualMonoRightChannelNumber,
             mPanel->mInsertFXInputRightDescription})
    {
        EXPECT_FALSE(hidden->isVisible()) << qPrintable(hidden->objectName());
    }
    for (QWidget* const shown : std::initializer_list<QWidget*>{
             mPanel->mInsertFXChannelTypeList, mPanel->mInsertChannelNumberLabel, mPanel->mInsertFXChannelNumber,
             mPanel->mInsertFXInputLeftDescription, mPanel->mDualMonoSwitch})
    {
        EXPECT_TRUE(shown->isVisible()) << qPrintable(shown->objectName());
    }
    EXPECT_EQ(mPanel->mInsertFXChannelTypeList->CurrentIndex(), 0);
    EXPECT_TRUE(mPanel->mInsertFXChannelTypeList->GetSelectedItemText().endsWith(QStringLiteral(" Ins A")));
    EXPECT_EQ(mPanel->mInsertFXChannelNumberRepresenter->GetData(),
              cProjectUIUtility::GetRepresentedData(INPUT_CHANNEL));
    // Unassigned hides both groups.
    Choose(mPanel->mPatchingTypeList, cFXControlUnitBackPanelBase::kPatchingUnassigned);
    EXPECT_FALSE(mPanel->mInsertFXChannelTypeList->isVisible());
    EXPECT_FALSE(mPanel->mSystemFXChannelTypeList->isVisible());
}

TEST_F(cFXBackPanelGuiTest, DualMonoCopiesNumbersAndGivesWayToStereoEntries)
{
    Choose(mPanel->mPatchingTypeList, cFXControlUnitBackPanelBase::kPatchingInsert);
    Choose(mPanel->mInsertFXChannelTypeList, 4); // mono aux
    Turn(cProbePanel::INSERT_NUMBER, 1);
    Click(mPanel->mDualMonoSwitch);
    ASSERT_TRUE(mPanel->mDualMonoSwitch->GetIsOn());
    EXPECT_EQ(mPanel->GetNumber(cProbePanel::DUAL_MONO_LEFT_NUMBER), 1);
    EXPECT_EQ(mPanel->GetNumber(cProbePanel::DUAL_MONO_RIGHT_NUMBER), 1);
    EXPECT_FALSE(mPanel->mInsertFXChannelNumber->isVisible());
    EXPECT_TRUE(mPanel->mDualMonoLeftChannelNumber->isVisible());
    EXPECT_TRUE(mPanel->mInsertFXInputRightDescription->isVisible());
    // A stereo entry has no dual mono; the switch keeps its state for the next mono entry.
    Choose(mPanel->mInsertFXChannelTypeList, 3);
    EXPECT_FALSE(mPanel->mDualMonoSwitch->isVisible());
    EXPECT_FALSE(mPanel->mDualMonoLeftChannelNumber->isVisible());
    EXPECT_TRUE(mPanel->mInsertFXChannelNumber->isVisible());
    Choose(mPanel->mInsertFXChannelTypeList, 4);
    EXPECT_TRUE(mPanel->mDualMonoSwitch->isVisible());
    EXPECT_TRUE(mPanel->mDualMonoSwitch->GetIsOn());
    EXPECT_TRUE(mPanel->mDualMonoRightChannelNumber->isVisible());
    // Off copies the left number back.
    Turn(cProbePanel::DUAL_MONO_LEFT_NUMBER, 0);
    Click(mPanel->mDualMonoSwitch);
    EXPECT_EQ(mPanel->GetNumber(cProbePanel::INSERT_NUMBER), 0);
    EXPECT_TRUE(mPanel->mInsertFXChannelNumber->isVisible());
    EXPECT_FALSE(mPanel->mDualMonoLeftChannelNumber->isVisible());
}

TEST_F(cFXBackPanelGuiTest, EveryUserActionRunsExactlyOneDirtyCheck)
{
    struct sAction
    {
        const char* mWhat;
        std::function<void()> mDo;
    };
    const sAction actions[] = {
        {"patching type", [&] { Choose(mPanel->mPatchingTypeList, cFXControlUnitBackPanelBase::kPatchingInsert); }},
        {"insert type", [&] { Choose(mPanel->mInsertFXChannelTypeList, 2); }},
        {"insert number", [&] { Turn(cProbePanel::INSERT_NUMBER, 3); }},
        {"dual mono", [&] { Click(mPanel->mDualMonoSwitch); }},
        {"dual-mono right number", [&] { Turn(cProbePanel::DUAL_MONO_RIGHT_NUMBER, 2); }},
        {"back to system FX", [&] { Choose(mPanel->mPatchingTypeList, cFXControlUnitBackPanelBase::kPatchingSystemFX); }},
        {"system-FX type", [&] { Choose(mPanel->mSystemFXChannelTypeList, 1); }},
        {"system-FX number", [&] { Turn(cProbePanel::SYSTEM_FX_NUMBER, 2); }},
        {"cancel", [&] { Click(mPanel->mCancelSwitch); }},
    };
    for (const sAction& action : actions)
    {
        const int before = mPanel->GetDirtyCheckCount();
        action.mDo();
        EXPECT_EQ(mPanel->GetDirtyCheckCount(), before + 1) << action.mWhat;
    }
}

TEST_F(cFXBackPanelGuiTest, ViewOutputsShowsTheOverlayAndHideOutputsHidesIt)
{
    Click(mPanel->mViewOutputsSwitch);
    EXPECT_TRUE(mPanel->mOutputsOverlay->isVisible());
    Click(mPanel->mViewOutputsSwitch);
    EXPECT_FALSE(mPanel->mOutputsOverlay->isVisible());
}

// ---------------------------------------------------------------- reading the patching

TEST_F(cFXBackPanelGuiTest, StereoGroupLegsShowAsTheirGroupWithNothingToApply)
{
    PatchInputs(SOURCE_STEREO_GROUP, 4, SOURCE_STEREO_GROUP, 5);
    ASSERT_TRUE(WaitUntil([&] { return mPanel->mSystemFXChannelTypeList->CurrentIndex() == 2; }));
    EXPECT_EQ(mPanel->GetNumber(cProbePanel::SYSTEM_FX_NUMBER), 2);
    EXPECT_FALSE(mPanel->mApplySwitch->isEnabled());
    EXPECT_FALSE(mPanel->mCancelSwitch->isEnabled());
    EXPECT_FALSE(mPanel->mApplyCross->isVisible());
    EXPECT_FALSE(mPanel->mConfigurationChangedText->isVisible());
}

TEST_F(cFXBackPanelGuiTest, MonoGroupOnTwoOutputsAsksForApplyWhichFeedsBothInputsFromTheFirst)
{
    PatchInputs(SOURCE_MONO_GROUP, 2, SOURCE_MONO_GROUP, 3);
    ASSERT_TRUE(WaitUntil([&] { return mPanel->mSystemFXChannelTypeList->CurrentIndex() == 1; }));
    EXPECT_TRUE(mPanel->mConfigurationChangedText->isVisible());
    EXPECT_TRUE(mPanel->mApplyCross->isVisible());
    EXPECT_TRUE(mPanel->mApplySwitch->isEnabled());
    EXPECT_FALSE(mPanel->mCancelSwitch->isEnabled());
    Click(mPanel->mApplySwitch);
    EXPECT_TRUE(IsSource(Left(), SOURCE_MONO_GROUP, 2));
    EXPECT_TRUE(IsSource(Right(), SOURCE_MONO_GROUP, 2));
    EXPECT_TRUE(WaitUntil([] { return IsSource(EngineInput(1), SOURCE_MONO_GROUP, 2); }));
    // The panel hears of the engine's new inputs after the engine has them.
    EXPECT_TRUE(WaitUntil([&] { return !mPanel->mApplySwitch->isEnabled(); }));
    EXPECT_FALSE(mPanel->mConfigurationChangedText->isVisible());
    EXPECT_FALSE(mPanel->mApplySwitch->isEnabled());
}

// A panel just made, left alone or given the user's first choice at once, while its number drivers'
// first readings are on their way: none of them is a turn, so no dirty check runs but the choice's,
// and every number keeps what the panel set.
TEST_F(cFXBackPanelGuiTest, ThePanelsFirstReadingsAreNoTurnsOfTheUser)
{
    for (const int type : {-1, 1, 2, 3})
    {
        SCOPED_TRACE(type);
        ASSERT_TRUE(BuilderSettled());
        delete mPanel;
        mPanel = new cProbePanel(mForm.get(), Unit());
        mPanel->show();
        if (type >= 0)
        {
            Choose(mPanel->mSystemFXChannelTypeList, type);
        }
        SWORD numbers[cProbePanel::NUMBER_OF_NUMBERS];
        for (int number = 0; number < cProbePanel::NUMBER_OF_NUMBERS; ++number)
        {
            numbers[number] = mPanel->GetNumber(cProbePanel::eNumber(number));
        }
        const int checks = mPanel->GetDirtyCheckCount();
        const bool offered = mPanel->mApplySwitch->isEnabled();
        bool flickered = false;
        QElapsedTimer idle;
        idle.start();
        // Until the builder has linked the drivers and every reading has come.
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            flickered = flickered || mPanel->mApplySwitch->isEnabled() != offered;
            if (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
            {
                idle.restart();
            }
            return idle.elapsed() > 500;
        }));
        EXPECT_EQ(mPanel->GetDirtyCheckCount(), checks);
        EXPECT_FALSE(flickered) << "Apply went " << (offered ? "off" : "on") << " on its own";
        for (int number = 0; number < cProbePanel::NUMBER_OF_NUMBERS; ++number)
        {
            EXPECT_EQ(mPanel->GetNumber(cProbePanel::eNumber(number)), numbers[number]) << number;
        }
    }
}

// ---------------------------------------------------------------- Apply, Cancel, Unassign

TEST_F(cFXBackPanelGuiTest, ApplyFeedsTheUnitFromTheChosenStereoMixThroughTheChannelMapper)
{
    Choose(mPanel->mSystemFXChannelTypeList, 2); // stereo group
    Turn(cProbePanel::SYSTEM_FX_NUMBER, 1);
    EXPECT_TRUE(mPanel->mApplySwitch->isEnabled());
    Click(mPanel->mApplySwitch);
    EXPECT_TRUE(IsSource(Left(), SOURCE_STEREO_GROUP, 2));
    EXPECT_TRUE(IsSource(Right(), SOURCE_STEREO_GROUP, 3));
    EXPECT_TRUE(WaitUntil([] {
        return IsSource(EngineInput(0), SOURCE_STEREO_GROUP, 2) && IsSource(EngineInput(1), SOURCE_STEREO_GROUP, 3);
    }));
    // The panel hears of the engine's new inputs after the engine has them.
    EXPECT_TRUE(WaitUntil([&] { return !mPanel->mApplySwitch->isEnabled(); }));
    EXPECT_FALSE(mPanel->mCancelSwitch->isEnabled());
}

TEST_F(cFXBackPanelGuiTest, CancelReturnsTheControlsToTheUnitsPatching)
{
    Choose(mPanel->mSystemFXChannelTypeList, 3);
    Turn(cProbePanel::SYSTEM_FX_NUMBER, 1);
    ASSERT_TRUE(mPanel->mApplySwitch->isEnabled());
    ASSERT_TRUE(mPanel->mCancelSwitch->isEnabled());
    Click(mPanel->mCancelSwitch);
    EXPECT_EQ(mPanel->mSystemFXChannelTypeList->CurrentIndex(), 0);
    EXPECT_FALSE(mPanel->mApplySwitch->isEnabled());
    EXPECT_FALSE(mPanel->mCancelSwitch->isEnabled());
    EXPECT_TRUE(IsSource(Left(), SOURCE_FX_SEND, kUnit));
}

TEST_F(cFXBackPanelGuiTest, InsertApplyMakesTheUnitAnInsertOfTheInput)
{
    Choose(mPanel->mPatchingTypeList, cFXControlUnitBackPanelBase::kPatchingInsert);
    Turn(cProbePanel::INSERT_NUMBER, 4);
    ASSERT_TRUE(mPanel->mApplySwitch->isEnabled());
    Click(mPanel->mApplySwitch);
    EXPECT_TRUE(IsSource(Left(), SOURCE_INPUT_INSERT_SEND_1, 4));
    EXPECT_TRUE(WaitUntil([&] { return Unit()->IsFXInserted(); }));
    EXPECT_TRUE(WaitUntil([] { return IsSource(EngineInput(0), SOURCE_INPUT_INSERT_SEND_1, 4); }));
    EXPECT_EQ(mPanel->mPatchingTypeList->CurrentIndex(), cFXControlUnitBackPanelBase::kPatchingInsert);
    // The panel turns it off as the engine's reports of the new patching reach the touch screen's copy
    // of it, which may be after both waits above.
    EXPECT_TRUE(WaitUntil([&] { return !mPanel->mApplySwitch->isEnabled(); }));
}

TEST_F(cFXBackPanelGuiTest, UnassignAsksFirstAndOnlyYesClearsWhatTheOutputsFeed)
{
    Choose(mPanel->mPatchingTypeList, cFXControlUnitBackPanelBase::kPatchingInsert);
    Turn(cProbePanel::INSERT_NUMBER, 4);
    Click(mPanel->mApplySwitch);
    // Back to the FX send: the insert return of input 4 stays fed from the unit's outputs.
    Choose(mPanel->mPatchingTypeList, cFXControlUnitBackPanelBase::kPatchingSystemFX);
    Click(mPanel->mApplySwitch);
    auto feedsInsertReturn = [&] {
        for (const cAudioReceivePoint* const fed : Unit()->GetAudioSendPoint(0)->GetReceivePoints())
        {
            if (fed->GetTarget().mTargetType == TARGET_INPUT_INSERT_A_RETURN)
            {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(feedsInsertReturn() || Unit()->GetAudioSendPoint(0)->GetReceivePoints().size() > 0);
    const int fedBefore = Unit()->GetAudioSendPoint(0)->GetReceivePoints().size();
    Click(mPanel->mUnassignSwitch);
    EXPECT_TRUE(mPanel->GetUnassignPopup()->IsDisplaying());
    mPanel->ActionPopupResult(mPanel->GetUnassignPopup(), NEGATIVE_ACTION);
    Settle();
    EXPECT_EQ(Unit()->GetAudioSendPoint(0)->GetReceivePoints().size(), fedBefore);
    mPanel->ActionPopupResult(mPanel->GetUnassignPopup(), POSITIVE_ACTION);
    Settle();
    EXPECT_FALSE(feedsInsertReturn());
    mPanel->GetUnassignPopup()->Close();
}

TEST_F(cFXBackPanelGuiTest, WithoutTheRoutingPermissionApplyAndUnassignChangeNothing)
{
    mPanel->mPermissionOverlay->PermissionChanged(false, nPermissions::OUTPUT_INSERT_FX_ROUTING);
    ASSERT_TRUE(mPanel->mPermissionOverlay->IsBlocking());
    Choose(mPanel->mSystemFXChannelTypeList, 1);
    Turn(cProbePanel::SYSTEM_FX_NUMBER, 1);
    const size_t refusals = mLog.Count("patching refused without the routing permission");
    // The overlay eats presses; a driver or a shortcut reaching the slot is refused as well.
    mPanel->ApplyPressed();
    mPanel->UnassignOutputsPressed();
    Settle();
    EXPECT_TRUE(IsSource(Left(), SOURCE_FX_SEND, kUnit));
    EXPECT_FALSE(mPanel->GetUnassignPopup()->IsDisplaying());
    EXPECT_EQ(mLog.Count("patching refused without the routing permission"), refusals + 2);
    // With the permission back the same Apply goes through.
    mPanel->mPermissionOverlay->PermissionChanged(true, nPermissions::OUTPUT_INSERT_FX_ROUTING);
    Choose(mPanel->mSystemFXChannelTypeList, 1);
    Turn(cProbePanel::SYSTEM_FX_NUMBER, 1);
    Click(mPanel->mApplySwitch);
    EXPECT_TRUE(IsSource(Left(), SOURCE_MONO_GROUP, 1));
}

// ---------------------------------------------------------------- names

TEST_F(cFXBackPanelGuiTest, ARenameOfTheChosenSourceUpdatesItsDescriptionOnce)
{
    cUINameColourManager* const names = mHolder->GetUINameColourManager();
    Choose(mPanel->mSystemFXChannelTypeList, 1);
    Turn(cProbePanel::SYSTEM_FX_NUMBER, 2);
    const sChannelStripKey key{MONO_GROUP_CHANNEL, 2};
    const auto listeners = names->GetNameListeners(key);
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), static_cast<cNameChangeListener*>(mPanel)), 1);
    const int heard = mPanel->mNameUpdates;
    names->SetName(key, QStringLiteral("Drums"));
    ASSERT_TRUE(WaitUntil([&] { return mPanel->mSystemFXInputDescription->GetText() == QStringLiteral("Drums"); }));
    Settle();
    EXPECT_EQ(mPanel->mNameUpdates, heard + 1);
    // Another source: the old strip is let go.
    Turn(cProbePanel::SYSTEM_FX_NUMBER, 3);
    const auto after = names->GetNameListeners(key);
    EXPECT_EQ(std::count(after.begin(), after.end(), static_cast<cNameChangeListener*>(mPanel)), 0);
}

TEST_F(cFXBackPanelGuiTest, AStripNamedByBothDualMonoKeysIsListenedToOnce)
{
    cUINameColourManager* const names = mHolder->GetUINameColourManager();
    Choose(mPanel->mPatchingTypeList, cFXControlUnitBackPanelBase::kPatchingInsert);
    Choose(mPanel->mInsertFXChannelTypeList, 4); // mono aux
    Turn(cProbePanel::INSERT_NUMBER, 1);
    Click(mPanel->mDualMonoSwitch);
    const sChannelStripKey key{MONO_AUX_CHANNEL, 1};
    const auto listeners = names->GetNameListeners(key);
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), static_cast<cNameChangeListener*>(mPanel)), 1);
    names->SetName(key, QStringLiteral("Wedges"));
    ASSERT_TRUE(WaitUntil([&] { return mPanel->mInsertFXInputRightDescription->GetText() == QStringLiteral("Wedges"); }));
    EXPECT_EQ(mPanel->mInsertFXInputLeftDescription->GetText(), QStringLiteral("Wedges"));
}

// ---------------------------------------------------------------- dress

TEST_F(cFXBackPanelGuiTest, PicturesAndTextStylesFollowTheEffectType)
{
    cFXImages* const images = mHolder->GetFXImages();
    ASSERT_NE(images, nullptr);
    // The empty rack the unit starts with: the null picture in both views and the standard style.
    EXPECT_TRUE(mPanel->GetSystemFXBackground() == images->GetNullFXUnitBackground());
    EXPECT_TRUE(mPanel->GetInsertFXBackground() == images->GetNullFXUnitBackground());
    EXPECT_TRUE(mPanel->mPatchFromLabel->GetFontStyle() == cFontManager::Instance()->mStyle12White);
    const eFXUnitType types[] = {FX_UNIT_CHORUS, FX_UNIT_ECHO, FX_UNIT_DE_ESSER, FX_UNIT_SMR};
    for (const eFXUnitType type : types)
    {
        const int program = ProgramOf(type);
        if (program < 0)
        {
            continue;
        }
        Unit()->SetProgramType(ULONG(program));
        ASSERT_TRUE(WaitUntil([&] { return mPanel->GetSystemFXBackground() == images->GetBackpanelSystemFXBackground(type); }))
            << int(type);
        EXPECT_TRUE(mPanel->GetInsertFXBackground() == images->GetBackpanelInsertFXBackground(type));
        EXPECT_FALSE(mPanel->GetSystemFXBackground() == mPanel->GetInsertFXBackground());
        EXPECT_TRUE(mPanel->mReceivePointNameDisplay->GetFontStyle() == cFXUniversalBackPanel::GetReceivePointNameStyleOf(type));
        for (cTextDisplay* const label : {mPanel->mPatchFromLabel, mPanel->mSystemFXChannelNumberLabel,
                                          mPanel->mSystemFXInputDescription, mPanel->mInsertChannelNumberLabel,
                                          mPanel->mInsertFXInputLeftDescription, mPanel->mInsertFXInputRightDescription})
        {
            EXPECT_TRUE(label->GetFontStyle() == cFXUniversalBackPanel::GetTextLabelStyleOf(type)) << int(type);
        }
    }
    // The selection stays through a change of effect.
    EXPECT_EQ(mPanel->mPatchingTypeList->CurrentIndex(), cFXControlUnitBackPanelBase::kPatchingSystemFX);
}

TEST_F(cFXBackPanelGuiTest, TheInsertPictureIsDrawnOnlyInTheInsertView)
{
    const int program = ProgramOf(FX_UNIT_CHORUS);
    ASSERT_GE(program, 0);
    Unit()->SetProgramType(ULONG(program));
    ASSERT_TRUE(WaitUntil([&] { return !mPanel->GetSystemFXBackground().isNull(); }));
    // A point of the band that only the insert picture has, clear of every control.
    const QPoint probe(20, 190);
    auto drawn = [&] {
        Settle();
        return mPanel->grab().toImage().pixelColor(probe);
    };
    const QColor system = drawn();
    EXPECT_EQ(system, mPanel->GetSystemFXBackground().pixelColor(probe));
    Choose(mPanel->mPatchingTypeList, cFXControlUnitBackPanelBase::kPatchingInsert);
    const QColor insert = drawn();
    EXPECT_EQ(insert, mPanel->GetInsertFXBackground().pixelColor(probe));
    EXPECT_NE(system, insert);
}
} // namespace
