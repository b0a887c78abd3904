// The modulation, empty-slot, sub-harmonic, rotary-speaker, memory-test and generic test panels
// on the FX rack form in a real X server beside the in-process engine: each made by the rack's one
// table for its program loaded into "FX Manager %02d", its drivers named and linked as every panel's,
// values from the engine moving its switches, radio groups and lamps, and its presses reaching the
// engine; meters fed to the panels' meter objects as the metering repeater informs them.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorFlangerControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorPhaserControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorSymphonicControlUnit.h"
#include "Common/TouchScreen/FXUnits/RotarySpeakerControlUnit.h"
#include "Common/TouchScreen/FXUnits/SDRAMTestFXControlUnit.h"
#include "Common/TouchScreen/FXUnits/SubHarmonicFXControlUnit.h"
#include "Common/TouchScreen/FXUnits/TestFXControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/LEDWidget.h"
#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Forms/FX/FXControlUnitTable.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <string>

namespace
{
using namespace nFXFormTest;

// Programs of the table.
constexpr ULONG kEmpty = 0;
constexpr ULONG kFlanger = 6;
constexpr ULONG kChorus = 9;
constexpr ULONG kSubHarmonic = 10;
constexpr ULONG kPhaser = 12;
constexpr ULONG kRotator = 16;
constexpr ULONG kSDRAMTest = 27;
// The unit the panels are tried on: slot 3.
constexpr UBYTE kUnit = 2;

std::string ManagerName(UBYTE unit)
{
    char name[16];
    std::snprintf(name, sizeof(name), "FX Manager %02d", int(unit) + 1);
    return name;
}

// A message to a local object as a peer sends it.
void SendTo(const std::string& name, UWORD method, const QByteArray& data)
{
    cJVNetMessage message;
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        ASSERT_NE(object, nullptr) << name;
        message = MakeMessage(kLocalConnection, kNoHandle, object->GetHandle(), method, data);
    }
    SyscallSendMessage(message);
}

// An FX parameter's value set at the engine's manager, as another screen or a peer sets it.
void SendValue(UBYTE unit, UWORD slot, UWORD value)
{
    SendTo(ManagerName(unit), UWORD(0x1002 + slot), Word(value));
}

UWORD EngineValue(UBYTE unit, UWORD slot)
{
    cSyscallMessagesPollLocker pollLock;
    auto* const manager = dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal(ManagerName(unit)));
    return manager != nullptr ? manager->GetStoredValue(UBYTE(slot)) : 0xFFFF;
}

// Whether the control refuses the external controller: a request for it is dropped.
bool Suspended(cUserControl* control)
{
    QSignalSpy requests(control, &cUserControl::ConnectionRequested);
    control->PublicRequestConnection();
    return requests.isEmpty();
}

bool Registered(const std::string& name)
{
    return nVXBoxTest::IsRegistered(name);
}

// A level as the metering repeater informs a meter object of it, taken at once.
void FeedMeter(const std::string& name, GAIN level)
{
    SendTo(name, cMeterNet::M_METER_LEVEL, Word(UWORD(level)) + Bytes({1}));
}

class cFXEffectPanelsTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ASSERT_NE(Rack(), nullptr);
        ASSERT_NO_FATAL_FAILURE(EmptyAllUnits());
        nHolderEngineBeside::Settle();
        mForm = new cFXForm(cControlData(&mRecord), nullptr);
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
        mHolder = nullptr;
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
    }

    // The program loaded into the unit, the unit picked on the rack and its panel, once made for
    // the program's effect and its links made.
    template <class tPanel>
    tPanel* Load(ULONG program, UBYTE unit = kUnit)
    {
        // A unit's panel is made once the unit is picked.
        mForm->FXUnitSelected(unit, false);
        RunEvents();
        EXPECT_NO_FATAL_FAILURE(SendProgram(unit, program));
        // A control moved while the engine still loads would be set back by the load's end.
        EXPECT_TRUE(WaitUntil([&] { return EngineRuns(unit, program); }));
        const eFXUnitType type = cFXGUIIdentity::GetEffectTypeOfProgram(program);
        EXPECT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            cFXControlUnitBase* const panel = mForm->GetFrontPanel(unit);
            return Rack()->GetFXUnit(unit)->GetProgramType() == program && panel != nullptr &&
                   panel->GetFXUnitType() == type;
        }));
        nHolderEngineBeside::Settle();
        EXPECT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; }));
        // The links' first values reach the controls.
        nHolderEngineBeside::Settle();
        RunEvents();
        return qobject_cast<tPanel*>(mForm->GetFrontPanel(unit));
    }
    // "Le FXForm <effect> 3 <what>".
    static std::string Named(const cFXControlUnitBase* panel, const std::string& what)
    {
        return "Le " + std::string(panel->GetUnitName()) + " " + std::to_string(kUnit + 1) + " " + what;
    }
    static std::string Param(const cFXControlUnitBase* panel, int index)
    {
        return Named(panel, "ParamControl " + std::to_string(index + 1));
    }
    // Waits for the engine's value and the queued GUI calls after it.
    static bool EngineReaches(UWORD slot, UWORD value)
    {
        return WaitUntil([&] { return EngineValue(kUnit, slot) == value; });
    }
    static void Tap(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        RunEvents();
    }

    // The controls may be taken by the external controller, so that their suspension shows.
    cControlData::cControlDataInternal mRecord{nullptr, cControlData::tControlFlags(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK),
                                               nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cFXForm* mForm = nullptr;
};

// ---------------------------------------------------------------- the table and the binding pattern

TEST_F(cFXEffectPanelsTest, EachProgramGetsItsPanelWithItsDriversNamedAndLinkedAndTheEmptySlotBindsNothing)
{
    struct sCase
    {
        ULONG mProgram;
        const char* mClass;
        const char* mHelpKey;
        // Parameters bound on the panel; -1 ends.
        int mParams[13];
        bool mOverlay;
    };
    const sCase cases[] = {
        {kFlanger, "cModulatorFlangerControlUnit", "FXFlanger", {0, 1, 2, 3, 4, 5, 11, 12, -1}, true},
        {kPhaser, "cModulatorPhaserControlUnit", "FXModulatorPhaser", {0, 1, 2, 7, 12, 13, 14, 15, -1}, true},
        {kChorus, "cModulatorSymphonicControlUnit", "FXSymphonic", {2, 3, -1}, true},
        {kSubHarmonic, "cSubHarmonicFXControlUnit", "FXSubHarmonic", {0, 1, 2, 3, 4, -1}, true},
        {kRotator, "cRotarySpeakerControlUnit", "FXRotarySpeaker", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1}, true},
        {kSDRAMTest, "cSDRAMTestFXControlUnit", "", {0, -1}, true},
        {kEmpty, "cNullFXControlUnit", "FXEmptyRack", {-1}, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mClass);
        if (c.mProgram == kEmpty)
        {
            ASSERT_NO_FATAL_FAILURE(SendProgram(kUnit, kFlanger));
            ASSERT_NE(Load<cFXControlUnitBase>(kFlanger), nullptr);
        }
        cFXControlUnitBase* const panel = Load<cFXControlUnitBase>(c.mProgram);
        ASSERT_NE(panel, nullptr);
        EXPECT_STREQ(panel->metaObject()->className(), c.mClass);
        EXPECT_EQ(panel->GetHelpTag(), QString::fromLatin1(c.mHelpKey));
        EXPECT_EQ(panel->GetPermissionOverlay() != nullptr, c.mOverlay);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->size(), QSize(1118, 382));
        int bound = 0;
        for (const int* param = c.mParams; *param >= 0; ++param, ++bound)
        {
            EXPECT_TRUE(Registered(Param(panel, *param))) << Param(panel, *param);
        }
        // Nothing else of the program's 72 is bound.
        int registered = 0;
        for (int index = 0; index < 72; ++index)
        {
            registered += Registered(Param(panel, index)) ? 1 : 0;
        }
        EXPECT_EQ(registered, bound);
        EXPECT_EQ(Registered("Le " + std::string(panel->GetUnitName()) + " Library Driver 3"), c.mProgram != kEmpty &&
                                                                                                   c.mProgram != kSDRAMTest);
    }
    // Whatever else the engine beside traces, nothing of the panels.
    EXPECT_EQ(TakeErrors().find("FXForm"), std::string::npos);
}

TEST_F(cFXEffectPanelsTest, AParameterDriverTakesTheEnginesValueAndAPressReachesTheEngine)
{
    auto* const flanger = Load<cModulatorFlangerControlUnit>(kFlanger);
    ASSERT_NE(flanger, nullptr);
    // The width switch toggles the width between its two lowest steps.
    // The engine's values reach the switch (both ways round, so that the last one seen is the
    // engine's own) before it is pressed.
    for (const UWORD value : {UWORD(0x8010), UWORD(0x8000)})
    {
        ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, 4, value));
        ASSERT_TRUE(EngineReaches(4, value));
        ASSERT_TRUE(WaitUntil([&] { return flanger->GetWidthSwitch()->GetCurrentState() == (value == 0x8010 ? 1 : 0); }));
    }
    nHolderEngineBeside::Settle();
    Tap(flanger->GetWidthSwitch());
    EXPECT_TRUE(EngineReaches(4, 0x8010));
    EXPECT_TRUE(WaitUntil([&] { return flanger->GetWidthLED()->GetState(); }));
    Tap(flanger->GetWidthSwitch());
    EXPECT_TRUE(EngineReaches(4, 0x8000));
    EXPECT_TRUE(WaitUntil([&] { return !flanger->GetWidthLED()->GetState(); }));
}

// ---------------------------------------------------------------- the flanger's radio groups

TEST_F(cFXEffectPanelsTest, EngineLFOValuesLightTheirButtonAndSwapTheLFORotaries)
{
    auto* const flanger = Load<cModulatorFlangerControlUnit>(kFlanger);
    ASSERT_NE(flanger, nullptr);
    // At scale 1 the design rectangles are the pixels, and a switch's image margins 5 pixels.
    EXPECT_EQ(flanger->GetLFOPhaseSwitch()->geometry(), QRect(336, 291, 77, 50));
    EXPECT_EQ(flanger->GetLFOButton(4)->geometry(), QRect(72, 54, 77, 50));
    EXPECT_EQ(flanger->GetLFOButton(0)->geometry(), QRect(72, 113, 77, 50));
    EXPECT_EQ(flanger->GetPredelayButton(2)->geometry(), QRect(957, 240, 77, 50));
    EXPECT_EQ(flanger->GetManualLFOIndicator()->geometry(), QRect(421, 99, 22, 22));
    EXPECT_EQ(flanger->GetLFOSpeedRotary()->geometry(), flanger->GetManualLFORotary()->geometry());
    struct sCase
    {
        UWORD mValue;
        int mButton;
        bool mManual;
    };
    const sCase cases[] = {{0x8040, 4, true}, {0x8010, 1, false}, {0x8030, 3, false}, {0x8040, 4, true},
                           {0x8000, 0, false}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mValue);
        ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, 0, c.mValue));
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return flanger->GetLFOGroup()->GetSelectedIndex() == c.mButton &&
                   flanger->GetManualLFORotary()->isVisible() == c.mManual;
        }));
        RunEvents();
        for (int k = 0; k < cModulatorFlangerControlUnit::kLFOButtons; ++k)
        {
            EXPECT_EQ(flanger->GetLFOLED(k)->GetState(), k == c.mButton) << k;
        }
        EXPECT_EQ(flanger->GetManualLFOIndicator()->GetState(), c.mManual);
        EXPECT_EQ(flanger->GetLFOSpeedRotary()->isVisible(), !c.mManual);
        // Nothing goes back: the engine keeps what it was sent.
        EXPECT_EQ(EngineValue(kUnit, 0), c.mValue);
    }
}

TEST_F(cFXEffectPanelsTest, APredelayButtonSendsItsStepAndAValueBeyondTheStatesShowsTheLastSendingNothingBack)
{
    auto* const flanger = Load<cModulatorFlangerControlUnit>(kFlanger);
    ASSERT_NE(flanger, nullptr);
    // An engine value seen first: no first value of the link comes after the press.
    ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, 11, 0x8020));
    ASSERT_TRUE(WaitUntil([&] { return flanger->GetPredelayGroup()->GetSelectedIndex() == 1; }));
    Tap(flanger->GetPredelayButton(2));
    EXPECT_TRUE(EngineReaches(11, 0x8030));
    EXPECT_EQ(flanger->GetPredelayGroup()->GetSelectedIndex(), 2);
    Tap(flanger->GetPredelayButton(0));
    EXPECT_TRUE(EngineReaches(11, 0x8010));
    ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, 11, 0x8100));
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return flanger->GetPredelayGroup()->GetSelectedIndex() == 2;
    }));
    EXPECT_TRUE(WaitUntil([&] { return flanger->GetPredelayLED(2)->GetState(); }));
    nHolderEngineBeside::Settle();
    RunEvents();
    EXPECT_EQ(EngineValue(kUnit, 11), 0x8100);
    // Pressing a shape asks the external controller for the LFO speed rotary; manual for its own.
    QSignalSpy speed(flanger->GetLFOSpeedRotary(), &cUserControl::ConnectionRequested);
    QSignalSpy manual(flanger->GetManualLFORotary(), &cUserControl::ConnectionRequested);
    Tap(flanger->GetLFOButton(1));
    EXPECT_TRUE(EngineReaches(0, 0x8010));
    EXPECT_TRUE(WaitUntil([&] { return speed.count() == 1; }));
    EXPECT_EQ(manual.count(), 0);
    Tap(flanger->GetLFOButton(4));
    EXPECT_TRUE(EngineReaches(0, 0x8040));
    EXPECT_TRUE(WaitUntil([&] { return manual.count() == 1; }));
    EXPECT_EQ(speed.count(), 1);
}

// ---------------------------------------------------------------- meters

TEST_F(cFXEffectPanelsTest, ThePhasersTapLEDsReadTheirUnitsMeterPointsAndShortMeterMessagesAreIgnored)
{
    auto* const phaser = Load<cModulatorPhaserControlUnit>(kPhaser);
    ASSERT_NE(phaser, nullptr);
    const auto* left = phaser->GetTapLED(false)->findChild<cMeterWidgetDriverWrapper*>();
    const auto* right = phaser->GetTapLED(true)->findChild<cMeterWidgetDriverWrapper*>();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->GetLinkedParameter(), 6713 + 16 * kUnit);
    EXPECT_EQ(right->GetLinkedParameter(), 6714 + 16 * kUnit);
    const std::string leftName = Named(phaser, "Left Tap Meter");
    EXPECT_EQ(left->GetObjectName(), leftName);
    ASSERT_TRUE(Registered(leftName));
    ASSERT_NO_FATAL_FAILURE(FeedMeter(leftName, 0));
    EXPECT_TRUE(WaitUntil([&] { return phaser->GetTapLED(false)->GetImageIndex() == 39; }));
    ASSERT_NO_FATAL_FAILURE(FeedMeter(leftName, -6000));
    EXPECT_TRUE(WaitUntil([&] { return phaser->GetTapLED(false)->GetImageIndex() == 20; }));
    EXPECT_EQ(phaser->GetTapLED(true)->GetImageIndex(), 0);
    // One byte where a level needs three: traced, and the LED stays.
    ASSERT_NO_FATAL_FAILURE(SendTo(leftName, cMeterNet::M_METER_LEVEL, Bytes({0x12})));
    std::string errors;
    EXPECT_TRUE(WaitUntil([&] {
        errors += TakeErrors();
        return errors.find("Short message 0x1000 for \"" + leftName + "\"") != std::string::npos;
    }));
    EXPECT_EQ(phaser->GetTapLED(false)->GetImageIndex(), 20);
}

TEST_F(cFXEffectPanelsTest, TheSubHarmonicsLampsFollowItsOwnMetersAndItsSelectorShowsEachPosition)
{
    auto* const sub = Load<cSubHarmonicFXControlUnit>(kSubHarmonic);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetMeter(false)->findChild<cMeterWidgetDriverWrapper*>()->GetLinkedParameter(), 6713 + 16 * kUnit);
    EXPECT_EQ(sub->GetMeter(true)->findChild<cMeterWidgetDriverWrapper*>()->GetLinkedParameter(), 6714 + 16 * kUnit);
    const std::string left = Named(sub, "Left Tap Meter");
    ASSERT_NO_FATAL_FAILURE(FeedMeter(left, -4608));
    EXPECT_TRUE(WaitUntil([&] { return sub->GetMeter(false)->GetMeterLevelProperty() == -4608; }));
    // The lamps are drawn: the lit image's colour appears in the meter's lower part only.
    const QImage lit = sub->GetMeter(false)->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(lit), 1);
    ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, cSubHarmonicFXControlUnit::PHASE_TYPE_PARAM, 0x8010));
    EXPECT_TRUE(WaitUntil([&] { return sub->GetPhaseSelector()->GetCurrentState() == 1; }));
    const QImage bottom = sub->GetPhaseSelector()->grab().toImage();
    ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, cSubHarmonicFXControlUnit::PHASE_TYPE_PARAM, 0x8000));
    EXPECT_TRUE(WaitUntil([&] { return sub->GetPhaseSelector()->GetCurrentState() == 0; }));
    RunEvents();
    const QImage top = sub->GetPhaseSelector()->grab().toImage();
    EXPECT_NE(top.pixelColor(top.rect().center()), bottom.pixelColor(bottom.rect().center()));
}

// ---------------------------------------------------------------- the rotary speaker

TEST_F(cFXEffectPanelsTest, TheRotarySpeakersSeparationShowsOnlyForTheThirdMicrophonePosition)
{
    auto* const rotary = Load<cRotarySpeakerControlUnit>(kRotator);
    ASSERT_NE(rotary, nullptr);
    cUserControl* const separation = rotary->GetControl(cRotarySpeakerControlUnit::MIC_SEP_PARAM);
    EXPECT_FALSE(separation->isVisible());
    EXPECT_FALSE(rotary->GetSeparationActiveImage()->isVisible());
    struct sCase
    {
        UWORD mValue;
        UBYTE mState;
        bool mShown;
    };
    QSignalSpy released(separation, &cUserControl::DisconnectionRequested);
    const UWORD separationValue = EngineValue(kUnit, cRotarySpeakerControlUnit::MIC_SEP_PARAM);
    const sCase cases[] = {{0x8030, 2, true}, {0x8010, 0, false}, {0x8030, 2, true}, {0x8020, 1, false}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mValue);
        ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, cRotarySpeakerControlUnit::MIC_PARAM, c.mValue));
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return rotary->GetSwitch(cRotarySpeakerControlUnit::MIC_PARAM)->GetCurrentState() == c.mState &&
                   separation->isVisible() == c.mShown;
        }));
        EXPECT_EQ(rotary->GetSeparationActiveImage()->isVisible(), c.mShown);
    }
    // Each move away from the third position asked an attached controller to let the pot go.
    EXPECT_EQ(released.count(), 2);
    // The separation's value is left as it was.
    EXPECT_EQ(EngineValue(kUnit, cRotarySpeakerControlUnit::MIC_SEP_PARAM), separationValue);
    // A mains hum value above its three positions shows the bottom lamp and is left as it is.
    ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, cRotarySpeakerControlUnit::MWEIGHT_PARAM, 0x8100));
    EXPECT_TRUE(WaitUntil(
        [&] { return rotary->GetSwitch(cRotarySpeakerControlUnit::MWEIGHT_PARAM)->GetCurrentState() == 2; }));
    nHolderEngineBeside::Settle();
    EXPECT_EQ(EngineValue(kUnit, cRotarySpeakerControlUnit::MWEIGHT_PARAM), 0x8100);
    // The LED: dark at -12000 and below, lit at 0 and above.
    const std::string led = Named(rotary, "Left Tap Meter");
    ASSERT_NO_FATAL_FAILURE(FeedMeter(led, 100));
    EXPECT_TRUE(WaitUntil([&] { return rotary->GetLED()->GetImageIndex() == 39; }));
    ASSERT_NO_FATAL_FAILURE(FeedMeter(led, -13000));
    EXPECT_TRUE(WaitUntil([&] { return rotary->GetLED()->GetImageIndex() == 0; }));
    // A program of the same effect leaves the panel as it was.
    EXPECT_TRUE(rotary->ResetIfSameEffect());
    EXPECT_EQ(rotary->GetSwitch(cRotarySpeakerControlUnit::MIC_PARAM)->GetCurrentState(), 1);
}

// ---------------------------------------------------------------- the memory test

class cSDRAMTestPanelTest : public cFXEffectPanelsTest
{
protected:
    void Feed(cSDRAMTestFXControlUnit* panel, const char* what, int context, GAIN level)
    {
        const std::string name = "Le " + std::string(panel->GetUnitName()) + " FXUnit " + std::to_string(kUnit + 1) +
                                 " " + what + " Meter Con " + std::to_string(context);
        ASSERT_NO_FATAL_FAILURE(FeedMeter(name, level));
        const bool result = std::string(what) == "Result";
        cMultiLEDWidget* const led = panel->GetLED(context == 0 ? (result ? cSDRAMTestFXControlUnit::RESULT_0
                                                                         : cSDRAMTestFXControlUnit::STATE_0)
                                                                : (result ? cSDRAMTestFXControlUnit::RESULT_1
                                                                          : cSDRAMTestFXControlUnit::STATE_1));
        ASSERT_TRUE(WaitUntil([&] { return led->GetMeterLevelProperty() == level; }));
        RunEvents();
    }
    static bool VerdictIs(cSDRAMTestFXControlUnit* panel, bool pass, bool fail)
    {
        return WaitUntil([&] {
            QCoreApplication::processEvents();
            return panel->GetPassPanel()->isVisible() == pass && panel->GetFailPanel()->isVisible() == fail;
        });
    }
    static void WaitForLoading(cSDRAMTestFXControlUnit* panel)
    {
        ASSERT_TRUE(WaitUntil([&] { return !panel->GetLoadingCover()->isVisible(); }, 10000));
    }
};

TEST_F(cSDRAMTestPanelTest, TheCoverHoldsTheVerdictWhichWaitsForBothResultsAndAFailureLatches)
{
    auto* const panel = Load<cSDRAMTestFXControlUnit>(kSDRAMTest);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetLoadingCover()->isVisible());
    EXPECT_FALSE(panel->GetStartButton()->isVisible());
    EXPECT_EQ(panel->GetLayoutTimer()->interval(), 3000);
    // A failure under the cover waits for the timer.
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "Result", 0, -6000));
    EXPECT_FALSE(panel->GetFailPanel()->isVisible());
    ASSERT_NO_FATAL_FAILURE(WaitForLoading(panel));
    EXPECT_TRUE(panel->GetStartButton()->isVisible());
    EXPECT_TRUE(panel->GetLED(cSDRAMTestFXControlUnit::STATE_0)->isVisible());
    // Context 1's result has said nothing yet: no verdict, though context 0's reads Failed.
    RunEvents();
    EXPECT_FALSE(panel->GetFailPanel()->isVisible());
    EXPECT_FALSE(panel->GetLED(cSDRAMTestFXControlUnit::RESULT_0)->isVisible());
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "Result", 1, -1280));
    EXPECT_TRUE(VerdictIs(panel, false, true));
    EXPECT_TRUE(panel->GetLED(cSDRAMTestFXControlUnit::RESULT_1)->isVisible());
    // A pass after it: the pass panel under the fail panel, which stays.
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "State", 0, -3840));
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "State", 1, -3840));
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "Result", 0, -1280));
    EXPECT_TRUE(VerdictIs(panel, true, true));
    const QImage shot = panel->grab().toImage();
    EXPECT_EQ(shot.pixelColor(panel->width() / 2, panel->height() - 5), QColor(186, 49, 59));
    // The start button is the program's one parameter.
    Tap(panel->GetStartButton());
    EXPECT_TRUE(EngineReaches(0, 0x8010));
}

TEST_F(cSDRAMTestPanelTest, BothContextsFinishedAndPassedShowPassedAndOneStillRunningShowsNothing)
{
    auto* const panel = Load<cSDRAMTestFXControlUnit>(kSDRAMTest);
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitForLoading(panel));
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "State", 0, -3840));
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "Result", 0, -1280));
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "State", 1, -1280));
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "Result", 1, -3840));
    EXPECT_EQ(panel->GetLED(cSDRAMTestFXControlUnit::STATE_1)->GetImageIndex(), 2);
    EXPECT_EQ(panel->GetLED(cSDRAMTestFXControlUnit::RESULT_1)->GetImageIndex(), 1);
    EXPECT_FALSE(panel->GetPassPanel()->isVisible());
    EXPECT_FALSE(panel->GetFailPanel()->isVisible());
    EXPECT_FALSE(panel->GetLED(cSDRAMTestFXControlUnit::RESULT_0)->isVisible());
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "State", 1, -3840));
    ASSERT_NO_FATAL_FAILURE(Feed(panel, "Result", 1, -1280));
    EXPECT_TRUE(VerdictIs(panel, true, false));
    EXPECT_TRUE(panel->GetLED(cSDRAMTestFXControlUnit::RESULT_0)->isVisible());
    const QImage shot = panel->grab().toImage();
    EXPECT_EQ(shot.pixelColor(panel->width() / 2, panel->height() - 5), QColor(75, 200, 75));
}

// ---------------------------------------------------------------- the permission overlay

TEST_F(cFXEffectPanelsTest, WhileTheOverlayBlocksThePanelsControlsAreSuspendedAndRestoredWhenItLifts)
{
    auto* const flanger = Load<cModulatorFlangerControlUnit>(kFlanger);
    ASSERT_NE(flanger, nullptr);
    cPermissionBlockingWidget* const overlay = flanger->GetPermissionOverlay();
    ASSERT_NE(overlay, nullptr);
    overlay->hide();
    RunEvents();
    cRotaryWidget* const depth = flanger->GetDepthRotary();
    cUserControl* const scroller = flanger->GetLibraryScroller();
    // A control pinned for good stays so across the overlay.
    flanger->Pin(flanger->GetRegenerationRotary(), true);
    overlay->show();
    RunEvents();
    for (cUserControl* const control : {static_cast<cUserControl*>(depth), scroller})
    {
        EXPECT_TRUE(Suspended(control));
    }
    overlay->hide();
    RunEvents();
    EXPECT_FALSE(Suspended(depth));
    EXPECT_FALSE(Suspended(scroller));
    EXPECT_TRUE(Suspended(flanger->GetRegenerationRotary()));
}

// ---------------------------------------------------------------- the generic test panel

TEST_F(cFXEffectPanelsTest, TheGenericPanelShowsAll72SlotsOnThreePagesInRawPixels)
{
    ASSERT_NE(Load<cFXControlUnitBase>(kPhaser), nullptr);
    cFXUnit* const unit = Rack()->GetFXUnit(kUnit);
    std::unique_ptr<cFXControlUnitBase> made(nFXControlUnitTable::Create(eFXUnitType(22), "FXTestForm", mForm, unit));
    auto* const panel = qobject_cast<cTestFXControlUnit*>(made.get());
    ASSERT_NE(panel, nullptr);
    panel->setParent(mHolder);
    panel->show();
    RunEvents();
    // The program's slots, then "Null" with the range 0 to 0.
    const eJVFXProgramType program = eJVFXProgramType(kPhaser);
    EXPECT_EQ(panel->GetNameLabel(14)->GetText(), QStringLiteral("PhaserDepth"));
    EXPECT_EQ(panel->GetNameLabel(71)->GetText(), QStringLiteral("Null"));
    EXPECT_EQ(panel->GetNumberLabel(71)->GetText(), QStringLiteral("72)"));
    int deltas = 0;
    for (int slot = 0; slot < cTestFXControlUnit::kNumberOfSlots; ++slot)
    {
        EXPECT_EQ(panel->IsDeltaDriver(slot), cFXProgramDefine::IsPrecisionControl(program, UBYTE(slot))) << slot;
        deltas += panel->IsDeltaDriver(slot) ? 1 : 0;
        EXPECT_TRUE(Registered("Le FXTestForm Phaser 3 ParamControl " + std::to_string(slot + 1))) << slot;
        EXPECT_EQ(panel->GetValueWidget(slot)->parentWidget(), panel->GetPage(slot / 24));
    }
    // Raw pixels at any scale: the grid's corners and the meters.
    const struct
    {
        int mSlot;
        QPoint mNumber, mValue, mName;
    } grid[] = {{0, {44, 26}, {73, 11}, {73, 55}}, {5, {911, 26}, {940, 11}, {940, 55}},
                {23, {911, 273}, {940, 258}, {940, 302}}, {50, {391, 26}, {420, 11}, {420, 55}}};
    for (const auto& cell : grid)
    {
        EXPECT_EQ(panel->GetNumberLabel(cell.mSlot)->pos(), cell.mNumber) << cell.mSlot;
        EXPECT_EQ(panel->GetValueWidget(cell.mSlot)->pos(), cell.mValue) << cell.mSlot;
        EXPECT_EQ(panel->GetNameLabel(cell.mSlot)->pos(), cell.mName) << cell.mSlot;
    }
    EXPECT_EQ(panel->GetDebugMeter(7)->geometry(), QRect(1116, 345, 7, 44));
    EXPECT_EQ(panel->GetTapLEDMeter(true)->pos(), QPoint(1087, 90));
    // Page 0 first; "Params 49 to 72" shows page 2 alone.
    EXPECT_TRUE(panel->GetPage(0)->isVisible());
    EXPECT_FALSE(panel->GetPage(2)->isVisible());
    Tap(panel->GetPageButton(2));
    EXPECT_TRUE(WaitUntil([&] { return panel->GetPage(2)->isVisible(); }));
    EXPECT_FALSE(panel->GetPage(0)->isVisible());
    EXPECT_FALSE(panel->GetPage(1)->isVisible());
    EXPECT_EQ(deltas, 0);
    made.reset();
    nHolderEngineBeside::Settle();
    EXPECT_FALSE(Registered("Le FXTestForm Phaser 3 ParamControl 1"));

    // A program with precision parameters: delta drivers for those, absolute ones for the rest.
    ULONG precise = 0;
    for (ULONG program = 1; program < cFXGUIIdentity::kNumberOfPrograms && precise == 0; ++program)
    {
        precise = cFXProgramDefine::IsPrecisionControl(eJVFXProgramType(program), 0) ? program : 0;
    }
    ASSERT_NE(precise, 0u);
    ASSERT_NE(Load<cFXControlUnitBase>(precise), nullptr);
    made.reset(nFXControlUnitTable::Create(eFXUnitType(22), "FXTestForm", mForm, unit));
    auto* const delta = qobject_cast<cTestFXControlUnit*>(made.get());
    ASSERT_NE(delta, nullptr);
    EXPECT_TRUE(delta->IsDeltaDriver(0));
    EXPECT_FALSE(delta->IsDeltaDriver(71));
    made.reset();
    nHolderEngineBeside::Settle();
}

TEST_F(cFXEffectPanelsTest, TheGenericPanelPostsItsPinnedDefaultsOnlyWithTheFXPermissionAndResetsWithoutPosting)
{
    // The chorus pins its parameter 4 (mode 1).
    ASSERT_NE(Load<cFXControlUnitBase>(kChorus), nullptr);
    const sJVFXCCParameter pinned = cFXProgramDefine::GetFXParameter(eJVFXProgramType(kChorus), 4);
    ASSERT_EQ(pinned.mControlMode, kJVFXControlModeFixed);
    ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, 4, UWORD(pinned.mValue + 0x10)));
    ASSERT_TRUE(EngineReaches(4, UWORD(pinned.mValue + 0x10)));
    cFXUnit* const unit = Rack()->GetFXUnit(kUnit);
    ASSERT_TRUE(cUserPermissionSource::CurrentUserHasPermission(nPermissions::RACK_FX_PARAMETERS));
    std::unique_ptr<cFXControlUnitBase> made(nFXControlUnitTable::Create(eFXUnitType(22), "FXTestForm", mForm, unit));
    auto* const panel = qobject_cast<cTestFXControlUnit*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->GetPendingPins(), 0u);
    EXPECT_TRUE(EngineReaches(4, pinned.mValue));
    EXPECT_EQ(panel->GetPendingPins(), 0u);
    EXPECT_TRUE(Suspended(panel->GetValueWidget(4)));
    EXPECT_FALSE(Suspended(panel->GetValueWidget(2)));
    // A reset follows the new program's pins and posts nothing.
    ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, 4, UWORD(pinned.mValue + 0x10)));
    ASSERT_TRUE(EngineReaches(4, UWORD(pinned.mValue + 0x10)));
    panel->ResetControlUnit();
    nHolderEngineBeside::Settle();
    EXPECT_EQ(EngineValue(kUnit, 4), UWORD(pinned.mValue + 0x10));
    EXPECT_EQ(panel->GetProgramNameDisplay()->GetText(), cFXGUIIdentity::GetNameAsQString(kChorus));
}

TEST_F(cFXEffectPanelsTest, TheGenericPanelsPinsDoNotWaitForAnotherClientsLinkToAnObjectNeverMade)
{
    ASSERT_NE(Load<cFXControlUnitBase>(kChorus), nullptr);
    const sJVFXCCParameter pinned = cFXProgramDefine::GetFXParameter(eJVFXProgramType(kChorus), 4);
    ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, 4, UWORD(pinned.mValue + 0x10)));
    ASSERT_TRUE(EngineReaches(4, UWORD(pinned.mValue + 0x10)));
    const ULONG limit = gSystemBuilder->GetRetryTimeLimit();
    gSystemBuilder->SetRetryTimeLimit(cSystemBuilder::kDefaultRetryTimeLimitMs);
    // Another client's link names an object that never comes: it is set aside to be tried again.
    sParameterLinkingCommand never;
    std::snprintf(never.mSourcePath, sizeof(never.mSourcePath), "%s", "Never Made Source");
    std::snprintf(never.mDestinationPath, sizeof(never.mDestinationPath), "%s", "Never Made Destination");
    never.mSourceParameter = PARAMETER_BASE;
    never.mDestinationParameter = PARAMETER_BASE;
    ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(never, false));
    ASSERT_TRUE(WaitUntil([] { return gSystemBuilder->GetNumberOfWaitingRetries() == 1; }));
    TakeErrors();

    std::unique_ptr<cFXControlUnitBase> made(
        nFXControlUnitTable::Create(eFXUnitType(22), "FXTestForm", mForm, Rack()->GetFXUnit(kUnit)));
    auto* const panel = qobject_cast<cTestFXControlUnit*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->GetPendingPins(), 0u);
    EXPECT_TRUE(EngineReaches(4, pinned.mValue));
    EXPECT_EQ(panel->GetPendingPins(), 0u);
    // Posted once the panel's own links were made: the other link still waits (out of the count
    // while the builder tries it again, back in it after), never given up, and the poll's limit
    // was never reached.
    EXPECT_TRUE(WaitUntil([] { return gSystemBuilder->GetNumberOfWaitingRetries() == 1u; }));
    const std::string errors = TakeErrors();
    EXPECT_EQ(errors.find("links still queued"), std::string::npos);
    EXPECT_EQ(errors.find("Giving up link"), std::string::npos);

    gSystemBuilder->DropLinksNaming({"Never Made Source"});
    gSystemBuilder->SetRetryTimeLimit(limit);
    made.reset();
    nHolderEngineBeside::Settle();
}
} // namespace

namespace
{
// A user without the FX permission.
class cNoFXPermission : public cUserPermissionSource
{
public:
    cNoFXPermission() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != nPermissions::RACK_FX_PARAMETERS;
    }
};

TEST_F(cFXEffectPanelsTest, WithoutTheFXPermissionTheGenericPanelPostsNoPinnedValueButStillPinsTheControl)
{
    ASSERT_NE(Load<cFXControlUnitBase>(kChorus), nullptr);
    const sJVFXCCParameter pinned = cFXProgramDefine::GetFXParameter(eJVFXProgramType(kChorus), 4);
    const UWORD userValue = UWORD(pinned.mValue + 0x10);
    ASSERT_NO_FATAL_FAILURE(SendValue(kUnit, 4, userValue));
    ASSERT_TRUE(EngineReaches(4, userValue));
    cNoFXPermission denied;
    ASSERT_FALSE(cUserPermissionSource::CurrentUserHasPermission(nPermissions::RACK_FX_PARAMETERS));
    std::unique_ptr<cFXControlUnitBase> made(
        nFXControlUnitTable::Create(eFXUnitType(22), "FXTestForm", mForm, Rack()->GetFXUnit(kUnit)));
    auto* const panel = qobject_cast<cTestFXControlUnit*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPendingPins(), 0u);
    EXPECT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; }));
    nHolderEngineBeside::Settle();
    EXPECT_EQ(EngineValue(kUnit, 4), userValue);
    EXPECT_TRUE(Suspended(panel->GetValueWidget(4)));
    made.reset();
    nHolderEngineBeside::Settle();
}
} // namespace

namespace
{
TEST_F(cFXEffectPanelsTest, APanelNameThatWouldOverflowIsCutToItsBufferAndTraced)
{
    const std::string longName(80, 'N');
    std::unique_ptr<cFXControlUnitBase> panel(
        nFXControlUnitTable::Create(FX_UNIT_EMPTY_RACK, longName.c_str(), mForm, Rack()->GetFXUnit(kUnit)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::string(panel->GetUnitName()), longName.substr(0, cFXControlUnitBase::kNameLength - 1));
    EXPECT_NE(TakeErrors().find("FX panel name cut to 63 characters"), std::string::npos);
}
} // namespace
