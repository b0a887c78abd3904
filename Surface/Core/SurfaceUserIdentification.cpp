/*
 * Turns the login callbacks of the base into a scene recall message, a lock state and a change
 * notice. The constructor locks the surface, and after that only UserValidityChanged changes the
 * lock. At a user change the scene goes out before the surface is told. The surface pointer may be
 * null, so each use of it is checked.
 */
#include "Surface/Core/SurfaceUserIdentification.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserProfile.h"

cSurfaceUserIdentification::cSurfaceUserIdentification(cSurfaceUserEvents* surface,
                                                       cNonVolatileStorageManager& storage,
                                                       const char* userProfilePath, bool linkSceneManager)
    : cUserIdentification(kName, userProfilePath, kNumberOfParameters), mSurface(surface)
{
    if (mSurface != nullptr)
    {
        mSurface->SetSurfaceLock(true);
    }
    // The guards are written only when Take reports false; the value itself is reset below in
    // either case.
    if (!mSavedUser.Take(storage, kLeadingSentinel, kTrailingSentinel, kName))
    {
        mSavedUser.WriteGuards();
    }
    // Every start begins from user 0.
    *mSavedUser = 0;
    if (linkSceneManager)
    {
        cAudioDriver::QueueLinkCommand(kSceneManagerName, 0x1000, GetName(), SCENE_RECALL_PARAMETER, false, false,
                                       true);
    }
}

cSurfaceUserIdentification::~cSurfaceUserIdentification()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

UWORD cSurfaceUserIdentification::LoadSavedUserID()
{
    return *mSavedUser;
}

void cSurfaceUserIdentification::SaveUserID(UWORD id)
{
    *mSavedUser = id;
}

void cSurfaceUserIdentification::UserIDChanged(UWORD id, bool sameUser)
{
    cUserProfile profile;
    const bool known = GetCurrentUserProfile(profile);
    // A repeated login of the same user recalls nothing, and 0xFFFF in the profile stands for no
    // scene.
    if (!sameUser && known && profile.GetSceneRecallNumber() != 0xFFFF)
    {
        SendSceneRecallMessage(profile.GetSceneRecallNumber());
    }
    DEBUG_HISTORY_TRACE("%s logged in", known ? profile.GetUserName() : "");
    (void)id;
    if (mSurface != nullptr)
    {
        mSurface->UserChanged();
    }
}

void cSurfaceUserIdentification::UserValidityChanged(bool valid)
{
    // Stored before the surface is told, so a call to IsValidUserLoggedIn from within
    // SetSurfaceLock already sees the new state.
    mValidUser = valid;
    if (mSurface != nullptr)
    {
        mSurface->SetSurfaceLock(!valid);
    }
}

void cSurfaceUserIdentification::SendSceneRecallMessage(UWORD scene)
{
    // Scene 5 goes out as the word 5 followed by a zero byte.
    cJVNetMessage message;
    message.AppendDataBufferUWORD(scene);
    message.AppendDataBufferUBYTE(0);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mMethod = SCENE_RECALL_PARAMETER;
    InformOtherObjects(message);
}
