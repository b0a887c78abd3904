#pragma once

// "Surface Role Manager": the surface's current role (0 no role, 1 to 4),
// kept across restarts, the profile of that role followed from the engine's
// "Role Manager" through one link, the answer to whether a scene is allowed,
// and one owned safe manager per role for the surface half of the role
// safes, whose storage blocks follow its own. The surface makes and owns it
// under the message-poll lock and hears of role and profile changes through
// cSurfaceRoleEvents; messages reach it on the syscall thread. No lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/RoleProfile.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <memory>
#include <string>

class cNonVolatileStorageManager;
class cSurfaceSceneSafeManager;

// What the role manager tells its owner (the surface), on the syscall thread.
class cSurfaceRoleEvents
{
public:
    virtual void RoleChanged() = 0;
    virtual void CurrentRoleProfileChanged() = 0;

protected:
    ~cSurfaceRoleEvents() = default;
};

class cSurfaceRoleManager : public cNetObject
{
public:
    static constexpr const char* kName = "Surface Role Manager";
    static constexpr const char* kEngineRoleManagerName = "Role Manager";
    static constexpr UBYTE kNumberOfRoles = 5;
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD M_ROLE_ID = PARAMETER_BASE + 0;
    static constexpr UWORD M_ROLE_PROFILE = PARAMETER_BASE + 1;
    static constexpr UBYTE SURFACE_ROLE_MANAGER_VERSION1 = 1;
    static constexpr UWORD SENTINEL_BEGINNING = 4803;
    static constexpr UWORD SENTINEL_END = 5294;
    static constexpr UWORD kLastScene = 499;

    // events may be null. Takes its block, then the five role safe managers take theirs, role 1 first.
    cSurfaceRoleManager(cSurfaceRoleEvents* events, cNonVolatileStorageManager& storage);
    ~cSurfaceRoleManager() override;

    // After the initial enquiry: links the current role's profile from the engine's role manager,
    // whose name follows enginePrefix.
    void Init(const char* enginePrefix = "");
    void ChangeLink(UBYTE role, bool remove);
    void CreateLink(UBYTE role) { ChangeLink(role, false); }
    void BreakLink(UBYTE role) { ChangeLink(role, true); }

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    const sRoleProfile& GetCurrentRoleProfile() const { return mProfile; }
    UBYTE GetCurrentRoleID() const { return *mRole; }
    // False above 499; otherwise within the current profile's range.
    bool IsSceneAllowed(UWORD scene) const;
    // A role above 4 is traced and changes nothing. No inform.
    void SetCurrentRoleID(UBYTE role);
    void ForceNoRole();
    void SendRoleIDMessage();
    // The safe manager of a role 0 to 4; null above.
    cSurfaceSceneSafeManager* GetRoleSafeManager(UBYTE role) const;

private:
    void OnRoleID(cJVNetMessage& message);
    void OnRoleProfile(cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& request);
    // Breaks the old role's link, keeps the role, makes the new link and tells the surface.
    void ChangeRole(UBYTE role);
    // The profile's wire form: false when fewer than the two scene numbers are there.
    static bool ReadProfile(const cJVNetMessage& message, sRoleProfile& profile);

    std::array<std::unique_ptr<cSurfaceSceneSafeManager>, kNumberOfRoles> mRoleSafes;
    cGuardedStorageBlock<UBYTE> mRole;
    cSurfaceRoleEvents* mEvents;
    sRoleProfile mProfile;
    std::string mEngineRoleManager = kEngineRoleManagerName;
};
