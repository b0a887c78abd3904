/*
 * Keeps the current role and one profile per role (first scene, last scene, name), in step with
 * the role managers of the surface and the engine. A Post call changes nothing itself: it sends
 * this object a message, which EntrypointMessage applies just like one from a linked peer and then
 * hands to the subscribers. SetCurrentRole is the direct way in, changing the state and signalling
 * without a network message. mMutex guards the role and the profiles and is released before
 * signals and messages go out. The message-poll lock covers the creation and removal of the net
 * part.
 */
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

// "UI Role Manager" itself: hands every message and new subscriber to its owner, and lends it the
// inform operations of the base.
class cUIRoleManager::cNetPart : public cNetObject
{
public:
    explicit cNetPart(cUIRoleManager& owner) : cNetObject(kName, kNumberOfParameters), mOwner(owner) {}
    // Unregistering happens here, while the overrides above still exist, and not later in the
    // base's destructor. DestroyDrivers normally unregisters first; the check then avoids doing it
    // twice.
    ~cNetPart() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

    void EntrypointMessage(cJVNetMessage& message) override { mOwner.EntrypointMessage(message); }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        mOwner.UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    }

    // The qualified call goes straight to the base. A plain EntrypointMessage call would come back
    // to the owner, which calls this for methods it doesn't know, and the two would call each
    // other without end.
    void DefaultMessage(cJVNetMessage& message) { cNetObject::EntrypointMessage(message); }
    void DefaultNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    }
    void InformWord(UWORD method, UWORD value) { InformParameterUWORD(method, value); }

private:
    // The owner holds this part in mNetPart, so the reference stays valid for the part's whole
    // life.
    cUIRoleManager& mOwner;
};

namespace
{
// A profile's message form: first and last scene, the name and its NUL.
void AppendProfile(const sRoleProfile& profile, cJVNetMessage& message)
{
    // Scenes go out here as stored, counted from 0, unlike the start and end scene messages, which
    // pass through WireScene. The order is fixed by ReadProfile: the two words fill bytes 0 to 3
    // and the name starts at byte 4.
    message.AppendDataBufferUWORD(profile.mStartScene);
    message.AppendDataBufferUWORD(profile.mEndScene);
    message.AppendDataBufferString(profile.mRoleName);
}

// At most 8 characters of the name from offset 4, ending at a NUL or the message's end.
void ReadProfile(const cJVNetMessage& message, sRoleProfile& profile)
{
    profile.mStartScene = message.GetDataBufferUWORD(0);
    profile.mEndScene = message.GetDataBufferUWORD(2);
    char name[sRoleProfile::kRoleNameMaximum + 1] = {};
    // The caller must have checked for at least 4 bytes of payload, or the unsigned subtraction
    // wraps and the copy reads past the data. Exactly 4 bytes give an empty name. The buffer is
    // one longer than the maximum and zeroed, so the name is terminated even when all its
    // characters are used.
    const size_t held = std::min<size_t>(size_t(message.GetLength()) - 4, sRoleProfile::kRoleNameMaximum);
    memcpy(name, message.GetDataBuffer() + 4, held);
    profile.SetRoleName(name);
}
} // namespace

namespace
{
// The signals cross from the syscall thread to the GUI thread queued, with the role as argument.
void RegisterRoleType()
{
    // Qt looks up the arguments of a queued signal by the type name as written, so the typedef
    // needs registering under its own name; without it the queued call is not delivered. Repeating
    // the registration for another instance is harmless.
    qRegisterMetaType<UBYTE>("UBYTE");
}
} // namespace

// Makes a manager without a net part: the state and its getters work, while Post and Send calls do
// nothing.
cUIRoleManager::cUIRoleManager(QObject* parent) : QObject(parent)
{
    RegisterRoleType();
}

cUIRoleManager::cUIRoleManager(const std::string& surfacePrefix, const std::string& stageBoxPrefix,
                               QObject* parent)
    : QObject(parent)
{
    RegisterRoleType();
    // Held until the links are queued, so that no message is polled for a half-built manager.
    cSyscallMessagesPollLocker pollLock;
    mNetPart = std::make_unique<cNetPart>(*this);
    CreateLinks(surfacePrefix, stageBoxPrefix);
}

// Defined in this file because cNetPart is a complete type only here, and mNetPart's deleter needs
// that.
cUIRoleManager::~cUIRoleManager()
{
    DestroyDrivers();
}

void cUIRoleManager::DestroyDrivers()
{
    // Makes a second call harmless, as when the destructor follows an explicit DestroyDrivers.
    if (mNetPart == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    mNetPart->Unregister();
    mNetPart.reset();
}

cNetObject* cUIRoleManager::GetNetObject() const
{
    return mNetPart.get();
}

void cUIRoleManager::CreateLinks(const std::string& surfacePrefix, const std::string& stageBoxPrefix)
{
    // The peers' values win: their current ones come at once, and ours go to them only as requests.
    const std::string surface = surfacePrefix + kSurfaceRoleManagerName;
    cAudioDriver::QueueLinkCommand(surface.c_str(), SURFACE_ROLE_PARAMETER, kName, CURRENT_ROLE_PARAMETER, false,
                                   true, true);
    const std::string engine = stageBoxPrefix + kEngineRoleManagerName;
    // Own parameter and engine parameter advance together, so role 2 joins the third of each.
    // EntrypointMessage gets the role back by subtracting FIRST_PROFILE_PARAMETER.
    for (UBYTE role = 0; role < kNumberOfRoles; ++role)
    {
        cAudioDriver::QueueLinkCommand(engine.c_str(), UWORD(ENGINE_FIRST_PROFILE_PARAMETER + role), kName,
                                       UWORD(FIRST_PROFILE_PARAMETER + role), false, true, true);
    }
}

// ---------------------------------------------------------------- the state

UBYTE cUIRoleManager::GetCurrentRoleID() const
{
    QMutexLocker lock(&mMutex);
    return mCurrentRole;
}

// An unknown role is traced and answered with the profile of role 0, so callers always get a
// profile. It is a copy taken under the lock; the caller must not already hold mMutex.
sRoleProfile cUIRoleManager::GetRoleProfile(UBYTE role) const
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Unknown Role ID %d", int(role));
        role = 0;
    }
    QMutexLocker lock(&mMutex);
    return mProfiles[role];
}

sRoleProfile cUIRoleManager::GetCurrentRoleProfile() const
{
    QMutexLocker lock(&mMutex);
    // The index needs no check here because SetCurrentRole and NewRoleIDMessage refuse a role
    // outside the array before storing it.
    return mProfiles[mCurrentRole];
}

UWORD cUIRoleManager::GetRoleAllowedScenesStartNumber(UBYTE role) const
{
    return GetRoleProfile(role).mStartScene;
}

UWORD cUIRoleManager::GetRoleAllowedScenesEndNumber(UBYTE role) const
{
    return GetRoleProfile(role).mEndScene;
}

// Start and end fetched by separate calls may straddle a change; take GetCurrentRoleProfile when
// the two must belong together.
UWORD cUIRoleManager::GetCurrentRoleAllowedScenesStartNumber() const
{
    return GetCurrentRoleProfile().mStartScene;
}

UWORD cUIRoleManager::GetCurrentRoleAllowedScenesEndNumber() const
{
    return GetCurrentRoleProfile().mEndScene;
}

bool cUIRoleManager::IsSceneAllowed(UWORD scene) const
{
    if (scene > kLastScene)
    {
        return false;
    }
    // One copy supplies both bounds, so they come from the same moment. Both ends count as
    // allowed: with 10 to 20, scenes 10 and 20 pass and 21 fails.
    const sRoleProfile profile = GetCurrentRoleProfile();
    return scene >= profile.mStartScene && scene <= profile.mEndScene;
}

void cUIRoleManager::SetCurrentRole(UBYTE role, UWORD firstScene, UWORD lastScene)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Unknown Role ID %d", int(role));
        return;
    }
    bool sameRole = false;
    {
        QMutexLocker lock(&mMutex);
        sRoleProfile& profile = mProfiles[role];
        // Only a call that changes neither the role nor its range ends silently.
        if (role == mCurrentRole && firstScene == profile.mStartScene && lastScene == profile.mEndScene)
        {
            return;
        }
        sameRole = role == mCurrentRole;
        mCurrentRole = role;
        profile.mStartScene = firstScene;
        profile.mEndScene = lastScene;
    }
    // Emitted after the lock is released, since a directly connected slot may call a getter that
    // takes mMutex. It also goes out when only the range changed; RoleProfileChanged is then
    // added.
    emit CurrentRoleIDChanged(role);
    if (sameRole)
    {
        emit RoleProfileChanged(role);
    }
}

// ---------------------------------------------------------------- requests and informs

void cUIRoleManager::PostToSelf(cJVNetMessage& message)
{
    // Held from the check to the send, so that DestroyDrivers, which takes the same lock, can't
    // remove the net part in between.
    cSyscallMessagesPollLocker pollLock;
    if (mNetPart == nullptr || !mNetPart->IsRegistered())
    {
        return;
    }
    message.mConnectionId = kLocalConnection;
    message.mDestination = mNetPart->GetHandle();
    message.mSource = mNetPart->GetHandle();
    SyscallSendMessage(message);
}

// The role is only requested here; NewRoleIDMessage stores it when the message arrives.
void cUIRoleManager::PostCurrentRoleID(UBYTE role)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Unknown Role ID %d", int(role));
        return;
    }
    cJVNetMessage message;
    message.mMethod = CURRENT_ROLE_PARAMETER;
    message.AppendDataBufferUBYTE(role);
    PostToSelf(message);
}

void cUIRoleManager::PostRoleProfile(UBYTE role, sRoleProfile& profile)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Unknown Role ID %d", int(role));
        return;
    }
    cJVNetMessage message;
    message.mMethod = UWORD(FIRST_PROFILE_PARAMETER + role);
    AppendProfile(profile, message);
    PostToSelf(message);
}

UWORD cUIRoleManager::WireScene(UWORD scene)
{
    // Shifts a scene to the wire's count from 1 and caps it: 0 goes as 1, while kLastScene and
    // anything above go as kLastScene + 1. The cap also keeps 65535 from wrapping to 0.
    return scene < kLastScene ? UWORD(scene + 1) : UWORD(kLastScene + 1);
}

void cUIRoleManager::SendStartSceneMessage(UWORD scene)
{
    if (mNetPart != nullptr)
    {
        mNetPart->InformWord(START_SCENE_PARAMETER, WireScene(scene));
    }
}

void cUIRoleManager::SendEndSceneMessage(UWORD scene)
{
    if (mNetPart != nullptr)
    {
        mNetPart->InformWord(END_SCENE_PARAMETER, WireScene(scene));
    }
}

void cUIRoleManager::SendRoleProfileMessage(UBYTE role)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Unknown Role ID %d", int(role));
        return;
    }
    if (mNetPart == nullptr)
    {
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mNetPart->GetHandle();
    message.mMethod = UWORD(FIRST_PROFILE_PARAMETER + role);
    // GetRoleProfile locks mMutex itself, so callers release it first.
    AppendProfile(GetRoleProfile(role), message);
    mNetPart->InformOtherObjects(message);
}

// ---------------------------------------------------------------- messages

void cUIRoleManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == CURRENT_ROLE_PARAMETER)
    {
        NewRoleIDMessage(message);
    }
    else if (method == START_SCENE_PARAMETER || method == END_SCENE_PARAMETER)
    {
        NewRoleSceneMessage(message, method == START_SCENE_PARAMETER);
    }
    else if (method >= FIRST_PROFILE_PARAMETER && method < FIRST_PROFILE_PARAMETER + kNumberOfRoles)
    {
        NewRoleProfileMessage(UBYTE(method - FIRST_PROFILE_PARAMETER), message);
    }
    else
    {
        if (mNetPart != nullptr)
        {
            mNetPart->DefaultMessage(message);
        }
        // The base has dealt with this message, so it skips the forwarding below, which is for
        // this manager's own parameters.
        return;
    }
    // Accepted or not, the message goes on to the other subscribers: the peers decide.
    if (mNetPart != nullptr)
    {
        mNetPart->InformOtherObjects(message);
    }
}

void cUIRoleManager::NewRoleIDMessage(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, kName))
    {
        return;
    }
    const UBYTE role = message.GetDataBufferUBYTE(0);
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Unknown Role ID %d", int(role));
        return;
    }
    sRoleProfile profile;
    {
        QMutexLocker lock(&mMutex);
        // A repeat of the current role stops here, without scene messages or a signal;
        // EntrypointMessage still forwards it.
        if (role == mCurrentRole)
        {
            return;
        }
        mCurrentRole = role;
        profile = mProfiles[role];
    }
    // The start and end scene parameters describe the current role, so a new role means new values
    // for both. They are sent before EntrypointMessage forwards the role message itself.
    SendStartSceneMessage(profile.mStartScene);
    SendEndSceneMessage(profile.mEndScene);
    emit CurrentRoleIDChanged(role);
}

void cUIRoleManager::NewRoleSceneMessage(const cJVNetMessage& message, bool first)
{
    if (!cAudioDriver::HasPayload(message, 2, kName))
    {
        return;
    }
    // Counted from 1 on the wire: a 0 becomes 65535, which is refused below.
    const UWORD scene = UWORD(message.GetDataBufferUWORD(0) - 1);
    UBYTE role = 0;
    sRoleProfile profile;
    bool otherMoved = false;
    {
        QMutexLocker lock(&mMutex);
        role = mCurrentRole;
        sRoleProfile& current = mProfiles[role];
        // This end and the other; the other follows when the range would turn round.
        UWORD& end = first ? current.mStartScene : current.mEndScene;
        UWORD& other = first ? current.mEndScene : current.mStartScene;
        const UWORD fixed = first ? sRoleProfile::kDefaultStartScene : sRoleProfile::kDefaultEndScene;
        // Role 0 keeps its default range. This test precedes the range test, so an invalid scene
        // for role 0 is traced as an attempt to change it. Here and below the lock is released
        // before tracing.
        if (role == 0 && scene != fixed)
        {
            lock.unlock();
            if (first)
            {
                DEBUG_ERR_TRACE("Attempted to change role 0 start scene to %d", int(scene));
            }
            else
            {
                DEBUG_ERR_TRACE("Attempted to change role 0 end scene to %d", int(scene));
            }
            return;
        }
        if (scene > kLastScene)
        {
            lock.unlock();
            DEBUG_ERR_TRACE("Invalid Scene Number %d", int(scene));
            return;
        }
        if (scene == end)
        {
            return;
        }
        end = scene;
        // With a range of 10 to 20, a new start of 25 also moves the end to 25, and a new end of 5
        // also moves the start to 5. An other end beyond kLastScene is left as it is.
        if (other <= kLastScene && (first ? other < scene : other > scene))
        {
            other = scene;
            otherMoved = true;
        }
        profile = current;
    }
    // The end named in the message reaches subscribers when EntrypointMessage forwards it; extra
    // scene messages are needed only when the other end moved too.
    if (otherMoved)
    {
        SendStartSceneMessage(profile.mStartScene);
        SendEndSceneMessage(profile.mEndScene);
    }
    SendRoleProfileMessage(role);
    emit RoleProfileChanged(role);
}

void cUIRoleManager::NewRoleProfileMessage(UBYTE role, const cJVNetMessage& message)
{
    // The 4 bytes are the two scenes, the minimum ReadProfile relies on; the name may be missing.
    if (!cAudioDriver::HasPayload(message, 4, kName))
    {
        return;
    }
    sRoleProfile profile;
    ReadProfile(message, profile);
    // A profile for role 0 is taken only with the default range, so its name can change but its
    // scenes can't. A refused message leaves the name unchanged as well.
    if (role == 0 && profile.mStartScene != sRoleProfile::kDefaultStartScene)
    {
        DEBUG_ERR_TRACE("Attempted to change role 0 start scene to %d", int(profile.mStartScene));
        return;
    }
    if (role == 0 && profile.mEndScene != sRoleProfile::kDefaultEndScene)
    {
        DEBUG_ERR_TRACE("Attempted to change role 0 end scene to %d", int(profile.mEndScene));
        return;
    }
    bool differed = false;
    bool current = false;
    {
        QMutexLocker lock(&mMutex);
        // Compared before the store, since afterwards the two would be equal. An identical profile
        // raises no signal, though for the current role the scene messages still go out.
        differed = profile != mProfiles[role];
        mProfiles[role] = profile;
        current = role == mCurrentRole;
    }
    if (current)
    {
        SendStartSceneMessage(profile.mStartScene);
        SendEndSceneMessage(profile.mEndScene);
    }
    if (differed)
    {
        emit RoleProfileChanged(role);
    }
}

void cUIRoleManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (mNetPart == nullptr)
    {
        return;
    }
    if (sourceMethod != CURRENT_ROLE_PARAMETER && sourceMethod != START_SCENE_PARAMETER &&
        sourceMethod != END_SCENE_PARAMETER)
    {
        // The profiles are the engine's to push; this object never pushes them to a new subscriber.
        mNetPart->DefaultNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = mNetPart->GetHandle();
    // The subscriber's own parameter number goes in, so the value arrives at the parameter it
    // linked. Only this subscriber is answered.
    answer.mMethod = destinationMethod;
    {
        QMutexLocker lock(&mMutex);
        const sRoleProfile& profile = mProfiles[mCurrentRole];
        if (sourceMethod == CURRENT_ROLE_PARAMETER)
        {
            answer.AppendDataBufferUBYTE(mCurrentRole);
        }
        else
        {
            answer.AppendDataBufferUWORD(
                WireScene(sourceMethod == START_SCENE_PARAMETER ? profile.mStartScene : profile.mEndScene));
        }
    }
    SyscallSendMessage(answer);
}
