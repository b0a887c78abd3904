/*
 * Serves and changes the role profiles over messages and owns one set of scene safes per role.
 * Incoming messages are sorted by method into a whole status or a single profile; either is parsed
 * into local profiles first and goes to storage only when complete. Statuses and answers to new
 * subscribers are built from storage through GetRoleProfile. Role 0 is read and sent like the
 * others, but no message changes it.
 */
#include "StageBox/Core/RoleManager.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/SceneSafeManager.h"

#include <cstdio>
#include <cstring>

cRoleManager::cRoleManager(cNonVolatileStorageManager& storage, const cVXIdentification* identification)
    : cNetObject(kName, kNumberOfParameters, false, false)
{
    // A true Take keeps the stored profiles of roles 1 to 4. Otherwise all five are filled with
    // defaults and only then are the guards written, so that they enclose a finished block.
    if (mStoredProfiles.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        ResetProfile(0);
    }
    else
    {
        for (UBYTE role = 0; role < kNumberOfRoles; ++role)
        {
            ResetProfile(role);
        }
        mStoredProfiles.WriteGuards();
    }
    // After the profiles, in this order, so each set finds its storage in the same place.
    for (UBYTE index = 0; index < kNumberOfRoles; ++index)
    {
        char name[40];
        snprintf(name, sizeof(name), cSceneSafeManager::kRoleNameFormat, index + 1);
        mRoleSceneSafes[index] = std::make_unique<cSceneSafeManager>(name, storage, identification);
        mRoleSceneSafes[index]->TakeParametersOnlyFromLinks();
    }
}

cRoleManager::~cRoleManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
    // The loop deletes the safes in the order they were made; the array on its own would delete
    // them last to first.
    for (std::unique_ptr<cSceneSafeManager>& safes : mRoleSceneSafes)
    {
        safes.reset();
    }
}

void cRoleManager::ResetProfile(UBYTE role)
{
    sStoredRoleProfile& stored = (*mStoredProfiles)[role];
    stored.mStartScene.Write(sRoleProfile::kDefaultStartScene);
    stored.mEndScene.Write(sRoleProfile::kDefaultEndScene);
    memset(stored.mRoleName, 0, sizeof(stored.mRoleName));
}

sRoleProfile cRoleManager::GetRoleProfile(UBYTE role) const
{
    sRoleProfile profile;
    if (role >= kNumberOfRoles)
    {
        return profile;
    }
    const sStoredRoleProfile& stored = (*mStoredProfiles)[role];
    profile.mStartScene = stored.mStartScene.Read();
    profile.mEndScene = stored.mEndScene.Read();
    // A stored name without its NUL is read no further than the name's length.
    char name[sizeof(stored.mRoleName) + 1] = {};
    memcpy(name, stored.mRoleName, sizeof(stored.mRoleName));
    profile.SetRoleName(name);
    return profile;
}

void cRoleManager::NewMixerConfiguration()
{
    for (std::unique_ptr<cSceneSafeManager>& safes : mRoleSceneSafes)
    {
        safes->NewMixerConfiguration();
    }
}

cSceneSafeManager* cRoleManager::GetRoleSceneSafeManager(UBYTE index) const
{
    return index < kNumberOfRoles ? mRoleSceneSafes[index].get() : nullptr;
}

// There is no range check here: callers make sure that role is below kNumberOfRoles.
void cRoleManager::StoreProfile(UBYTE role, const sRoleProfile& profile)
{
    sStoredRoleProfile& stored = (*mStoredProfiles)[role];
    stored.mStartScene.Write(profile.mStartScene);
    stored.mEndScene.Write(profile.mEndScene);
    // The whole field is cleared first so that a shorter name leaves nothing of a longer one
    // behind. At most 8 of its 10 bytes are then filled, so a NUL follows even a full name.
    memset(stored.mRoleName, 0, sizeof(stored.mRoleName));
    memcpy(stored.mRoleName, profile.mRoleName, strnlen(profile.mRoleName, sRoleProfile::kRoleNameMaximum));
}

void cRoleManager::AppendProfile(const sRoleProfile& profile, cJVNetMessage& message)
{
    message.AppendDataBufferUWORD(profile.mStartScene);
    message.AppendDataBufferUWORD(profile.mEndScene);
    message.AppendDataBufferString(profile.mRoleName);
}

// Changes profile and offset only on success. With offset 1 and the name FOH, the scenes are at 1
// and 3, the name at 5 to 7 and its NUL at 8; offset becomes 9, where the next profile starts.
bool cRoleManager::ReadProfile(const cJVNetMessage& message, UWORD& offset, sRoleProfile& profile)
{
    const UWORD length = message.GetLength();
    // Four scene bytes and at least one more for the NUL must remain, which also keeps the length
    // given to memchr at 1 or above.
    if (offset + 4 >= length)
    {
        return false;
    }
    const UBYTE* data = message.GetDataBuffer();
    const void* end = memchr(data + offset + 4, 0, length - offset - 4);
    if (end == nullptr)
    {
        return false;
    }
    profile.mStartScene = message.GetDataBufferUWORD(offset);
    profile.mEndScene = message.GetDataBufferUWORD(offset + 2);
    // SetRoleName keeps the first 8 characters of a longer name.
    profile.SetRoleName(reinterpret_cast<const char*>(data + offset + 4));
    // Moves past the NUL that was found, not past the characters kept, so an overlong name does
    // not shift the profiles behind it.
    offset = UWORD(static_cast<const UBYTE*>(end) - data + 1);
    return true;
}

void cRoleManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == M_ALL_SET_CURRENT_STORE)
    {
        SetStatus(message);
    }
    else if (method == M_ALL_GET_CURRENT_STORE)
    {
        GetStatus(message);
    }
    else if (method >= PARAMETER_BASE && method < PARAMETER_BASE + kNumberOfParameters)
    {
        SetRoleProfile(UBYTE(method - PARAMETER_BASE), message);
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cRoleManager::SetRoleProfile(UBYTE role, cJVNetMessage& message)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid RoleID = %d", int(role));
        return;
    }
    // Role 0 is fixed: a message for it is dropped without a trace and not passed on.
    if (role == 0)
    {
        return;
    }
    sRoleProfile profile;
    UWORD offset = 0;
    if (!ReadProfile(message, offset, profile))
    {
        DEBUG_ERR_TRACE("%s: profile of role %d refused: %d bytes without a whole profile", GetName(), int(role),
                        int(message.GetLength()));
        return;
    }
    // An identical profile is neither stored nor passed on, which keeps an echoed value from going
    // round again.
    if (profile == GetRoleProfile(role))
    {
        return;
    }
    StoreProfile(role, profile);
    InformOtherObjects(message);
}

void cRoleManager::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(kStatusVersion);
    for (UBYTE role = 0; role < kNumberOfRoles; ++role)
    {
        AppendProfile(GetRoleProfile(role), reply);
    }
    // Always the longest form: the bytes after the last name mean nothing.
    while (reply.GetLength() < kStatusLength)
    {
        // Five empty names give 1 + 5 * 5 = 26 bytes, so 40 zeros follow; five names of 8
        // characters give 66 and none are needed.
        reply.AppendDataBufferUBYTE(0);
    }
    SyscallSendMessage(reply);
}

void cRoleManager::SetStatus(const cJVNetMessage& message)
{
    if (message.GetLength() < 1 || message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Bad version number in cRoleManager message, Version = %d",
                        message.GetLength() < 1 ? -1 : int(message.GetDataBufferUBYTE(0)));
        return;
    }
    // Read all five first, so a damaged status changes nothing.
    sRoleProfile profiles[kNumberOfRoles];
    UWORD offset = 1;
    for (sRoleProfile& profile : profiles)
    {
        if (!ReadProfile(message, offset, profile))
        {
            DEBUG_ERR_TRACE("%s: status of %d bytes refused: it ends inside a profile", GetName(),
                            int(message.GetLength()));
            return;
        }
    }
    // Starts at 1: the profile of role 0 was read only to move offset past it.
    for (UBYTE role = 1; role < kNumberOfRoles; ++role)
    {
        StoreProfile(role, profiles[role]);
    }
    // Sent for all five, changed or not. For role 0 it carries the profile kept here, not the one
    // received.
    for (UBYTE role = 0; role < kNumberOfRoles; ++role)
    {
        InformProfile(role);
    }
}

void cRoleManager::InformProfile(UBYTE role)
{
    cJVNetMessage message;
    message.mMethod = UWORD(PARAMETER_BASE + role);
    message.mSource = GetHandle();
    AppendProfile(GetRoleProfile(role), message);
    InformOtherObjects(message);
}

// Gives a new subscriber the present profile at once, addressed to it alone and under the method
// it asked for. Source methods outside the profiles are left to the base class.
void cRoleManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    AppendProfile(GetRoleProfile(UBYTE(sourceMethod - PARAMETER_BASE)), answer);
    SyscallSendMessage(answer);
}
