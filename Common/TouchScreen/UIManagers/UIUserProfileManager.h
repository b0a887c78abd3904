#pragma once

// The touch screen's view of the engine's user profiles, as far as the
// connection needs it: it seeks the engine's "User Profile Manager" through
// the stage-box prefix, and the inquiry is complete, and
// UserProfileInquiryComplete() emitted, only when that object answers; a
// failed inquiry is traced and never completes. The profiles themselves come
// with the users' pages. Owned by the UI manager holder on the GUI thread;
// its seek object is made and deleted under the message-poll lock and
// answered on the syscall thread, which hands the result over queued. It is
// the widgets' source of the current user's permissions while it exists; until
// the profiles arrive with the users' pages the default profile grants all.
// It offers QML the ten profile items in slot order (users) and the view of
// the active ones (activeUsers), both made in the constructor and kept until
// it goes; GUI thread.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <QObject>

#include <atomic>
#include <bitset>
#include <memory>
#include <string>

template <typename T>
class QQmlObjectListModel;
class cSimpleFilterModelObject;

// The QML item of one user profile slot, as far as the lists need it: its roles follow its
// properties in this order. Until the profiles arrive with the users' pages a slot holds its
// default profile (slot 0 "Admin", slot n "User n+1"), inactive. GUI thread.
class cUserProfileInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userName READ userName NOTIFY userNameChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(QString comment READ comment NOTIFY commentChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QObject* permissionsBackend READ permissionsBackend CONSTANT)
    Q_PROPERTY(bool hasPassword READ hasPassword NOTIFY hasPasswordChanged)
    Q_PROPERTY(int scene READ scene NOTIFY sceneRecallNumberChanged)
public:
    static constexpr UWORD kNoScene = 0xFFFF;

    cUserProfileInfo(UWORD userNumber, QObject* parent);

    UWORD GetUserNumber() const { return mUserNumber; }
    QString userName() const { return mUserName; }
    bool active() const { return mActive; }
    QString comment() const { return mComment; }
    // The login scene plus 1, 0 for none.
    int currentIndex() const { return mScene == kNoScene ? 0 : mScene + 1; }
    QObject* permissionsBackend() const { return nullptr; }
    bool hasPassword() const { return false; }
    int scene() const { return mScene; }

    // Emits activeChanged when the flag changes.
    void SetActive(bool active);
    // Each changed value emits its signal.
    void SetDetails(const QString& userName, const QString& comment, UWORD scene);

signals:
    void userNameChanged();
    void activeChanged();
    void commentChanged();
    void currentIndexChanged();
    void hasPasswordChanged();
    void sceneRecallNumberChanged();

private:
    const UWORD mUserNumber;
    QString mUserName;
    bool mActive = false;
    QString mComment;
    UWORD mScene = kNoScene;
};

class cUIUserProfileManager : public cUserPermissionSource
{
    Q_OBJECT
    Q_PROPERTY(QObject* users READ GetUsersObject CONSTANT)
    Q_PROPERTY(QObject* activeUsers READ GetActiveUsersObject CONSTANT)
public:
    static constexpr int kNumberOfUsers = 10;

    static constexpr const char* kUserProfileManagerName = "User Profile Manager";
    static constexpr int kPermissionDeniedMilliseconds = 2000;

    // Starts the inquiry at once.
    explicit cUIUserProfileManager(const std::string& stageBoxPrefix, QObject* parent = nullptr);
    ~cUIUserProfileManager() override;

    bool IsUserProfileInquiryComplete() const { return mInquiryComplete; }
    bool HasUserProfileInquiryFailed() const { return mInquiryFailed; }
    // The administrator needs no password and there are no other users: the page may log in at
    // once. Only after a complete inquiry; the profiles of other users come with the users' pages.
    bool IsAutomaticAdministratorLoginAllowed() const { return mInquiryComplete; }

    // The current user's permission; false with a trace for one outside the range.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override;
    // Emits PermissionChanged when the permission changes.
    void SetCurrentUserPermission(nPermissions::eUserPermissions permission, bool hasPermission);
    // A surface action the current user may not take: "Permission denied!" through the pop-ups.
    void SurfacePermissionBlocked();
    int GetNumberOfBlockedActions() const { return mBlockedActions; }

    static constexpr UWORD kAdministrator = 0;
    // The logged-in user; the administrator until another logs in.
    UWORD GetCurrentUserID() const { return mCurrentUser; }
    // Another user logged in: emits CurrentUserChanged; one outside the slots is refused, traced.
    bool SetCurrentUser(UWORD user);
    // A profile's name, comment and login scene: only the administrator changes profiles, anyone
    // else is refused with a trace and nothing changes; so is a user outside the slots.
    bool ChangeUserProfile(UWORD user, const QString& userName, const QString& comment, UWORD scene);

    // The ten profile items, slot n at row n.
    QQmlObjectListModel<cUserProfileInfo>* GetUsers() const { return mUsers; }
    // The rows of users whose profile is active, in the order of users; follows their active flags.
    cSimpleFilterModelObject* GetActiveUsers() const { return mActiveUsers; }

signals:
    void UserProfileInquiryComplete();
    // Another user logged in; the user pages emit it once they log users in.
    void CurrentUserChanged(UWORD user);

private:
    // GUI thread, posted by the seek object's answer.
    void OnInquiryAnswered(bool found);
    QObject* GetUsersObject() const;
    QObject* GetActiveUsersObject() const;

    class cSeeker;
    cSeeker* mSeeker = nullptr;
    bool mInquiryComplete = false;
    bool mInquiryFailed = false;
    std::bitset<nPermissions::NUMBER_OF_PERMISSIONS> mDenied;
    int mBlockedActions = 0;
    UWORD mCurrentUser = kAdministrator;
    // Children of the manager.
    QQmlObjectListModel<cUserProfileInfo>* mUsers = nullptr;
    cSimpleFilterModelObject* mActiveUsers = nullptr;
};
