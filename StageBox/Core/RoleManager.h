#pragma once

// "Role Manager": the engine's five role profiles (a role's name and range of
// scenes, parameter r for role r) and the five sets of role scene safes it
// owns, "Role Scene Safe Manager 1" to "5", set r belonging to role r. The
// profiles of roles 1 to 4 are kept in non-volatile storage; role 0 is fixed
// and back to its defaults at every start. Profile and status messages come
// with the role pages. Created by the audio core under the message-poll lock
// and owned by it; syscall thread only; no lock. The storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/RoleProfile.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <memory>

class cNonVolatileStorageManager;
class cSceneSafeManager;

class cRoleManager : public cNetObject
{
public:
    static constexpr const char* kName = "Role Manager";
    static constexpr UBYTE kNumberOfRoles = 5;
    static constexpr UWORD kNumberOfParameters = kNumberOfRoles;
    static constexpr UWORD SENTINEL_BEGINNING = 18644;
    static constexpr UWORD SENTINEL_END = 29686;

    explicit cRoleManager(cNonVolatileStorageManager& storage);
    // Deletes the role scene safes after unregistering.
    ~cRoleManager() override;

    // Fits every role's scene safes to the current mixer configuration.
    void NewMixerConfiguration();

    // The defaults for a role above 4.
    sRoleProfile GetRoleProfile(UBYTE role) const;
    // The safes of set index (0 to 4, index r for role r); null beyond.
    cSceneSafeManager* GetRoleSceneSafeManager(UBYTE index) const;

private:
    // A profile as storage keeps it: the same 14 bytes as sRoleProfile, on any byte.
    struct sStoredRoleProfile
    {
        sUnalignedValue<UWORD> mStartScene;
        sUnalignedValue<UWORD> mEndScene;
        char mRoleName[sRoleProfile::kRoleNameMaximum + 2];
    };
    static_assert(sizeof(sStoredRoleProfile) == sizeof(sRoleProfile) && alignof(sStoredRoleProfile) == 1,
                  "a stored profile is an sRoleProfile's 14 bytes");
    using tStoredProfiles = std::array<sStoredRoleProfile, kNumberOfRoles>;
    static_assert(sizeof(tStoredProfiles) == 70, "five profiles of 14 bytes");

    void ResetProfile(UBYTE role);

    cGuardedStorageBlock<tStoredProfiles> mStoredProfiles;
    std::array<std::unique_ptr<cSceneSafeManager>, kNumberOfRoles> mRoleSceneSafes;
};
