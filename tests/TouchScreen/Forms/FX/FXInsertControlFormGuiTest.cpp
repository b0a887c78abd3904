// The FX insert control form in a real X server beside the in-process engine and the holder's FX rack:
// the PEQ frame follows the return EQ's in state, the in switch's status text, the PEQ button, and the
// level and PEQ links made once per unit.
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/SwitchableColouredPanel.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "TouchScreen/Forms/FX/FXInsertControlForm.h"
#include "tests/QtGUIComponents/FormTestSupport.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace
{
using namespace nFXFormTest;
// Engine object names as SendByte and Subscribers look them up. They count from 01 while the
// rack's GetFXUnit counts from 0, so both belong to unit 0, the one SetUp links.
constexpr const char* kFirstReturnPEQ = "Parametric EQ, FX Return 01 - Intermediate";
constexpr const char* kFirstManager = "FX Manager 01";

// Every case starts with the control linked to unit 0. Subscriber counts taken before the control
// exists let a case check how many links the control itself added, whatever else is subscribed to
// the same engine objects.
class cFXInsertControlFormTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mManager = new cProbeExternalManager();
        mRecord = new cControlData::cControlDataInternal(mManager, {}, nTouchScreen::Left, nullptr, nullptr);
        mForm = new cRecordingForm(cControlData(mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(mRecord), mForm, QSize(1160, 892));
        mHolder->setParent(mWindow);
        mHolder->show();
        ShowWindow(QSize(1160, 892));
        // Both counts must be read before SetFXUnit below makes the control's own links; read
        // later, they would already hold the links the cases expect on top.
        mDryBefore = Subscribers(kFirstManager, 4244);
        mPEQBefore = Subscribers(kFirstReturnPEQ, 4096);
        mControl = new cFXInsertControlForm(mForm, false);
        mControl->CreateComponents("FXInsert 1 Control");
        mControl->setGeometry(0, 500, 940, 251);
        mControl->show();
        mControl->SetFXUnit(cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(0), nullptr);
        // Links are made asynchronously, so the case may only start once they stand. Taking the
        // errors afterwards leaves a case with the traces of its own steps.
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        RunEvents();
        TakeErrors();
    }
    void TearDown() override
    {
        // Nothing else here deletes the form or the control: they go with the holder, and the
        // subscriber check below relies on that. The record they were built on is deleted only
        // after them.
        delete mHolder;
        nHolderEngineBeside::Settle();
        // No more than before: the case's own link has gone. A link of the cases before, still on its
        // way out when the count was taken, may have gone too.
        EXPECT_TRUE(WaitEvents([this] { return Subscribers(kFirstReturnPEQ, 4096) <= mPEQBefore; }))
            << Subscribers(kFirstReturnPEQ, 4096) << " subscribers, " << mPEQBefore << " before";
        delete mRecord;
        cWidgetTest::TearDown();
    }
    cProbeExternalManager* mManager = nullptr;
    cControlData::cControlDataInternal* mRecord = nullptr;
    cRecordingForm* mForm = nullptr;
    cFormHolder* mHolder = nullptr;
    cFXInsertControlForm* mControl = nullptr;
    UWORD mDryBefore = 0;
    UWORD mPEQBefore = 0;
};

TEST_F(cFXInsertControlFormTest, PEQFrameIsYellowWhileTheReturnEQIsIn)
{
    const QColor yellow(255, 255, 0);
    const QColor grey(180, 180, 180);
    // The byte is inverted: 1 means out and grey, 0 means in and yellow. Sending 1 first makes the
    // later yellow a real change, whatever state the EQ had at the start.
    ASSERT_NO_FATAL_FAILURE(SendByte(kFirstReturnPEQ, 4096, 1));
    EXPECT_TRUE(WaitEvents([&] { return mControl->GetPEQFrame()->GetCurrentColour() == grey; }));
    ASSERT_NO_FATAL_FAILURE(SendByte(kFirstReturnPEQ, 4096, 0));
    EXPECT_TRUE(WaitEvents([&] { return mControl->GetPEQFrame()->GetCurrentColour() == yellow; }));
    // Drawn: the frame's colour shows around the button.
    const QImage shot = mControl->GetPEQFrame()->grab().toImage();
    // The button covers most of what could be yellow, so one pixel of the exact colour is enough;
    // the reported colour alone would not show that the frame is painted.
    int yellowPixels = 0;
    for (int y = 0; y < shot.height(); ++y)
    {
        for (int x = 0; x < shot.width(); ++x)
        {
            yellowPixels += shot.pixelColor(x, y) == yellow ? 1 : 0;
        }
    }
    EXPECT_GT(yellowPixels, 0);
}

TEST_F(cFXInsertControlFormTest, InSwitchStateShowsTheBypassStatus)
{
    cSwitchWidget* const in = mControl->GetInSwitch(false);
    // State 1 is bypassed and 0 is in. The state is set from code, without a click, so the text
    // has to follow the state and not the press. When in, the text is a single space, not an empty
    // string.
    in->SetState(1);
    RunEvents();
    EXPECT_EQ(mControl->GetStatusDisplay()->GetText(), QStringLiteral("Insert Bypassed"));
    in->SetState(0);
    RunEvents();
    EXPECT_EQ(mControl->GetStatusDisplay()->GetText(), QStringLiteral(" "));
}

TEST_F(cFXInsertControlFormTest, PEQButtonAnnouncesItsPressAndKeepsItsState)
{
    QSignalSpy pressed(mControl, &cFXInsertControlForm::FXUnitPEQPressed);
    cSwitchWidget* const button = mControl->GetPEQButton();
    const QPoint centre = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, centre);
    RunEvents();
    // At least one announcement is asked for; the case does not fix how many a press and release
    // give.
    EXPECT_GE(pressed.count(), 1);
    mControl->SetPEQSwitchState(1);
    EXPECT_EQ(mControl->GetPEQSwitchState(), 1);
    mControl->SetPEQSwitchState(0);
    EXPECT_EQ(mControl->GetPEQSwitchState(), 0);
}

// The PEQ panel's copy/paste/reset highlight covers the panel, targets the FX PEQ and follows the unit's
// FX return.
TEST_F(cFXInsertControlFormTest, ThePEQPanelsHighlightTargetsTheUnitsReturnPEQ)
{
    cCPRHighlightWidget* const highlight = mControl->GetPEQHighlight();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->objectName(), QStringLiteral("CPRParametricHighlightWidget"));
    EXPECT_EQ(highlight->GetTarget(), nCopyPasteReset::FX_UNIT_PEQ_TARGET);
    // Equal size at position (0, 0) of the parent is what makes the highlight cover the whole
    // panel.
    EXPECT_EQ(highlight->parentWidget()->size(), highlight->size());
    EXPECT_EQ(highlight->pos(), QPoint(0, 0));
    EXPECT_TRUE(highlight->IsChannelLocked());
    EXPECT_EQ(highlight->GetLockedChannel().mChannelStripType, FX_RETURN_CHANNEL);
    // The locked channel's number counts from 0 like the rack's units: unit 0 gives 0, and unit 2
    // below gives 2.
    EXPECT_EQ(highlight->GetLockedChannel().mChannelStripTypeNumber, 0);
    mControl->SetFXUnit(cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(2), nullptr);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(highlight->GetLockedChannel().mChannelStripTypeNumber, 2);
    // Back on unit 0, the control holds a link on the first return EQ again, so TearDown has one
    // to see going.
    mControl->SetFXUnit(cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(0), nullptr);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
}

TEST_F(cFXInsertControlFormTest, LevelAndPEQLinksAreMadeOncePerUnit)
{
    // One link more than before the control was made. Had the second SetFXUnit with the same unit
    // linked the level again, the count at the next check would be two more.
    EXPECT_EQ(Subscribers(kFirstManager, 4244), mDryBefore + 1);
    EXPECT_EQ(Subscribers(kFirstReturnPEQ, 4096), mPEQBefore + 1);
    // The same unit again relinks the meters only.
    mControl->SetFXUnit(cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(0), nullptr);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(Subscribers(kFirstManager, 4244), mDryBefore + 1);
    // Another unit moves them.
    mControl->SetFXUnit(cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(1), nullptr);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    // The old unit's link ends on its own time, so the count is waited for and not read once.
    EXPECT_TRUE(WaitEvents([&] { return Subscribers(kFirstManager, 4244) == mDryBefore; }));
    // The display counts from 1: rack index 1 reads as unit 2.
    EXPECT_EQ(mControl->GetUnitNumberDisplay()->GetText(), QStringLiteral("FX Unit: 2"));
}
} // namespace
