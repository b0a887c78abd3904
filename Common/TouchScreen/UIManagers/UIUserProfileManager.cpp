/*
 * Keeps the user profiles and the current and previous user, and carries them between the network
 * and the items shown on the touch screen. The stored state is mProfiles with the user ids, under
 * mDataMutex; each item holds a profile copy of its own for display. A received message changes
 * the stored state at once and posts a queued call that updates the item and emits the signals on
 * the manager's thread. An edit on a listed item travels by signal to SetUserProfile, which stores
 * and queues it, and ActionTick sends it. Where both mutexes are held, mDataMutex is taken before
 * mSendMutex.
 */
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UserPermissionsBackend.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"

#include <QMutexLocker>

// "UI User Profile Manager" itself: hands every message and tick to its owner and lends it the
// inform operation of the base.
class cUIUserProfileManager::cNetPart : public cNetObject
{
public:
    explicit cNetPart(cUIUserProfileManager& owner) : cNetObject(kName, kNumberOfParameters, true), mOwner(owner) {}
    // DestroyDrivers unregisters before it deletes the object; the check keeps a second Unregister
    // from following here.
    ~cNetPart() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

    void EntrypointMessage(cJVNetMessage& message) override { mOwner.EntrypointMessage(message); }
    void ActionTick() override { mOwner.ActionTick(); }
    // Calls the base by name. Going through the virtual EntrypointMessage would hand the message
    // back to the owner, which calls this for methods it doesn't know, without end.
    void DefaultMessage(cJVNetMessage& message) { cNetObject::EntrypointMessage(message); }

private:
    cUIUserProfileManager& mOwner;
};

// ---------------------------------------------------------------- texts

namespace
{
// The text in the local 8-bit encoding, cut to at most maximum bytes without splitting a
// multi-byte character.
QByteArray CutText(const QString& text, int maximum)
{
    QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() <= maximum)
    {
        return bytes;
    }
    // The first byte to be dropped. The text is longer than maximum here, so reading bytes[end]
    // stays in range.
    int end = maximum;
    // A UTF-8 continuation byte (10xxxxxx) at the cut belongs to the character before it.
    while (end > 0 && (UBYTE(bytes[end]) & 0xC0) == 0x80)
    {
        // With a maximum of 4, "abcé" is the five bytes 61 62 63 C3 A9. Byte 4 is A9, a
        // continuation, so end steps back to 3, the lead byte C3, and "abc" remains.
        --end;
    }
    bytes.truncate(end);
    return bytes;
}

// The test to make before an id is used as an index into mProfiles. UWORD is unsigned, so the
// upper bound is enough. kNoUser is not a slot, and callers that accept it test for it separately.
bool IsSlot(UWORD id)
{
    return id < cUIUserProfileManager::kNumberOfUsers;
}
} // namespace

// ---------------------------------------------------------------- one permission

cPermission::cPermission(nPermissions::eUserPermissions permission, cUserProfileInfo* item)
    : QObject(item), mPermission(permission), mItem(item), mTold(item->GetProfile().HasPermission(permission))
{
}

bool cPermission::permitted() const
{
    return mItem->GetProfile().HasPermission(mPermission);
}

// The item's SetPermission calls Refresh on this entry, and that is where permittedChanged is
// emitted.
void cPermission::setPermitted(bool Permitted)
{
    if (Permitted == permitted())
    {
        return;
    }
    // The item's profile only; the manager is not told, so nothing is sent.
    mItem->SetPermission(Permitted, mPermission);
}

// Turns a changed profile into a signal by comparing with the value last told, not with the value
// before some particular edit. It can therefore be called after any change, even after the whole
// profile was replaced, and signals once per difference.
void cPermission::Refresh()
{
    const bool value = permitted();
    if (value == mTold)
    {
        return;
    }
    // Stored before the signal, so a receiver that causes another Refresh finds nothing new to
    // tell.
    mTold = value;
    emit permittedChanged(value);
}

// ---------------------------------------------------------------- the item

cUserProfile cUserProfileInfo::AdministratorProfile()
{
    cUserProfile profile;
    profile.SetUserName("Admin");
    // Login refuses an inactive profile, so slot 0 has to start active for the administrator to
    // log in before any profile has been received.
    profile.SetActive(true);
    return profile;
}

// The names count from 1 while slots count from 0: slot 1 becomes "User 2". A number beyond the
// slots, such as the one of the nobody item, leaves the profile without a name.
cUserProfile cUserProfileInfo::DefaultProfile(UWORD userNumber)
{
    if (userNumber == 0)
    {
        return AdministratorProfile();
    }
    cUserProfile profile;
    if (userNumber < cUIUserProfileManager::kNumberOfUsers)
    {
        profile.SetUserName(QStringLiteral("User %1").arg(userNumber + 1).toLatin1().constData());
    }
    return profile;
}

cUserProfileInfo::cUserProfileInfo(UWORD userNumber, QObject* parent)
    : cUserProfileInfo(DefaultProfile(userNumber), userNumber, parent)
{
}

cUserProfileInfo::cUserProfileInfo(const cUserProfile& profile, UWORD userNumber, QObject* parent)
    : QObject(parent), mProfile(profile), mUserNumber(userNumber)
{
    for (int index = 0; index < nPermissions::NUMBER_OF_PERMISSIONS; ++index)
    {
        // Each entry reads the item's profile in its own constructor, so mProfile must already be
        // set, as the initialiser list does. The entries are children of the item and are deleted
        // with it.
        mPermissions[size_t(index)] = new cPermission(nPermissions::eUserPermissions(index), this);
    }
    Init();
}

void cUserProfileInfo::Init()
{
    delete mPermissionsBackend;
    // The backend gets the address of mProfile, not a copy. A new profile is therefore assigned
    // into the same object, as TakeProfile does, and the pointer stays valid.
    mPermissionsBackend = new cUserPermissionsBackend(&mProfile, this);
    connect(mPermissionsBackend, &cUserPermissionsBackend::UserPermissionsChanged, this,
            &cUserProfileInfo::UserPermissionsChangedSlot);
}

// Null for a number outside the permissions; SetPermission relies on that to skip the refresh.
cPermission* cUserProfileInfo::permission(int Permission) const
{
    if (Permission < 0 || Permission >= nPermissions::NUMBER_OF_PERMISSIONS)
    {
        return nullptr;
    }
    return mPermissions[size_t(Permission)];
}

void cUserProfileInfo::RefreshPermissions()
{
    for (cPermission* const entry : mPermissions)
    {
        entry->Refresh();
    }
}

void cUserProfileInfo::SetUserPermissionsFromProfile()
{
    mPermissionsBackend->SetPermissionsFromProfile();
}

// The path by which permission edits made through the backend reach the network, unlike those made
// by setPermitted. The entries signal first, then the manager copies the profile and queues it.
void cUserProfileInfo::UserPermissionsChangedSlot()
{
    RefreshPermissions();
    TellManager();
}

QString cUserProfileInfo::userName() const
{
    return QString::fromLocal8Bit(mProfile.GetUserName());
}

QString cUserProfileInfo::comment() const
{
    return QString::fromLocal8Bit(mProfile.GetComment());
}

// The inverse of setCurrentIndex: no scene is 0, scene 0 is 1 and scene 499 is 500.
int cUserProfileInfo::currentIndex() const
{
    const UWORD scene = mProfile.GetSceneRecallNumber();
    return scene == kNoScene ? 0 : scene + 1;
}

// Only a hash is kept, so having no password means that the hash equals that of the blank
// password.
bool cUserProfileInfo::hasPassword() const
{
    return !cEncryption::HashesMatch(mProfile.GetPasswordHash(), cEncryption::BlankPasswordHash());
}

// A local edit goes to the manager, which sends it; a profile taken from the network does not.
void cUserProfileInfo::TellManager()
{
    if (!mQuiet)
    {
        emit UserProfileChangedSignal(mUserNumber, this);
    }
}

void cUserProfileInfo::setUserName(const QString& userName)
{
    const QByteArray bytes = CutText(userName, cUserProfile::kUserNameMaximum);
    // Compared after cutting, so a text that differs from the stored one only beyond the limit
    // changes nothing and sends nothing.
    if (bytes == QByteArray(mProfile.GetUserName()))
    {
        return;
    }
    mProfile.SetUserName(bytes.constData());
    emit userNameChanged();
    TellManager();
}

void cUserProfileInfo::setActive(bool active)
{
    if (active == mProfile.IsActive())
    {
        return;
    }
    mProfile.SetActive(active);
    emit activeChanged();
    TellManager();
}

void cUserProfileInfo::setComment(const QString& comment)
{
    const QByteArray bytes = CutText(comment, cUserProfile::kCommentMaximum);
    if (bytes == QByteArray(mProfile.GetComment()))
    {
        return;
    }
    mProfile.SetComment(bytes.constData());
    emit commentChanged();
    TellManager();
}

cSceneInfo* cUserProfileInfo::scene() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSceneManagerIntermediateClient* const scenes = holder != nullptr ? holder->GetSceneManagerClient() : nullptr;
    const cSceneManagerIntermediateClient::tSceneList* const all = scenes != nullptr ? scenes->GetAllScenes() : nullptr;
    const int number = mProfile.GetSceneRecallNumber();
    // The recall number is used directly as an index into the list of all scenes. The result is
    // null while there is no holder, client or list, and when the number is not below the list's
    // count.
    return all != nullptr && number < all->count() ? all->at(number) : nullptr;
}

// The number, the index and the description all follow from the one stored scene, so all three are
// signalled before the manager is told.
void cUserProfileInfo::SceneChanged()
{
    emit sceneRecallNumberChanged();
    emit currentIndexChanged();
    emit currentDescriptionChanged();
    TellManager();
}

void cUserProfileInfo::setSceneRecallNumber(UWORD scene)
{
    // A scene is 0 to 499; anything else means none.
    if (scene >= 500 && scene != kNoScene)
    {
        DEBUG_ERR_TRACE("Invalid Scene Number %d", int(scene));
        return;
    }
    if (scene == mProfile.GetSceneRecallNumber())
    {
        return;
    }
    mProfile.SetSceneRecallNumber(scene);
    SceneChanged();
}

void cUserProfileInfo::setCurrentIndex(int index)
{
    // Index 0 is "no scene"; the rest are the scenes counted from 1.
    if (index < 0 || index > 500)
    {
        DEBUG_ERR_TRACE("Invalid Scene Number %d", index - 1);
        return;
    }
    // Index 1 becomes scene 0 and index 500 becomes scene 499, the highest that
    // setSceneRecallNumber accepts.
    setSceneRecallNumber(index == 0 ? kNoScene : UWORD(index - 1));
}

// Does not tell the manager. SetCurrentUserPermission uses this after it has already changed the
// stored profile, so only the item and its entry have to follow.
void cUserProfileInfo::SetPermission(bool value, nPermissions::eUserPermissions permission)
{
    mProfile.SetPermission(value, permission);
    if (cPermission* const entry = this->permission(permission))
    {
        entry->Refresh();
    }
}

// Stores the hash silently: no signal and no word to the manager. setPassword, which differs in
// the case of one letter, hashes a text, signals and has the profile sent.
void cUserProfileInfo::SetPassword(ULONG hash)
{
    mProfile.SetPasswordHash(hash);
}

bool cUserProfileInfo::setPassword(const QString& password)
{
    ULONG hash = 0;
    if (!cEncryption::EncryptPassword(password, hash))
    {
        // A password that can't be hashed leaves the old one in place.
        return false;
    }
    mProfile.SetPasswordHash(hash);
    emit hasPasswordChanged();
    TellManager();
    return true;
}

bool cUserProfileInfo::ValidateCurrentPassword(ULONG hash) const
{
    return cEncryption::HashesMatch(hash, mProfile.GetPasswordHash());
}

bool cUserProfileInfo::validateCurrentPassword(const QString& password) const
{
    return mProfile.IsPassword(password);
}

// Each setter that finds a change tells the manager by itself, so one call can store and queue the
// profile up to three times. Later ones overwrite the same pending slot, so a tick that comes
// after all three sends the profile once.
void cUserProfileInfo::SetDetails(const QString& userName, const QString& comment, UWORD scene)
{
    setUserName(userName);
    setComment(comment);
    setSceneRecallNumber(scene);
}

void cUserProfileInfo::TakeProfile(const cUserProfile& profile)
{
    if (profile == mProfile)
    {
        return;
    }
    // Read now because the assignment further down replaces the hash it is derived from.
    const bool hadPassword = hasPassword();
    // Silences TellManager while the setters run; otherwise a profile that came from the network
    // would be queued to go back out.
    mQuiet = true;
    // The setters compare with the old mProfile to decide what to signal, so they must run before
    // the whole record is assigned; afterwards they would find no difference.
    setUserName(QString::fromLocal8Bit(profile.GetUserName()));
    setActive(profile.IsActive());
    setComment(QString::fromLocal8Bit(profile.GetComment()));
    // Set directly, not through setSceneRecallNumber, so the scene number is taken as received,
    // without the range check for local edits.
    if (profile.GetSceneRecallNumber() != mProfile.GetSceneRecallNumber())
    {
        mProfile.SetSceneRecallNumber(profile.GetSceneRecallNumber());
        SceneChanged();
    }
    mQuiet = false;
    // The rest without signals of their own; the whole record is the network's.
    mProfile = profile;
    if (hasPassword() != hadPassword)
    {
        emit hasPasswordChanged();
    }
    // Has to follow the assignment, since the entries compare the permissions now in mProfile with
    // what they told last.
    RefreshPermissions();
}

// ---------------------------------------------------------------- the manager

namespace
{
// Decides which items the list of active users shows; it reads the item's profile, not the
// manager's array.
struct sIsActive
{
    bool operator()(const cUserProfileInfo& profile) const { return profile.active(); }
};

// The signals carry these across threads.
void RegisterUserProfileTypes()
{
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<nPermissions::eUserPermissions>("nPermissions::eUserPermissions");
}
} // namespace

cUIUserProfileManager::cUIUserProfileManager(const std::string& stageBoxPrefix, QObject* parent)
    : cUserPermissionSource(parent)
{
    Build(stageBoxPrefix, SurfacePeerPrefix());
}

cUIUserProfileManager::cUIUserProfileManager(const std::string& stageBoxPrefix, const std::string& surfacePrefix,
                                             QObject* parent)
    : cUserPermissionSource(parent)
{
    Build(stageBoxPrefix, surfacePrefix);
}

// The order matters. The array is filled first because the items copy their profiles from it, and
// linking comes last because messages can arrive from then on and their handlers need the items
// and connections to be there.
void cUIUserProfileManager::Build(const std::string& stageBoxPrefix, const std::string& surfacePrefix)
{
    RegisterUserProfileTypes();
    for (UWORD slot = 0; slot < kNumberOfUsers; ++slot)
    {
        mProfiles[slot] = cUserProfileInfo::DefaultProfile(slot);
    }
    // Stands for nobody being logged in. It is not in mUsers and its change signal is not
    // connected, so an edit to it is neither stored in the array nor sent.
    mNoUserItem = new cUserProfileInfo(cUserProfile(), cUserProfileInfo::kNoSlot, this);
    mUsers = new QQmlObjectListModel<cUserProfileInfo>(this);
    for (UWORD slot = 0; slot < kNumberOfUsers; ++slot)
    {
        auto* const item = new cUserProfileInfo(mProfiles[slot], slot, this);
        mUsers->insert(slot, item);
        connect(item, &cUserProfileInfo::UserProfileChangedSignal, this, &cUIUserProfileManager::SetUserProfile);
        // One signal makes all listed items reload their permission backends;
        // EmitChangedPermissions and the profile handler emit it.
        connect(this, &cUIUserProfileManager::UpdateUserPermissionsFrontEnd, item,
                &cUserProfileInfo::SetUserPermissionsFromProfile);
    }
    mActiveUsers = new cSimpleFilterModelObjectImpl<cUserProfileInfo, sIsActive>(
        mUsers, this, mUsers->roleForName(QByteArrayLiteral("qtObject")));
    // EntrypointMessage emits this signal on the thread that delivers messages; the queued
    // connection moves the popup to the manager's own thread.
    connect(this, &cUIUserProfileManager::SurfacePermissionBlockedSignal, this,
            &cUIUserProfileManager::SurfacePermissionBlocked, Qt::QueuedConnection);
    RegisterAsCurrent();
    LinkToPeers(stageBoxPrefix, surfacePrefix);
}

void cUIUserProfileManager::LinkToPeers(const std::string& stageBoxPrefix, const std::string& surfacePrefix)
{
    cSyscallMessagesPollLocker pollLock;
    // Links at most once. Without a router or builder mLinked stays false, so a later call can
    // still link; until then the manager works on its local state with a null mNetPart, which the
    // senders check for.
    if (mLinked || gRegistryRouter == nullptr || gSystemBuilder == nullptr)
    {
        return;
    }
    mLinked = true;
    mNetPart = std::make_unique<cNetPart>(*this);
    CreateStaticAssignments(stageBoxPrefix, surfacePrefix);
}

cUIUserProfileManager::~cUIUserProfileManager()
{
    DestroyDrivers();
}

void cUIUserProfileManager::DestroyDrivers()
{
    // A second call finds nothing left, so the destructor may follow an explicit call. mLinked
    // stays true, which keeps LinkToPeers from linking again.
    if (mNetPart == nullptr)
    {
        return;
    }
    // Held until the net part is gone, so that message polling doesn't run into an object that is
    // being unregistered and deleted.
    cSyscallMessagesPollLocker pollLock;
    mNetPart->Unregister();
    mNetPart.reset();
}

cNetObject* cUIUserProfileManager::GetNetObject() const
{
    return mNetPart.get();
}

// The result is put in front of the object's name. It is empty when there is no discovery or no
// surface as well as for local objects, and the link then uses the bare name.
std::string cUIUserProfileManager::SurfacePeerPrefix()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    cDiscoveryObjectBase* const surface = surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    // With local objects the surface's identification is this process's own.
    if (surface == nullptr || surface->GetEnableLocalObjects() == eEnableLocalObjects(1))
    {
        return std::string();
    }
    return surface->GetHostPrefix();
}

void cUIUserProfileManager::CreateStaticAssignments(const std::string& stageBoxPrefix,
                                                    const std::string& surfacePrefix)
{
    const std::string surface = surfacePrefix + kSurfaceUserIdentificationName;
    cAudioDriver::QueueLinkCommand(surface.c_str(), SURFACE_CURRENT_USER_PARAMETER, kName, CURRENT_USER_PARAMETER,
                                   false, true, true);
    cAudioDriver::QueueLinkCommand(surface.c_str(), SURFACE_PREVIOUS_USER_PARAMETER, kName, PREVIOUS_USER_PARAMETER,
                                   false, true, false);
    cAudioDriver::QueueLinkCommand(surface.c_str(), SURFACE_PERMISSION_BLOCKED_PARAMETER, kName,
                                   PERMISSION_BLOCKED_PARAMETER, false, false, false);
    const std::string engine = stageBoxPrefix + kUserProfileManagerName;
    for (UWORD slot = 0; slot < kNumberOfUsers; ++slot)
    {
        // Slot n of the engine is linked to FIRST_PROFILE_PARAMETER + n here. EntrypointMessage
        // subtracts the same base to get the slot back, so both sides must keep the same order.
        cAudioDriver::QueueLinkCommand(engine.c_str(), UWORD(ENGINE_FIRST_PROFILE_PARAMETER + slot), kName,
                                       UWORD(FIRST_PROFILE_PARAMETER + slot), false, true, true);
    }
}

QObject* cUIUserProfileManager::GetUsersObject() const
{
    return mUsers;
}

QObject* cUIUserProfileManager::GetActiveUsersObject() const
{
    return mActiveUsers;
}

// ---------------------------------------------------------------- lookups

const cUserProfile& cUIUserProfileManager::CurrentProfileLocked() const
{
    // The caller must hold mDataMutex and copy what it needs before letting go, because the result
    // refers to the stored profile. For nobody it is mNoUserProfile.
    return IsSlot(mCurrentUser) ? mProfiles[mCurrentUser] : mNoUserProfile;
}

// Returns an item for each kind of id: the nobody item for kNoUser, the slot's own item, and slot
// 0's, with a trace, for an unknown id. The items belong to the manager, so callers must not
// delete them.
cUserProfileInfo* cUIUserProfileManager::GetUserProfile(UWORD id) const
{
    if (id == kNoUser)
    {
        return mNoUserItem;
    }
    if (!IsSlot(id))
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(id));
        id = 0;
    }
    return mUsers->at(int(id));
}

cUserProfileInfo* cUIUserProfileManager::GetCurrentUserProfile() const
{
    return GetUserProfile(GetCurrentUserID());
}

// Returns a copy made under the lock, so it stays consistent when a message replaces the stored
// profile.
cUserProfile cUIUserProfileManager::GetStoredProfile(UWORD id) const
{
    QMutexLocker lock(&mDataMutex);
    return IsSlot(id) ? mProfiles[id] : mNoUserProfile;
}

UWORD cUIUserProfileManager::GetCurrentUserID() const
{
    QMutexLocker lock(&mDataMutex);
    return mCurrentUser;
}

UWORD cUIUserProfileManager::GetPreviousUserID() const
{
    QMutexLocker lock(&mDataMutex);
    return mPreviousUser;
}

bool cUIUserProfileManager::GetCurrentUserPermission(nPermissions::eUserPermissions permission) const
{
    QMutexLocker lock(&mDataMutex);
    return CurrentProfileLocked().HasPermission(permission);
}

void cUIUserProfileManager::SetCurrentUserPermission(nPermissions::eUserPermissions permission, bool hasPermission)
{
    if (permission < 0 || permission >= nPermissions::NUMBER_OF_PERMISSIONS)
    {
        DEBUG_ERR_TRACE("Unknown permission %d", int(permission));
        return;
    }
    UWORD current = kNoUser;
    {
        QMutexLocker lock(&mDataMutex);
        current = mCurrentUser;
        // A reference, so the change lands in the stored profile. While nobody is logged in, the
        // permissions of mNoUserProfile are the ones that count and change.
        cUserProfile& profile = IsSlot(current) ? mProfiles[current] : mNoUserProfile;
        if (profile.HasPermission(permission) == hasPermission)
        {
            return;
        }
        profile.SetPermission(hasPermission, permission);
    }
    // Done after the lock is released: this emits signals, and a receiver that asks the manager
    // for a permission would lock mDataMutex again. Nothing is queued for the network on this
    // path.
    GetUserProfile(current)->SetPermission(hasPermission, permission);
    emit PermissionChanged(hasPermission, permission);
}

bool cUIUserProfileManager::adminHasNoPasswordAndNoOtherUsers() const
{
    QMutexLocker lock(&mDataMutex);
    if (!cEncryption::HashesMatch(mProfiles[0].GetPasswordHash(), cEncryption::BlankPasswordHash()))
    {
        return false;
    }
    for (int slot = 1; slot < kNumberOfUsers; ++slot)
    {
        if (mProfiles[slot].IsActive())
        {
            return false;
        }
    }
    return true;
}

bool cUIUserProfileManager::IsAutomaticAdministratorLoginAllowed() const
{
    // Until the inquiry is complete the array may still hold the built-in defaults, which say
    // nothing about the real password or the other users.
    return mInquiryComplete && adminHasNoPasswordAndNoOtherUsers();
}

bool cUIUserProfileManager::LoginWillCauseSceneRecall(UWORD id) const
{
    QMutexLocker lock(&mDataMutex);
    if (!IsSlot(id))
    {
        return false;
    }
    if (mCurrentUser == kNoUser)
    {
        // After a logout, the same user coming back recalls nothing, and neither does a login with
        // no known previous user. If user 3 was the last one, 3 gives false here, while 5 goes on
        // to the test of its own scene.
        if (id == mPreviousUser || mPreviousUser == kNoUser)
        {
            return false;
        }
    }
    else if (id == mCurrentUser)
    {
        return false;
    }
    return mProfiles[id].GetSceneRecallNumber() != cUserProfile::kNoSceneRecall;
}

// ---------------------------------------------------------------- logins

bool cUIUserProfileManager::loginUser(cUserProfileInfo* user, const QString& password)
{
    ULONG hash = 0;
    // One too long to hash is traced there and never logs in.
    if (user == nullptr || !cEncryption::EncryptPassword(password, hash))
    {
        return false;
    }
    // Only the slot number and the hash go on; Login checks them against the stored profile, not
    // against the copy in the item.
    return Login(user->GetUserNumber(), hash, nullptr);
}

bool cUIUserProfileManager::loginUser(cUserProfileInfo* user)
{
    return loginUser(user, QString());
}

bool cUIUserProfileManager::loginAdminNoPassword()
{
    return loginUser(mUsers->at(0), QString());
}

bool cUIUserProfileManager::LoginUser(UWORD id, ULONG passwordHash, cUserLoginListener* listener)
{
    return Login(id, passwordHash, listener);
}

// Checks the hash and switches the user under one lock, so that no received profile can come
// between the two. The listener, the network queue and the signals are served afterwards from
// copies, without the lock. An unknown id also gets its answer through the listener.
bool cUIUserProfileManager::Login(UWORD id, ULONG passwordHash, cUserLoginListener* listener)
{
    if (!IsSlot(id))
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(id));
        if (listener != nullptr)
        {
            listener->UserLoginResult(id, false);
        }
        return false;
    }
    UWORD old = kNoUser;
    bool success = false;
    cUserProfile oldProfile;
    cUserProfile newProfile;
    {
        QMutexLocker lock(&mDataMutex);
        const cUserProfile& profile = mProfiles[id];
        // An inactive profile is refused even when the hash matches.
        success = profile.IsActive() && cEncryption::HashesMatch(profile.GetPasswordHash(), passwordHash);
        if (success)
        {
            old = mCurrentUser;
            // Must come before mCurrentUser is set; afterwards it would return the new user's
            // profile and no permission would seem to have changed.
            oldProfile = CurrentProfileLocked();
            mCurrentUser = id;
            newProfile = profile;
        }
        // The name goes to the history only; the hash nowhere.
        newProfile.SetUserName(profile.GetUserName());
    }
    if (success)
    {
        DEBUG_HISTORY_TRACE("Login from user %s", newProfile.GetUserName());
    }
    else
    {
        DEBUG_HISTORY_TRACE("Failed login as user %s", newProfile.GetUserName());
    }
    if (listener != nullptr)
    {
        // Told of failure as well as success, and before the change is queued or signalled.
        listener->UserLoginResult(id, success);
    }
    if (!success)
    {
        return false;
    }
    // Logging in again as the current user sends nothing, though AnnounceLogin still emits
    // UserLogin.
    if (old != id)
    {
        SignalCurrentUserIDChangesToNetwork(id);
    }
    AnnounceLogin(old, id, oldProfile, newProfile);
    return true;
}

// Common end of Login, SetCurrentUser and a received user id. From nobody to user 2 it emits
// InitialLogin, UserLogin, both change signals and all permissions. From 2 to 2 it emits UserLogin
// alone. From 2 to nobody it skips the login signals, and emits the change signals and the
// permissions that differ.
void cUIUserProfileManager::AnnounceLogin(UWORD old, UWORD current, const cUserProfile& oldProfile,
                                          const cUserProfile& newProfile)
{
    if (current != kNoUser)
    {
        if (old == kNoUser)
        {
            mInitialLoginComplete = true;
            emit InitialLogin();
        }
        emit UserLogin(current);
    }
    else if (mInitialLoginComplete)
    {
        // Nobody again: the next login is an initial one.
        mInitialLoginComplete = false;
    }
    if (old == current)
    {
        return;
    }
    emit CurrentUserChanged(current);
    emit currentUserChanged(GetUserProfile(current));
    // From nobody every permission is told; otherwise only those that differ.
    EmitChangedPermissions(IsSlot(old) ? &oldProfile : nullptr, newProfile);
}

// A null oldProfile means there is nothing to compare with, so all permissions are told. The items
// are asked to reload in either case, even when no permission differs.
void cUIUserProfileManager::EmitChangedPermissions(const cUserProfile* oldProfile, const cUserProfile& newProfile)
{
    for (int index = 0; index < nPermissions::NUMBER_OF_PERMISSIONS; ++index)
    {
        const auto permission = nPermissions::eUserPermissions(index);
        const bool value = newProfile.HasPermission(permission);
        if (oldProfile == nullptr || oldProfile->HasPermission(permission) != value)
        {
            emit PermissionChanged(value, permission);
        }
    }
    emit UpdateUserPermissionsFrontEnd();
}

// Unlike Login, this compares no hash and queues nothing for the network; it changes the local
// state and announces it.
bool cUIUserProfileManager::SetCurrentUser(UWORD user)
{
    if (!IsSlot(user))
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(user));
        return false;
    }
    UWORD old = kNoUser;
    cUserProfile oldProfile;
    cUserProfile newProfile;
    {
        QMutexLocker lock(&mDataMutex);
        old = mCurrentUser;
        oldProfile = CurrentProfileLocked();
        mCurrentUser = user;
        newProfile = mProfiles[user];
    }
    AnnounceLogin(old, user, oldProfile, newProfile);
    return true;
}

bool cUIUserProfileManager::ChangeUserProfile(UWORD user, const QString& userName, const QString& comment,
                                              UWORD scene)
{
    const UWORD current = GetCurrentUserID();
    if (current != kAdministrator && current != kNoUser)
    {
        DEBUG_ERR_TRACE("User %u may not change profiles", unsigned(current));
        return false;
    }
    if (!IsSlot(user))
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(user));
        return false;
    }
    // Goes through the item's setters, so the change is stored and queued by SetUserProfile like
    // any other edit of the item.
    mUsers->at(int(user))->SetDetails(userName, comment, scene);
    return true;
}

// ---------------------------------------------------------------- local edits and sending

void cUIUserProfileManager::SetUserProfile(UWORD id, cUserProfileInfo* item)
{
    if (!IsSlot(id) || item == nullptr)
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(id));
        return;
    }
    // The item has already changed; its profile is copied here, and the array still holds the old
    // one for the comparisons below.
    const cUserProfile edited = item->GetProfile();
    cUserProfile old;
    bool isCurrent = false;
    {
        QMutexLocker lock(&mDataMutex);
        old = mProfiles[id];
        mProfiles[id] = edited;
        isCurrent = id == mCurrentUser;
        // Taken inside mDataMutex, so the stored and the pending profile change together. The
        // order must stay data before send in any code that holds both, or two threads could block
        // each other.
        QMutexLocker sendLock(&mSendMutex);
        mPendingProfiles[id] = edited;
        mProfilePending[id] = true;
        mAnyPending = true;
    }
    emit UserProfileChanged(id);
    emit currentUserChanged(GetCurrentUserProfile());
    if (old.IsActive() != edited.IsActive())
    {
        emit NumberOfActiveUsersChanged();
    }
    if (isCurrent)
    {
        // The current user's new permissions take effect at once, without another login; only
        // those that differ from the old profile are signalled.
        EmitChangedPermissions(&old, edited);
    }
}

void cUIUserProfileManager::SignalCurrentUserIDChangesToNetwork(UWORD id)
{
    if (!IsSlot(id))
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(id));
        return;
    }
    QMutexLocker lock(&mSendMutex);
    // One value, not a list: with logins as 2 and then 5 before the next tick, only 5 is sent.
    mPendingUserId = id;
    mUserIdPending = true;
    mAnyPending = true;
}

void cUIUserProfileManager::SignalUserProfileChangesToNetwork(UWORD id)
{
    if (!IsSlot(id))
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(id));
        return;
    }
    // Fetched before mSendMutex is locked, because GetStoredProfile locks mDataMutex and the
    // reverse order could deadlock with SetUserProfile.
    const cUserProfile profile = GetStoredProfile(id);
    QMutexLocker lock(&mSendMutex);
    mPendingProfiles[id] = profile;
    mProfilePending[id] = true;
    mAnyPending = true;
}

void cUIUserProfileManager::ActionTick()
{
    // Never wait for the GUI thread: what is pending stays for the next tick.
    if (!mSendMutex.tryLock())
    {
        return;
    }
    if (!mAnyPending)
    {
        mSendMutex.unlock();
        return;
    }
    // Everything pending is copied and cleared under the mutex and sent after it is released, so a
    // slow send doesn't hold up the GUI thread. A change queued during the sending sets the flags
    // again and goes with the next tick.
    const bool idPending = mUserIdPending;
    const UWORD id = mPendingUserId;
    std::array<bool, kNumberOfUsers> pending = mProfilePending;
    const std::array<cUserProfile, kNumberOfUsers> profiles = mPendingProfiles;
    mUserIdPending = false;
    mProfilePending.fill(false);
    mAnyPending = false;
    mSendMutex.unlock();
    if (idPending)
    {
        SendUserIDMessage(id);
    }
    for (UWORD slot = 0; slot < kNumberOfUsers; ++slot)
    {
        if (pending[slot])
        {
            SendUserProfileMessage(slot, profiles[slot]);
        }
    }
}

void cUIUserProfileManager::SendUserIDMessage(UWORD id)
{
    if (!IsSlot(id))
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(id));
        return;
    }
    // Without a net part the message is dropped; ActionTick has already cleared the pending flag.
    if (mNetPart == nullptr)
    {
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mNetPart->GetHandle();
    message.mMethod = CURRENT_USER_PARAMETER;
    message.SetLength(0);
    // Two bytes of payload, the same length that NewUserIDMessage requires on receipt.
    message.AppendDataBufferUWORD(id);
    mNetPart->InformOtherObjects(message);
}

void cUIUserProfileManager::SendUserProfileMessage(UWORD id, const cUserProfile& profile)
{
    if (mNetPart == nullptr)
    {
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mNetPart->GetHandle();
    // The slot is carried by the method number alone, so id must be a valid slot; ActionTick
    // passes only such numbers.
    message.mMethod = UWORD(FIRST_PROFILE_PARAMETER + id);
    cUserProfile::PackJVNetMessage(profile, message);
    mNetPart->InformOtherObjects(message);
}

// ---------------------------------------------------------------- messages

void cUIUserProfileManager::EntrypointMessage(cJVNetMessage& message)
{
    // Runs on the thread that delivers messages, so the handlers change only the locked state
    // themselves and post any work on the items. Methods without a handler here go to the base
    // class.
    const UWORD method = message.mMethod;
    if (method == CURRENT_USER_PARAMETER)
    {
        NewUserIDMessage(message);
    }
    else if (method == PREVIOUS_USER_PARAMETER)
    {
        NewPreviousUserIDMessage(message);
    }
    else if (method >= FIRST_PROFILE_PARAMETER && method < FIRST_PROFILE_PARAMETER + kNumberOfUsers)
    {
        NewUserProfileMessage(message, UWORD(method - FIRST_PROFILE_PARAMETER));
    }
    else if (method == PERMISSION_BLOCKED_PARAMETER)
    {
        emit SurfacePermissionBlockedSignal();
    }
    else if (mNetPart != nullptr)
    {
        mNetPart->DefaultMessage(message);
    }
}

void cUIUserProfileManager::NewPreviousUserIDMessage(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, kName))
    {
        return;
    }
    const UWORD id = message.GetDataBufferUWORD(0);
    if (!IsSlot(id) && id != kNoUser)
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(id));
        return;
    }
    QMutexLocker lock(&mDataMutex);
    // Stored without a signal; LoginWillCauseSceneRecall reads it when asked.
    mPreviousUser = id;
}

void cUIUserProfileManager::NewUserIDMessage(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, kName))
    {
        return;
    }
    const UWORD id = message.GetDataBufferUWORD(0);
    if (IsSlot(id) || id == kNoUser)
    {
        UWORD old = kNoUser;
        cUserProfile oldProfile;
        cUserProfile newProfile;
        {
            QMutexLocker lock(&mDataMutex);
            old = mCurrentUser;
            // Taken on both sides of the assignment, so the posted announcement has the old and
            // the new profile as they were at this moment.
            oldProfile = CurrentProfileLocked();
            mCurrentUser = id;
            newProfile = CurrentProfileLocked();
        }
        // The values are captured by copy, because more ids may arrive before the call runs; each
        // change is then announced with its own pair, in order of arrival. Qt discards the call if
        // the manager is deleted first.
        QMetaObject::invokeMethod(
            this, [this, old, id, oldProfile, newProfile] { AnnounceLogin(old, id, oldProfile, newProfile); },
            Qt::QueuedConnection);
        if (mNetPart != nullptr)
        {
            mNetPart->InformOtherObjects(message);
        }
    }
    else
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(id));
    }
    {
        QMutexLocker lock(&mDataMutex);
        // Set for an unknown id as well: an answer has come, and the inquiry would otherwise stay
        // open. A message too short to hold an id returns earlier and does not count.
        mUserIdReceived = true;
    }
    UpdateInquiryComplete();
}

void cUIUserProfileManager::NewUserProfileMessage(const cJVNetMessage& message, UWORD slot)
{
    if (!IsSlot(slot))
    {
        DEBUG_ERR_TRACE("Unknown User ID %d", int(slot));
        return;
    }
    cUserProfile received;
    // Short data, or a name or comment without its NUL: traced there, nothing stored.
    if (!cUserProfile::UnpackJVNetMessage(message, received))
    {
        return;
    }
    cUserProfile old;
    bool isCurrent = false;
    {
        QMutexLocker lock(&mDataMutex);
        old = mProfiles[slot];
        mProfiles[slot] = received;
        isCurrent = slot == mCurrentUser;
        // Marked even when the profile equals the stored one, since the inquiry counts answers,
        // not changes.
        mProfileReceived[slot] = true;
    }
    // A profile equal to the stored one, such as an own edit coming back, posts no signals. It is
    // still passed on to the linked objects below.
    if (old != received)
    {
        QMetaObject::invokeMethod(
            this,
            [this, slot, old, received, isCurrent] {
                // First, so that receivers of the signals after it find the new profile in the
                // item.
                mUsers->at(int(slot))->TakeProfile(received);
                emit UpdateUserPermissionsFrontEnd();
                emit UserProfileChanged(slot);
                emit currentUserChanged(GetCurrentUserProfile());
                if (isCurrent)
                {
                    // isCurrent was settled when the profile was stored, not when this call runs.
                    EmitChangedPermissions(&old, received);
                }
                if (old.IsActive() != received.IsActive())
                {
                    emit NumberOfActiveUsersChanged();
                }
            },
            Qt::QueuedConnection);
    }
    if (mNetPart != nullptr)
    {
        mNetPart->InformOtherObjects(message);
    }
    UpdateInquiryComplete();
}

// Called after each accepted user id or profile; it acts once, when the id and all the profile
// slots have been received, in whatever order they came.
void cUIUserProfileManager::UpdateInquiryComplete()
{
    {
        QMutexLocker lock(&mDataMutex);
        if (mInquiryAnnounced || !mUserIdReceived)
        {
            return;
        }
        for (const bool received : mProfileReceived)
        {
            if (!received)
            {
                return;
            }
        }
        // Set here rather than in the posted call, so that messages arriving before that call runs
        // don't post it again. mInquiryComplete follows only when the call runs, and automatic
        // login waits for that.
        mInquiryAnnounced = true;
    }
    // Behind the profiles' own posts, so the items hold them when it is heard.
    QMetaObject::invokeMethod(
        this,
        [this] {
            mInquiryComplete = true;
            emit UserProfileInquiryComplete();
        },
        Qt::QueuedConnection);
}

void cUIUserProfileManager::SurfacePermissionBlocked()
{
    // Counted even when no popup can be shown because the holder or its proxy doesn't exist.
    ++mBlockedActions;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cNotificationPopupProxy* const proxy = holder != nullptr ? holder->GetNotificationProxy() : nullptr)
    {
        emit proxy->newTimedPopup(tr("Permission denied!"), kPermissionDeniedMilliseconds, kPermissionDeniedPopupId,
                                  cNotificationPopupProxy::Both);
    }
}
