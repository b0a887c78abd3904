#pragma once

// The configuration server under test: a manager with a table of users and
// scene names, a configuration file in a temporary folder, and a locked
// transport that keeps what goes to each remote client (the reply worker
// sends from its own thread). Messages are delivered on the test's thread.
#include "CustomController/Global/ConfigManager.h"
#include "CustomController/Global/ReplyWorkerThread.h"
#include "tests/Support/CustomControllerClient.h"
#include "JVNet/QT/NetworkConnection.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class cTestConfigManager : public CustomController::cConfigManager
{
public:
    struct sUser
    {
        std::string mName;
        std::string mPassword;
        bool mActive;
    };
    cTestConfigManager(const QString& path, QMutex* mutex) : cConfigManager(0xFFFF, path, mutex) {}

    bool ParseNewConfig(const QString& path, bool& delayed) override
    {
        const bool parsed = cConfigManager::ParseNewConfig(path, delayed);
        return parsed && !mRefuseConfigs;
    }

    std::string UserName(UWORD i) override { return i < mUsers.size() ? mUsers[i].mName : ""; }
    std::string UserPassword(UWORD i) override { return i < mUsers.size() ? mUsers[i].mPassword : ""; }
    bool UserHasPassword(UWORD i) override { return i < mUsers.size() && !mUsers[i].mPassword.empty(); }
    bool UserIsActive(UWORD i) override { return i < mUsers.size() && mUsers[i].mActive; }
    int NumberOfUserProfiles() const override { return int(mUsers.size()); }
    std::string GetSceneName(UWORD n) const override
    {
        const auto it = mSceneNames.find(n);
        return it != mSceneNames.end() ? it->second : "";
    }

    // A path the table names resolves to its targets; any other to nothing.
    void GetNetObjectNameAndParameter(const std::string& path, UWORD& result,
                                      CustomController::tParamTargets& targets) override
    {
        ++mResolutions;
        targets.clear();
        const auto it = mPaths.find(path);
        if (it == mPaths.end())
        {
            result = 1;
            targets.emplace_back(std::string(), 0);
            return;
        }
        result = 0;
        targets = it->second;
    }

    std::map<std::string, CustomController::tParamTargets> mPaths;
    int mResolutions = 0;
    std::vector<sUser> mUsers{{"Admin", "", true}, {"Bob", "secret", true}, {"Eve", "evil", false}};
    std::map<UWORD, std::string> mSceneNames;
    bool mRefuseConfigs = false;
};

class cLockedRecordingTransport : public cNetworkTransport
{
public:
    void SendNetworkMessage(const cJVNetMessage& message) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mSent.push_back(cRecordingNetworkTransport::Record(message));
    }
    void SendNetworkDatagramMessage(const cJVNetMessage& message) override { SendNetworkMessage(message); }
    UWORD NetworkFindConnection(const char*) override { return 0xFFFF; }

    // The clients messages went to, in the order they went.
    std::vector<std::pair<UWORD, UWORD>> Destinations()
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<std::pair<UWORD, UWORD>> order;
        for (const sReceivedMessage& m : mSent)
        {
            order.emplace_back(m.mConnectionId, m.mDestination);
        }
        return order;
    }
    // What went to one client, oldest first, and forgets it.
    std::vector<sReceivedMessage> Take(UWORD connectionId, UWORD handle)
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<sReceivedMessage> taken;
        for (auto it = mSent.begin(); it != mSent.end();)
        {
            if (it->mConnectionId == connectionId && it->mDestination == handle)
            {
                taken.push_back(*it);
                it = mSent.erase(it);
            }
            else
            {
                ++it;
            }
        }
        return taken;
    }
    size_t CountTo(UWORD connectionId, UWORD handle)
    {
        std::lock_guard<std::mutex> guard(mLock);
        size_t count = 0;
        for (const sReceivedMessage& m : mSent)
        {
            count += m.mConnectionId == connectionId && m.mDestination == handle ? 1 : 0;
        }
        return count;
    }

private:
    std::mutex mLock;
    std::vector<sReceivedMessage> mSent;
};

class cConfigManagerFixture : public cRegistryFixture
{
protected:
    using cManager = CustomController::cConfigManager;

    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetNetworkTransport(&mTransport);
        // Token logins ask the connection table, which these tests never open.
        cNetworkConnection::AllowInstanceOf(false);
        cEventLoggerInterface::SetInstance(&mErrors);
        ASSERT_TRUE(mFolder.isValid());
        mPath = mFolder.filePath("CustomControllerConfig.xml");
    }
    void TearDown() override
    {
        if (mManager)
        {
            mManager->GetReplyWorker()->Quit();
        }
        mManager.reset();
        cEventLoggerInterface::SetInstance(nullptr);
        SetNetworkTransport(nullptr);
        cNetworkConnection::AllowInstanceOf(true);
        cRegistryFixture::TearDown();
    }

    void WriteConfig(const QByteArray& bytes)
    {
        QFile file(mPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(bytes.size(), file.write(bytes));
    }
    QByteArray StoredConfig() const
    {
        QFile file(mPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }
    void MakeManager()
    {
        mManager = std::make_unique<cTestConfigManager>(mPath, &mFileMutex);
        mManager->SetClock([this] { return mNow; });
        DeliverAll();
    }

    // A request from a client on connectionId, delivered at once.
    void Send(UWORD connectionId, UWORD source, UWORD method, const QByteArray& data = QByteArray())
    {
        gRegistryRouter->AddMessageToMessageBuffer(
            MakeMessage(connectionId, source, mManager->GetHandle(), method, data));
        DeliverAll();
    }
    // The only message that went to the client since the last look; method 0xFFFF when none or more.
    sReceivedMessage Answer(UWORD connectionId, UWORD handle)
    {
        std::vector<sReceivedMessage> sent = mTransport.Take(connectionId, handle);
        return sent.size() == 1 ? sent.front() : sReceivedMessage{0, 0, 0, 0xFFFF, QByteArray()};
    }
    bool LogIn(UWORD connectionId, UWORD handle, const std::string& name, const std::string& password)
    {
        Send(connectionId, handle, cManager::M_AUTHENTICATE);
        const sReceivedMessage salt = Answer(connectionId, handle);
        if (salt.mMethod != M_REPLY_OK)
        {
            return false;
        }
        Send(connectionId, handle, cManager::M_AUTHENTICATE_PART_2,
             nCustomControllerClient::LoginProofs(name, password, salt.mData));
        return Answer(connectionId, handle).mMethod == M_REPLY_OK;
    }
    // Waits, delivering, until the client has been sent count messages; false after ten seconds.
    bool WaitForMessages(UWORD connectionId, UWORD handle, size_t count)
    {
        QDeadlineTimer deadline(10000);
        while (mTransport.CountTo(connectionId, handle) < count)
        {
            if (deadline.hasExpired())
            {
                return false;
            }
            DeliverAll();
            QThread::yieldCurrentThread();
        }
        return true;
    }
    // The whole reply document once its chunks have arrived; the chunks are left in chunks.
    bool WaitForDocument(UWORD connectionId, UWORD handle, QByteArray& document,
                         std::vector<QByteArray>* chunks = nullptr)
    {
        std::vector<QByteArray> received;
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired())
        {
            for (const sReceivedMessage& m : mTransport.Take(connectionId, handle))
            {
                if (m.mMethod != M_REPLY_OK)
                {
                    return false;
                }
                received.push_back(m.mData);
            }
            if (nCustomControllerClient::Reassemble(received, document))
            {
                if (chunks != nullptr)
                {
                    *chunks = received;
                }
                return true;
            }
            QThread::yieldCurrentThread();
        }
        return false;
    }
    // Waits until the worker has handled everything queued so far: a full reply to a probe client lands.
    void DrainWorker()
    {
        mManager->GetReplyWorker()->AddFullReplyToQueue(
            MakeMessage(kProbeConnection, mManager->GetHandle(), kProbeHandle, M_REPLY_OK, QByteArray()));
        ASSERT_TRUE(WaitForMessages(kProbeConnection, kProbeHandle, 1));
        mTransport.Take(kProbeConnection, kProbeHandle);
        DeliverAll();
    }

    static constexpr UWORD kProbeConnection = 70;
    static constexpr UWORD kProbeHandle = 999;

    QTemporaryDir mFolder;
    QString mPath;
    QMutex mFileMutex;
    cLockedRecordingTransport mTransport;
    cErrorRecorder mErrors;
    qint64 mNow = 1000;
    std::unique_ptr<cTestConfigManager> mManager;
};
