#pragma once

// The editor's application object: exactly one exists while a system runs,
// made by the launcher at each start and deleted at each stop. It owns the
// run's message-system machinery (through its base), the JVNet TCP server,
// the touch screen's histogram manager (from the released interface on),
// offline the in-process engine box and surface, online the editor's own
// surface-side objects; it hears the stage-box and surface discovery
// callbacks and runs the two connection state machines, and completes the
// connection step by step until the interface may be released.
// Threads: lives on the GUI thread. Discovery callbacks run on the syscall
// thread and LostComms/ConnectionDisconnected on the connection table's, and
// these only request states through the queued state signals (and touch the
// records guarded by mRecordLock). CreateInstance and deletion are
// serialised by SingletonMutex. Lock order: SingletonMutex, then the
// message-poll lock; mRecordLock is a leaf.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/ApplicationSurfaceInterface.h"
#include "Common/KessrinStatusManagerParent.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Qt/ApplicationBase.h"
#include "Editor/ApplicationStates.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ControlData.h"
#include "Surface/Core/SurfaceIdentification.h"

#include <QAbstractSocket>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "Editor/CSVImportBackend.h"

class cEditorTCPServer;
class cHistogramManager;
class cLibraryFileManager;
class cLibraryManagerClient;
class cLibraryManagerFormBackend;
class cShowManagerClient;
class cShowManagerFormBackend;
class cShowFileManager;
class cShowRecallActivationClient;
class cSystemBusyStatusClient;
class cUnconnectedRootFormBackend;
class cUserInterfaceDialog;
class cSurface;
class cSurfaceSideObjects;
class cOnlineSurfaceManagers;
class cUSBHotPlugFileManager;
class cUSBShowFolderLink;
class cUserIdentification;
class cVXBox;
class QWidget;

class cApplication : public cApplicationBase,
                     public cApplicationStageboxInterface,
                     public cApplicationSurfaceInterface,
                     public cKessrinStatusManagerParent,
                     public cSurfaceIdentificationApplication
{
    Q_OBJECT
    Q_PROPERTY(bool connectionFailed READ IsConnectionFailed NOTIFY stateChanged)
    Q_PROPERTY(QString stateString READ GetStateString NOTIFY stateChanged)
    Q_PROPERTY(QString detailStateString READ GetDetailStateString NOTIFY stateChanged)
    Q_PROPERTY(QString titleStateString READ GetTitleStateString NOTIFY stateChanged)
    // The left screen's unconnected form while the connection has failed before any screen was
    // built; null otherwise (a built screen's dialog makes its own).
    Q_PROPERTY(QObject* unconnectedRootFormBackend READ GetUnconnectedRootFormBackend NOTIFY stateChanged)
    // The state in the user's words, for the status line; stateString is the enumerator's name.
    Q_PROPERTY(QString statusText READ GetStatusText NOTIFY stateChanged)
    Q_PROPERTY(bool connected READ IsConnected WRITE setConnected NOTIFY connectedChanged)
    // Set when the run starts, after the pages have seen the object: told with the first state.
    Q_PROPERTY(bool runningOffline READ IsRunningOffline NOTIFY stateChanged)
    Q_PROPERTY(cCSVImportBackend* csvImportBackend READ csvImportBackend NOTIFY csvImportBackendChanged)
    // The Manage windows' back ends: this computer's shows and libraries (with the chosen USB drive)
    // and the connected console's; null before the login and after the stop.
    Q_PROPERTY(QObject* localShowManager READ localShowManager NOTIFY managerBackendsChanged)
    Q_PROPERTY(QObject* remoteShowManager READ remoteShowManager NOTIFY managerBackendsChanged)
    Q_PROPERTY(QObject* localLibraryManager READ localLibraryManager NOTIFY managerBackendsChanged)
    Q_PROPERTY(QObject* remoteLibraryManager READ remoteLibraryManager NOTIFY managerBackendsChanged)
public:
    // The two sides of the Manage windows: this computer and the connected console.
    enum eManagerSide
    {
        LOCAL_MANAGER = 0,
        REMOTE_MANAGER = 1,
        MANAGER_SIDES = 2
    };
    static constexpr const char* kSoftwareVersion = "V1.30 - Rev. 80199";
    static constexpr const char* kFamilyName = "Tarquel";
    static constexpr UWORD kInvalidConnectionId = 0xFFFF;
    // How long a stop waits for the links still queued before it takes the managers down.
    static constexpr int kIdleBuilderBudgetMilliseconds = 5000;

    // Refused, with the trace "Application already created!", while one exists.
    static void CreateInstance(const char* surfaceHostName, QWidget* parent);
    static cApplication* Instance() { return Application; }
    static void DeleteInstance();
    static cApplication* Application;
    static QMutex SingletonMutex;

    cApplication(eAppType appType, const char* surfaceHostName, QWidget* parent);
    ~cApplication() override;

    // GUI thread. Offline makes the engine box and surface in the data folder.
    void StartApplication(bool offline, eEnableLocalObjects localObjects, eUnitType unitType);
    // GUI thread; before the syscall thread is stopped and the object deleted.
    void StopApplication();

    // ---- the application base
    cSurface* GetSurface() override { return mSurface; }
    void StageboxConnectionCancelRequested() override {}
    void TickEvent() override {}

    // ---- stage-box discovery (syscall thread)
    void NewMixerConfiguration(bool fromShowRecall, bool changed) override;
    void NewInputConfiguration() override;
    void StageBoxInitialEnquiryComplete() override;
    void StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase* discovery) override;
    void StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase* discovery) override;
    void StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase* discovery) override;

    // ---- surface discovery (syscall thread)
    void SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase* discovery) override;
    void SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase* discovery) override;
    void SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase* discovery) override;
    void SurfaceInitialEnquiryComplete() override;
    void SurfacesConnectionState(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType) override;
    void SurfacePAFLNumberChanged(UBYTE paflNumber) override;

    // ---- the surface identification's requests (syscall thread)
    void ShutDownRequested(bool shutDown) override;
    void SetSurfaceLock(bool locked) override;

    // ---- expander status managers (syscall thread)
    void KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location,
                                     cKessrinStatusManager::sKessrinDeviceStatus& status) override;
    void KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                    cKessrinStatusManager::sKessrinDeviceStatus& status) override;

    // ---- state machines (GUI thread)
    void SurfaceActionStateChange(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType);
    void TouchscreenActionStateChange(eTouchScreenApplicationState state,
                                      eTouchScreenConnectionFailedSubTypes subType);
    void ConnectionFailed(eTouchScreenConnectionFailedSubTypes subType);
    // The failure's unconnected form: the screens' own once they are built, else this object's.
    void ShowUnconnectedForm(eTouchScreenConnectionFailedSubTypes subType);
    void SetTSASConnectionState(eTouchScreenApplicationState state);
    void HandleLostComms();
    void ShowLostCommsScreen();

    // ---- connection completion (GUI thread)
    void InitialEnquiryComplete();
    void InitialUserLoginComplete();
    void InitialShowRecallComplete();

    // ---- permissions: denied until an identification exists to ask
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const;
    void NotifyPermissionBlocked();
    int GetCurrentRoleID() const { return 0; }

    // ---- screen scaling, H the primary screen's full height (single precision)
    static void SetScreenScalingFactor();
    static float GetScreenScalingFactor();
    static float GetRequiredTouchScreenHeight();
    static int GetPrimaryScreenAvailableHeight();
    static float MapScreenScalingToTouchScreenSizeFraction(float scaling);
    static float MapTouchScreenSizeFractionToScreenScaling(float fraction);
    // The same for a given height, which the screen ones use.
    static float ScreenScalingFactorFor(int height);
    static float SteppedScreenScalingFactorFor(int height);
    static float MapScreenScalingToTouchScreenSizeFractionFor(int height, float scaling);
    static float MapTouchScreenSizeFractionToScreenScalingFor(int height, float fraction);
    static int GetIOScreenCellSize() { return mIOScreenCellSize; }

    // The file that records the software that last ran with this data folder.
    static void CheckFirmwareVersionCompatibility(const QString& path);

    // ---- reads
    eTouchScreenApplicationState GetTouchscreenApplicationState() const { return mTouchscreenApplicationState; }
    eSurfaceApplicationState GetSurfaceApplicationState() const { return mSurfaceApplicationState; }
    eTouchScreenConnectionFailedSubTypes GetConnectionFailedSubType() const { return mConnectionFailedSubType; }
    eUnitType GetUnitType() const { return mUnitType; }
    eEnableLocalObjects GetLocalObjects() const { return mLocalObjects; }
    cVXBox* GetVXBox() const { return mVXBox; }
    cUSBHotPlugFileManager* GetUSBHotPlugFileManager() const { return mUSBHotPlugFileManager; }
    // Who is logged in; null before the identification exists.
    const cUserIdentification* GetUserIdentification() const { return mUserIdentification; }
    // GUI thread. From the released interface on; null before.
    cHistogramManager* GetHistogramManager() const { return mHistogramManager; }
    cSurfaceSideObjects* GetSurfaceSideObjects() const { return mSurfaceSideObjects.get(); }
    // Online with local objects, from the show recall on; null otherwise.
    cOnlineSurfaceManagers* GetOnlineSurfaceManagers() const { return mOnlineSurfaceManagers.get(); }
    cSystemBusyStatusClient* GetBusyStatusClient() const { return mBusyStatusClient; }
    cShowRecallActivationClient* GetShowRecallActivationClient() const { return mShowRecallActivationClient; }
    // GUI thread, from the login on; null otherwise.
    cShowManagerFormBackend* GetShowManagerFormBackend(eManagerSide side) const;
    cLibraryManagerFormBackend* GetLibraryManagerFormBackend(eManagerSide side) const;
    // Online only, from the login on; null otherwise.
    cShowFileManager* GetShowFileManager() const { return mShowFileManager; }
    // Online only, from the login on: the editor's own library storage; null otherwise.
    cLibraryFileManager* GetLibraryFileManager() const { return mLibraryFileManager; }
    // The context of the application's objects outside any screen: Other, flags 2, no managers or owner.
    const cControlData& GetControlData() const { return mControlData; }
    cUserInterfaceDialog* GetLeftUserInterfaceDialog() const { return mLeftDialog; }
    cUserInterfaceDialog* GetRightUserInterfaceDialog() const { return mRightDialog; }
    // Left and Right; null for any other position and for a screen the console lacks.
    cUserInterfaceDialog* GetUserInterfaceDialog(nTouchScreen::ePosition position) const;
    // Page transitions of each screen's dialog off or on, around a show recall.
    void DisableScreenTransition(bool disable);
    bool IsInitialEnquiryComplete() const { return mInitialEnquiryComplete; }
    bool HasUserLoginObjects() const { return mUserLoginObjects; }
    bool HasSurfaceObjects() const { return mSurfaceObjects; }
    bool IsUIAllowed() const { return mUIAllowed; }
    bool IsConnectionFailed() const { return mTouchscreenApplicationState == TSAS_CONNECTION_FAILED; }
    cUnconnectedRootFormBackend* GetUnconnectedRootForm() const { return mUnconnectedRootFormBackend; }
    QObject* GetUnconnectedRootFormBackend() const;
    bool IsConnected() const { return mConnected; }
    bool IsRunningOffline() const { return mRunningOffline; }
    QString GetStateString() const { return TSAS_ToString(mTouchscreenApplicationState); }
    QString GetDetailStateString() const;
    QString GetTitleStateString() const;
    QString GetStatusText() const;
    Q_INVOKABLE QString GetCurrentApplicationStateDescription() const { return QStringLiteral("NYI"); }
    UWORD GetSurfaceConnectionId() const { return mSurfaceConnectionId.load(); }
    UWORD GetStageboxConnectionId() const { return mStageboxConnectionId.load(); }

    void setConnected(bool connected);

signals:
    void SetSurfaceApplicationState(eSurfaceApplicationState state,
                                    eSurfaceConnectionFailedSubTypes subType = SCFST_INVALID_STATE);
    void SetTouchscreenApplicationState(eTouchScreenApplicationState state,
                                        eTouchScreenConnectionFailedSubTypes subType = TSCFST_INVALID_STATE);
    void SurfacePAFLNumberChangedSignal(UBYTE paflNumber);
    void connectedChanged(bool connected);
    void stateChanged();
    void promptForUserLogin();
    void promptForShowRecall();
    void safeShutdownSignal();
    // The interface has been released ("_inhibit" false).
    void uiAllowed();
    // The CSV page's back end was made by the start.
    void csvImportBackendChanged();
    void managerBackendsChanged();

public slots:
    void userLoggedIn();
    cCSVImportBackend* csvImportBackend() const { return mCSVImportBackend; }
    QObject* localShowManager() const;
    QObject* remoteShowManager() const;
    QObject* localLibraryManager() const;
    QObject* remoteLibraryManager() const;
    void continueConnection(bool recallShow, QObject* show, bool showIsOnUnit, bool acceptLegacyShow);
    void SurfaceApplicationStateSlot(eSurfaceApplicationState state,
                                     eSurfaceConnectionFailedSubTypes subType = SCFST_INVALID_STATE);
    void TouchscreenApplicationStateSlot(eTouchScreenApplicationState state,
                                         eTouchScreenConnectionFailedSubTypes subType = TSCFST_INVALID_STATE);
    void AllowUI();
    void LostComms(UWORD connectionId, std::string text);
    void ConnectionDisconnected(UWORD connectionId, std::string text, bool flag,
                                QAbstractSocket::SocketError socketError);
    void CloseApplication();
    void WaitForIncubation();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void ReleaseSurfaceSideObjects();
    // Under the message-poll lock, once the side objects exist.
    void CreateOnlineSurfaceManagers();
    // A connection's lost-comms and disconnection reports.
    struct sConnectionRecord
    {
        bool mLostCommsReported = false;
        std::string mLostCommsText;
        bool mDisconnectionReported = false;
        bool mDisconnectionFlag = false;
        int mSocketError = -1;
    };
    enum eReport
    {
        REPORT_LOST_COMMS,
        REPORT_DISCONNECTION,
    };
    // True when the report is the first for a connection of interest.
    bool RecordReport(eReport report, UWORD connectionId, const std::string& text, bool flag, int socketError);
    void RequestLostComms();
    void ClearConnected();
    void StartOfflineSystem();
    void ConnectStageBox(eForceLocalConnection forceLocal, const char* hostName, bool createChannelSelector);
    void CreateUserLoginObjects();
    void DeleteUserLoginObjects();
    void CreateUserInterfaceDialogs();
    void DeleteUserInterfaceDialogs();
    // GUI thread, not under the message-poll lock: true once the builder has worked every link
    // queued so far but those set aside for a retry, false with a trace when the budget ran out first.
    static bool WaitForIdleSystemBuilder(int budgetMilliseconds);

    static int mIOScreenCellSize;

    const eAppType mAppType;
    const char* mTargetSurfaceHostName;
    QWidget* mParentWidget;
    bool mRunningOffline = false;
    eEnableLocalObjects mLocalObjects = ENABLE_LOCAL_OBJECTS;
    std::atomic<eUnitType> mUnitType{UNIT_TYPE_UNKNOWN};
    bool mConnected = false;
    eSurfaceApplicationState mSurfaceApplicationState = SAS_INITIALISING;
    eTouchScreenApplicationState mTouchscreenApplicationState = TSAS_INITIALISING;
    eTouchScreenConnectionFailedSubTypes mConnectionFailedSubType = TSCFST_INVALID_STATE;
    std::atomic<UWORD> mSurfaceConnectionId{kInvalidConnectionId};
    std::atomic<UWORD> mStageboxConnectionId{kInvalidConnectionId};

    // Guards the two records; a leaf.
    std::mutex mRecordLock;
    sConnectionRecord mSurfaceRecord;
    sConnectionRecord mStageboxRecord;

    bool mInitialEnquiryComplete = false;
    bool mUserLoginObjects = false;
    bool mSurfaceObjects = false;
    bool mUIAllowed = false;
    int mReleaseTimer = 0;

    cVXBox* mVXBox = nullptr;
    cSurface* mSurface = nullptr;
    cEditorTCPServer* mTCPServer = nullptr;
    cUSBHotPlugFileManager* mUSBHotPlugFileManager = nullptr;
    // Made by AllowUI, reached on the GUI thread only: the configuration changes hand over to it.
    cHistogramManager* mHistogramManager = nullptr;
    // Tells the show folders the manager's drive; goes before the manager.
    std::unique_ptr<cUSBShowFolderLink> mUSBShowFolderLink;
    // A child of this object, made at the first start.
    cCSVImportBackend* mCSVImportBackend = nullptr;
    cUserIdentification* mUserIdentification = nullptr;
    // Children of the application, made at the user's first login.
    cSystemBusyStatusClient* mBusyStatusClient = nullptr;
    cShowRecallActivationClient* mShowRecallActivationClient = nullptr;
    // The Manage windows' clients, made and destroyed under the message-poll lock, and their back
    // ends (GUI thread), which go before them. Indexed by eManagerSide.
    cShowManagerClient* mShowManagerClients[MANAGER_SIDES] = {};
    cLibraryManagerClient* mLibraryManagerClients[MANAGER_SIDES] = {};
    cShowManagerFormBackend* mShowManagerBackends[MANAGER_SIDES] = {};
    cLibraryManagerFormBackend* mLibraryManagerBackends[MANAGER_SIDES] = {};
    // Read by the configuration changes, which may come on the syscall thread.
    std::atomic<cShowFileManager*> mShowFileManager{nullptr};
    // Made and deleted under the message-poll lock.
    cLibraryFileManager* mLibraryFileManager = nullptr;
    // For the whole life of the object; destroyed after the syscall thread.
    cControlData mControlData;
    // The unconnected form's screen record (the left screen's) and the form, made by a failed
    // connection; both go with this object, the form first.
    cControlData mUnconnectedControlData;
    cUnconnectedRootFormBackend* mUnconnectedRootFormBackend = nullptr;
    // Made when the interface is released; the right one only on a console with two screens.
    cUserInterfaceDialog* mLeftDialog = nullptr;
    cUserInterfaceDialog* mRightDialog = nullptr;
    // Set and cleared under the message-poll lock.
    std::unique_ptr<cSurfaceSideObjects> mSurfaceSideObjects;
    // Uses the side objects: made after them, gone before them.
    std::unique_ptr<cOnlineSurfaceManagers> mOnlineSurfaceManagers;
};
