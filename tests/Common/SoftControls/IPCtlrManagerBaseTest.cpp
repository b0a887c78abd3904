// The IP-controller manager base: its record and text readers, its storage and
// mirror behaviour in this process, and the handshake, firmware update, rename,
// network change, connection loss and inhibit against a simulated unit
// (IPCtlrUnitHost.cpp) on 127.0.0.2 over real TCP. Ticks are the manager's own,
// run by the test under the message-poll lock one at a time, so that each
// attempt of the retry cycle comes exactly when the test asks for it. Runs
// under `unshare --map-root-user --net` with loopback up.
#include "Common/Misc/FileLocations.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "JVNet/QT/UnitFinderInterface.h"
#include "tests/Common/SoftControls/IPCtlrRetryTicks.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/FileTestHelpers.h"
#include "tests/Support/FullBacklogListener.h"
#include "tests/Support/MarkerSettle.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Loopback address that the simulated unit answers on. It serves two roles: the address cFinder
// gives for a known name, and, passed to MakeManager directly, a dotted target, which takes the
// longer way through the reachability test.
constexpr const char* kUnitAddress = "127.0.0.2";
constexpr const char* kUnitName = "CY6-Desk";
// Found at an address whose connects wait, so that its lookup stays out.
constexpr const char* kWaitingUnitName = "CY6-Waiting";
// HostNameIsKeptAcrossARestart opens the same SRAM file a second time, and both openings use this
// one size.
constexpr qint64 kStorageSize = 4096;

// Keeps every text by kind, explicit errors apart; any thread.
class cLogger : public cEventLoggerInterface
{
public:
    // Events, errors and explicit errors go to separate lists, so a test can tell an ordinary
    // error from one that is reported explicitly. Notifications and history are dropped, because
    // no test here looks at them.
    void EventLoggerReportEvent(const char* text) override { Add(mEvents, text); }
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportErrorEvent(const char* text) override { Add(mErrors, text); }
    void EventLoggerReportHistory(const char*) override {}
    void EventLoggerReportExplicitErrorEvent(const char* text) override { Add(mExplicit, text); }

    // Returns a count and not a bool because the log is not cleared within a test. A test that
    // loops over cases takes the count first and then waits for it to grow, so a match left by an
    // earlier case does not pass for the new one.
    size_t CountEvents(const std::string& part) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return size_t(std::count_if(mEvents.begin(), mEvents.end(),
                                    [&](const std::string& text) { return text.find(part) != std::string::npos; }));
    }
    // Hands out a copy made under the lock, so the caller can compare it or take its front while
    // other threads go on logging.
    std::vector<std::string> Explicit() const { return Copy(mExplicit); }
    bool HasError(const std::string& part) const { return CountErrors(part) > 0; }
    size_t CountErrors(const std::string& part) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return size_t(std::count_if(mErrors.begin(), mErrors.end(),
                                    [&](const std::string& text) { return text.find(part) != std::string::npos; }));
    }

private:
    // The callers pass the list by reference, which does not read it; the list is first touched
    // after the guard is taken, so one lock covers all three kinds.
    void Add(std::vector<std::string>& texts, const char* text)
    {
        std::lock_guard<std::mutex> guard(mLock);
        texts.emplace_back(text);
    }
    std::vector<std::string> Copy(const std::vector<std::string>& texts) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return texts;
    }
    // Mutable because the counting and copying methods are const and still have to take it.
    mutable std::mutex mLock;
    std::vector<std::string> mEvents;
    std::vector<std::string> mErrors;
    std::vector<std::string> mExplicit;
};

// Unit names that discovery would have found, all at the simulated unit's address.
class cFinder : public cUnitFinderInterface
{
public:
    // Returns false for an unknown name and leaves the address as it was. "Stage Left" has to
    // resolve as well: the rename test makes it the new target, and the manager then looks the
    // same unit up under it.
    bool FindUnitAddress(const QString& unitName, QHostAddress& address) override
    {
        // This address differs from the unit's so that a test can put a cFullBacklogListener
        // there. The lookup then goes out and stays unanswered for as long as the test needs.
        if (unitName == QLatin1String(kWaitingUnitName))
        {
            address = QHostAddress(QStringLiteral("127.0.0.3"));
            return true;
        }
        if (unitName != QLatin1String(kUnitName) && unitName != QLatin1String("Stage Left"))
        {
            return false;
        }
        address = QHostAddress(QString::fromLatin1(kUnitAddress));
        return true;
    }
};

// The smallest concrete manager: it only counts the calls of CreateAssignments. The tests expect
// one call after a completed handshake and none when the unit was refused part way. Unregister is
// called in this destructor, while the object still is a cTestManager and its override still
// exists.
class cTestManager : public cIPCtlrManagerBase
{
public:
    cTestManager(eIPControllerManagerType type, cNonVolatileStorageManager& storage, bool inhibit = false)
        : cIPCtlrManagerBase("Test IP Ctlr Manager", type, 0, inhibit, storage, kNumberOfBaseParameters)
    {
    }
    ~cTestManager() override { Unregister(); }
    void CreateAssignments() override { ++mAssignments; }
    int mAssignments = 0;
};

// What the manager's parameters tell their subscriber, by method.
class cWatcher : public cNetObject
{
public:
    cWatcher() : cNetObject("Test IP Ctlr Watcher", cIPCtlrManagerBase::kNumberOfBaseParameters) {}
    ~cWatcher() override { Unregister(); }
    // Methods below PARAMETER_BASE belong to the base object's own protocol and are passed down.
    // The others are parameter values and are kept in the order of arrival, which the state
    // sequences in the tests rely on.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        mReceived.push_back(message);
    }
    // Grows on the delivering thread, so the test that empties it does so under the poll lock.
    std::vector<cJVNetMessage> mReceived;
};

// The bytes of a text and its NUL, as a message's data.
cJVNetMessage TextMessage(UWORD method, const char* text)
{
    // The text goes in uncut, whatever its length. That lets a test send 21 characters and see
    // that the manager does the cutting to 16.
    cJVNetMessage message;
    message.mMethod = method;
    message.AppendDataBufferString(text);
    return message;
}

// Holds a whole process side for each test: logger, finder, connection table, syscall thread,
// watcher and storage. A test starts the simulated unit and makes the manager itself, usually in
// that order, so the unit already has its settings when the first request comes.
class cIPCtlrManagerBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QStandardPaths gives test locations from here on instead of the user's own. It is set
        // first, before cFileLocations is asked for the firmware directory below.
        QStandardPaths::setTestModeEnabled(true);
        // Logger and finder are in place before the connection table and the syscall thread are
        // made, so whatever these report or look up already reaches the test's own objects.
        cEventLoggerInterface::SetInstance(&mLogger);
        cUnitFinderInterface::SetInstance(&mFinder);
        mTable = InitialiseSyscallWithConnectionTable();
        ASSERT_NE(mTable, nullptr);
        {
            // The thread object and the watcher are made under the poll lock, and the scope ends
            // before StartSyscall, so the new thread does not start while this one holds the lock.
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mWatcher = std::make_unique<cWatcher>();
        }
        mSyscallThread->StartSyscall();
        ASSERT_TRUE(mFolder.isValid());
        // Each test has its own temporary folder, so it begins with an empty storage and no host
        // name from another test.
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), kStorageSize, false, true);
        ASSERT_TRUE(QDir().mkpath(cFileLocations::DeviceFirmwareDirectory()));
        // A version file left over from an earlier test would be compared with the unit's version
        // and could start an update that this test does not expect.
        RemoveFirmwareFiles();
    }

    // The order matters. The unit stops first, then the syscall thread is ended and waited for,
    // and only then are manager and watcher deleted, with no delivery running. The storage goes
    // after the manager, which was given a reference to it. The two global instances are cleared
    // last, before the members they point to are destroyed.
    void TearDown() override
    {
        mHost.Stop();
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mManager.reset();
            mWatcher.reset();
        });
        mStorage.reset();
        RemoveFirmwareFiles();
        cUnitFinderInterface::SetInstance(nullptr);
        cEventLoggerInterface::SetInstance(nullptr);
    }

    static void RemoveFirmwareFiles()
    {
        QFile::remove(cFileLocations::CY6FirmwarePath());
        QFile::remove(cFileLocations::CY6FirmwareVersionPath());
    }

    // The commands are given one at a time and each is acknowledged before the next, so the unit's
    // type, version or failure setting is in force by the time the caller makes a manager.
    void StartHost(const std::vector<std::string>& commands = {})
    {
        ASSERT_TRUE(mHost.Start(QStringLiteral(IPCTLR_UNIT_HOST_PATH))) << mHost.Dump();
        for (const std::string& command : commands)
        {
            Tell(command);
        }
    }
    // Gives the unit a command and waits until it has taken effect.
    void Tell(const std::string& command)
    {
        // Counted before sending, because the same command may be given twice to one host. The
        // second "RELEASE" of the spoof test, for example, finds one "OK RELEASE" already there
        // and waits for the second. Counting after the send could include the new answer and then
        // wait for one too many.
        const int done = mHost.Count("OK " + command);
        mHost.Send(command);
        EXPECT_TRUE(mHost.WaitForLine("OK " + command, done + 1)) << mHost.Dump();
    }

    // A linking manager aimed at host, subscribed to by the watcher on every parameter.
    void MakeManager(eIPControllerManagerType type, const char* host, bool inhibit = false)
    {
        // One lock covers construction, subscription and host name, so nothing is delivered to a
        // manager that is only partly set up. The subscriptions come before the host name so that
        // the watcher is already on the list when the name is set.
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cTestManager>(type, *mStorage, inhibit);
        for (UWORD method = cIPCtlrManagerBase::M_TARGET_HOST_NAME;
             method <= cIPCtlrManagerBase::M_NETWORK_SETTINGS; ++method)
        {
            mManager->AddObjectToInformList(kLocalConnection, mWatcher->GetHandle(), method, method, 0, 0, false);
        }
        // Null and "" differ: null leaves the name that the manager loaded from storage, while ""
        // sets an empty name over it.
        if (host != nullptr)
        {
            mManager->SetTargetHostName(host);
        }
    }

    // Runs the given function on the manager with the poll lock held and returns its result by
    // value. The lock is let go on return, so two calls in a row may see different states; values
    // that belong together have to be read in one call. mManager must be set.
    template <typename tRead>
    auto Locked(tRead read)
    {
        cSyscallMessagesPollLocker pollLock;
        return read(*mManager);
    }
    eIPConnectionState State() { return Locked([](cTestManager& m) { return m.GetIPConnectionState(); }); }

    // Ticks until the retry cycle makes its next attempt; false when none comes.
    bool NextAttempt() { return TickToNextAttempt(*mManager); }
    void Ticks(int count)
    {
        cSyscallMessagesPollLocker pollLock;
        for (int tick = 0; tick < count; ++tick)
        {
            mManager->ActionTick();
        }
    }
    // Takes the lock anew for each look and lets it go between them. Holding it for the whole wait
    // would keep the syscall thread from delivering the replies that move the handshake on.
    bool WaitForHandshake(ULONG state)
    {
        return WaitUntil([&] { return Locked([](cTestManager& m) { return m.GetHandshakeState(); }) == state; });
    }
    // The attempts that a dotted address takes: the reachability test, then the lookup.
    bool ConnectByAddress()
    {
        // Each stage runs only when the one before it succeeded. The wait in the middle is needed
        // because the second attempt is the one that takes the outcome of the ended test and sends
        // the lookup.
        return NextAttempt() &&
               WaitUntil([&] { return !Locked([](cTestManager& m) { return m.IsTestingReachability(); }); }) &&
               NextAttempt() && WaitForHandshake(cIPCtlrManagerBase::HS_COMPLETE);
    }
    // A single attempt is enough for a name: the finder gives the address at once and there is no
    // reachability test in between.
    bool ConnectByName() { return NextAttempt() && WaitForHandshake(cIPCtlrManagerBase::HS_COMPLETE); }

    // Sends a message to the manager as another local object would.
    void Deliver(cJVNetMessage message)
    {
        // The message is taken by value so that its addressing can be filled in here. A local
        // connection and no source handle mark it as not coming from the unit, which is what the
        // test with a foreign lookup answer depends on.
        message.mConnectionId = kLocalConnection;
        message.mDestination = Locked([](cTestManager& m) { return m.GetHandle(); });
        message.mSource = kNoHandle;
        SyscallSendMessage(message);
    }
    // Waits until the syscall thread has delivered everything sent before, and what the manager sent
    // on in its handling of them: two markers sent to the watcher one after the other.
    void Settle() { SettleByMarkers(*mWatcher, kMarkerMethod); }
    // Lies well away from the manager's parameter methods, so a marker is not mistaken for a value
    // that the manager told.
    static constexpr UWORD kMarkerMethod = 0x1FFF;
    std::vector<cJVNetMessage> Watched(UWORD method) { return WatchedOn(*mWatcher, method); }
    // Gives the states in the order they were told, taken from byte 0 of each message. The watcher
    // hears a state after the manager has it, so tests wait for the expected number before they
    // compare the sequence.
    std::vector<int> StatesTold()
    {
        std::vector<int> states;
        for (const cJVNetMessage& message : Watched(cIPCtlrManagerBase::M_IP_CONNECTION_STATE))
        {
            states.push_back(message.GetDataBufferUBYTE(0));
        }
        return states;
    }
    // The name must be that of the file behind CY6FirmwareVersionPath, since RemoveFirmwareFiles
    // deletes by that path. A different name would survive into the next test. The same holds for
    // the image below.
    void WriteVersionFile(const QByteArray& text)
    {
        WriteFile(cFileLocations::DeviceFirmwareDirectory(), QStringLiteral("CY6FirmwareVersion.txt"), text);
    }
    void WriteImage(const QByteArray& image)
    {
        WriteFile(cFileLocations::DeviceFirmwareDirectory(), QStringLiteral("CY6Firmware.bin"), image);
    }

    // Logger and finder are declared first and so are destroyed last, after the members that may
    // still report to them.
    cLogger mLogger;
    cFinder mFinder;
    cTestHostProcess mHost;
    // Only checked for null in SetUp. The fixture does not delete it;
    // UninitialiseSyscallWithConnectionTable takes the table down.
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cWatcher> mWatcher;
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cTestManager> mManager;
};

// ================================================================ readers

TEST(cIPCtlrMessagesTest, DottedAddressesAreExactlyThreeDotsOfIPv4)
{
    const struct
    {
        const char* mText;
        bool mDotted;
    } cases[] = {
        {"127.0.0.2", true}, {"10.1.2.254", true}, {"10.1.2", false},     {"1.2.3.4.5", false},
        {"a.b.c.d", false},  {"256.1.1.1", false}, {"CY6-Desk", false},  {"", false},
        {nullptr, false},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mText != nullptr ? testCase.mText : "null");
        EXPECT_EQ(nIPCtlrMessages::IsStringADottedIPAddress(testCase.mText), testCase.mDotted);
    }
    // The highest byte comes first: 0x7F is 127, then 0, 0 and 2.
    EXPECT_EQ(nIPCtlrMessages::DottedAddress(0x7F000002), QByteArray("127.0.0.2"));
}

TEST(cIPCtlrMessagesTest, NetworkRecordIsFourteenBigEndianBytesAndShortOnesAreRefused)
{
    const sIPNetworkSettings settings{true, 0xC0A80105, 0xFFFFFF00, 0xC0A80101, false};
    cJVNetMessage message;
    settings.Write(message, 0);
    ASSERT_EQ(message.GetLength(), 14);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), 14).toHex(),
              QByteArray("01c0a80105ffffff00c0a8010100"));
    sIPNetworkSettings read;
    ASSERT_TRUE(sIPNetworkSettings::Read(message, 0, read));
    EXPECT_TRUE(read == settings);

    // One byte short, and then an offset beyond the end. Both must return false and leave the
    // target alone, so a caller can keep its old settings when a bad record comes; the 7 shows
    // that nothing was written.
    message.SetLength(13);
    sIPNetworkSettings untouched{false, 7, 7, 7, true};
    EXPECT_FALSE(sIPNetworkSettings::Read(message, 0, untouched));
    EXPECT_FALSE(sIPNetworkSettings::Read(message, 20, untouched));
    EXPECT_EQ(untouched.mAddress, 7u);
}

TEST(cIPCtlrMessagesTest, TextsAreReadWithinTheMessageAndCut)
{
    cJVNetMessage message;
    // Four bytes without a NUL: the text ends where the message does and is not read further. An
    // offset of 4, just at the end, gives an empty text.
    const char unterminated[] = {'N', 'a', 'm', 'e'};
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(unterminated), 4);
    EXPECT_EQ(nIPCtlrMessages::ReadText(message, 0, 16), QByteArray("Name"));
    EXPECT_EQ(nIPCtlrMessages::ReadText(message, 4, 16), QByteArray());
    // The limit counts characters without the NUL: of these 20 characters exactly 16 remain, and
    // of "V1.234567" the first 6.
    EXPECT_EQ(nIPCtlrMessages::ReadText(TextMessage(0, "A name of twenty chr"), 0, 16),
              QByteArray("A name of twenty"));
    EXPECT_EQ(nIPCtlrMessages::ReadText(TextMessage(0, "V1.234567"), 0, 6), QByteArray("V1.234"));
}

TEST(cIPCtlrMessagesTest, VersionFileTextIsTrimmedAndEndsAtItsNul)
{
    EXPECT_EQ(nIPCtlrMessages::VersionFromFileBytes(" \tV2.00 \r\n"), QStringLiteral("V2.00"));
    // The length 13 is given explicitly because a plain C string would already end at the NUL, and
    // the "junk" behind it would not be part of the test. Two spaces inside the text become one.
    // The last case shows that upper and lower case are kept.
    EXPECT_EQ(nIPCtlrMessages::VersionFromFileBytes(QByteArray("V2  beta\0junk", 13)), QStringLiteral("V2 beta"));
    EXPECT_EQ(nIPCtlrMessages::VersionFromFileBytes("v2.00"), QStringLiteral("v2.00"));
}

TEST(cIPCtlrMessagesTest, EachManagerTypeTakesItsTwoUnitTypes)
{
    // The row is the manager type and the two entries are the unit types it accepts, so type 1
    // takes units 2 and 4 but not 3.
    const ULONG accepted[NUMBER_OF_MANAGER_TYPES][2] = {{1, 3}, {2, 4}, {5, 6}, {7, 8}};
    // Runs one past the last type on purpose: an unknown manager type must accept no unit. The
    // type check stands first in the condition below, so the table is not indexed with that value.
    // Units 0 and 9 lie just outside the accepted range.
    for (ULONG type = 0; type <= NUMBER_OF_MANAGER_TYPES; ++type)
    {
        for (ULONG unit = 0; unit < 10; ++unit)
        {
            const bool expected = type < NUMBER_OF_MANAGER_TYPES &&
                                  (unit == accepted[type][0] || unit == accepted[type][1]);
            EXPECT_EQ(nIPCtlrMessages::AcceptsUnitType(type, unit), expected) << type << " " << unit;
        }
    }
}

// ================================================================ in this process

TEST_F(cIPCtlrManagerBaseTest, HostNameIsKeptAcrossARestartAndCutToSixteen)
{
    // With null as host the manager shows what it found in storage. On a new file that is an empty
    // name and a changed status; after the restart below it is the stored name and an unchanged
    // status.
    MakeManager(CY6_CONTROLLER, nullptr);
    EXPECT_TRUE(Locked([](cTestManager& m) { return m.IsStatusChanged(); }));
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetTargetHostName(); }), "");
    Locked([](cTestManager& m) {
        m.SetTargetHostName("A host name of twenty");
        return 0;
    });
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetTargetHostName(); }), "A host name of t");
    {
        cSyscallMessagesPollLocker pollLock;
        // The manager goes before the storage is replaced, because it was given a reference to the
        // storage that the assignment below destroys.
        mManager.reset();
    }
    // The new storage manager is constructed before the assignment destroys the old one, so for a
    // moment both exist for the same SRAM file.
    mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), kStorageSize, false, true);
    MakeManager(CY6_CONTROLLER, nullptr);
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetTargetHostName(); }), "A host name of t");
    EXPECT_FALSE(Locked([](cTestManager& m) { return m.IsStatusChanged(); }));
}

// Each case has just one reason not to connect, and the other conditions are met. The storage is
// shared by the cases, so each sets its host explicitly, and the empty name of the first case is
// not carried into the next.
TEST_F(cIPCtlrManagerBaseTest, NoHostInhibitedOrMirrorNeverAttempts)
{
    const struct
    {
        const char* mName;
        const char* mHost;
        bool mInhibit;
        bool mMirror;
    } cases[] = {{"no host", "", false, false}, {"inhibited", kUnitName, true, false}, {"mirror", kUnitName, false, true}};
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
        }
        MakeManager(CY6_CONTROLLER, testCase.mHost, testCase.mInhibit);
        Locked([&](cTestManager& m) {
            m.SetLocalDeviceLinking(!testCase.mMirror);
            return 0;
        });
        EXPECT_FALSE(NextAttempt());
        EXPECT_EQ(State(), IP_NOT_CONNECTED);
    }
}

TEST_F(cIPCtlrManagerBaseTest, MirrorFollowsItsMessagesAndAnswersNewSubscribers)
{
    MakeManager(CY6_CONTROLLER, "Mirror");
    Locked([](cTestManager& m) {
        // With linking off the manager is a mirror: its values come from messages sent to it and
        // not from a unit.
        m.SetLocalDeviceLinking(false);
        return 0;
    });
    cJVNetMessage state;
    state.mMethod = cIPCtlrManagerBase::M_IP_CONNECTION_STATE;
    state.AppendDataBufferUBYTE(IP_CONNECTED);
    Deliver(state);
    cJVNetMessage badState;
    badState.mMethod = cIPCtlrManagerBase::M_IP_CONNECTION_STATE;
    // Nine is not a connection state, and the error state below comes without its byte. The
    // manager must refuse both and keep its old values; its log line gives the method and the
    // length, 1 for the first and 0 for the second.
    badState.AppendDataBufferUBYTE(9);
    Deliver(badState);
    cJVNetMessage empty;
    empty.mMethod = cIPCtlrManagerBase::M_ERROR_STATE;
    Deliver(empty);
    Deliver(TextMessage(cIPCtlrManagerBase::M_UNIT_NAME, "A unit name of twenty"));
    cJVNetMessage network;
    network.mMethod = cIPCtlrManagerBase::M_NETWORK_SETTINGS;
    sIPNetworkSettings{false, 0x0A000005, 0xFF000000, 0x0A000001, true}.Write(network, 0);
    Deliver(network);
    // Without this wait the check that the refused messages were not passed on would mean little,
    // as they might simply not have arrived yet.
    Settle();

    EXPECT_EQ(State(), IP_CONNECTED);
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetUnitName(); }), "A unit name of t");
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetNetworkSettings().mAddress; }), 0x0A000005u);
    EXPECT_TRUE(mLogger.HasError("state message 1002 refused, length 0"));
    EXPECT_TRUE(mLogger.HasError("state message 1001 refused, length 1"));
    // The accepted messages are passed on unchanged; the refused ones are not.
    EXPECT_EQ(StatesTold(), std::vector<int>{IP_CONNECTED});
    ASSERT_FALSE(Watched(cIPCtlrManagerBase::M_UNIT_NAME).empty());
    // What is passed on is the message as received, all 21 characters, while the manager itself
    // stores only the first 16. A later subscriber therefore hears the cut name, as checked
    // further down.
    EXPECT_STREQ(Watched(cIPCtlrManagerBase::M_UNIT_NAME).back().GetDataBufferString(0), "A unit name of twenty");

    // A new subscriber with the current value flag hears every parameter as it stands.
    {
        cSyscallMessagesPollLocker pollLock;
        // Emptied so that the front of each list below is the answer to the new subscription and
        // not a message from before.
        mWatcher->mReceived.clear();
        for (UWORD method = cIPCtlrManagerBase::M_TARGET_HOST_NAME;
             method <= cIPCtlrManagerBase::M_NETWORK_SETTINGS; ++method)
        {
            mManager->UpdateNewObject(kLocalConnection, mWatcher->GetHandle(), method, method);
        }
    }
    // The network settings are the last parameter the loop asks for, so their arrival is taken as
    // the sign that the answers before them are there too.
    ASSERT_TRUE(WaitUntil([&] { return Watched(cIPCtlrManagerBase::M_NETWORK_SETTINGS).size() == 1; }));
    EXPECT_STREQ(Watched(cIPCtlrManagerBase::M_TARGET_HOST_NAME).front().GetDataBufferString(0), "Mirror");
    EXPECT_EQ(Watched(cIPCtlrManagerBase::M_IP_CONNECTION_STATE).front().GetDataBufferUBYTE(0), IP_CONNECTED);
    EXPECT_STREQ(Watched(cIPCtlrManagerBase::M_UNIT_NAME).front().GetDataBufferString(0), "A unit name of t");
    EXPECT_EQ(Watched(cIPCtlrManagerBase::M_NETWORK_SETTINGS).front().GetLength(), 14);
    EXPECT_FALSE(NextAttempt());
}

TEST_F(cIPCtlrManagerBaseTest, RenameAndNetworkChangeWhileNotConnectedAreOnlyStored)
{
    // Both setters report the state they were called in, 0 for not connected, and the new name is
    // kept all the same. The target stays the address, and no unit is running, so nothing can be
    // sent or restarted.
    MakeManager(CY6_CONTROLLER, kUnitAddress);
    Locked([](cTestManager& m) {
        m.SetUnitName("Stage Left");
        m.SetNetworkSettings(false, 0x7F000003, 0xFF000000, 0, false);
        return 0;
    });
    EXPECT_TRUE(mLogger.HasError("SetUnitName with Invalid mIPConnectionState: 0"));
    EXPECT_TRUE(mLogger.HasError("SetNetworkSettings with Invalid mIPConnectionState: 0"));
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetUnitName(); }), "Stage Left");
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetTargetHostName(); }), kUnitAddress);
}

// ================================================================ against the simulated unit

TEST_F(cIPCtlrManagerBaseTest, NamedUnitIsLookedUpAtOnceAndConnected)
{
    StartHost({"VERSION V1.00"});
    // The file holds the unit's own version, so the comparison finds no difference and the
    // handshake goes straight on without an update.
    WriteVersionFile("V1.00\n");
    MakeManager(CY6_CONTROLLER, kUnitName);
    ASSERT_TRUE(ConnectByName()) << mHost.Dump();
    EXPECT_EQ(State(), IP_CONNECTED);
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetUnitName(); }), "Unit");
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetFirmwareVersion(); }), "V1.00");
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetNetworkSettings().mAddress; }), 0x7F000002u);
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetNetworkSettings().mMask; }), 0xFFFFFF00u);
    EXPECT_TRUE(Locked([](cTestManager& m) { return m.GetNetworkSettings().mHTTP; }));
    EXPECT_EQ(Locked([](cTestManager& m) { return m.mAssignments; }), 1);
    ASSERT_TRUE(WaitUntil([&] { return StatesTold().size() >= 2; })) << StatesTold().size();
    EXPECT_EQ(StatesTold(), (std::vector<int>{IP_CONNECTING, IP_CONNECTED}));
    // The unit writes each request's line before it answers; the pipe may still hold some.
    ASSERT_TRUE(WaitUntil([&] { return mHost.LinesStartingWith("REQUEST ").size() >= 4; })) << mHost.Dump();
    const std::vector<std::string> requests = mHost.LinesStartingWith("REQUEST ");
    ASSERT_EQ(requests.size(), 4u) << mHost.Dump();
    // The first 14 characters are compared, which is "REQUEST 1000 0"; the rest of the line is
    // left out of the check. The order of the four requests is that of the handshake: the unit
    // type is asked first, the name third and the network settings last.
    EXPECT_EQ(requests[0].substr(0, 14), "REQUEST 1000 0");
    EXPECT_EQ(requests[1].substr(0, 14), "REQUEST 1001 0");
    EXPECT_EQ(requests[2].substr(0, 14), "REQUEST 1004 0");
    EXPECT_EQ(requests[3].substr(0, 14), "REQUEST 1006 0");

    // The same host name again changes nothing, and is still passed on.
    const size_t told = Watched(cIPCtlrManagerBase::M_TARGET_HOST_NAME).size();
    // The message being passed on shows that the manager has handled it. Only after that does an
    // unchanged state, with no restart of the unit, prove that the repeated name had no effect.
    Deliver(TextMessage(cIPCtlrManagerBase::M_TARGET_HOST_NAME, kUnitName));
    ASSERT_TRUE(WaitUntil([&] { return Watched(cIPCtlrManagerBase::M_TARGET_HOST_NAME).size() > told; }));
    EXPECT_EQ(State(), IP_CONNECTED);
    EXPECT_EQ(mHost.Count("RESTART"), 0);
}

TEST_F(cIPCtlrManagerBaseTest, DottedAddressIsTestedForReachabilityBeforeTheLookup)
{
    StartHost({"TYPE 1"});
    MakeManager(CY6_CONTROLLER, kUnitAddress);
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(WaitUntil([&] { return !Locked([](cTestManager& m) { return m.IsTestingReachability(); }); }));
    // The first attempt only tests whether the address can be reached, so the unit has had no
    // request yet, although the manager already shows as connecting.
    EXPECT_TRUE(mHost.LinesStartingWith("REQUEST ").empty());
    EXPECT_EQ(State(), IP_CONNECTING);
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(WaitForHandshake(cIPCtlrManagerBase::HS_COMPLETE)) << mHost.Dump();
    EXPECT_EQ(State(), IP_CONNECTED);
    // An older unit's firmware is never compared: no version file is looked for.
    EXPECT_FALSE(mLogger.HasError("Could not open Firmware Version file"));
}

// Deleting a reachability test waits for its thread: whether the test has
// ended (the lookup that follows it) or still runs (its manager deleted), the
// thread that deletes it has let the poll lock go first.
TEST_F(cIPCtlrManagerBaseTest, AReachabilityTestIsDeletedOnlyOnceThePollLockIsLetGo)
{
    StartHost({"TYPE 1"});
    // Gets one entry for each tester destroyed: whether the deleting thread held the poll lock at
    // that moment.
    std::vector<bool> heldAtDeletion;
    const auto watchTester = [&]
    {
        cSyscallMessagesPollLocker pollLock;
        // The tester exists only from the attempt that starts it until it is deleted, so this has
        // to be called after an attempt and before the next one.
        const QObject* tester = mManager->GetReachabilityTester();
        ASSERT_NE(tester, nullptr);
        // Connected without a context object, so the function runs directly in the thread that
        // deletes the tester. That is the thread whose hold on the lock is in question.
        QObject::connect(tester, &QObject::destroyed, [&] { heldAtDeletion.push_back(SyscallMessagesPollLockHeldByThisThread()); });
    };

    MakeManager(CY6_CONTROLLER, kUnitAddress);
    ASSERT_TRUE(NextAttempt());
    watchTester();
    ASSERT_TRUE(WaitUntil([&] { return !Locked([](cTestManager& m) { return m.IsTestingReachability(); }); }));
    // The next attempt takes the ended test's outcome and deletes it, on the syscall thread.
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(WaitForHandshake(cIPCtlrManagerBase::HS_COMPLETE)) << mHost.Dump();
    EXPECT_EQ(heldAtDeletion, std::vector<bool>{false});

    // A test still running when its manager goes: the connect to a full accept queue waits.
    cFullBacklogListener listener(0x7F000003);
    // Whether connects can be made to wait depends on the machine the test runs on, so the second
    // half is skipped, not failed, when it cannot be set up.
    if (!listener.Start())
    {
        GTEST_SKIP() << "no listener whose connects wait could be set up on the JVNet port";
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mManager.reset();
    }
    MakeManager(CY6_CONTROLLER, "127.0.0.3");
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(Locked([](cTestManager& m) { return m.IsTestingReachability(); }));
    watchTester();
    {
        cSyscallMessagesPollLocker pollLock;
        mManager.reset();
        // Still one entry although the manager is gone: deleting it under the lock must not wait
        // for the running test here. The second entry has to be there once the lock's scope has
        // ended, and again with the lock not held.
        EXPECT_EQ(heldAtDeletion.size(), 1u);
    }
    EXPECT_EQ(heldAtDeletion, (std::vector<bool>{false, false}));
}

TEST_F(cIPCtlrManagerBaseTest, WrongUnitTypeIsAnErrorInTheEventLogAndIsNotRetried)
{
    StartHost({"TYPE 3"});
    // This manager is type 1, which takes units 2 and 4, so unit type 3 is refused. The logged
    // text carries both numbers.
    MakeManager(CY8_CONTROLLER, kUnitName);
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(WaitUntil([&] { return Locked([](cTestManager& m) { return m.GetErrorState(); }); }));
    EXPECT_EQ(mLogger.Explicit(), (std::vector<std::string>{"Invalid IP Controller: MT: 1, UT: 3"}));
    // The watcher hears of the state through the registry, after the manager has it.
    ASSERT_TRUE(WaitUntil([&] { return !Watched(cIPCtlrManagerBase::M_ERROR_STATE).empty(); }));
    ASSERT_EQ(Watched(cIPCtlrManagerBase::M_ERROR_STATE).size(), 1u);
    EXPECT_EQ(Watched(cIPCtlrManagerBase::M_ERROR_STATE).front().GetDataBufferUBYTE(0), 1);
    // The error state stops the retry cycle: the unit type was asked exactly once and no request
    // 1001 followed. The wait for the first request line is there because the unit's output can
    // lag behind the manager's state.
    EXPECT_FALSE(NextAttempt());
    ASSERT_TRUE(WaitUntil([&] { return !mHost.LinesStartingWith("REQUEST 1000").empty(); }));
    EXPECT_EQ(mHost.LinesStartingWith("REQUEST 1001").size(), 0u);
    EXPECT_EQ(mHost.LinesStartingWith("REQUEST 1000").size(), 1u);
    // A new host name clears the error, and the retry starts again.
    Locked([](cTestManager& m) {
        m.SetTargetHostName("Stage Left");
        return 0;
    });
    EXPECT_FALSE(Locked([](cTestManager& m) { return m.GetErrorState(); }));
    EXPECT_TRUE(NextAttempt());
}

TEST_F(cIPCtlrManagerBaseTest, VersionIsComparedWithTheFileUnlessBypassed)
{
    // A difference in the text starts an update in either direction and counts case, so "v2.00"
    // against "V2.00" updates. Spaces and line ends in the file do not count. "V9.99x" differs
    // from the file's "V2.00" and still connects without an update. Without a version file there
    // is nothing to compare, and the manager connects too.
    const struct
    {
        const char* mName;
        const char* mUnitVersion;
        const char* mFileText;
        bool mUpdate;
    } cases[] = {
        {"same text", "V2.00", "V2.00", false},
        {"file text with spaces and line ends", "V2.00", "  V2.00 \r\n", false},
        {"bypass whatever the file holds", "V9.99x", "V2.00", false},
        {"different", "V1.00", "V2.00", true},
        {"case counts", "v2.00", "V2.00", true},
        {"no version file", "V1.00", nullptr, false},
    };
    StartHost();
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        RemoveFirmwareFiles();
        if (testCase.mFileText != nullptr)
        {
            WriteVersionFile(testCase.mFileText);
        }
        Tell(std::string("VERSION ") + testCase.mUnitVersion);
        // Both counts are taken before the manager is made, since the log also holds the lines of
        // the earlier cases.
        const size_t updates = mLogger.CountEvents("Updating IP Controller Firmware");
        const size_t unopened = mLogger.CountErrors("Could not open Firmware Binary file");
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
        }
        MakeManager(CY6_CONTROLLER, kUnitName);
        ASSERT_TRUE(NextAttempt());
        if (!testCase.mUpdate)
        {
            ASSERT_TRUE(WaitForHandshake(cIPCtlrManagerBase::HS_COMPLETE)) << mHost.Dump();
            EXPECT_EQ(State(), IP_CONNECTED);
            EXPECT_EQ(mLogger.CountEvents("Updating IP Controller Firmware"), updates);
            continue;
        }
        // No image: the update cannot start and the handshake goes no further.
        ASSERT_TRUE(WaitUntil([&] { return mLogger.CountErrors("Could not open Firmware Binary file") > unopened; }));
        // The update is announced before the image is opened, so the event appears even though the
        // file is missing. The state stays at connecting and does not become updating.
        EXPECT_EQ(mLogger.CountEvents("Updating IP Controller Firmware to - V2.00"), updates + 1);
        EXPECT_EQ(State(), IP_CONNECTING);
    }
    EXPECT_TRUE(mLogger.HasError("Could not open Firmware Version file"));
    // No case wrote an image, so no transfer may have reached the unit.
    EXPECT_TRUE(mHost.LinesStartingWith("HEADER").empty());
}

TEST_F(cIPCtlrManagerBaseTest, FirmwareGoesInBlocksAndTheUpdatedUnitIsFoundAgain)
{
    StartHost({"VERSION V1.00", "UPDATED VERSION V2.00"});
    WriteVersionFile("V2.00");
    // 1025 bytes are two full blocks of 512 and one byte more, so the last block is as short as it
    // can be.
    const QByteArray image = RandomBytes(1025, 46);
    ULONG sum = 0;
    for (const char byte : image)
    {
        // Plain char may be signed; the cast to UBYTE makes a byte 0xFF add 255 and not subtract
        // 1. The sum has to match the one in the header and the one the unit forms from what it
        // received.
        sum += ULONG(UBYTE(byte));
    }
    WriteImage(image);
    MakeManager(CY6_CONTROLLER, kUnitName);
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(mHost.WaitForLineStartingWith("IMAGE ")) << mHost.Dump();
    ASSERT_TRUE(WaitUntil([&] { return State() == IP_NOT_CONNECTED; }));
    EXPECT_EQ(mHost.LineStartingWith("HEADER "), "HEADER " + std::to_string(sum) + " 1025");
    EXPECT_EQ(mHost.LinesStartingWith("BLOCK "), (std::vector<std::string>{"BLOCK 512", "BLOCK 512", "BLOCK 1"}));
    EXPECT_EQ(mHost.LineStartingWith("IMAGE "), "IMAGE " + std::to_string(sum) + " 1025");
    EXPECT_EQ(mHost.Count("RESTART"), 0);
    ASSERT_TRUE(WaitUntil([&] { return StatesTold().size() >= 3; })) << StatesTold().size();
    EXPECT_EQ(StatesTold(), (std::vector<int>{IP_CONNECTING, IP_UPDATING_FIRMWARE, IP_NOT_CONNECTED}));

    // The unit now reports V2.00, the same as the file, so this connection completes without a
    // second transfer; the single header line checks that.
    ASSERT_TRUE(ConnectByName()) << mHost.Dump();
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetFirmwareVersion(); }), "V2.00");
    EXPECT_EQ(mHost.LinesStartingWith("HEADER ").size(), 1u);
}

TEST_F(cIPCtlrManagerBaseTest, ImageThatDidNotOpenLeavesTheNextAttemptToStartAfresh)
{
    StartHost({"VERSION V1.00"});
    WriteVersionFile("V2.00");
    MakeManager(CY6_CONTROLLER, kUnitName);
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(WaitUntil([&] { return mLogger.HasError("Could not open Firmware Binary file"); }));
    // The manager is left connecting and not connected, so the retry cycle is still running. Once
    // the image exists, the next attempt asks for the unit type again, which gives the second
    // request 1000, and does not resume the broken handshake.
    EXPECT_EQ(State(), IP_CONNECTING);
    WriteImage(RandomBytes(600, 7));
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(mHost.WaitForLineStartingWith("IMAGE ")) << mHost.Dump();
    EXPECT_EQ(mHost.LinesStartingWith("REQUEST 1000").size(), 2u);
}

TEST_F(cIPCtlrManagerBaseTest, FailedTransferIsReportedAndTheManagerConnectsAgain)
{
    StartHost({"VERSION V1.00", "FAIL 1003"});
    WriteVersionFile("V2.00");
    WriteImage(RandomBytes(2000, 9));
    MakeManager(CY6_CONTROLLER, kUnitName);
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(WaitUntil([&] { return !mLogger.Explicit().empty(); })) << mHost.Dump();
    EXPECT_EQ(mLogger.Explicit().front(), "IP Controller firmware update failed: MT: 0, index 0");
    ASSERT_TRUE(WaitUntil([&] { return State() == IP_NOT_CONNECTED; }));
    // After the failure the handshake is back at its first state. The next attempt therefore goes
    // through the whole exchange again and offers the image a second time, as the second header
    // shows.
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetHandshakeState(); }), ULONG(cIPCtlrManagerBase::HS_WAIT_IDENTITY));
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(WaitUntil([&] { return mHost.LinesStartingWith("HEADER ").size() == 2; })) << mHost.Dump();
}

TEST_F(cIPCtlrManagerBaseTest, HandshakeRepliesFromAnotherObjectAreDropped)
{
    // The unit type, then the unit name, is held back while another object answers in its place.
    const struct
    {
        const char* mHeld;
        const char* mSpoof;
        ULONG mState;
    } cases[] = {{"1000", "04", cIPCtlrManagerBase::HS_WAIT_UNIT_TYPE},
                 {"1004", "4576696c00", cIPCtlrManagerBase::HS_WAIT_UNIT_NAME}};
    StartHost({"TYPE 1"});
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mHeld);
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
        }
        Tell(std::string("HOLD ") + testCase.mHeld);
        MakeManager(CY6_CONTROLLER, kUnitName);
        ASSERT_TRUE(NextAttempt());
        // The unit has the request and is keeping its answer, so the manager is now waiting for
        // exactly the reply that the spoof imitates.
        ASSERT_TRUE(mHost.WaitForLine(std::string("HELD ") + testCase.mHeld)) << mHost.Dump();
        const size_t dropped = mLogger.CountErrors("is not the unit's; dropped");
        Tell(std::string("SPOOF ") + testCase.mSpoof);
        ASSERT_TRUE(WaitUntil([&] { return mLogger.CountErrors("is not the unit's; dropped") > dropped; }));
        EXPECT_EQ(Locked([](cTestManager& m) { return m.GetHandshakeState(); }), testCase.mState);
        EXPECT_FALSE(Locked([](cTestManager& m) { return m.GetErrorState(); }));
        EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetUnitName(); }), "");
        // Dropping the foreign reply must not end the wait: the real answer, let go now, still
        // completes the handshake.
        Tell("RELEASE");
        ASSERT_TRUE(WaitForHandshake(cIPCtlrManagerBase::HS_COMPLETE)) << mHost.Dump();
        EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetUnitName(); }), "Unit");
    }
}

TEST_F(cIPCtlrManagerBaseTest, RenamingANamedUnitFollowsItToItsNewName)
{
    StartHost({"TYPE 1"});
    MakeManager(CY6_CONTROLLER, kUnitName);
    ASSERT_TRUE(ConnectByName()) << mHost.Dump();
    Locked([](cTestManager& m) {
        m.SetUnitName("Stage Left");
        return 0;
    });
    // The unit gets its new name first and is restarted after that. The manager then makes the new
    // name its target, because it had found the unit by name, and connects again under it.
    ASSERT_TRUE(mHost.WaitForLine("SET NAME Stage Left")) << mHost.Dump();
    ASSERT_TRUE(mHost.WaitForLine("RESTART")) << mHost.Dump();
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetTargetHostName(); }), "Stage Left");
    EXPECT_EQ(State(), IP_NOT_CONNECTED);
    ASSERT_TRUE(ConnectByName()) << mHost.Dump();
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetUnitName(); }), "Stage Left");
}

TEST_F(cIPCtlrManagerBaseTest, RenamingAnAddressedUnitRestartsItAndReconnectsToTheAddress)
{
    StartHost({"TYPE 1"});
    MakeManager(CY6_CONTROLLER, kUnitAddress);
    ASSERT_TRUE(ConnectByAddress()) << mHost.Dump();
    // The rename comes as a message here, not as a direct call. It is cut to 16 characters before
    // it goes to the unit, and since the target is an address, the target stays as it was.
    Deliver(TextMessage(cIPCtlrManagerBase::M_UNIT_NAME, "A unit name of twenty"));
    ASSERT_TRUE(mHost.WaitForLine("SET NAME A unit name of t")) << mHost.Dump();
    ASSERT_TRUE(mHost.WaitForLine("RESTART")) << mHost.Dump();
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetTargetHostName(); }), kUnitAddress);
    ASSERT_TRUE(ConnectByAddress()) << mHost.Dump();
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetUnitName(); }), "A unit name of t");
}

TEST_F(cIPCtlrManagerBaseTest, NetworkChangeOfAnAddressedUnitMovesTheTarget)
{
    StartHost({"TYPE 1"});
    MakeManager(CY6_CONTROLLER, kUnitAddress);
    ASSERT_TRUE(ConnectByAddress()) << mHost.Dump();
    Locked([](cTestManager& m) {
        m.SetNetworkSettings(false, 0x7F000003, 0xFF000000, 0x7F000001, true);
        return 0;
    });
    // The record in hex: 00 for no DHCP, 7f000003 for the new address, ff000000 for the mask,
    // 7f000001 for the third address and 01 for the last flag. The new address also becomes the
    // target.
    ASSERT_TRUE(mHost.WaitForLine("SET NETWORK 007f000003ff0000007f00000101")) << mHost.Dump();
    ASSERT_TRUE(mHost.WaitForLine("RESTART")) << mHost.Dump();
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetTargetHostName(); }), "127.0.0.3");
    EXPECT_EQ(State(), IP_NOT_CONNECTED);

    // A unit told to take its address by DHCP is looked for where it was.
    Locked([](cTestManager& m) {
        // The simulated unit still answers at its old address, so the target is put back before
        // the manager can reach it again.
        m.SetTargetHostName(kUnitAddress);
        return 0;
    });
    ASSERT_TRUE(ConnectByAddress()) << mHost.Dump();
    Locked([](cTestManager& m) {
        m.SetNetworkSettings(true, 0, 0, 0, true);
        return 0;
    });
    // Waits for the second restart, because the first one belongs to the change of address above.
    // The settings carry address 0, which cannot be a target, so the old address is kept.
    ASSERT_TRUE(mHost.WaitForLine("RESTART", 2)) << mHost.Dump();
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetTargetHostName(); }), kUnitAddress);
}

TEST_F(cIPCtlrManagerBaseTest, LossOfTheUnitConnectionInitialisesTheManager)
{
    StartHost({"TYPE 1"});
    MakeManager(CY6_CONTROLLER, kUnitName);
    ASSERT_TRUE(ConnectByName()) << mHost.Dump();
    // The unit ends without any restart command, so the manager learns of it only by losing the
    // connection. It must then clear what it knew of the unit: name, connection, network settings
    // and handshake state.
    mHost.Kill();
    ASSERT_TRUE(WaitUntil([&] { return State() == IP_NOT_CONNECTED; }));
    EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetUnitName(); }), "");
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetUnitConnectionId(); }), kNoConnection);
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetNetworkSettings().mAddress; }), 0u);
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetHandshakeState(); }), ULONG(cIPCtlrManagerBase::HS_WAIT_IDENTITY));
}

TEST_F(cIPCtlrManagerBaseTest, InhibitRestartsTheUnitAndStopsTheRetry)
{
    StartHost({"TYPE 1"});
    MakeManager(CY6_CONTROLLER, kUnitName);
    ASSERT_TRUE(ConnectByName()) << mHost.Dump();
    Locked([](cTestManager& m) {
        m.SetInhibitConnection(true);
        return 0;
    });
    // Inhibiting a connected manager restarts the unit and drops to not connected, and the retry
    // cycle stays still until the inhibit is lifted. The target is kept, so the same name connects
    // again.
    ASSERT_TRUE(mHost.WaitForLine("RESTART")) << mHost.Dump();
    EXPECT_EQ(State(), IP_NOT_CONNECTED);
    EXPECT_FALSE(NextAttempt());
    Locked([](cTestManager& m) {
        m.SetInhibitConnection(false);
        return 0;
    });
    EXPECT_TRUE(ConnectByName()) << mHost.Dump();
}

TEST_F(cIPCtlrManagerBaseTest, ShortNetworkRecordFromTheUnitIsRefusedAndTheUnitTriedAgain)
{
    // Four bytes instead of the fourteen of a network record. The manager must not link with half
    // a record: it drops to not connected and creates no assignments.
    StartHost({"TYPE 1", "NETWORK 00112233"});
    MakeManager(CY6_CONTROLLER, kUnitName);
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(WaitUntil([&] { return mLogger.HasError("network settings reply of 4 bytes refused"); }));
    ASSERT_TRUE(WaitUntil([&] { return State() == IP_NOT_CONNECTED; }));
    EXPECT_EQ(Locked([](cTestManager& m) { return m.mAssignments; }), 0);
    // A whole record this time: 00, then 7f000002, ffffff00, 00000000 and 01, which makes 14
    // bytes, so the same manager can complete the handshake.
    Tell("NETWORK 007f000002ffffff000000000001");
    EXPECT_TRUE(ConnectByName()) << mHost.Dump();
}
// The firmware files are read on the file worker, not in the delivery of the unit's version: while
// the read is held up, the syscall thread still delivers and the poll lock is free; let go, the
// unit is connected.
TEST_F(cIPCtlrManagerBaseTest, TheFirmwareFilesAreReadOutsideTheDeliveries)
{
    StartHost({"VERSION V1.00"});
    WriteVersionFile("V1.00\n");
    MakeManager(CY6_CONTROLLER, kUnitName);
    // Atomic because the file worker and the test's thread both use these flags.
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    Locked([&](cTestManager& m) {
        m.SetBeforeEachFileJob([&] {
            entered = true;
            // Gives up after 1000 waits of 10 ms, about ten seconds, so the worker does not hang
            // for good if the test does not reach the release.
            for (int wait = 0; wait < 1000 && !release; ++wait)
            {
                QThread::msleep(10);
            }
        });
        return 0;
    });
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(WaitUntil([&] { return entered.load(); })) << mHost.Dump();
    // Settle returns only when the syscall thread still delivers, and the reads after it only when
    // the poll lock is free. Together they show that the held-up file read blocks neither.
    Settle();
    EXPECT_EQ(State(), IP_CONNECTING);
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetHandshakeState(); }), cIPCtlrManagerBase::HS_WAIT_UNIT_NAME);
    release = true;
    EXPECT_TRUE(WaitForHandshake(cIPCtlrManagerBase::HS_COMPLETE)) << mHost.Dump();
    EXPECT_EQ(State(), IP_CONNECTED);
    Locked([](cTestManager& m) {
        // The hook refers to the two local flags, so it is taken out before they go out of scope.
        m.SetBeforeEachFileJob(nullptr);
        return 0;
    });
}

// A unit that refuses its name or its network settings already shows as connected, where the retry
// cycle does not run: the manager starts over instead of staying connected and never linked.
TEST_F(cIPCtlrManagerBaseTest, ARefusedNameOrNetworkRequestStartsTheUnitOver)
{
    for (const char* refused : {"1004", "1006"})
    {
        SCOPED_TRACE(refused);
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
        }
        // Each case gets a new host, so that the failure set for one request does not carry over
        // into the case for the other.
        mHost.Stop();
        StartHost({"TYPE 1", std::string("FAIL ") + refused});
        MakeManager(CY6_CONTROLLER, kUnitName);
        ASSERT_TRUE(NextAttempt());
        ASSERT_TRUE(WaitUntil([&] { return mLogger.HasError(std::string("the unit refused request ") + refused); }))
            << mHost.Dump();
        ASSERT_TRUE(WaitUntil([&] { return State() == IP_NOT_CONNECTED; }));
        // A refusal of either request comes before the linking, so no assignments may have been
        // made, and the unit name is cleared again even where it had already been received.
        EXPECT_EQ(Locked([](cTestManager& m) { return m.mAssignments; }), 0);
        EXPECT_STREQ(Locked([](cTestManager& m) { return m.GetUnitName(); }), "");
        // The retry cycle runs again and asks the unit afresh.
        const size_t typeRequests = mHost.LinesStartingWith("REQUEST 1000").size();
        // The count of type requests was taken before this attempt, so its growth proves that the
        // unit is asked from the beginning again.
        ASSERT_TRUE(NextAttempt());
        EXPECT_TRUE(WaitUntil([&] { return mHost.LinesStartingWith("REQUEST 1000").size() > typeRequests; }))
            << mHost.Dump();
    }
}

// While the lookup is out, only a registry's answer counts: another object's is dropped and the
// lookup stays awaited.
TEST_F(cIPCtlrManagerBaseTest, ALookupAnswerFromAnotherObjectIsDropped)
{
    cFullBacklogListener listener(0x7F000003);
    if (!listener.Start())
    {
        GTEST_SKIP() << "no listener whose connects wait could be set up on the JVNet port";
    }
    MakeManager(CY6_CONTROLLER, kWaitingUnitName);
    ASSERT_TRUE(NextAttempt());
    ASSERT_TRUE(WaitUntil([&] { return State() == IP_CONNECTING; }));
    const size_t dropped = mLogger.CountErrors("is not the unit's; dropped");
    cJVNetMessage answer;
    answer.mMethod = M_REPLY_OK;
    // Apart from its sender the message is a plausible positive answer that carries a valid
    // handle, so only the check of where it came from can turn it down.
    answer.AppendDataBufferUWORD(Locked([](cTestManager& m) { return m.GetHandle(); }));
    Deliver(answer);
    ASSERT_TRUE(WaitUntil([&] { return mLogger.CountErrors("is not the unit's; dropped") > dropped; }));
    EXPECT_EQ(Locked([](cTestManager& m) { return m.GetHandshakeState(); }), cIPCtlrManagerBase::HS_WAIT_IDENTITY);
    EXPECT_EQ(State(), IP_CONNECTING);
}
} // namespace

int main(int argc, char** argv)
{
    // Qt's event handling needs an application object before the tests use it, which is why this
    // program has its own main. The object stays alive until the last test has run.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
