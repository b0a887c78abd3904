// User-control drivers: a control bound by name to a probe engine parameter over a real
// registry, action ticks and system builder follows it and moves it, for the four controller
// types; a move no tick has sent outliving a value received before the tick; the delta
// acceleration, the settle of the delayed kind, the non-linear table, the wrapper's refusals and
// its driver's lifetime.
#include "tests/QtGUIComponents/ProbeEngineParameters.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Drivers/NonLinearContCntrDriver.h"
#include "QtGUIComponents/Drivers/NonLinearContCntrNetObject.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/DelayedContinuousControllerWithDelta.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/UserControlCCDeltaDriver.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/UserControlNonLinearCCDriverQObject.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/NonLinearLookup.h"
#include "JVNet/Core/RegistryRouter.h"

#include <QPointer>
#include <QSignalSpy>

#include <functional>
#include <vector>

namespace
{
// The least leaf of a control: stores positions as the rotaries and faders do.
class cProbeControl : public cUserControl
{
public:
    explicit cProbeControl(QWidget* parent) : cUserControl({}, parent) {}
    // Plays the user's move: it stores through UpdateToPos and then signals. Tests that call
    // UpdateToPos directly change the position without the signal.
    void SetCurrentPos(float position) override
    {
        const float before = GetPosition();
        UpdateToPos(position);
        // Compares the stored positions, not the argument: at 1.0 a move to 1.5 is bounded back to
        // 1.0 and signals nothing.
        if (GetPosition() != before)
        {
            emit PositionChanged(GetPosition());
        }
    }
    void UpdateToPos(float position) override
    {
        ++mUpdates;
        StorePosition(qBound(0.0f, position, 1.0f));
    }
    void BeginGesture(QPoint) override {}
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}
    // Opens or closes a drag without moving, so a test can change the touched state while the
    // position stands still.
    void Touch(bool touched) { touched ? BeginDragGesture() : EndDragGesture(); }

    int mUpdates = 0;
};

// Counts what the drivers tell the hardware-controller manager.
class cCountingManager : public cExternalControllerManagerBase
{
public:
    const char* GetExternalControlNetObjectName() override { return "Probe Rotary"; }
    void InitialEnquiryComplete() override {}
    void ConnectWidget(QObject*, const char*, UWORD, UWORD, eControlType) override {}
    void DisconnectWidget(QObject*) override {}
    // Keeps a list and not a flag, so a widget reported twice shows as a size of 2.
    void WidgetDriverDeleted(QObject* widget) override { mDeleted.push_back(widget); }
    std::vector<QObject*> mDeleted;
};

// A real rotary or fader on which the user's hand lands just as a value from the network is
// stored: the gesture's move comes between the driver's store and whatever the syscall thread does
// after it, as a move on the GUI thread can.
template <typename tLeaf>
class cHandOnArrival : public tLeaf
{
public:
    explicit cHandOnArrival(QWidget* parent) : tLeaf({}, parent) {}
    // Stores the arriving value first and then lets the hand move, all inside the driver's own
    // call. When the driver regains control the position is already the user's, not the one it has
    // just written.
    void UpdateToPos(float position) override
    {
        tLeaf::UpdateToPos(position);
        if (mMoveTo >= 0.0f)
        {
            const float move = mMoveTo;
            // Disarmed before the move, since a SetCurrentPos that stores through UpdateToPos
            // would come back in here and move again without end.
            mMoveTo = -1.0f;
            this->SetCurrentPos(move);
        }
    }

    // Where the hand goes on the next store, used once. Negative means no move is armed, as 0 is a
    // position a user can choose.
    float mMoveTo = -1.0f;
};

// The wrappers are given its address, so it has to live longer than all of them; at namespace
// scope it does.
const cJVCCFormat kNumberFormat;

class ControllerDriverTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The registry and builder come first, because the wrappers a test makes register by name
        // and link through them.
        cRegistryWithBuilderFixture::SetUp();
        mWindow = new QWidget();
        mWindow->resize(300, 200);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow));
    }
    void TearDown() override
    {
        // The window takes its controls with it, and the wrappers still parented to them, so it
        // must go while the registry those wrappers registered with still exists. Events left over
        // are run before the base tears that down.
        delete mWindow;
        QCoreApplication::processEvents();
        cRegistryWithBuilderFixture::TearDown();
        // Set after the base's TearDown so that this logger is the one left installed for the next
        // test.
        cEventLoggerInterface::SetInstance(&WidgetTestErrors());
    }
    // The window owns the control. A wrapper on the test's stack therefore goes first, and the
    // control follows in TearDown.
    cProbeControl* Control()
    {
        auto* const control = new cProbeControl(mWindow);
        control->setGeometry(10, 10, 80, 80);
        return control;
    }
    static void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }
    // Links the wrapper's value both ways with the probe's and lets the builder finish.
    static void LinkBothWays(cUserControlDriverWrapper& wrapper, const char* probe)
    {
        Tick();
        wrapper.Link(probe, M_CONTINUOUS_CONTROLLER_VALUE, 0, true);
        // Link only starts the work. Delivering the messages and ticking twice lets it finish,
        // after which the control shows the probe's value; callers then clear mWrites so that
        // traffic from linking is not counted.
        DeliverAll();
        Ticks(2);
        // A fatal failure in a helper leaves the helper alone; the test goes on and fails at its
        // own position check.
        ASSERT_FALSE(gSystemBuilder->IsBusy());
    }
    static QByteArray RangePayload(UWORD minimum, UWORD maximum, bool levelType, UWORD value)
    {
        // Order of the range message: minimum, maximum, one level-type byte that is 0xFF or 0,
        // then the current value.
        return Word(minimum) + Word(maximum) + Bytes({levelType ? 0xFF : 0}) + Word(value);
    }

    // The engine moves a bound control while the user's hand lands on it, then moves it alone.
    template <typename tLeaf>
    void HandLandsAsTheEngineValueArrives(const char* name, cUserControl::eContinuousControllerType type)
    {
        cProbeParameter engine("Probe Engine Send", 0, 1000);
        // Setting mValue is all it takes to change the parameter; the next ticks notice it and
        // pass it on.
        engine.mValue = 250;
        auto* const control = new cHandOnArrival<tLeaf>(mWindow);
        control->setGeometry(10, 10, 80, 80);
        cUserControlDriverWrapper wrapper(&kNumberFormat, control, name, 0, 1000, false, nullptr, type);
        LinkBothWays(wrapper, "Probe Engine Send");
        ASSERT_FLOAT_EQ(control->GetPosition(), 0.25f);
        engine.mWrites.clear();

        // The driver stores 400 as 0.4 and the hand goes to 0.7 before the store returns. If the
        // driver then noted the control's position as already sent, 700 would be lost; if it noted
        // it too early, a value could go out twice. Exactly one 700 is right.
        control->mMoveTo = 0.7f;
        engine.mValue = 400;
        Ticks(3);
        EXPECT_FLOAT_EQ(control->GetPosition(), 0.7f);
        EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{700}));

        // The hand is no longer armed, so this is a plain received value: the control follows to
        // 0.1 and the list of writes stays as it was.
        engine.mValue = 100;
        Ticks(3);
        EXPECT_FLOAT_EQ(control->GetPosition(), 0.1f);
        EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{700}));
    }

    QWidget* mWindow = nullptr;
};

TEST_F(ControllerDriverTest, LinearControlFollowsTheParameterAndSendsAtMostOneValueATick)
{
    // Declared before the wrapper, so at the end of the scope the wrapper is destroyed while the
    // parameter it is linked to still exists.
    cProbeParameter engine("Probe Engine Gain", 0, 1000);
    engine.mValue = 250;
    cProbeControl* const control = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Gain", 0, 1000, false, nullptr,
                                      cUserControl::LINEAR);
    // The name the wrapper registers under also becomes the control's object name.
    EXPECT_EQ(control->objectName(), QStringLiteral("Widget Test Gain"));
    EXPECT_EQ(control->GetContinuousControllerType(), cUserControl::LINEAR);
    LinkBothWays(wrapper, "Probe Engine Gain");
    EXPECT_FLOAT_EQ(control->GetPosition(), 0.25f);
    engine.mWrites.clear();

    // A fast gesture between two ticks gives one message with where it ended.
    for (float position : {0.5f, 0.6f, 0.7f, 0.8f})
    {
        // No tick runs between these moves, so 500, 600 and 700 are overwritten before anything
        // reads them, and one message with 0.8 * 1000 = 800 goes out.
        control->SetCurrentPos(position);
    }
    Tick();
    EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{800}));
    // A control at rest repeats nothing, however many ticks pass.
    Ticks(3);
    EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{800}));

    // The engine's own change moves the control and reaches its interpreter as a value.
    QSignalSpy changed(&wrapper, &cUserControlDriverWrapper::ValueChangedSignal);
    // The spy starts after the user's moves, so what it counts comes from the engine's change to
    // 100.
    engine.mValue = 100;
    Ticks(2);
    EXPECT_FLOAT_EQ(control->GetPosition(), 0.1f);
    EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{800}));
    // The position is already right after the ticks, but the signal may still be waiting in the
    // event loop, so this runs events until it arrives.
    ASSERT_TRUE(WaitUntil([&] { return changed.count() > 0; }));
    auto* const interpreter = qobject_cast<cJVCCValueInterpreterQObject*>(wrapper.GetValueInterpreter());
    ASSERT_NE(interpreter, nullptr);
    EXPECT_EQ(interpreter->GetCurrentValue(), 100);
}

TEST_F(ControllerDriverTest, MoveMadeAsAnEngineValueIsStoredIsSentOnceAndTheValueAloneIsNotSentBack)
{
    {
        SCOPED_TRACE("linear rotary");
        HandLandsAsTheEngineValueArrives<cRotaryWidget>("Widget Test Hand Rotary", cUserControl::LINEAR);
    }
    {
        SCOPED_TRACE("linear fader");
        HandLandsAsTheEngineValueArrives<cFaderWidget>("Widget Test Hand Fader", cUserControl::LINEAR);
    }
    {
        SCOPED_TRACE("delta rotary");
        // The delta kind has a driver of its own and has to keep the same rule. The engine and
        // wrapper of the run before have gone, so the parameter name can be used again.
        HandLandsAsTheEngineValueArrives<cRotaryWidget>("Widget Test Hand Delta", cUserControl::DELTA);
    }
}

// What the driver takes a received value to read as must be what the control then reads, or the
// next tick sends the difference back: values that do not land on a whole step of the position.
TEST_F(ControllerDriverTest, ReceivedValuesAreNotSentBackWhateverTheRange)
{
    // Values such as 63 of 127 have no exact position as a float: 63 / 127 is stored rounded, and
    // a conversion back that cut instead of rounding could give 62. The level-type row includes 0,
    // which stands for its minimum 10, and 7..7 has no width to divide by.
    const struct
    {
        UWORD mMinimum;
        UWORD mMaximum;
        bool mLevelType;
        std::vector<UWORD> mValues;
    } cases[] = {
        {0, 127, false, {0, 1, 63, 64, 126, 127}},
        {0, 999, false, {1, 333, 667, 998}},
        {0, 0xFFFF, false, {1, 12345, 32767, 54321, 65534, 0xFFFF}},
        {10, 1000, true, {0, 11, 505, 999, 1000}},
        {7, 7, false, {7}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(testing::Message() << entry.mMinimum << ".." << entry.mMaximum);
        cProbeParameter engine("Probe Engine Range", entry.mMinimum, entry.mMaximum, entry.mLevelType);
        // Starts at the top, so the first value of each row with a real range is a change the tick
        // has to deliver.
        engine.mValue = entry.mMaximum;
        auto* const control = new cRotaryWidget({}, mWindow);
        cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Range Echo", entry.mMinimum,
                                          entry.mMaximum, entry.mLevelType, nullptr, cUserControl::LINEAR);
        LinkBothWays(wrapper, "Probe Engine Range");
        engine.mWrites.clear();
        for (UWORD value : entry.mValues)
        {
            engine.mValue = value;
            Ticks(3);
            // Must be the exact value, not a near one: the tick compares what the control reads
            // with what was received and would send a difference of one step back.
            EXPECT_EQ(wrapper.GetDriver()->ReadControllerValue(), value) << value;
        }
        // Checked after the whole row, so a single echo of any of its values fails.
        EXPECT_EQ(engine.mWrites, std::vector<UWORD>{});
    }
}

// The value before a move, received again between the move and the next tick (the engine telling
// every subscriber of a set that changed nothing), leaves the move, which the tick sends; with no
// move waiting, a received value moves the control as before, and so does a new value (a peer's
// change, a new link's current value) over a move not yet sent, which then goes nowhere.
TEST_F(ControllerDriverTest, AMoveNoTickHasSentOutlivesAValueReceivedBeforeTheTick)
{
    const struct
    {
        const char* mName;
        cUserControl::eContinuousControllerType mType;
    } kinds[] = {
        {"Widget Test Pending Linear", cUserControl::LINEAR},
        {"Widget Test Pending Delta", cUserControl::DELTA},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.mName);
        cProbeParameter engine("Probe Engine Pending", 0, 1000);
        engine.mValue = 250;
        cProbeControl* const control = Control();
        cUserControlDriverWrapper wrapper(&kNumberFormat, control, kind.mName, 0, 1000, false, nullptr, kind.mType);
        LinkBothWays(wrapper, "Probe Engine Pending");
        ASSERT_FLOAT_EQ(control->GetPosition(), 0.25f);
        engine.mWrites.clear();
        // Messages are delivered by hand to this handle, because a change made through
        // engine.mValue would need a tick, and the tick would send the waiting move first.
        const UWORD ui = wrapper.GetAudioObject()->GetHandle();
        const UWORD sender = engine.GetAudioObject()->GetHandle();

        control->SetCurrentPos(0.7f);
        // 250 is what the parameter held before the move, so it tells the control nothing new and
        // 0.7 stays. The ticks after it send 700 once.
        Deliver(kLocalConnection, sender, ui, M_CONTINUOUS_CONTROLLER_VALUE, Word(250));
        EXPECT_FLOAT_EQ(control->GetPosition(), 0.7f) << "the move was put back";
        Ticks(3);
        EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{700}));
        EXPECT_FLOAT_EQ(control->GetPosition(), 0.7f);

        // Now no move is waiting, so the received 100 is shown, and the following ticks must not
        // take it for a move of the user.
        Deliver(kLocalConnection, sender, ui, M_CONTINUOUS_CONTROLLER_VALUE, Word(100));
        EXPECT_FLOAT_EQ(control->GetPosition(), 0.1f);
        Ticks(3);
        EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{700})) << "a received value was sent back";

        control->SetCurrentPos(0.4f);
        // 900 differs from the 100 known before the move, so it is a real change and wins: the
        // position becomes 0.9 and the waiting 400 never appears in the writes.
        Deliver(kLocalConnection, sender, ui, M_CONTINUOUS_CONTROLLER_VALUE, Word(900));
        EXPECT_FLOAT_EQ(control->GetPosition(), 0.9f) << "a new value was refused";
        Ticks(3);
        EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{700})) << "the move went to the new value's sender";
    }
}

TEST_F(ControllerDriverTest, LevelTypeMinimumTravelsAsZero)
{
    cProbeControl* const control = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Level", 100, 1100, true, nullptr,
                                      cUserControl::LINEAR);
    cContinuousControllerDriver* const driver = wrapper.GetDriver();
    ASSERT_NE(driver, nullptr);
    control->UpdateToPos(0.0f);
    // With a level type the bottom position reads as 0 and not as the minimum, 100. Above it the
    // usual scale holds: 0.5 gives 100 + 0.5 * 1000 = 600.
    EXPECT_EQ(driver->ReadControllerValue(), 0);
    control->UpdateToPos(0.5f);
    EXPECT_EQ(driver->ReadControllerValue(), 600);
    // A 0 from the network is the minimum, not a value below it.
    const UWORD handle = wrapper.GetAudioObject()->GetHandle();
    // The object's own handle serves as the source as well, so a message can be delivered without
    // setting up a peer.
    Deliver(kLocalConnection, handle, handle, M_CONTINUOUS_CONTROLLER_VALUE, Word(0));
    EXPECT_FLOAT_EQ(control->GetPosition(), 0.0f);
    Deliver(kLocalConnection, handle, handle, M_CONTINUOUS_CONTROLLER_VALUE, Word(1100));
    EXPECT_FLOAT_EQ(control->GetPosition(), 1.0f);
}

TEST_F(ControllerDriverTest, RangeFromTheNetworkReachesTheControlAndTheWrapper)
{
    cProbeControl* const control = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Range", 0, 100, false, nullptr,
                                      cUserControl::LINEAR);
    const UWORD handle = wrapper.GetAudioObject()->GetHandle();
    // The value is placed in the new range, not the old one: (1500 - 1000) / (3000 - 1000) = 0.25.
    // In 0..100 it would have ended at the top.
    Deliver(kLocalConnection, handle, handle, M_CONTINUOUS_CONTROLLER_RANGE, RangePayload(1000, 3000, false, 1500));
    EXPECT_EQ(wrapper.GetControllerRangeLower(), 1000);
    EXPECT_EQ(wrapper.GetControllerRangeUpper(), 3000);
    EXPECT_FLOAT_EQ(control->GetPosition(), 0.25f);
    control->UpdateToPos(0.5f);
    EXPECT_EQ(wrapper.GetDriver()->ReadControllerValue(), 2000);

    // Posted from the GUI thread: applied by the net object, which limits it.
    wrapper.PostContinuousControllerValue(5000);
    DeliverAll();
    EXPECT_FLOAT_EQ(control->GetPosition(), 1.0f);
    EXPECT_NE(mErrors.Take().find("out of range"), std::string::npos);
}

// A control set up by a press and dragged at once, before the syscall thread has run (a busy
// machine): the range and value taken on the GUI thread hold before the first move, and the move
// stands; the value reaches the linked parameter, and then the move. Posted, the range would be
// applied after the move and put the control back.
TEST_F(ControllerDriverTest, ARangeTakenAtAPressHoldsAtOnceAndTheFirstMoveAfterItStands)
{
    cProbeParameter engine("Probe Engine Band", 0, 1000);
    engine.mValue = 250;
    cProbeControl* const control = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Hidden", 0, 1000, false, nullptr,
                                      cUserControl::LINEAR);
    LinkBothWays(wrapper, "Probe Engine Band");
    ASSERT_FLOAT_EQ(control->GetPosition(), 0.25f);
    engine.mWrites.clear();

    // Applied in this call: the next checks run before any message is delivered. 300 in 100..500
    // is (300 - 100) / 400 = 0.5.
    wrapper.TakeContinuousControllerRangeAndValue(100, 500, 300);
    EXPECT_EQ(wrapper.GetControllerRangeLower(), 100);
    EXPECT_EQ(wrapper.GetControllerRangeUpper(), 500);
    EXPECT_FLOAT_EQ(control->GetPosition(), 0.5f);
    // Read with the new range the move means 100 + 0.75 * 400 = 400; with the old one it would
    // have been 750.
    control->SetCurrentPos(0.75f);
    // The first delivery hands 300 to the parameter, the tick sends the move, and the second
    // delivery hands over 400. That order is what the list of writes checks: the value taken at
    // the press must not land after the move.
    DeliverAll();
    Tick();
    DeliverAll();
    EXPECT_FLOAT_EQ(control->GetPosition(), 0.75f) << "the move stands";
    EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{300, 400}));

    // Beyond the range: held to it, with a trace.
    mErrors.Take();
    wrapper.TakeContinuousControllerRangeAndValue(100, 500, 900);
    EXPECT_FLOAT_EQ(control->GetPosition(), 1.0f);
    EXPECT_EQ(mErrors.Count("out of range"), 1);
}

// The steps a delta from the network makes, delivered to the delta parameter one by one.
TEST_F(ControllerDriverTest, DeltasStepTheControlWithAccelerationAndSmallRangeRemainders)
{
    struct sCase
    {
        const char* mWhat;
        UWORD mMinimum;
        UWORD mMaximum;
        UWORD mStart;
        std::vector<SWORD> mDeltas;
        UWORD mValue;
        // Counts carried over to the next delta because they were too few for a step; it keeps the
        // sign of the movement.
        SWORD mRemainder;
    };
    // In small ranges several counts make one step. Range 27 takes 5: +7 gives one step and leaves
    // 2, then -3 makes -1, no step, so the value is 11 with remainder -1. Large ranges keep no
    // remainder, and +8 there moves 2 percent of 5000, which is 100.
    const sCase cases[] = {
        {"no range", 500, 500, 500, {5, -5}, 500, 0},
        {"range 135 counts one a step", 0, 135, 10, {1}, 11, 0},
        {"range 136 is large", 0, 136, 10, {1}, 11, 0},
        {"large +2 moves 2", 0, 5000, 1000, {2}, 1002, 0},
        {"large +3 moves 3", 0, 5000, 1000, {3}, 1003, 0},
        {"large -3 moves 1", 0, 5000, 1000, {-3}, 999, 0},
        {"large +8 moves 2 percent", 0, 5000, 1000, {8}, 1100, 0},
        {"large at the top stays", 0, 5000, 5000, {3}, 5000, 0},
        {"large at the bottom stays", 0, 5000, 0, {-12}, 0, 0},
        {"range 2 needs 10 counts", 0, 2, 0, {9}, 0, 9},
        {"range 2 steps on the tenth", 0, 2, 0, {9, 1}, 1, 0},
        {"range 50 needs 2 counts", 0, 50, 10, {5}, 12, 1},
        {"range 27 keeps the sign", 0, 27, 10, {7, -3}, 11, -1},
        {"range 27 down", 0, 27, 10, {-11}, 8, -1},
        {"small at the top stays", 0, 27, 27, {10}, 27, 0},
    };
    for (const sCase& entry : cases)
    {
        // A fresh control and driver for each row, so that no remainder of the row before is
        // carried in.
        cProbeControl* const control = Control();
        // A child of the control, gone with it.
        auto* const wrapper = new cUserControlDriverWrapper(&kNumberFormat, control, "Widget Test Delta",
                                                            entry.mMinimum, entry.mMaximum, false, nullptr,
                                                            cUserControl::DELTA);
        auto* const driver = dynamic_cast<cUserControlCCDeltaDriver*>(wrapper->GetDriver());
        ASSERT_NE(driver, nullptr) << entry.mWhat;
        // The start goes through the driver's own conversion, so the position reads back as
        // exactly mStart. The 500..500 row asks for it with no width to divide by.
        control->UpdateToPos(driver->GetFloatForUWORD(entry.mStart));
        const UWORD handle = wrapper->GetAudioObject()->GetHandle();
        for (SWORD delta : entry.mDeltas)
        {
            // A delta travels as a 16-bit word, -3 as 0xFFFD, and has to be read as signed again.
            // Sending them singly is what lets a remainder pass from one message to the next.
            Deliver(kLocalConnection, handle, handle, M_CONTINUOUS_CONTROLLER_DELTA, Word(UWORD(delta)));
        }
        EXPECT_EQ(driver->ReadControllerValue(), entry.mValue) << entry.mWhat;
        EXPECT_EQ(driver->GetDeltaRemainder(), entry.mRemainder) << entry.mWhat;
        // Takes the wrapper and its driver along and frees the registered name for the next row.
        delete control;
    }
}

// Asks the step function directly, which returns a size without direction. It is not symmetric: +3
// moves 3 but -3 moves 1. From 8 counts on the step depends on the range.
TEST_F(ControllerDriverTest, LargeRangeStepsFollowTheFractionsWithByteWideDifferences)
{
    struct sCase
    {
        double mRange;
        SWORD mDelta;
        unsigned mStep;
    };
    // The rows fit 6 percent of the range at 12 counts, 0.7 percent more for each count past 12
    // and a further 1 percent for each past 26. For 20 of 5000 that is 300 + 8 * 35 = 580. With
    // the differences kept to a byte, 300 of 1000 gives 60 + 32 * 7 + 18 * 10 = 464.
    const sCase cases[] = {
        {5000, 1, 1},    {5000, -2, 2},   {5000, 3, 3},     {5000, -3, 1},    {5000, 4, 4},
        {5000, 5, 5},    {5000, 8, 100},  {5000, -10, 200}, {5000, 12, 300},  {5000, 20, 580},
        {5000, 26, 790}, {5000, 30, 1130}, {1000, 4000, 4000},
        // 300 counts: 288 and 274 wrap to 32 and 18.
        {1000, 300, 464},
    };
    for (const sCase& entry : cases)
    {
        EXPECT_EQ(cUserControlCCDeltaDriver::LargeRangeStep(entry.mRange, entry.mDelta), entry.mStep)
            << entry.mRange << " " << entry.mDelta;
    }
}

TEST_F(ControllerDriverTest, DelayedControlPostsOnceFiftyTicksAfterItComesToRest)
{
    cProbeParameter engine("Probe Engine Width", 0, 1000);
    cProbeControl* const control = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Width", 0, 1000, false, nullptr,
                                      cUserControl::DELAYED_DELTA);
    // The delayed kind differs in its net object, which holds the waiting, so the test makes sure
    // that this one was made.
    ASSERT_NE(dynamic_cast<cDelayedContinuousControllerWithDelta*>(wrapper.GetAudioObject()), nullptr);
    Tick();
    wrapper.ReverseLink("Probe Engine Width", M_CONTINUOUS_CONTROLLER_VALUE, 0, false);
    DeliverAll();
    Ticks(2);
    engine.mWrites.clear();

    // Three seconds of movement: one change a tick, nothing sent.
    for (int i = 0; i < 150; ++i)
    {
        // The position differs from that of the tick before in all 150 rounds, also where i % 100
        // wraps from 0.991 to 0.001, so the wait keeps starting again. The 0.001 makes even the
        // first round a move away from 0.
        control->SetCurrentPos(float(i % 100) / 100.0f + 0.001f);
        Tick();
    }
    EXPECT_TRUE(engine.mWrites.empty());
    // Read from the driver instead of written out as a number, so rounding in the float position
    // cannot upset the comparison.
    const UWORD last = wrapper.GetDriver()->ReadControllerValue();
    // 49 quiet ticks must still send nothing and the one after them sends: the wait is exactly 50
    // ticks from the last change.
    Ticks(49);
    EXPECT_TRUE(engine.mWrites.empty());
    Tick();
    EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{last}));
    // Longer than another full wait, so a post that armed itself again would show as a second
    // write.
    Ticks(60);
    EXPECT_EQ(engine.mWrites.size(), 1u);
}

// A value from the engine while a change is still settling (the control catching up with a change
// made elsewhere) is shown, and the position the user left is never sent after it.
TEST_F(ControllerDriverTest, DelayedControlCaughtUpWhileSettlingSendsNothingBack)
{
    cProbeParameter engine("Probe Engine Depth", 0, 1000);
    cProbeControl* const control = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Depth", 0, 1000, false, nullptr,
                                      cUserControl::DELAYED_DELTA);
    Tick();
    wrapper.ReverseLink("Probe Engine Depth", M_CONTINUOUS_CONTROLLER_VALUE, 0, false);
    DeliverAll();
    Ticks(2);
    engine.mWrites.clear();
    // 0 is tried as well as 700, because a zero must count as a received value and not as the
    // absence of one.
    for (const UWORD caughtUp : {UWORD(700), UWORD(0)})
    {
        SCOPED_TRACE(caughtUp);
        control->SetCurrentPos(0.25f);
        Tick();
        // The tick before lets the driver see the move to 250; ten more leave it well inside the
        // wait, so the change is still unsent when the engine's value arrives.
        Ticks(10);
        Deliver(kLocalConnection, engine.GetAudioObject()->GetHandle(), wrapper.GetAudioObject()->GetHandle(),
                M_CONTINUOUS_CONTROLLER_VALUE, Word(caughtUp));
        DeliverAll();
        // Twice the wait, so if the 250 were still pending it would have gone out by now.
        Ticks(2 * cDelayedContinuousControllerWithDelta::kSettleTicks);
        EXPECT_TRUE(engine.mWrites.empty()) << engine.mWrites.front();
        EXPECT_EQ(wrapper.GetDriver()->ReadControllerValue(), caughtUp);
    }
}

TEST_F(ControllerDriverTest, TouchedStateOfTheControlIsSentAtOnce)
{
    cProbeControl* const control = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Touch", 0, 1000, false, nullptr,
                                      cUserControl::DELAYED_DELTA);
    Tick();
    // Subscribes a receiver on connection 7, so that touched messages leave through the transport,
    // where the test can read them under method 0x1001.
    Subscribe(*wrapper.GetAudioObject(), 7, 40, 0x1001, M_CONTINUOUS_CONTROLLER_TOUCHED);
    mTransport.mSent.clear();
    control->Touch(true);
    // One tick is enough even for the delayed kind: the touched state does not wait for the
    // position to settle.
    Tick();
    control->Touch(false);
    Tick();
    std::vector<QByteArray> touched;
    for (const sReceivedMessage& message : mTransport.mSent)
    {
        if (message.mMethod == 0x1001)
        {
            touched.push_back(message.mData);
        }
    }
    EXPECT_EQ(touched, (std::vector<QByteArray>{Bytes({1}), Bytes({0})}));
}

// An idle tick skips reading the controls; none of the changes it reads may be missed.
TEST_F(ControllerDriverTest, LinearTickSeesEveryChangeAfterIdleTicks)
{
    cProbeControl* const control = Control();
    cProbeControl* const other = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Idle", 0, 1000, false, nullptr,
                                      cUserControl::LINEAR);
    cUserControlDriverWrapper otherWrapper(&kNumberFormat, other, "Widget Test Idle Other", 0, 1000, false,
                                           nullptr, cUserControl::LINEAR);
    // Set and ticked before anyone subscribes, so the checks start from a control at rest at 500.
    control->UpdateToPos(0.5f);
    Tick();
    Subscribe(*wrapper.GetAudioObject(), 7, 40, 0x1000, M_CONTINUOUS_CONTROLLER_VALUE);
    Subscribe(*wrapper.GetAudioObject(), 7, 40, 0x1001, M_CONTINUOUS_CONTROLLER_TOUCHED);
    // Returns the value and touched messages collected so far and empties the transport, so each
    // call covers just the time since the one before.
    const auto sent = [this] {
        std::vector<std::pair<UWORD, QByteArray>> messages;
        for (const sReceivedMessage& message : mTransport.mSent)
        {
            if (message.mMethod == 0x1000 || message.mMethod == 0x1001)
            {
                messages.emplace_back(message.mMethod, message.mData);
            }
        }
        mTransport.mSent.clear();
        return messages;
    };
    using tSent = std::vector<std::pair<UWORD, QByteArray>>;
    Ticks(3);
    EXPECT_EQ(sent(), tSent{});

    // The order of the rows matters. The control is left at 0.25 by the fourth, and the fifth
    // relies on it: 0.25 of 0..2000 is 500 without any move. The third row wakes the tick for
    // another control and expects this one to stay silent.
    const struct
    {
        const char* mWhat;
        std::function<void()> mChange;
        tSent mExpected;
    } cases[] = {
        {"a drag begins without moving", [&] { control->Touch(true); }, {{0x1001, Bytes({1})}}},
        {"the drag ends", [&] { control->Touch(false); }, {{0x1001, Bytes({0})}}},
        {"another control moves", [&] { other->UpdateToPos(0.9f); }, {}},
        {"the control moves", [&] { control->UpdateToPos(0.25f); }, {{0x1000, Word(250)}}},
        // From the GUI thread straight to the driver: no message, no position stored.
        {"the range changes under a still control",
         [&] { wrapper.GetDriver()->WriteControllerRange(0, 2000, false); }, {{0x1000, Word(500)}}},
    };
    for (const auto& entry : cases)
    {
        // Brings the control back to idle before the change; without these ticks the change might
        // be read by a tick that was busy anyway.
        Ticks(2);
        sent();
        entry.mChange();
        Ticks(3);
        EXPECT_EQ(sent(), entry.mExpected) << entry.mWhat;
    }
}

constexpr UWORD kTimes[] = {100, 200, 300, 400};
// The second argument is the last position, not the number of entries: four entries give 3, and
// the single entry below gives 0.
constexpr cNonLinearLookup kTimeLookup(kTimes, 3);
constexpr UWORD kSingle[] = {700};
constexpr cNonLinearLookup kSingleLookup(kSingle, 0);

TEST_F(ControllerDriverTest, NonLinearControlPicksTableEntriesBothWays)
{
    cProbeParameter engine("Probe Engine Attack", 0, 1000);
    engine.mValue = 250;
    cProbeControl* const control = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Attack", &kTimeLookup, nullptr);
    auto* const driver = dynamic_cast<cUserControlNonLinearCCDriverQObject*>(wrapper.GetNonLinearDriver());
    ASSERT_NE(driver, nullptr);
    // A table control has its own kind of driver with its own getter, so code that asks for the
    // ordinary one gets null and must check for it.
    EXPECT_EQ(wrapper.GetDriver(), nullptr);
    // No range is passed in; it comes from the first and last table entries.
    EXPECT_EQ(wrapper.GetControllerRangeLower(), 100);
    EXPECT_EQ(wrapper.GetControllerRangeUpper(), 400);
    LinkBothWays(wrapper, "Probe Engine Attack");
    // 250 is stored as it came, at the next higher entry's position.
    EXPECT_EQ(driver->GetNonLinearValue(), 250);
    // 250 lies between 200 and 300 and takes the higher one, entry 2. With 3 as the last position
    // that puts the control at 2 / 3.
    EXPECT_EQ(driver->GetLinearValue(), 2);
    EXPECT_FLOAT_EQ(control->GetPosition(), 2.0f / 3.0f);
    engine.mWrites.clear();

    control->SetCurrentPos(1.0f);
    // The move only marks the driver; the entry is written to the parameter on the next tick.
    EXPECT_TRUE(driver->IsSyncPending());
    Tick();
    EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{400}));
    // 0.1 * 3 = 0.3 is nearest to entry 0, so 100 is sent and the control is pulled from 0.1 onto
    // that entry's exact position, 0.
    control->SetCurrentPos(0.1f);
    Tick();
    EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{400, 100}));
    EXPECT_FLOAT_EQ(control->GetPosition(), 0.0f);

    // A position past the table from a position-based control is limited.
    const UWORD handle = wrapper.GetAudioObject()->GetHandle();
    Deliver(kLocalConnection, handle, handle, M_NON_LINEAR_POSITION, Word(5));
    // Position 5 is held to the last entry, 3, and the value follows from the table, so both stay
    // in step.
    EXPECT_EQ(driver->GetLinearValue(), 3);
    EXPECT_EQ(driver->GetNonLinearValue(), 400);
    Deliver(kLocalConnection, handle, handle, M_NON_LINEAR_VALUE, Word(999));
    EXPECT_EQ(driver->GetNonLinearValue(), 400);
    // Values are held to the ends of the table too: 50 becomes 100 and takes the position to 0.
    // Inside the table a value is kept as it came, like the 250 above.
    Deliver(kLocalConnection, handle, handle, M_NON_LINEAR_VALUE, Word(50));
    EXPECT_EQ(driver->GetNonLinearValue(), 100);
    EXPECT_EQ(driver->GetLinearValue(), 0);
    Deliver(kLocalConnection, handle, handle, M_NON_LINEAR_TOUCHED, Bytes({1}));
    EXPECT_NE(mErrors.Take().find("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only"), std::string::npos);
}

TEST_F(ControllerDriverTest, NonLinearWrapperRefusesRangesAndPostingWithTraces)
{
    cProbeControl* const control = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Release", &kTimeLookup, nullptr);
    // Clears whatever the construction wrote, so that the total of 5 covers the five calls below.
    mErrors.Take();
    wrapper.LinkRange("Probe", 0x1002, 0);
    wrapper.ReverseLinkRange("Probe", 0x1002, 0);
    wrapper.PostContinuousControllerValue(200);
    wrapper.PostContinuousControllerRangeAndValue(100, 400, 200);
    wrapper.TakeContinuousControllerRangeAndValue(100, 400, 200);
    // Two, because both range calls are refused and the text searched for matches the trace of
    // LinkRange and of ReverseLinkRange.
    EXPECT_EQ(mErrors.Count("LinkRange called for NON_LINEAR"), 2);
    EXPECT_EQ(mErrors.Count("PostContinuousControllerValue called for NON_LINEAR"), 1);
    EXPECT_EQ(mErrors.Count("PostContinuousControllerRangeAndValue called for NON_LINEAR"), 1);
    EXPECT_EQ(mErrors.Count("TakeContinuousControllerRangeAndValue called for NON_LINEAR"), 1);
    EXPECT_EQ(mErrors.Total(), 5);
    DeliverAll();
    // A refused range link must leave nothing queued with the builder.
    EXPECT_FALSE(gSystemBuilder->IsBusy());
}

TEST_F(ControllerDriverTest, OneEntryTableGivesPositionZeroNotADivisionByZero)
{
    cProbeControl* const control = Control();
    cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Single", &kSingleLookup, nullptr);
    auto* const driver = dynamic_cast<cUserControlNonLinearCCDriverQObject*>(wrapper.GetNonLinearDriver());
    ASSERT_NE(driver, nullptr);
    // The last position is 0 here, so dividing by it would be 0 / 0, and the resulting NaN would
    // fail this comparison since it equals nothing.
    EXPECT_EQ(driver->CalculatePosition(0), 0.0f);
    const UWORD handle = wrapper.GetAudioObject()->GetHandle();
    // 900 is held to the one entry, 700, and the control stays at 0.
    Deliver(kLocalConnection, handle, handle, M_NON_LINEAR_VALUE, Word(900));
    EXPECT_EQ(control->GetPosition(), 0.0f);
    EXPECT_EQ(driver->GetNonLinearValue(), 700);
}

TEST_F(ControllerDriverTest, ControlDeletedFirstDropsItsDriverOnceAndTheWrapperTurnsInert)
{
    // Declared first, because the wrapper keeps its address and reports to it when the control
    // goes.
    cCountingManager manager;
    cProbeControl* const control = Control();
    auto* const wrapper = new cUserControlDriverWrapper(&kNumberFormat, control, "Widget Test Gone", 0, 100, false,
                                                        &manager, cUserControl::LINEAR);
    // Kept past the control, to be used after it has gone.
    wrapper->setParent(nullptr);
    // Turns null by itself when the object is destroyed, so the driver's end can be checked
    // without touching freed memory.
    QPointer<QObject> driverObject = wrapper->GetValueInterpreter();
    ASSERT_FALSE(driverObject.isNull());
    ASSERT_NE(gRegistryRouter->GetHandle("Widget Test Gone"), kNoHandle);
    delete control;
    EXPECT_TRUE(driverObject.isNull());
    // The name must leave the registry with the driver, or a later control of the same name would
    // meet a stale entry.
    EXPECT_EQ(gRegistryRouter->GetHandle("Widget Test Gone"), kNoHandle);
    EXPECT_EQ(manager.mDeleted.size(), 1u);
    EXPECT_TRUE(wrapper->IsDriverDeleted());

    const std::string traces = CaptureErrors([&] {
        wrapper->Link("Probe", 0x1000, 0, true);
        wrapper->LinkRange("Probe", 0x1002, 0);
        wrapper->PostContinuousControllerValue(1);
        wrapper->PostContinuousControllerRangeAndValue(0, 10, 1);
        // A question put to the inert wrapper still gets an answer, 0 or null, besides its trace.
        EXPECT_EQ(wrapper->GetControllerRangeUpper(), 0);
        EXPECT_EQ(wrapper->GetAudioObject(), nullptr);
    });
    // Each operation is named in its own trace. The search text includes the words after the name,
    // so the line for LinkRange cannot pass for the one of Link.
    for (const char* operation : {"Link", "LinkRange", "PostContinuousControllerValue",
                                  "PostContinuousControllerRangeAndValue", "GetControllerRangeUpper", "GetAudioObject"})
    {
        EXPECT_NE(traces.find(std::string(operation) + " called after the control was deleted"), std::string::npos)
            << operation;
    }
    // The driver went with the control, so deleting the wrapper must neither free it again nor
    // report it a second time; the count stays 1.
    delete wrapper;
    EXPECT_EQ(manager.mDeleted.size(), 1u);
}

TEST_F(ControllerDriverTest, UnknownControllerTypeMakesNoDriverAndIsTraced)
{
    cProbeControl* const control = Control();
    const std::string traces = CaptureErrors([&] {
        // 7 is cast in as a type the wrapper does not know. Construction still completes, but
        // without a driver, so both getters answer null and no name is registered.
        cUserControlDriverWrapper wrapper(&kNumberFormat, control, "Widget Test Odd", 0, 100, false, nullptr,
                                          cUserControl::eContinuousControllerType(7));
        EXPECT_EQ(wrapper.GetDriver(), nullptr);
        EXPECT_EQ(wrapper.GetValueInterpreter(), nullptr);
        // The trace here speaks of a missing driver, not of a deleted control, which keeps the two
        // inert states apart in a log.
        wrapper.PostContinuousControllerValue(3);
    });
    EXPECT_NE(traces.find("Unknown continuous controller type 7"), std::string::npos);
    EXPECT_NE(traces.find("PostContinuousControllerValue called without a driver"), std::string::npos);
    EXPECT_EQ(gRegistryRouter->GetHandle("Widget Test Odd"), kNoHandle);
}
} // namespace
