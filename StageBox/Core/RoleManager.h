#pragma once

// "Role Manager": the engine's five role profiles (a role's name and range of
// scenes, parameter r for role r) and the five sets of role scene safes it
// owns, "Role Scene Safe Manager 1" to "5", set r belonging to role r. The
// profiles of roles 1 to 4 are kept in non-volatile storage; role 0 is fixed
// and back to its defaults at every start. Its status is a version byte and
// the five profiles in their message form, 66 bytes in all. Created by the audio core under the message-poll lock
// and owned by it; syscall thread only; no lock. The storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/RoleProfile.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <memory>

class cNonVolatileStorageManager;
class cSceneSafeManager;
class cVXIdentification;

class cRoleManager : public cNetObject
{
public:
    static constexpr const char* kName = "Role Manager";
    static constexpr UBYTE kNumberOfRoles = 5;
    static constexpr UWORD kNumberOfParameters = kNumberOfRoles;
    static constexpr UWORD SENTINEL_BEGINNING = 18644;
    static constexpr UWORD SENTINEL_END = 29686;

    static constexpr UBYTE kStatusVersion = 1;
    // A version byte and five profiles of at most 13 bytes each.
    static constexpr UWORD kStatusLength = 66;

    // The identification gives the role safes their current configurations.
    explicit cRoleManager(cNonVolatileStorageManager& storage, const cVXIdentification* identification = nullptr);
    // Deletes the role scene safes after unregistering.
    ~cRoleManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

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
    void StoreProfile(UBYTE role, const sRoleProfile& profile);
    void SetRoleProfile(UBYTE role, cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    // Appends the profile's message form: first and last scene, the name and its NUL.
    static void AppendProfile(const sRoleProfile& profile, cJVNetMessage& message);
    // Reads a profile's message form from offset; false when the data ends first.
    static bool ReadProfile(const cJVNetMessage& message, UWORD& offset, sRoleProfile& profile);
    void InformProfile(UBYTE role);

    cGuardedStorageBlock<tStoredProfiles> mStoredProfiles;
    std::array<std::unique_ptr<cSceneSafeManager>, kNumberOfRoles> mRoleSceneSafes;
};
