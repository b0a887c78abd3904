#pragma once

// Follows who is logged in on this unit: receives copies of the ten user
// profiles from the engine's user-profile object, keeps the current and the
// previous user and answers permission questions for the current user.
// Subclasses hear of user changes through the virtual operations, which are
// called on the syscall thread with no lock held. Messages and the setters
// run on the syscall thread; the permission and profile getters may run on
// any thread and share mLock with the writes. Created and unregistered by its
// owner under the message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "JVNet/Core/UserProfile.h"

#include <mutex>
#include <string>

class cUserIdentification : public cNetObject
{
public:
    static constexpr UWORD kNumberOfUserProfiles = 10;
    static constexpr UWORD kNoUser = 0xFFFF;
    // The application's object; a subclass may have its own count.
    static constexpr UWORD kNumberOfParameters = 14;

    enum eParameterMethod : UWORD
    {
        CURRENT_USER_ID_METHOD = 0x1000,
        PREVIOUS_USER_ID_METHOD = 0x1001,
        FIRST_USER_PROFILE_METHOD = 0x1002,
        IGNORED_METHOD = 0x100C,
        PERMISSION_BLOCKED_METHOD = 0x100D,
    };
    // The user-profile object's parameter of profile 0.
    static constexpr UWORD kFirstSourceProfileMethod = 0x1000;

    cUserIdentification(const char* name, const char* userProfilePath, UWORD numberOfParameters);

    virtual UWORD LoadSavedUserID();
    virtual void SaveUserID(UWORD id);
    virtual void UserIDChanged(UWORD id, bool sameUser);
    virtual void UserValidityChanged(bool valid);
    virtual void UserProfileChanged(UWORD index);
    virtual void InitialInquiryComplete();

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Takes the saved user as the previous one and asks for the ten profiles.
    void Init();
    void CreateAssignments();

    // Any thread. False while nobody is logged in or before every profile has arrived.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const;
    // Any thread. A copy of the current user's profile, false under the same conditions.
    bool GetCurrentUserProfile(cUserProfile& profile) const;
    UWORD GetCurrentUserID() const;
    UWORD GetPreviousUserID() const;
    bool IsInitialInquiryComplete() const;

    // Syscall thread: tells the subscribers of PERMISSION_BLOCKED_METHOD.
    void PermissionBlocked();
    // False, with a trace and nothing changed, for an ID that is no user's
    // or a profile that is not active.
    bool UpdateCurrentUserID(UWORD id);
    void UpdateInitialInquiryComplete();
    void NewUserProfileMessage(const cJVNetMessage& message, UWORD index);

private:
    bool AllProfilesReceivedLocked() const;

    mutable std::mutex mLock;
    UWORD mSavedUserID = kNoUser;
    UWORD mCurrentUserID = kNoUser;
    UWORD mPreviousUserID = kNoUser;
    bool mProfileReceived[kNumberOfUserProfiles] = {};
    bool mInitialInquiryComplete = false;
    bool mAnnounceSameUser = true;
    std::string mUserProfilePath;
    cUserProfile mProfiles[kNumberOfUserProfiles];
};
