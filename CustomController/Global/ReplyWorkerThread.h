#pragma once

// The thread that reads the custom-controller configuration and sends it: the
// whole file to a sync client, a reduced document to a runner, and the
// scene-change check of the runners, each in chunks of at most 32000 bytes,
// read whole under the file mutex and then sent without it, each chunk once
// the requester's connection has room for it: a file of the upload limit is
// twice what a connection's queue holds.
// The manager feeds it on the syscall thread through a queue under the queue
// mutex; everything else runs on this thread. Owned by the manager, whose
// destructor stops and joins it.
// Locks, in order: the file mutex (shared with the manager's commit), then the
// scene mutex. The queue mutex is never held with another.
#include "CustomController/Global/RunnerInformItem.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>

class QFile;

namespace CustomController
{
struct sQueueItem
{
    virtual ~sQueueItem() = default;
};

struct sReplyQueueItem : sQueueItem
{
    cJVNetMessage mReply;
    bool mFull = false;
    UBYTE mDeviceKind = 0;
    std::string mUserName;
    std::set<int> mHeldResources;
};

struct sSceneChangedQueueItem : sQueueItem
{
    std::list<sRunnerInformItem> mRunners;
    UWORD mSceneNumber = 0xFFFF;
    std::string mSceneName;
    UWORD mSourceHandle = 0xFFFF;
};

// An ended connection: its record of sent layouts goes with it.
struct sForgetConnectionQueueItem : sQueueItem
{
    UWORD mConnectionId = 0xFFFF;
};

class cReplyWorkerThread : public QThread
{
public:
    static constexpr int kChunkSize = 32000;
    // A reader that takes nothing for this long is given up, so that the replies behind it are served.
    static constexpr int kStallLimitMilliseconds = 60000;
    static constexpr int kRoomPollMilliseconds = 5;
    // Replies waiting for one connection; more are refused, so one peer cannot fill memory.
    static constexpr int kMaximumRepliesPerConnection = 8;
    // Names of found units to their IPv4 text; the global unit finder's when not set.
    using tFoundUnits = std::function<QHash<QString, QString>()>;

    cReplyWorkerThread(UWORD sceneNumber, QString configPath, QMutex* fileMutex);
    ~cReplyWorkerThread() override;

    void Quit();
    // Syscall thread. False when the requester already has its fill of waiting replies.
    bool AddFullReplyToQueue(const cJVNetMessage& reply);
    bool AddRunnerReplyToQueue(const cJVNetMessage& reply, UBYTE deviceKind, const std::string& userName,
                               const std::set<int>& heldResources);
    void AddSceneChangedQueueItem(const std::list<sRunnerInformItem>& runners, UWORD sceneNumber,
                                  const std::string& sceneName, UWORD sourceHandle);
    void ForgetConnection(UWORD connectionId);
    void SetCurrentSceneNumberAndName(UWORD sceneNumber, const std::string& sceneName,
                                      const std::list<sRunnerInformItem>& runners, UWORD sourceHandle);
    void SetCurrentScene(UWORD sceneNumber, const std::string& sceneName);
    UWORD GetCurrentSceneNumber() const;
    std::string GetCurrentSceneName() const;
    // Before the first reply is queued: the queue hand-over orders it before the worker reads it.
    void SetFoundUnitsSource(tFoundUnits source) { mFoundUnits = std::move(source); }

    // Worker thread, and tests that drive it without starting it.
    static void SendConfigDataMessage(cJVNetMessage& reply, const QByteArray& data, int chunkIndex,
                                      int lastChunkIndex);
    void SendFullConfigData(cJVNetMessage& reply);
    void SendRunnerConfigData(cJVNetMessage& reply, UBYTE deviceKind, const std::string& userName,
                              const std::set<int>& heldResources);
    // The document in chunks, each sent once the connection has room for it; a fail when the
    // connection goes, stops reading or the worker stops.
    void SendDocument(cJVNetMessage& reply, const QByteArray& document);
    void SendSceneChange(const sSceneChangedQueueItem& item);
    std::list<int> GetMatchingLayoutIndices(const sRunnerInformItem& runner);
    std::list<int> GetCurrentLayoutIndices(const sRunnerInformItem& runner) const;

    static bool GetDataUpToLayouts(QFile& file, QStringList& lines);
    void GetLayoutData(QFile& file, UBYTE deviceKind, const std::string& userName, QByteArray& layoutsText,
                       std::set<int>& resourceIds, std::list<int>& layoutIndices);
    bool DoesLayoutDataMatch(const QByteArray& layout, UBYTE deviceKind, const std::string& userName,
                             int& orientation) const;
    static void AppendResourceIds(const QByteArray& layout, std::set<int>& resourceIds);

protected:
    void run() override;

private:
    using tRunnerKey = std::pair<UWORD, UWORD>;

    bool AddReply(sReplyQueueItem* item);
    // False, having answered, when there is nothing to send.
    bool ReadRunnerDocument(cJVNetMessage& reply, UBYTE deviceKind, const std::string& userName,
                            const std::set<int>& heldResources, QByteArray& document);
    // Until the connection's queue takes bytes more; false when it never will or the worker stops.
    bool AwaitRoom(UWORD connectionId, ULONG bytes);
    void Handle(sQueueItem* item);
    void AddUnitIpAddressesAndRemovePasswords(QStringList& lines) const;
    static qint64 GetResourceSeekPositionsAndLength(QFile& file, std::set<int> ids, std::list<qint64>& positions);
    static void SendFailed(cJVNetMessage& reply);
    static QHash<QString, QString> FoundUnitsOfGlobalFinder();

    QList<sQueueItem*> mQueue;
    mutable QMutex mQueueMutex;
    QWaitCondition mWake;
    bool mStop = false;
    // Replies queued per connection, under the queue mutex.
    std::map<UWORD, int> mQueuedReplies;
    mutable QMutex mSceneMutex;
    UWORD mCurrentSceneNumber;
    std::string mCurrentSceneName;
    QString mConfigPath;
    QMutex* mFileMutex;
    // Worker thread only.
    std::multimap<tRunnerKey, int> mSentLayouts;
    tFoundUnits mFoundUnits;
};
} // namespace CustomController
