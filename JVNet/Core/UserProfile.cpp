#include "JVNet/Core/UserProfile.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
bool IsPermission(int permission)
{
    return permission >= 0 && permission < nPermissions::NUMBER_OF_PERMISSIONS;
}

// Length of the NUL-terminated text at offset if its NUL lies within
// maximum + 1 bytes and within the data, else -1.
int BoundedTextLength(const cJVNetMessage& message, int offset, int maximum)
{
    const UBYTE* data = message.GetDataBuffer();
    const int end = message.GetLength();
    for (int length = 0; length <= maximum && offset + length < end; ++length)
    {
        if (data[offset + length] == 0)
        {
            return length;
        }
    }
    return -1;
}
} // namespace

cUserProfile::cUserProfile()
    : mPasswordHash(cEncryption::BlankPasswordHash())
    , mActive(false)
    , mSceneRecallNumber(kNoSceneRecall)
{
    for (bool& permission : mPermissions)
    {
        permission = true;
    }
    mUserName[0] = 0;
    mComment[0] = 0;
}

bool cUserProfile::SetPassword(const QString& password)
{
    return cEncryption::EncryptPassword(password, mPasswordHash);
}

bool cUserProfile::IsPassword(const QString& password) const
{
    ULONG typed = 0;
    return cEncryption::EncryptPassword(password, typed) && cEncryption::HashesMatch(typed, mPasswordHash);
}

bool cUserProfile::HasPermission(nPermissions::eUserPermissions permission) const
{
    if (!IsPermission(permission))
    {
        DEBUG_ERR_TRACE("Unknown permission %d", int(permission));
        return false;
    }
    return mPermissions[permission];
}

void cUserProfile::SetPermission(bool value, nPermissions::eUserPermissions permission)
{
    if (!IsPermission(permission))
    {
        DEBUG_ERR_TRACE("Unknown permission %d", int(permission));
        return;
    }
    mPermissions[permission] = value;
}

void cUserProfile::SetUserName(const char* name)
{
    if (strlcpy(mUserName, name != nullptr ? name : "", sizeof(mUserName)) >= sizeof(mUserName))
    {
        DEBUG_ERR_TRACE("User name longer than %d characters cut to \"%s\"", kUserNameMaximum, mUserName);
    }
}

void cUserProfile::SetComment(const char* comment)
{
    if (strlcpy(mComment, comment != nullptr ? comment : "", sizeof(mComment)) >= sizeof(mComment))
    {
        DEBUG_ERR_TRACE("User comment longer than %d characters cut", kCommentMaximum);
    }
}

bool cUserProfile::operator==(const cUserProfile& other) const
{
    return memcmp(mPermissions, other.mPermissions, sizeof(mPermissions)) == 0 &&
           strcmp(mUserName, other.mUserName) == 0 && mPasswordHash == other.mPasswordHash &&
           mActive == other.mActive && strcmp(mComment, other.mComment) == 0 &&
           mSceneRecallNumber == other.mSceneRecallNumber;
}

void cUserProfile::PackJVNetMessage(const cUserProfile& profile, cJVNetMessage& message)
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(kMessageVersion);
    message.AppendDataBufferString(profile.mUserName);
    message.AppendDataBufferULONG(profile.mPasswordHash);
    message.AppendDataBufferUBYTE(BoolToUBYTE(profile.mActive));
    message.AppendDataBufferString(profile.mComment);
    message.AppendDataBufferUWORD(profile.mSceneRecallNumber);
    for (bool permission : profile.mPermissions)
    {
        message.AppendDataBufferUBYTE(BoolToUBYTE(permission));
    }
}

bool cUserProfile::UnpackJVNetMessage(const cJVNetMessage& message, cUserProfile& profile)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Empty user profile message");
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != kMessageVersion)
    {
        DEBUG_ERR_TRACE("Version mismatch %d", version);
        profile = cUserProfile();
        return true;
    }
    // The offsets after each text follow from its length, so a text beyond
    // its limit would misplace every later field.
    const int nameLength = BoundedTextLength(message, 1, kUserNameMaximum);
    const int commentOffset = nameLength + 7;
    const int commentLength = nameLength < 0 ? -1 : BoundedTextLength(message, commentOffset, kCommentMaximum);
    if (commentLength < 0 || message.GetLength() < nameLength + commentLength + kMinimumMessageLength)
    {
        DEBUG_ERR_TRACE("Malformed user profile message of %d bytes", message.GetLength());
        return false;
    }
    cUserProfile read;
    memcpy(read.mUserName, message.GetDataBuffer() + 1, size_t(nameLength) + 1);
    read.mPasswordHash = message.GetDataBufferULONG(nameLength + 2);
    read.mActive = UBYTEToBool(message.GetDataBufferUBYTE(nameLength + 6));
    memcpy(read.mComment, message.GetDataBuffer() + commentOffset, size_t(commentLength) + 1);
    const int sceneOffset = nameLength + commentLength + 8;
    read.mSceneRecallNumber = message.GetDataBufferUWORD(sceneOffset);
    for (int permission = 0; permission < nPermissions::NUMBER_OF_PERMISSIONS; ++permission)
    {
        read.mPermissions[permission] = UBYTEToBool(message.GetDataBufferUBYTE(sceneOffset + 2 + permission));
    }
    profile = read;
    return true;
}
