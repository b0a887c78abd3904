// Runs the QML tests in the ipctlr-qml folder as qmltestrunner does, with the touch screen's types
// registered as the program registers them, a running syscall thread, and as context properties
// the controller UI manager ("manager"), the controller status manager ("status") and a probe that
// hands out each type's settings copy and floods the status manager with slot statuses from an
// object named as the surface's controller holder, while QML reads the lists. The data folder is
// the test mode's.
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/SyscallThread.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

#include <atomic>
#include <memory>
#include <thread>

class cIPCtlrQmlProbe : public QObject
{
    Q_OBJECT
public:
    cIPCtlrUIManager* mManager = nullptr;
    cIPCtlrStatusManager* mStatus = nullptr;
    nSyscallTest::cLockedRecordingObject* mHolder = nullptr;

    Q_INVOKABLE QObject* settingsOf(int type) const
    {
        return mManager->GetSettingsOfType(eIPControllerManagerType(type));
    }
    Q_INVOKABLE bool holderFound() const { return mStatus->IsPeerFound(); }
    // Statuses for every slot in turn, the unit name counting up by whole rounds, until stopFlood.
    Q_INVOKABLE void startFlood()
    {
        mRounds = 0;
        mFlooding = true;
        mFlood = std::thread([this] {
            for (int round = 0; mFlooding.load(); ++round)
            {
                for (UWORD slot = 0; slot < 56; ++slot)
                {
                    const QByteArray unit = QByteArray("unit ") + QByteArray::number(round);
                    std::vector<UBYTE> payload{UBYTE(round % 4), UBYTE(round % 2)};
                    for (const char c : QByteArray("host-") + QByteArray::number(int(slot)))
                    {
                        payload.push_back(UBYTE(c));
                    }
                    payload.push_back(0);
                    for (const char c : unit)
                    {
                        payload.push_back(UBYTE(c));
                    }
                    payload.push_back(0);
                    cJVNetMessage message =
                        nSyscallTest::MakeMessage(mStatus->GetHandle(), UWORD(0x1000 + slot), payload);
                    message.mSource = mHolder->GetHandle();
                    gRegistryRouter->PostLocalMessage(message);
                }
                mRounds.store(round + 1);
                std::this_thread::yield();
            }
        });
    }
    Q_INVOKABLE int stopFlood()
    {
        mFlooding = false;
        if (mFlood.joinable())
        {
            mFlood.join();
        }
        return mRounds.load();
    }

private:
    std::thread mFlood;
    std::atomic<bool> mFlooding{false};
    std::atomic<int> mRounds{0};
};

class cIPCtlrQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        SyscallSetStartTicks(false);
        InitialiseSyscall();
        RegisterTouchScreenMetaTypes();
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mProbe.mHolder = new nSyscallTest::cLockedRecordingObject("Surface IP Ctlr Manager Holder", mLog);
            mProbe.mManager = new cIPCtlrUIManager(false, mScreen, nullptr);
            mProbe.mStatus = new cIPCtlrStatusManager(cIPCtlrStatusManager::kName, nullptr);
        }
        mSyscallThread->StartSyscall();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty("manager", mProbe.mManager);
        engine->rootContext()->setContextProperty("status", mProbe.mStatus);
        engine->rootContext()->setContextProperty("probe", &mProbe);
    }
    void cleanupTestCase()
    {
        mProbe.stopFlood();
        mSyscallThread->QuitSyscallAndWait();
        {
            cSyscallMessagesPollLocker pollLock;
            mProbe.mStatus->DestroyDrivers();
            mProbe.mManager->DestroyDrivers();
            delete mProbe.mStatus;
            delete mProbe.mManager;
            delete mProbe.mHolder;
        }
        mSyscallThread.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mScreen.DestroyControlData();
        UninitialiseSyscall();
    }

private:
    std::shared_ptr<nSyscallTest::cRecordLog> mLog = std::make_shared<nSyscallTest::cRecordLog>();
    std::unique_ptr<cSyscallThread> mSyscallThread;
    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    cIPCtlrQmlProbe mProbe;
};

QUICK_TEST_MAIN_WITH_SETUP(IPCtlrQml, cIPCtlrQmlSetup)

#include "IPCtlrQmlTest.moc"
