#pragma once

// The touch screen's view of the users: it mirrors the ten profiles of the
// engine's "User Profile Manager", knows who is logged in (the surface's
// "Surface User Identification" holds that), answers every page's permission
// question and logs users in by their password's hash. Its net object "UI
// User Profile Manager" links to both peers; the current ID and all ten
// profiles arriving complete the inquiry (UserProfileInquiryComplete). A login
// or a local edit is sent on the next action tick.
//
// Threads: owned and read on the GUI thread; messages and ticks arrive on the
// syscall thread. What a message brings is stored in the data state at once
// and reaches the QML items, and every signal, only on the GUI thread, queued
// and so in order. Permission reads take the data lock.
// Locks: mDataMutex before mSendMutex, never the other way; the tick only tries
// mSendMutex, so it never waits for the GUI thread. Neither is held while
// sending, tracing or emitting.
// While nobody is logged in every permission is granted. Password hashes are
// compared in constant time and never traced.
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserProfile.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Scenes/SceneInfo.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <string>

template <typename T>
class QQmlObjectListModel;
class cSimpleFilterModelObject;
class cJVNetMessage;
class cNetObject;
class cUserPermissionsBackend;
class cUserProfileInfo;

// One permission of one profile item, for bindings
// (currentUser.permission(Permissions.CONFIG).permitted). A write changes the
// item's profile only: it is not sent. permittedChanged follows every change
// of the item's flag, also one the network or the editor made. GUI thread.
class cPermission : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool permitted READ permitted WRITE setPermitted NOTIFY permittedChanged)
public:
    cPermission(nPermissions::eUserPermissions permission, cUserProfileInfo* item);

    nPermissions::eUserPermissions GetPermission() const { return mPermission; }
    bool permitted() const;
    // Emits permittedChanged when the item's flag differs from what was last told.
    void Refresh();

public slots:
    void setPermitted(bool Permitted);

signals:
    void permittedChanged(bool Permitted);

private:
    const nPermissions::eUserPermissions mPermission;
    cUserProfileInfo* const mItem;
    bool mTold;
};

// Told the result of a login by hash.
class cUserLoginListener
{
public:
    virtual ~cUserLoginListener() = default;
    virtual void UserLoginResult(UWORD userId, bool success) = 0;
};

// The QML item of one user profile slot; its roles follow its properties in
// this order. It holds its own copy of the profile. A setter that changes a
// value emits the property's signal and then UserProfileChangedSignal, which
// the manager sends on; a profile taken from the network (TakeProfile) emits
// only the property signals. GUI thread.
class cUserProfileInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(cUserPermissionsBackend* permissionsBackend READ permissionsBackend CONSTANT)
    Q_PROPERTY(bool hasPassword READ hasPassword NOTIFY hasPasswordChanged)
    Q_PROPERTY(cSceneInfo* scene READ scene NOTIFY sceneRecallNumberChanged)
public:
    static constexpr UWORD kNoScene = cUserProfile::kNoSceneRecall;
    static constexpr UWORD kNoSlot = 0xFFFF;

    // The slot's default: "Admin" for slot 0, as the engine starts it, else "User n+1", inactive.
    cUserProfileInfo(UWORD userNumber, QObject* parent);
    cUserProfileInfo(const cUserProfile& profile, UWORD userNumber, QObject* parent);

    static cUserProfile DefaultProfile(UWORD userNumber);
    static cUserProfile AdministratorProfile();

    UWORD GetUserNumber() const { return mUserNumber; }
    const cUserProfile& GetProfile() const { return mProfile; }
    QString userName() const;
    bool active() const { return mProfile.IsActive(); }
    QString comment() const;
    // The login scene plus 1, 0 for none.
    int currentIndex() const;
    // The editor of this item's permissions (its child).
    cUserPermissionsBackend* permissionsBackend() const { return mPermissionsBackend; }
    // Null for one outside 0 to 50.
    Q_INVOKABLE cPermission* permission(int Permission) const;
    // Makes the permissions editor anew, dropping its unapplied edits.
    void Init();
    bool hasPassword() const;
    // The login scene's item in the scene manager client's list of every scene; null for none or
    // for a number past the list.
    cSceneInfo* scene() const;

    // Texts are cut to their limit in bytes, at a character boundary.
    void setUserName(const QString& userName);
    void setActive(bool active);
    void setComment(const QString& comment);
    void setCurrentIndex(int index);
    void setSceneRecallNumber(UWORD scene);
    // No signal to the manager: the permissions editor applies through it.
    void SetPermission(bool value, nPermissions::eUserPermissions permission);
    // Stores a hash; no signal.
    void SetPassword(ULONG hash);
    // A typed password: its hash is stored, and hasPasswordChanged and UserProfileChangedSignal
    // emitted. One longer than 16 characters is refused with a trace and nothing changes.
    Q_INVOKABLE bool setPassword(const QString& password);
    bool ValidateCurrentPassword(ULONG hash) const;
    Q_INVOKABLE bool validateCurrentPassword(const QString& password) const;

    // The least form's calls: as the setters, and SetDetails sends nothing.
    void SetActive(bool active) { setActive(active); }
    void SetDetails(const QString& userName, const QString& comment, UWORD scene);

    // A profile from the network: the signals of what changed, nothing sent.
    void TakeProfile(const cUserProfile& profile);

public slots:
    // The editor reloads from the profile, dropping its unapplied edits.
    void SetUserPermissionsFromProfile();
    // The editor applied: the permission objects follow and the manager is told.
    void UserPermissionsChangedSlot();

signals:
    void userNameChanged();
    void activeChanged();
    void commentChanged();
    void currentIndexChanged();
    void hasPasswordChanged();
    void sceneRecallNumberChanged();
    void currentDescriptionChanged();
    void UserProfileChangedSignal(UWORD UserID, cUserProfileInfo* UserProfile);

private:
    void SceneChanged();
    void TellManager();
    void RefreshPermissions();

    cUserProfile mProfile;
    const UWORD mUserNumber;
    bool mQuiet = false;
    // Children of the item.
    std::array<cPermission*, nPermissions::NUMBER_OF_PERMISSIONS> mPermissions = {};
    cUserPermissionsBackend* mPermissionsBackend = nullptr;
};

class cUIUserProfileManager : public cUserPermissionSource
{
    Q_OBJECT
    Q_PROPERTY(QObject* users READ GetUsersObject CONSTANT)
    Q_PROPERTY(QObject* activeUsers READ GetActiveUsersObject CONSTANT)
    Q_PROPERTY(cUserProfileInfo* currentUser READ GetCurrentUserProfile NOTIFY CurrentUserChanged)
    Q_PROPERTY(bool initialEnquiryComplete READ IsUserProfileInquiryComplete NOTIFY UserProfileInquiryComplete)
    Q_PROPERTY(bool initialLoginComplete READ IsInitialLoginComplete NOTIFY InitialLogin)
public:
    static constexpr int kNumberOfUsers = 10;
    static constexpr UWORD kNoUser = 0xFFFF;
    static constexpr UWORD kAdministrator = 0;

    static constexpr const char* kName = "UI User Profile Manager";
    static constexpr const char* kUserProfileManagerName = "User Profile Manager";
    static constexpr const char* kSurfaceUserIdentificationName = "Surface User Identification";
    static constexpr UWORD kNumberOfParameters = 13;
    static constexpr int kPermissionDeniedMilliseconds = 2500;
    static constexpr int kPermissionDeniedPopupId = 1;

    // Parameters here (method 0x1000 + parameter).
    static constexpr UWORD CURRENT_USER_PARAMETER = 0x1000;
    static constexpr UWORD PREVIOUS_USER_PARAMETER = 0x1001;
    static constexpr UWORD FIRST_PROFILE_PARAMETER = 0x1002;
    static constexpr UWORD PERMISSION_BLOCKED_PARAMETER = 0x100C;
    // The peers' parameters the links join.
    static constexpr UWORD SURFACE_CURRENT_USER_PARAMETER = 0x1000;
    static constexpr UWORD SURFACE_PREVIOUS_USER_PARAMETER = 0x1001;
    static constexpr UWORD SURFACE_PERMISSION_BLOCKED_PARAMETER = 0x100D;
    static constexpr UWORD ENGINE_FIRST_PROFILE_PARAMETER = 0x1000;

    // Registers "UI User Profile Manager" and queues its links to the engine's profiles behind
    // stageBoxPrefix and to the surface's identification (behind the surface's prefix, or in this
    // process when the surface runs with local objects). Takes the message-poll lock itself.
    explicit cUIUserProfileManager(const std::string& stageBoxPrefix, QObject* parent = nullptr);
    cUIUserProfileManager(const std::string& stageBoxPrefix, const std::string& surfacePrefix, QObject* parent);
    ~cUIUserProfileManager() override;

    // Unregisters the net object under the message-poll lock; harmless to repeat.
    void DestroyDrivers();
    // Null after DestroyDrivers.
    cNetObject* GetNetObject() const;
    // Made while a registry and a system builder ran, so its net object exists and its links were
    // queued. One made before the system ran has neither until LinkToPeers.
    bool IsLinked() const { return mLinked; }
    // Makes the net object and queues the links, if that was not done at construction.
    void LinkToPeers(const std::string& stageBoxPrefix, const std::string& surfacePrefix);
    // The surface identification's prefix as the links use it.
    static std::string SurfacePeerPrefix();

    bool IsUserProfileInquiryComplete() const { return mInquiryComplete; }
    bool IsInitialLoginComplete() const { return mInitialLoginComplete; }
    // The page may log the administrator in at once: the inquiry is complete, the administrator
    // has no password and no other user is active.
    bool IsAutomaticAdministratorLoginAllowed() const;
    Q_INVOKABLE bool adminHasNoPasswordAndNoOtherUsers() const;
    Q_INVOKABLE bool loginAdminNoPassword();

    // The current user's permission: every one while nobody is logged in; false with a trace for
    // one outside the range. Any thread.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override;
    // Changes the current profile's flag here only (a page's or test's override, not sent); emits
    // PermissionChanged when it changes.
    void SetCurrentUserPermission(nPermissions::eUserPermissions permission, bool hasPermission);
    // A surface action the current user may not take: "Permission denied!" through the pop-ups.
    void SurfacePermissionBlocked();
    int GetNumberOfBlockedActions() const { return mBlockedActions; }

    // 0 to 9, or kNoUser while nobody is logged in. Any thread.
    UWORD GetCurrentUserID() const;
    UWORD GetPreviousUserID() const;
    bool CurrentUserNeedsLogin() const { return GetCurrentUserID() == kNoUser; }
    // Makes a slot current here only, without a password and sending nothing, as a page or test
    // without a surface does; one outside the slots is refused, traced.
    bool SetCurrentUser(UWORD user);
    // A profile's name, comment and login scene, sent on the next tick: only the administrator (or
    // anyone while nobody is logged in) changes profiles; anyone else is refused with a trace.
    bool ChangeUserProfile(UWORD user, const QString& userName, const QString& comment, UWORD scene);

    // A typed password (at most 16 characters). False, changing nothing, for a null or inactive
    // user or a wrong password. The new current ID is sent on the next tick.
    Q_INVOKABLE bool loginUser(cUserProfileInfo* user, const QString& password);
    Q_INVOKABLE bool loginUser(cUserProfileInfo* user);
    // Login by slot and hash; the listener (may be null) hears the result.
    bool LoginUser(UWORD id, ULONG passwordHash, cUserLoginListener* listener);
    bool LoginWillCauseSceneRecall(UWORD id) const;

    // The ten profile items, slot n at row n.
    QQmlObjectListModel<cUserProfileInfo>* GetUsers() const { return mUsers; }
    // The rows of users whose profile is active, in the order of users; follows their active flags.
    cSimpleFilterModelObject* GetActiveUsers() const { return mActiveUsers; }
    // kNoUser gives the no-user item; an ID outside the slots traces and gives slot 0's.
    cUserProfileInfo* GetUserProfile(UWORD id) const;
    cUserProfileInfo* GetCurrentUserProfile() const;
    // A copy of a slot's profile as last stored (received or edited). Any thread.
    cUserProfile GetStoredProfile(UWORD id) const;

    // Mark for sending on the next tick; a value outside 0 to 9 is traced.
    void SignalCurrentUserIDChangesToNetwork(UWORD id);
    void SignalUserProfileChangesToNetwork(UWORD id);

    // The net object's handlers, syscall thread.
    void EntrypointMessage(cJVNetMessage& message);
    void ActionTick();

public slots:
    // An item's edit: stored and sent on the next tick. GUI thread.
    void SetUserProfile(UWORD id, cUserProfileInfo* item);

signals:
    void UserProfileInquiryComplete();
    void CurrentUserChanged(UWORD user);
    void UserProfileChanged(UWORD UserID);
    void NumberOfActiveUsersChanged();
    void UserLogin(UWORD user);
    void InitialLogin();
    void SurfacePermissionBlockedSignal();
    void currentUserChanged(cUserProfileInfo* currentUser);
    void UpdateUserPermissionsFrontEnd();

private:
    class cNetPart;

    void Build(const std::string& stageBoxPrefix, const std::string& surfacePrefix);
    void CreateStaticAssignments(const std::string& stageBoxPrefix, const std::string& surfacePrefix);
    void NewUserIDMessage(const cJVNetMessage& message);
    void NewPreviousUserIDMessage(const cJVNetMessage& message);
    void NewUserProfileMessage(const cJVNetMessage& message, UWORD slot);
    void UpdateInquiryComplete();
    // GUI thread: what a login or a current-ID message changed.
    void AnnounceLogin(UWORD old, UWORD current, const cUserProfile& oldProfile, const cUserProfile& newProfile);
    void EmitChangedPermissions(const cUserProfile* oldProfile, const cUserProfile& newProfile);
    bool Login(UWORD id, ULONG passwordHash, cUserLoginListener* listener);
    // Syscall thread.
    void SendUserIDMessage(UWORD id);
    void SendUserProfileMessage(UWORD id, const cUserProfile& profile);
    // Under mDataMutex.
    const cUserProfile& CurrentProfileLocked() const;
    QObject* GetUsersObject() const;
    QObject* GetActiveUsersObject() const;

    // The data state, under mDataMutex.
    mutable QMutex mDataMutex;
    UWORD mCurrentUser = kNoUser;
    UWORD mPreviousUser = kNoUser;
    std::array<cUserProfile, kNumberOfUsers> mProfiles;
    cUserProfile mNoUserProfile;
    bool mUserIdReceived = false;
    std::array<bool, kNumberOfUsers> mProfileReceived = {};
    bool mInquiryAnnounced = false;

    // The send state, under mSendMutex.
    QMutex mSendMutex;
    bool mUserIdPending = false;
    UWORD mPendingUserId = kNoUser;
    std::array<bool, kNumberOfUsers> mProfilePending = {};
    std::array<cUserProfile, kNumberOfUsers> mPendingProfiles;
    bool mAnyPending = false;

    // GUI thread.
    bool mInquiryComplete = false;
    bool mInitialLoginComplete = false;
    int mBlockedActions = 0;
    // Children of the manager.
    QQmlObjectListModel<cUserProfileInfo>* mUsers = nullptr;
    cSimpleFilterModelObject* mActiveUsers = nullptr;
    cUserProfileInfo* mNoUserItem = nullptr;

    std::unique_ptr<cNetPart> mNetPart;
    bool mLinked = false;
};
