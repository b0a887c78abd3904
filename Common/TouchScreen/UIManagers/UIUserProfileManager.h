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
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <QObject>

#include <atomic>
#include <bitset>
#include <memory>
#include <string>

class cUIUserProfileManager : public cUserPermissionSource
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

    // The current user's permission; false with a trace for one outside the range.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override;
    // Emits PermissionChanged when the permission changes.
    void SetCurrentUserPermission(nPermissions::eUserPermissions permission, bool hasPermission);
    // A surface action the current user may not take: "Permission denied!" through the pop-ups.
    void SurfacePermissionBlocked();
    int GetNumberOfBlockedActions() const { return mBlockedActions; }

signals:
    void UserProfileInquiryComplete();

private:
    // GUI thread, posted by the seek object's answer.
    void OnInquiryAnswered(bool found);

    class cSeeker;
    cSeeker* mSeeker = nullptr;
    bool mInquiryComplete = false;
    bool mInquiryFailed = false;
    std::bitset<nPermissions::NUMBER_OF_PERMISSIONS> mDenied;
    int mBlockedActions = 0;
};
