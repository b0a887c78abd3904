/*
 * Keeps the role number in guarded storage and makes the link to the engine follow it.
 * SetCurrentRoleID, ForceNoRole and SetStatus check the new role and then go through ChangeRole,
 * which swaps the link and tells the owner. The profile that arrives over the link is kept in
 * mProfile, which IsSceneAllowed reads. Init has to come first, as it completes the engine name
 * that the links use.
 */
#include "Surface/Core/SceneManagement/SurfaceRoleManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/SceneManagement/SurfaceSceneSafeManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

cSurfaceRoleManager::cSurfaceRoleManager(cSurfaceRoleEvents* events, cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters), mEvents(events)
{
    mProfile.Reset();
    // The stored role is looked at only if the block was taken with its guards intact. A lost
    // block and a role of 5 or more both start again as role 0.
    if (!mRole.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()) || *mRole >= kNumberOfRoles)
    {
        *mRole = 0;
        mRole.WriteGuards();
    }
    // After the role, in this order, so that each set finds its storage where it left it.
    for (UBYTE role = 0; role < kNumberOfRoles; ++role)
    {
        char name[48];
        // Names count from 1 while the array counts from 0: index 0 is formatted with 1 and index
        // 4 with 5.
        snprintf(name, sizeof(name), cSurfaceSceneSafeManager::kRoleNameFormat, role + 1);
        mRoleSafes[role] = std::make_unique<cSurfaceSceneSafeManager>(name, storage);
    }
}

cSurfaceRoleManager::~cSurfaceRoleManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSurfaceRoleManager::Init(const char* enginePrefix)
{
    // Set before CreateLink, which reads it. A null prefix counts as empty, and the prefix is
    // joined as it stands, so any separating space must be part of it.
    mEngineRoleManager = std::string(enginePrefix != nullptr ? enginePrefix : "") + kEngineRoleManagerName;
    CreateLink(*mRole);
}

void cSurfaceRoleManager::ChangeLink(UBYTE role, bool remove)
{
    // The engine side has one parameter per role, so role 3 is linked from PARAMETER_BASE + 3, but
    // each arrives here as M_ROLE_PROFILE. Nothing in the message tells the roles apart, so only
    // the current role may be linked.
    cAudioDriver::QueueLinkCommand(mEngineRoleManager.c_str(), UWORD(PARAMETER_BASE + role), GetName(),
                                   M_ROLE_PROFILE, remove, true, false);
}

cSurfaceSceneSafeManager* cSurfaceRoleManager::GetRoleSafeManager(UBYTE role) const
{
    return role < kNumberOfRoles ? mRoleSafes[role].get() : nullptr;
}

bool cSurfaceRoleManager::IsSceneAllowed(UWORD scene) const
{
    // Both ends belong to the range: a profile of 10 to 20 allows 20 but not 21, and one of 490 to
    // 600 stops at 499. A start above the end allows no scene.
    return scene <= kLastScene && scene >= mProfile.mStartScene && scene <= mProfile.mEndScene;
}

// ---------------------------------------------------------------- the role

void cSurfaceRoleManager::ChangeRole(UBYTE role)
{
    // Must run while mRole still holds the old role. Otherwise the old link would stay and its
    // profiles would go on overwriting the new role's.
    BreakLink(*mRole);
    *mRole = role;
    CreateLink(role);
    if (mEvents != nullptr)
    {
        mEvents->RoleChanged();
    }
}

void cSurfaceRoleManager::SetCurrentRoleID(UBYTE role)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid RoleID = %d", int(role));
        return;
    }
    // Setting the same role again leaves the link in place and does not call the owner.
    if (role != *mRole)
    {
        ChangeRole(role);
    }
}

void cSurfaceRoleManager::ForceNoRole()
{
    if (*mRole == 0)
    {
        return;
    }
    ChangeRole(0);
    // ChangeRole tells only the owner, so subscribers to the role number are informed separately.
    SendRoleIDMessage();
}

void cSurfaceRoleManager::SendRoleIDMessage()
{
    InformParameterUBYTE(M_ROLE_ID, *mRole);
}

// ---------------------------------------------------------------- messages

void cSurfaceRoleManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ROLE_ID: OnRoleID(message); break;
    case M_ROLE_PROFILE: OnRoleProfile(message); break;
    case M_ALL_SET_CURRENT_STORE: SetStatus(message); break;
    case M_ALL_GET_CURRENT_STORE: GetStatus(message); break;
    default: cNetObject::EntrypointMessage(message); break;
    }
}

void cSurfaceRoleManager::OnRoleID(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE role = message.GetDataBufferUBYTE(0);
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid RoleID = %d", int(role));
        return;
    }
    // Subscribers hear of the role by relaying the message itself, even when the role is
    // unchanged, which is why SetCurrentRoleID sends nothing.
    SetCurrentRoleID(role);
    InformOtherObjects(message);
}

bool cSurfaceRoleManager::ReadProfile(const cJVNetMessage& message, sRoleProfile& profile)
{
    if (message.GetLength() < 4)
    {
        return false;
    }
    profile.mStartScene = message.GetDataBufferUWORD(0);
    profile.mEndScene = message.GetDataBufferUWORD(2);
    // At most 8 characters, and none beyond the message: a name without its NUL ends there.
    char name[sRoleProfile::kRoleNameMaximum + 1] = {};
    // The length check above keeps this subtraction from wrapping below zero. A message of 4 bytes
    // gives an empty name, one of 7 gives 3 characters, and one of 20 gives 8.
    const size_t held = std::min<size_t>(message.GetLength() - 4, sRoleProfile::kRoleNameMaximum);
    memcpy(name, message.GetDataBuffer() + 4, held);
    profile.SetRoleName(name);
    return true;
}

void cSurfaceRoleManager::OnRoleProfile(cJVNetMessage& message)
{
    sRoleProfile profile;
    if (!ReadProfile(message, profile))
    {
        DEBUG_ERR_TRACE("%s: role profile of %d bytes refused", GetName(), int(message.GetLength()));
        return;
    }
    // The owner is called only when the profile differs, while subscribers get each valid message.
    if (profile != mProfile)
    {
        mProfile = profile;
        if (mEvents != nullptr)
        {
            mEvents->CurrentRoleProfileChanged();
        }
    }
    InformOtherObjects(message);
}

void cSurfaceRoleManager::SetStatus(const cJVNetMessage& message)
{
    if (message.GetLength() < 1 || message.GetDataBufferUBYTE(0) != SURFACE_ROLE_MANAGER_VERSION1)
    {
        DEBUG_ERR_TRACE("Bad version number in cSurfaceRoleManager message, Version = %d",
                        message.GetLength() < 1 ? -1 : int(message.GetDataBufferUBYTE(0)));
        return;
    }
    // Byte 0 is the version and byte 1 the role. Both lengths are tested before the byte is read,
    // and the traces show -1 for a missing one.
    if (message.GetLength() < 2 || message.GetDataBufferUBYTE(1) >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid RoleID = %d", message.GetLength() < 2 ? -1 : int(message.GetDataBufferUBYTE(1)));
        return;
    }
    const UBYTE role = message.GetDataBufferUBYTE(1);
    if (role == *mRole)
    {
        return;
    }
    ChangeRole(role);
    // The store message has its own method and layout, so it cannot be relayed as a role number; a
    // fresh one is sent instead.
    SendRoleIDMessage();
}

void cSurfaceRoleManager::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    // The same two bytes in the same order as SetStatus expects, so a reply's data can be sent
    // back later to restore the role.
    reply.AppendDataBufferUBYTE(SURFACE_ROLE_MANAGER_VERSION1);
    reply.AppendDataBufferUBYTE(*mRole);
    SyscallSendMessage(reply);
}

void cSurfaceRoleManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    // A new subscriber to the role number gets the current role at once, under the method it asked
    // for.
    if (sourceMethod != M_ROLE_ID)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, *mRole);
}
