// The non-linear drivers and the driver wrapper over a real registry, ticks and system builder:
// table translation both ways, what the net object sends and answers, the page's pending
// position, one-entry tables, where the plain driver deletes its net object, and the wrapper's
// forwarding, refusals and ownership.
#include "tests/QtGUIComponents/Drivers/DriverTestSupport.h"
#include "tests/QtGUIComponents/ProbeEngineParameters.h"

#include "QtGUIComponents/Drivers/NonLinearContCntrDriver.h"
#include "QtGUIComponents/Drivers/NonLinearContCntrNetObject.h"
#include "QtGUIComponents/Drivers/QtContinuousControlDriverWrapper.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include "JVNet/Core/NonLinearLookup.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBuilder.h"

#include <QPointer>
#include <QSignalSpy>

#include <cmath>

namespace
{
using tDriver = cQtNonLinearContinuousControllerDriver;
using tWrapper = cQtContinuousControlDriverWrapper;

// The same control is reachable in two units: kValue carries a value in the table's units,
// kPosition an index into the table. kRange and kLinearRange give the limits of each, here 100 to
// 400 and 0 to 3.
constexpr UWORD kValue = 0x1000;
constexpr UWORD kTouched = 0x1001;
constexpr UWORD kRange = 0x1002;
constexpr UWORD kPosition = 0x1004;
constexpr UWORD kLinearRange = 0x1005;

const UWORD kTable[] = {100, 200, 300, 400};
// The second argument is the index of the last entry, not the number of entries: 3 for four
// entries, and 0 for the single entry below.
const cNonLinearLookup kLookup(kTable, 3);
const UWORD kOneEntry[] = {700};
const cNonLinearLookup kOneEntryLookup(kOneEntry, 0);

class NonLinearDriverTest : public cDriverTest
{
};

TEST_F(NonLinearDriverTest, ReceivedValuesAndPositionsTranslateThroughTheTable)
{
    struct sCase
    {
        UWORD mMethod;
        UWORD mReceived;
        int mValue;
        int mPosition;
    };
    // A received value is limited to the table's ends but not snapped to an entry: 250 stays 250,
    // while its position becomes 2, the upper of the two equally near entries. 50 becomes 100 and
    // 999 becomes 400. A position past the end, such as 5, is taken as the last one, 3.
    const sCase cases[] = {
        {kValue, 250, 250, 2},  {kValue, 50, 100, 0},   {kValue, 999, 400, 3},
        {kValue, 200, 200, 1},  {kPosition, 5, 400, 3}, {kPosition, 0, 100, 0},
        {kPosition, 2, 300, 2},
    };
    tDriver driver(nullptr, "Driver Test Non Linear", &kLookup, 50);
    for (const sCase& row : cases)
    {
        Send(driver.GetAudioObject(), row.mMethod, Word(row.mReceived));
        // The page's position follows through the event loop, so GetNetworkValue is current after
        // the events have run.
        RunEvents();
        EXPECT_EQ(driver.GetDbValue(), row.mValue) << row.mMethod << " " << row.mReceived;
        EXPECT_EQ(driver.GetLinearValue(), row.mPosition) << row.mMethod << " " << row.mReceived;
        EXPECT_EQ(driver.GetNetworkValue(), row.mPosition) << "the page is told";
        // The fraction divides by the last index, 3, so position 2 gives 2/3 and the last position
        // gives exactly 1.
        EXPECT_DOUBLE_EQ(driver.GetValue(), row.mPosition / 3.0);
    }
}

TEST_F(NonLinearDriverTest, TheSamePositionAgainIsNoChangeButTheSameValueIsAnnouncedAgain)
{
    tDriver driver(nullptr, "Driver Test Non Linear Again", &kLookup, 50);
    Send(driver.GetAudioObject(), kPosition, Word(2));
    RunEvents();
    // The spy is attached after the first position has been handled, so that change is not
    // counted.
    QSignalSpy changed(&driver, &tDriver::valuePropertyChanged);
    Send(driver.GetAudioObject(), kPosition, Word(2));
    RunEvents();
    EXPECT_EQ(changed.count(), 0);
    // 300 is the entry at position 2, where the driver already stands. Unlike a repeated position,
    // a repeated value still raises the signal.
    Send(driver.GetAudioObject(), kValue, Word(300));
    RunEvents();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(NonLinearDriverTest, ThePagesPositionIsAppliedAndSentOnTheTicks)
{
    {
        // A control nobody moved sends nothing: its start is no change.
        tDriver still(nullptr, "Driver Test Non Linear Still", &kLookup, 50);
        Listen(still.GetAudioObject(), kValue);
        Listen(still.GetAudioObject(), kPosition);
        // The listeners are subscribed before the first tick, so a starting value sent by mistake
        // on either tick would be heard.
        Tick();
        Tick();
        EXPECT_TRUE(Heard(kValue).empty());
        EXPECT_TRUE(Heard(kPosition).empty());
    }
    Forget();
    tDriver driver(nullptr, "Driver Test Non Linear Page", &kLookup, 50);
    Listen(driver.GetAudioObject(), kValue);
    Listen(driver.GetAudioObject(), kPosition);
    // Before the first tick: applied and sent on it, value and position, as a move on any later
    // tick is; where the control stood when it was made is no move.
    driver.setNetworkValue(2);
    // setNetworkValue moves the page's side and marks it as pending. The driver's own value stays
    // at the first entry, 100, until a tick takes the position over.
    EXPECT_TRUE(driver.IsSyncPending());
    EXPECT_EQ(driver.GetDbValue(), 100) << "the driver waits for the tick";
    // The tick turns position 2 into the value 300, clears the pending mark and sends both forms
    // to their subscribers.
    Tick();
    EXPECT_FALSE(driver.IsSyncPending());
    EXPECT_EQ(driver.GetDbValue(), 300);
    EXPECT_EQ(Heard(kValue), (std::vector<QByteArray>{Word(300)})) << "the engine hears the page's move";
    EXPECT_EQ(Heard(kPosition), (std::vector<QByteArray>{Word(2)}));
    // With nothing moved since, a further tick sends nothing, so each list still holds one
    // message.
    Tick();
    EXPECT_EQ(Heard(kValue).size(), 1u);
    EXPECT_EQ(Heard(kPosition).size(), 1u);

    // A fraction beyond 1: the upper limit, the page's own figure in the signal.
    Forget();
    QSignalSpy fraction(&driver, &tDriver::valueChanged);
    // The signal carries 1.5 as given, but the position is limited to the last entry, so the
    // fraction reads back as 1.0 and the next tick sends value 400 and position 3.
    driver.setValue(1.5);
    ASSERT_EQ(fraction.count(), 1);
    EXPECT_FLOAT_EQ(fraction.at(0).at(0).toFloat(), 1.5f);
    EXPECT_DOUBLE_EQ(driver.GetValue(), 1.0);
    Tick();
    EXPECT_EQ(Heard(kValue), (std::vector<QByteArray>{Word(400)}));
    EXPECT_EQ(Heard(kPosition), (std::vector<QByteArray>{Word(3)}));
    Tick();
    EXPECT_EQ(Heard(kValue).size(), 1u) << "one value and one position a tick, only when changed";
}

// A value heard from the network between the page's move and the tick that sends it (an answer
// or echo already on its way) must not undo the move: the page's position is sent and kept.
TEST_F(NonLinearDriverTest, APagesMoveNotYetSentOutlivesAValueHeardBeforeItsTick)
{
    tDriver driver(nullptr, "Driver Test Non Linear Crossing", &kLookup, 50);
    Send(driver.GetAudioObject(), kPosition, Word(1));
    RunEvents();
    // Brings the driver to rest at position 1 with nothing pending. Whatever was heard up to then
    // is discarded before the rows begin.
    Tick();
    Listen(driver.GetAudioObject(), kPosition);
    Forget();
    struct sCase
    {
        UWORD mMethod;
        UWORD mHeard;
    };
    // What arrives in between may be a position above the page's move, a value that stands for
    // position 0, or a position below the move. In all three rows the page's position 2 must win.
    const sCase cases[] = {{kPosition, 3}, {kValue, 100}, {kPosition, 1}};
    for (const sCase& row : cases)
    {
        driver.setNetworkValue(2);
        // The message is delivered and its events run while the move is still pending, before the
        // tick that sends it.
        Send(driver.GetAudioObject(), row.mMethod, Word(row.mHeard));
        RunEvents();
        EXPECT_EQ(driver.GetNetworkValue(), 2) << "the page keeps its move until it is sent";
        Tick();
        RunEvents();
        EXPECT_EQ(driver.GetLinearValue(), 2) << row.mMethod << " " << row.mHeard;
        EXPECT_EQ(driver.GetNetworkValue(), 2);
        EXPECT_EQ(driver.GetDbValue(), 300);
        const std::vector<QByteArray> heard = Heard(kPosition);
        ASSERT_FALSE(heard.empty()) << row.mMethod << " " << row.mHeard;
        // The last message is compared, not the whole list, as what matters is the position the
        // subscribers are left with.
        EXPECT_EQ(heard.back(), Word(2)) << "the engine hears the page's move";
        Forget();
        // Moved away again by the network once the move is sent: the page follows.
        Send(driver.GetAudioObject(), kPosition, Word(0));
        // Once the move is sent, the network's position is accepted again. This also leaves the
        // driver at 0, so that the next row's move to 2 is a real change.
        RunEvents();
        EXPECT_EQ(driver.GetNetworkValue(), 0);
        Forget();
    }
}

TEST_F(NonLinearDriverTest, ASubscriberIsSentWhatItSubscribedTo)
{
    tDriver driver(nullptr, "Driver Test Non Linear Sync", &kLookup, 50);
    Send(driver.GetAudioObject(), kValue, Word(300));
    // The ticks run before anyone subscribes, so what is heard below is the answer to each
    // subscription and not a change being sent.
    Tick();
    Tick();
    struct sCase
    {
        UWORD mParameter;
        QByteArray mSent;
    };
    // Each answer has its parameter's own layout: the value and position are one word, the touched
    // state one byte, and both ranges a lower word, an upper word and a byte.
    const sCase cases[] = {
        {kValue, Word(300)},
        {kTouched, Bytes({0})},
        {kRange, Word(100) + Word(400) + Bytes({0})},
        {kPosition, Word(2)},
        {kLinearRange, Word(0) + Word(3) + Bytes({0})},
    };
    for (const sCase& row : cases)
    {
        Forget();
        // The true asks for the current state along with the subscription; exactly one message
        // must come back.
        Listen(driver.GetAudioObject(), row.mParameter, true);
        EXPECT_EQ(Heard(row.mParameter), (std::vector<QByteArray>{row.mSent})) << row.mParameter;
    }
    // Writing the touched state is refused with a trace, and a one-byte value is too short for a
    // word. Neither disturbs the value of 300.
    const std::string touched = CaptureErrors([&] { Send(driver.GetAudioObject(), kTouched, Bytes({1})); });
    EXPECT_TRUE(Contains(touched, "M_CONTINUOUS_CONTROLLER_TOUCHED - is read only")) << touched;
    const std::string shortValue = CaptureErrors([&] { Send(driver.GetAudioObject(), kValue, Bytes({1})); });
    EXPECT_TRUE(Contains(shortValue, "Short message 0x1000")) << shortValue;
    EXPECT_EQ(driver.GetDbValue(), 300);
}

TEST_F(NonLinearDriverTest, ALinkedEngineParameterIsFollowedAndMoved)
{
    cProbeParameter probe("Probe Engine Attack");
    probe.mValue = 250;
    tDriver driver(nullptr, "Driver Test Attack", &kLookup, 50);
    driver.Link("Probe Engine Attack", kValue, 0, true);
    Settle();
    // The linked parameter's current value is taken over as it is, 250, while the page shows the
    // nearest position, 2.
    EXPECT_EQ(driver.GetDbValue(), 250);
    EXPECT_EQ(driver.GetNetworkValue(), 2);
    // Fraction 0 is position 0, whose entry is 100; that table value, not the position, is written
    // to the linked parameter.
    driver.setValue(0.0);
    Settle();
    ASSERT_FALSE(probe.mWrites.empty());
    EXPECT_EQ(probe.mWrites.back(), 100);
}

TEST_F(NonLinearDriverTest, AOneEntryTableGivesFractionZero)
{
    // The last index is 0 here, so dividing a position by it would give no usable number. The
    // fraction has to be 0 whatever position is asked for.
    tDriver driver(nullptr, "Driver Test One Entry", &kOneEntryLookup, 50);
    EXPECT_EQ(driver.GetValue(), 0.0);
    EXPECT_EQ(driver.valueFromNetworkValue(5), 0.0f);
    QSignalSpy fraction(&driver, &tDriver::valueChanged);
    // Position 5 does not exist in this table, yet the page still gets its signal, with a real
    // number in it.
    driver.setNetworkValue(5);
    ASSERT_EQ(fraction.count(), 1);
    EXPECT_FALSE(std::isnan(fraction.at(0).at(0).toFloat()));
    // Any received value is limited to the single entry, 700.
    Send(driver.GetAudioObject(), kValue, Word(9000));
    RunEvents();
    EXPECT_EQ(driver.GetDbValue(), 700);
    EXPECT_EQ(driver.GetValue(), 0.0);
}

// A plain driver's net object that notes whether it is deleted under the message-poll lock.
class cWitnessedNetObject : public cNonLinearContCntrNetObject
{
public:
    // The flag is held by reference, so it must outlive the net object.
    cWitnessedNetObject(cNonLinearContCntrDriver* driver, bool& deletedUnderLock)
        : cNonLinearContCntrNetObject("Driver Test Witnessed", driver, kNumberOfParameters),
          mDeletedUnderLock(deletedUnderLock)
    {
    }
    // This destructor body runs before those of the base classes, so it records whether the lock
    // was held when the deletion began.
    ~cWitnessedNetObject() override { mDeletedUnderLock = SyscallMessagesPollLockHeldByThisThread(); }

private:
    bool& mDeletedUnderLock;
};

class cWitnessedDriver : public cNonLinearContCntrDriver
{
public:
    explicit cWitnessedDriver(bool& deletedUnderLock) : cNonLinearContCntrDriver(nullptr, &kLookup)
    {
        // Puts the witness in the driver's own net object pointer. This class has no destructor of
        // its own, so the deletion is left to the base driver.
        mAudioObject = new cWitnessedNetObject(this, deletedUnderLock);
    }
};

TEST_F(NonLinearDriverTest, ThePlainDriverDeletesItsNetObjectUnderThePollLock)
{
    bool deletedUnderLock = false;
    auto* driver = new cWitnessedDriver(deletedUnderLock);
    ASSERT_NE(gRegistryRouter->GetHandle("Driver Test Witnessed"), kNoHandle);
    // The test must not hold the lock itself; otherwise the flag would be true whether or not the
    // driver took it.
    ASSERT_FALSE(SyscallMessagesPollLockHeldByThisThread());
    delete driver;
    EXPECT_TRUE(deletedUnderLock);
    EXPECT_EQ(gRegistryRouter->GetHandle("Driver Test Witnessed"), kNoHandle);
}

TEST_F(NonLinearDriverTest, TheWrapperRefusesRangeLinksOfANonLinearDriver)
{
    cProbeParameter probe("Probe Engine Release");
    probe.mValue = 400;
    tWrapper wrapper(nullptr, "Driver Test Wrapped Non Linear", &kLookup, 50);
    ASSERT_EQ(wrapper.GetDriverType(), tWrapper::NON_LINEAR);
    EXPECT_EQ(wrapper.GetLinearDriver(), nullptr);
    ASSERT_NE(wrapper.GetNonLinearDriver(), nullptr);
    // The non-linear constructor is given no control mode, and the wrapper reports absolute
    // control.
    EXPECT_EQ(wrapper.GetDeltaControl(), tWrapper::ABSOLUTE_CONTROL);
    EXPECT_EQ(wrapper.netObjectName(), QString("Driver Test Wrapped Non Linear"));
    // Range links are refused for a non-linear driver in both directions. Each call leaves its own
    // trace, hence the count of 2, and no request reaches the system builder.
    const std::string errors = CaptureErrors([&] {
        wrapper.LinkRange("Probe Engine Release", kRange, 0);
        wrapper.ReverseLinkRange("Probe Engine Release", kRange, 0);
    });
    EXPECT_EQ(CountOf(errors, "LinkRange called for NON_LINEAR"), 2u) << errors;
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0u) << "nothing queued";
    // An ordinary link is passed on, so the wrapped driver picks up the probe's value of 400.
    wrapper.Link("Probe Engine Release", kValue, 0, true);
    Settle();
    EXPECT_EQ(wrapper.GetNonLinearDriver()->GetDbValue(), 400) << "the link reaches the non-linear driver";

    // A QPointer becomes null when its object is deleted, which shows whether DestroyDriver
    // removed the Qt object or merely its net object. The wrapper lets go of its pointer and the
    // name leaves the registry, but the Qt object remains.
    QPointer<tDriver> owned(wrapper.GetNonLinearDriver());
    wrapper.DestroyDriver();
    EXPECT_EQ(wrapper.GetNonLinearDriver(), nullptr);
    ASSERT_FALSE(owned.isNull()) << "the QObject stays with its parent";
    EXPECT_EQ(owned->GetObjectName(), nullptr);
    EXPECT_EQ(gRegistryRouter->GetHandle("Driver Test Wrapped Non Linear"), kNoHandle);
}

TEST_F(NonLinearDriverTest, TheWrapperLeavesAHandedInDriverAlone)
{
    // Declared outside the block so that it outlives the wrapper and can be examined after the
    // wrapper is gone.
    cQtSignalSlotContinuousControllerDriver handedIn("Driver Test Handed In", 0, 1000, false, 50, nullptr);
    {
        tWrapper wrapper(&handedIn, nullptr);
        EXPECT_EQ(wrapper.GetDriverType(), tWrapper::LINEAR);
        EXPECT_EQ(wrapper.netObjectName(), QString("Driver Test Handed In"));
        // For a driver it did not make, the wrapper keeps its pointer and leaves the net object in
        // place. The checks after the block show that the wrapper's destructor spares the driver
        // as well.
        wrapper.DestroyDriver();
        EXPECT_EQ(wrapper.GetLinearDriver(), &handedIn);
    }
    EXPECT_NE(handedIn.GetAudioObject(), nullptr);
    EXPECT_NE(gRegistryRouter->GetHandle("Driver Test Handed In"), kNoHandle);
}

TEST_F(NonLinearDriverTest, ALinearWrapperMakesNamesForwardsAndOwnsItsDriver)
{
    cProbeParameter probe("Probe Engine Threshold", 0, 0xFFFF);
    probe.mValue = 0x7000;
    // Declared before the block, so it can tell afterwards whether the wrapper deleted the driver
    // it made.
    QPointer<cQtSignalSlotContinuousControllerDriver> owned;
    {
        tWrapper wrapper("Driver Test Wrapped Linear", 0x3800, 0x8C00, false, 50, tWrapper::DELTA_CONTROL, nullptr);
        owned = wrapper.GetLinearDriver();
        ASSERT_FALSE(owned.isNull());
        EXPECT_EQ(wrapper.GetDeltaControl(), tWrapper::DELTA_CONTROL);
        EXPECT_EQ(wrapper.netObjectName(), QString("Driver Test Wrapped Linear"));
        EXPECT_EQ(owned->objectName(), QString("Driver Test Wrapped Linear"));
        // Renames the Qt object alone. The net object was made under the first name and keeps it,
        // and linking still works afterwards.
        wrapper.setNetObjectName("Renamed");
        EXPECT_EQ(owned->objectName(), QString("Renamed")) << "the Qt name, not the net object's";
        wrapper.Link("Probe Engine Threshold", kValue, 0, true);
        Settle();
        // A linear driver has no table, so the probe's 0x7000, which lies between the limits
        // 0x3800 and 0x8C00, arrives unchanged as the network value.
        EXPECT_EQ(owned->GetNetworkValue(), 0x7000);
    }
    EXPECT_TRUE(owned.isNull()) << "deleted with the wrapper";
    // Checks the original name, since that is the one the net object was registered under.
    EXPECT_EQ(gRegistryRouter->GetHandle("Driver Test Wrapped Linear"), kNoHandle);
}
} // namespace
