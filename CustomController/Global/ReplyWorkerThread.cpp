/*
 * Sends configuration documents and scene changes from a thread of its own, so that slow readers
 * do not hold up the callers. Callers put items on mQueue under mQueueMutex and wake run, which
 * takes them in order and hands each to Handle without the lock. A configuration reply is first
 * read whole under the file mutex, then sent in numbered chunks as the connection makes room. The
 * current scene has a separate mutex, so asking for it does not wait for the queue. Quit ends the
 * loop once the queue is empty and also cuts short any wait for room.
 */
#include "CustomController/Global/ReplyWorkerThread.h"

#include "CustomController/Global/ConfigFormat.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/MultiUnitFinder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMutexLocker>

#include <algorithm>
#include <memory>

namespace CustomController
{
namespace
{
// Locks the file mutex when there is one.
class cOptionalLocker
{
public:
    // A null mutex means no locking at all. The mutex is borrowed and must outlive the locker.
    explicit cOptionalLocker(QMutex* mutex) : mMutex(mutex)
    {
        if (mMutex != nullptr)
        {
            mMutex->lock();
        }
    }
    ~cOptionalLocker()
    {
        if (mMutex != nullptr)
        {
            mMutex->unlock();
        }
    }
    // A copy would unlock the same mutex a second time.
    cOptionalLocker(const cOptionalLocker&) = delete;
    cOptionalLocker& operator=(const cOptionalLocker&) = delete;

private:
    QMutex* mMutex;
};

// What a chunk's frame needs on the queue beyond its bytes: its index words, the frame's header
// and what the queue charges for holding it, with room to spare.
constexpr ULONG kChunkFrameMargin = 128;
} // namespace

// fileMutex may be null, in which case the file is read without a lock. The thread does not own
// it.
cReplyWorkerThread::cReplyWorkerThread(UWORD sceneNumber, QString configPath, QMutex* fileMutex)
    : mCurrentSceneNumber(sceneNumber), mConfigPath(std::move(configPath)), mFileMutex(fileMutex)
{
}

// Waits for run to finish before the members it uses are destroyed. Items can still be left if the
// thread was never started or if they were added after run returned; they are deleted unsent.
cReplyWorkerThread::~cReplyWorkerThread()
{
    Quit();
    wait();
    if (!mQueue.isEmpty())
    {
        DEBUG_ERR_TRACE("Queue not empty on destruction");
        qDeleteAll(mQueue);
        mQueue.clear();
    }
}

// The flag is set under the queue mutex, so the wake cannot fall between the worker's test of
// mStop and its wait. The same condition wakes both an idle run and AwaitRoom.
void cReplyWorkerThread::Quit()
{
    QMutexLocker locker(&mQueueMutex);
    mStop = true;
    mWake.wakeAll();
}

// Takes ownership of the item in either case: a refused one is deleted on return, so the caller
// must not touch it after the call. False means that the connection already has
// kMaximumRepliesPerConnection replies waiting. The reply now being sent does not count, since run
// lowers the count when it takes the item.
bool cReplyWorkerThread::AddReply(sReplyQueueItem* item)
{
    std::unique_ptr<sReplyQueueItem> owned(item);
    QMutexLocker locker(&mQueueMutex);
    int& queued = mQueuedReplies[item->mReply.mConnectionId];
    if (queued >= kMaximumRepliesPerConnection)
    {
        DEBUG_ERR_TRACE("Too many replies waiting for connection %d", int(item->mReply.mConnectionId));
        return false;
    }
    ++queued;
    // Ownership passes to the queue; run deletes the item after handling it.
    mQueue.append(owned.release());
    mWake.wakeAll();
    return true;
}

bool cReplyWorkerThread::AddFullReplyToQueue(const cJVNetMessage& reply)
{
    auto* item = new sReplyQueueItem;
    item->mReply = reply;
    item->mFull = true;
    return AddReply(item);
}

bool cReplyWorkerThread::AddRunnerReplyToQueue(const cJVNetMessage& reply, UBYTE deviceKind,
                                               const std::string& userName, const std::set<int>& heldResources)
{
    auto* item = new sReplyQueueItem;
    item->mReply = reply;
    item->mDeviceKind = deviceKind;
    item->mUserName = userName;
    item->mHeldResources = heldResources;
    return AddReply(item);
}

// Scene changes still waiting are removed first, so only the newest is sent: with scenes 4 and 5
// queued, adding 6 leaves just 6, at the end of the queue. A change that run has already taken is
// not affected. The reply counts stay right because only reply items are counted.
void cReplyWorkerThread::AddSceneChangedQueueItem(const std::list<sRunnerInformItem>& runners, UWORD sceneNumber,
                                                  const std::string& sceneName, UWORD sourceHandle)
{
    auto* item = new sSceneChangedQueueItem;
    item->mRunners = runners;
    item->mSceneNumber = sceneNumber;
    item->mSceneName = sceneName;
    item->mSourceHandle = sourceHandle;
    QMutexLocker locker(&mQueueMutex);
    for (auto it = mQueue.begin(); it != mQueue.end();)
    {
        if (dynamic_cast<sSceneChangedQueueItem*>(*it) != nullptr)
        {
            delete *it;
            it = mQueue.erase(it);
        }
        else
        {
            ++it;
        }
    }
    mQueue.append(item);
    mWake.wakeAll();
}

// Queued instead of erased on the spot, so that mSentLayouts is edited on the worker thread and
// replies queued earlier, which can still add entries for this connection, are dealt with first.
void cReplyWorkerThread::ForgetConnection(UWORD connectionId)
{
    auto* item = new sForgetConnectionQueueItem;
    item->mConnectionId = connectionId;
    QMutexLocker locker(&mQueueMutex);
    mQueue.append(item);
    mWake.wakeAll();
}

void cReplyWorkerThread::SetCurrentScene(UWORD sceneNumber, const std::string& sceneName)
{
    QMutexLocker locker(&mSceneMutex);
    mCurrentSceneNumber = sceneNumber;
    mCurrentSceneName = sceneName;
}

// The scene is stored before the notice is queued, so it is already current when runners hear of
// it. The two mutexes are taken one after the other, never nested.
void cReplyWorkerThread::SetCurrentSceneNumberAndName(UWORD sceneNumber, const std::string& sceneName,
                                                      const std::list<sRunnerInformItem>& runners,
                                                      UWORD sourceHandle)
{
    SetCurrentScene(sceneNumber, sceneName);
    AddSceneChangedQueueItem(runners, sceneNumber, sceneName, sourceHandle);
}

UWORD cReplyWorkerThread::GetCurrentSceneNumber() const
{
    QMutexLocker locker(&mSceneMutex);
    return mCurrentSceneNumber;
}

std::string cReplyWorkerThread::GetCurrentSceneName() const
{
    QMutexLocker locker(&mSceneMutex);
    return mCurrentSceneName;
}

// The queue mutex is held except while waiting and while handling an item. mStop is looked at only
// when the queue is empty, so items queued before Quit are still handled, though a reply that
// would have to wait for room then fails.
void cReplyWorkerThread::run()
{
    mQueueMutex.lock();
    for (;;)
    {
        while (mQueue.isEmpty())
        {
            if (mStop)
            {
                mQueueMutex.unlock();
                return;
            }
            mWake.wait(&mQueueMutex);
            if (mStop && mQueue.isEmpty())
            {
                mQueueMutex.unlock();
                return;
            }
        }
        sQueueItem* item = mQueue.takeFirst();
        if (auto* reply = dynamic_cast<sReplyQueueItem*>(item))
        {
            --mQueuedReplies[reply->mReply.mConnectionId];
        }
        // Must be released before Handle: AwaitRoom locks the same mutex, which would deadlock
        // here, and callers could not add items during a long send.
        mQueueMutex.unlock();
        Handle(item);
        delete item;
        mQueueMutex.lock();
    }
}

void cReplyWorkerThread::Handle(sQueueItem* item)
{
    if (auto* reply = dynamic_cast<sReplyQueueItem*>(item))
    {
        if (reply->mFull)
        {
            SendFullConfigData(reply->mReply);
        }
        else
        {
            SendRunnerConfigData(reply->mReply, reply->mDeviceKind, reply->mUserName, reply->mHeldResources);
        }
    }
    else if (auto* scene = dynamic_cast<sSceneChangedQueueItem*>(item))
    {
        SendSceneChange(*scene);
    }
    else if (auto* forget = dynamic_cast<sForgetConnectionQueueItem*>(item))
    {
        for (auto it = mSentLayouts.begin(); it != mSentLayouts.end();)
        {
            // erase returns the following entry, so the iterator stays valid on either branch.
            it = it->first.first == forget->mConnectionId ? mSentLayouts.erase(it) : std::next(it);
        }
    }
}

// Writes the chunk's index at byte 0, the last index at byte 2 and the data from byte 4. The same
// message object is refilled for each chunk, and its address fields stay as the caller set them.
// Empty data with indices 0 and 0 makes a complete but empty document.
void cReplyWorkerThread::SendConfigDataMessage(cJVNetMessage& reply, const QByteArray& data, int chunkIndex,
                                               int lastChunkIndex)
{
    reply.SetLength(UWORD(data.size() + 4));
    reply.SetDataBufferUWORD(UWORD(chunkIndex), 0);
    reply.SetDataBufferUWORD(UWORD(lastChunkIndex), 2);
    std::copy(data.constData(), data.constData() + data.size(), reply.GetDataBuffer() + 4);
    SyscallSendMessage(reply);
}

// Reuses the reply, so the length is reset to drop the bytes of a chunk sent before. It can follow
// chunks already delivered, in which case the receiver has only part of the document.
void cReplyWorkerThread::SendFailed(cJVNetMessage& reply)
{
    reply.mMethod = M_REPLY_FAIL;
    reply.SetLength(0);
    SyscallSendMessage(reply);
}

// Blocks until the connection can queue the given bytes. True means go ahead, at once for the
// local connection or when the room is unknown. False means the connection is closed, has stalled
// or the thread is stopping. The queue mutex must not be held by the caller.
bool cReplyWorkerThread::AwaitRoom(UWORD connectionId, ULONG bytes)
{
    if (connectionId == kLocalConnection)
    {
        return true;
    }
    QDeadlineTimer stall(kStallLimitMilliseconds);
    ULONGLONG before = 0;
    for (;;)
    {
        const ULONGLONG room = NetworkTransmitRoom(connectionId);
        if (room == cNetworkTransport::kRoomUnknown || (room != cNetworkTransport::kConnectionClosed && room >= bytes))
        {
            return true;
        }
        if (room == cNetworkTransport::kConnectionClosed)
        {
            DEBUG_ERR_TRACE("Connection %d takes no more of the custom controller configuration", int(connectionId));
            return false;
        }
        // Any room the reader makes is progress: only a reader that takes nothing for the whole limit is given up.
        if (room != before)
        {
            before = room;
            stall.setRemainingTime(kStallLimitMilliseconds);
        }
        if (stall.hasExpired())
        {
            DEBUG_ERR_TRACE("Connection %d read none of the custom controller configuration for %d ms; given up",
                            int(connectionId), kStallLimitMilliseconds);
            return false;
        }
        QMutexLocker locker(&mQueueMutex);
        // Tested under the mutex before waiting, because a Quit that came earlier has already
        // spent its wake.
        if (mStop)
        {
            return false;
        }
        // A stop wakes it at once; the queue's room is looked at again after the poll period.
        mWake.wait(&mQueueMutex, kRoomPollMilliseconds);
        if (mStop)
        {
            return false;
        }
    }
}

void cReplyWorkerThread::SendDocument(cJVNetMessage& reply, const QByteArray& document)
{
    // Rounds up without an extra chunk: kChunkSize bytes give last index 0, one byte more gives 1.
    // An empty document still sends one chunk, so the receiver sees an end.
    const int lastIndex = document.isEmpty() ? 0 : (document.size() - 1) / kChunkSize;
    for (int index = 0; index <= lastIndex; ++index)
    {
        const QByteArray chunk = document.mid(index * kChunkSize, kChunkSize);
        if (!AwaitRoom(reply.mConnectionId, ULONG(chunk.size()) + kChunkFrameMargin))
        {
            SendFailed(reply);
            return;
        }
        SendConfigDataMessage(reply, chunk, index, lastIndex);
    }
}

void cReplyWorkerThread::SendFullConfigData(cJVNetMessage& reply)
{
    // Read whole under the file mutex and sent without it: the sends wait on the reader, and a
    // commit must not wait on them.
    QByteArray document;
    {
        cOptionalLocker locker(mFileMutex);
        QFile file(mConfigPath);
        // A missing or empty file is not a failure: the client gets one empty chunk, 0 of 0.
        if (!file.exists() || file.size() <= 0)
        {
            SendConfigDataMessage(reply, QByteArray(), 0, 0);
            return;
        }
        if (!file.open(QIODevice::ReadOnly))
        {
            DEBUG_ERR_TRACE("Could not open custom controller config file");
            SendFailed(reply);
            return;
        }
        const qint64 size = file.size();
        document = file.readAll();
        // A short read would pass for a whole document, so it is answered as a failure.
        if (document.size() != size)
        {
            DEBUG_ERR_TRACE("Problem reading file: %lld of %lld bytes", static_cast<long long>(document.size()),
                            static_cast<long long>(size));
            SendFailed(reply);
            return;
        }
    }
    SendDocument(reply, document);
}

QHash<QString, QString> cReplyWorkerThread::FoundUnitsOfGlobalFinder()
{
    QHash<QString, QString> addresses;
    if (gMultiUnitFinder == nullptr)
    {
        return addresses;
    }
    for (const sUnit& unit : gMultiUnitFinder->GetFoundUnits())
    {
        bool ok = false;
        const quint32 ipv4 = unit.mAddress.toIPv4Address(&ok);
        // A unit without an IPv4 address is entered as 0.0.0.0. If a name occurs twice, the later
        // unit replaces the earlier.
        addresses.insert(unit.mUnitName, QHostAddress(ok ? ipv4 : 0u).toString());
    }
    return addresses;
}

// Edits the header lines in place. The flag carries an unclosed tag to the next lines: after
// "<Unit" with no ">", each following line is stripped up to and including the one that has the
// ">". Only the line with "<Unit" goes through RewriteUnitLine with the found addresses.
void cReplyWorkerThread::AddUnitIpAddressesAndRemovePasswords(QStringList& lines) const
{
    const QHash<QString, QString> found = mFoundUnits ? mFoundUnits() : FoundUnitsOfGlobalFinder();
    bool insideUnitTag = false;
    for (QString& line : lines)
    {
        const int unitAt = line.indexOf("<Unit");
        if (unitAt >= 0)
        {
            // Stripped once more as a whole: the rewrite joins kept pieces that may form a new one.
            line = cConfigFormat::StripPasswords(cConfigFormat::RewriteUnitLine(line, found));
            insideUnitTag = line.indexOf('>', unitAt) < 0;
        }
        else if (insideUnitTag || line.contains(QLatin1String("Unit")))
        {
            // A unit tag spread over lines, or one whose opening a damaged byte hides: its password
            // may stand on any of them.
            line = cConfigFormat::StripPasswords(line);
            insideUnitTag = !line.contains('>');
        }
    }
}

// Scans forward from the file's current position and notes where each wanted resource line starts.
// ids is a copy because found ones are erased, which also skips a repeated resource and ends the
// scan early. With ids 4 and 9 on lines of 80 and 50 bytes, it returns 130 and two positions. An
// id that is not found is simply left out.
qint64 cReplyWorkerThread::GetResourceSeekPositionsAndLength(QFile& file, std::set<int> ids,
                                                            std::list<qint64>& positions)
{
    qint64 total = 0;
    while (!ids.empty() && !file.atEnd())
    {
        const qint64 position = file.pos();
        const QByteArray line = file.readLine();
        int id = 0;
        if (cConfigFormat::ResourceLineId(line, id) && ids.erase(id) > 0)
        {
            positions.push_back(position);
            total += line.size();
        }
    }
    return total;
}

void cReplyWorkerThread::SendRunnerConfigData(cJVNetMessage& reply, UBYTE deviceKind, const std::string& userName,
                                              const std::set<int>& heldResources)
{
    QByteArray document;
    // On false the client has already been answered. On true the file mutex is free again, so the
    // slow sends do not hold it.
    if (ReadRunnerDocument(reply, deviceKind, userName, heldResources, document))
    {
        SendDocument(reply, document);
    }
}

// Builds the document in one forward pass: top-level name, header, layouts, then resources. Each
// step goes on from where the last left the file, so their order matters. The lock spans the whole
// pass, which keeps a commit from falling between the steps.
bool cReplyWorkerThread::ReadRunnerDocument(cJVNetMessage& reply, UBYTE deviceKind, const std::string& userName,
                                            const std::set<int>& heldResources, QByteArray& document)
{
    cOptionalLocker locker(mFileMutex);
    QFile file(mConfigPath);
    if (!file.exists() || file.size() <= 0)
    {
        SendConfigDataMessage(reply, QByteArray(), 0, 0);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open custom controller config file");
        SendFailed(reply);
        return false;
    }
    QString topLevel;
    if (!cConfigFormat::TopLevelName(file, topLevel))
    {
        DEBUG_ERR_TRACE("Problem getting top level tag");
        // Back to the start, so that the header is still read from the first line.
        file.seek(0);
    }
    QStringList header;
    GetDataUpToLayouts(file, header);
    AddUnitIpAddressesAndRemovePasswords(header);
    QString text;
    for (const QString& line : header)
    {
        text += line;
    }
    // Checked again line by line as the runner will read it: a line the file broke oddly (a NUL,
    // a damaged byte) can join a unit's text to another's.
    QStringList sent = text.split(QLatin1Char('\n'));
    for (QString& line : sent)
    {
        if (line.contains(QLatin1String("<Unit")))
        {
            line = cConfigFormat::StripPasswords(line);
        }
    }
    document = sent.join(QLatin1Char('\n')).toUtf8();
    QByteArray layouts;
    std::set<int> ids;
    std::list<int> indices;
    GetLayoutData(file, deviceKind, userName, layouts, ids, indices);
    // Resources the runner already holds are not sent again: if the layouts need 3, 5 and 8 and it
    // holds 5, only 3 and 8 follow.
    for (int held : heldResources)
    {
        ids.erase(held);
    }
    const tRunnerKey key(reply.mConnectionId, reply.mDestination);
    // Replaces what an earlier request recorded for this runner, so the entries match the layouts
    // of the latest document.
    mSentLayouts.erase(key);
    for (int index : indices)
    {
        mSentLayouts.emplace(key, index);
    }
    document += layouts;
    document += "    <Resources>\n";
    const QByteArray tail = "    </Resources>\n</" + topLevel.toUtf8() + ">";
    std::list<qint64> positions;
    GetResourceSeekPositionsAndLength(file, ids, positions);
    for (qint64 position : positions)
    {
        // The scan has moved past these lines, so each is read again from its noted start, in file
        // order.
        file.seek(position);
        document += file.readLine();
    }
    document += tail;
    return true;
}
} // namespace CustomController
