// The FX unit button beside the in-process engine, in a real X server: slot number, texts and
// logo from the holder's real FX unit, lit and unlit faces by grab probes, selection by left press
// and touch only, repaints only on change, and the two meters linked to the engine's metering
// repeater at the unit's FX-return points, shown by the unit's routing.
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/FXUnitButton.h"
#include "Common/TouchScreen/FXUnits/FXUnitParent.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace nFXFormTest;

class cRecordingParent : public cFXUnitParent
{
public:
    void FXUnitSelected(UBYTE unit, bool asked) override { mCalls.emplace_back(int(unit), asked); }
    std::vector<std::pair<int, bool>> mCalls;
};

// Paint events a widget receives.
class cPaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        mPaints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int mPaints = 0;
};

class cFXUnitButtonTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ASSERT_NE(Rack(), nullptr);
        ASSERT_NO_FATAL_FAILURE(EmptyAllUnits());
        nHolderEngineBeside::Settle();
        TakeErrors();
    }
    void TearDown() override
    {
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
    }
    cFXUnitButton* Make(UBYTE index, QPoint at = QPoint(0, 0))
    {
        auto* const button = new cFXUnitButton(&mParent, Rack()->GetFXUnit(index), cControlData(&mRecord), mWindow);
        button->move(at);
        button->show();
        // Its meters link through the builder: a button deleted before they are made leaves the
        // builder links to an object that is gone, which it traces as errors.
        EXPECT_TRUE(nVXBoxTest::WaitForLinks());
        return button;
    }
    static QColor At(QWidget* widget, QPoint point) { return widget->grab().toImage().pixelColor(point); }

    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cRecordingParent mParent;
};

TEST_F(cFXUnitButtonTest, ShowsTheSlotNumberAndNamesItsMetersByIt)
{
    const struct
    {
        UBYTE mIndex;
        const char* mNumber;
        const char* mLeft;
        const char* mRight;
    } cases[] = {{0, "1", "Le FX Unit 01 Button Meter Left", "Le FX Unit 01 Button Meter Right"},
                 {11, "12", "Le FX Unit 12 Button Meter Left", "Le FX Unit 12 Button Meter Right"}};
    const std::string repeaterName = cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
    for (const auto& c : cases)
    {
        cFXUnitButton* const button = Make(c.mIndex);
        EXPECT_EQ(button->size(), QSize(130, 144));
        bool numberShown = false;
        for (const cTextDisplay* const display : button->findChildren<cTextDisplay*>())
        {
            numberShown = numberShown || (display->GetText() == QLatin1String(c.mNumber) &&
                                          display->geometry() == QRect(2, 2, 23, 50));
        }
        EXPECT_TRUE(numberShown) << c.mNumber;
        EXPECT_EQ(button->GetLeftMeter()->geometry(), QRect(115, 2, 6, 50));
        EXPECT_EQ(button->GetRightMeter()->geometry(), QRect(121, 2, 6, 50));
        const UWORD left = cMeteringUtility::GetParamPoint(eMeterType(29), c.mIndex);
        const UWORD right = cMeteringUtility::GetParamPoint(eMeterType(30), c.mIndex);
        EXPECT_EQ(button->GetMeterDriver(false)->GetLinkedParameter(), left);
        EXPECT_EQ(button->GetMeterDriver(true)->GetLinkedParameter(), right);
        // The builder links each meter's net object to the engine's repeater at its point.
        EXPECT_TRUE(WaitEvents([&] {
            cSyscallMessagesPollLocker pollLock;
            cNetObject* const repeater = nVXBoxTest::FindLocal(repeaterName);
            return repeater != nullptr && nVXBoxTest::FindLocal(c.mLeft) != nullptr &&
                   nVXBoxTest::FindLocal(c.mRight) != nullptr && repeater->GetNumberOfInformListItems(left) >= 1 &&
                   repeater->GetNumberOfInformListItems(right) >= 1;
        })) << c.mLeft;
        delete button;
    }
    // Deleting the buttons takes their meter objects away.
    EXPECT_TRUE(WaitEvents([] {
        cSyscallMessagesPollLocker pollLock;
        return nVXBoxTest::FindLocal("Le FX Unit 01 Button Meter Left") == nullptr;
    }));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cFXUnitButtonTest, ALeftPressOrATouchAsksTheParentAndTheParentLightsIt)
{
    cFXUnitButton* const button = Make(3, QPoint(20, 20));
    ShowWindow(QSize(400, 300));
    const QPoint middle = InWindow(button, QPoint(65, 100));
    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, middle);
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, middle);
    QTest::mousePress(Window(), Qt::MiddleButton, Qt::NoModifier, middle);
    QTest::mouseRelease(Window(), Qt::MiddleButton, Qt::NoModifier, middle);
    RunEvents();
    EXPECT_TRUE(mParent.mCalls.empty());
    MouseClick(button, QPoint(65, 100));
    ASSERT_EQ(mParent.mCalls.size(), 1u);
    EXPECT_EQ(mParent.mCalls[0], std::make_pair(3, true));
    EXPECT_FALSE(button->IsOn()) << "the button does not light itself";
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, middle, Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, middle, Window());
    RunEvents();
    ASSERT_GE(mParent.mCalls.size(), 2u);
    EXPECT_EQ(mParent.mCalls[1], std::make_pair(3, true));

    // Lit and unlit faces, probed on the edge; a repeated value paints nothing.
    const QColor unlit = At(button, QPoint(1, 70));
    cPaintCounter counter;
    button->installEventFilter(&counter);
    button->SetOn(false);
    RunEvents();
    EXPECT_EQ(counter.mPaints, 0);
    button->SetOn(true);
    RunEvents();
    EXPECT_GE(counter.mPaints, 1);
    EXPECT_TRUE(button->IsOn());
    const QColor lit = At(button, QPoint(1, 70));
    EXPECT_EQ(lit, QColor(cFXImages::Current().GetFXUnitButtonOn().pixelColor(1, 70)));
    EXPECT_EQ(unlit, QColor(cFXImages::Current().GetFXUnitButtonOff().pixelColor(1, 70)));
    EXPECT_NE(lit, unlit);
    counter.mPaints = 0;
    button->SetOn(true);
    RunEvents();
    EXPECT_EQ(counter.mPaints, 0);
    button->removeEventFilter(&counter);
    delete button;
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cFXUnitButtonTest, TheLogoFollowsTheEffectAndTheEmptyRackShowsNone)
{
    constexpr UBYTE kUnit = 2;
    cFXUnitButton* const button = Make(kUnit);
    ShowWindow();
    RunEvents();
    // Inside the logo's place, clear of the texts and meters.
    const QPoint probe(29 + 40, 5 + 20);
    const QImage face = cFXImages::Current().GetFXUnitButtonOff();
    EXPECT_EQ(button->GetShownFXUnitType(), FX_UNIT_EMPTY_RACK);
    EXPECT_EQ(At(button, probe), face.pixelColor(probe)) << "no logo on an empty slot";

    ULONG chorus = 0;
    for (ULONG program = 1; program < 256 && chorus == 0; ++program)
    {
        chorus = cFXGUIIdentity::GetEffectTypeOfProgram(program) == FX_UNIT_CHORUS ? program : 0;
    }
    ASSERT_NE(chorus, 0u);
    ASSERT_NO_FATAL_FAILURE(SendProgram(kUnit, chorus));
    ASSERT_TRUE(WaitEvents([&] { return button->GetShownFXUnitType() == FX_UNIT_CHORUS; }));
    RunEvents();
    const QImage logo = cFXImages::Current().GetFXUnitLogo(FX_UNIT_CHORUS);
    EXPECT_EQ(At(button, probe), logo.pixelColor(probe - QPoint(29, 5)));

    // The same type again paints nothing.
    cPaintCounter counter;
    button->installEventFilter(&counter);
    button->JVFXDSPProgTypeChanged(Rack()->GetFXUnit(kUnit));
    RunEvents();
    EXPECT_EQ(counter.mPaints, 0);
    button->removeEventFilter(&counter);
    delete button;
    ASSERT_NO_FATAL_FAILURE(EmptyAllUnits());
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cFXUnitButtonTest, TheTextsFollowTheUnitAndTheMetersItsRouting)
{
    constexpr UBYTE kUnit = 5;
    cFXUnit* const unit = Rack()->GetFXUnit(kUnit);
    cFXUnitButton* const button = Make(kUnit);
    ShowWindow();
    EXPECT_EQ(button->GetProgramNameDisplay()->GetText(), unit->GetProgramName());
    EXPECT_EQ(button->GetReceivePointNameDisplay()->GetText(), unit->GetFirstReceivePointName());
    EXPECT_EQ(button->GetProgramNameDisplay()->geometry(), QRect(0, 74, 130, 18));
    EXPECT_EQ(button->GetReceivePointNameDisplay()->geometry(), QRect(0, 55, 130, 18));
    unit->SetProgramName(QStringLiteral("Big Room"));
    RunEvents();
    EXPECT_EQ(button->GetProgramNameDisplay()->GetText(), QStringLiteral("Big Room"));
    emit unit->FirstReceivePointNameChanged(QStringLiteral("Ch 7"));
    RunEvents();
    EXPECT_EQ(button->GetReceivePointNameDisplay()->GetText(), QStringLiteral("Ch 7"));

    // The slot is fed by a source of the desk's own (26) but feeds its FX return, a metered
    // target: the left meter shows, the right one with a stereo target; a short FX return shows
    // both once the holder says the inputs changed.
    ASSERT_EQ(unit->GetAudioSourceForFirstAudioReceivePoint().mSourceType, 26);
    const sAudioTarget target = unit->GetAudioTargetForPrimaryReceivePointForFirstAudioSendPoint();
    ASSERT_TRUE(target.mTargetType == 5 || target.mTargetType == 9 ||
                (target.mTargetType >= 20 && target.mTargetType <= 29))
        << int(target.mTargetType);
    EXPECT_FALSE(button->GetLeftMeter()->isHidden());
    const bool stereo = cFXUnit::TreatTargetAsStereo(target, cUIManagerHolder::Instance()->GetAudioSendReceivePointManager());
    EXPECT_EQ(!button->GetRightMeter()->isHidden(), stereo || unit->IsFXReturnShort() || unit->IsFXDualMonoInsert());
    const bool wasShort = unit->IsFXReturnShort();
    unit->SetFXReturnIsShort(true);
    emit cUIManagerHolder::Instance()->inputConfigurationChanged();
    RunEvents();
    EXPECT_FALSE(button->GetLeftMeter()->isHidden());
    EXPECT_FALSE(button->GetRightMeter()->isHidden());
    unit->SetFXReturnIsShort(wasShort);
    unit->SetProgramName(QString());
    delete button;
    RunEvents();
    TakeErrors();
}

// Patched through the engine's channel mapper: a mono group feeding the slot whose output also goes
// to an I/O module output (target type 3) hides both meters; with that output taken away again the
// slot's own FX return (a metered target) is the one it feeds, and the same source shows the left one.
TEST_F(cFXUnitButtonTest, AGroupFedSlotShowsNoMetersWhileItsOutputGoesToAnIOModuleOutput)
{
    constexpr UBYTE kUnit = 4;
    cFXUnit* const unit = Rack()->GetFXUnit(kUnit);
    cAudioSendReceivePointManager* const model = cUIManagerHolder::Instance()->GetAudioSendReceivePointManager();
    ASSERT_NE(model, nullptr);
    const cAudioReceivePoint* const input = unit->GetAudioReceivePoint(0);
    const cAudioSendPoint* const output = unit->GetAudioSendPoint(0);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    const sAudioTarget inputTarget = input->GetTarget();
    const sAudioSource inputSource = unit->GetAudioSourceForFirstAudioReceivePoint();
    const sAudioSource outputSource = output->GetSource();
    const sAudioTarget returnTarget = unit->GetAudioTargetForPrimaryReceivePointForFirstAudioSendPoint();
    cFXUnitButton* const button = Make(kUnit);
    ShowWindow();
    // The engine's mapper reports whether the return is short when the routing changes, and the
    // report may come after the patch: while this is set, the return is held full, as the case
    // wants it, until the routing shows.
    bool holdFullReturn = false;
    const auto routed = [&](UBYTE sourceType, UBYTE targetType) {
        return WaitUntil([&] {
            RunEvents();
            if (holdFullReturn && unit->IsFXReturnShort())
            {
                unit->SetFXReturnIsShort(false);
            }
            return unit->GetAudioSourceForFirstAudioReceivePoint().mSourceType == sourceType &&
                   unit->GetAudioTargetForPrimaryReceivePointForFirstAudioSendPoint().mTargetType == targetType;
        });
    };

    // A full FX return: the output's other targets count.
    const bool wasShort = unit->IsFXReturnShort();
    unit->SetFXReturnIsShort(false);
    holdFullReturn = true;
    model->PerformTaskSetTargetToHaveSource(inputTarget.mTargetType, inputTarget.mTargetNumber, SOURCE_MONO_GROUP, 0);
    model->PerformTaskSetTargetToHaveSource(TARGET_IO_MODULE_1_OUTPUT, 0, outputSource.mSourceType,
                                            outputSource.mSourceNumber);
    ASSERT_TRUE(routed(SOURCE_MONO_GROUP, TARGET_IO_MODULE_1_OUTPUT))
        << int(unit->GetAudioSourceForFirstAudioReceivePoint().mSourceType) << " short " << unit->IsFXReturnShort() << " "
        << int(unit->GetAudioTargetForPrimaryReceivePointForFirstAudioSendPoint().mTargetType);
    EXPECT_TRUE(button->GetLeftMeter()->isHidden());
    EXPECT_TRUE(button->GetRightMeter()->isHidden());
    holdFullReturn = false;

    model->PerformTaskUnassignReceivePoint(TARGET_IO_MODULE_1_OUTPUT, 0);
    ASSERT_TRUE(routed(SOURCE_MONO_GROUP, returnTarget.mTargetType));
    EXPECT_FALSE(button->GetLeftMeter()->isHidden());

    // Back as it was, for the cases after this one.
    model->PerformTaskSetTargetToHaveSource(inputTarget.mTargetType, inputTarget.mTargetNumber,
                                            inputSource.mSourceType, inputSource.mSourceNumber);
    ASSERT_TRUE(routed(inputSource.mSourceType, returnTarget.mTargetType));
    unit->SetFXReturnIsShort(wasShort);
    delete button;
    RunEvents();
    TakeErrors();
}
} // namespace
