// The drivers as the program runs them: net objects ticking and receiving on a running syscall
// thread while the GUI thread changes the same drivers, reads them and runs their queued
// signals, and drivers destroyed while messages to them are still flowing. Each ends at the
// value both sides agree on.
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/NonLinearLookup.h"

#include <QSignalSpy>

#include <atomic>
#include <memory>

namespace
{
// Puts five drivers and one engine-side parameter under load from two threads, then checks that
// both sides end on the same values. The test body plays the GUI thread and calls the drivers
// directly, while Post and PostTick send messages that reach the same objects on the syscall
// thread. A subscription each way ties the parameter to the continuous driver, so a change on
// either side travels to the other. Under load only value ranges are checked; exact values are
// checked after Flush, with one side moving at a time.
const UWORD kTable[] = {10, 20, 30, 40, 50, 60, 70, 80};
const cNonLinearLookup kLookup(kTable, 7);

// The engine side, read and written on the syscall thread while the test thread looks.
class cAtomicParameter : public cContinuousControllerDriver
{
public:
    explicit cAtomicParameter(const char* name) : cContinuousControllerDriver(name, 0, 0xFFFF, false) {}
    UBYTE ReadControllerTouched() override { return 0; }
    UWORD ReadControllerValue() override { return mValue.load(); }
    void WriteControllerValue(UWORD value) override { mValue.store(value); }
    // Atomic because the overrides above run on the syscall thread while the test body loads and
    // stores the value directly.
    std::atomic<UWORD> mValue{0};
};

// Only hands the message over. Delivery happens on the syscall thread, so a caller that needs the
// effect has to wait with Flush or WaitUntil.
void Post(UWORD destination, UWORD method, const QByteArray& data)
{
    cJVNetMessage message = MakeMessage(kLocalConnection, kNoHandle, destination, method, data);
    SyscallSendMessage(message);
}

void PostTick()
{
    Post(kRegistryHandle, M_REG_TICK, QByteArray());
}

class CrossThreadDriverTest : public nSyscallTest::cSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        mParameter = std::make_unique<cAtomicParameter>("Cross Thread Parameter");
        mContinuous = std::make_unique<cQtSignalSlotContinuousControllerDriver>("Cross Thread Continuous", 0, 1000,
                                                                                false, 50, nullptr);
        mNonLinear =
            std::make_unique<cQtNonLinearContinuousControllerDriver>(nullptr, "Cross Thread Non Linear", &kLookup, 50);
        mList = std::make_unique<cQtSignalSlotListBoxDriver>(nullptr, "Cross Thread List",
                                                             QList<UBYTE>{1, 2, 3, 4, 5, 6, 7, 8}, 50);
        mMeter = std::make_unique<cQtSignalSlotMeterDriver>("Cross Thread Meter", -90 * 256, 2 * 256, 0x7FFF,
                                                            -3 * 256, false, BALLISTICS_DEFAULT, nullptr);
        mBoolean = std::make_unique<cQtBooleanSwitchDriver>("Cross Thread Boolean", 50, true, nullptr);
        // The parameter hears the continuous driver's value and the driver hears the parameter's.
        Subscribe(mContinuous->GetAudioObject()->GetHandle(), mParameter->GetAudioObject()->GetHandle(), 0x1000);
        // Both directions use 0x1000, so the pair forms a loop, and the test expects it to settle
        // on whichever side moved last.
        Subscribe(mParameter->GetAudioObject()->GetHandle(), mContinuous->GetAudioObject()->GetHandle(), 0x1000);
    }
    // The second test has already reset some of these pointers. A reset on an empty unique_ptr
    // does nothing, so one teardown serves both tests.
    void DestroyNetObjects() override
    {
        mBoolean.reset();
        mMeter.reset();
        mList.reset();
        mNonLinear.reset();
        mContinuous.reset();
        mParameter.reset();
    }
    // The method number goes in twice, so the subscriber hears the value under the number it was
    // published with.
    static void Subscribe(UWORD publisher, UWORD subscriber, UWORD method)
    {
        Post(publisher, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, subscriber, method, method));
    }

    std::unique_ptr<cAtomicParameter> mParameter;
    std::unique_ptr<cQtSignalSlotContinuousControllerDriver> mContinuous;
    std::unique_ptr<cQtNonLinearContinuousControllerDriver> mNonLinear;
    std::unique_ptr<cQtSignalSlotListBoxDriver> mList;
    std::unique_ptr<cQtSignalSlotMeterDriver> mMeter;
    std::unique_ptr<cQtBooleanSwitchDriver> mBoolean;
};

TEST_F(CrossThreadDriverTest, BothThreadsChangeTheDriversAndAgreeAtTheEnd)
{
    const UWORD continuous = mContinuous->GetAudioObject()->GetHandle();
    const UWORD nonLinear = mNonLinear->GetAudioObject()->GetHandle();
    const UWORD list = mList->GetAudioObject()->GetHandle();
    const UWORD meter = mMeter->GetAudioObject()->GetHandle();
    const UWORD boolean = mBoolean->GetAudioObject()->GetHandle();
    for (int i = 0; i < 3000; ++i)
    {
        // The page's side.
        mContinuous->setNetworkValue(i % 1000);
        mNonLinear->setNetworkValue(i % 8);
        mList->SetCurrentIndex(i % 8);
        mBoolean->setValue(i % 2 == 0);
        // The network's side, delivered on the syscall thread meanwhile.
        Post(continuous, 0x1000, Word(UWORD((i * 7) % 1200)));
        // The cast turns -3 into 0xFFFD, so a negative amount travels as a two's complement word.
        // The 0x1000 values posted just before it run up to 1199, past the driver's upper limit of
        // 1000.
        Post(continuous, 0x1004, Word(UWORD(i % 2 == 0 ? 3 : -3)));
        // 0 to 89 takes in values between the table's entries as well as values below 10 and above
        // 80.
        Post(nonLinear, 0x1000, Word(UWORD(i % 90)));
        // Cycles through -1, 0 and 1, where -1 is sent as 0xFFFF.
        Post(list, 0x1001, Word(UWORD(i % 3 - 1)));
        Post(meter, 0x1000, Word(UWORD(-(i % 80) * 256)) + Bytes({0}));
        Post(boolean, 0x1000, Bytes({i % 3 == 0 ? 1 : 0}));
        if (i % 10 == 0)
        {
            PostTick();
        }
        // What the pages read while the syscall thread writes.
        EXPECT_GE(mContinuous->GetValue(), 0.0f);
        EXPECT_LE(mMeter->GetValue(), 1.0f);
        // Lets queued signals run in the middle of the load, 30 times in 3000 rounds, and not only
        // once it is over.
        if (i % 100 == 0)
        {
            QCoreApplication::processEvents();
        }
    }
    // The loop's messages have to be worked off first, or a late one could replace the 123 set
    // below. It is an assertion because the waits that follow mean nothing without it.
    ASSERT_TRUE(Flush(3));

    // The page moves last: the parameter takes it on a tick.
    mContinuous->setNetworkValue(123);
    // Each try posts a new tick, since the driver's value leaves on a tick and a single one might
    // come too early.
    EXPECT_TRUE(WaitUntil([&] {
        PostTick();
        return mParameter->mValue.load() == 123;
    })) << mParameter->mValue.load();
    // The parameter moves last: the driver and its signals follow.
    QSignalSpy words(mContinuous.get(), QOverload<int>::of(&cQtSignalSlotContinuousControllerDriver::ValueChanged));
    // Stored past the driver, so only a tick can discover the change. The spy already exists at
    // this point and cannot miss the signal.
    mParameter->mValue.store(456);
    EXPECT_TRUE(WaitUntil([&] {
        PostTick();
        // Looks at the last signal and not the first, because signals for earlier values may still
        // come in before 456.
        return !words.isEmpty() && words.last().at(0).toInt() == 456;
    }));
    EXPECT_EQ(mContinuous->GetNetworkValue(), 456);

    QSignalSpy level(mMeter.get(), &cQtSignalSlotMeterDriver::GainValueChanged);
    Post(meter, 0x1000, Word(UWORD(-7 * 256)) + Bytes({1}));
    // No tick is posted here: the delivered message alone has to raise the signal.
    EXPECT_TRUE(WaitUntil([&] { return !level.isEmpty() && level.last().at(0).value<GAIN>() == -7 * 256; }));
    EXPECT_EQ(mMeter->GetGainValue(), -7 * 256);

    mNonLinear->setNetworkValue(5);
    EXPECT_TRUE(WaitUntil([&] {
        PostTick();
        // Row 5 of the table is 60. The pending flag is checked too, so the wait ends only when
        // the driver has nothing left to synchronise.
        return !mNonLinear->IsSyncPending() && mNonLinear->GetDbValue() == 60;
    }));
    Post(list, 0x1000, Bytes({4}));
    // The byte 4 is the fourth of the values 1 to 8, hence index 3, and the position counts 256
    // per row: 3 * 256 = 768.
    EXPECT_TRUE(WaitUntil([&] { return mList->GetCurrentIndex() == 3 && mList->GetPosition() == 3 * 256; }));
}

TEST_F(CrossThreadDriverTest, DriversAreDestroyedWhileMessagesToThemFlow)
{
    const UWORD continuous = mContinuous->GetAudioObject()->GetHandle();
    const UWORD meter = mMeter->GetAudioObject()->GetHandle();
    const UWORD list = mList->GetAudioObject()->GetHandle();
    for (int i = 0; i < 500; ++i)
    {
        Post(continuous, 0x1000, Word(UWORD(i)));
        Post(meter, 0x1000, Word(UWORD(-i)) + Bytes({0}));
        Post(list, 0x1001, Word(1));
        PostTick();
    }
    // Queued signals of the destroyed drivers die with them.
    mContinuous->DestroyDriver();
    // There is no Flush between the loop and these calls, so posted messages may still be under
    // way when the net objects go.
    mMeter->DestroyDriver();
    mList->DestroyDriver();
    mNonLinear->DestroyDriver();
    mContinuous.reset();
    mMeter.reset();
    // The list driver is left alive on purpose: the last check asks it for its net object after
    // DestroyDriver.
    mNonLinear.reset();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Flush(3));
    // Runs events a second time, for whatever the syscall thread queued while it was being
    // flushed.
    QCoreApplication::processEvents();
    EXPECT_EQ(mList->GetAudioObject(), nullptr);
}
} // namespace
