// The scene client as the program runs it: messages handled on the running
// syscall thread, its signals reaching the GUI thread queued and in order,
// while the GUI thread reads the state the syscall thread writes.
#include "tests/Support/SyscallThreadFixture.h"

#include "JVNet/Core/SystemBuilder.h"

#include "Common/TouchScreen/UIManagers/CueListNamesModel.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "TouchScreen/Forms/Scenes/CueListEditorBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
typedef cSceneManagerIntermediateClient tClient;

QByteArray Words(std::initializer_list<int> words)
{
    QByteArray bytes;
    for (int word : words)
    {
        bytes.append(char((word >> 8) & 0xFF)).append(char(word & 0xFF));
    }
    return bytes;
}

class cSceneClientThreadsTest : public nSyscallTest::cSyscallThreadFixture
{
protected:
    // With a system builder, so that the client's links are asked for as in the program.
    void CreateNetObjects() override
    {
        if (gSystemBuilder == nullptr)
        {
            mBuilder = new cSystemBuilder("JVNet System Builder", 0, 40,
                                          cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                          nullptr);
            gSystemBuilder = mBuilder;
        }
        mClient = std::make_unique<tClient>(&mRoles, &mPopups);
    }
    void DestroyNetObjects() override
    {
        mClient->DestroyDrivers();
        mClient.reset();
        if (mBuilder != nullptr)
        {
            gSystemBuilder = nullptr;
            mBuilder->Unregister();
            delete mBuilder;
            mBuilder = nullptr;
        }
    }
    cSystemBuilder* mBuilder = nullptr;

    void Post(UWORD method, const QByteArray& data)
    {
        std::vector<UBYTE> bytes(data.begin(), data.end());
        gRegistryRouter->PostLocalMessage(nSyscallTest::MakeMessage(mClient->GetHandle(), method, bytes));
    }
    // Turns the GUI thread's event loop until the condition holds, bounded.
    static bool TurnUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + nSyscallTest::kTimeOut;
        while (!condition() && std::chrono::steady_clock::now() < deadline)
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    cUIRoleManager mRoles;
    cNotificationPopupProxy mPopups;
    std::unique_ptr<tClient> mClient;
};

TEST_F(cSceneClientThreadsTest, SignalsFromTheSyscallThreadArriveQueuedAndInOrder)
{
    QStringList lines;
    QList<QThread*> threads;
    QObject receiver;
    auto note = [&](const QString& line)
    {
        lines << line;
        threads << QThread::currentThread();
    };
    QObject::connect(mClient.get(), &tClient::currentSceneIndexChanged, &receiver,
                     [&](int index) { note(QString("Current %1").arg(index)); });
    QObject::connect(mClient.get(), &tClient::cueListSelectedChanged, &receiver,
                     [&](bool on) { note(QString("CueList %1").arg(int(on))); });
    QObject::connect(mClient.get(), &tClient::sceneRecallActiveUpdated, &receiver,
                     [&](bool on) { note(QString("Recall %1").arg(int(on))); });
    QObject::connect(mClient->GetCueListNames(), &cCueListNamesModel::countChanged, &receiver,
                     [&] { note(QString("Names %1").arg(mClient->GetCueListNames()->count())); });

    // The GUI thread reads what the syscall thread writes meanwhile, through the client's lock.
    for (int round = 0; round < 200; ++round)
    {
        Post(tClient::P_INDEXES, Words({round, round, round + 1, round + 1}));
        Post(tClient::P_CUE_LIST, Words({round % 500}) + QByteArray(2 * 499, '\xFF'));
        (void)mClient->GetGoSceneIndex();
        (void)mClient->SceneIndexToNumber(0);
        (void)mClient->getNextSceneRecallName();
    }
    Post(tClient::P_CUE_LIST_SELECTED, QByteArray(1, '\x01'));
    Post(tClient::P_RECALL_STARTED, Words({4}));
    Post(tClient::P_CUE_FILE_ADDED, QByteArray("Act 1\0", 6));
    ASSERT_TRUE(Flush());
    ASSERT_TRUE(TurnUntil([&] { return lines.contains("Names 1"); }));

    const int last = lines.indexOf("Current 199");
    ASSERT_GE(last, 0);
    EXPECT_EQ("Current 0", lines.first());
    EXPECT_EQ(QStringList({"CueList 1", "Recall 1", "Names 1"}), lines.mid(last + 1));
    for (QThread* thread : threads)
    {
        EXPECT_EQ(QThread::currentThread(), thread);
    }
    EXPECT_EQ(199, mClient->GetCurrentSceneIndex());
    EXPECT_EQ(199, mClient->SceneIndexToNumber(0)) << "cue list selected, entry 0 of the last array";
    EXPECT_TRUE(TurnUntil([&] { return mClient->GetCueList()->count() == 1; }));
}

// The cue array as the intermediate sends it: the scenes, then empty entries up to 500.
QByteArray CueArray(std::initializer_list<int> scenes)
{
    return Words(scenes) + QByteArray(2 * (tClient::kNumberOfScenes - int(scenes.size())), '\xFF');
}

// With the intermediate stood in for by an object that keeps what it is sent: the client finds it,
// so its flushes go out and are answered as the test says.
class cSceneClientFlushTest : public cSceneClientThreadsTest
{
protected:
    void CreateNetObjects() override
    {
        mIntermediate = std::make_unique<nSyscallTest::cLockedRecordingObject>(tClient::kIntermediateName, mLog);
        cSceneClientThreadsTest::CreateNetObjects();
    }
    void DestroyNetObjects() override
    {
        cSceneClientThreadsTest::DestroyNetObjects();
        mIntermediate.reset();
    }

    // The scenes of every cue list flushed to the intermediate, in order.
    std::vector<std::vector<int>> Flushed() const { return FlushedIn(mLog->Snapshot()); }
    static std::vector<std::vector<int>> FlushedIn(const std::vector<nSyscallTest::sRecord>& records)
    {
        std::vector<std::vector<int>> lists;
        for (const nSyscallTest::sRecord& record : records)
        {
            if (record.mKind != nSyscallTest::sRecord::MESSAGE || record.mMethod != tClient::M_SET_CUE_LIST)
            {
                continue;
            }
            std::vector<int> scenes;
            for (size_t at = 0; at + 1 < record.mData.size(); at += 2)
            {
                const int scene = (record.mData[at] << 8) | record.mData[at + 1];
                if (scene != 0xFFFF)
                {
                    scenes.push_back(scene);
                }
            }
            lists.push_back(scenes);
        }
        return lists;
    }
    std::vector<int> Model() const
    {
        std::vector<int> scenes;
        for (const cSceneInfo* item : mClient->GetCueList()->toList())
        {
            scenes.push_back(item->GetSceneNumber());
        }
        return scenes;
    }

    std::shared_ptr<nSyscallTest::cRecordLog> mLog = std::make_shared<nSyscallTest::cRecordLog>();
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mIntermediate;
};

// Edits made faster than the intermediate answers: the answer to the first arrives, and is handled
// on the GUI thread, before the later answers have come. The model keeps the edits, so that the
// next edit, or a save, sends them all.
TEST_F(cSceneClientFlushTest, AnAnswerThatALaterFlushOvertookLeavesTheEditsInTheModel)
{
    ASSERT_TRUE(TurnUntil([&] { return mClient->GetPeerHandle() != 0xFFFF; }));
    cCueListEditorBackend editor(mClient.get());
    ASSERT_TRUE(editor.addScene(3));
    ASSERT_TRUE(editor.addScene(9));
    ASSERT_TRUE(editor.addScene(3, 0));
    Post(tClient::P_CUE_LIST, CueArray({3}));
    Post(tClient::P_CUE_FILE_STATUS, QByteArray());
    ASSERT_TRUE(Flush());
    QCoreApplication::processEvents();
    EXPECT_EQ(Model(), std::vector<int>({3, 3, 9}));

    ASSERT_TRUE(editor.addScene(7));
    ASSERT_TRUE(mLog->WaitUntil([](const std::vector<nSyscallTest::sRecord>& records)
                                { return FlushedIn(records).size() == 4; }));
    EXPECT_EQ(Flushed().back(), std::vector<int>({3, 3, 9, 7}));
    Post(tClient::P_CUE_LIST, CueArray({3, 9}));
    Post(tClient::P_CUE_LIST, CueArray({3, 3, 9}));
    Post(tClient::P_CUE_LIST, CueArray({3, 3, 9, 7}));
    EXPECT_TRUE(TurnUntil([&] { return Model() == std::vector<int>({3, 3, 9, 7}); }));

    // All answered, a list the intermediate tells unasked (another screen's edit) is shown.
    Post(tClient::P_CUE_LIST, CueArray({12}));
    EXPECT_TRUE(TurnUntil([&] { return Model() == std::vector<int>({12}); }));
}

// A flush the intermediate never answered (sent before its link was made) holds the rebuilds back
// only until an answer brings the list last flushed.
TEST_F(cSceneClientFlushTest, AnAnswerThatIsTheLastFlushSettlesTheFlushesNeverAnswered)
{
    ASSERT_TRUE(TurnUntil([&] { return mClient->GetPeerHandle() != 0xFFFF; }));
    cCueListEditorBackend editor(mClient.get());
    ASSERT_TRUE(editor.addScene(4));
    ASSERT_TRUE(editor.addScene(5));
    Post(tClient::P_CUE_LIST, CueArray({4, 5}));
    EXPECT_TRUE(TurnUntil([&] { return Model() == std::vector<int>({4, 5}); }));
    Post(tClient::P_CUE_LIST, CueArray({8}));
    EXPECT_TRUE(TurnUntil([&] { return Model() == std::vector<int>({8}); }));
}
} // namespace
