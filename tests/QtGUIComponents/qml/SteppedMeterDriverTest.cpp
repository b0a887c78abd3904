// The stepped meters' counting: the pip tables and a driver's own thresholds
// with its alignment as one table of cases, meterStateChanged only for a new
// count, the adaptor on a real meter driver fed as the syscall thread feeds it
// (under the message-poll lock, from another thread) and on a real meter hub,
// and the adaptor letting go of its driver under the poll lock.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterAdaptor.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterThresholds.h"
#include "TouchScreen/Core/MeterHub.h"
#include "TouchScreen/Core/MeterHubDriver.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SilentEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace
{
constexpr GAIN kOff = -32767;

QList<GAIN> FullHeight()
{
    return QList<GAIN>(nSteppedMeterThresholds::kFullHeight.cbegin(), nSteppedMeterThresholds::kFullHeight.cend());
}

class SteppedMeterDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mLogger);
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
    }
    void TearDown() override
    {
        UninitialiseSyscall();
        cEventLoggerInterface::SetInstance(nullptr);
    }
    // As the driver's net object calls it: on another thread, under the message-poll lock.
    static void FeedFromMessageThread(cQtSignalSlotMeterDriver& driver, GAIN gain, GAIN peak)
    {
        std::thread message([&] {
            cSyscallMessagesPollLocker pollLock;
            driver.NewMeterValueLog(gain, peak);
        });
        message.join();
    }

    cSilentEventLogger mLogger;
};

TEST_F(SteppedMeterDriverTest, LevelsCountAgainstTheTablesWithTheirAlignment)
{
    cSteppedMeterDriver unaligned(FullHeight(), 0, nullptr, nullptr, 0x7FFF, GAIN(0xFD00), false, BALLISTICS_NONE);
    cSteppedMeterDriver aligned(FullHeight(), 4608, nullptr, nullptr, 0x7FFF, GAIN(0xFD00), false, BALLISTICS_NONE);
    cSteppedMeterAdaptor adaptor;
    enum eCounter
    {
        FULL,
        HALF,
        ALIGNED_DRIVER,
    };
    struct sCase
    {
        eCounter mCounter;
        GAIN mGain;
        int mLit;
    };
    const sCase cases[] = {
        {FULL, -768, 22},   {FULL, -769, 21},  {FULL, -5120, 13},       {FULL, -14848, 1},
        {FULL, -14849, 0},  {FULL, kOff, 0},   {FULL, 32767, 22},       {HALF, -5120, 4},
        {HALF, -768, 9},    {HALF, -9729, 0},  {HALF, -9728, 1},        {ALIGNED_DRIVER, -5632, 21},
        // -21 dB counts as -3 dB; -58 dB less the alignment is -76 dB.
        {ALIGNED_DRIVER, -5376, 22}, {ALIGNED_DRIVER, -5377, 21}, {ALIGNED_DRIVER, -19456, 1}, {ALIGNED_DRIVER, -19457, 0},
        {ALIGNED_DRIVER, kOff, 0},
    };
    for (const sCase& c : cases)
    {
        adaptor.setHalfHeight(c.mCounter == HALF);
        const int lit = c.mCounter == ALIGNED_DRIVER ? aligned.GetPipIndex(c.mGain) : adaptor.GetPipIndex(c.mGain);
        EXPECT_EQ(lit, c.mLit) << c.mCounter << " " << c.mGain;
        if (c.mCounter == FULL)
        {
            EXPECT_EQ(unaligned.GetPipIndex(c.mGain), c.mLit) << c.mGain;
        }
    }
    const struct
    {
        GAIN mGain;
        GAIN mAligned;
    } alignments[] = {{-5632, -1024}, {30000, 32767}, {28159, 32767}, {28158, 32766}, {kOff, kOff}};
    for (const auto& a : alignments)
    {
        EXPECT_EQ(aligned.Align(a.mGain), a.mAligned) << a.mGain;
    }
    // A negative alignment stops at minus infinity instead of wrapping round to the top.
    cSteppedMeterDriver lowered(FullHeight(), -4608, nullptr, nullptr, 0x7FFF, GAIN(0xFD00), false, BALLISTICS_NONE);
    EXPECT_EQ(lowered.Align(-30000), kOff);
    EXPECT_EQ(lowered.GetPipIndex(-30000), 0);
    EXPECT_EQ(lowered.Align(-768), -5376);
    EXPECT_EQ(nSteppedMeterThresholds::CountReached(nullptr, 0, 0), 0);
}

// A meter's bottom lies below its top: the lowest threshold is the bottom, the highest the top,
// for the tables as they run (highest first), a single step, a table given lowest first, and
// tables that reach above 0 dB.
TEST_F(SteppedMeterDriverTest, TheRangeRunsFromTheLowestThresholdUpToTheHighest)
{
    const struct
    {
        const char* mName;
        QList<GAIN> mTable;
        GAIN mBottom;
        GAIN mTop;
    } cases[] = {
        {"full-height pips", FullHeight(), -14848, -768},
        {"a gain-reduction strip", {-256, -512, -768, -1024, -1280, -1536, -2048, -2560, -3840, -5120, -7680, -10240},
         -10240, -256},
        {"a strip above 0 dB", {4096, 2560, 1536, 0, -1536, -10240}, -10240, 4096},
        {"one step", {-768}, -768, -768},
        {"lowest first", {-5120, -2560, 0}, -5120, 0},
    };
    for (const auto& c : cases)
    {
        cSteppedMeterDriver driver(c.mTable, 0, nullptr, nullptr, 0x7FFF, GAIN(0xFD00), false, BALLISTICS_NONE);
        EXPECT_EQ(driver.GetBottomOfMeter(), c.mBottom) << c.mName;
        EXPECT_EQ(driver.GetTopOfMeter(), c.mTop) << c.mName;
        EXPECT_LE(driver.GetBottomOfMeter(), driver.GetTopOfMeter()) << c.mName;
        EXPECT_EQ(driver.property("bottomOfMeter").toInt(), int(c.mBottom)) << c.mName;
        EXPECT_EQ(driver.property("topOfMeter").toInt(), int(c.mTop)) << c.mName;
    }
}

TEST_F(SteppedMeterDriverTest, TheDriverAnnouncesOnlyANewCountAndPassesTheLevelOnUnaligned)
{
    cSteppedMeterDriver driver(FullHeight(), 2560, nullptr, "Stepped Test Meter", 0x7FFF, GAIN(0xFD00), false,
                               BALLISTICS_NONE);
    QSignalSpy states(&driver, &cSteppedMeterDriver::meterStateChanged);
    QSignalSpy levels(&driver, &cQtSignalSlotMeterDriver::MeterValuesChanged);
    const struct
    {
        GAIN mGain;
        GAIN mPeak;
        int mLitPips;
        int mLitPeak;
        int mStates;
    } steps[] = {
        // -30 dB + 10 dB is -20 dB, 13 pips; the peak at -13 dB + 10 dB, all 22.
        {-7680, -3328, 13, 22, 1},
        // The same counts from other levels: no announcement.
        {-7700, -3300, 13, 22, 1},
        {kOff, kOff, 0, 0, 2},
        {32000, 32000, 22, 22, 3},
    };
    for (const auto& step : steps)
    {
        FeedFromMessageThread(driver, step.mGain, step.mPeak);
        ASSERT_TRUE(WaitUntil([&] { return states.count() == step.mStates && levels.count() > 0; })) << step.mGain;
        EXPECT_EQ(driver.meterState(), cMeterState(step.mLitPips, step.mLitPeak)) << step.mGain;
        EXPECT_EQ(states.last().at(0).value<cMeterState>(), cMeterState(step.mLitPips, step.mLitPeak));
        // The base keeps the level as it came.
        EXPECT_EQ(driver.GetGainValue(), step.mGain);
        levels.clear();
    }
    // A write of the property: only a different state is stored and announced.
    driver.setMeterState(cMeterState(22, 22));
    EXPECT_EQ(states.count(), 3);
    driver.setMeterState(cMeterState(5, 7));
    ASSERT_EQ(states.count(), 4);
    EXPECT_EQ(driver.property("meterState").value<cMeterState>(), cMeterState(5, 7));
    driver.DestroyDriver();
}

TEST_F(SteppedMeterDriverTest, TheAdaptorFollowsItsDriverAndRecountsForTheOtherTable)
{
    cQtSignalSlotMeterDriver driver(nullptr, "Adaptor Test Meter", -32767, 2560, 0x7FFF, GAIN(0xFD00), false,
                                    BALLISTICS_NONE);
    FeedFromMessageThread(driver, -5120, -768);
    ASSERT_TRUE(WaitUntil([&] { return driver.GetGainValue() == -5120; }));
    cSteppedMeterAdaptor adaptor;
    QSignalSpy states(&adaptor, &cSteppedMeterAdaptor::meterStateChanged);
    adaptor.setDriver(&driver);
    // The driver's level as it stood, counted once the event loop turns.
    EXPECT_EQ(adaptor.meterState(), cMeterState(0, 0));
    ASSERT_TRUE(WaitUntil([&] { return states.count() == 1; }));
    EXPECT_EQ(adaptor.meterState(), cMeterState(13, 22));

    adaptor.setHalfHeight(true);
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(adaptor.meterState(), cMeterState(4, 9));
    adaptor.setHalfHeight(true);
    EXPECT_EQ(states.count(), 2);

    // Updates from the message thread; one that changes no count announces nothing.
    FeedFromMessageThread(driver, -3072, -768);
    ASSERT_TRUE(WaitUntil([&] { return states.count() == 3; }));
    EXPECT_EQ(adaptor.meterState(), cMeterState(7, 9));
    FeedFromMessageThread(driver, -3000, -700);
    ASSERT_TRUE(WaitUntil([&] { return driver.GetGainValue() == -3000; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(states.count(), 3);

    // Let go of: later updates reach it no more, and a forced update without a driver does nothing.
    adaptor.setDriver(nullptr);
    FeedFromMessageThread(driver, kOff, kOff);
    ASSERT_TRUE(WaitUntil([&] { return driver.GetGainValue() == kOff; }));
    QCoreApplication::processEvents();
    adaptor.ForceMeterUpdate();
    EXPECT_EQ(states.count(), 3);
    EXPECT_EQ(adaptor.meterState(), cMeterState(7, 9));
    adaptor.NewMeterValueLog(-768, -768);
    EXPECT_EQ(adaptor.meterState(), cMeterState(9, 9));
    driver.DestroyDriver();
}

TEST_F(SteppedMeterDriverTest, AHubDrivenAdaptorReadsTheHubAnnouncesItsMovesAndIgnoresItsStoredState)
{
    cMeterHub::CreateInstance();
    {
        std::unique_ptr<cMeterHubDriver> hub(
            cMeterHub::Instance()->GetHubDriver(METER_MIX_POST_FADER, 3, -18432, 0, false, false));
        ASSERT_NE(hub, nullptr);
        cSteppedMeterAdaptor adaptor;
        adaptor.NewMeterValueLog(-768, -768);
        adaptor.setHubDriver(hub.get());
        QSignalSpy states(&adaptor, &cSteppedMeterAdaptor::meterStateChanged);
        // No frame yet: minus infinity lights nothing, whatever was stored.
        EXPECT_EQ(adaptor.meterState(), cMeterState(0, 0));
        // The mix post-fader block, every meter at one level, as the sources post it.
        const auto sendFrame = [](GAIN level) {
            cJVNetMessage message(2 * 504);
            message.mMethod = 0x1003;
            for (int meter = 0; meter < 504; ++meter)
            {
                message.SetDataBufferSWORD(level, 2 * meter);
            }
            cMeterHub::Instance()->EntrypointMessage(message);
        };
        // The hub's ballistics rise to the level within a few frames; each update that moves the
        // count is announced (the lookup's news comes by the event loop).
        for (int frame = 0; frame < 4; ++frame)
        {
            sendFrame(-5120);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(hub->GetGainValue(), -5120);
        EXPECT_EQ(adaptor.meterState(), cMeterState(13, 13));
        ASSERT_FALSE(states.isEmpty());
        EXPECT_EQ(states.last().at(0).value<cMeterState>(), cMeterState(13, 13));
        // An update that leaves the count where it is: nothing announced.
        const int announced = states.count();
        sendFrame(-5120);
        QCoreApplication::processEvents();
        EXPECT_EQ(states.count(), announced);
        // The other table recounts and announces at once.
        adaptor.setHalfHeight(true);
        EXPECT_EQ(adaptor.meterState(), cMeterState(4, 4));
        ASSERT_EQ(states.count(), announced + 1);
        EXPECT_EQ(states.last().at(0).value<cMeterState>(), cMeterState(4, 4));
        // Without the hub, the state stored before it, counted in the full-height table then.
        adaptor.setHubDriver(nullptr);
        EXPECT_EQ(adaptor.meterState(), cMeterState(22, 22));
    }
    cMeterHub::DestroyInstance();
}

// Runs action on this thread while another thread holds the message-poll lock for a while: true
// when the action finished only after the lock was let go.
bool WaitsForThePollLock(const std::function<void()>& action)
{
    std::atomic<bool> holding{false};
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> finishedUnderTheLock{false};
    std::thread message([&] {
        cSyscallMessagesPollLocker pollLock;
        holding = true;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!started && std::chrono::steady_clock::now() < limit)
        {
            std::this_thread::yield();
        }
        // A window in which the action must not get through.
        const auto window = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < window)
        {
            finishedUnderTheLock = finishedUnderTheLock || finished;
            std::this_thread::yield();
        }
        finishedUnderTheLock = finishedUnderTheLock || finished;
    });
    while (!holding)
    {
        std::this_thread::yield();
    }
    started = true;
    action();
    finished = true;
    message.join();
    return !finishedUnderTheLock;
}

TEST_F(SteppedMeterDriverTest, TheAdaptorLetsGoOfItsDriverOnlyUnderThePollLock)
{
    cQtSignalSlotMeterDriver first(nullptr, "Held Test Meter", -32767, 2560, 0x7FFF, GAIN(0xFD00), false,
                                   BALLISTICS_NONE);
    cQtSignalSlotMeterDriver second(nullptr, "Other Test Meter", -32767, 2560, 0x7FFF, GAIN(0xFD00), false,
                                    BALLISTICS_NONE);
    auto adaptor = std::make_unique<cSteppedMeterAdaptor>();
    adaptor->setDriver(&first);
    EXPECT_TRUE(WaitsForThePollLock([&] { adaptor->setDriver(&second); }));
    EXPECT_TRUE(WaitsForThePollLock([&] { adaptor.reset(); }));
    // Neither driver reaches the adaptor gone.
    FeedFromMessageThread(first, -768, -768);
    FeedFromMessageThread(second, -768, -768);
    EXPECT_TRUE(WaitUntil([&] { return second.GetGainValue() == -768 && first.GetGainValue() == -768; }));
    QCoreApplication::processEvents();
    first.DestroyDriver();
    second.DestroyDriver();
}
} // namespace

// What a page that draws the steps itself reads through QML's properties: the count and the
// thresholds in the table's order, none for an empty table.
TEST_F(SteppedMeterDriverTest, APageReadsTheStepsAndTheirThresholds)
{
    const QList<GAIN> table = {-256, -512, -768, -1024, -10240};
    cSteppedMeterDriver driver(table, 0, nullptr, nullptr, 0x7FFF, GAIN(0xFD00), false, BALLISTICS_NONE);
    EXPECT_EQ(driver.property("stepCount").toInt(), 5);
    const QVariantList thresholds = driver.property("thresholds").toList();
    ASSERT_EQ(thresholds.size(), table.size());
    for (int i = 0; i < table.size(); ++i)
    {
        EXPECT_EQ(thresholds.at(i).toInt(), int(table.at(i))) << i;
    }
    cSteppedMeterDriver empty(QList<GAIN>(), 0, nullptr, nullptr, 0x7FFF, GAIN(0xFD00), false, BALLISTICS_NONE);
    EXPECT_EQ(empty.property("stepCount").toInt(), 0);
    EXPECT_TRUE(empty.property("thresholds").toList().isEmpty());
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    qRegisterMetaType<GAIN>("GAIN");
    return RUN_ALL_TESTS();
}

