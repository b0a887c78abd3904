#pragma once

// "Surface User Identification": follows the user logged in at the stage
// box's user profile manager, remembers the user in the surface's storage,
// recalls the user's scene at a login, keeps the surface locked while no
// valid user is logged in and tells the surface of user changes. The surface
// makes and owns it once the stage box has answered, under the message-poll
// lock; messages and user changes arrive on the syscall thread. The base's
// lock guards the profiles; nothing here is shared.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserIdentification.h"

#include <atomic>

class cNonVolatileStorageManager;

// What the user identification tells its surface.
class cSurfaceUserEvents
{
public:
    virtual ~cSurfaceUserEvents() = default;
    virtual void SetSurfaceLock(bool locked) = 0;
    virtual void UserChanged() = 0;
};

class cSurfaceUserIdentification : public cUserIdentification
{
public:
    static constexpr const char* kName = "Surface User Identification";
    static constexpr UWORD kNumberOfParameters = 14;
    static constexpr UWORD kLeadingSentinel = 0xF21E;
    static constexpr UWORD kTrailingSentinel = 0xEFE0;
    static constexpr UWORD SCENE_RECALL_PARAMETER = 0x100C;
    static constexpr const char* kSceneManagerName = "Surface Scene Manager";

    // Locks the surface at once. linkSceneManager: link the scene recall to
    // the surface scene manager (only once that exists).
    cSurfaceUserIdentification(cSurfaceUserEvents* surface, cNonVolatileStorageManager& storage,
                               const char* userProfilePath, bool linkSceneManager);
    ~cSurfaceUserIdentification() override;

    UWORD LoadSavedUserID() override;
    void SaveUserID(UWORD id) override;
    void UserIDChanged(UWORD id, bool sameUser) override;
    void UserValidityChanged(bool valid) override;

    void SendSceneRecallMessage(UWORD scene);
    // Any thread.
    bool IsValidUserLoggedIn() const { return mValidUser.load(); }

private:
    cSurfaceUserEvents* mSurface;
    cGuardedStorageBlock<UWORD> mSavedUser;
    std::atomic<bool> mValidUser{false};
};
