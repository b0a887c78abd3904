// The surface half of scenes: the 95 objects a store asks, in order; a
// recall's filter handed to the surface and the role rule; the refusals of
// what only the engine half keeps; loading and saving the current scene;
// paste, preview and the manual scene update, on a real scene store in a
// temporary folder with stand-ins for the surface's objects.
#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/SceneManagement/QRMSurfaceSceneManager.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/RecordingEventLogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef cQRMSurfaceSceneManager tManager;

// A surface object of a scene: answers a status ask with version 1 and its value, keeps what it is sent.
class cFakeSceneObject : public cNetObject
{
public:
    // Each fake is given the same list by reference, so names from different objects land in one
    // sequence and the order of asks across objects can be checked.
    cFakeSceneObject(const std::string& name, std::vector<std::string>& asked)
        : cNetObject(name.c_str(), 0), mAsked(asked)
    {
    }
    // Unregistered here, while the vectors of this class still exist, because the base destructor
    // runs only after they are gone.
    ~cFakeSceneObject() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Parameters and methods outside the current-store range go to the base class and are not
        // recorded, so mReceived holds nothing but current-store traffic.
        if (message.mMethod >= PARAMETER_BASE || message.mMethod < M_ALL_SET_CURRENT_STORE ||
            message.mMethod > M_CURRENT_STORE_TRACKING_CHANGES)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        mReceived.push_back(Record(message));
        // Both the plain ask and the absolute update are answered and noted in mAsked. A set
        // message is recorded but gets no reply.
        if (message.mMethod == M_ALL_GET_CURRENT_STORE || message.mMethod == M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE)
        {
            mAsked.push_back(GetName());
            cJVNetMessage reply;
            // The reply goes back over the connection the ask came on, with source and destination
            // swapped.
            reply.mConnectionId = message.mConnectionId;
            reply.mDestination = message.mSource;
            reply.mSource = GetHandle();
            reply.mMethod = M_REPLY_OK;
            // The status is two bytes, version then value: a value of 7 is sent as 01 07. That is
            // why the tests read the value at index 1.
            reply.AppendDataBufferUBYTE(1);
            reply.AppendDataBufferUBYTE(mValue);
            SyscallSendMessage(reply);
        }
    }
    // The statuses it was set with, by method.
    std::vector<QByteArray> SetWith(UWORD method) const { return DataOf(mReceived, method); }

    std::vector<std::string>& mAsked;
    std::vector<sReceivedMessage> mReceived;
    // The setting the object pretends to have. Being set by a recall does not change it, so a test
    // that needs the recalled value in effect has to write it here itself.
    UBYTE mValue = 0;
};

// Keeps the arguments of each call in call order. One recall adds an entry to both mRecallFilters
// and mRecallRoles, so equal indexes belong to the same recall.
class cRecordingSceneEvents : public cSurfaceSceneEvents
{
public:
    void SetRecallFiltersAndRoleID(const cSurfaceSceneSafesOrRecallFilter& filter, UBYTE role) override
    {
        mRecallFilters.push_back(filter);
        mRecallRoles.push_back(role);
    }
    void SetUpdateFilters(const cSurfaceSceneSafesOrRecallFilter& filter) override { mUpdateFilters.push_back(filter); }
    void SetScenePreviewMode(bool on) override { mPreview.push_back(on); }
    // The role the surface claims to have, which a test sets through mRole before it sends a
    // recall.
    UBYTE GetCurrentRoleID() const override { return mRole; }

    std::vector<cSurfaceSceneSafesOrRecallFilter> mRecallFilters;
    std::vector<UBYTE> mRecallRoles;
    std::vector<cSurfaceSceneSafesOrRecallFilter> mUpdateFilters;
    std::vector<bool> mPreview;
    UBYTE mRole = 0;
};

// Counts the file loads of each scene number.
class cCountingStore : public cQRMSceneStorageManager
{
public:
    using cQRMSceneStorageManager::cQRMSceneStorageManager;
    using cQRMSceneStorageManager::LoadScene;
    // Counts the call before loading, so a failed load counts too. The using declaration above
    // keeps the other overloads of the base visible, which this override would otherwise hide.
    bool LoadScene(UWORD number, cScene& scene) override
    {
        ++mLoads[number];
        return cQRMSceneStorageManager::LoadScene(number, scene);
    }
    std::map<UWORD, int> mLoads;
};

// Every object name of the surface half, in the order a store asks them, written out by hand.
std::vector<std::string> ExpectedObjects()
{
    // The parts add up to the 95 objects: 4 here, 32 strips, 2 soft control objects, 3 times 16
    // managers, 8 GPIO managers and 1 RTA control.
    std::vector<std::string> names = {"Channel Left Bank Switcher", "Channel Right Bank Switcher", "LED Brightness",
                                      "MIDI Strip Name Colour Manager"};
    char name[64];
    // Appends count names numbered from 1 and padded to two digits, such as "Surface Strip, MIDI
    // 01" to "Surface Strip, MIDI 32".
    const auto numbered = [&](const char* format, int count) {
        for (int i = 1; i <= count; ++i)
        {
            snprintf(name, sizeof(name), format, i);
            names.push_back(name);
        }
    };
    numbered("Surface Strip, MIDI %02d", 32);
    names.push_back("Surface Soft Controls");
    names.push_back("Soft Rotaries Control Manager");
    numbered("Surface CY6 Manager %02d", 16);
    numbered("Surface CY8 Manager %02d", 16);
    numbered("Surface CY1 Manager %02d", 16);
    numbered("Surface CY GPIO Manager %02d", 8);
    names.push_back("Surface RTA Control");
    return names;
}
} // namespace

// Puts one manager between a real store on a temporary folder, 95 fake objects and a client that
// sends requests and collects the answers. Tests usually give the objects a value, send a request
// and then look at what the objects, the client, the events and the files received.
class SurfaceSceneManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mStore = std::make_unique<cCountingStore>(cQRMSceneStorageManager::SURFACE_SCENES, mFolder.path() + "/");
        cSyscallMessagesPollLocker pollLock;
        for (const std::string& name : ExpectedObjects())
        {
            mObjects[name] = std::make_unique<cFakeSceneObject>(name, mAsked);
        }
        mClient = MakeRecorder("Scene client", 21);
        mManager = std::make_unique<tManager>(tManager::kName, &mEvents, mStore.get());
    }
    void TearDown() override
    {
        {
            // The manager goes first because it was given plain pointers to mEvents and mStore.
            // The inner block lets the poll lock go before the store is destroyed. A test may
            // already have reset the manager and the store itself; resetting an empty pointer does
            // nothing.
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
            mObjects.clear();
            mClient.reset();
        }
        mStore.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Sends as the client, so answers arrive in mClient, and returns after the deferred saves are
    // committed. Tests that hold the disk worker use Deliver instead: committing here would wait
    // for a gate that the same thread still has to open.
    void Send(UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(kLocalConnection, mClient->GetHandle(), mManager->GetHandle(), method, data);
        Settle();
    }
    // Until the manager rests with nothing left to deliver.
    void Settle()
    {
        // Bounded, so a manager that never comes to rest shows up as a failed expectation in the
        // test and not as a hang.
        for (int round = 0; round < 50; ++round)
        {
            DeliverAll();
            // Both conditions are needed, since an idle manager may still have actions queued.
            if (mManager->IsIdle() && mManager->GetActionQueueLength() == 0)
            {
                // A store is answered once its scene is on the disk: the disk worker's notice is
                // queued by then.
                mStore->CommitDeferredSaves();
                // The first pass hands over the disk worker's notice, the second whatever its
                // handling sent on, such as the answer to the client.
                DeliverAll();
                DeliverAll();
                return;
            }
        }
    }
    // Returns the OK and FAIL answers in order and empties everything the client received, other
    // messages included. Payloads or parameters must be read before this call. Some tests call it
    // just to drop the answers to their preparations.
    std::vector<UWORD> Replies()
    {
        std::vector<UWORD> replies;
        for (const sReceivedMessage& message : mClient->mReceived)
        {
            if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
            {
                replies.push_back(message.mMethod);
            }
        }
        mClient->mReceived.clear();
        return replies;
    }
    // Gives all objects a new present setting and forgets what they received, so a later check
    // sees just the messages sent after this call. mAsked is left alone and keeps growing.
    void SetValues(UBYTE value)
    {
        for (auto& object : mObjects)
        {
            object.second->mValue = value;
            object.second->mReceived.clear();
        }
    }
    // The value every object was last set with by method, or -1 for none.
    std::set<int> ValuesSetWith(UWORD method) const
    {
        // Collapsing to a set checks all 95 objects at once: {3} means each of them was last set
        // with 3, while {-1, 3} means at least one was never set.
        std::set<int> values;
        for (const auto& object : mObjects)
        {
            const std::vector<QByteArray> set = object.second->SetWith(method);
            values.insert(set.empty() ? -1 : int(UBYTE(set.back().at(1))));
        }
        return values;
    }
    // Stores the present values and expects one OK. The ASSERT leaves this helper and not the
    // calling test, which goes on after a failure. The client's messages are emptied on the way.
    void Store(UWORD scene)
    {
        Send(tManager::M_STORE_SCENE, Word(scene));
        ASSERT_EQ(Replies(), std::vector<UWORD>{M_REPLY_OK}) << scene;
    }
    // Throws for a name that is not among the 95, so a misspelt name cannot pass unnoticed.
    cFakeSceneObject& Object(const char* name) { return *mObjects.at(name); }

    QTemporaryDir mFolder;
    std::unique_ptr<cCountingStore> mStore;
    std::map<std::string, std::unique_ptr<cFakeSceneObject>> mObjects;
    // Names in the order they were asked, over the whole test unless the test clears it.
    std::vector<std::string> mAsked;
    std::unique_ptr<cRecordingObject> mClient;
    cRecordingSceneEvents mEvents;
    // Declared after the store and the events it points to, so it would also be destroyed before
    // them.
    std::unique_ptr<tManager> mManager;
};

// ---------------------------------------------------------------- store and recall

TEST_F(SurfaceSceneManagerTest, AStoreAsksThe95SurfaceObjectsInTheirOrder)
{
    EXPECT_EQ(tManager::NumberOfSceneObjects(), 95);
    SetValues(7);
    Store(4);
    // Comparing the whole list catches a wrong order, a missing object and one asked twice.
    EXPECT_EQ(mAsked, ExpectedObjects());
    EXPECT_TRUE(QFileInfo::exists(mStore->GetSceneFilePath(4)));
    cSurfaceScene stored;
    ASSERT_TRUE(mStore->LoadScene(4, stored));
    EXPECT_TRUE(stored.mHeader.mHasData);
    // The last strip and, below, the last GPIO manager show that the numbered runs were stored to
    // their ends. A count of 1 also rules out duplicate records.
    EXPECT_EQ(stored.mSceneData.CountRecords("Surface Strip, MIDI 32"), 1);
    EXPECT_EQ(stored.mSceneData.CountRecords("Surface CY GPIO Manager 08"), 1);
}

// A store on a slow disk: while the store's disk worker is held inside the write, messages are
// still delivered and the store is not answered; once the scene is on the disk it is, and a failed
// write is answered as failed with the scene that was there kept.
TEST_F(SurfaceSceneManagerTest, AStoreOnASlowDiskIsAnsweredOnlyOnceItsSceneIsOnTheDisk)
{
    // The store of value 7 runs at full speed and leaves a good file behind, which the held store
    // and the failing one are compared against.
    SetValues(7);
    Store(2);
    const QString path = mStore->GetSceneFilePath(2);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    cHoldGate disk;
    // Read by the hook through a reference. It is changed below only after Settle has committed
    // the earlier save, so the first, held write is not affected.
    bool failWrite = false;
    // Runs on the disk worker just before it writes. Pass blocks there until the gate is opened.
    mStore->SetBeforeWrite([&](UWORD) {
        disk.Pass();
        if (failWrite)
        {
            // A folder with something in it now stands at the path of the deferred save's file, so
            // the worker cannot write that file.
            QDir().mkpath(path + cQRMSceneStorageManager::kDeferredSuffix + "/inside");
        }
    });
    SetValues(9);
    // Delivered without settling, because Settle would wait for the disk while the gate is still
    // shut.
    Deliver(kLocalConnection, mClient->GetHandle(), mManager->GetHandle(), tManager::M_STORE_SCENE, Word(2));
    for (int round = 0; round < 50 && !mManager->IsIdle(); ++round)
    {
        DeliverAll();
    }
    // Makes sure the worker has reached the gate, so the checks below look at a write in progress
    // and not at one that has yet to begin.
    ASSERT_TRUE(disk.WaitForHeld(1));
    // One more pass, so an answer sent too early would already have reached the client.
    DeliverAll();
    EXPECT_TRUE(mManager->IsIdle()) << "the message thread goes on while the disk is held";
    EXPECT_TRUE(Replies().empty()) << "no answer before the scene is on the disk";
    QFile held(path);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    EXPECT_EQ(old, held.readAll()) << "the old scene stays whole until the new one is in place";
    held.close();
    // The gate stays open from here on, so the failing store below runs straight through it.
    disk.Open();
    Settle();
    EXPECT_EQ(Replies(), std::vector<UWORD>{M_REPLY_OK});
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The objects held 7 for the first store and 9 for this one, so the two files must differ.
    EXPECT_NE(old, after.readAll());
    after.close();

    // A write that fails on the disk: answered as failed, the scene of the last store kept.
    failWrite = true;
    const QByteArray stored = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    SetValues(11);
    Send(tManager::M_STORE_SCENE, Word(2));
    EXPECT_EQ(Replies(), std::vector<UWORD>{M_REPLY_FAIL});
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored, kept.readAll());
    // The hook refers to locals of this test and the store outlives them until TearDown, so it has
    // to be removed here.
    mStore->SetBeforeWrite(nullptr);
}

TEST_F(SurfaceSceneManagerTest, ARecallSetsEveryObjectAndHandsTheSceneFilterAndRoleToTheSurface)
{
    SetValues(3);
    Store(9);
    // The scene's filter, set through the manager: strip 2's settings.
    QByteArray filter(274, '\0');
    // Each MIDI strip has two bytes from byte 28 on, settings first and name second. Strip 2 has
    // index 1, so its settings byte is 28 + 2 = 30, read back below as mMIDIStrips[1].
    filter[28 + 2] = 1;
    Send(tManager::M_SET_RECALL_FILTERS, Word(9) + filter);
    // Subscribed to the recall parameter, the recorder shows whether the manager passes a recall
    // on to its subscribers.
    auto relay = MakeRecorder("Engine stand-in", 1);
    Subscribe(*mManager, kLocalConnection, relay->GetHandle(), 0x1000, tManager::RECALL_SCENE);
    // With the objects now at 0, a 3 in the set messages can only have come from the stored scene.
    SetValues(0);
    mEvents.mRole = 0;
    Send(tManager::RECALL_SCENE, Word(9));
    EXPECT_EQ(ValuesSetWith(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED), std::set<int>{3});
    ASSERT_EQ(mEvents.mRecallRoles, std::vector<UBYTE>{0});
    EXPECT_TRUE(mEvents.mRecallFilters[0].mMIDIStrips[1].IsSet(sMIDIStripSceneSafeRecallFilters::STRIP_SETTINGS));
    EXPECT_EQ(mEvents.mRecallFilters[0].AreAnyFiltersSet(), true);
    EXPECT_EQ(DataOf(TakeParameters(*relay), 0x1000), std::vector<QByteArray>{Word(9)}) << "relayed on";
    EXPECT_EQ(mManager->GetLastSceneNumberRecalled(), 9);
    // The local recorder is destroyed under the poll lock, as the fixture's own objects are in
    // TearDown.
    cSyscallMessagesPollLocker pollLock;
    relay.reset();
}

TEST_F(SurfaceSceneManagerTest, ARecallForAnotherRoleThanTheSurfacesIsRefusedAndNotRelayed)
{
    SetValues(5);
    Store(2);
    auto relay = MakeRecorder("Engine stand-in", 5);
    // The role is part of the method number: RECALL_SCENE + 0 to RECALL_SCENE + 4. All five are
    // subscribed, so a relay under a wrong role would be seen too.
    for (UWORD role = 0; role < 5; ++role)
    {
        Subscribe(*mManager, kLocalConnection, relay->GetHandle(), UWORD(0x1000 + role), UWORD(0x1000 + role));
    }
    mEvents.mRole = 1;
    struct sCase
    {
        UWORD mRole;
        bool mRecalled;
    };
    // With the surface at role 1, roles 2 and 4 are refused, its own role 1 is accepted, and role
    // 0 is accepted although it differs.
    for (const sCase& c : {sCase{2, false}, sCase{4, false}, sCase{1, true}, sCase{0, true}})
    {
        SetValues(0);
        const std::string errors = CaptureErrors([&] { Send(UWORD(tManager::RECALL_SCENE + c.mRole), Word(2)); });
        // After a refusal no object has been set, so the set is {-1} and the comparison is false.
        const bool recalled = ValuesSetWith(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED) == std::set<int>{5};
        EXPECT_EQ(recalled, c.mRecalled) << c.mRole;
        // The recorder is emptied by each take, so every round counts just its own relayed recall.
        EXPECT_EQ(TakeParameters(*relay).size(), c.mRecalled ? 1u : 0u) << c.mRole;
        EXPECT_EQ(Contains(errors, "refused"), !c.mRecalled) << errors;
    }
    cSyscallMessagesPollLocker pollLock;
    relay.reset();
}

TEST_F(SurfaceSceneManagerTest, TheCurrentSceneIsLoadedOnceAndSavedBeforeAnotherIsLoaded)
{
    SetValues(1);
    Store(5);
    Store(6);
    // Dropped so that loads made while storing do not count.
    mStore->mLoads.clear();
    // The second call finds scene 5 already loaded and must not read the file again, which leaves
    // the count at 1.
    mManager->UpdatemScene(5);
    mManager->UpdatemScene(5);
    EXPECT_EQ(mStore->mLoads[5], 1);
    EXPECT_EQ(mManager->GetWorkingSceneNumber(), 5);
    // An upload of new contents into the loaded scene is written and the scene loaded afresh next time.
    mManager->UpdatemScene(sSceneNumber::CURRENT_SETTINGS);
    // Switching to the current settings let go of scene 5, so coming back to it reads the file a
    // second time.
    mManager->UpdatemScene(5);
    EXPECT_EQ(mStore->mLoads[5], 2);
    EXPECT_TRUE(mManager->GetCurrentScene().mHeader.mHasData);
}

TEST_F(SurfaceSceneManagerTest, UndoRecallsTheSettingsFromBeforeTheLastRecall)
{
    SetValues(2);
    Store(1);
    // The objects move on to 8 before the recall. This is the state the recall has to keep for the
    // undo, while scene 1 holds 2.
    SetValues(8);
    Send(tManager::RECALL_SCENE, Word(1));
    EXPECT_EQ(ValuesSetWith(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED), std::set<int>{2});
    // The fakes do not take over what they are set with, so the recalled 2 is put in by hand. This
    // also drops the recall's messages, leaving just those of the undo for the check.
    SetValues(2);
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), tManager::LAST_SCENE_RECALLED,
              tManager::LAST_SCENE_RECALLED);
    mClient->mReceived.clear();
    // The single byte is the role: 0 is accepted, and 5 is reported as invalid at the end of the
    // test.
    Send(tManager::M_UNDO_SCENE_RECALL, Bytes({0}));
    EXPECT_EQ(ValuesSetWith(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED), std::set<int>{8});
    EXPECT_EQ(mManager->GetLastSceneNumberRecalled(), 0xFFFF) << "the scene before the last recall: none";
    // The parameter carries the scene number as a word and then the role byte, so no scene with
    // role 0 reads FF FF 00.
    EXPECT_EQ(DataOf(TakeParameters(*mClient), tManager::LAST_SCENE_RECALLED),
              std::vector<QByteArray>{Word(0xFFFF) + Bytes({0})});
    EXPECT_TRUE(Contains(CaptureErrors([&] { Send(tManager::M_UNDO_SCENE_RECALL, Bytes({5})); }), "Invalid Role 5"));
}

// ---------------------------------------------------------------- refusals and bad input

TEST_F(SurfaceSceneManagerTest, WhatOnlyTheEngineHalfKeepsIsRefusedAndChangesNothing)
{
    // Scene 3 gets real contents first, so a refusal cannot simply come from the scene being
    // empty.
    SetValues(4);
    Store(3);
    const QByteArray before = [&] {
        QFile file(mStore->GetSceneFilePath(3));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    const sCase cases[] = {
        {tManager::M_SET_SCENE_NAME, Word(3) + QByteArray("Intro") + QByteArray(1, '\0'),
         "Scene names are not set on surface"},
        {tManager::M_SET_SCENE_DESCRIPTION, Word(3) + QByteArray("Text") + QByteArray(1, '\0'),
         "Scene descriptions are not set on surface"},
        {tManager::M_SET_SCENE_LOCKED, Word(3) + Bytes({1}), "Scene locks are not set on surface"},
        {tManager::M_SET_SCENE_CROSS_FADE_TIME, Word(3) + Word(256), "Scene crossfades are not set on surface"},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
    }
    QFile file(mStore->GetSceneFilePath(3));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One comparison of the whole file after all four requests shows that none of them wrote even
    // a header field.
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(SurfaceSceneManagerTest, BadScenesAndShortFiltersAreRefusedAndChangeNothing)
{
    SetValues(4);
    Store(3);
    const cSurfaceScene before = [&] {
        cSurfaceScene scene;
        mStore->LoadScene(3, scene);
        return scene;
    }();
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    // The first filter is one byte short of 274; the next two are complete but name scene numbers
    // that are not accepted. The last request has one byte where a scene number needs two. The
    // filters are filled with ones, so one wrongly applied to scene 3 would differ from the empty
    // filter it was stored with.
    const sCase cases[] = {
        {tManager::M_SET_RECALL_FILTERS, Word(3) + QByteArray(273, '\x01')},
        {tManager::M_SET_RECALL_FILTERS, Word(500) + QByteArray(274, '\x01')},
        {tManager::M_SET_RECALL_FILTERS, Word(0xFFFE) + QByteArray(274, '\x01')},
        {tManager::M_PASTE_SCENE, Word(3) + Bytes({0})}, // nothing copied yet
        {tManager::M_COPY_SCENE, Word(0xFFFF) + Bytes({0})},
        {tManager::LAST_SCENE_RECALLED, Word(900) + Bytes({0})},
        {tManager::RECALL_SCENE, Bytes({0})},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(c.mMethod, c.mData); });
        // Errors are captured for each case on its own, so a request that is dropped silently
        // fails here and names its method and data.
        EXPECT_FALSE(errors.empty()) << c.mMethod << " " << c.mData.toHex().toStdString();
    }
    cSurfaceScene after;
    ASSERT_TRUE(mStore->LoadScene(3, after));
    EXPECT_EQ(after.mRecallFilter, before.mRecallFilter);
    EXPECT_EQ(after.mSceneData.GetLength(), before.mSceneData.GetLength());
    // Neither the refused copy nor the paste without a copy may leave a copy buffer behind.
    EXPECT_FALSE(QFileInfo::exists(mStore->GetSceneFilePath(sSceneNumber::COPY_BUFFER)));
    EXPECT_EQ(mManager->GetLastSceneNumberRecalled(), 0xFFFF);

    // An upload whose filter part is short is answered as refused and stores nothing.
    Send(tManager::M_SCENE_UPLOAD_START, Word(20));
    cSceneHeader header;
    header.mName = "Up";
    header.mHasData = true;
    cJVNetMessage headerMessage;
    header.CreateJVNetMessage(headerMessage);
    // The parts follow the start in a fixed order, header, filter and then data, and this header
    // is valid.
    Send(tManager::M_SCENE_UPLOAD,
         QByteArray(reinterpret_cast<const char*>(headerMessage.GetDataBuffer()), headerMessage.GetLength()));
    // 10 bytes arrive where the filter needs 274.
    Send(tManager::M_SCENE_UPLOAD, QByteArray(10, '\x01'));
    Send(tManager::M_SCENE_UPLOAD, QByteArray(4, '\0'));
    // The upload as a whole gets exactly one answer, although a further part was sent after the
    // short one.
    EXPECT_EQ(Replies(), std::vector<UWORD>{M_REPLY_FAIL});
    EXPECT_FALSE(QFileInfo::exists(mStore->GetSceneFilePath(20)));
}

// ---------------------------------------------------------------- paste, filters, transfer

TEST_F(SurfaceSceneManagerTest, PastingIntoTheLoadedSceneReloadsItFromTheStore)
{
    SetValues(1);
    Store(3);
    SetValues(2);
    Store(7);
    // Makes scene 7 the loaded scene, so the paste changes the file beneath a copy that the
    // manager holds in memory.
    mManager->UpdatemScene(7);
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), tManager::SCENE_HEADER_CHANGED,
              tManager::SCENE_HEADER_CHANGED);
    Send(tManager::M_COPY_SCENE, Word(3) + Bytes({0}));
    mStore->mLoads.clear();
    mClient->mReceived.clear();
    Send(tManager::M_PASTE_SCENE, Word(7) + Bytes({0}));
    // One load after the paste proves that the manager replaced its copy in memory with the new
    // contents.
    EXPECT_EQ(mStore->mLoads[7], 1);
    cSurfaceScene three;
    ASSERT_TRUE(mStore->LoadScene(3, three));
    EXPECT_EQ(mManager->GetCurrentScene().mSceneData.GetLength(), three.mSceneData.GetLength());
    // Records of both scenes have the same size, so the recall is what tells the contents apart: 1
    // is scene 3's value, while scene 7 held 2 before the paste.
    SetValues(0);
    Send(tManager::RECALL_SCENE, Word(7));
    EXPECT_EQ(ValuesSetWith(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED), std::set<int>{1});
    EXPECT_EQ(DataOf(mClient->mReceived, tManager::SCENE_HEADER_CHANGED).front(), Word(7));
}

TEST_F(SurfaceSceneManagerTest, RecallFiltersAreSetReadAndCopiedWithTheHasFiltersFlag)
{
    SetValues(1);
    Store(0);
    Store(1);
    Store(2);
    QByteArray filter(274, '\0');
    // The last byte of the filter. GPIO units have 16 bytes each from byte 146 on, so unit index
    // 7, bit 15 is 146 + 16 * 7 + 15 = 273, checked below as mGPIOUnits[7].IsSet(15).
    filter[273] = 1;
    Send(tManager::M_SET_RECALL_FILTERS, Word(0) + filter);
    Send(tManager::M_GET_RECALL_FILTERS, Word(0));
    // Exactly one OK is expected, the answer to the read with the same 274 bytes. Setting the
    // filter gives no OK of its own.
    EXPECT_EQ(DataOf(mClient->mReceived, M_REPLY_OK), std::vector<QByteArray>{filter});
    mClient->mReceived.clear();
    // The payload is the source scene 0, the number of targets 2 and then the targets 1 and 2.
    Send(tManager::M_COPY_RECALL_FILTERS, Word(0) + Word(2) + Word(1) + Word(2));
    for (UWORD scene : {0, 1, 2})
    {
        cSurfaceScene stored;
        ASSERT_TRUE(mStore->LoadScene(scene, stored));
        EXPECT_TRUE(stored.mHeader.mHasFilters) << scene;
        EXPECT_TRUE(stored.mRecallFilter.mGPIOUnits[7].IsSet(15)) << scene;
    }
    // An all-zero filter takes the mHasFilters flag away again.
    Send(tManager::M_SET_RECALL_FILTERS, Word(1) + QByteArray(274, '\0'));
    cSurfaceScene cleared;
    ASSERT_TRUE(mStore->LoadScene(1, cleared));
    EXPECT_FALSE(cleared.mHeader.mHasFilters);
}

TEST_F(SurfaceSceneManagerTest, AStoredSceneAndTheCurrentSettingsAreSentAsHeaderFilterAndData)
{
    SetValues(6);
    Store(11);
    Send(tManager::M_SCENE_DOWNLOAD, Word(11));
    std::vector<QByteArray> parts = DataOf(mClient->mReceived, M_REPLY_OK);
    // At least three parts, because the scene data after the header and filter may take more than
    // one message.
    ASSERT_GE(parts.size(), 3u);
    EXPECT_EQ(parts[0].size(), int(cSceneHeader::kMessageLength));
    EXPECT_EQ(parts[1], QByteArray(274, '\0'));
    mClient->mReceived.clear();
    SetValues(9);
    Send(tManager::M_SCENE_DOWNLOAD, Word(sSceneNumber::CURRENT_SETTINGS));
    parts = DataOf(mClient->mReceived, M_REPLY_OK);
    ASSERT_GE(parts.size(), 3u);
    // 95 asks come from the store and 95 from sending the current settings. Sending stored scene
    // 11 asked no object, since that comes from the file.
    EXPECT_EQ(mAsked.size(), 95u * 2);
    EXPECT_EQ(parts[1].size(), 274);
    // Another number: nothing at all.
    mClient->mReceived.clear();
    Send(tManager::M_SCENE_DOWNLOAD, Word(sSceneNumber::UNDO_SCENE));
    EXPECT_TRUE(mClient->mReceived.empty());
}

// ---------------------------------------------------------------- preview

TEST_F(SurfaceSceneManagerTest, LeavingPreviewWithByteOneSetReturnsToTheSettingsFromBeforeIt)
{
    struct sCase
    {
        QByteArray mOff;
        int mValueAfter;
    };
    // Byte 0 turns the mode off and byte 1 chooses what the objects get. If it is set they return
    // to 1, the value from before the preview; if it is 0 or left out they are set with 2, the
    // value they have now.
    for (const sCase& c : {sCase{Bytes({0, 1}), 1}, sCase{Bytes({0, 0}), 2}, sCase{Bytes({0}), 2}})
    {
        SetValues(1);
        mEvents.mPreview.clear();
        Send(tManager::PREVIEW_MODE, Bytes({1}));
        EXPECT_TRUE(mManager->GetPreviewMode());
        EXPECT_EQ(mEvents.mPreview, std::vector<bool>{true});
        // Stands for changes made during the preview and drops any set messages sent on entering
        // it.
        SetValues(2);
        Send(tManager::PREVIEW_MODE, c.mOff);
        EXPECT_FALSE(mManager->GetPreviewMode());
        EXPECT_EQ(mEvents.mPreview, (std::vector<bool>{true, false}));
        EXPECT_EQ(ValuesSetWith(M_ALL_SET_CURRENT_STORE), std::set<int>{c.mValueAfter})
            << c.mOff.toHex().toStdString();
    }
}

// ---------------------------------------------------------------- manual update

TEST_F(SurfaceSceneManagerTest, AManualUpdateOfScenesWithoutDataAnswersAtOnce)
{
    Send(tManager::M_SET_SCENE_UPDATE_MODE, Bytes({1}));
    Send(tManager::M_SET_SCENE_UPDATE_SCOPE, Bytes({0, 0}));
    Replies();
    // The payload is the number of scenes, 2, then scenes 40 and 41, then the filter. The filter
    // names everything, so it is the missing scene data that keeps the objects from being asked.
    Send(tManager::M_APPLY_SCENE_UPDATE, Word(2) + Word(40) + Word(41) + QByteArray(274, '\x01'));
    EXPECT_EQ(Replies(), std::vector<UWORD>{M_REPLY_OK});
    // Scope and mode fall back to none once an update is applied, so another update has to set
    // them again.
    EXPECT_EQ(mManager->GetUpdateScope(), nSceneUpdate::NO_SCOPE);
    EXPECT_EQ(mManager->GetUpdateMode(), nSceneUpdate::NO_MODE);
    EXPECT_TRUE(mAsked.empty());
    // The filter reaches the surface even when no scene could be updated.
    EXPECT_EQ(mEvents.mUpdateFilters.size(), 1u);
}

TEST_F(SurfaceSceneManagerTest, AManualUpdateAsksTheObjectsItsFilterNames)
{
    SetValues(1);
    Store(30);
    mAsked.clear();
    Send(tManager::M_SET_SCENE_UPDATE_MODE, Bytes({1}));
    Send(tManager::M_SET_SCENE_UPDATE_SCOPE, Bytes({0, 0}));
    Replies();
    // MIDI strips start at byte 28 with two bytes each, so strip 3's settings are 28 + 4 = 32. The
    // CY8 controllers start at 92 + 16 = 108, so controller 5 is 112. GPIO units start at 146 with
    // 16 bytes each, so the tenth byte of unit 3 is 146 + 32 + 9 = 187.
    QByteArray filter(274, '\0');
    filter[1] = 1;            // right bank
    filter[28 + 2 * 2] = 1;   // MIDI strip 3's settings
    filter[28 + 2 * 4 + 1] = 1; // strip 5's name only: not asked
    filter[92 + 16 + 4] = 1;  // CY8 controller 5
    filter[146 + 16 * 2 + 9] = 1; // GPIO unit 3, an output
    // The scene was stored with 1, so a record that now holds 5 must have been updated.
    SetValues(5);
    Send(tManager::M_APPLY_SCENE_UPDATE, Word(1) + Word(30) + filter);
    // An update asks in an order of its own: the name colour manager comes after the strip here
    // but before the strips in a store.
    EXPECT_EQ(mAsked, (std::vector<std::string>{"Channel Right Bank Switcher", "Surface Soft Controls",
                                                "Surface Strip, MIDI 03", "MIDI Strip Name Colour Manager",
                                                "Surface CY8 Manager 05", "Surface CY GPIO Manager 03"}));
    EXPECT_EQ(Replies(), std::vector<UWORD>{M_REPLY_OK});
    ASSERT_EQ(mEvents.mUpdateFilters.size(), 1u);
    // Strip 5's name bit is still handed to the surface, although "Surface Strip, MIDI 05" was not
    // asked.
    EXPECT_TRUE(mEvents.mUpdateFilters[0].mMIDIStrips[4].IsSet(1));
    // The objects with their stored status in the request got it; the others an empty request.
    EXPECT_EQ(Object("Surface Soft Controls").SetWith(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE),
              std::vector<QByteArray>{Bytes({1, 1})});
    EXPECT_EQ(Object("Channel Right Bank Switcher").SetWith(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE),
              std::vector<QByteArray>{QByteArray()});
    cSurfaceScene stored;
    ASSERT_TRUE(mStore->LoadScene(30, stored));
    sSceneDataRecord record;
    ASSERT_TRUE(stored.mSceneData.FindRecord("Surface Strip, MIDI 03", record));
    // Strip 3 was named by the filter and takes the new 5; strip 4 below was not and keeps the
    // stored 1.
    EXPECT_EQ(record.mStatus[1], 5);
    ASSERT_TRUE(stored.mSceneData.FindRecord("Surface Strip, MIDI 04", record));
    EXPECT_EQ(record.mStatus[1], 1);
}

// An update of a scene whose store is still held on a slow disk: the update's save is queued
// behind the store's without the message thread waiting, and each is answered, in order, once its
// scene is on the disk; the later one's scene is the one kept.
class SurfaceSceneManagerSlowDiskTest : public SurfaceSceneManagerTest
{
protected:
    void StartUpdating(UWORD scene)
    {
        SetValues(1);
        Store(scene);
        Send(tManager::M_SET_SCENE_UPDATE_MODE, Bytes({1}));
        Send(tManager::M_SET_SCENE_UPDATE_SCOPE, Bytes({0, 0}));
        Replies();
        // The hook is set last, since the Store above settles and would otherwise wait at the shut
        // gate.
        mStore->SetBeforeWrite([this](UWORD) { mDisk.Pass(); });
    }
    void TearDown() override
    {
        // The gate is opened first, because a test left early by a failed ASSERT may have a save
        // waiting there and committing would then never return. The hook uses mDisk, so it is
        // removed only when no save is pending.
        mDisk.Open();
        mStore->CommitDeferredSaves();
        mStore->SetBeforeWrite(nullptr);
        SurfaceSceneManagerTest::TearDown();
    }
    // Delivers until the manager rests, never waiting for the disk.
    void DeliverWhileHeld()
    {
        for (int round = 0; round < 50 && !(mManager->IsIdle() && mManager->GetActionQueueLength() == 0); ++round)
        {
            DeliverAll();
        }
        // A last pass after the manager rests, so that an answer sent too early would be in the
        // client's messages.
        DeliverAll();
    }
    void ApplyUpdate(UWORD scene, UBYTE value)
    {
        QByteArray filter(274, '\0');
        filter[28 + 2 * 2] = 1; // MIDI strip 3's settings
        SetValues(value);
        Deliver(kLocalConnection, mClient->GetHandle(), mManager->GetHandle(), tManager::M_APPLY_SCENE_UPDATE,
                Word(1) + Word(scene) + filter);
        DeliverWhileHeld();
    }
    // Reads the value byte of one record, or gives -1, which no byte can be, if the scene or
    // record is missing. LoadScene also sees a save that is still queued, so this does not prove
    // that a value is on the disk; the tests read the file itself for that.
    int StoredStatus(UWORD scene, const char* record)
    {
        cSurfaceScene stored;
        sSceneDataRecord found;
        if (!mStore->LoadScene(scene, stored) || !stored.mSceneData.FindRecord(record, found))
        {
            return -1;
        }
        return found.mStatus[1];
    }
    cHoldGate mDisk;
};

// An update on a slow disk goes on without the message thread waiting, and is answered once its
// scene is on the disk.
TEST_F(SurfaceSceneManagerSlowDiskTest, AnUpdateIsAnsweredOnlyOnceItsSceneIsOnTheDisk)
{
    StartUpdating(30);
    const QByteArray before = [&] {
        QFile file(mStore->GetSceneFilePath(30));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    ApplyUpdate(30, 5);
    ASSERT_TRUE(mDisk.WaitForHeld(1));
    EXPECT_TRUE(mManager->IsIdle()) << "the update went on while the disk is held";
    EXPECT_TRUE(Replies().empty()) << "no answer before the scene is on the disk";
    QFile held(mStore->GetSceneFilePath(30));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    EXPECT_EQ(before, held.readAll()) << "written by the disk worker, not the message thread";
    // The file still has the old bytes at this point, so the 5 comes from the queued save.
    EXPECT_EQ(StoredStatus(30, "Surface Strip, MIDI 03"), 5) << "read as updated at once";
    mDisk.Open();
    Settle();
    EXPECT_EQ(Replies(), std::vector<UWORD>{M_REPLY_OK});
}

// An update of a scene whose store is still held on a slow disk: the update's save is queued
// behind the store's without the message thread waiting, and each is answered, in order, once its
// scene is on the disk; the later one's scene is the one kept.
TEST_F(SurfaceSceneManagerSlowDiskTest, AnUpdateBehindAStoreHeldOnTheDiskGoesOnAndIsAnsweredOnceDurable)
{
    StartUpdating(30);
    // Three values keep the states apart: 1 is on the disk, 3 is in the held store and 5 in the
    // update behind it.
    SetValues(3);
    Deliver(kLocalConnection, mClient->GetHandle(), mManager->GetHandle(), tManager::M_STORE_SCENE, Word(30));
    DeliverWhileHeld();
    ASSERT_TRUE(mDisk.WaitForHeld(1));

    ApplyUpdate(30, 5);
    EXPECT_TRUE(mManager->IsIdle()) << "the update went on while the disk is held";
    // No write has got past the gate yet, so the update cannot have waited for the store to
    // finish.
    EXPECT_EQ(0, mDisk.Left());
    EXPECT_TRUE(Replies().empty()) << "no answer before the scenes are on the disk";

    mDisk.Open();
    Settle();
    EXPECT_EQ(Replies(), (std::vector<UWORD>{M_REPLY_OK, M_REPLY_OK}));
    EXPECT_EQ(StoredStatus(30, "Surface Strip, MIDI 03"), 5);
    // Strip 4 is not in the update's filter. Its 3 shows that the update was built on the queued
    // store and not on the older file, which held 1.
    EXPECT_EQ(StoredStatus(30, "Surface Strip, MIDI 04"), 3);
}

// Copy, paste and the filter edits on a slow disk: each returns without the message thread waiting,
// the file it changes stays as it was while the disk worker is held, a request after it is answered
// meanwhile, and the change is on the disk once the worker lets go.
TEST_F(SurfaceSceneManagerSlowDiskTest, CopyPasteAndFilterEditsGoOnWhileTheDiskIsHeld)
{
    SetValues(1);
    Store(3);
    SetValues(2);
    Store(7);
    QByteArray filter(274, '\0');
    filter[28 + 2] = 1;
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mData;
        UWORD mWritten;
    };
    // The cases build on each other and must run in this order: scene 7 is copied, pasted into 3,
    // scene 3 then gets a filter, and that filter is copied to 7. mWritten names the scene whose
    // file the request changes.
    const sCase cases[] = {
        {"copy", tManager::M_COPY_SCENE, Word(7) + Bytes({0}), sSceneNumber::COPY_BUFFER},
        {"paste", tManager::M_PASTE_SCENE, Word(3) + Bytes({0}), 3},
        {"set recall filters", tManager::M_SET_RECALL_FILTERS, Word(3) + filter, 3},
        {"copy recall filters", tManager::M_COPY_RECALL_FILTERS, Word(3) + Word(1) + Word(7), 7},
    };
    // A file that does not exist reads as empty, as the copy buffer does before the first case.
    // Its first write therefore still counts as a change.
    const auto bytesOf = [this](UWORD number) {
        QFile file(mStore->GetSceneFilePath(number));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const QByteArray before = bytesOf(c.mWritten);
        // A new gate for each case, because the one before it has been opened. The hook is removed
        // at the end of the round, before its gate goes.
        cHoldGate disk;
        mStore->SetBeforeWrite([&disk](UWORD) { disk.Pass(); });
        Deliver(kLocalConnection, mClient->GetHandle(), mManager->GetHandle(), c.mMethod, c.mData);
        DeliverWhileHeld();
        const bool held = disk.WaitForHeld(1);
        EXPECT_TRUE(held) << "written by the disk worker";
        EXPECT_EQ(before, bytesOf(c.mWritten)) << "not written by the message thread";
        Deliver(kLocalConnection, mClient->GetHandle(), mManager->GetHandle(), tManager::M_GET_RECALL_FILTERS,
                Word(3));
        DeliverWhileHeld();
        // One answer in all, and it belongs to the filter read: the copy, paste or filter edit
        // before it gives none.
        EXPECT_EQ(Replies(), std::vector<UWORD>{M_REPLY_OK}) << "delivered while the disk is held";
        disk.Open();
        EXPECT_TRUE(mStore->CommitDeferredSaves());
        DeliverAll();
        mStore->SetBeforeWrite(nullptr);
        EXPECT_NE(before, bytesOf(c.mWritten)) << "on the disk once the worker let go";
    }
    cSurfaceScene pasted;
    ASSERT_TRUE(mStore->LoadScene(3, pasted));
    EXPECT_EQ(StoredStatus(3, "Surface Strip, MIDI 03"), 2) << "scene 7's contents, pasted into 3";
    // The filter was set after the paste, so it must still be there beside the pasted contents.
    EXPECT_TRUE(pasted.mRecallFilter.mMIDIStrips[1].IsSet(sMIDIStripSceneSafeRecallFilters::STRIP_SETTINGS));
}

// A store let go under the poll lock, as an owner does at its end, does not wait for its disk there:
// the save it still had is put in place as soon as the lock is let go.
TEST_F(SurfaceSceneManagerTest, AStoreLetGoUnderThePollLockPutsItsSavesInPlaceOnceTheLockIsLetGo)
{
    SetValues(1);
    Store(3);
    const QString path = mStore->GetSceneFilePath(3);
    const auto bytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    cHoldGate disk;
    mStore->SetBeforeWrite([&disk](UWORD) { disk.Pass(); });
    SetValues(2);
    Deliver(kLocalConnection, mClient->GetHandle(), mManager->GetHandle(), tManager::M_STORE_SCENE, Word(3));
    for (int round = 0; round < 50 && !mManager->IsIdle(); ++round)
    {
        DeliverAll();
    }
    ASSERT_TRUE(disk.WaitForHeld(1));
    {
        cSyscallMessagesPollLocker pollLock;
        // The manager holds a pointer to the store, so it has to go first.
        mManager.reset();
        mStore.reset();
        // The worker is still held at the gate after both have been destroyed. Had the store's end
        // waited for it, this line would not be reached, as the gate is opened only below.
        EXPECT_EQ(0, disk.Left()) << "the store's end did not wait for the disk under the lock";
        EXPECT_EQ(before, bytes());
        disk.Open();
    }
    // The lock's end has let the pending write finish, so one pass through the gate is counted.
    EXPECT_EQ(1, disk.Left());
    EXPECT_NE(before, bytes()) << "the pending save is on the disk once the lock is let go";
    // A new store on the same folder knows nothing of the earlier one's queue, so the value 2 must
    // come from the file.
    cQRMSceneStorageManager again(cQRMSceneStorageManager::SURFACE_SCENES, mFolder.path() + "/");
    cSurfaceScene stored;
    ASSERT_TRUE(again.LoadScene(3, stored));
    sSceneDataRecord record;
    ASSERT_TRUE(stored.mSceneData.FindRecord("Surface Strip, MIDI 03", record));
    EXPECT_EQ(record.mStatus[1], 2);
}

// ---------------------------------------------------------------- logs

TEST_F(SurfaceSceneManagerTest, RecallsAndDeletesAreLoggedWithTheSceneNumberFromOne)
{
    cRecordingEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    SetValues(1);
    Store(0);
    Send(tManager::RECALL_SCENE, Word(0));
    Send(tManager::M_UNDO_SCENE_RECALL, Bytes({0}));
    Send(tManager::RECALL_SCENE, Word(sSceneNumber::CURRENT_SETTINGS));
    Send(tManager::M_DELETE_SCENE, Word(0));
    // The fixture's logger is put back before the local one goes out of scope.
    cEventLoggerInterface::SetInstance(&mErrors);
    // Scene number 0 appears as 1 in the log, for the recall here and for the delete below.
    EXPECT_EQ(logger.Count("Surface Scene Recall: 1"), 1u);
    EXPECT_EQ(logger.Count("Undo Scene Recall"), 1u);
    EXPECT_EQ(logger.Count("Surface Scene Recall: 65535"), 0u) << "the current settings are never logged";
    EXPECT_EQ(logger.Count("Surface Scene Deleted: 1"), 1u);
}
