#pragma once

// The object the root QML page talks to ("_applicationLauncher"), for the
// whole process: it owns the connection page's back end, turns a connect,
// run-offline or disconnect request into a complete stop and a fresh start
// of a system (message system, builder, busy node, application object),
// keeps the surface host name in its file, carries the menu actions to the
// page and holds the scale factor the pages read. GUI thread only.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ScaleFactor.h"

#include <QObject>
#include <QString>

class cApplication;
class cConnectionFormBackend;
class cShowRecallActivationManager;
class cSystemBusyStatusManager;
class QWidget;

class cApplicationLauncher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cApplication* application READ application NOTIFY applicationChanged)
    Q_PROPERTY(cConnectionFormBackend* connectionFormBackend READ connectionFormBackend CONSTANT)
    Q_PROPERTY(double scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(double maxScaleFactor READ maxScaleFactor CONSTANT)
public:
    static constexpr int kHostNameLength = 16;
    static constexpr const char* kLoopbackAddress = "127.0.0.1";

    cApplicationLauncher(QWidget* mainWidget, double scaleFactor, QObject* parent = nullptr);
    // Ends the object only: a running system is stopped by whoever quits (main stops it first).
    ~cApplicationLauncher() override;

    void Start();
    void Stop();
    void ApplicationStarted(qint64 startMilliseconds);
    void RequestApplicationRestart(bool run, bool offline, eEnableLocalObjects localObjects);
    bool IsStarted() const { return mStarted; }
    // Null while no system runs.
    cSystemBusyStatusManager* GetBusyStatusManager() const { return mBusyStatusManager; }
    cShowRecallActivationManager* GetShowRecallActivationManager() const { return mShowRecallActivationManager; }
    bool IsRunRequested() const { return mRunRequested; }
    bool IsOffline() const { return mOffline; }
    eEnableLocalObjects GetLocalObjects() const { return mLocalObjects; }

    // The host-name file: errors are traced and otherwise ignored.
    void WriteSurfaceHostNameToFile();
    void ReadSurfaceNameFromFile();
    void LoadSurfaceHostName();
    void SetTargetSurfaceHostName(const char* name);
    const char* GetTargetSurfaceHostName() const { return mSurfaceHostName; }

    // Copies the default data into a missing data folder; nothing when either is missing or present.
    static void CheckDataDirAndCreate();

    cApplication* application() const;
    cConnectionFormBackend* connectionFormBackend() const { return mConnectionFormBackend; }
    double scaleFactor() const;
    double maxScaleFactor() const { return mMaxScaleFactor; }
    static double MaximumScaleFactorFor(double scaleFactor);

    Q_INVOKABLE void openHelpManual();
    Q_INVOKABLE void openAboutDialog();
    static QString AboutTitle();
    static QString AboutText();

public slots:
    void connectToRemoteUnitSlot(QString hostName, bool noLocalObjects);
    void runOfflineSlot(eUnitType unitType);
    void disconnectFromRemoteUnitSlot();
    void setScaleFactor(double scaleFactor);
    void refreshAfterResize();

signals:
    void applicationChanged(bool exists);
    void scaleFactorChanged();
    void actionManageShowsToggled(bool checked);
    void showLocalShowManager(bool shown);
    void setConnected(bool connected);
    void actionLibraryManagerToggled(bool checked);
    void showLocalLibraryManager(bool shown);
    void actionCSVImportTriggered();
    void actionDisconnectTriggered();
    void actionSelectUSBDriveTriggered();
    void actionQuitTriggered();
    void safeShutdownTriggered();
    void lostComms();

private:
    void DisconnectCurrentHost();
    void SetHostName(const QByteArray& name);
    void OnConnectedChanged(bool connected);
    void WireApplication(cApplication* application);

    char mSurfaceHostName[kHostNameLength + 1] = "";
    cConnectionFormBackend* mConnectionFormBackend;
    bool mRunRequested = false;
    bool mOffline = true;
    eEnableLocalObjects mLocalObjects = ENABLE_LOCAL_OBJECTS;
    bool mStarted = false;
    // Made by Start and deleted by Stop, under the message-poll lock.
    cSystemBusyStatusManager* mBusyStatusManager = nullptr;
    cShowRecallActivationManager* mShowRecallActivationManager = nullptr;
    const double mMaxScaleFactor;
    QWidget* mMainWidget;
};

// When main made the single-instance segment, in milliseconds since the epoch.
extern qint64 gApplicationStartTime;
