#pragma once

// The back end of one screen's home page, "System Status": it builds the
// status tree (console, Ulvrin port, I/O ports) for its screen, gives the
// page its overview texts and clock, passes the console's roll-up to the
// notification indicator, takes the event log's notifications and error
// notifications, opens the screen of a tapped row and locks the surface. GUI
// thread only; built by the dialog's lazy holder, which calls DestroyDrivers
// (unregistering the tree's net objects) before it deletes it later. Show and
// scene recalls reach it queued; the tree's net objects post to the GUI thread.
#include "TouchScreen/Core/EventLogAggregator.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/Status/SystemNode.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class cConsoleSystemNode;

class cSystemStatusFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* model READ GetModelBase CONSTANT)
    Q_PROPERTY(QString firmwareVersion READ GetFirmwareVersion CONSTANT)
    Q_PROPERTY(QString currentUser READ GetCurrentUser NOTIFY currentUserChanged)
    Q_PROPERTY(bool userRoleSet READ IsUserRoleSet NOTIFY userRoleSetChanged)
    Q_PROPERTY(QString currentRole READ GetCurrentRole NOTIFY currentRoleChanged)
    Q_PROPERTY(QString lastShow READ GetLastShow NOTIFY lastShowChanged)
    Q_PROPERTY(QString lastScene READ GetLastScene NOTIFY lastSceneChanged)
    Q_PROPERTY(bool visible READ IsVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QString systemTime READ GetSystemTime NOTIFY systemTimeChanged)
public:
    static constexpr const char* kConsoleName = "Home Screen Pendrix Status";
    static constexpr int kClockMilliseconds = 500;

    // What the event log reported, in order (kept for the notification tests and diagnostics).
    struct sNotification
    {
        eEventLogSources mSource;
        QString mText;
        cScreen::eScreenState mScreenState;
    };
    static constexpr int kReportsKept = 64;

    cSystemStatusFormBackend(const cControlData& controlData, QObject* parent);
    ~cSystemStatusFormBackend() override;

    SystemNodeList* GetModel() const { return mModel; }
    QQmlObjectListModelBase* GetModelBase() const { return mModel; }
    cConsoleSystemNode* GetConsole() const { return mConsole; }
    QString GetFirmwareVersion() const;
    QString GetCurrentUser() const;
    bool IsUserRoleSet() const;
    QString GetCurrentRole() const;
    QString GetLastShow() const;
    QString GetLastScene() const;
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { setVisible(visible); }
    QString GetSystemTime() const;
    bool IsClockRunning() const { return mClock.isActive(); }
    bool AreDriversDestroyed() const { return mDriversDestroyed; }

    // From the notification indicator and the event-log page.
    void NotificationReported(eEventLogSources source, QString text, cScreen::eScreenState screenState);
    void ErrorReported(eEventLogSources source);
    void ClearErrorNotifications();
    void ShowProblemDeviceStatusPanel();
    void DestroyDrivers();

    const QList<sNotification>& GetNotifications() const { return mNotifications; }
    const QList<eEventLogSources>& GetErrors() const { return mErrors; }

public slots:
    void statusClicked(cStatus* status);
    void StatusChanged();
    void UpdateTime();
    void HideIfOffline() {}
    void lockSurface();
    void setVisible(bool visible);

signals:
    void currentUserChanged();
    void userRoleSetChanged();
    void currentRoleChanged();
    void lastShowChanged(QString show);
    void lastSceneChanged(QString scene);
    void visibleChanged(bool visible);
    void systemTimeChanged(QString time);

private:
    void ConnectManagers();

    bool mVisible = false;
    QTimer mClock;
    SystemNodeList* const mModel;
    cConsoleSystemNode* mConsole = nullptr;
    bool mDriversDestroyed = false;
    QList<sNotification> mNotifications;
    QList<eEventLogSources> mErrors;
};
