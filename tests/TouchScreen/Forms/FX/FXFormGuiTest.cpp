// The FX rack form and the FX unit form in a real X server beside the in-process engine and the UI
// manager holder's real FX rack: layout at two scales, unit selection and sides, hiding and showing,
// the close button, front panels following the programs the units are sent, the one map from effect
// type to panel with its permission overlay, and clock-timed taps reaching "FX Global Tap Tempo".
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/FlickableScrollArea.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/VXBox.h"
#include "Common/TouchScreen/FXUnits/VUD1FXControlUnit.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "TouchScreen/Forms/FX/FXControlUnitTable.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>

#include <map>
#include <memory>

namespace
{
using namespace nFXFormTest;

// Reads the interval from the engine's own audio core, so a match proves that a tap got all the
// way there and not just into the form. The locker is a local, so it is held until the return
// value has been read.
UWORD EngineTapTempo()
{
    cSyscallMessagesPollLocker pollLock;
    return nHolderEngineBeside::Engine()->GetBox()->GetAudioCore()->GetFXGlobalTapTempo()->GetGlobalMs();
}

// Gives each test a form inside a holder over an emptied rack. The rack and the engine are reached
// through shared instances and outlive a test, so SetUp and TearDown must bring them to a known
// state. mForm is not cleared when the holder is deleted; use it only between building a form and
// deleting its holder.
class cFXFormTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ASSERT_NE(Rack(), nullptr);
        // Programs sent by an earlier test would still be in the shared rack, and the tests count
        // on unit 0 starting as the empty rack.
        ASSERT_NO_FATAL_FAILURE(EmptyAllUnits());
        nHolderEngineBeside::Settle();
        // Comes last so that anything traced while the units were emptied is dropped, and a later
        // TakeErrors() finds only what the test itself caused.
        TakeErrors();
    }
    void TearDown() override
    {
        // The holder is a child of mWindow, so it goes before the base class tears down. When
        // SetUp failed or the test already deleted it, the pointer is null and the delete does
        // nothing.
        delete mHolder;
        mHolder = nullptr;
        // The scaling factor is static state; left at 1.5 it would carry over into the next test.
        cScreenScaling::SetScalingFactor(1.0);
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
    }
    void Make(double scale = 1.0)
    {
        // The scale is set before anything is built, so the constructors of form and holder
        // already see it. The size given to the holder stays 1160 by 892 at either scale.
        cScreenScaling::SetScalingFactor(scale);
        mForm = new cFXForm(cControlData(&mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
        mHolder->setParent(mWindow);
        mHolder->move(0, 0);
        mHolder->show();
        ShowWindow(QSize(1160, 892));
        // The tests stand in for whoever shows the form, so they call the holder's
        // AboutToShowForm() and AboutToHideForm() themselves beside show() and hide().
        mHolder->AboutToShowForm();
        RunEvents();
    }
    void Tap(QWidget* widget) { MouseClick(widget, widget->rect().center()); }

    // Passed by address to the form and the holder, so it is a fixture member and still exists
    // when TearDown deletes them.
    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cFXForm* mForm = nullptr;
};

// ---------------------------------------------------------------- layout

TEST_F(cFXFormTest, LaysOutTitleButtonsAndPanelAtEitherScale)
{
    struct sCase
    {
        double mScale;
        QRect mFrontLabel;
        QRect mBackLabel;
        QPoint mPanel;
        int mButtonStep;
    };
    // The figures at 1.5 are those at 1.0 multiplied and cut down to whole pixels: 7 becomes 10.5
    // and then 10, 155 becomes 232.5 and then 232, while 226 becomes exactly 339. Rounding to
    // nearest instead would break the second case.
    const sCase cases[] = {
        {1.0, QRect(7, 5, 146, 61), QRect(155, 5, 146, 61), QPoint(21, 226), 140},
        {1.5, QRect(10, 7, 219, 91), QRect(232, 7, 219, 91), QPoint(31, 339), 210},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mScale);
        Make(c.mScale);
        EXPECT_EQ(mForm->objectName(), QStringLiteral("FXForm"));
        // The form holds what it places at the scale: the close button ends at its right edge.
        EXPECT_EQ(mForm->size(), QSize(int(1160 * c.mScale), int(892 * c.mScale)));
        // QRect::right() is x + width - 1, so a switch flush with the edge ends at width() - 1.
        EXPECT_EQ(mForm->GetCloseSwitch()->geometry().right(), mForm->width() - 1);
        // Only the top left corners of the labels are compared with the table; their size is used
        // just to check that the overlay covers the label.
        EXPECT_EQ(mForm->GetFrontLabel()->geometry().topLeft(), c.mFrontLabel.topLeft());
        EXPECT_EQ(mForm->GetBackLabel()->geometry().topLeft(), c.mBackLabel.topLeft());
        EXPECT_EQ(mForm->GetFrontOverlay()->size(), mForm->GetFrontLabel()->size());
        EXPECT_TRUE(mForm->isAncestorOf(mForm->GetTapTempoWidget()));
        EXPECT_EQ(mForm->GetTapTempoWidget()->size(), QSize(int(176 * c.mScale), int(44 * c.mScale)));
        // Each product is truncated on its own before the subtraction: at 1.5 the switch starts at
        // 1740 - 111 = 1629 and is 111 wide and high, and at 1.0 it starts at 1086.
        EXPECT_EQ(mForm->GetCloseSwitch()->geometry(),
                  QRect(int(1160 * c.mScale) - int(74 * c.mScale), 0, int(74 * c.mScale), int(74 * c.mScale)));
        for (UBYTE unit = 0; unit < 12; ++unit)
        {
            ASSERT_NE(mForm->GetUnitButton(unit), nullptr);
            EXPECT_EQ(mForm->GetUnitButton(unit)->x(), c.mButtonStep * unit);
            EXPECT_EQ(mForm->GetUnitButton(unit)->objectName(), QStringLiteral("cFXForm::mFXButton:%1").arg(unit));
            EXPECT_EQ(mForm->GetUnitButton(unit)->IsOn(), unit == 0);
        }
        cFXControlUnitBase* const panel = mForm->GetFrontPanel(0);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->pos(), c.mPanel);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(mForm->GetActiveChild(), panel);
        // Only unit 0's front panel is made at first.
        for (UBYTE unit = 1; unit < 12; ++unit)
        {
            // Panels are made when their unit and side are first shown, so a null here means "not
            // shown yet" and not a failure.
            EXPECT_EQ(mForm->GetFrontPanel(unit), nullptr);
        }
        EXPECT_EQ(mForm->GetBackPanel(0), nullptr);
        const QImage shot = mHolder->grab().toImage();
        // The grey frame, the black title band, the panel's own grey.
        EXPECT_EQ(shot.pixelColor(1, 400), QColor(128, 128, 128));
        EXPECT_EQ(shot.pixelColor(400, 30), QColor(0, 0, 0));
        EXPECT_GT(DrawnPixels(shot), 100000);
        // The border is the catalogue's own picture, no copy of it, and shows as a pixmap of it would.
        const QImage border = cFXImages::Current().GetFXUnitBorder();
        // QImage shares its pixels between copies until one is written to, and constBits() does
        // not detach. Equal pointers therefore mean one buffer, where comparing the images would
        // only show equal content.
        EXPECT_EQ(mForm->GetBorder().constBits(), border.constBits());
        // Filled white first, so that a pixel the form fails to paint differs from the grey of the
        // expected picture. DrawWindowBackground without DrawChildren keeps the panel and the
        // buttons out of it, as they would cover the border.
        QImage own(mForm->size(), QImage::Format_ARGB32_Premultiplied);
        own.fill(Qt::white);
        mForm->render(&own, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        QImage expected(own.size(), own.format());
        expected.fill(QColor(128, 128, 128));
        // At 1.5 the frame starts at x 18 and is 1704 by 600. Only this rectangle is compared,
        // since the expected picture has nothing of the title band.
        const QRect frame(int(12 * c.mScale), int(cFXForm::kPanelFrameTop * c.mScale), int(1136 * c.mScale),
                          int(400 * c.mScale));
        {
            // The block ends the painter before the image is copied for the comparison.
            QPainter painter(&expected);
            painter.drawPixmap(frame, QPixmap::fromImage(border));
        }
        EXPECT_TRUE(own.copy(frame) == expected.copy(frame)) << "border drawn otherwise";
        // The next round's Make() overwrites mHolder, so this form has to go first; clearing the
        // pointer keeps TearDown from deleting it again after the last round.
        delete mHolder;
        mHolder = nullptr;
    }
}

// ---------------------------------------------------------------- selection and sides

TEST_F(cFXFormTest, ReselectingTheSelectedUnitChangesNothing)
{
    Make();
    cFXControlUnitBase* const panel = mForm->GetFrontPanel(0);
    // Unit 0 is selected from the start, so this tap lands on a button already lit. It must not
    // toggle the button off or build the panel anew, hence the comparison with the pointer taken
    // before.
    Tap(mForm->GetUnitButton(0));
    EXPECT_EQ(mForm->GetSelectedUnit(), 0);
    EXPECT_EQ(mForm->GetFrontPanel(0), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(mForm->GetUnitButton(0)->IsOn());
    EXPECT_EQ(mForm->GetActiveChild(), panel);
}

TEST_F(cFXFormTest, SelectingAUnitShowsItsPanelAndScrollsItsButtonIntoView)
{
    Make();
    // Button 11 starts at 11 x 140 = 1540, beyond the form's width of 1160. Starting from 0 makes
    // sure that a scroll value above 0 afterwards comes from the selection.
    mForm->GetButtonScrollArea()->horizontalScrollBar()->setValue(0);
    mForm->FXUnitSelected(11, true);
    RunEvents();
    EXPECT_EQ(mForm->GetSelectedUnit(), 11);
    ASSERT_NE(mForm->GetFrontPanel(11), nullptr);
    EXPECT_TRUE(mForm->GetFrontPanel(11)->isVisible());
    // The panel of the unit left behind is hidden, not deleted, so the pointer is still there to
    // ask.
    EXPECT_FALSE(mForm->GetFrontPanel(0)->isVisible());
    EXPECT_FALSE(mForm->GetUnitButton(0)->IsOn());
    EXPECT_TRUE(mForm->GetUnitButton(11)->IsOn());
    EXPECT_GT(mForm->GetButtonScrollArea()->horizontalScrollBar()->value(), 0);
    // A unit the rack has not: traced, nothing changes.
    mForm->FXUnitSelected(12, true);
    // Units run from 0 to 11, so 12 is the first number out of range; the earlier selection has to
    // stay.
    EXPECT_EQ(mForm->GetSelectedUnit(), 11);
    EXPECT_NE(TakeErrors().find("no unit 12"), std::string::npos);
}

TEST_F(cFXFormTest, BackSideFollowsTheNextUnitAndBothSurviveHideAndShow)
{
    Make();
    Tap(mForm->GetBackOverlay());
    EXPECT_TRUE(mForm->IsShowingBackPanel());
    EXPECT_TRUE(mForm->GetHelpTagList().isEmpty());
    ASSERT_NE(mForm->GetBackPanel(0), nullptr);
    EXPECT_TRUE(mForm->GetBackPanel(0)->isVisible());
    EXPECT_FALSE(mForm->GetFrontPanel(0)->isVisible());
    // The side belongs to the form and not to the unit: with the back showing, choosing unit 3
    // makes its back panel at once and leaves its front panel unmade until the front overlay is
    // tapped.
    Tap(mForm->GetUnitButton(3));
    EXPECT_EQ(mForm->GetSelectedUnit(), 3);
    ASSERT_NE(mForm->GetBackPanel(3), nullptr);
    EXPECT_TRUE(mForm->GetBackPanel(3)->isVisible());
    EXPECT_EQ(mForm->GetFrontPanel(3), nullptr);
    // Hiding announces first and then hides, showing shows first and then announces. Unit and side
    // are checked afterwards because the form must keep both through the whole round.
    mHolder->AboutToHideForm();
    mHolder->hide();
    mHolder->show();
    mHolder->AboutToShowForm();
    RunEvents();
    EXPECT_EQ(mForm->GetSelectedUnit(), 3);
    EXPECT_TRUE(mForm->IsShowingBackPanel());
    EXPECT_TRUE(mForm->GetBackPanel(3)->isVisible());
    Tap(mForm->GetFrontOverlay());
    EXPECT_FALSE(mForm->IsShowingBackPanel());
    EXPECT_EQ(mForm->GetHelpTagList(), QStringList{QStringLiteral("FXFrontPanel")});
    ASSERT_NE(mForm->GetFrontPanel(3), nullptr);
    EXPECT_TRUE(mForm->GetFrontPanel(3)->isVisible());
    EXPECT_FALSE(mForm->GetBackPanel(3)->isVisible());
    EXPECT_EQ(mForm->GetActiveChild(), mForm->GetFrontPanel(3));
}

TEST_F(cFXFormTest, BackPanelComesFromTheFactorySeam)
{
    // Built by hand instead of through Make(), so that the factory is in place before the form is
    // first shown.
    cScreenScaling::SetScalingFactor(1.0);
    mForm = new cFXForm(cControlData(&mRecord), nullptr);
    // The factory captures this counter by reference, so it may be called only while this test
    // body runs.
    int made = 0;
    mForm->SetBackPanelFactory([&](cFXUnit* unit, cFormBase* parent) {
        ++made;
        auto* const panel = new cFormBase(parent);
        panel->setObjectName(QStringLiteral("seam:%1").arg(unit->GetFXUnitNumber()));
        return panel;
    });
    mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
    mHolder->setParent(mWindow);
    mHolder->show();
    ShowWindow(QSize(1160, 892));
    mHolder->AboutToShowForm();
    mForm->BackPanelButton();
    // The second press must find the panel made by the first, so the factory count stays at 1.
    mForm->BackPanelButton();
    EXPECT_EQ(made, 1);
    ASSERT_NE(mForm->GetBackPanel(0), nullptr);
    EXPECT_EQ(mForm->GetBackPanel(0)->objectName(), QStringLiteral("seam:0"));
}

// ---------------------------------------------------------------- programs

TEST_F(cFXFormTest, AProgramOfTheSameEffectResetsThePanelAnotherReplacesIt)
{
    Make();
    // Takes the lowest program from 1 to 255 whose effect is neither the empty rack nor the memory
    // test. Both helpers return 0 when they find nothing, which the assertions below rule out.
    const ULONG first = ProgramOfAnotherEffect(FX_UNIT_EMPTY_RACK);
    const ULONG sibling = SiblingProgram(first);
    ASSERT_NE(first, 0u);
    ASSERT_NE(sibling, 0u);
    const eFXUnitType effect = cFXGUIIdentity::GetEffectTypeOfProgram(first);
    // Empty to an effect: a new panel of that type, shown, with the permission overlay.
    cFXControlUnitBase* const empty = mForm->GetFrontPanel(0);
    EXPECT_EQ(empty->GetFXUnitType(), FX_UNIT_EMPTY_RACK);
    EXPECT_EQ(empty->findChild<cPermissionBlockingWidget*>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(SendProgram(0, first));
    // The change reaches the form through the engine's link and the GUI event loop, so events are
    // run on every poll. The null check comes before the type is read, in case no panel is there
    // at that moment.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mForm->GetFrontPanel(0) != nullptr && mForm->GetFrontPanel(0)->GetFXUnitType() == effect;
    }));
    // The first effect's programs are the reverb family's, whose panel relabels itself on a reset.
    auto* const panel = qobject_cast<cVUD1FXControlUnit*>(mForm->GetFrontPanel(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(mForm->GetActiveChild(), panel);
    auto* const overlay = panel->findChild<cPermissionBlockingWidget*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetPermission(), nPermissions::RACK_FX_PARAMETERS);
    // Another program of the same effect: the same panel, reset.
    ASSERT_NO_FATAL_FAILURE(SendProgram(0, sibling));
    // The effect type is the same before and after, so it cannot show that the program arrived;
    // the panel's program name can.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return panel->GetProgramNameDisplay()->GetText() == cFXGUIIdentity::GetNameAsQString(sibling) + " :";
    }));
    EXPECT_EQ(mForm->GetFrontPanel(0), panel);
    // A unit without a panel yet keeps none.
    ASSERT_NO_FATAL_FAILURE(SendProgram(5, first));
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return Rack()->GetFXUnit(5)->GetProgramType() == first;
    }));
    // The wait above proves only that the unit has the program. Settling gives the form its chance
    // to react before the absence of a panel is checked.
    nHolderEngineBeside::Settle();
    EXPECT_EQ(mForm->GetFrontPanel(5), nullptr);
    // A missing unit is traced and skipped.
    mForm->JVFXDSPProgTypeChanged(nullptr);
    EXPECT_NE(TakeErrors().find("program change of no unit skipped"), std::string::npos);
}

TEST_F(cFXFormTest, EveryTypeGetsItsPanelAndAllButTheEmptyRackTheOverlay)
{
    Make();
    cFXUnit* const unit = Rack()->GetFXUnit(7);
    // The help keys the effects' own panels give the form; the echo's panel gives none.
    const std::map<int, const char*> helpKeys = {
        {FX_UNIT_EMPTY_RACK, "FXEmptyRack"},   {FX_UNIT_FLANGER, "FXFlanger"},
        {FX_UNIT_CHORUS, "FXChorus"},          {FX_UNIT_DOUBLER, "FXDoubler"},
        {FX_UNIT_SYMPHONIC, "FXSymphonic"},    {FX_UNIT_SUB_HARMONIC_SYNTH, "FXSubHarmonic"},
        {FX_UNIT_PHASER, "FXModulatorPhaser"}, {FX_UNIT_DE_ESSER, "FXDeEsser"},
        {FX_UNIT_ROTATOR, "FXRotarySpeaker"},  {FX_UNIT_DYNAMIC_EQ4, "FXDynamicEQ4"},
        {FX_UNIT_ECHO, ""},                    {FX_UNIT_DIMENSION, "FXDimension"},
        {FX_UNIT_GATED_VERB, "FXGatedVerb"},   {FX_UNIT_BUCKET_BRIGADE, ""},
        {FX_UNIT_SMR, "FXSMR1"},               {FX_UNIT_VOCAL_SHIFT, "FXVocalShifter"},
        {FX_UNIT_PITCH_DOUBLER, "FXPitchDoubler"},
    };
    // The table covers types 0 to 21; 22 is the first one past its end and takes the fallback.
    for (int type = 0; type <= 22; ++type)
    {
        SCOPED_TRACE(type);
        const nFXControlUnitTable::sEntry* const entry = nFXControlUnitTable::Find(eFXUnitType(type));
        EXPECT_EQ(entry != nullptr, type <= 21);
        // The form is the parent, yet the unique_ptr deletes the panel at the end of each round.
        // Qt takes a deleted child off its parent, so it is not deleted twice.
        std::unique_ptr<cFXControlUnitBase> panel(
            nFXControlUnitTable::Create(eFXUnitType(type), "FXForm", mForm, unit));
        ASSERT_NE(panel, nullptr);
        // A type beyond the table gets the generic test panel, which takes the unit's own effect.
        EXPECT_EQ(panel->GetFXUnitType(), type <= 21 ? eFXUnitType(type) : unit->GetSFXUnitType().mType);
        const auto key = helpKeys.find(type);
        // Types missing from the map are not checked for a help key, whereas an entry with an
        // empty string demands that the panel gives none.
        if (key != helpKeys.end())
        {
            EXPECT_EQ(panel->GetHelpTag(), QString::fromLatin1(key->second));
        }
    }
    // Through the form's own map, from the unit's present effect.
    std::unique_ptr<cFXControlUnitBase> empty(cFXForm::CreateFXControlUnit("FXUnitForm", mForm, unit));
    // Unit 7 was emptied in SetUp and sent nothing since, so its present effect is the empty rack.
    EXPECT_EQ(empty->GetFXUnitType(), FX_UNIT_EMPTY_RACK);
    EXPECT_EQ(empty->findChild<cPermissionBlockingWidget*>(), nullptr);
    EXPECT_STREQ(empty->GetUnitName(), "FXUnitForm Empty Rack");
    EXPECT_EQ(cFXForm::CreateFXControlUnit("FXForm", mForm, nullptr), nullptr);
    EXPECT_NE(TakeErrors().find("No FX unit"), std::string::npos);
}

// ---------------------------------------------------------------- close and tap tempo

TEST_F(cFXFormTest, CloseWithoutADialogIsTracedAndLeavesTheForm)
{
    Make();
    Tap(mForm->GetCloseSwitch());
    EXPECT_NE(TakeErrors().find("closed without a dialog"), std::string::npos);
    EXPECT_TRUE(mForm->isVisible());
}

TEST_F(cFXFormTest, ClockTimedTapsReachTheGlobalTapTempo)
{
    Make();
    // The intervals travel to the engine over the links, so these must be up before the first tap.
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    struct sTap
    {
        long mTime;
        int mExpected; // -1: nothing posted
    };
    // From an armed first tap; each press measures from the one before.
    const sTap taps[] = {
        {1000000, -1},          // arms only
        {1000000 + 640, 640},   // within range
        {1000000 + 3640, 2700}, // 3000 ms: up to 1.2 x the maximum becomes the maximum
        {1000000 + 6940, -1},   // 3300 ms: nothing
        {1000000 + 7440, 500},  // measured from the tap before
        {1000000 + 67440, -1},  // a minute later: no short wrapped interval
        {1000000 + 67440 + 2, -1}, // below the minimum
        {1000000 + 67440 + 322, 320},
    };
    // The engine outlives the tests, so the starting value is read and not assumed.
    UWORD last = EngineTapTempo();
    for (const sTap& tap : taps)
    {
        SCOPED_TRACE(tap.mTime);
        // A press becomes the next starting point even when it posts nothing. The press 2 ms after
        // its forerunner is too short to post, yet the last one gives 322 - 2 = 320 and not 322.
        // With a maximum of 2700 the limit is 1.2 x 2700 = 3240: 3000 is cut to 2700, 3300 is
        // dropped.
        mForm->GlobalTapPressed(tap.mTime);
        EXPECT_TRUE(mForm->IsTapArmed());
        if (tap.mExpected >= 0)
        {
            // Neighbouring expected values differ, so an interval left from the tap before cannot
            // satisfy this wait.
            ASSERT_TRUE(WaitUntil([&] {
                QCoreApplication::processEvents();
                return EngineTapTempo() == UWORD(tap.mExpected);
            })) << EngineTapTempo();
            last = UWORD(tap.mExpected);
        }
        else
        {
            // There is no change to wait for here, so links and engine are given time to deliver a
            // wrongly posted interval before the value is compared with the last one.
            ASSERT_TRUE(nVXBoxTest::WaitForLinks());
            nHolderEngineBeside::Settle();
            EXPECT_EQ(EngineTapTempo(), last);
        }
    }
    // Hiding disarms: the first tap after showing only arms.
    mHolder->AboutToHideForm();
    EXPECT_FALSE(mForm->IsTapArmed());
    mHolder->AboutToShowForm();
    mForm->GlobalTapPressed(5000000);
    EXPECT_TRUE(mForm->IsTapArmed());
    nHolderEngineBeside::Settle();
    EXPECT_EQ(EngineTapTempo(), last);
    // The value widget's presses are what the taps are.
    int pressed = 0;
    // The presses above called the form directly with chosen times. This one is a real click, and
    // must make the widget send its signal exactly once.
    QObject::connect(mForm->GetTapTempoWidget(), &cValueWidget::MousePressTime, mForm, [&](long) { ++pressed; });
    Tap(mForm->GetTapTempoWidget());
    EXPECT_EQ(pressed, 1);
}
} // namespace
