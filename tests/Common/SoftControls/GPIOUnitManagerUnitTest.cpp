// The GPIO unit manager against a simulated GPIO unit (IPCtlrUnitHost.cpp with
// its GPIO ports) on 127.0.0.2 over real TCP: once the handshake completes the
// unit's switches reach the input controls and the outputs' LED states reach
// the unit, each taken over at once. Runs under `unshare --map-root-user --net`
// with loopback up.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/GPIOUnitManager.h"
#include "Common/SoftControls/IPCtlrSoftControlFactory.h"
#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"
#include "Common/SoftSettings/LEDOnlySoftSetting.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "JVNet/QT/UnitFinderInterface.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SilentEventLogger.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace
{
constexpr const char* kUnitName = "GPIO-Stage";

class cFinder : public cUnitFinderInterface
{
public:
    bool FindUnitAddress(const QString& unitName, QHostAddress& address) override
    {
        if (unitName != QLatin1String(kUnitName))
        {
            return false;
        }
        address = QHostAddress(QStringLiteral("127.0.0.2"));
        return true;
    }
};

// What the assignment helpers link to for the short FX flags: every flag set.
class cChannelMapper : public cNetObject
{
public:
    cChannelMapper() : cNetObject("Channel Mapper", 0x120) {}
    ~cChannelMapper() override { Unregister(); }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD) override
    {
        SendUBYTE(connectionId, handle, destinationMethod, 1);
    }
};

class cGPIOUnitManagerUnitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mLogger);
        cUnitFinderInterface::SetInstance(&mFinder);
        // The links to the unit are the system builder's.
        mTable = InitialiseSyscallWithConnectionTable(
            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        ASSERT_NE(mTable, nullptr);
        ASSERT_TRUE(mFolder.isValid());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 8192, false, true);
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mMapper = std::make_unique<cChannelMapper>();
            mHelpers = std::make_unique<cSoftControlAssignmentHelpers>(
                "Surface Soft Control Assignement Helper", "", "", "Metering Repeater", "MIDI Manager",
                "Scene Manager", sMixerConfigurationSettings(), sInputConfigurationSettings(), TRELON_HALF);
            mManager = std::make_unique<cGPIOUnitManager>(
                "Surface GPIO Manager 1", "Surface", GPIO_UNIT, 0, false, *mStorage,
                cGPIOUnitManager::kNumberOfParameters, mHelpers.get(), &mControlFactory, &mSettingFactory, mRecall,
                mUpdate);
        }
        mSyscallThread->StartSyscall();
    }

    void TearDown() override
    {
        mHost.Stop();
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mManager.reset();
            mHelpers.reset();
            mMapper.reset();
        });
        mStorage.reset();
        cUnitFinderInterface::SetInstance(nullptr);
        cEventLoggerInterface::SetInstance(nullptr);
    }

    template <typename tRead>
    auto Locked(tRead read)
    {
        cSyscallMessagesPollLocker pollLock;
        return read(*mManager);
    }
    // The manager's own ticks, one at a time under the poll lock, until condition holds.
    bool TickUntil(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            {
                cSyscallMessagesPollLocker pollLock;
                mManager->ActionTick();
            }
            return condition();
        });
    }
    void Tell(const std::string& command)
    {
        const int done = mHost.Count("OK " + command);
        mHost.Send(command);
        EXPECT_TRUE(mHost.WaitForLine("OK " + command, done + 1)) << mHost.Dump();
    }

    cSilentEventLogger mLogger;
    cFinder mFinder;
    cTestHostProcess mHost;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cIPCtlrSoftControlFactory mControlFactory;
    cIPCtlrSurfaceSoftSettingFactory mSettingFactory;
    sGPIOControllerSceneSafeRecallFilter mRecall;
    sGPIOControllerSceneSafeRecallFilter mUpdate;
    std::unique_ptr<cChannelMapper> mMapper;
    std::unique_ptr<cSoftControlAssignmentHelpers> mHelpers;
    std::unique_ptr<cGPIOUnitManager> mManager;
};

TEST_F(cGPIOUnitManagerUnitTest, PortsAreLinkedToTheUnitOnceTheHandshakeCompletes)
{
    ASSERT_TRUE(mHost.Start(QStringLiteral(IPCTLR_UNIT_HOST_PATH), {QStringLiteral("--gpio")})) << mHost.Dump();
    // An older GPIO unit: its firmware is left alone.
    Tell("TYPE 7");
    // Output 3 lit before there is a unit: the unit is told at once when linked.
    Locked([](cGPIOUnitManager& m) {
        m.NewSoftLEDSetting(cLEDOnlySoftSetting(nSoftKey::STATIC_LED_FUNCTION, RGB_LED_BLUE), 2);
        return 0;
    });
    ASSERT_TRUE(TickUntil([&] { return !Locked([](cGPIOUnitManager& m) { return m.GetControlsDirty(); }); }));
    // One attempt, then no more ticks: a second attempt would start the handshake over.
    Locked([](cGPIOUnitManager& m) {
        m.SetTargetHostName(kUnitName);
        return 0;
    });
    ASSERT_TRUE(TickUntil([&] { return Locked([](cGPIOUnitManager& m) { return m.GetAttemptMade(); }); }));
    ASSERT_TRUE(WaitUntil([&] {
        return Locked([](cGPIOUnitManager& m) { return m.GetIPConnectionState(); }) == IP_CONNECTED;
    })) << mHost.Dump();
    ASSERT_TRUE(mHost.WaitForLine("LED 3 " + std::to_string(int(RGB_LED_BLUE)))) << mHost.Dump();

    Tell("SWITCH 5 1");
    EXPECT_TRUE(WaitUntil([&] {
        return Locked([](cGPIOUnitManager& m) { return m.GetInputControl(4)->GetSwitchState(); });
    }));
    EXPECT_FALSE(Locked([](cGPIOUnitManager& m) { return m.GetInputControl(3)->GetSwitchState(); }));
    Tell("SWITCH 5 0");
    EXPECT_TRUE(WaitUntil([&] {
        return !Locked([](cGPIOUnitManager& m) { return m.GetInputControl(4)->GetSwitchState(); });
    }));

    // Output 3 going dark reaches the unit too.
    Locked([](cGPIOUnitManager& m) {
        m.SetLEDState(2, RGB_LED_OFF);
        return 0;
    });
    EXPECT_TRUE(mHost.WaitForLine("LED 3 0")) << mHost.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
