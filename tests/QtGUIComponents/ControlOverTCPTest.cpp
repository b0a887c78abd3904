// A control bound by name to an engine parameter of the console stand-in, a second process on
// 127.0.0.1: its movement reaches the parameter over TCP 51321, and the parameter's change made
// by another of this unit's objects moves it. A witness controller of this process, linked to
// the same parameter, sees what the stand-in passes on; it also makes the change the control follows.
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/UserControl.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/SyscallThread.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SilentEventLogger.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace
{
// Band 1's gain of input channel 5's EQ, through its intermediate: 0x8000 is 0 dB, 256 a dB.
constexpr const char* kGainPath = "127.0.0.1/Parametric EQ, Input Channel 05 - Intermediate";
constexpr UWORD kGainParameter = 0x1002 + 4 + 1;
constexpr const char* kUnitPath = "127.0.0.1/Parametric EQ, Input Channel 05";
// Where the unit's status holds band 1's gain (dB times 256).
constexpr int kGainStatusOffset = 1 + 29 + 20;

class cProbeControl : public cUserControl
{
public:
    cProbeControl() : cUserControl({}, nullptr) {}
    void SetCurrentPos(float position) override
    {
        UpdateToPos(position);
        emit PositionChanged(position);
    }
    void UpdateToPos(float position) override { StorePosition(position); }
    void BeginGesture(QPoint) override {}
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}
};

// Another of this unit's controllers on the same parameter: keeps what reaches it.
class cWitness : public cContinuousControllerDriver
{
public:
    explicit cWitness(const char* name) : cContinuousControllerDriver(name, 0, 0xFFFF, false) {}
    UBYTE ReadControllerTouched() override { return 0; }
    UWORD ReadControllerValue() override { return mValue.load(); }
    void WriteControllerValue(UWORD value) override { mValue.store(value); }
    std::atomic<UWORD> mValue{0};
};

// Finds the EQ unit by path and asks for its status, keeping the last answer.
class cStatusAsker : public cSeekObject
{
public:
    cStatusAsker() : cSeekObject("Widget Test Status Asker", 0, false, 0) {}
    ~cStatusAsker() override { Unregister(); }
    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mConnectionId = connectionId;
        mHandle = handle;
        mFound = true;
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // The find's own answer is a reply too: the base takes it until the unit is found.
        if (message.mMethod != M_REPLY_OK || !Found())
        {
            cSeekObject::EntrypointMessage(message);
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        mStatus = QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        mAsking = false;
    }
    bool Found()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mFound && mHandle != kNoHandle;
    }
    // At most one question in flight, asked again after a pause if its answer is lost: a wait that
    // asks on every turn of its loop floods a loaded stand-in, and the messages under test queue
    // behind thousands of status replies.
    void AskIfDue()
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            if (mAsking && mSinceAsked.isValid() && mSinceAsked.elapsed() < kAskAgainMilliseconds)
            {
                return;
            }
            mAsking = true;
            mSinceAsked.start();
        }
        cJVNetMessage message;
        {
            std::lock_guard<std::mutex> guard(mLock);
            message.mConnectionId = mConnectionId;
            message.mDestination = mHandle;
        }
        message.mSource = GetHandle();
        message.mMethod = M_ALL_GET_CURRENT_STORE;
        SyscallSendMessage(message);
    }
    QByteArray Gain()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mStatus.mid(kGainStatusOffset, 2);
    }

private:
    static constexpr int kAskAgainMilliseconds = 500;
    std::mutex mLock;
    bool mAsking = false;
    QElapsedTimer mSinceAsked;
    bool mFound = false;
    UWORD mConnectionId = kNoConnection;
    UWORD mHandle = kNoHandle;
    QByteArray mStatus;
};

// Prints this process's events, so that a failure shows what its connections did.
class cPrintingEventLogger : public cSilentEventLogger
{
public:
    void EventLoggerReportEvent(const char* text) override { printf("TEST EVENT %s\n", text); }
    void EventLoggerReportHistory(const char* text) override { printf("TEST HISTORY %s\n", text); }
};

QByteArray Word(UWORD value)
{
    return QByteArray(1, char(value >> 8)) + QByteArray(1, char(value & 0xFF));
}

class ControlOverTCPTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", mFolder.filePath("Settings"));
        environment.insert("XDG_DATA_HOME", mFolder.filePath("DataHome"));
        mStandIn.setProcessEnvironment(environment);
        mStandIn.setProgram(QStringLiteral(CONSOLE_STAND_IN_PATH));
        // Its traces in this test's log, beside this process's own.
        mStandIn.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mStandIn.setArguments({"--data-folder", mFolder.filePath("Data"), "--stdin-ends"});
        mStandIn.start();
        ASSERT_TRUE(mStandIn.waitForStarted(kEventLoopTimeOutMilliseconds));
        ASSERT_TRUE(WaitUntil([this] { return (mOutput += mStandIn.readAllStandardOutput()).contains("READY"); },
                              4 * kEventLoopTimeOutMilliseconds))
            << mOutput.toStdString();

        cEventLoggerInterface::SetInstance(&mLogger);
        mTable = InitialiseSyscallWithConnectionTable(
            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        ASSERT_NE(mTable, nullptr);
        // Heartbeats, or the stand-in declares this process lost after half a minute of a slow run.
        mTable->InitialiseLostComms();
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mWitness = std::make_unique<cWitness>("Widget Test Gain Witness");
            mAsker = std::make_unique<cStatusAsker>();
            mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
        }
        mSyscallThread->StartSyscall();
        SyscallSetStartTicks(true);
        mTickDriver->StartTimer();
    }
    void TearDown() override
    {
        mControl.reset();
        SyscallSetStartTicks(false);
        mTickDriver.reset();
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mWitness.reset();
            mAsker.reset();
        });
        cEventLoggerInterface::SetInstance(nullptr);
        mStandIn.closeWriteChannel();
        if (!mStandIn.waitForFinished(kEventLoopTimeOutMilliseconds))
        {
            mStandIn.kill();
            mStandIn.waitForFinished(kEventLoopTimeOutMilliseconds);
        }
    }
    static bool LinksDone()
    {
        return WaitUntil([] { return gSystemBuilder != nullptr && !gSystemBuilder->IsBusy() &&
                                     gSystemBuilder->GetQueued() == 0; },
                         4 * kEventLoopTimeOutMilliseconds);
    }

    QTemporaryDir mFolder;
    QProcess mStandIn;
    QByteArray mOutput;
    cPrintingEventLogger mLogger;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    std::unique_ptr<cWitness> mWitness;
    std::unique_ptr<cStatusAsker> mAsker;
    std::unique_ptr<cProbeControl> mControl;
};

TEST_F(ControlOverTCPTest, ControlLinkedToAnEngineParameterMovesItAndFollowsIt)
{
    const cJVCCFormat format;
    mControl = std::make_unique<cProbeControl>();
    auto* const wrapper = new cUserControlDriverWrapper(&format, mControl.get(), "Widget Test EQ Gain", 0, 0xFFFF,
                                                        false, nullptr, cUserControl::LINEAR);
    wrapper->Link(kGainPath, kGainParameter, 0, true);
    {
        cSyscallMessagesPollLocker pollLock;
        mWitness->Link(kGainPath, kGainParameter, 0, true);
    }
    ASSERT_TRUE(LinksDone()) << mOutput.toStdString();

    // Both have the parameter's value from their links before anything moves.
    ASSERT_TRUE(WaitUntil([&] {
        return mWitness->mValue.load() != 0 && wrapper->GetDriver()->ReadControllerValue() == mWitness->mValue.load();
    })) << "witness " << mWitness->mValue.load() << ", control " << wrapper->GetDriver()->ReadControllerValue();

    // The control's move: sent on a tick, relayed by the intermediate to the EQ unit, whose status shows it.
    {
        cSyscallMessagesPollLocker pollLock;
        mAsker->SeekObject(kUnitPath);
    }
    ASSERT_TRUE(WaitUntil([&] { return mAsker->Found(); }));
    constexpr UWORD kUp6dB = 0x8000 + 6 * 256;
    mControl->SetCurrentPos(float(kUp6dB) / float(0xFFFF));
    EXPECT_TRUE(WaitUntil([&] {
        mAsker->AskIfDue();
        return mAsker->Gain() == Word(6 * 256);
    })) << "unit gain " << mAsker->Gain().toHex().toStdString() << ", control sends "
        << wrapper->GetDriver()->ReadControllerValue() << ", witness " << mWitness->mValue.load();

    // The parameter changed by another: the control follows.
    constexpr UWORD kDown3dB = 0x8000 - 3 * 256;
    mWitness->PostContinuousControllerValue(kDown3dB);
    mWitness->mValue.store(kDown3dB);
    EXPECT_TRUE(WaitUntil([&] {
        return wrapper->GetDriver() != nullptr && wrapper->GetDriver()->ReadControllerValue() == kDown3dB;
    })) << "control at " << mControl->GetPosition();
}
TEST_F(ControlOverTCPTest, APageDriverLinkedToAnEngineParameterMovesItAndFollowsIt)
{
    auto driver = std::make_unique<cQtSignalSlotContinuousControllerDriver>("Widget Test Qt EQ Gain", 0, 0xFFFF,
                                                                            false, 50, nullptr);
    // The last value signalled on this (the GUI) thread.
    int signalled = -1;
    QObject::connect(driver.get(), QOverload<int>::of(&cQtSignalSlotContinuousControllerDriver::ValueChanged),
                     [&signalled](int value) { signalled = value; });
    driver->Link(kGainPath, kGainParameter, 0, true);
    {
        cSyscallMessagesPollLocker pollLock;
        mWitness->Link(kGainPath, kGainParameter, 0, true);
    }
    ASSERT_TRUE(LinksDone()) << mOutput.toStdString();
    ASSERT_TRUE(WaitUntil([&] {
        return mWitness->mValue.load() != 0 && driver->GetNetworkValue() == mWitness->mValue.load();
    })) << "witness " << mWitness->mValue.load() << ", driver " << driver->GetNetworkValue();

    // The page's move, sent on a tick: the EQ unit's status shows it.
    {
        cSyscallMessagesPollLocker pollLock;
        mAsker->SeekObject(kUnitPath);
    }
    ASSERT_TRUE(WaitUntil([&] { return mAsker->Found(); }));
    constexpr UWORD kUp6dB = 0x8000 + 6 * 256;
    driver->setNetworkValue(kUp6dB);
    EXPECT_TRUE(WaitUntil([&] {
        mAsker->AskIfDue();
        return mAsker->Gain() == Word(6 * 256);
    })) << "unit gain " << mAsker->Gain().toHex().toStdString() << ", witness " << mWitness->mValue.load();

    // The parameter changed by another: the driver and its signal follow.
    constexpr UWORD kDown3dB = 0x8000 - 3 * 256;
    mWitness->PostContinuousControllerValue(kDown3dB);
    mWitness->mValue.store(kDown3dB);
    EXPECT_TRUE(WaitUntil([&] { return signalled == kDown3dB; }))
        << "driver at " << driver->GetNetworkValue();
    EXPECT_EQ(driver->GetNetworkValue(), kDown3dB);
    driver->DestroyDriver();
}
} // namespace

// The offscreen platform keeps its screen for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitWidgetGraphicsGlobals(1.0f);
    const int result = RUN_ALL_TESTS();
    UnInitWidgetGraphicsGlobals();
    cProjectFontManager::Cleanup();
    return result;
}
