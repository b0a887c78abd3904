#pragma once

// The touch screen's mirror of the user roles: the current role (0 to 4, 0 the unrestricted
// role), which the surface's "Surface Role Manager" owns, and the five role profiles (name and
// range of scenes), which the engine's "Role Manager" owns. Made by the UI manager holder with the
// peers' name prefixes, it registers "UI Role Manager" and links to both; a change asked for here
// goes to the owner through its own queue, and the answer comes back as the peers' message. Made
// without prefixes (the least form) it has no net object and holds what a test or a page sets.
// Owned on the GUI thread, which reads it and posts to it; its net object runs on the syscall
// thread and is made and unregistered under the message-poll lock. The state is kept under the
// manager's mutex, its only lock, which is never held while it sends, traces or emits; the
// signals come from the thread that made the change and reach GUI-thread receivers queued when
// that is the syscall thread.
#include "Common/StageBox/RoleProfile.h"
#include "JVNet/Core/Types.h"

#include <QMutex>
#include <QObject>

#include <array>
#include <memory>
#include <string>

class cJVNetMessage;
class cNetObject;

class cUIRoleManager : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "UI Role Manager";
    static constexpr const char* kSurfaceRoleManagerName = "Surface Role Manager";
    static constexpr const char* kEngineRoleManagerName = "Role Manager";
    static constexpr UBYTE kNumberOfRoles = 5;
    static constexpr UWORD kNumberOfParameters = 8;
    static constexpr UWORD kLastScene = 499;
    // Parameters (method 0x1000 + parameter): the current role, the current role's first and last
    // scene counted from 1, then the five profiles.
    static constexpr UWORD CURRENT_ROLE_PARAMETER = 0x1000;
    static constexpr UWORD START_SCENE_PARAMETER = 0x1001;
    static constexpr UWORD END_SCENE_PARAMETER = 0x1002;
    static constexpr UWORD FIRST_PROFILE_PARAMETER = 0x1003;
    // The peers' parameters the links join.
    static constexpr UWORD SURFACE_ROLE_PARAMETER = 0x1000;
    static constexpr UWORD ENGINE_FIRST_PROFILE_PARAMETER = 0x1000;

    // The least form: no net object; what SetCurrentRole sets is all it knows.
    explicit cUIRoleManager(QObject* parent = nullptr);
    // The touch screen's: registers "UI Role Manager" and queues its links to the surface's role
    // manager behind surfacePrefix and the engine's behind stageBoxPrefix. Takes the message-poll
    // lock itself.
    cUIRoleManager(const std::string& surfacePrefix, const std::string& stageBoxPrefix, QObject* parent);
    ~cUIRoleManager() override;

    // Unregisters the net object under the message-poll lock; harmless to repeat.
    void DestroyDrivers();
    // Null in the least form and after DestroyDrivers.
    cNetObject* GetNetObject() const;

    UBYTE GetCurrentRoleID() const;
    // A role above 4 traces "Unknown Role ID %d" and answers for role 0.
    sRoleProfile GetRoleProfile(UBYTE role) const;
    sRoleProfile GetCurrentRoleProfile() const;
    // 0-based scene numbers.
    UWORD GetRoleAllowedScenesStartNumber(UBYTE role) const;
    UWORD GetRoleAllowedScenesEndNumber(UBYTE role) const;
    UWORD GetCurrentRoleAllowedScenesStartNumber() const;
    UWORD GetCurrentRoleAllowedScenesEndNumber() const;
    // False above 499 (so for the current settings, -2); otherwise within the current role's range.
    bool IsSceneAllowed(UWORD scene) const;

    // Ask the owners for a change: a role above 4 traces "Unknown Role ID %d" and sends nothing;
    // otherwise the request goes through this object's queue and on to the peer, and the state
    // changes only when it is handled there. Nothing is sent in the least form. Any thread.
    void PostCurrentRoleID(UBYTE role);
    void PostRoleProfile(UBYTE role, sRoleProfile& profile);

    // Tell the subscribers of parameters 1 and 2 a scene (sent counted from 1, at most 500), and of
    // a role's profile parameter its profile. Syscall thread, or under the message-poll lock.
    void SendStartSceneMessage(UWORD scene);
    void SendEndSceneMessage(UWORD scene);
    void SendRoleProfileMessage(UBYTE role);

    // Sets the current role and that role's range here only, sending nothing, as a page or test
    // without peers does. Emits CurrentRoleIDChanged when anything changed, and RoleProfileChanged
    // beside it when the role stayed and only its range changed. A role above 4 is traced and
    // changes nothing.
    void SetCurrentRole(UBYTE role, UWORD firstScene, UWORD lastScene);

    // The net object's handlers, syscall thread.
    void EntrypointMessage(cJVNetMessage& message);
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod);

signals:
    void CurrentRoleIDChanged(UBYTE CurrentRoleID);
    void RoleProfileChanged(UBYTE RoleID);

private:
    class cNetPart;

    void CreateLinks(const std::string& surfacePrefix, const std::string& stageBoxPrefix);
    void NewRoleIDMessage(const cJVNetMessage& message);
    // The current role's first scene (first) or last scene, counted from 1 on the wire.
    void NewRoleSceneMessage(const cJVNetMessage& message, bool first);
    void NewRoleProfileMessage(UBYTE role, const cJVNetMessage& message);
    // Sends method to this object itself, through the queue, as a peer's message would come.
    void PostToSelf(cJVNetMessage& message);
    // A scene as parameters 1 and 2 carry it: counted from 1, at most 500.
    static UWORD WireScene(UWORD scene);

    mutable QMutex mMutex;
    UBYTE mCurrentRole = 0;
    std::array<sRoleProfile, kNumberOfRoles> mProfiles;
    std::unique_ptr<cNetPart> mNetPart;
};
