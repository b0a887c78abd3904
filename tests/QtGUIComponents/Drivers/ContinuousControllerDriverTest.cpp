// The linear continuous driver over a real registry, ticks and system builder: level type,
// the page's setters, what its net object sends (a message a tick at most, never an echo),
// received values, ranges and deltas with their remainders, the read signal, naming and links.
#include "tests/QtGUIComponents/Drivers/DriverTestSupport.h"
#include "tests/QtGUIComponents/ProbeEngineParameters.h"

#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBuilder.h"

#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace
{
using tDriver = cQtSignalSlotContinuousControllerDriver;

// The method numbers of the messages that the driver's net object takes. Value and delta carry one
// word, and a range may be followed by a value.
constexpr UWORD kValue = 0x1000;
constexpr UWORD kTouched = 0x1001;
constexpr UWORD kRange = 0x1002;
constexpr UWORD kDelta = 0x1004;

// Five bytes in the order the driver reads them: two words, then the level type, where 0 is off
// and the tests use 0xFF for on.
QByteArray Range(UWORD min, UWORD max, UBYTE levelType)
{
    return Word(min) + Word(max) + Bytes({levelType});
}

// The delta rules a derived driver (the external control) chooses.
class cRuledDriver : public tDriver
{
public:
    cRuledDriver(const char* name, UWORD min, UWORD max, bool midRange, bool fineSlow)
        : tDriver(name, min, max, false, 50, nullptr)
    {
        // The two flags belong to the base class and have no constructor argument there, so they
        // are set once the base is made. They take effect when a delta arrives.
        mMidRangeDelta = midRange;
        mFineSlowDelta = fineSlow;
    }
};

class ContinuousControllerDriverTest : public cDriverTest
{
};

TEST_F(ContinuousControllerDriverTest, ThePagesSettersLimitEncodeAndSignalOnlyChanges)
{
    struct sCase
    {
        const char* mWhat;
        UWORD mMin;
        UWORD mMax;
        bool mLevelType;
        // Chooses the setter: true passes mInput to setValue as a fraction of the range, false
        // passes it to setNetworkValue as a whole number.
        bool mByFraction;
        double mInput;
        int mStored;
        float mFraction;
    };
    // With level type the bottom of the range is stored as 0, not as the minimum, so 100 on 100 to
    // 1000 gives 0. Half way is 100 + 900 / 2 = 550. Other inputs are limited to the range, and a
    // fraction that is not a number falls to the minimum, 200.
    const sCase cases[] = {
        {"level type, the minimum as a word", 100, 1000, true, false, 100, 0, 0.0f},
        {"level type, fraction 0", 100, 1000, true, true, 0.0, 0, 0.0f},
        {"level type, half way", 100, 1000, true, true, 0.5, 550, 0.5f},
        {"above the maximum", 0, 1000, false, false, 5000, 1000, 1.0f},
        {"below the minimum", 100, 1000, false, false, -5, 100, 0.0f},
        {"a quarter", 0, 1000, false, true, 0.25, 250, 0.25f},
        {"a fraction above 1", 0, 1000, false, true, 1.5, 1000, 1.0f},
        {"a fraction below 0", 0, 1000, false, true, -0.5, 0, 0.0f},
        {"not a number", 200, 1000, false, true, std::numeric_limits<double>::quiet_NaN(), 200, 0.0f},
    };
    for (const sCase& row : cases)
    {
        tDriver driver(nullptr, row.mMin, row.mMax, row.mLevelType, 50, nullptr);
        // Off the bottom first, so that every row is a change.
        driver.setNetworkValue(row.mMin + 1);
        // ValueChanged has two overloads, the stored word and the fraction, so each needs its own
        // spy. The spies are made after the first move and do not count it.
        QSignalSpy words(&driver, QOverload<int>::of(&tDriver::ValueChanged));
        QSignalSpy fractions(&driver, QOverload<float>::of(&tDriver::ValueChanged));
        QSignalSpy property(&driver, &tDriver::ValuePropertyChanged);
        // The second pass sets an equal value, which must not signal, so the counts below stay at
        // 1.
        for (int twice = 0; twice < 2; ++twice)
        {
            row.mByFraction ? driver.setValue(float(row.mInput)) : driver.setNetworkValue(int(row.mInput));
        }
        EXPECT_EQ(driver.GetNetworkValue(), row.mStored) << row.mWhat;
        EXPECT_FLOAT_EQ(driver.GetValue(), row.mFraction) << row.mWhat;
        EXPECT_FLOAT_EQ(driver.property("value").toFloat(), row.mFraction) << row.mWhat;
        ASSERT_EQ(words.count(), 1) << row.mWhat << ": the same value twice signals once";
        EXPECT_EQ(words.at(0).at(0).toInt(), row.mStored) << row.mWhat;
        ASSERT_EQ(fractions.count(), 1) << row.mWhat;
        EXPECT_FLOAT_EQ(fractions.at(0).at(0).toFloat(), row.mFraction) << row.mWhat;
        EXPECT_EQ(property.count(), 1) << row.mWhat;
    }
}

TEST_F(ContinuousControllerDriverTest, ALinkedParameterIsFollowedAndMovedOneMessageATickWithoutEcho)
{
    cProbeParameter probe("Probe Engine Gain");
    // The value is set before the link is made, so 300 can only reach the driver because linking
    // asks for it.
    probe.mValue = 300;
    tDriver driver("Driver Test Gain", 0, 1000, false, 50, nullptr);
    driver.Link("Probe Engine Gain", kValue, 0, true);
    Settle();
    EXPECT_EQ(driver.GetNetworkValue(), 300) << "the current value is asked for at once";
    EXPECT_TRUE(probe.mWrites.empty()) << "the value that came is not sent back";

    // Three changes before a tick: one message, the last value.
    driver.setNetworkValue(400);
    driver.setNetworkValue(410);
    driver.setNetworkValue(420);
    EXPECT_TRUE(probe.mWrites.empty()) << "nothing is sent before the tick";
    Tick();
    DeliverAll();
    EXPECT_EQ(probe.mWrites, (std::vector<UWORD>{420}));
    Settle();
    EXPECT_EQ(probe.mWrites, (std::vector<UWORD>{420})) << "an unchanged value is not sent again";

    // The parameter changed by its owner: followed, and not echoed.
    QSignalSpy property(&driver, &tDriver::ValuePropertyChanged);
    probe.mValue = 777;
    Settle();
    EXPECT_EQ(driver.GetNetworkValue(), 777);
    EXPECT_EQ(property.count(), 1);
    EXPECT_EQ(probe.mWrites, (std::vector<UWORD>{420}));
}

// The page moves the control in the instant after a received value is stored, before the net
// object has noted it: as the GUI thread can while the syscall thread takes the message.
class cMovedOnReceiptDriver : public tDriver
{
public:
    explicit cMovedOnReceiptDriver(const char* name) : tDriver(name, 0, 10000, false, 50, nullptr) {}
    void WriteControllerValue(UWORD value) override
    {
        // The base stores the received value first and the move is made before this returns, so
        // the caller, still busy with the message, finds a newer value in the driver than the one
        // it delivered.
        tDriver::WriteControllerValue(value);
        if (mMove >= 0)
        {
            setNetworkValue(mMove);
            // Set back to -1, which means no move is waiting, so later received values are only
            // stored. The test also reads it to see that this path was taken.
            mMove = -1;
        }
    }
    int mMove = -1;
};

TEST_F(ContinuousControllerDriverTest, AMoveMadeAsAReceivedValueIsStoredIsSentOnTheNextTick)
{
    // A value can arrive alone or behind a range, and both ways have to leave a move made on
    // receipt to be sent.
    const struct
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mData;
    } cases[] = {
        {"value", kValue, Word(1000)},
        {"range and value", kRange, Range(0, 10000, 0) + Word(1000)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        cProbeParameter probe("Probe Engine Delay");
        cMovedOnReceiptDriver driver("Driver Test Moved On Receipt");
        driver.Link("Probe Engine Delay", kValue, 0, true);
        Settle();
        // Linking may have caused writes of its own; they are dropped so that the last entry
        // belongs to this case.
        probe.mWrites.clear();
        driver.mMove = 1007;
        Send(driver.GetAudioObject(), c.mMethod, c.mData);
        ASSERT_EQ(driver.mMove, -1) << "the move was made";
        Settle();
        // 1007 has to be told from the received 1000. If the net object took whatever the driver
        // holds after the store as already known, the move would stay in the driver and never be
        // sent.
        EXPECT_EQ(driver.GetNetworkValue(), 1007);
        // A received value is passed on as it came; the move must follow it.
        ASSERT_FALSE(probe.mWrites.empty());
        EXPECT_EQ(probe.mWrites.back(), 1007) << "the move reaches the linked parameter";
        // Destroying the driver takes its name out of the registry, which the next case needs
        // because it uses the same name again.
        driver.DestroyDriver();
        Settle();
    }
}

// A move no tick has sent yet outlives the echo of the value sent before it, still on its way back
// from the linked object (a fader let go on a loaded machine, a rotary's delta): the tick sends the
// move. Once sent, a received value is taken again and not sent back.
TEST_F(ContinuousControllerDriverTest, AMoveNotYetSentOutlivesTheEchoOfTheValueBeforeIt)
{
    // The delta case starts from 400: a delta of 8 on a range of 1000 moves 0.02 of the range, 20
    // steps, to 420.
    const struct
    {
        const char* mWhat;
        std::function<void(tDriver&)> mMove;
        UWORD mMoved;
    } cases[] = {
        {"page", [](tDriver& d) { d.setNetworkValue(500); }, 500},
        {"delta", [this](tDriver& d) { Send(d.GetAudioObject(), kDelta, Word(UWORD(8))); }, 420},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        tDriver driver("Driver Test Echo", 0, 1000, false, 50, nullptr);
        Listen(driver.GetAudioObject(), kValue);
        Settle();
        Forget();
        // This value is sent by the tick, so the 400 that comes in below stands for its echo. The
        // move is made between the two and is still unsent when the echo arrives.
        driver.setNetworkValue(400);
        Tick();
        DeliverAll();
        EXPECT_EQ(Heard(kValue), (std::vector<QByteArray>{Word(400)}));
        c.mMove(driver);
        Send(driver.GetAudioObject(), kValue, Word(400));
        RunEvents();
        EXPECT_EQ(driver.GetNetworkValue(), c.mMoved) << "the echo leaves the move";
        Tick();
        DeliverAll();
        EXPECT_EQ(Heard(kValue), (std::vector<QByteArray>{Word(400), Word(c.mMoved)}));

        // Nothing is waiting to be sent now, so the same kind of message that was passed over
        // before is taken.
        Send(driver.GetAudioObject(), kValue, Word(777));
        RunEvents();
        Settle();
        EXPECT_EQ(driver.GetNetworkValue(), 777);
        EXPECT_EQ(Heard(kValue).size(), 2u) << "a peer's value is not sent back";
        driver.DestroyDriver();
        Settle();
        Forget();
    }
}

// A page may move a driver in the same moment it is made and linked (a value restored by its
// constructor, a move on a page just opened): that move reaches the subscribers, while the value
// the driver was made with is the starting value and is not sent.
TEST_F(ContinuousControllerDriverTest, AMoveBeforeTheFirstTickIsSentAndTheStartingValueIsNot)
{
    for (const bool levelType : {false, true})
    {
        SCOPED_TRACE(levelType ? "level type" : "plain");
        auto driver = std::make_unique<tDriver>("Driver Test Early Move", 10, 100, levelType, 50, nullptr);
        // The first driver is only listened to and never moved, which shows that being made and
        // subscribed to sends no value by itself.
        Listen(driver->GetAudioObject(), kValue);
        Settle();
        EXPECT_TRUE(Heard(kValue).empty()) << "the starting value";
        // The name has to be free before a second driver is made with it.
        driver.reset();

        driver = std::make_unique<tDriver>("Driver Test Early Move", 10, 100, levelType, 50, nullptr);
        Listen(driver->GetAudioObject(), kValue);
        // No tick has run for this driver yet, so its net object has sent nothing that the move
        // could be compared with. It must still count as a change from the starting value.
        driver->setNetworkValue(60);
        Tick();
        DeliverAll();
        EXPECT_EQ(Heard(kValue), (std::vector<QByteArray>{Word(60)}));
        Settle();
        EXPECT_EQ(Heard(kValue).size(), 1u) << "sent once";
        driver.reset();
        Forget();
    }
}

TEST_F(ContinuousControllerDriverTest, ReceivedValuesAreKeptUnclampedAndSignalledEveryTime)
{
    tDriver driver("Driver Test Received", 0, 1000, false, 50, nullptr);
    QSignalSpy words(&driver, QOverload<int>::of(&tDriver::ValueChanged));
    QSignalSpy fractions(&driver, QOverload<float>::of(&tDriver::ValueChanged));
    QSignalSpy property(&driver, &tDriver::ValuePropertyChanged);
    const cNetObject* const object = driver.GetAudioObject();
    // The second 500 equals the first and 5000 lies above the maximum, so three messages cover a
    // change, a repeat and a value out of range.
    Send(object, kValue, Word(500));
    Send(object, kValue, Word(500));
    Send(object, kValue, Word(5000));
    EXPECT_EQ(words.count(), 0) << "the signals wait for the driver's thread: the delivery holds the poll lock";
    RunEvents();
    EXPECT_EQ(driver.GetNetworkValue(), 5000) << "kept as it came";
    // The stored word and the fraction part here: 5000 is kept, while the fraction is that of
    // 1000, the maximum.
    EXPECT_FLOAT_EQ(driver.GetValue(), 1.0f) << "the fraction is of the clamped value";
    ASSERT_EQ(words.count(), 3) << "an equal value still signals";
    EXPECT_EQ(words.at(2).at(0).toInt(), 5000);
    EXPECT_EQ(fractions.count(), 3);
    EXPECT_FLOAT_EQ(fractions.at(2).at(0).toFloat(), 1.0f);
    EXPECT_EQ(property.count(), 3);
}

TEST_F(ContinuousControllerDriverTest, RangeMessagesAreTakenOrRefusedWithTheirTraces)
{
    tDriver driver("Driver Test Range", 0, 1000, false, 50, nullptr);
    const cNetObject* const object = driver.GetAudioObject();
    QSignalSpy range(&driver, &tDriver::rangeChanged);
    // The value 900 is inside the old range and outside the next one, so the range message alone
    // has to bring it down to 800.
    Send(object, kValue, Word(900));
    Send(object, kRange, Range(200, 800, 0xFF));
    RunEvents();
    EXPECT_EQ(driver.GetMinimumValue(), 200);
    EXPECT_EQ(driver.GetMaximumValue(), 800);
    EXPECT_EQ(driver.GetRangeValue(), 600);
    EXPECT_TRUE(driver.GetLevelType());
    EXPECT_EQ(range.count(), 1);
    EXPECT_EQ(driver.GetNetworkValue(), 800) << "the recorded value, clamped to the new range";
    // The value is read without running events: the message stores range and value during
    // delivery, and only the signals wait for the driver's thread.
    Send(object, kRange, Range(0, 100, 0) + Word(40));
    EXPECT_EQ(driver.GetNetworkValue(), 40) << "the value that comes with the range";

    const std::string reversed = CaptureErrors([&] { Send(object, kRange, Range(800, 200, 0)); });
    EXPECT_TRUE(Contains(reversed, "ControllerRangeUpper = 200, is lower than ControllerRangeLower = 800"))
        << reversed;
    // Four bytes hold both limits but not the level type. The message is refused whole, so the
    // limits it does carry are not taken either.
    const std::string shortRange = CaptureErrors([&] { Send(object, kRange, Range(300, 400, 0).left(4)); });
    EXPECT_TRUE(Contains(shortRange, "Short message 0x1002")) << shortRange;
    EXPECT_EQ(driver.GetMinimumValue(), 0) << "range and value stay";
    EXPECT_EQ(driver.GetMaximumValue(), 100);
    EXPECT_EQ(driver.GetNetworkValue(), 40);
    const std::string touched = CaptureErrors([&] { Send(object, kTouched, Bytes({1})); });
    EXPECT_TRUE(Contains(touched, "M_CONTINUOUS_CONTROLLER_TOUCHED - is read only")) << touched;
}

TEST_F(ContinuousControllerDriverTest, TheDeltaRulesGiveStepsAndRemainders)
{
    struct sCase
    {
        const char* mWhat;
        SWORD mDelta;
        UWORD mRange;
        SWORD mRemainder;
        bool mMidRange;
        bool mFineSlow;
        // The number of steps has no sign; the direction comes from the delta. The remainder keeps
        // its sign, so -3 with -9 left over is -12, one step down and -2 kept.
        ULONG mSteps;
        SWORD mNewRemainder;
        // False means the value is left alone and only the remainder grows. True with 0 steps
        // still moves the value, by one unit, as the received deltas below show.
        bool mApply;
    };
    // In the small rows the divisor is 136 over the range, at most 10: 136 / 10 is 13 and becomes
    // 10, 136 / 50 is 2. Delta and remainder are added and divided, so 3 + 9 = 12 gives one step
    // and leaves 2. The fine rule makes the divisor 3 for a range of 50, but for 30 it stays 136 /
    // 30 = 4, and 1 + 2 = 3 is held.
    const sCase cases[] = {
        {"small 10: divisor 13 capped to 10, held", 3, 10, 6, false, false, 0, 9, false},
        {"small 10: the fourth +3 steps once", 3, 10, 9, false, false, 1, 2, true},
        {"small 10: downwards", -3, 10, -9, false, false, 1, -2, true},
        {"small 10: a big turn", 25, 10, 0, false, false, 2, 5, true},
        {"small 1: divisor 136 capped to 10", 5, 1, 0, false, false, 0, 5, false},
        {"small 50, fine and slow: divisor 3", 2, 50, 2, false, true, 1, 1, true},
        {"small 50, not fine: divisor 2", 2, 50, 2, false, false, 2, 0, true},
        {"small 30, fine: too small a range for the rule", 1, 30, 2, false, true, 0, 3, false},
        {"mid 300: divisor 3, a least move", 1, 300, 0, true, false, 0, 1, true},
        {"mid 300: fast turns count twice, divisor 1", 20, 300, 0, true, false, 40, 0, true},
        {"mid 150: divisor 3", 4, 150, 0, true, false, 1, 1, true},
        {"mid 300 without the rule: large", 1, 300, 5, false, false, 1, 5, true},
        {"large 1000: +2 moves 2", 2, 1000, 0, false, false, 2, 0, true},
        {"large 1000: +8 moves 0.02", 8, 1000, 0, false, false, 20, 0, true},
        {"large 1000: -3 computes 0", -3, 1000, 0, false, false, 0, 0, true},
        {"large 1000: -8", -8, 1000, 0, false, false, 20, 0, true},
        {"large 1000: 20", 20, 1000, 0, false, false, 116, 0, true},
        {"large 1000: 30 adds the second term", 30, 1000, 0, false, false, 226, 0, true},
        {"large 136 without the rule: the quotient, in double", 26, 136, 0, false, false, 26, 0, true},
        {"large 1000: +5, the quotient over 0.001; the remainder kept", 5, 1000, 7, false, false, 5, 7, true},
    };
    for (const sCase& row : cases)
    {
        // The rule is a static function of its five arguments, so the table needs no driver, and a
        // row cannot be changed by the one before it.
        const tDriver::sDeltaResult result =
            tDriver::ApplyDelta(row.mDelta, row.mRange, row.mRemainder, row.mMidRange, row.mFineSlow);
        EXPECT_EQ(result.mSteps, row.mSteps) << row.mWhat;
        EXPECT_EQ(result.mRemainder, row.mNewRemainder) << row.mWhat;
        EXPECT_EQ(result.mApply, row.mApply) << row.mWhat;
    }
}

TEST_F(ContinuousControllerDriverTest, ReceivedDeltasMoveTheValueWithinTheRange)
{
    struct sStep
    {
        SWORD mDelta;
        int mValue;
        SWORD mRemainder;
        // A delta that would not move the value writes it, then one unit on.
        int mWrites;
    };
    struct sCase
    {
        const char* mWhat;
        UWORD mMin;
        UWORD mMax;
        bool mMidRange;
        int mStart;
        std::vector<sStep> mSteps;
    };
    // On the range of 10 the deltas add up to 3, 6 and 9 without a move, and the fourth makes 12:
    // one step to 6, with 2 left. On the range of 1000, -3 gives 0 steps, so 522 is written again
    // and then 521, two writes. At a limit the 20 or 18 steps are cut off, but the unchanged value
    // is still written once.
    const sCase cases[] = {
        {"small range 10", 0, 10, false, 5, {{3, 5, 3, 0}, {3, 5, 6, 0}, {3, 5, 9, 0}, {3, 6, 2, 1}}},
        {"large range 1000", 0, 1000, false, 500, {{2, 502, 0, 1}, {8, 522, 0, 1}, {-3, 521, 0, 2}}},
        {"mid range 300", 0, 300, true, 100, {{1, 101, 1, 2}, {1, 102, 2, 2}}},
        {"at the maximum", 0, 1000, false, 1000, {{8, 1000, 0, 1}}},
        {"at the minimum", 100, 1000, false, 100, {{-8, 100, 0, 1}}},
    };
    for (const sCase& row : cases)
    {
        // The same driver takes all the steps of a row, because the remainder has to be carried
        // from one delta to the next.
        cRuledDriver driver("Driver Test Delta", row.mMin, row.mMax, row.mMidRange, false);
        driver.setNetworkValue(row.mStart);
        for (const sStep& step : row.mSteps)
        {
            // A new spy for each step counts that step's writes alone, and leaves out the signal
            // of the starting value.
            QSignalSpy property(&driver, &tDriver::ValuePropertyChanged);
            // The message carries an unsigned word, so a negative delta travels as its two's
            // complement: -3 is sent as 0xFFFD.
            Send(driver.GetAudioObject(), kDelta, Word(UWORD(step.mDelta)));
            RunEvents();
            EXPECT_EQ(driver.GetNetworkValue(), step.mValue) << row.mWhat << ", delta " << step.mDelta;
            EXPECT_EQ(driver.GetDeltaRemainder(), step.mRemainder) << row.mWhat << ", delta " << step.mDelta;
            EXPECT_EQ(property.count(), step.mWrites) << row.mWhat << ", delta " << step.mDelta;
        }
        driver.DestroyDriver();
    }
}

TEST_F(ContinuousControllerDriverTest, ADeltaFromTheLevelTypeBottomStartsAtTheMinimum)
{
    tDriver driver("Driver Test Level Delta", 100, 1000, true, 50, nullptr);
    // The minimum is stored as 0 for a level type, which lies outside 100 to 1000. Counting from
    // there, a delta of 2 would give 2 and be limited to the bottom again, so the control could
    // not leave it; counting from 100 gives 102.
    driver.setNetworkValue(100);
    ASSERT_EQ(driver.GetNetworkValue(), 0);
    Send(driver.GetAudioObject(), kDelta, Word(2));
    EXPECT_EQ(driver.GetNetworkValue(), 102);
    // The range is 900, so -8 moves 0.02 of it, 18 steps: 102 - 18 = 84 is below the minimum, is
    // limited to 100 and is stored as 0.
    Send(driver.GetAudioObject(), kDelta, Word(UWORD(-8)));
    EXPECT_EQ(driver.GetNetworkValue(), 0) << "back at the bottom, which travels as 0";
}

TEST_F(ContinuousControllerDriverTest, ADeltaOnAZeroRangeIsIgnored)
{
    // Equal limits are accepted by the constructor and leave no room for a step. The delta is
    // dropped before anything is written, so there is not even the signal that an unchanged value
    // gives at a limit.
    tDriver driver("Driver Test Zero Range", 500, 500, false, 50, nullptr);
    QSignalSpy property(&driver, &tDriver::ValuePropertyChanged);
    Send(driver.GetAudioObject(), kDelta, Word(5));
    RunEvents();
    EXPECT_EQ(driver.GetNetworkValue(), 500);
    EXPECT_EQ(property.count(), 0);
}

TEST_F(ContinuousControllerDriverTest, TheReadSignalComesOnEveryDividerthRead)
{
    // With 50 the signal comes on ticks 50 and 100, with 1 on each tick. A divider of 0 behaves as
    // 256, like a byte counter that has to come round to 0 again.
    for (int divider : {50, 1, 0})
    {
        // A new driver for each divider starts its count afresh; the one before went out of scope
        // and freed the name.
        tDriver driver("Driver Test Read", 0, 1000, false, UBYTE(divider), nullptr);
        QSignalSpy read(&driver, &tDriver::ControllerValueRead);
        // One read a tick.
        const int reads = divider == 0 ? 256 : 2 * divider;
        // Stopping one tick short shows that the last signal comes exactly on the tick after the
        // loop and not earlier.
        for (int tick = 0; tick < reads - 1; ++tick)
        {
            Tick();
        }
        // The signal waits for the driver's thread, so events have to run before it can be
        // counted.
        RunEvents();
        EXPECT_EQ(read.count(), divider == 0 ? 0 : 1) << divider;
        Tick();
        RunEvents();
        EXPECT_EQ(read.count(), divider == 0 ? 1 : 2) << divider;
    }
}

TEST_F(ContinuousControllerDriverTest, ASecondNameKeepsTheFirstNetObject)
{
    tDriver driver("Driver Test First", 0, 1000, false, 50, nullptr);
    const cNetObject* const first = driver.GetAudioObject();
    QSignalSpy named(&driver, &tDriver::NetObjectNameChanged);
    // The refused name must leave no trace in the registry: its handle stays unknown, the first
    // one stays valid and no change of name is signalled.
    const std::string errors = CaptureErrors([&] { driver.setNetObjectName("Driver Test Second"); });
    EXPECT_TRUE(Contains(errors, "Driver already has a net object")) << errors;
    EXPECT_EQ(driver.GetAudioObject(), first);
    EXPECT_EQ(driver.netObjectName(), QString("Driver Test First"));
    EXPECT_EQ(gRegistryRouter->GetHandle("Driver Test Second"), kNoHandle);
    EXPECT_NE(gRegistryRouter->GetHandle("Driver Test First"), kNoHandle);
    EXPECT_EQ(named.count(), 0);
}

TEST_F(ContinuousControllerDriverTest, AnUnnamedOrDestroyedDriverQueuesNoLinks)
{
    tDriver unnamed(nullptr, 0, 1000, false, 50, nullptr);
    EXPECT_TRUE(unnamed.netObjectName().isEmpty());
    EXPECT_EQ(unnamed.GetObjectName(), nullptr);
    // An empty name is ignored, so the driver can still be named afterwards. The spy is made after
    // this call and counts the late name alone.
    unnamed.setNetObjectName(QString());
    EXPECT_EQ(unnamed.GetAudioObject(), nullptr) << "an empty name names nothing";
    QSignalSpy named(&unnamed, &tDriver::NetObjectNameChanged);
    // Setting the Qt property by its name goes through the same setter, as a QML page would do it.
    unnamed.setProperty("netObjectName", "Driver Test Named Late");
    EXPECT_EQ(named.count(), 1);
    EXPECT_STREQ(unnamed.GetObjectName(), "Driver Test Named Late");

    tDriver destroyed("Driver Test Destroyed", 0, 1000, false, 50, nullptr);
    // Destroying the driver takes its net object out of the registry while the C++ object lives
    // on, so a page may still call it. The four link calls below have nothing to link and return
    // without queueing work.
    destroyed.DestroyDriver();
    EXPECT_EQ(gRegistryRouter->GetHandle("Driver Test Destroyed"), kNoHandle);
    const std::string errors = CaptureErrors([&] {
        destroyed.Link("Probe Engine Gain", kValue, 0, true);
        destroyed.LinkRange("Probe Engine Gain", kRange, 0);
        destroyed.ReverseLink("Probe Engine Gain", kValue, 0, true);
        destroyed.ReverseLinkRange("Probe Engine Gain", kRange, 0);
    });
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0u);
    EXPECT_EQ(errors, "") << "ignored without a trace";
}

TEST_F(ContinuousControllerDriverTest, ASubscriberIsSentTheRangeAtOnce)
{
    tDriver driver("Driver Test Sync", 100, 900, true, 50, nullptr);
    // No tick or settling follows in the test, so the range has to come out of the subscription
    // itself. A new subscriber thus knows the limits before the first value arrives.
    Listen(driver.GetAudioObject(), kRange, true);
    EXPECT_EQ(Heard(kRange), (std::vector<QByteArray>{Range(100, 900, 0xFF)}));
}
} // namespace
