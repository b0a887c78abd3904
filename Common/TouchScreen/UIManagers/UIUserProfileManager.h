#pragma once

// The touch screen's view of the engine's user profiles, as far as the
// connection needs it: it seeks the engine's "User Profile Manager" through
// the stage-box prefix, and the inquiry is complete, and
// UserProfileInquiryComplete() emitted, only when that object answers; a
// failed inquiry is traced and never completes. The profiles themselves come
// with the users' pages. Owned by the UI manager holder on the GUI thread;
// its seek object is made and deleted under the message-poll lock and
// answered on the syscall thread, which hands the result over queued.
#include "JVNet/Core/UserPermissions.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <string>

class cUIUserProfileManager : public QObject
{
    Q_OBJECT
public:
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

    // The current user is the administrator, who holds every permission until the profiles come
    // with the users' pages; an unknown permission is traced and never granted.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const;
    // Grants or takes a permission of the current user; a change is told by PermissionChanged.
    void SetCurrentUserPermission(nPermissions::eUserPermissions permission, bool granted);
    // A surface action the current user may not take: "Permission denied!" through the pop-ups.
    void SurfacePermissionBlocked();
    int GetNumberOfBlockedActions() const { return mBlockedActions; }

signals:
    void UserProfileInquiryComplete();
    void PermissionChanged(bool newValue, nPermissions::eUserPermissions permission);
private:
    // GUI thread, posted by the seek object's answer.
    void OnInquiryAnswered(bool found);

    class cSeeker;
    cSeeker* mSeeker = nullptr;
    bool mInquiryComplete = false;
    bool mInquiryFailed = false;
    // Bit n: permission n is taken away from the current user.
    quint64 mWithheldPermissions = 0;
    int mBlockedActions = 0;
};
