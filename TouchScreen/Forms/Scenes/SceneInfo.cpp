/*
 * Keeps a local copy of one scene's header and signals what changes in it. ReadHeader collects a
 * snapshot from the stage box and surface data under the message-poll lock; the constructor stores
 * that snapshot silently, while UpdateHeader compares it field by field and signals. Edits of
 * name, description and lock go the other way, to the stage box data first, then into the member
 * and out as a signal. Recall state doesn't come from the header but from the client's signals and
 * its last-recalled number.
 */
#include "TouchScreen/Forms/Scenes/SceneInfo.h"

#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "JVNet/Core/Syscall.h"

namespace
{
// A stored text up to its first NUL, as UTF-8.
QString StoredText(const QByteArray& bytes)
{
    // indexOf gives -1 when there is no NUL, and then the whole array is the text. With "Abc", a
    // NUL and leftover bytes, end is 3 and the result "Abc"; a NUL in front gives an empty text.
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}
} // namespace

// Members are set directly, not through the setters, so nothing is signalled and no edit is sent
// while the item is being built. Without a client the item is an empty, unlocked scene that counts
// as allowed, and it follows no signals. mBeingRecalled keeps its default false until the client
// signals a recall.
cSceneInfo::cSceneInfo(UWORD scene, cSceneManagerIntermediateClient* client, QObject* parent)
    : cSceneInfoBase(parent), mClient(client), mScene(scene)
{
    const sHeader header = ReadHeader();
    mName = header.mName;
    mExists = header.mExists;
    mLocked = header.mLocked;
    mFilter = header.mFilter;
    mCrossFade = header.mCrossFadeTime != 0;
    mEmbeddedRecall = header.mEmbeddedRecall;
    mLastRecalled = client != nullptr && client->GetLastSceneRecalled() == scene;
    mAllowed = client == nullptr || client->GetSceneIsAllowed(scene);
    mLastSelected = false;
    mDescription = header.mDescription;
    if (client != nullptr)
    {
        // Having this item as receiver lets Qt drop the connections when either object is
        // destroyed. The last of the three joins signal to signal, so a cancelled recall is passed
        // on by each item, whichever scene was being recalled.
        connect(client, &cSceneManagerIntermediateClient::LastRecalledSceneNumberChangedSignal, this,
                &cSceneInfo::UpdateLastRecalled);
        connect(client, &cSceneManagerIntermediateClient::sceneRecallActiveUpdated, this,
                &cSceneInfo::setBeingRecalled);
        connect(client, &cSceneManagerIntermediateClient::sceneRecallCancelled, this, &cSceneInfo::recallCancelled);
    }
}

// Needs both data objects: if either is null, the default header (empty texts, all flags false,
// time 0) is returned. Name, description, lock and cross-fade time come from the stage box alone,
// while a flag that both sides can hold is true if either has it. A scene with data only on the
// surface therefore exists, but shows the name held by the stage box.
cSceneInfo::sHeader cSceneInfo::ReadHeader() const
{
    sHeader header;
    const cStageBoxSceneManagerIntermediateData* const engine = mClient != nullptr ? mClient->GetStageBoxData() : nullptr;
    const cSurfaceSceneManagerIntermediateData* const surface = mClient != nullptr ? mClient->GetSurfaceData() : nullptr;
    if (engine == nullptr || surface == nullptr)
    {
        return header;
    }
    // The header copies are written on the syscall thread, which holds this lock meanwhile.
    cSyscallMessagesPollLocker pollLock;
    // The texts become QStrings of their own while the lock is held, so the returned header can be
    // used after it is released.
    header.mName = StoredText(engine->GetSceneName(mScene));
    header.mDescription = StoredText(engine->GetSceneDescription(mScene));
    header.mExists = engine->GetSceneExistsWithData(mScene) || surface->GetSceneExistsWithData(mScene);
    header.mLocked = engine->GetSceneLocked(mScene);
    header.mFilter = engine->GetSceneHasFilters(mScene) || surface->GetSceneHasFilters(mScene);
    header.mEmbeddedRecall = engine->GetSceneHasEmbeddedRecalls(mScene) || surface->GetSceneHasEmbeddedRecalls(mScene);
    header.mCrossFadeTime = engine->GetCrossFadeTime(mScene);
    return header;
}

void cSceneInfo::UpdateHeader()
{
    // One snapshot is taken under the lock and the signals go out after it. A directly connected
    // slot that runs on an early signal, such as existsChanged, still sees the old values of the
    // fields handled further down.
    const sHeader header = ReadHeader();
    setExists(header.mExists);
    // Stored directly: setLocked would send a toggle to the scene manager.
    mLocked = header.mLocked;
    emit lockedChanged(mLocked);
    setFilter(header.mFilter);
    setCrossFade(header.mCrossFadeTime != 0);
    setEmbeddedRecall(header.mEmbeddedRecall);
    setLastRecalled(mClient != nullptr && mClient->GetLastSceneRecalled() == mScene);
    UpdateAllowed();
    // The texts are also stored directly: setName and setDescription would write the text just
    // read back into the stage box data.
    if (header.mName != mName)
    {
        mName = header.mName;
        emit nameChanged(mName);
    }
    if (header.mDescription != mDescription)
    {
        mDescription = header.mDescription;
        emit descriptionChanged(mDescription);
    }
}

void cSceneInfo::UpdateAllowed()
{
    // Works without reading the header, so a role change needs no poll lock here. No client means
    // allowed, as in the constructor.
    setAllowed(mClient == nullptr || mClient->GetSceneIsAllowed(mScene));
}

// The item keeps only whether there is a cross-fade, so the time is read from the stage box data
// on each call, and is 0 without it. The factor 0.00390625 is 1/256, so the stored value counts
// 256ths of a second: 256 gives 1000 ms, 384 gives 1500 ms and the largest, 65535, about 255996
// ms.
double cSceneInfo::getCrossFadeTimeInMS() const
{
    UWORD time = 0;
    if (mClient != nullptr && mClient->GetStageBoxData() != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        time = mClient->GetStageBoxData()->GetCrossFadeTime(mScene);
    }
    return double(time) * 1000.0 * 0.00390625;
}

// An unchanged name returns early, so a page that writes back the value it was just told starts no
// loop and sends nothing. Without stage box data the new name is kept in this item alone. If a
// later header read finds a different text, UpdateHeader replaces this one.
void cSceneInfo::setName(QString name)
{
    if (name == mName)
    {
        return;
    }
    if (mClient != nullptr && mClient->GetStageBoxData() != nullptr)
    {
        // The lock ends with this block, so slots connected to nameChanged run without it.
        cSyscallMessagesPollLocker pollLock;
        mClient->GetStageBoxData()->SetSceneName(mScene, name);
    }
    mName = name;
    emit nameChanged(mName);
}

// Takes the same path as setName: compare, write under the lock, store, then signal after the lock
// is released.
void cSceneInfo::setDescription(QString description)
{
    if (description == mDescription)
    {
        return;
    }
    if (mClient != nullptr && mClient->GetStageBoxData() != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mClient->GetStageBoxData()->SetSceneDescription(mScene, description);
    }
    mDescription = description;
    emit descriptionChanged(mDescription);
}

// The data object offers a toggle rather than a set, so the comparison is what makes this a set.
// From false, setLocked(true) toggles once, and a second setLocked(true) returns early; without
// the test it would unlock the scene. This relies on mLocked agreeing with the stored lock, which
// UpdateHeader refreshes.
void cSceneInfo::setLocked(bool locked)
{
    if (locked == mLocked)
    {
        return;
    }
    if (mClient != nullptr && mClient->GetStageBoxData() != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mClient->GetStageBoxData()->ToggleLock(mScene);
    }
    mLocked = locked;
    emit lockedChanged(locked);
}

// Defines a whole setter that signals only on a real change, where the base class signals on every
// call. These setters send nothing to the client, which is why UpdateHeader can pass header values
// through them.
#define SCENE_INFO_COMPARING_SETTER(Setter, Member, Signal)                                                            \
    void cSceneInfo::Setter(bool value)                                                                                \
    {                                                                                                                  \
        if (value != Member)                                                                                           \
        {                                                                                                              \
            Member = value;                                                                                            \
            emit Signal(value);                                                                                        \
        }                                                                                                              \
    }

SCENE_INFO_COMPARING_SETTER(setExists, mExists, existsChanged)
SCENE_INFO_COMPARING_SETTER(setFilter, mFilter, filterChanged)
SCENE_INFO_COMPARING_SETTER(setCrossFade, mCrossFade, crossFadeChanged)
SCENE_INFO_COMPARING_SETTER(setEmbeddedRecall, mEmbeddedRecall, embeddedRecallChanged)
SCENE_INFO_COMPARING_SETTER(setLastRecalled, mLastRecalled, lastRecalledChanged)
SCENE_INFO_COMPARING_SETTER(setAllowed, mAllowed, allowedChanged)
SCENE_INFO_COMPARING_SETTER(setLastSelected, mLastSelected, lastSelectedChanged)

#undef SCENE_INFO_COMPARING_SETTER

void cSceneInfo::setBeingRecalled(bool beingRecalled)
{
    // Every item with a client gets the same signal and picks itself out by number. When scene 12
    // is being recalled, item 12 turns true and item 13 works out false, which it already was, and
    // stays silent. A false argument clears the flag without asking the client.
    const bool being = beingRecalled && mClient != nullptr && mClient->GetSceneBeingRecalled() == int(mScene);
    if (being != mBeingRecalled)
    {
        mBeingRecalled = being;
        emit beingRecalledChanged(being);
    }
}

void cSceneInfo::UpdateLastRecalled(UWORD SceneNumber)
{
    // The comparison also clears the previous holder: when the number goes from 4 to 7, item 4
    // gets false and item 7 true, and the others signal nothing.
    setLastRecalled(SceneNumber == mScene);
}

// Like the three operations below, this changes no field of the item; the outcome shows once
// UpdateHeader reads the header again.
void cSceneInfo::store()
{
    mClient->SceneStoreAll(mScene);
}

void cSceneInfo::deleteScene()
{
    mClient->DeleteScene(mScene);
}

void cSceneInfo::copy()
{
    mClient->Copy(mScene);
}

void cSceneInfo::paste()
{
    mClient->Paste(mScene);
}
