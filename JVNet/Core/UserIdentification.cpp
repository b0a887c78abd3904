/*
 * Keeps a local copy of the user profiles and the current user ID, filled from incoming messages,
 * and answers permission queries from it. Init loads the saved ID and queues one link per profile;
 * when each profile slot has been filled, the initial inquiry counts as complete. An accepted ID
 * message changes the current user, saves the ID and is passed on to the subscribers. mLock guards
 * this state, and the load, save and notification hooks are called without it, so code in them may
 * use the getters without blocking on the non-recursive mutex.
 */
#include "JVNet/Core/UserIdentification.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

cUserIdentification::cUserIdentification(const char* name, const char* userProfilePath, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false)
    , mUserProfilePath(userProfilePath != nullptr ? userProfilePath : "")
{
}

UWORD cUserIdentification::LoadSavedUserID()
{
    // Without a replacement for this default, user 0 counts as the saved user.
    return 0;
}

void cUserIdentification::SaveUserID(UWORD)
{
}

void cUserIdentification::UserIDChanged(UWORD, bool)
{
}

void cUserIdentification::UserValidityChanged(bool)
{
}

void cUserIdentification::UserProfileChanged(UWORD)
{
}

void cUserIdentification::InitialInquiryComplete()
{
}

void cUserIdentification::Init()
{
    const UWORD saved = LoadSavedUserID();
    {
        std::lock_guard<std::mutex> guard(mLock);
        // The saved ID becomes the previous user, not the current one, so that the first ID
        // message can be compared with it. This is done before the links are requested, so the
        // messages they bring find it in place.
        mSavedUserID = saved;
        mPreviousUserID = saved;
    }
    CreateAssignments();
}

void cUserIdentification::CreateAssignments()
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link %s to its user profiles", GetName());
        return;
    }
    // The memcpy calls below rely on this check. A path of exactly kPathLength characters is
    // refused too, because its terminating zero would not fit.
    if (mUserProfilePath.size() >= size_t(sParameterLinkingCommand::kPathLength) ||
        strlen(GetName()) >= size_t(sParameterLinkingCommand::kPathLength))
    {
        DEBUG_ERR_TRACE("User profile path \"%s\" or object name too long to link", mUserProfilePath.c_str());
        return;
    }
    for (UWORD index = 0; index < kNumberOfUserProfiles; ++index)
    {
        sParameterLinkingCommand command;
        // Both ends use the same offset, from which EntrypointMessage later recovers the profile
        // index.
        command.mSourceParameter = UWORD(kFirstSourceProfileMethod + index);
        command.mDestinationParameter = UWORD(FIRST_USER_PROFILE_METHOD + index);
        memcpy(command.mSourcePath, mUserProfilePath.c_str(), mUserProfilePath.size() + 1);
        memcpy(command.mDestinationPath, GetName(), strlen(GetName()) + 1);
        command.mSync = true;
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

bool cUserIdentification::GetCurrentUserPermission(nPermissions::eUserPermissions permission) const
{
    std::lock_guard<std::mutex> guard(mLock);
    // The range check guards the array index when there is no valid current user. Until all
    // profiles have arrived the answer is false, even if the current user's own profile is already
    // here.
    if (mCurrentUserID >= kNumberOfUserProfiles || !mInitialInquiryComplete)
    {
        return false;
    }
    return mProfiles[mCurrentUserID].HasPermission(permission);
}

// Copies the profile under the lock, so the caller gets one consistent state; on false the
// caller's object is left untouched.
bool cUserIdentification::GetCurrentUserProfile(cUserProfile& profile) const
{
    std::lock_guard<std::mutex> guard(mLock);
    if (mCurrentUserID >= kNumberOfUserProfiles || !mInitialInquiryComplete)
    {
        return false;
    }
    profile = mProfiles[mCurrentUserID];
    return true;
}

UWORD cUserIdentification::GetCurrentUserID() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mCurrentUserID;
}

UWORD cUserIdentification::GetPreviousUserID() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mPreviousUserID;
}

bool cUserIdentification::IsInitialInquiryComplete() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mInitialInquiryComplete;
}

void cUserIdentification::PermissionBlocked()
{
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mSource = GetHandle();
    message.mMethod = PERMISSION_BLOCKED_METHOD;
    InformOtherObjects(message);
}

bool cUserIdentification::UpdateCurrentUserID(UWORD id)
{
    bool changed = false;
    bool announceSameUser = false;
    bool becameValid = false;
    {
        std::unique_lock<std::mutex> guard(mLock);
        if (id >= kNumberOfUserProfiles)
        {
            // The lock is released before tracing, so console or logger work does not hold up
            // other users of the state.
            guard.unlock();
            DEBUG_ERR_TRACE("User ID %d is not valid", id);
            return false;
        }
        if (!mProfiles[id].IsActive())
        {
            guard.unlock();
            DEBUG_ERR_TRACE("User ID %d Profile is not active", id);
            return false;
        }
        // Without a current user the previous ID decides: with 3 saved, an arriving 3 is no change
        // and an arriving 5 is one. If there is no previous user either, nothing counts as
        // changed. With 3 as current user, any other accepted ID is a change.
        changed = mCurrentUserID == kNoUser ? (mPreviousUserID != kNoUser && mPreviousUserID != id)
                                            : mCurrentUserID != id;
        // Must be read before mCurrentUserID is overwritten below, as must the comparison above.
        becameValid = mCurrentUserID == kNoUser;
        mPreviousUserID = mCurrentUserID;
        mCurrentUserID = id;
        mSavedUserID = id;
        // A same-user announcement is made at most once per request: an accepted ID clears the
        // flag, whether or not the user changed, while a refused ID returns earlier and leaves it
        // set.
        announceSameUser = !changed && mAnnounceSameUser;
        mAnnounceSameUser = false;
    }
    SaveUserID(id);
    if (changed)
    {
        UserIDChanged(id, false);
    }
    else if (announceSameUser)
    {
        UserIDChanged(id, true);
    }
    // Validity is reported after the ID. When the first ID equals the saved one and no
    // announcement is pending, this is the only notification.
    if (becameValid)
    {
        UserValidityChanged(true);
    }
    return true;
}

// The caller must hold mLock; taking it here as well would deadlock.
bool cUserIdentification::AllProfilesReceivedLocked() const
{
    for (bool received : mProfileReceived)
    {
        if (!received)
        {
            return false;
        }
    }
    return true;
}

void cUserIdentification::UpdateInitialInquiryComplete()
{
    {
        std::lock_guard<std::mutex> guard(mLock);
        // Test and set share one lock, so two threads delivering the last profiles cannot both go
        // on to call InitialInquiryComplete.
        if (mInitialInquiryComplete || !AllProfilesReceivedLocked())
        {
            return;
        }
        mInitialInquiryComplete = true;
    }
    InitialInquiryComplete();
}

void cUserIdentification::NewUserProfileMessage(const cJVNetMessage& message, UWORD index)
{
    if (index >= kNumberOfUserProfiles)
    {
        DEBUG_ERR_TRACE("User profile %d is not valid", index);
        return;
    }
    cUserProfile profile;
    // Unpacks into a local object, so a message that fails to unpack leaves the stored profile and
    // its received mark as they were.
    if (!cUserProfile::UnpackJVNetMessage(message, profile))
    {
        DEBUG_ERR_TRACE("User profile %d from handle %d on connection %d dropped", index, message.mSource,
                        message.mConnectionId);
        return;
    }
    bool wasComplete = false;
    {
        std::lock_guard<std::mutex> guard(mLock);
        mProfiles[index] = profile;
        mProfileReceived[index] = true;
        // Read under the same lock as the store. The profile that completes the set therefore
        // leads to InitialInquiryComplete, and UserProfileChanged is kept for updates that come
        // later.
        wasComplete = mInitialInquiryComplete;
    }
    if (wasComplete)
    {
        UserProfileChanged(index);
    }
    else
    {
        UpdateInitialInquiryComplete();
    }
}

void cUserIdentification::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == CURRENT_USER_ID_METHOD)
    {
        // The ID is a UWORD, so two bytes must be present before it is read.
        if (message.GetLength() < 2)
        {
            DEBUG_ERR_TRACE("Short user ID message of %d bytes from handle %d on connection %d dropped",
                            message.GetLength(), message.mSource, message.mConnectionId);
            return;
        }
        // A refused change must not reach the subscribers as if it had happened.
        if (UpdateCurrentUserID(message.GetDataBufferUWORD(0)))
        {
            InformOtherObjects(message);
        }
    }
    else if (method >= FIRST_USER_PROFILE_METHOD && method < FIRST_USER_PROFILE_METHOD + kNumberOfUserProfiles)
    {
        NewUserProfileMessage(message, UWORD(method - FIRST_USER_PROFILE_METHOD));
    }
    else if (method == IGNORED_METHOD)
    {
    }
    else
    {
        // IGNORED_METHOD ends in the empty branch above and does not reach the base class.
        cNetObject::EntrypointMessage(message);
    }
}

void cUserIdentification::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (sourceMethod != CURRENT_USER_ID_METHOD && sourceMethod != PREVIOUS_USER_ID_METHOD)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    // The reply goes out under the method number the subscriber listens on, which may differ from
    // the source method that selects the value.
    message.mMethod = destinationMethod;
    message.AppendDataBufferUWORD(sourceMethod == CURRENT_USER_ID_METHOD ? GetCurrentUserID() : GetPreviousUserID());
    SyscallSendMessage(message);
}
