// The four- and three-band compressors' front panels on the FX rack form in a real X server beside
// the in-process engine: made for their programs, laid out and named after their unit, the engine's
// values reaching labels, fades, meters and graph, band selection and the graph size, and linked
// and relative editing through the hidden controls, by mouse redirection and with the external
// controller (and a builder that stays busy).
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "Common/TouchScreen/FXUnits/FXThresholdFocusedMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXThresholdMeterWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompressorFourControlUnit.h"
#include "Common/TouchScreen/FXUnits/MultiBCompressorThreeControlUnit.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "Common/TouchScreen/FXUnits/MultiBCompBand.h"
#include "Common/TouchScreen/FXUnits/MultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompMeterNetObject.h"
#include "Common/TouchScreen/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/FX/FXPanelOnFormFixture.h"

#include <QMouseEvent>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace nFXFormTest;
using nFXPanelTest::EngineHolds;
using nFXPanelTest::EngineValue;
using nFXPanelTest::SetEngineValue;
using cFour = cMultiBCompressorFourControlUnit;
using cThree = cMultiBCompressorThreeControlUnit;
using cBase = cMultiBCompressorControlUnit;

// The fixtures below take these program numbers as template arguments, and the tests that make or
// rebuild a panel themselves pass the same number to SendProgram.
constexpr ULONG kFourBandProgram = 18;
constexpr ULONG kThreeBandProgram = 19;

using cFourBandPanelTest = nFXPanelTest::cPanelOnFormTest<cFour, kFourBandProgram>;
using cThreeBandPanelTest = nFXPanelTest::cPanelOnFormTest<cThree, kThreeBandProgram>;

// Looks the name up as the left-hand screen's. Callers pass it without the prefix; a name looked
// up unprefixed would count as missing even when the object is there.
bool Registered(const std::string& name)
{
    const sScreenObjectName prefixed = cControlData::ApplyPrefix(nTouchScreen::Left, name.c_str());
    return nVXBoxTest::IsRegistered(prefixed.Text());
}

// A left-button press, optionally a drag by dy pixels, and the release, as the mouse sends them.
void Drag(QWidget* widget, int dy, const std::function<void()>& afterPress = {})
{
    // Each event goes through sendEvent, so the widget's handlers have run before the next one is
    // made. That gives afterPress a definite place: the press is handled, the button is still down
    // and no move has been sent. A negative dy drags upwards, and dy of 0 sends no move at all.
    const QPoint start = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, start, widget->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    if (afterPress)
    {
        afterPress();
    }
    if (dy != 0)
    {
        for (int step = 1; step <= 4; ++step)
        {
            // Multiplying before dividing makes the last step land exactly on dy: -60 gives -15,
            // -30, -45 and -60.
            const QPoint at = start + QPoint(0, dy * step / 4);
            // A move has no button of its own that changes, only the left one held. The release is
            // the other way round: the left button changes and none is held any more.
            QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &move);
        }
    }
    const QPoint end = start + QPoint(0, dy);
    QMouseEvent release(QEvent::MouseButtonRelease, end, widget->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Reads the panel's side of a parameter, the driver's value. EngineValue reads the engine's side,
// and the two can differ while a message is under way.
UWORD Current(const cUserControlDriverWrapper* driver) { return cBase::CurrentValue(driver); }

// The graph's threshold in dB for a threshold parameter's word.
double GraphDB(UWORD value) { return (cBase::ThresholdFromValue(value) - 4608.0) / 256.0; }

bool GraphBypassed(const cBase* panel) { return panel->GetGraph()->GetCrossOverView()->IsBypassed(); }

// Waits for the engine's and the panel's value of each band's parameter of a group.
bool BandsHold(const cBase* panel, eMBCActiveControl kind, UBYTE firstParam, const std::vector<UWORD>& values)
{
    // Both sides must agree in the same poll, so a true result means that the change has gone all
    // the way round. A group's parameters follow each other by band, firstParam + b, and the
    // length of values sets how many bands are read: a three-band panel passes three. Events are
    // processed on each poll so that queued updates reach the panel.
    return WaitUntil(
        [&]
        {
            QCoreApplication::processEvents();
            for (size_t b = 0; b < values.size(); ++b)
            {
                if (EngineValue(UBYTE(firstParam + b)) != values[b] ||
                    Current(panel->GetBandDriver(kind, int(b))) != values[b])
                {
                    return false;
                }
            }
            return true;
        });
}

// The fades each band shows.
std::vector<bool> Fades(const cBase* panel)
{
    std::vector<bool> shown;
    for (int b = 0; b < panel->GetBandCount(); ++b)
    {
        // Visibility is asked relative to the direct container, so the fade in the attack and
        // release box of a band that is not selected still counts although its box is hidden. The
        // two fades of a band have to change together: a difference is recorded as a failure even
        // when a caller is only polling.
        EXPECT_EQ(panel->GetBandPanelFade(b)->isVisibleTo(panel->GetBandPanel(b)),
                  panel->GetBoxFade(b)->isVisibleTo(panel->GetAttackReleaseBox(b)));
        shown.push_back(panel->GetBandPanelFade(b)->isVisibleTo(panel->GetBandPanel(b)));
    }
    return shown;
}

std::vector<bool> BoxesShown(const cBase* panel)
{
    std::vector<bool> shown;
    for (int b = 0; b < panel->GetBandCount(); ++b)
    {
        // Asked relative to the panel, so the answer tells which box the panel has chosen and does
        // not depend on the window being on screen.
        shown.push_back(panel->GetAttackReleaseBox(b)->isVisibleTo(const_cast<cBase*>(panel)));
    }
    return shown;
}

// ---------------------------------------------------------------- make-up, names and initial state

struct sNames
{
    // The slot as it stands in the object names, counted from 1. Bound parameters count from 0 and
    // get one added when their names are built; meter numbers and listen points go into the names
    // as they are.
    int mSlot;
    std::vector<int> mBoundParams;
    std::vector<int> mMeterNumbers;
    std::vector<int> mListenPoints;
    // This and the next are printf formats that take the unit's name and then the slot, in that
    // order. They are passed in because the two panels name these drivers differently.
    const char* mLinkDriver;
    const char* mRelativeDriver;
};

// Checks what both panels have in common right after they are made: object names, switches,
// default state and a rendered picture. It expects a panel nobody has touched, so it must come
// before any tap or mode change in a test.
void ExpectNamedAndInitial(cBase* panel, const sNames& names, const char* helpKey, int bands)
{
    const std::string unit = panel->GetUnitName();
    const std::string slot = std::to_string(names.mSlot);
    EXPECT_EQ(panel->GetHelpTag(), QString::fromLatin1(helpKey));
    EXPECT_EQ(panel->GetBandCount(), bands);
    EXPECT_EQ(panel->size(), QSize(1118, 382));
    int registered = 0;
    // Counting over the whole range of names finds controls that should not be there. With the
    // total equal to the list's length and each listed name found below, no unlisted parameter in
    // the range can be bound: 32 for the four-band panel, 25 for the three-band one.
    for (int index = 0; index < 72; ++index)
    {
        registered += Registered(unit + " " + slot + " ParamControl " + std::to_string(index + 1)) ? 1 : 0;
    }
    EXPECT_EQ(registered, int(names.mBoundParams.size()));
    for (const int param : names.mBoundParams)
    {
        EXPECT_TRUE(Registered(unit + " " + slot + " ParamControl " + std::to_string(param + 1))) << param;
    }
    for (const int number : names.mMeterNumbers)
    {
        EXPECT_TRUE(Registered(unit + " FX:" + slot + " Thresh Meter " + std::to_string(number))) << number;
        EXPECT_TRUE(Registered(unit + " FX:" + slot + " ThrshFoc Meter " + std::to_string(number))) << number;
    }
    for (const int point : names.mListenPoints)
    {
        EXPECT_TRUE(Registered(unit + " " + slot + " Listen Switch " + std::to_string(point))) << point;
    }
    for (const std::string& name : {unit + " " + slot + " Left Tap Meter", unit + " " + slot + " Right Tap Meter",
                                    unit + " " + slot + " Meter Netobject", unit + " Library Driver " + slot})
    {
        EXPECT_TRUE(Registered(name)) << name;
    }
    char link[96];
    // snprintf cuts a name that does not fit the buffer; the cut name would then not be found and
    // the check would fail.
    std::snprintf(link, sizeof(link), names.mLinkDriver, unit.c_str(), names.mSlot);
    EXPECT_TRUE(Registered(link)) << link;
    std::snprintf(link, sizeof(link), names.mRelativeDriver, unit.c_str(), names.mSlot);
    EXPECT_TRUE(Registered(link)) << link;

    // The accessor and the object name must lead to the same widget, since code that finds the
    // switch by name would otherwise work on another one.
    EXPECT_EQ(panel->findChild<cSwitchWidget*>(QStringLiteral("LinkButton")), panel->GetLinkSwitch());
    EXPECT_EQ(panel->findChild<cSwitchWidget*>(QStringLiteral("RelButton")), panel->GetRelativeSwitch());
    EXPECT_EQ(panel->GetBypassSwitch()->GetLabel()->GetText(), QStringLiteral("Bypass"));
    // Only LF's box, normal mode, both mode switches off, the small graph, no redirection on.
    std::vector<bool> boxes(size_t(bands), false);
    boxes[0] = true;
    EXPECT_EQ(BoxesShown(panel), boxes);
    EXPECT_EQ(panel->GetActiveBand(), 0);
    EXPECT_EQ(panel->GetControlMode(), MBC_CONTROL_NORMAL);
    EXPECT_EQ(panel->GetActiveControl(), MBC_ACTIVE_NONE);
    EXPECT_EQ(panel->GetLinkSwitch()->GetCurrentState(), 0);
    EXPECT_EQ(panel->GetRelativeSwitch()->GetCurrentState(), 0);
    EXPECT_FALSE(panel->IsLargeGraph());
    EXPECT_FALSE(panel->GetGraphBackground()->isVisibleTo(panel));
    EXPECT_EQ(panel->GetGraph()->geometry(), QRect(103, 40, 573, 128));
    EXPECT_FALSE(panel->GetHiddenLinkControl()->isVisibleTo(panel));
    EXPECT_FALSE(panel->GetSlopeStateSwitch()->isVisibleTo(panel));
    for (int b = 0; b < bands; ++b)
    {
        EXPECT_FALSE(panel->GetLinkCaption(b)->isVisibleTo(panel->GetAttackReleaseBox(b))) << b;
        EXPECT_FALSE(panel->GetBandControl(MBC_ACTIVE_GAIN, b)->IsMouseRedirectingEnabled()) << b;
        // The graph and meters took the engine's thresholds.
        EXPECT_DOUBLE_EQ(panel->GetGraph()->GetBand(UBYTE(b))->GetThreshold(), GraphDB(EngineValue(UBYTE(b)))) << b;
    }
    const QImage shot = panel->grab().toImage();
    // A blank or unpainted panel has only a few colours. This is a coarse check that something was
    // drawn; it does not compare the look with a reference.
    EXPECT_GT(nImageContent::DistinctColours(shot), 20);
    // The picture goes into the working directory under the help key, as FXMBCFour.png for
    // instance, for looking at by eye. Whether it could be saved does not affect the result.
    shot.save(QString::fromLatin1(helpKey) + QStringLiteral(".png"));
}

TEST_F(cFourBandPanelTest, TheProgramGetsItsPanelNamedAfterItsUnitInItsInitialState)
{
    // Compares the exact class; a qobject_cast would also accept a class derived from it.
    EXPECT_STREQ(mPanel->metaObject()->className(), "cMultiBCompressorFourControlUnit");
    std::vector<int> params;
    // Parameters 0 to 15 and 20 to 35 are expected. Those from 16 to 19 are left out on purpose:
    // if one were bound, the count of 32 in the helper would no longer match.
    for (int p = 0; p < 16; ++p)
    {
        params.push_back(p);
    }
    for (int p = 20; p < 36; ++p)
    {
        params.push_back(p);
    }
    ExpectNamedAndInitial(mPanel,
                          {1, params, {1, 2, 3, 4}, {12, 13, 14, 15}, "%s FX:%d Link TFT Control",
                           "%s FX:%d Rel TFT Control"},
                          "FXMBCFour", 4);
    // Geometry is relative to each widget's own parent, so these rectangles do not share one
    // origin.
    EXPECT_EQ(mPanel->GetBandPanel(3)->geometry(), QRect(541, 175, 138, 94));
    EXPECT_EQ(mPanel->GetFrequencyControl(2)->geometry(), QRect(503, 5, 65, 27));
    EXPECT_EQ(mPanel->GetThresholdMeter(1)->geometry(), QRect(62, 15, 15, 75));
    EXPECT_EQ(mPanel->GetThresholdFocusedMeter(1)->geometry(), QRect(45, 5, 4, 34));
    EXPECT_EQ(mPanel->GetLeftTapMeter()->geometry(), QRect(2, 2, 7, 55));
    EXPECT_EQ(mPanel->GetRightTapMeter()->geometry(), QRect(1, 2, 7, 55));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cThreeBandPanelTest, TheProgramGetsItsPanelNamedAfterItsUnitInItsInitialState)
{
    // Compared with the four-band panel, parameters 3, 7, 11, 15, 22, 31 and 35 drop out, which
    // takes the 32 bound parameters down to 25.
    EXPECT_STREQ(mPanel->metaObject()->className(), "cMultiBCompressorThreeControlUnit");
    // HF drives the third parameter of each group but meters and listens at the fourth FX point.
    ExpectNamedAndInitial(mPanel,
                          {1,
                           {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34},
                           {1, 2, 4},
                           {12, 13, 15},
                           "%s FX:%d Link Control",
                           "%s FX:%d Rel Control"},
                          "FXMBCThree", 3);
    // The helper only checks that the listed meters exist. This makes sure that the number HF
    // skips over is really left free.
    EXPECT_FALSE(Registered(std::string(mPanel->GetUnitName()) + " FX:1 Thresh Meter 3"));
    EXPECT_EQ(mPanel->GetBandPanel(2)->geometry(), QRect(501, 175, 138, 94));
    EXPECT_EQ(mPanel->GetBandSelectArea(1)->geometry(), QRect(359, 0, 63, 35));
    EXPECT_EQ(TakeErrors(), "");
}

// ---------------------------------------------------------------- the engine's values on the panel

TEST_F(cFourBandPanelTest, TypeSlopeKneeAndBypassFollowTheEngineAndTheButtonsStepThem)
{
    struct sType
    {
        // The engine's word for a switch is 0x8000 plus 16 for each state, so 0x8030 is state 3
        // and 0x8050 is state 5.
        UWORD mValue;
        const char* mName;
        // True where attack and release can be set by hand, so that their controls are enabled and
        // their captions active.
        bool mManual;
    };
    // Automatic and manual types take turns, so each step has to turn the controls' state over and
    // one that sticks is noticed.
    const sType types[] = {{0x8030, "Auto Opto", false}, {0x8010, "RMS", true}, {0x8050, "Fast AutoF", false},
                           {0x8000, "Peak", true}};
    for (const sType& type : types)
    {
        SCOPED_TRACE(type.mName);
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cBase::TYPE_PARAM, type.mValue));
        // The label is the only thing waited for. The controls and captions are read straight
        // after it, so the panel has to update them in the same step as the label.
        ASSERT_TRUE(Until([&] { return mPanel->GetTypeButton()->GetLabelText() == QString::fromLatin1(type.mName); }));
        for (int b = 0; b < 4; ++b)
        {
            EXPECT_EQ(mPanel->GetBandControl(MBC_ACTIVE_ATTACK, b)->isEnabled(), type.mManual);
            EXPECT_EQ(mPanel->GetBandControl(MBC_ACTIVE_RELEASE, b)->isEnabled(), type.mManual);
            EXPECT_EQ(mPanel->GetLinkCaption(b)->IsActive(), type.mManual);
            EXPECT_EQ(mPanel->GetAttackCaption(b)->IsActive(), type.mManual);
            EXPECT_EQ(mPanel->GetReleaseCaption(b)->IsActive(), type.mManual);
        }
    }
    const char* const slopes[] = {"Slope 6", "Slope 18", "Slope 24"};
    // Counting down ends the loop at state 0, and the tap on the slope button below relies on
    // starting from there.
    for (int s = 2; s >= 0; --s)
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cBase::SLOPE_PARAM, UWORD(0x8000 + 16 * s)));
        ASSERT_TRUE(Until([&] { return mPanel->GetSlopeButton()->GetLabelText() == QString::fromLatin1(slopes[s]); }));
        EXPECT_EQ(mPanel->GetGraph()->GetSlopeMode(), eMBCompSlopeMode(s));
    }
    // The buttons advance their hidden switches, and so the engine, round their states.
    Tap(mPanel->GetSlopeButton());
    // The loop left the slope at state 0, so a single tap gives state 1: 0x8000 + 16 = 0x8010.
    EXPECT_TRUE(EngineHolds(cBase::SLOPE_PARAM, 0x8010));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cBase::TYPE_PARAM, 0x8050));
    // The button steps on from its hidden switch's state. Without waiting for the switch to follow
    // the engine, the tap could step on from the type before.
    ASSERT_TRUE(Until([&] { return mPanel->GetTypeStateSwitch()->GetCurrentState() == 5; }));
    Tap(mPanel->GetTypeButton());
    // State 5 is the last, so the tap wraps round to state 0.
    EXPECT_TRUE(EngineHolds(cBase::TYPE_PARAM, 0x8000));
    EXPECT_TRUE(Until([&] { return mPanel->GetTypeButton()->GetLabelText() == QStringLiteral("Peak"); }));
    // The knee's labels by state.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cBase::SOFT_KNEE_PARAM, 0x8010));
    EXPECT_TRUE(Until([&] { return mPanel->GetKneeSwitch()->GetLabel()->GetText() == QStringLiteral("Soft Knee"); }));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cBase::SOFT_KNEE_PARAM, 0x8000));
    EXPECT_TRUE(Until([&] { return mPanel->GetKneeSwitch()->GetLabel()->GetText() == QStringLiteral("Hard Knee"); }));
}

TEST_F(cFourBandPanelTest, BypassFadesEveryBandAndWithoutItOnlyTheBandsSwitchedOut)
{
    struct sCase
    {
        bool mBypass;
        bool mIn[4];
        // The expected fade of each band: the bypass is on, or the band is switched out.
        std::vector<bool> mFaded;
    };
    // The order carries information. The fourth case switches the first band out while the bypass
    // hides the difference, and the fifth lifts the bypass and must show that band alone as faded.
    const sCase cases[] = {
        {false, {true, true, true, true}, {false, false, false, false}},
        {false, {true, false, true, false}, {false, true, false, true}},
        {true, {true, true, true, true}, {true, true, true, true}},
        {true, {false, true, true, true}, {true, true, true, true}},
        {false, {false, true, true, true}, {true, false, false, false}},
    };
    for (const sCase& c : cases)
    {
        for (int b = 0; b < 4; ++b)
        {
            // 0x8010 means on and 0x8000 off for both kinds of switch, but with opposite effect: a
            // band that is on is heard as processed, while the bypass being on fades every band.
            ASSERT_NO_FATAL_FAILURE(SetEngineValue(UBYTE(cBase::BAND_IN_PARAM + b), c.mIn[b] ? 0x8010 : 0x8000));
        }
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cBase::GLOBAL_BYPASS_PARAM, c.mBypass ? 0x8010 : 0x8000));
        // The graph draws the bands switched out and the bypass as the fades show them.
        const auto graphIn = [&]
        {
            // The graph keeps each band's own in or out state apart from the bypass, so a band is
            // compared with mIn even when everything is faded.
            for (int b = 0; b < 4; ++b)
            {
                if (mPanel->GetGraph()->GetBand(UBYTE(b))->IsBandIn() != c.mIn[b])
                {
                    return false;
                }
            }
            return GraphBypassed(mPanel) == c.mBypass;
        };
        // The graph is asked first, and the fades are only read once it has taken all five
        // switches. That spares the comparison inside Fades from running in the middle of the
        // earlier changes.
        EXPECT_TRUE(Until([&] { return graphIn() && Fades(mPanel) == c.mFaded; }));
    }
}

TEST_F(cFourBandPanelTest, ThresholdsGainsRatiosAndCrossoversReachTheMetersAndTheGraph)
{
    struct sThreshold
    {
        UWORD mValue;
        // The value as the meters hold it, in steps of 256 for every 16 of the engine's word.
        SWORD mShown;
    };
    // The first two words lie 8 either side of 32768, half a step, and both give 0. 32752 is one
    // step below, -256, and 32448 is 320 or twenty steps below, -5120.
    const sThreshold thresholds[] = {{32760, 0}, {32776, 0}, {32752, -256}, {32448, -5120}};
    for (const sThreshold& t : thresholds)
    {
        // The thresholds start at parameter 0, so parameter 2 is the third band's, the same band
        // as index 2 in the calls below.
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(2, t.mValue));
        ASSERT_TRUE(Until([&] { return Current(mPanel->GetBandDriver(MBC_ACTIVE_THRESHOLD, 2)) == t.mValue; }));
        // The graph takes the threshold 4608 lower and divided by 256, while both meters take it
        // as it is. For 32448 the meters hold -5120 and the graph (-5120 - 4608) / 256 = -38.
        EXPECT_DOUBLE_EQ(mPanel->GetGraph()->GetBand(2)->GetThreshold(), (t.mShown - 4608.0) / 256.0) << t.mValue;
        EXPECT_EQ(mPanel->GetThresholdMeter(2)->GetThreshold(), t.mShown) << t.mValue;
        EXPECT_EQ(mPanel->GetThresholdFocusedMeter(2)->GetThreshold(), t.mShown) << t.mValue;
    }
    // The word is twenty steps of 16 above 0x8000, so entry 20 of the table is expected.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cBase::RATIO_PARAM + 1, 0x8000 + 16 * 20));
    EXPECT_TRUE(Until([&] {
        return mPanel->GetGraph()->GetBand(1)->GetRatioMultiplier() == cMultiBCompWidget::MULTI_B_COMP_RATIO_LOOKUP[20];
    }));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cBase::GAIN_PARAM + 3, 0x8000 + 256));
    EXPECT_TRUE(Until([&] { return Current(mPanel->GetBandDriver(MBC_ACTIVE_GAIN, 3)) == 0x8100; }));
    // The graph holds the gain as a linear factor and not in dB, hence the power of ten over 20.
    EXPECT_DOUBLE_EQ(mPanel->GetGraph()->GetBand(3)->GetGain(),
                     std::pow(10.0, cFXProgramDefine::GetFromOffsetHalved(0x8100) / 20.0));
}

// The conversions are static functions, so this test needs neither a panel nor the engine and has
// no fixture.
TEST(MultiBandPanelConversionsTest, ThresholdsStepBy16AndRatiosAreHeldToTheTablesSteps)
{
    EXPECT_EQ(cBase::ThresholdFromValue(32760), 0);
    EXPECT_EQ(cBase::ThresholdFromValue(32776), 0);
    EXPECT_EQ(cBase::ThresholdFromValue(32752), -256);
    EXPECT_EQ(cBase::ThresholdFromValue(32448), -5120);
    struct sRatio
    {
        UWORD mValue;
        UWORD mStep;
    };
    // Outside 32768 to 33600 (a driver's default before any value among them) the ends hold.
    const sRatio ratios[] = {{32768, 0}, {32784, 1}, {33600, 52}, {33616, 52}, {0, 0}, {32767, 0}, {0xFFFF, 52}};
    for (const sRatio& r : ratios)
    {
        // One step is 16: (32784 - 32768) / 16 = 1 and (33600 - 32768) / 16 = 52. 33616 would come
        // to 53, beyond the last step, and 0 would fall below the first.
        EXPECT_EQ(cBase::RatioFromValue(r.mValue), r.mStep) << r.mValue;
    }
}

// ---------------------------------------------------------------- band selection and the graph size

TEST_F(cFourBandPanelTest, ABandsAreasAndControlsSelectItAndTheGraphToggleSizesTheGraph)
{
    Tap(mPanel->GetBandSelectArea(2));
    EXPECT_EQ(mPanel->GetActiveBand(), 2);
    EXPECT_EQ(BoxesShown(mPanel), (std::vector<bool>{false, false, true, false}));
    // The shown band again changes nothing; its attack control leaves the band alone.
    Tap(mPanel->GetBandPanel(2));
    Tap(mPanel->GetBandControl(MBC_ACTIVE_ATTACK, 2));
    EXPECT_EQ(BoxesShown(mPanel), (std::vector<bool>{false, false, true, false}));
    // The taps from here on each go to a band that is not the selected one, 3, then 0, then 1, so
    // the selection can only come from the control just tapped. Ratio, listen and band-in controls
    // each select their band as well as doing their own work.
    Tap(mPanel->GetBandControl(MBC_ACTIVE_RATIO, 3));
    EXPECT_EQ(mPanel->GetActiveBand(), 3);
    Tap(mPanel->GetListenSwitch(0));
    EXPECT_EQ(mPanel->GetActiveBand(), 0);
    Tap(mPanel->GetBandInSwitch(1));
    EXPECT_EQ(mPanel->GetActiveBand(), 1);
    EXPECT_EQ(BoxesShown(mPanel), (std::vector<bool>{false, true, false, false}));

    Tap(mPanel->GetGraphToggleArea());
    EXPECT_TRUE(mPanel->IsLargeGraph());
    // Only the height changes, from 128 to 227; the corner and the width stay as they were.
    EXPECT_EQ(mPanel->GetGraph()->geometry(), QRect(103, 40, 573, 227));
    EXPECT_TRUE(mPanel->GetGraphBackground()->isVisible());
    Tap(mPanel->GetGraphToggleArea());
    EXPECT_FALSE(mPanel->IsLargeGraph());
    EXPECT_EQ(mPanel->GetGraph()->geometry(), QRect(103, 40, 573, 128));
    EXPECT_FALSE(mPanel->GetGraphBackground()->isVisible());
}

TEST_F(cThreeBandPanelTest, BandsBeyondThePanelsAreTracedAndChangeNothing)
{
    // Starting from band 1 makes a wrong fall back to band 0 visible as a change.
    mPanel->SetActiveBand(1);
    ASSERT_EQ(mPanel->GetActiveBand(), 1);
    // Drops what has been traced so far, so that the text found below comes from the three calls
    // that follow.
    TakeErrors();
    // Index 3 is the first one beyond a three-band panel, though it is a proper band on the
    // four-band one. All three entry points get it, and none may change the selection or the
    // active control.
    mPanel->SetActiveBand(3);
    mPanel->BlockBand(3);
    mPanel->SetActiveControl(MBC_ACTIVE_GAIN, 3);
    const std::string errors = TakeErrors();
    EXPECT_NE(errors.find("Band out of range! MBCBand: 3"), std::string::npos) << errors;
    EXPECT_EQ(mPanel->GetActiveBand(), 1);
    EXPECT_EQ(BoxesShown(mPanel), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_NONE);
    // The slots by their band names: HF is the graph's and the boxes' band 2.
    mPanel->HFBandSelected();
    EXPECT_EQ(BoxesShown(mPanel), (std::vector<bool>{false, false, true}));
}

// ---------------------------------------------------------------- linked and relative editing

TEST_F(cFourBandPanelTest, LinkModeSetsAKindAlikeInEveryBandWithinItsRangeAndIgnoresTheEchoOfItsStart)
{
    // Four different values, so that the bands becoming alike later cannot be mistaken for their
    // starting state.
    const UWORD start[] = {32200, 32500, 32600, 32900};
    for (int b = 0; b < 4; ++b)
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(UBYTE(b), start[b]));
    }
    // The hidden control's reference value is the pressed band's value, 32600 for band 2 below.
    // The panel must therefore have received these values before the press.
    ASSERT_TRUE(BandsHold(mPanel, MBC_ACTIVE_THRESHOLD, 0, {32200, 32500, 32600, 32900}));
    Tap(mPanel->GetLinkSwitch());
    EXPECT_EQ(mPanel->GetControlMode(), MBC_CONTROL_LINK);
    EXPECT_EQ(mPanel->GetLinkSwitch()->GetCurrentState(), 1);
    EXPECT_TRUE(mPanel->GetLinkCaption(0)->isVisibleTo(mPanel->GetAttackReleaseBox(0)));
    // Attack and release are redirected too in link mode, unlike in relative mode further down.
    EXPECT_TRUE(mPanel->GetBandControl(MBC_ACTIVE_ATTACK, 1)->IsMouseRedirectingEnabled());
    EXPECT_TRUE(mPanel->GetBandControl(MBC_ACTIVE_RATIO, 1)->IsMouseRedirectingEnabled());

    // A press on HM's threshold: the band is shown, then the hidden control takes HM's value and
    // the threshold's range.
    Drag(mPanel->GetBandControl(MBC_ACTIVE_THRESHOLD, 2), 0);
    RunEvents();
    EXPECT_EQ(mPanel->GetActiveBand(), 2);
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_THRESHOLD);
    // The third start value, that of the band pressed.
    EXPECT_EQ(mPanel->GetLinkReferenceValue(), 32600);
    cUserControlDriverWrapper* const link = mPanel->GetLinkDriver();
    // Range and value reach the driver by message, so they are polled. In the graph's scale the
    // lower end 32032 is 46 steps below 32768, (-11776 - 4608) / 256 = -64 dB, and the upper end
    // 33056 is 18 steps above it, 0 dB.
    ASSERT_TRUE(Until([&] { return link->GetControllerRangeLower() == 32032 && Current(link) == 32600; }));
    EXPECT_EQ(link->GetControllerRangeUpper(), 33056);
    // The press was on band 2, but the whole kind is shown as connected, because the hidden
    // control now moves this parameter in all bands.
    EXPECT_TRUE(mPanel->GetBandControl(MBC_ACTIVE_THRESHOLD, 0)->IsDisplayedAsConnected());
    // The start value again, as often as it comes: ignored.
    link->PostContinuousControllerValue(32600);
    // Nothing is expected to change, so there is no condition to wait for. Settling and running
    // the events gives a wrongly sent value time to arrive before the engine is read.
    nHolderEngineBeside::Settle();
    RunEvents();
    EXPECT_TRUE(mPanel->IsLinkEchoPending());
    EXPECT_EQ(EngineValue(0), 32200);
    link->PostContinuousControllerValue(32700);
    // 32700 differs from the start value, so it ends the wait for the echo and is written to each
    // band.
    EXPECT_TRUE(BandsHold(mPanel, MBC_ACTIVE_THRESHOLD, 0, {32700, 32700, 32700, 32700}));
    EXPECT_FALSE(mPanel->IsLinkEchoPending());
    // From then on the start value counts too.
    link->PostContinuousControllerValue(32600);
    EXPECT_TRUE(BandsHold(mPanel, MBC_ACTIVE_THRESHOLD, 0, {32600, 32600, 32600, 32600}));
    // Beyond the range the kind's ends hold.
    link->PostContinuousControllerRangeAndValue(0, 0xFFFF, 40000);
    // The driver's range was opened to 0 to 0xFFFF along with the value, so the driver's own range
    // does not hold 40000 back. The limit of 33056 has to come from the panel.
    EXPECT_TRUE(BandsHold(mPanel, MBC_ACTIVE_THRESHOLD, 0, {33056, 33056, 33056, 33056}));

    // A drag on a band's gain drags the hidden control: every gain follows.
    const UWORD gains[] = {32600, 32700, 32800, 32900};
    for (int b = 0; b < 4; ++b)
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(UBYTE(cBase::GAIN_PARAM + b), gains[b]));
    }
    // The gains must be at the panel before the drag, since the press takes band 1's 32700 as the
    // hidden control's start.
    ASSERT_TRUE(BandsHold(mPanel, MBC_ACTIVE_GAIN, cBase::GAIN_PARAM, {32600, 32700, 32800, 32900}));
    Drag(mPanel->GetBandControl(MBC_ACTIVE_GAIN, 1), -60,
         [&]
         {
             // The hidden control has its gain range and LM's value before the drag moves it: at
             // its driver, and at the control itself, which the drag moves from its own position
             // (still the threshold's top until the driver's update reaches it, where a drag
             // upwards changes nothing).
             EXPECT_TRUE(Until(
                 [&]
                 {
                     // The control's position is turned back into a word over the gain range. One
                     // word either way is allowed for the rounding between word and floating-point
                     // position.
                     const UWORD shown = cUserControl::GetUWORDForFloat(mPanel->GetHiddenLinkControl()->GetPosition(),
                                                                        32576, 33344, false);
                     return Current(link) == 32700 && link->GetControllerRangeUpper() == 33344 &&
                            std::abs(int(shown) - 32700) <= 1;
                 }))
                 << Current(link) << " " << mPanel->GetHiddenLinkControl()->GetPosition();
         });
    RunEvents();
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_GAIN);
    EXPECT_TRUE(Until(
        [&]
        {
            // How far 60 pixels move the gain depends on the control's scale, so no exact value is
            // expected: only that it rose above 32700 and is the same in all four bands.
            const UWORD first = EngineValue(cBase::GAIN_PARAM);
            return first > 32700 && EngineValue(cBase::GAIN_PARAM + 1) == first &&
                   EngineValue(cBase::GAIN_PARAM + 2) == first && EngineValue(cBase::GAIN_PARAM + 3) == first;
        }))
        << EngineValue(cBase::GAIN_PARAM) << " " << EngineValue(cBase::GAIN_PARAM + 3) << " " << Current(link);

    // To relative mode: the active control is cleared and link values change no band.
    Tap(mPanel->GetRelativeSwitch());
    // Tapping the other mode's switch changes over directly. The link switch has to go off by
    // itself, as the two modes exclude each other.
    EXPECT_EQ(mPanel->GetControlMode(), MBC_CONTROL_RELATIVE);
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_NONE);
    EXPECT_EQ(mPanel->GetLinkSwitch()->GetCurrentState(), 0);
    EXPECT_EQ(mPanel->GetRelativeSwitch()->GetCurrentState(), 1);
    EXPECT_FALSE(mPanel->GetBandControl(MBC_ACTIVE_ATTACK, 1)->IsMouseRedirectingEnabled());
    EXPECT_TRUE(mPanel->GetBandControl(MBC_ACTIVE_GAIN, 1)->IsMouseRedirectingEnabled());
    EXPECT_FALSE(mPanel->GetLinkCaption(0)->isVisibleTo(mPanel->GetAttackReleaseBox(0)));
    link->PostContinuousControllerValue(32100);
    nHolderEngineBeside::Settle();
    RunEvents();
    // 33056 is where the limit left the thresholds earlier. Had the posted 32100 been taken, band
    // 0 would show it here.
    EXPECT_EQ(EngineValue(0), 33056);
    // A connection report of true changes nothing; of false it clears the active control.
    Drag(mPanel->GetBandControl(MBC_ACTIVE_RATIO, 0), 0);
    RunEvents();
    ASSERT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_RATIO);
    mPanel->LinkRelConectionChanged(true);
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_RATIO);
    // Band 0 was pressed and band 3 is asked, to see that the whole row is marked and, after the
    // report of false, unmarked.
    EXPECT_TRUE(mPanel->GetBandControl(MBC_ACTIVE_RATIO, 3)->IsDisplayedAsConnected());
    mPanel->LinkRelConectionChanged(false);
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_NONE);
    EXPECT_FALSE(mPanel->GetBandControl(MBC_ACTIVE_RATIO, 3)->IsDisplayedAsConnected());
    // Back to normal.
    Tap(mPanel->GetRelativeSwitch());
    EXPECT_EQ(mPanel->GetControlMode(), MBC_CONTROL_NORMAL);
    EXPECT_FALSE(mPanel->GetBandControl(MBC_ACTIVE_GAIN, 1)->IsMouseRedirectingEnabled());
}

TEST_F(cThreeBandPanelTest, RelativeModeMovesEveryBandByTheSameStepAndLeavesAttackAndReleaseAlone)
{
    for (int b = 0; b < 3; ++b)
    {
        // The third gain starts at 33300, only 44 below the range's upper end of 33344, so that a
        // step of 100 is cut short for this band alone.
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(UBYTE(cBase::GAIN_PARAM + b), UWORD(b == 0 ? 32600 : b == 1 ? 32700 : 33300)));
    }
    ASSERT_TRUE(BandsHold(mPanel, MBC_ACTIVE_GAIN, cBase::GAIN_PARAM, {32600, 32700, 33300}));
    Tap(mPanel->GetRelativeSwitch());
    ASSERT_EQ(mPanel->GetControlMode(), MBC_CONTROL_RELATIVE);
    // Attack and release keep to their own band: nothing becomes active, the hidden control untouched.
    mPanel->SetActiveBand(2);
    // Band 2 was made active first because its attack control sits in the band's box, which is
    // hidden while another band is selected.
    Drag(mPanel->GetBandControl(MBC_ACTIVE_ATTACK, 2), 0);
    RunEvents();
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_NONE);
    // The reference is still 0, which shows that the press did not prepare the hidden control.
    EXPECT_EQ(mPanel->GetRelativeReferenceValue(), 0);
    EXPECT_FALSE(mPanel->GetBandControl(MBC_ACTIVE_ATTACK, 2)->IsMouseRedirectingEnabled());

    Drag(mPanel->GetBandControl(MBC_ACTIVE_GAIN, 0), 0);
    RunEvents();
    EXPECT_EQ(mPanel->GetActiveBand(), 0);
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_GAIN);
    EXPECT_EQ(mPanel->GetRelativeReferenceValue(), 32600);
    cUserControlDriverWrapper* const relative = mPanel->GetRelativeDriver();
    // The step is taken from the reference value, so the driver must hold 32600 with the gain's
    // range before a new value is posted.
    ASSERT_TRUE(Until([&] { return Current(relative) == 32600 && relative->GetControllerRangeUpper() == 33344; }));
    relative->PostContinuousControllerValue(32700);
    // The step is 32700 - 32600 = 100. The first two bands move by all of it, while the third
    // would reach 33400 and is held at 33344.
    EXPECT_TRUE(BandsHold(mPanel, MBC_ACTIVE_GAIN, cBase::GAIN_PARAM, {32700, 32800, 33344}));
    relative->PostContinuousControllerValue(32600);
    // The step back is counted from where each band is now. The third goes from 33344 to 33244 and
    // not to its original 33300, so what the limit cut off is not given back.
    EXPECT_TRUE(BandsHold(mPanel, MBC_ACTIVE_GAIN, cBase::GAIN_PARAM, {32600, 32700, 33244}));
    // The reference moves along with each value taken, so the next step is measured from the last
    // value and not from the press.
    EXPECT_EQ(mPanel->GetRelativeReferenceValue(), 32600);
    // The static step, as the slot posts it.
    cBase::SetToRelativeValue(mPanel->GetBandDriver(MBC_ACTIVE_GAIN, 2), -1000, 32576, 33344);
    // 33244 - 1000 = 32244 lies below the range, so the lower end 32576 holds. The call names one
    // driver, and the other two bands stay where they are.
    EXPECT_TRUE(BandsHold(mPanel, MBC_ACTIVE_GAIN, cBase::GAIN_PARAM, {32600, 32700, 32576}));
    // A mode change releases the hidden controls and clears the active control; the same mode
    // again changes nothing.
    mPanel->SetControlMode(MBC_CONTROL_RELATIVE);
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_GAIN);
    mPanel->SetControlMode(MBC_CONTROL_NORMAL);
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_NONE);
    EXPECT_EQ(TakeErrors(), "");
}

// ---------------------------------------------------------------- with the external controller

// Records releases; with mStall it leaves the system builder busy, as a builder that waits on a
// peer that does not answer.
class cStallingExternalManager : public cExternalControllerManagerBase
{
public:
    const char* GetExternalControlNetObjectName() override { return "Probe Rotary"; }
    void InitialEnquiryComplete() override {}
    void DisconnectWidget(QObject* widget) override
    {
        // The release is recorded before the stall is looked at, so a stalled one counts as well.
        mReleased.push_back(widget);
        if (mStall)
        {
            // Returning without the base class leaves the widget bound and the builder busy.
            // Whoever sets mStall has to call ExitBusy afterwards, or later waits on the builder
            // would run into it.
            gSystemBuilder->EnterBusy();
            return;
        }
        cExternalControllerManagerBase::DisconnectWidget(widget);
    }
    // Tells the tests whether a release was asked for. The pointers are not owned and are not
    // followed here.
    std::vector<QObject*> mReleased;
    bool mStall = false;
};

// Builds the form itself, because the form's control data must carry the external manager from the
// start. The panel comes about as in use: the program is sent to the engine and the form replaces
// its front panel in answer.
class cExternalControlPanelTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ASSERT_NE(Rack(), nullptr);
        // Starting from empty units means that the compressor panel found below was made for the
        // program this test sends.
        ASSERT_NO_FATAL_FAILURE(EmptyAllUnits());
        nHolderEngineBeside::Settle();
        cScreenScaling::SetScalingFactor(1.0);
        mForm = new cFXForm(cControlData(&mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
        mHolder->setParent(mWindow);
        mHolder->show();
        ShowWindow(QSize(1160, 892));
        mHolder->AboutToShowForm();
        RunEvents();
        // Sent only once the form is shown, so that the form has to follow the engine's change and
        // not merely read it when it is made.
        ASSERT_NO_FATAL_FAILURE(SendProgram(0, kFourBandProgram));
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                QCoreApplication::processEvents();
                // The cast gives null for as long as the form still shows a panel of another
                // class, which is what the wait goes by.
                mPanel = qobject_cast<cFour*>(mForm->GetFrontPanel(0));
                return mPanel != nullptr;
            }));
        // The panel's links are made after the panel itself. Waiting for them here keeps the
        // builder's work on them out of the tests, which look at its busy state.
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        nHolderEngineBeside::Settle();
        TakeErrors();
    }
    void TearDown() override
    {
        // Runs only when a test ended with the stall still on. A test that finishes its stall
        // clears mStall itself, so ExitBusy is not called a second time.
        if (gSystemBuilder != nullptr && mManager->mStall)
        {
            gSystemBuilder->ExitBusy();
        }
        // The holder is a child of mWindow, and a Qt parent deletes its children. Deleting it
        // while the window still stands takes it off the window's list, so it cannot be deleted
        // twice.
        delete mHolder;
        mHolder = nullptr;
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
        EmptyAllUnits();
    }

    static bool Until(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&]
            {
                QCoreApplication::processEvents();
                return condition();
            });
    }

    // The record owns and deletes it.
    cStallingExternalManager* const mManager = new cStallingExternalManager;
    // Declared after mManager because it is initialised with it, and members are made in order of
    // declaration. As a member it also outlives the form and holder that use it, which TearDown
    // deletes.
    cControlData::cControlDataInternal mRecord{mManager,
                                               cControlData::tControlFlags(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK),
                                               nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cFXForm* mForm = nullptr;
    cFour* mPanel = nullptr;
};

TEST_F(cExternalControlPanelTest, ModesSuspendTheBandControlsAndAPressBindsTheHiddenControl)
{
    // Without an external manager in the control data the panel would use mouse redirection, and
    // the checks below would test the wrong path.
    ASSERT_TRUE(mPanel->HasExternalControl());
    mPanel->SetControlMode(MBC_CONTROL_LINK);
    for (int b = 0; b < 4; ++b)
    {
        // No redirection on this screen: the band controls are kept from the controller instead.
        EXPECT_FALSE(mPanel->GetBandControl(MBC_ACTIVE_GAIN, b)->IsMouseRedirectingEnabled());
        // The spy has to exist before the request is made. A suspended control swallows the
        // request, so no signal may come out although the call itself is allowed.
        QSignalSpy requests(mPanel->GetBandControl(MBC_ACTIVE_ATTACK, b), &cUserControl::ConnectionRequested);
        mPanel->GetBandControl(MBC_ACTIVE_ATTACK, b)->PublicRequestConnection();
        EXPECT_TRUE(requests.isEmpty()) << b;
    }
    mPanel->Band1ThresholdPressed();
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_THRESHOLD);
    // The press is handled at once but the binding is made by messages, so the manager's widget is
    // polled.
    EXPECT_TRUE(Until([&] { return mManager->GetWidget() == mPanel->GetHiddenLinkControl(); }));
    // Another kind while bound: released, then bound again for the new kind.
    mManager->mReleased.clear();
    mPanel->Band2GainPressed();
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_GAIN);
    EXPECT_FALSE(mManager->mReleased.empty());
    // The panel waits for the builder between release and new binding. Zero here says that the
    // builder became idle in time; the stalled press in the next test counts one.
    EXPECT_EQ(mPanel->GetBuilderWaitTimeouts(), 0);
    EXPECT_TRUE(Until([&] { return mManager->GetWidget() == mPanel->GetHiddenLinkControl(); }));
    // The gain's range reaches the driver by a message, after the binding.
    EXPECT_TRUE(Until([&] { return mPanel->GetLinkDriver()->GetControllerRangeLower() == 32576; }))
        << mPanel->GetLinkDriver()->GetControllerRangeLower();
    // The large graph lets go of the band panels' controls and the hidden ones.
    mManager->mReleased.clear();
    QSignalSpy released(mPanel->GetHiddenLinkControl(), &cUserControl::DisconnectionRequested);
    mPanel->ToggleGraphMode();
    // The count adds up over both toggles: entering the large graph asks for one release, and
    // going back to the small one must not ask for another.
    EXPECT_EQ(released.count(), 1);
    mPanel->ToggleGraphMode();
    EXPECT_EQ(released.count(), 1);
    // The normal mode lifts the suspension.
    mPanel->SetControlMode(MBC_CONTROL_NORMAL);
    QSignalSpy requests(mPanel->GetBandControl(MBC_ACTIVE_ATTACK, 0), &cUserControl::ConnectionRequested);
    mPanel->GetBandControl(MBC_ACTIVE_ATTACK, 0)->PublicRequestConnection();
    // The same request that was swallowed in link mode now comes through.
    EXPECT_EQ(requests.count(), 1);
}

TEST_F(cExternalControlPanelTest, APressWaitsForABusyBuilderOnlySoLongThenTracesAndGoesOn)
{
    mPanel->SetControlMode(MBC_CONTROL_LINK);
    // The stall sits in DisconnectWidget, which is reached only when something is bound. This
    // first press provides the binding that the second press has to release.
    mPanel->Band0ReleasePressed();
    ASSERT_TRUE(Until([&] { return mManager->GetWidget() == mPanel->GetHiddenLinkControl(); }));
    // The binding's links are still being made; the builder clears its busy flag when they are
    // done, which would end the stall below early.
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    TakeErrors();
    mManager->mStall = true;
    // A different kind while bound: the panel releases the hidden control, the manager leaves the
    // builder busy, and the panel waits until its limit. The call returns only after that, with
    // the timeout counted and traced.
    mPanel->Band3AttackPressed();
    // Matches the EnterBusy made in DisconnectWidget during the press. It comes before mStall is
    // cleared, so TearDown finds nothing left to undo.
    gSystemBuilder->ExitBusy();
    mManager->mStall = false;
    EXPECT_EQ(mPanel->GetBuilderWaitTimeouts(), 1);
    // Giving up the wait does not give up the press: the new kind still becomes active.
    EXPECT_EQ(mPanel->GetActiveControl(), MBC_ACTIVE_ATTACK);
    const std::string errors = TakeErrors();
    EXPECT_NE(errors.find("stayed busy"), std::string::npos) << errors;
}
// ---------------------------------------------------------------- the graph's meter object

// A message to a local object as the metering repeater (or a peer) sends it.
void SendToLocal(const std::string& name, UWORD method, const std::vector<UBYTE>& data)
{
    cJVNetMessage message;
    {
        // The object is looked up and its handle read under the poll lock, and the lock is let go
        // before the message is sent. A failed ASSERT here only leaves this function, which is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        ASSERT_NE(object, nullptr) << name;
        message.mDestination = object->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = method;
    for (const UBYTE byte : data)
    {
        message.AppendDataBufferUBYTE(byte);
    }
    SyscallSendMessage(message);
}

// The repeater's inform entries for a meter point of unit 1.
UWORD RepeaterInforms(int meterType)
{
    const std::string repeater = cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
    cSyscallMessagesPollLocker pollLock;
    cNetObject* const object = nVXBoxTest::FindLocal(repeater);
    // 0xFFFF stands for a missing repeater, so that it cannot be taken for a repeater with an
    // empty list, which gives 0.
    return object != nullptr
               ? object->GetNumberOfInformListItems(cMeteringUtility::GetParamPoint(eMeterType(meterType), 0))
               : UWORD(0xFFFF);
}

TEST_F(cFourBandPanelTest, TheGraphsMeterObjectTakesEachBandsValueOnceAndIgnoresShortMessages)
{
    const std::string name =
        cControlData::ApplyPrefix(nTouchScreen::Left, (std::string(mPanel->GetUnitName()) + " 1 Meter Netobject").c_str())
            .Text();
    cMultiBCompMeterNetObject* const meter = mPanel->GetGraph()->GetGainCurveView()->GetMeterObject();
    ASSERT_NE(meter, nullptr);
    // Read before any message is sent, because the checks below count down from wherever the
    // object happens to stand.
    const UBYTE countdown = meter->GetStartUpCountdown();
    // One cycle of the four bands: each value taken, the start-up countdown one less.
    for (int b = 0; b < 4; ++b)
    {
        // The bands get -256, -512, -768 and -1024, so a value stored under the wrong band shows
        // up. They travel as two's complement with the high byte first: -256 is 0xFF00, sent as
        // 0xFF, 0x00. The method number 256 + b picks the band.
        const UWORD value = UWORD(SWORD(-256 * (b + 1)));
        ASSERT_NO_FATAL_FAILURE(SendToLocal(name, UWORD(256 + b), {UBYTE(value >> 8), UBYTE(value & 0xFF)}));
    }
    // Band 3's value is the last one sent, so once it has arrived the other bands and the
    // countdown are read without a further wait.
    ASSERT_TRUE(WaitUntil([&] { return meter->GetMeterValue(3) == -1024; }));
    EXPECT_EQ(meter->GetMeterValue(0), -256);
    EXPECT_EQ(meter->GetStartUpCountdown(), countdown - 1);
    // Shorter than a word: traced, nothing stored, no count toward a cycle.
    TakeErrors();
    ASSERT_NO_FATAL_FAILURE(SendToLocal(name, 256, {0x7F}));
    std::string errors;
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            // TakeErrors hands over the text and empties it, so the pieces are added up; otherwise
            // a trace split over two polls could be missed.
            errors += TakeErrors();
            return errors.find("with 1 data bytes ignored") != std::string::npos;
        }));
    // Still the value of the first cycle: the single byte 0x7F was not taken as half of a word.
    EXPECT_EQ(meter->GetMeterValue(0), -256);
    for (int b = 0; b < 4; ++b)
    {
        ASSERT_NO_FATAL_FAILURE(SendToLocal(name, UWORD(256 + b), {0xFF, 0x00}));
    }
    // Another full cycle lowers the countdown once more, so the object goes on counting after the
    // message it ignored.
    ASSERT_TRUE(WaitUntil([&] { return meter->GetStartUpCountdown() == countdown - 2; }));
}

TEST_F(cFourBandPanelTest, ARebuiltPanelsMeterLinksAreOnePerMeterAtTheRepeater)
{
    // FX meter slots 0 to 3 feed the threshold meters (and 0, 1 the tap meters), 4 to 7 the graph.
    std::vector<UWORD> built;
    for (int type = 31; type <= 38; ++type)
    {
        // Types 31 to 38 fill places 0 to 7, so built[4] is type 35, the first of the graph's
        // meters.
        built.push_back(RepeaterInforms(type));
    }
    // At least one entry must be there, or the count of built[4] - 1 expected after the panel is
    // gone could never be reached.
    EXPECT_GE(built[4], 1);
    // A link left behind by a rebuild would raise the counts, and a second round shows whether
    // they keep growing.
    for (int round = 0; round < 2; ++round)
    {
        // Program 0 puts the empty rack in the unit, which makes the form drop the compressor's
        // panel.
        ASSERT_NO_FATAL_FAILURE(SendProgram(0, 0));
        ASSERT_TRUE(Until([&] {
            return mForm->GetFrontPanel(0) != nullptr && mForm->GetFrontPanel(0)->GetFXUnitType() == FX_UNIT_EMPTY_RACK;
        }));
        // The old panel's deferred deletion queues its unlinks: settle first, then let the
        // builder finish them; the repeater takes each removal by a message of its own.
        nHolderEngineBeside::Settle();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        // Exactly one less: the panel had a single link to this meter, and any other listeners at
        // the repeater keep theirs.
        EXPECT_TRUE(Until([&] { return RepeaterInforms(35) == built[4] - 1; })) << RepeaterInforms(35);
        ASSERT_NO_FATAL_FAILURE(SendProgram(0, kFourBandProgram));
        ASSERT_TRUE(Until([&] { return qobject_cast<cFour*>(mForm->GetFrontPanel(0)) != nullptr; }));
        nHolderEngineBeside::Settle();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        std::vector<UWORD> rebuilt;
        EXPECT_TRUE(Until(
            [&]
            {
                // Emptied on each poll; otherwise the list would grow beyond eight entries and
                // never equal the first one.
                rebuilt.clear();
                for (int type = 31; type <= 38; ++type)
                {
                    rebuilt.push_back(RepeaterInforms(type));
                }
                return rebuilt == built;
            }))
            << round;
        // Compared once more outside the wait so that a failure prints both lists and not only
        // that the time ran out.
        EXPECT_EQ(rebuilt, built) << round;
    }
    // The fixture's pointer still refers to the panel that the first round removed. It is set to
    // the present one so that nothing after the test body uses a deleted object.
    mPanel = qobject_cast<cFour*>(mForm->GetFrontPanel(0));
}

} // namespace
