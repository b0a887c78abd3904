/*
 * Keeps a role's scene range and name as a plain value. Construction, copying and renaming all
 * write the name through one helper, so the nine-byte field is always terminated and zero-filled.
 */
#include "Common/StageBox/RoleProfile.h"

#include <cstring>

namespace
{
// Reads at most the first kRoleNameMaximum characters of source.
void CopyRoleName(char* destination, const char* source)
{
    const char* text = source != nullptr ? source : "";
    const size_t length = strnlen(text, sRoleProfile::kRoleNameMaximum);
    // Allows overlap, so a profile's own name may be passed back to SetRoleName.
    memmove(destination, text, length);
    // Clears the whole tail, leaving nothing of a longer old name: "Mix" is followed by six zero
    // bytes, an eight-character name by one.
    memset(destination + length, 0, sRoleProfile::kRoleNameMaximum + 1 - length);
}
} // namespace

sRoleProfile::sRoleProfile()
{
    Reset();
}

sRoleProfile::sRoleProfile(const sRoleProfile& other) : mStartScene(other.mStartScene), mEndScene(other.mEndScene)
{
    CopyRoleName(mRoleName, other.mRoleName);
}

sRoleProfile& sRoleProfile::operator=(const sRoleProfile& other)
{
    if (this != &other)
    {
        mStartScene = other.mStartScene;
        mEndScene = other.mEndScene;
        CopyRoleName(mRoleName, other.mRoleName);
    }
    return *this;
}

void sRoleProfile::Reset()
{
    mStartScene = kDefaultStartScene;
    mEndScene = kDefaultEndScene;
    CopyRoleName(mRoleName, "");
}

void sRoleProfile::SetRoleName(const char* name)
{
    CopyRoleName(mRoleName, name);
}

bool sRoleProfile::operator==(const sRoleProfile& other) const
{
    return mStartScene == other.mStartScene && mEndScene == other.mEndScene &&
           strncmp(mRoleName, other.mRoleName, kRoleNameMaximum) == 0;
}
