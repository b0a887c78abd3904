/*
 * Gives scene tests a manager that can be driven entirely by messages, with its scenes on disk in
 * a temporary folder and its objects scripted to answer, refuse or stay silent. A client message
 * reaches the manager, which queues its objects by name; their replies carry statuses back, and
 * what the manager sends the client is recorded there. The manager works on one scene at a time,
 * and UpdatemScene swaps another into that working scene, saving pending changes first. Storage is
 * borrowed by pointer, so it must outlive the manager. In the fixture, MakeManager has to run
 * before anything is sent to the manager.
 */
#pragma once

// A small concrete scene manager of the tests' own over a scene folder, the
// net objects that answer it with their status, and a registry fixture that
// holds them. The manager's scene has a four-byte recall filter that travels
// as one message (header 0, filter 1, length 2, data from 3).
#include "Common/Scene.h"
#include "Common/SceneManager.h"
#include "Common/SceneNumber.h"
#include "Common/SceneStorageManagerBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace nSceneManagerTest
{
// Adds four filter bytes to the header and data of cScene. Storage writes them between the header
// and the data without a length of their own, so the count written and the count read back must
// stay equal.
class cTestScene : public cScene
{
public:
    void Reset() override
    {
        cScene::Reset();
        // The manager reuses its scenes after a Reset, so without this the filter of the previous
        // scene would show up in the next one.
        mFilter = QByteArray(4, '\0');
    }
    void StoreRecallFilters(QIODevice& device) override { device.write(mFilter); }
    bool RestoreRecallFilters(QIODevice& device) override
    {
        const QByteArray read = device.read(4);
        // A device near its end returns fewer bytes than asked. The check comes before the
        // assignment, so a failed restore keeps the filter the scene already had.
        if (read.size() != 4)
        {
            return false;
        }
        mFilter = read;
        return true;
    }
    QByteArray mFilter = QByteArray(4, '\0');
};

// One file a scene: the 328-byte header, the filter, then the data.
class cFolderSceneStorage : public cSceneStorageManagerBase
{
public:
    explicit cFolderSceneStorage(const QString& folder) : mFolder(folder) {}

    bool SaveScene(UWORD number, cScene& scene) override
    {
        // Refusing before the file is opened matters: opening with WriteOnly truncates, so a
        // refused save leaves the earlier file as it was.
        if (!Keeps(number) || mFailSaves)
        {
            return false;
        }
        QFile file(Path(number));
        if (!file.open(QIODevice::WriteOnly))
        {
            return false;
        }
        // The header is stored in its message form, which is always 328 bytes. The filter
        // therefore starts at offset 328 and the data at 332, and LoadScene depends on this order.
        cJVNetMessage header;
        scene.mHeader.CreateJVNetMessage(header);
        file.write(reinterpret_cast<const char*>(header.GetDataBuffer()), header.GetLength());
        scene.StoreRecallFilters(file);
        file.write(reinterpret_cast<const char*>(scene.mSceneData.GetData()), scene.mSceneData.GetLength());
        // Counts only saves that got as far as writing; refused ones and those whose file did not
        // open are left out.
        ++mSaves;
        return true;
    }
    bool LoadScene(UWORD number, cScene& scene) override
    {
        QFile file(Path(number));
        if (!Keeps(number) || !file.open(QIODevice::ReadOnly))
        {
            // Callers here mostly ignore the result and go on with the scene, so a failed load has
            // to leave it empty instead of holding what it held before.
            scene.Reset();
            return false;
        }
        const QByteArray header = file.read(cSceneHeader::kMessageLength);
        cJVNetMessage message(UWORD(header.size()));
        std::memcpy(message.GetDataBuffer(), header.constData(), size_t(header.size()));
        scene.mHeader.UnpackJVNetMessage(message);
        scene.RestoreRecallFilters(file);
        // No data length is stored: the data is whatever follows the filter. A file of 400 bytes
        // gives 400 - 328 - 4 = 68 bytes of scene data.
        const QByteArray data = file.readAll();
        scene.mSceneData.SetLength(ULONG(data.size()));
        std::memcpy(scene.mSceneData.GetData(), data.constData(), size_t(data.size()));
        return true;
    }
    // Loads the whole scene into a temporary and copies out its header. The caller's header is
    // overwritten even when the load fails, and then holds the reset values.
    bool LoadSceneHeader(UWORD number, cSceneHeader& header) override
    {
        cTestScene scene;
        const bool loaded = LoadScene(number, scene);
        header = scene.mHeader;
        return loaded;
    }
    // Removing a scene that has no file does nothing, so no check for existence is needed first.
    void DeleteScene(UWORD number) override { QFile::remove(Path(number)); }

    bool Exists(UWORD number) const { return QFile::exists(Path(number)); }
    int mSaves = 0;
    // Every save fails, as on a full or broken disk.
    bool mFailSaves = false;

private:
    // Save and load share this test. Undo, update base and preview are served from the manager's
    // own members, so they need no number here.
    static bool Keeps(UWORD number)
    {
        return sSceneNumber::IsStoredScene(number) || number == sSceneNumber::COPY_BUFFER ||
               number == sSceneNumber::LOOPBACK_SCENE;
    }
    // File names count from one: scene 0 is "Scene 1.dat". The sum is cut back to 16 bits, so
    // 0xFFFF would become "Scene 0.dat".
    QString Path(UWORD number) const { return mFolder + QString("/Scene %1.dat").arg(int(UWORD(number + 1))); }

    QString mFolder;
};

// A scene object: answers 11 with its status (or refuses, or stays silent),
// records the statuses it is sent and answers updates while it tracks changes.
class cStatusObject : public cNetObject
{
public:
    // Steers only the reply to a request for the current status. ANSWER sends OK with the status,
    // REFUSE sends a failure without data, and SILENT sends nothing, which leaves the manager
    // waiting. Replies to updates follow mChanged instead.
    enum eAnswer
    {
        ANSWER,
        REFUSE,
        SILENT,
    };

    // The name must equal one in the manager's object list, since the manager queues its objects
    // by name alone.
    cStatusObject(const char* name, const QByteArray& status) : cNetObject(name, 0), mStatus(status) {}
    ~cStatusObject() override
    {
        // A test may already have taken the object out of the registry, so it is unregistered only
        // if it is still in.
        if (IsRegistered())
        {
            Unregister();
        }
    }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        // A deep copy, because the records are examined long after the message is gone.
        const QByteArray data(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        switch (message.mMethod)
        {
        case M_ALL_GET_CURRENT_STORE:
            // Counted before the answer is chosen, so a silent object still shows that it was
            // asked.
            ++mGets;
            if (mAnswer != SILENT)
            {
                Reply(message, mAnswer == ANSWER ? M_REPLY_OK : M_REPLY_FAIL, mAnswer == ANSWER ? mStatus : "");
            }
            break;
        // Both ways of setting a status go into one list with their method, which keeps their
        // order and lets a test tell them apart. Neither is answered.
        case M_ALL_SET_CURRENT_STORE:
        case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED: mSet.push_back({message.mMethod, data}); break;
        case M_CURRENT_STORE_TRACKING_CHANGES: mTracking.push_back(data); break;
        case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
            mUpdates.push_back({message.mMethod, data});
            // An absolute and a relative update get the same reply, the whole status. With
            // mChanged false the object reports a failure without data, so there is nothing to put
            // into the scene.
            Reply(message, mChanged ? M_REPLY_OK : M_REPLY_FAIL, mChanged ? mStatus : "");
            break;
        default: cNetObject::EntrypointMessage(message); break;
        }
    }

    struct sSent
    {
        UWORD mMethod;
        QByteArray mData;
    };

    QByteArray mStatus;
    eAnswer mAnswer = ANSWER;
    bool mChanged = true;
    int mGets = 0;
    std::vector<sSent> mSet;
    std::vector<QByteArray> mTracking;
    std::vector<sSent> mUpdates;

private:
    // Sends back along the path of the request: same connection, with the requester's handle as
    // destination and this object's as source. The size is narrowed to 16 bits, so a status has to
    // stay below 65536 bytes.
    void Reply(const cJVNetMessage& to, UWORD method, const QByteArray& data)
    {
        cJVNetMessage reply;
        reply.mConnectionId = to.mConnectionId;
        reply.mDestination = to.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = method;
        reply.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(reply);
    }
};

// The concrete manager: its objects are a list of names; undo, update base
// and preview are kept in memory; headers are edited through the store.
class cTestSceneManager : public cSceneManager
{
public:
    // The base is constructed before the members, so the addresses of mWorking and mUpload are
    // handed over while neither scene exists yet. The base constructor may keep these pointers but
    // must not use what they point to.
    cTestSceneManager(cFolderSceneStorage* storage, std::vector<std::string> objects,
                      const char* name = "Test Scene Manager")
        : cSceneManager(name, storage, &mWorking, &mUpload, 64), mObjects(std::move(objects))
    {
        // mLast has no initializer of its own, so its entries would be indeterminate without this
        // loop.
        for (UWORD& scene : mLast)
        {
            scene = sSceneNumber::NO_SCENE;
        }
    }
    ~cTestSceneManager() override = default;

    // Takes an upload as a sequence of messages, with the part number held by the base saying
    // which is due. Parts 0 to 2 each take one message; part 3 takes every further message as
    // data, and nothing in this method moves on from it.
    void SceneUpload(cJVNetMessage& message) override
    {
        const UBYTE part = GetUploadPart();
        if (part == 0)
        {
            // A header that is not accepted does not advance the part, so the filter of a refused
            // upload is never awaited.
            if (ExtractSceneHeader(message))
            {
                // An upload to the current settings carries no filter message, so it goes straight
                // from the header to the length.
                SetUploadPart(GetUploadSceneNumber() == sSceneNumber::CURRENT_SETTINGS ? 2 : 1);
            }
        }
        else if (part == 1)
        {
            ExtractSceneRecallFilters(message);
            SetUploadPart(2);
        }
        else if (part == 2)
        {
            // Taking the length can itself end the upload, hence the second test: a part set after
            // that would make the next upload begin in the middle.
            if (ExtractSceneDataLength(message) && IsUploading())
            {
                SetUploadPart(3);
            }
        }
        else
        {
            ExtractSceneData(message);
        }
    }
    void ExtractSceneRecallFilters(cJVNetMessage& message) override
    {
        mUpload.mFilter = QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()),
                                     std::min<int>(4, message.GetLength()));
    }
    // Preview is on only for a message whose first byte is not zero; a null message, an empty one
    // or a zero byte turns it off. The length is tested before the byte is read.
    void SetPreviewModeStatus(cJVNetMessage* message) override
    {
        const bool on = message != nullptr && message->GetLength() > 0 && message->GetDataBufferUBYTE(0) != 0;
        SetPreviewOwner(on, on ? message->mConnectionId : kNoConnection);
        // Sent after the owner has changed, so whoever asks back already sees the new state. It
        // goes out even if the state is the same as before.
        InformOtherObjectsOfScenePreviewModeStatusChanged();
    }
    void StoreLastSceneNumberRecalled(cJVNetMessage& message) override
    {
        // The message holds the scene in bytes 0 and 1 and the role in byte 2. The remainder keeps
        // any role byte inside the array.
        mLast[message.GetDataBufferUBYTE(2) % kNumberOfRoles] = message.GetDataBufferUWORD(0);
    }
    void SetLastSceneNumberRecalled(UBYTE role, UWORD scene) override
    {
        mLast[role % kNumberOfRoles] = scene;
        // GetLastSceneNumberRecalled follows this role. StoreLastSceneNumberRecalled does not
        // touch it, so a number stored that way for another role shows only through the getter by
        // role.
        mLastRole = role;
    }
    UWORD GetLastSceneNumberRecalledByRole(UBYTE role) override { return mLast[role % kNumberOfRoles]; }
    UWORD GetLastSceneNumberRecalled() override { return mLast[mLastRole]; }
    UBYTE GetLastSceneRecalledRoleID() override { return mLastRole; }
    // One number serves all roles: the role passed in is ignored here and in the getter by role.
    void SetLastEmbeddedSceneNumberRecalled(UBYTE, UWORD scene) override { mLastEmbedded = scene; }
    UWORD GetLastEmbeddedSceneNumberRecalledByRole(UBYTE) override { return mLastEmbedded; }
    UWORD GetLastEmbeddedSceneNumberRecalled() override { return mLastEmbedded; }
    UBYTE GetLastEmbeddedSceneRecalledRoleID() override { return 0; }
    void ResetUndoSceneNumber(cJVNetMessage&) override {}
    void UndoSceneRecall(cJVNetMessage& message) override
    {
        // Undo is an ordinary recall of a special number; UpdatemScene supplies its content from
        // mUndo, filled earlier by CopymSceneToUndoScene.
        SceneRecall(sSceneNumber::UNDO_SCENE, message.GetDataBufferUBYTE(0));
    }
    void AddAllObjectsToSceneQueue(sSceneObjectInfo& info) override
    {
        for (const std::string& name : mObjects)
        {
            // Each entry is a copy of the caller's info, so connection, scene and action carry
            // over and info itself stays unchanged. The queue follows the order of mObjects.
            sSceneObjectInfo entry = info;
            entry.SetObjectName(name.c_str());
            entry.mSendStatus = true;
            entry.mRelative = mRelative;
            AppendToActionQueue(entry);
        }
    }
    void SetRecallFilters(UBYTE role) override { mRecallFilterRoles.push_back(role); }
    // Makes another scene the working one. With stored scenes 3 and 5, and 3 modified, a call for
    // 5 writes mWorking to "Scene 4.dat", loads "Scene 6.dat" into it, takes 5 as the number and
    // clears the modified mark.
    void UpdatemScene(UWORD scene) override
    {
        // Returning early keeps changes that are not saved yet; loading the same scene again would
        // discard them.
        if (scene == GetWorkingSceneNumber())
        {
            return;
        }
        // This must come before the switch overwrites mWorking and before the number changes,
        // because SavemScene writes mWorking under the current number. Changes to the current
        // settings are dropped, not saved.
        if (IsSceneModified() && GetWorkingSceneNumber() != sSceneNumber::CURRENT_SETTINGS)
        {
            SavemScene();
        }
        switch (scene)
        {
        case sSceneNumber::PREVIEW_SCENE: mWorking = mPreview; break;
        case sSceneNumber::UPDATE_BASE: mWorking = mUpdateBase; break;
        case sSceneNumber::UNDO_SCENE: mWorking = mUndo; break;
        case sSceneNumber::CURRENT_SETTINGS: mWorking.Reset(); break;
        // A scene without a file leaves mWorking empty, and its number still becomes the working
        // one.
        default: GetStorage()->LoadScene(scene, mWorking); break;
        }
        SetWorkingSceneNumber(scene);
        SetSceneModified(false);
    }
    bool SavemScene() override { return GetStorage()->SaveScene(GetWorkingSceneNumber(), mWorking); }
    void ResetmScene() override { mWorking.Reset(); }
    void CopymSceneToUndoScene() override { mUndo = mWorking; }
    void CopymSceneToUpdateScene() override { mUpdateBase = mWorking; }
    void CopymSceneToPreviewScene() override { mPreview = mWorking; }
    bool SavemUploadScene(UWORD scene) override { return GetStorage()->SaveScene(scene, mUpload); }
    // Reads from storage and not from mWorking, so changes not yet saved are not sent. A scene
    // without a file goes out as an empty one.
    void SendStoredScene(UWORD scene, UWORD connection, UWORD handle, UWORD method) override
    {
        cTestScene stored;
        GetStorage()->LoadScene(scene, stored);
        Send(stored, connection, handle, method);
    }
    // Its own SetPreviewModeStatus enters and leaves at once.
    void EnterPreviewMode(cJVNetMessage&) override {}
    void LeavePreviewMode(cJVNetMessage*) override {}
    void SendSceneToRemoteSceneManager(UWORD scene, UWORD connection, UWORD handle) override
    {
        cTestScene stored;
        GetStorage()->LoadScene(scene, stored);
        // Uses the upload method, so the receiving manager takes these messages as an upload and
        // needs them in the order Send keeps.
        Send(stored, connection, handle, M_SCENE_UPLOAD);
    }
    void SceneDownload(cJVNetMessage& message) override
    {
        const UWORD scene = message.GetDataBufferUWORD(0);
        if (sSceneNumber::IsStoredScene(scene))
        {
            cTestScene stored;
            GetStorage()->LoadScene(scene, stored);
            Send(stored, message.mConnectionId, message.mSource, M_REPLY_OK);
        }
        else if (scene == sSceneNumber::CURRENT_SETTINGS && IsIdle())
        {
            // The current settings have to be collected from the objects first, and
            // SendCurrentSettings answers later. The requester is noted before the collection
            // starts because that answer is addressed from it.
            SetRequester(message.mConnectionId, message.mSource);
            AddAllObjectsToScene(scene);
        }
        else if (scene == sSceneNumber::CURRENT_SETTINGS)
        {
            // While another action runs, accepting would overwrite the requester that action still
            // has to answer, so the download is refused at once.
            SendSceneReply(M_REPLY_FAIL, message.mConnectionId, message.mSource);
        }
    }
    void SendCurrentSettings() override { Send(mWorking, GetRequesterConnection(), GetRequesterHandle(), M_REPLY_OK); }
    void SceneSetName(UWORD scene, std::string& name) override
    {
        // The text ends at its first NUL. A name over 20 bytes stays whole in the header in memory
        // and is cut only when the header is packed into a message.
        Edit(scene, [&](cSceneHeader& header) { header.mName = QByteArray(name.c_str()); });
    }
    void SceneSetDescription(UWORD scene, std::string& text) override
    {
        Edit(scene, [&](cSceneHeader& header) { header.mDescription = QByteArray(text.c_str()); });
    }
    void SceneSetLocked(UWORD scene, bool locked) override
    {
        Edit(scene, [&](cSceneHeader& header) { header.mLocked = locked; });
    }
    void SceneSetCrossFadeTime(UWORD scene, UWORD time) override
    {
        Edit(scene, [&](cSceneHeader& header) { header.mCrossFadeTime = time; });
    }
    void CopyScene(cJVNetMessage&) override {}
    void PasteScene(cJVNetMessage&) override {}
    void ApplyManualScopeSceneUpdate(cJVNetMessage&, int&) override
    {
        // The first message counts; the second carries the update filter, after which every
        // object of every chosen scene is queued.
        if (GetUploadPart() == 0)
        {
            SetUploadPart(1);
            return;
        }
        SetUploadPart(0);
        // Noted before the loop, which empties the list and would make the later test true every
        // time.
        const bool none = GetUpdateScenes().empty();
        while (!GetUpdateScenes().empty())
        {
            sSceneObjectInfo info;
            info.mRequesterConnectionID = GetRequesterConnection();
            info.mRequesterHandle = GetRequesterHandle();
            info.mSceneNumber = GetUpdateScenes().front();
            info.mAction = MANUAL_SCENE_UPDATE_ACTION;
            GetUpdateScenes().pop_front();
            for (const std::string& name : mObjects)
            {
                info.SetObjectName(name.c_str());
                // Called once for each pair of scene and object: two scenes and three objects give
                // six calls, all of the first scene before the second.
                UpdateObjectInScene(info, mRelative, true);
            }
        }
        if (none)
        {
            // With no scene chosen nothing is queued, so no object reply could ever complete the
            // update; it is ended here instead.
            EndSceneUpdate(M_REPLY_OK);
        }
    }
    // An automatic update compares against what the objects hold now, so their statuses are
    // collected into the base. Other scopes take the scene last recalled by the role as it is
    // stored.
    void StoreUpdateSceneBase(UBYTE role) override
    {
        if (GetUpdateScope() == nSceneUpdate::AUTO)
        {
            AddAllObjectsToScene(sSceneNumber::UPDATE_BASE);
            return;
        }
        // If that role has no stored scene as its last one, the base stays empty instead of
        // keeping the one from an earlier update.
        mUpdateBase.Reset();
        const UWORD last = mLast[role % kNumberOfRoles];
        if (sSceneNumber::IsStoredScene(last))
        {
            GetStorage()->LoadScene(last, mUpdateBase);
        }
    }
    void SceneGetRecallFilters(cJVNetMessage&) override {}
    void SceneSetRecallFilters(cJVNetMessage&) override {}
    void CopyRecallFilters(UWORD, std::vector<UWORD>) override {}

    using cSceneManager::SetRequester;

    // The base holds the address of this scene, so UpdatemScene replaces its content and never the
    // object.
    cTestScene mWorking;
    cTestScene mUpload;
    cTestScene mUndo;
    cTestScene mUpdateBase;
    cTestScene mPreview;
    std::vector<std::string> mObjects;
    // Read when objects are queued, so a change affects later actions and not entries already
    // waiting.
    bool mRelative = false;
    std::vector<UBYTE> mRecallFilterRoles;
    UWORD mLast[kNumberOfRoles];
    UBYTE mLastRole = 0;
    UWORD mLastEmbedded = sSceneNumber::NO_SCENE;

private:
    // Sends header, filter and then data, all with the same method to the same handle. SceneUpload
    // tells the parts apart only by their order, so it must not change.
    void Send(cTestScene& scene, UWORD connection, UWORD handle, UWORD method)
    {
        SendSceneHeader(connection, handle, method, scene.mHeader);
        cJVNetMessage filter;
        filter.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(scene.mFilter.constData()), 4);
        filter.mConnectionId = connection;
        filter.mDestination = handle;
        filter.mSource = GetHandle();
        filter.mMethod = method;
        SyscallSendMessage(filter);
        SendSceneData(connection, handle, method, scene.mSceneData);
    }
    template <typename tChange>
    void Edit(UWORD scene, tChange&& change)
    {
        // The working scene has to be changed in memory. Changing only its file would leave
        // mWorking outdated, and its next save would write the old header back.
        if (scene == GetWorkingSceneNumber())
        {
            change(mWorking.mHeader);
            SavemScene();
            // The save wrote the whole working scene, including changes pending from before, so
            // nothing is left to save.
            SetSceneModified(false);
            return;
        }
        cTestScene stored;
        // A scene without a file loads as empty, so editing its header creates the file.
        GetStorage()->LoadScene(scene, stored);
        change(stored.mHeader);
        GetStorage()->SaveScene(scene, stored);
    }
};

// A scene data part of one record: its length word, the name, its NUL and the status.
inline QByteArray Record(const char* name, const QByteArray& status)
{
    // The length covers name, NUL and status but not its own two bytes. "Gate" with one status
    // byte 9 gives 4 + 1 + 1 = 6, so the record is 0, 6, the four letters, 0, 9.
    const int length = int(std::strlen(name)) + 1 + status.size();
    // The high byte goes first: a length of 300 becomes 1, 44.
    return Bytes({length >> 8, length & 0xFF}) + QByteArray(name) + Bytes({0}) + status;
}

// A registry with a builder, a temporary scene folder, the manager over it and
// its objects, and a client that records what the manager sends it.
class cSceneManagerFixture : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // folder.
        ASSERT_TRUE(mFolder.isValid());
        mStorage = std::make_unique<cFolderSceneStorage>(mFolder.path());
        mClient = std::make_unique<cRecordingObject>("Scene Client", 0x40);
        mClient->mPassToBase = false;
    }
    void TearDown() override
    {
        // The manager goes first, while the storage and objects it works with still exist. Every
        // net object must be gone before the base fixture takes the registry down.
        mManager.reset();
        mObjects.clear();
        mClient.reset();
        // Delivers what is still queued after the destructors, while there is still a registry to
        // handle it.
        DeliverAll();
        cRegistryWithBuilderFixture::TearDown();
    }

    // The manager with objects named "Object 1".. each with status "status N".
    cTestSceneManager& MakeManager(int objects, const char* name = "Test Scene Manager")
    {
        // Meant to be called once in a test: a second call would add objects under names that are
        // already taken.
        std::vector<std::string> names;
        for (int i = 1; i <= objects; ++i)
        {
            names.push_back("Object " + std::to_string(i));
            mObjects.push_back(std::make_unique<cStatusObject>(names.back().c_str(),
                                                               QByteArray("status ") + QByteArray::number(i)));
        }
        mManager = std::make_unique<cTestSceneManager>(mStorage.get(), names, name);
        // Lets the messages caused by creating the objects and the manager run out, so that a test
        // starts from a settled state.
        DeliverAll();
        return *mManager;
    }
    void ToManager(UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(kLocalConnection, mClient->GetHandle(), mManager->GetHandle(), method, data);
    }
    // What the client got, and forgets it.
    std::vector<sReceivedMessage> Take()
    {
        std::vector<sReceivedMessage> received;
        // Swapping with an empty vector hands over the messages and clears the client's list in
        // one step.
        received.swap(mClient->mReceived);
        return received;
    }
    // Subscribes the client, and forgets the manager's housekeeping answer.
    void Listen(UWORD parameter)
    {
        Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), parameter, parameter);
        // This drops everything the client has received so far, not just the answer to the
        // subscription, so earlier messages must be taken before.
        Take();
    }
    // A missing scene and an empty one look alike here; Exists on the storage tells them apart.
    cTestScene Stored(UWORD scene)
    {
        cTestScene loaded;
        mStorage->LoadScene(scene, loaded);
        return loaded;
    }
    // Writes past the manager, so a copy it already holds as its working scene does not change.
    // The save also raises mSaves by one, and it stores nothing while mFailSaves is set.
    void StoreScene(UWORD scene, const QByteArray& data, const QByteArray& name = "Stored", bool locked = false)
    {
        cTestScene s;
        s.mHeader.mName = name;
        s.mHeader.mHasData = !data.isEmpty();
        s.mHeader.mLocked = locked;
        s.mSceneData.SetLength(ULONG(data.size()));
        std::memcpy(s.mSceneData.GetData(), data.constData(), size_t(data.size()));
        mStorage->SaveScene(scene, s);
    }
    static QByteArray DataOf(const cScene& scene)
    {
        return QByteArray(reinterpret_cast<const char*>(scene.mSceneData.GetData()), int(scene.mSceneData.GetLength()));
    }

    // Members are destroyed in reverse order, so the folder is removed only after everything that
    // uses it is gone.
    QTemporaryDir mFolder;
    std::unique_ptr<cFolderSceneStorage> mStorage;
    std::vector<std::unique_ptr<cStatusObject>> mObjects;
    std::unique_ptr<cTestSceneManager> mManager;
    std::unique_ptr<cRecordingObject> mClient;
};
} // namespace nSceneManagerTest
