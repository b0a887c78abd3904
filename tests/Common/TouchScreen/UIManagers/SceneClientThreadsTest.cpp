// The scene client as the program runs it: messages handled on the running
// syscall thread, its signals reaching the GUI thread queued and in order,
// while the GUI thread reads the state the syscall thread writes.
#include "tests/Support/SyscallThreadFixture.h"

#include "JVNet/Core/SystemBuilder.h"

#include "Common/TouchScreen/UIManagers/CueListNamesModel.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <chrono>
#include <thread>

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
} // namespace
