// The FX PEQ panel in a real X server beside the in-process engine: its switches and boxes reach the
// FX return's PEQ intermediate, the engine's band types come back to the type switches and the band
// visibility, and its two views survive hiding.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/ParametricEQIntermediate.h"
#include "TouchScreen/Forms/FX/EQTypeSwitchDriver.h"
#include "TouchScreen/Forms/FX/FXPEQObject.h"
#include "tests/QtGUIComponents/FormTestSupport.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace
{
using namespace nFXFormTest;
// The twelfth return is used for the panel made inside a test. The fixture's own panel is linked
// to the first, so the two never mix in one subscriber count.
constexpr const char* kFirstReturnPEQ = "Parametric EQ, FX Return 01 - Intermediate";
constexpr const char* kLastReturnPEQ = "Parametric EQ, FX Return 12 - Intermediate";
// These parameters carry the band types of the two outer bands: 4114 goes with band index 0 and
// 4117 with band index 3 throughout the tests.
constexpr UWORD kLowType = 4114;
constexpr UWORD kHighType = 4117;

// Each row is checked in both directions, so a state and its type must invert each other. For the
// three-state low switch, state 2 gives type 4 and type 4 gives state 2; the two-state low switch
// has the same type at state 0.
TEST(cEQTypeSwitchDriverTable, MapsStatesToTypesAndBack)
{
    using E = cEQTypeSwitchDriver;
    struct sCase
    {
        E::eEQFrequency mFrequency;
        UBYTE mState;
        UBYTE mType;
    };
    for (const sCase& test : {sCase{E::LOW_FREQUENCY, 0, 1}, sCase{E::LOW_FREQUENCY, 1, 0}, sCase{E::LOW_FREQUENCY, 2, 4},
                              sCase{E::HIGH_FREQUENCY, 0, 2}, sCase{E::HIGH_FREQUENCY, 1, 0},
                              sCase{E::HIGH_FREQUENCY, 2, 3}, sCase{E::LOW_TWO_STATE, 0, 4},
                              sCase{E::LOW_TWO_STATE, 1, 6}, sCase{E::HIGH_TWO_STATE, 0, 3},
                              sCase{E::HIGH_TWO_STATE, 1, 7}})
    {
        SCOPED_TRACE(testing::Message() << test.mFrequency << "/" << int(test.mState));
        EXPECT_EQ(E::TypeForState(test.mFrequency, test.mState), test.mType);
        EXPECT_EQ(E::StateForType(test.mFrequency, test.mType), test.mState);
    }
    // Types a switch cannot show put it in state 0; an unknown band kind reads 0.
    for (UBYTE type : {2, 3, 5, 7})
    {
        EXPECT_EQ(E::StateForType(E::LOW_FREQUENCY, type), 0) << int(type);
    }
    // Type 4 is a real state of the low switch but not of the high one, so the fallback depends on
    // the band kind and not on the type alone.
    EXPECT_EQ(E::StateForType(E::HIGH_FREQUENCY, 4), 0);
    EXPECT_EQ(E::TypeForState(E::eEQFrequency(9), 1), 0);
    EXPECT_EQ(E::StateForType(E::eEQFrequency(9), 4), 0);
}

// Builds one panel for unit 0 inside a form and its holder, linked to the engine. SetUp waits for
// whatever types the engine holds at that moment, so a test must not count on a particular
// starting type and has to set the one it needs.
class cFXPEQObjectTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        // The record owns and deletes the manager.
        mManager = new cProbeExternalManager();
        mRecord = new cControlData::cControlDataInternal(mManager, {}, nTouchScreen::Left, nullptr, nullptr);
        mForm = new cRecordingForm(cControlData(mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(mRecord), mForm, QSize(1160, 892));
        mHolder->setParent(mWindow);
        mHolder->show();
        ShowWindow(QSize(1160, 892));
        // Counted before the panel exists, because the panel's own links raise the number.
        // TearDown waits for exactly this value to return.
        mBaseline = Subscribers(kFirstReturnPEQ, kLowType);
        mPanel = new cFXPEQObject(mForm, UBYTE(0));
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        // The engine's current types are on their way to the switches once the links are made.
        ASSERT_TRUE(WaitEvents([this] {
            return mPanel->GetShelfSwitch(false)->GetCurrentState() ==
                       cEQTypeSwitchDriver::StateForType(cEQTypeSwitchDriver::LOW_FREQUENCY, UBYTE(EngineType(0))) &&
                   mPanel->GetShelfSwitch(true)->GetCurrentState() ==
                       cEQTypeSwitchDriver::StateForType(cEQTypeSwitchDriver::HIGH_FREQUENCY, UBYTE(EngineType(3)));
        }));
        RunEvents();
        TakeErrors();
    }
    void TearDown() override
    {
        // The form and the panel go with the holder, so neither is deleted separately. The record
        // comes later because the holder and the form were built on it.
        delete mHolder;
        nHolderEngineBeside::Settle();
        // The engine hears of the deleted drivers by message; the next panel's must not meet them.
        EXPECT_TRUE(WaitEvents([this] { return Subscribers(kFirstReturnPEQ, kLowType) == mBaseline; }));
        delete mRecord;
        cWidgetTest::TearDown();
    }

    // Returns null when the name is not found or belongs to something other than a parametric EQ.
    // Otherwise the result points into the caller's own copy, so it stays usable after the poll
    // lock is released.
    static const cParametricEQIntermediate::sBand* Band(const char* name, UBYTE band, cParametricEQIntermediate::sBand& copy)
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const peq = dynamic_cast<cParametricEQIntermediate*>(nVXBoxTest::FindLocal(name));
        if (peq == nullptr)
        {
            return nullptr;
        }
        // Copied while the lock is held; a pointer into the intermediate itself would be read
        // after the lock had gone.
        copy = peq->GetBand(band);
        return &copy;
    }
    static ULONG EngineType(UBYTE band)
    {
        cParametricEQIntermediate::sBand copy;
        // The fallback equals none of the types the tests wait for, so a missing intermediate
        // makes such a wait fail instead of matching by chance.
        return Band(kFirstReturnPEQ, band, copy) != nullptr ? copy.mType : 0xDEAD;
    }
    // The band type as a peer would set it on the intermediate.
    static void SendType(UWORD parameter, UBYTE type) { SendByte(kFirstReturnPEQ, parameter, type); }

    cProbeExternalManager* mManager = nullptr;
    UWORD mBaseline = 0;
    cControlData::cControlDataInternal* mRecord = nullptr;
    cRecordingForm* mForm = nullptr;
    cFormHolder* mHolder = nullptr;
    cFXPEQObject* mPanel = nullptr;
};

TEST_F(cFXPEQObjectTest, IsBuiltHiddenAndNamedAfterItsUnit)
{
    EXPECT_EQ(mPanel->GetFXUnit(), 0);
    // The unit index counts from 0 and the displayed name from 1.
    EXPECT_EQ(mPanel->GetNamePrefix(), QByteArray("FX 1"));
    EXPECT_TRUE(mPanel->isHidden());
    EXPECT_TRUE(mPanel->GetGraph()->isHidden());
    EXPECT_TRUE(mPanel->GetInOutSwitch()->isHidden());
    EXPECT_EQ(mPanel->size(), QSize(1029, 362));
    EXPECT_GE(Subscribers(kFirstReturnPEQ, kLowType), 3) << "switch, visibility and graph";
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cFXPEQObjectTest, ShelfSwitchStatesReachTheEngineAsBandTypes)
{
    mPanel->GetShelfSwitch(false)->SetState(2);
    // The type is polled while events run, since the change does not have to be in the engine when
    // SetState returns.
    EXPECT_TRUE(WaitEvents([] { return EngineType(0) == 4; })) << EngineType(0);
    mPanel->GetShelfSwitch(true)->SetState(2);
    EXPECT_TRUE(WaitEvents([] { return EngineType(3) == 3; })) << EngineType(3);
    mPanel->GetShelfSwitch(false)->SetState(1);
    EXPECT_TRUE(WaitEvents([] { return EngineType(0) == 0; })) << EngineType(0);
}

// Follows a full round trip: a type sent to the engine moves the switch to state 0, and the switch
// answers with that state's type. Type 7 on the low band therefore ends as type 1, and type 5 on
// the high band as type 2.
TEST_F(cFXPEQObjectTest, AnUnshowableEngineTypeComesBackAsStateZerosType)
{
    struct sCase
    {
        UWORD mParameter;
        UBYTE mBand;
        UBYTE mSent;
        ULONG mBack;
    };
    for (const sCase& test : {sCase{kLowType, 0, 2, 1}, sCase{kLowType, 0, 7, 1}, sCase{kHighType, 3, 5, 2}})
    {
        SCOPED_TRACE(testing::Message() << test.mParameter << " " << int(test.mSent));
        // To the bell (state 1) first, so that the switch has somewhere to come back from.
        cSwitchWidget* const button = mPanel->GetShelfSwitch(test.mBand == 3);
        // Starting from state 2 makes the following type 0 a real change for both the switch and
        // the engine, whatever the previous row left behind.
        button->SetState(2);
        ASSERT_TRUE(WaitEvents([&] { return EngineType(test.mBand) == (test.mBand == 3 ? 3u : 4u); }));
        // A fatal assertion in a helper returns only from that helper; the wrapper makes it end
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(SendType(test.mParameter, 0));
        ASSERT_TRUE(WaitEvents([&] { return button->GetCurrentState() == 1 && EngineType(test.mBand) == 0; }));
        ASSERT_NO_FATAL_FAILURE(SendType(test.mParameter, test.mSent));
        EXPECT_TRUE(WaitEvents([&] {
            return mPanel->GetShelfSwitch(test.mBand == 3)->GetCurrentState() == 0 &&
                   EngineType(test.mBand) == test.mBack;
        })) << EngineType(test.mBand);
    }
}

TEST_F(cFXPEQObjectTest, PassTypesHideWidthAndGainOfTheOuterBands)
{
    mPanel->show();
    mPanel->Show();
    struct sCase
    {
        UWORD mParameter;
        UBYTE mBand;
        UBYTE mType;
        bool mWidth;
        bool mGain;
    };
    // The flags say what stays visible. Types 4 and 3 remove both boxes, type 1 removes only the
    // width, and type 0 shows both.
    for (const sCase& test : {sCase{kLowType, 0, 4, false, false}, sCase{kLowType, 0, 0, true, true},
                              sCase{kLowType, 0, 1, false, true}, sCase{kHighType, 3, 3, false, false},
                              sCase{kHighType, 3, 0, true, true}})
    {
        SCOPED_TRACE(testing::Message() << test.mParameter << " " << int(test.mType));
        ASSERT_NO_FATAL_FAILURE(SendType(test.mParameter, test.mType));
        EXPECT_TRUE(WaitEvents([&] {
            // The comparison is inverted because isHidden is the opposite of the flag: for type 4
            // mWidth is false, so isHidden must be true. The band highlight is enabled exactly
            // when the gain box is shown.
            return mPanel->GetWidthBox(test.mBand)->isHidden() != test.mWidth &&
                   mPanel->GetGainBox(test.mBand)->isHidden() != test.mGain &&
                   mPanel->GetBandHighlight(test.mBand)->isEnabled() == test.mGain;
        })) << mPanel->GetWidthBox(test.mBand)->isHidden() << mPanel->GetGainBox(test.mBand)->isHidden()
            << mPanel->GetBandHighlight(test.mBand)->isEnabled();
        EXPECT_FALSE(mPanel->GetFrequencyBox(test.mBand)->isHidden());
    }
}

TEST_F(cFXPEQObjectTest, HideThenShowReturnsToTheSwitchedView)
{
    mPanel->show();
    mPanel->Show();
    RunEvents();
    // State 0 is the Param view: the band panels.
    EXPECT_TRUE(mPanel->GetGraph()->isHidden());
    EXPECT_FALSE(mPanel->GetBandPanel(1)->isHidden());
    mPanel->GetGraphParamSwitch()->SetState(1);
    RunEvents();
    EXPECT_FALSE(mPanel->GetGraph()->isHidden());
    EXPECT_TRUE(mPanel->GetBandPanel(1)->isHidden());
    // The view hides the panel around the shelf switch, so the parent is asked; isHidden on the
    // switch would report only its own flag.
    EXPECT_TRUE(mPanel->GetShelfSwitch(false)->parentWidget()->isHidden());
    mPanel->Hide();
    EXPECT_TRUE(mPanel->GetGraph()->isHidden());
    EXPECT_TRUE(mPanel->GetInOutSwitch()->isHidden());
    EXPECT_TRUE(mPanel->GetMeter(true)->isHidden());
    // The view switch keeps its own flag through Hide, unlike the graph, the meter and the in/out
    // switch.
    EXPECT_FALSE(mPanel->GetGraphParamSwitch()->isHidden());
    mPanel->Show();
    RunEvents();
    // Show goes back to the view chosen by the switch, still in state 1, and not to the band
    // panels.
    EXPECT_FALSE(mPanel->GetGraph()->isHidden());
    EXPECT_TRUE(mPanel->GetBandPanel(1)->isHidden());
    EXPECT_FALSE(mPanel->GetInOutSwitch()->isHidden());
    // Drawn: the graph shows more than one colour.
    const QImage shot = mPanel->grab().toImage();
    QSet<QRgb> colours;
    // Samples one row near mid-height, at most 100 pixels from x = 200 to 893, and stops early at
    // three colours. A blank area would yield a single colour and fail the check for two.
    for (int x = 200; x < 900 && colours.size() < 3; x += 7)
    {
        colours.insert(shot.pixel(x, 180));
    }
    EXPECT_GE(colours.size(), 2);
}

TEST_F(cFXPEQObjectTest, APanelWithANameAndNoUnitMakesNoLinks)
{
    const UWORD before = Subscribers(kLastReturnPEQ, kLowType);
    auto* const named = new cFXPEQObject(mForm, "Insert A");
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(named->GetNamePrefix(), QByteArray("Insert A FX"));
    EXPECT_EQ(named->GetFXUnit(), cFXPEQObject::kNoUnit);
    EXPECT_EQ(Subscribers(kLastReturnPEQ, kLowType), before);
    // Assigning a unit is what creates the links: index 11 is the twelfth return, whose count must
    // now rise.
    named->SetFXUnit(11);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_GT(Subscribers(kLastReturnPEQ, kLowType), before);
    // Deleted here and not left to the form, so that the fall in the count can be checked within
    // the test.
    delete named;
    nHolderEngineBeside::Settle();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_TRUE(WaitEvents([&] { return Subscribers(kLastReturnPEQ, kLowType) == before; }));
}

// A higher count afterwards would mean old links were left behind, a lower one that some were not
// made again. A second parameter is counted so that the check does not rest on the band type
// alone.
TEST_F(cFXPEQObjectTest, SettingTheSameUnitRemakesEveryLinkOnce)
{
    const UWORD before = Subscribers(kFirstReturnPEQ, kLowType);
    const UWORD gainBefore = Subscribers(kFirstReturnPEQ, 4102);
    mPanel->SetFXUnit(0);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(Subscribers(kFirstReturnPEQ, kLowType), before);
    EXPECT_EQ(Subscribers(kFirstReturnPEQ, 4102), gainBefore);
    // Equal counts do not show that the new links carry data, so a switch change is sent through
    // them too.
    mPanel->GetShelfSwitch(false)->SetState(2);
    EXPECT_TRUE(WaitEvents([] { return EngineType(0) == 4; }));
}
} // namespace
