#pragma once

// A user role: its name and the range of scenes it may recall. A plain value
// that the role managers of engine, surface and touch screen keep in their
// storage blocks and copy freely; the same 14 bytes in storage and in memory.
// No lock: its holder guards it.
#include "JVNet/Core/Types.h"

#include <cstddef>

struct sRoleProfile
{
    static constexpr int kRoleNameMaximum = 8;
    static constexpr UWORD kDefaultStartScene = 0;
    static constexpr UWORD kDefaultEndScene = 499;

    // Scenes 0 to 499 and no name.
    sRoleProfile();
    // Both scene numbers and at most 8 characters of the name, which is
    // always terminated, so a name field without its NUL is read no further.
    sRoleProfile(const sRoleProfile& other);
    sRoleProfile& operator=(const sRoleProfile& other);

    void Reset();
    // Keeps at most 8 characters; null gives an empty name.
    void SetRoleName(const char* name);

    // Both scene numbers and the first 8 characters of the names.
    bool operator==(const sRoleProfile& other) const;
    bool operator!=(const sRoleProfile& other) const { return !(*this == other); }

    UWORD mStartScene;
    UWORD mEndScene;
    char mRoleName[kRoleNameMaximum + 1];
};

// The role managers store five of these back to back.
static_assert(sizeof(sRoleProfile) == 14, "sRoleProfile is 14 bytes in storage");
static_assert(offsetof(sRoleProfile, mStartScene) == 0, "first scene at offset 0");
static_assert(offsetof(sRoleProfile, mEndScene) == 2, "last scene at offset 2");
static_assert(offsetof(sRoleProfile, mRoleName) == 4, "name at offset 4");
