// Embedded scene recall: settings and status, workers counted in driven
// ticks, targets resolved through a scripted list of found units, and the
// method sent per kind of unit and role, including the roles no scene manager
// takes and names that two units announce.
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include "Common/QRMSceneStorageManager.h"
#include "StageBox/Core/EmbeddedPatchRecall.h"
#include "StageBox/Core/EmbeddedPatchRecallWorker.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "StageBox/Core/VXIdentification.h"

#include <QHostAddress>

using namespace nEngineNeighbourTest;

namespace
{
// Scene and delay go out as words, high byte first. The name is added without an end, so a caller
// that wants a terminated name appends Bytes({0}) itself.
QByteArray Settings(UWORD scene, UWORD delay, const QByteArray& name)
{
    return Word(scene) + Word(delay) + name;
}

// Layout: version byte, scene word, delay word, name and a closing zero. "Local Unit" therefore
// makes 1 + 2 + 2 + 10 + 1 = 16 bytes. The version can be changed so that a test can send one the
// recall refuses.
QByteArray Status(UWORD scene, UWORD delay, const char* name, int version = 1)
{
    return Bytes({version}) + Word(scene) + Word(delay) + QByteArray(name) + Bytes({0});
}

// The find string matters as much as the name: it decides which box type ConvertNameAddrToHostAddr
// gives the unit, or whether the unit counts as a candidate.
sUnit Unit(const char* address, const char* name, const char* findString)
{
    sUnit unit;
    unit.mAddress = QHostAddress(QString::fromLatin1(address));
    unit.mUnitName = QString::fromLatin1(name);
    unit.mFindString = QString::fromLatin1(findString);
    return unit;
}

class EmbeddedSceneRecallTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mPeer = &Make<cRecordingObject>("Recall Peer", 0);
        mPeer->mPassToBase = false;
        mListener = &Make<cRecordingObject>("Recall Listener", 0x200);
        mListener->mPassToBase = false;
        mRecall = &Make<cEmbeddedPatchRecall>();
        // The source reads mUnits each time it is called, so a test can fill the list after SetUp,
        // as long as it does so before it sends the recall.
        mRecall->SetFoundUnitsSource([this] { return mUnits; });
        Subscribe(*mRecall, kLocalConnection, mListener->GetHandle(), 0x1100, cEmbeddedPatchRecall::BUSY, true);
        // Subscribing brings one inform with the present flag, 0. It is taken here so that
        // BusyInforms later returns just the changes a test causes.
        EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(TakeParameters(*mListener), 0x1100));
    }
    void TearDown() override
    {
        DeleteObjects();
        cEngineNeighbourFixture::TearDown();
    }

    // The store is made before the manager that points to it. DeleteObjects removes the last made
    // first, so the manager goes while its store still exists. Tests that drive a real recall also
    // need mStore, which stays null until this is called.
    cQRMStageBoxSceneManager& MakeSceneManager()
    {
        auto& store = Make<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES);
        mStore = &store;
        return Make<cQRMStageBoxSceneManager>(cQRMStageBoxSceneManager::kName, nullptr, &store);
    }
    // The peer is the sender, so replies to a request collect in mPeer->mReceived.
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), mRecall->GetHandle(), method, data);
    }
    // Taking the informs empties the listener's record, so each call covers just the time since
    // the previous one. An extra call in a test would swallow what a later expectation waits for.
    std::vector<QByteArray> BusyInforms() { return DataOf(TakeParameters(*mListener), 0x1100); }

    QList<sUnit> mUnits;
    cRecordingObject* mPeer = nullptr;
    cRecordingObject* mListener = nullptr;
    cEmbeddedPatchRecall* mRecall = nullptr;
    cQRMSceneStorageManager* mStore = nullptr;
};

TEST_F(EmbeddedSceneRecallTest, ALocalRecallReachesTheSceneManagerForTheRoleAfterItsDelay)
{
    cQRMStageBoxSceneManager& scenes = MakeSceneManager();
    // Role 2 is neither the first nor the last role, so a recall that ignored the role would show
    // up under role 0, which is checked below.
    mRecall->SetRoleID(2);
    Send(cEmbeddedPatchRecall::SET_SETTINGS, Settings(5, 512, "Local Unit") + Bytes({0}));
    Send(M_ALL_GET_CURRENT_STORE, QByteArray());
    ASSERT_EQ(1u, mPeer->mReceived.size());
    const QByteArray status = mPeer->mReceived[0].mData;
    EXPECT_EQ(Status(5, 512, "Local Unit"), status);

    // The reply to the status request is sent back unchanged as the recall, which shows that both
    // messages share one layout.
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, BusyInforms());
    EXPECT_EQ(1u, mRecall->GetNumberOfWorkers());

    int ticks = 0;
    // The limit of 200 is twice the expected wait, so a recall that never arrives fails the
    // expectations below instead of hanging the test.
    while (scenes.GetLastEmbeddedSceneNumberRecalled(2) != 5 && ticks < 200)
    {
        Tick();
        // The scene manager reads the scene on its store's disk worker before it takes the recall.
        mStore->CommitDeferredSaves();
        DeliverAll();
        ++ticks;
    }
    EXPECT_EQ(5, scenes.GetLastEmbeddedSceneNumberRecalled(2));
    // A delay of 512 is 100 ticks. One more is allowed for the tick in which the message is passed
    // on and taken.
    EXPECT_GE(ticks, 100);
    EXPECT_LE(ticks, 101);
    EXPECT_EQ(cQRMStageBoxSceneManager::kNoScene, scenes.GetLastEmbeddedSceneNumberRecalled(0));
    // The flag is still up when the scene manager has taken the recall. It falls within the next
    // two ticks.
    EXPECT_TRUE(BusyInforms().empty());
    Tick();
    Tick();
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, BusyInforms());
    EXPECT_FALSE(mRecall->IsBusy());
    EXPECT_EQ(5, mRecall->GetSetting().mScene) << "a recall leaves the setting as it was";
}

TEST_F(EmbeddedSceneRecallTest, TheDelayCountsWholeTicksOfTwentyMilliseconds)
{
    // The figures fit delay * 50 / 256 rounded down, so 256 is one second. For example, 6 gives
    // 300 / 256 = 1 and 5 gives 250 / 256 = 0. The largest delay has a product of 3276750, far
    // beyond 16 bits, yet must still give 12799.
    const std::pair<UWORD, UWORD> cases[] = {{0, 0}, {5, 0}, {6, 1}, {255, 49}, {256, 50}, {512, 100},
                                             {65535, 12799}};
    for (const auto& entry : cases)
    {
        EXPECT_EQ(entry.second, cEmbeddedPatchRecallWorker::DelayInTicks(entry.first)) << entry.first;
    }
}

TEST_F(EmbeddedSceneRecallTest, TwoRecallsRunSideBySideAndTheFlagFallsWhenBothAreDone)
{
    cQRMStageBoxSceneManager& scenes = MakeSceneManager();
    cRecordingObject& watcher = Make<cRecordingObject>("Scene Watcher", 0x200);
    watcher.mPassToBase = false;
    Subscribe(scenes, kLocalConnection, watcher.GetHandle(), 0x1100, cSceneManager::EMBEDDED_RECALL_STARTED);

    Send(M_ALL_SET_CURRENT_STORE, Status(11, 0, "Local Unit"));
    // A delay of 51 is 2550 / 256 = 9 whole ticks, so the first recall starts well before this one
    // and both fit in the 30 ticks below.
    Send(M_ALL_SET_CURRENT_STORE, Status(12, 51, "Local Unit"));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, BusyInforms()) << "the flag rises once";
    EXPECT_EQ(2u, mRecall->GetNumberOfWorkers());

    std::vector<QByteArray> started;
    for (int tick = 0; tick < 30 && mRecall->IsBusy(); ++tick)
    {
        Tick();
        // The scene manager reads each scene on its store's disk worker before it takes the recall.
        mStore->CommitDeferredSaves();
        DeliverAll();
        for (const QByteArray& data : DataOf(TakeParameters(watcher), 0x1100))
        {
            started.push_back(data);
        }
        // With one scene started, the other worker is still counting, so the flag must not have
        // fallen yet. The check also empties the record, which leaves the final 0 for the
        // expectation after the loop.
        if (started.size() == 1)
        {
            EXPECT_TRUE(BusyInforms().empty()) << "the second is still waiting";
        }
    }
    EXPECT_EQ(std::vector<QByteArray>({Word(11) + Bytes({0}), Word(12) + Bytes({0})}), started);
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, BusyInforms());
}

TEST_F(EmbeddedSceneRecallTest, TheStatusRepliesTheStoredSetting)
{
    Send(cEmbeddedPatchRecall::SET_SETTINGS, Settings(7, 256, "Console 10") + Bytes({0}));
    Send(M_ALL_GET_CURRENT_STORE, QByteArray());
    ASSERT_EQ(1u, mPeer->mReceived.size());
    EXPECT_EQ(M_REPLY_OK, mPeer->mReceived[0].mMethod);
    // One version byte, two words, ten characters and the end make 16.
    EXPECT_EQ(16, mPeer->mReceived[0].mData.size());
    EXPECT_EQ(Bytes({1, 0x00, 0x07, 0x01, 0x00}) + QByteArray("Console 10") + Bytes({0}), mPeer->mReceived[0].mData);
}

TEST_F(EmbeddedSceneRecallTest, BadSettingsAndStatusesChangeNothing)
{
    // A valid setting goes in first, so that any part of a refused message that got through would
    // show as a changed scene or name.
    Send(cEmbeddedPatchRecall::SET_SETTINGS, Settings(3, 100, "Stage Left") + Bytes({0}));
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // The short settings hold 3 bytes where the two words alone need 4. The short status stops
    // halfway through its delay word. Both recall methods check the version, one tried with 2 and
    // the other with 0.
    const sCase cases[] = {
        {"settings too short", cEmbeddedPatchRecall::SET_SETTINGS, Word(9) + Bytes({1}), "Short message"},
        {"status of version 2", M_ALL_SET_CURRENT_STORE, Status(4, 0, "Local Unit", 2), "Mismatched version numbers"},
        {"status too short", M_ALL_SET_CURRENT_STORE, Bytes({1, 0, 4, 0}), "needed"},
        {"recall status of version 0", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(4, 0, "Local Unit", 0),
         "Mismatched version numbers"},
    };
    for (const sCase& entry : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(entry.mMethod, entry.mData); });
        EXPECT_TRUE(Contains(errors, entry.mTrace)) << entry.mWhat << ": " << errors;
        EXPECT_EQ(3, mRecall->GetSetting().mScene) << entry.mWhat;
        EXPECT_STREQ("Stage Left", mRecall->GetSetting().mTargetName) << entry.mWhat;
        EXPECT_FALSE(mRecall->IsBusy()) << entry.mWhat;
    }
    EXPECT_TRUE(BusyInforms().empty());
}

TEST_F(EmbeddedSceneRecallTest, ANameWithoutItsEndIsCutToSixteenCharacters)
{
    // No closing zero is added here. Of the 24 letters the first 16 are kept, and the stored name
    // must still end properly for the string comparison.
    Send(cEmbeddedPatchRecall::SET_SETTINGS, Settings(1, 2, "ABCDEFGHIJKLMNOPQRSTUVWX"));
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", mRecall->GetSetting().mTargetName);

    mUnits = {Unit("192.168.1.20", "ABCDEFGHIJKLMNOP", "QRM Find")};
    Send(M_ALL_SET_CURRENT_STORE, Bytes({1}) + Word(8) + Word(0) + QByteArray("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(1u, mRecall->GetNumberOfWorkers()) << "the cut name names the found unit";
}

TEST_F(EmbeddedSceneRecallTest, TargetsAreResolvedThroughTheFoundUnits)
{
    // Three kinds of repeated name: "Mixer" is shared with a unit whose find string is not taken
    // as a target, so the other wins; "Again" is one address listed twice and counts once; "Twin"
    // has two addresses and is refused.
    mUnits = {
        Unit("10.0.0.1", "Mixer", "CY 6 Find"),   Unit("10.0.0.2", "Mixer", "QRM Find"),
        Unit("10.0.0.3", "FOH", "Trelon Find"),   Unit("10.0.0.4", "Rack", "Pellix Find"),
        Unit("10.0.0.5", "Twin", "Trelon Find"),  Unit("10.0.0.6", "Twin", "QRM Find"),
        Unit("10.0.0.7", "Again", "QRM Find"),    Unit("10.0.0.7", "Again", "QRM Find"),
    };
    struct sCase
    {
        const char* mName;
        eBoxType mType;
        const char* mAddress;
    };
    const sCase cases[] = {
        {"Local Unit", BOX_TYPE_LOCAL, "127.0.0.1"}, {"Mixer", BOX_TYPE_QRM, "10.0.0.2"},
        {"FOH", BOX_TYPE_TRELON, "10.0.0.3"},        {"Rack", BOX_TYPE_PELLIX, "10.0.0.4"},
        {"Again", BOX_TYPE_QRM, "10.0.0.7"},         {"Nobody", BOX_TYPE_NOT_FOUND, ""},
        {"Twin", BOX_TYPE_NOT_FOUND, ""},
    };
    for (const sCase& entry : cases)
    {
        QHostAddress address;
        std::string errors;
        eBoxType type = BOX_TYPE_NOT_FOUND;
        errors = CaptureErrors([&] { type = mRecall->ConvertNameAddrToHostAddr(entry.mName, address); });
        EXPECT_EQ(entry.mType, type) << entry.mName;
        // An empty string makes a null address, so a name that is not resolved must leave the
        // address null.
        EXPECT_EQ(QHostAddress(QString::fromLatin1(entry.mAddress)), address) << entry.mName;
        EXPECT_EQ(std::string(entry.mName) == "Twin", Contains(errors, "both announce the name")) << errors;
    }

    // Neither a unit nobody found nor one two units claim starts a recall.
    for (const char* name : {"Nobody", "Twin"})
    {
        Send(M_ALL_SET_CURRENT_STORE, Status(4, 0, name));
        EXPECT_FALSE(mRecall->IsBusy()) << name;
    }
    EXPECT_TRUE(BusyInforms().empty());
}

TEST_F(EmbeddedSceneRecallTest, ARecallOfThisUnitByItsOwnNameDoesNothing)
{
    auto& identification = Make<cVXIdentification>(nullptr, *mStorage, mFolder.filePath("OstrandUnitName.dat"));
    identification.SetUnitName("FOH Engine");
    // The recall learns this unit's own name through the global pointer. The object belongs to the
    // fixture, so the pointer is cleared at the end of the test, before TearDown deletes what it
    // points to.
    gVXIdentification = &identification;
    mUnits = {Unit("10.0.0.9", "FOH Engine", "Trelon Find"), Unit("10.0.0.3", "Monitors", "Trelon Find")};

    Send(M_ALL_SET_CURRENT_STORE, Status(4, 0, "FOH Engine"));
    EXPECT_FALSE(mRecall->IsBusy());
    Send(M_ALL_SET_CURRENT_STORE, Status(4, 0, "Monitors"));
    EXPECT_TRUE(mRecall->IsBusy()) << "another unit of the family is recalled";
    gVXIdentification = nullptr;
}

TEST_F(EmbeddedSceneRecallTest, ATargetWhoseSceneManagerIsMissingIsGivenUp)
{
    // No scene manager was made, yet the flag still rises: the recall is accepted first and its
    // target is found missing during the ticks that follow.
    Send(M_ALL_SET_CURRENT_STORE, Status(4, 0, "Local Unit"));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, BusyInforms());
    for (int tick = 0; tick < 5 && mRecall->IsBusy(); ++tick)
    {
        Tick();
    }
    EXPECT_FALSE(mRecall->IsBusy());
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, BusyInforms());
}

// The method follows the kind of target and the role; roles that no scene manager takes send nothing.
TEST_F(EmbeddedSceneRecallTest, TheRecallMethodFollowsTheKindOfUnitAndTheRole)
{
    struct sCase
    {
        eBoxType mType;
        UBYTE mRole;
        int mMethod; // -1: nothing is sent
    };
    // Local and Trelon units get 0x1006 plus the role, so role 4 gives 0x100A, and roles above 4
    // are refused. The QRM and Pellix rows expect 0x1006 and 0x1002 with no role added, even for
    // role 9. A target that was not found is refused whatever its role.
    const sCase cases[] = {
        {BOX_TYPE_LOCAL, 0, 0x1006},  {BOX_TYPE_LOCAL, 4, 0x100A},  {BOX_TYPE_TRELON, 2, 0x1008},
        {BOX_TYPE_QRM, 3, 0x1006},    {BOX_TYPE_QRM, 9, 0x1006},    {BOX_TYPE_PELLIX, 4, 0x1002},
        {BOX_TYPE_LOCAL, 5, -1},      {BOX_TYPE_TRELON, 200, -1},   {BOX_TYPE_NOT_FOUND, 0, -1},
    };
    for (const sCase& entry : cases)
    {
        UWORD method = 0;
        bool sent = false;
        const std::string errors =
            CaptureErrors([&] { sent = cEmbeddedPatchRecallWorker::RecallMethod(entry.mType, entry.mRole, method); });
        const std::string what = std::to_string(int(entry.mType)) + " role " + std::to_string(int(entry.mRole));
        EXPECT_EQ(entry.mMethod >= 0, sent) << what;
        // A refusal must leave a trace and a success must leave none.
        EXPECT_EQ(entry.mMethod < 0, !errors.empty()) << what << ": " << errors;
        if (sent)
        {
            EXPECT_EQ(entry.mMethod, method) << what;
        }
    }
}

// Through the real path: a local recall by a role no scene manager takes is traced and sends nothing.
TEST_F(EmbeddedSceneRecallTest, ALocalRecallForARoleBeyondFourSendsNothing)
{
    // A recording object takes the name the worker looks up, so the message itself can be checked
    // without a real scene manager.
    cRecordingObject& target = Make<cRecordingObject>(cEmbeddedPatchRecallWorker::kSceneManagerName, 0);
    target.mPassToBase = false;
    struct sCase
    {
        UBYTE mRole;
        bool mSent;
    };
    for (const sCase& entry : {sCase{3, true}, sCase{5, false}, sCase{255, false}})
    {
        mRecall->SetRoleID(entry.mRole);
        // The capture spans the send and the ticks, so the trace is caught whichever of them
        // raises it.
        const std::string errors = CaptureErrors([&] {
            Send(M_ALL_SET_CURRENT_STORE, Status(21, 0, "Local Unit"));
            for (int tick = 0; tick < 5 && mRecall->IsBusy(); ++tick)
            {
                Tick();
            }
        });
        EXPECT_FALSE(mRecall->IsBusy()) << int(entry.mRole);
        // This must stop the test on a wrong count, because the lines below read the first
        // message.
        ASSERT_EQ(entry.mSent ? 1u : 0u, target.mReceived.size()) << int(entry.mRole);
        if (entry.mSent)
        {
            EXPECT_EQ(0x1006 + entry.mRole, target.mReceived[0].mMethod);
            EXPECT_EQ(Word(21), target.mReceived[0].mData);
        }
        EXPECT_EQ(!entry.mSent, Contains(errors, "has no embedded recall")) << errors;
        // Cleared so that the next role's count starts from zero.
        target.mReceived.clear();
    }
}
} // namespace
