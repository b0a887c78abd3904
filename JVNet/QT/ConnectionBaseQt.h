#pragma once

// What a connection living on a Qt thread adds to the framing: a queue of
// ready-built frames that any thread may append to, and a wake-up that makes
// the thread owning the connection drain it in Transmit. The wake-up is a
// counter the owning thread's event loop watches, so that waking it allocates
// nothing; Send tells of each wake-up. The queue
// owns its frames until they are taken, and is bounded: a peer that stops
// reading must not make this process grow without end. Its lock is not
// recursive and comes after a connection worker's field mutexes. Created,
// drained and deleted on the connection's own thread.
#include "JVNet/QT/ConnectionBase.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSocketNotifier>

#include <cstddef>
#include <mutex>
#include <vector>

class cConnectionBaseQt : public QObject, public cConnectionBase
{
    Q_OBJECT
public:
    // A whole frame allocated with new[], and its length.
    typedef QPair<UBYTE*, ULONG> tTransmitItem;

    // What a queue may hold unless told otherwise. Frames leave as fast as the
    // peer reads, so a queue holds only what a burst gets ahead of it: a file
    // goes a chunk at a time, each answered, and syncs and informs are small
    // frames. 32 MiB is 500 of the largest frames and seconds of traffic on a
    // fast link: a peer that far behind has stopped reading.
    static constexpr ULONG kDefaultTransmitQueueBound = 32u << 20;
    // What each queued frame is charged beyond its own bytes: about what its
    // buffer's and its list node's heap headers and its list slot cost, so that
    // a flood of small replies is bounded by the memory it takes rather than by
    // its bytes on the wire (a 12-byte reply is charged 76).
    static constexpr ULONG kQueuedFrameCost = 64;

    explicit cConnectionBaseQt(QObject* parent = nullptr);
    ~cConnectionBaseQt() override;

    // Any thread. Frames the message (or the utility payload) and appends it;
    // the first frame into an empty queue emits Send. False, queueing nothing,
    // for an incomplete message, a refused payload or a full queue. The first
    // frame a full queue refuses is traced and calls TransmitQueueFull; from
    // then on every frame is refused, as the peer would find a hole in the
    // stream. Never call these from inside a drain on the connection's thread:
    // the lock is already held.
    bool AddMessageToTransmitQueue(const cJVNetMessage& message);
    bool AddMessageToTransmitQueue(const UBYTE* data, UWORD length);

    // Any thread. The bound on what the queued frames are charged: their bytes
    // and kQueuedFrameCost each. Tests set a small one.
    void SetTransmitQueueBound(ULONG bytes);
    ULONG GetTransmitQueueBound();
    ULONGLONG GetTransmitQueueCharge();
    bool HasTransmitQueueOverflowed();

    // Any thread. The frame in a new buffer that the caller owns and frees with delete[];
    // a refused utility payload or an incomplete message gives (nullptr, 0).
    static tTransmitItem PackageMessage(const cJVNetMessage& message);
    static tTransmitItem PackageMessage(const UBYTE* data, UWORD length);

    // The caller holds the transmit-queue lock for these two.
    // Takes the oldest frame off the queue, handing its buffer to the caller; false when empty.
    bool GetNextTransmitQueueItem(tTransmitItem& item);
    // Puts a frame taken by GetNextTransmitQueueItem back at the front, its
    // first bytesSent bytes dropped, so that a partial or failed write resumes
    // where it stopped and ahead of later frames. The queue owns it again; a
    // frame sent whole is freed. Emits nothing: resuming the drain is the caller's.
    void PutBackTransmitQueueItem(tTransmitItem item, ULONG bytesSent);

    void LockTransmitQueue();
    void UnlockTransmitQueue();

    // Any thread. Takes back a frame that was taken off the queue and written,
    // for a later frame of this connection to be built in; frees it when enough
    // are kept already.
    void RecycleTransmitFrame(const tTransmitItem& item);

    // The 7-byte farewell frame, for writing straight to a socket.
    static QByteArray GetByeMessage();

signals:
    void Send();

public slots:
    // Drains the queue on the connection's thread, from its event loop after a wake-up.
    virtual void Transmit() = 0;

private slots:
    void Woken();

protected:
    // Once, when the queue first refuses a frame for want of room: on the thread
    // that queued it, with no lock of this connection held but with whatever
    // locks that sender holds (the message-poll and table locks among them).
    // It must not wait or take any lock of the system's; it may post work elsewhere.
    virtual void TransmitQueueFull() {}

    // What both connections do with a received message: mark it as arrived on
    // this connection (for inform-list requests also the subscriber's word)
    // and post it to the registry. Runs on the connection's thread. A long
    // message's data is handed over, not copied: message is left with another buffer.
    void PostReceivedMessage(cJVNetMessage& message);

    // The caller holds the transmit-queue lock. While a drain runs that looks
    // at the queue again before it stops, a frame into an empty queue emits no
    // Send: the drain takes it, and steady traffic posts no event a frame.
    void SetDrainRunning(bool running) { mDrainRunning = running; }

private:
    // Takes the frame, which must not be null: queued, or freed when refused.
    bool AppendToTransmitQueue(const tTransmitItem& item);
    // Any thread: has the owning thread's event loop call Transmit.
    void Wake();
    // A buffer of at least length bytes, recycled when one fits, else new; frees it with delete[].
    UBYTE* TakeFrameBuffer(ULONG length);
    // Outside the lock: the trace, then TransmitQueueFull.
    void ReportTransmitQueueFull(ULONGLONG charge, ULONG bound);
    static ULONGLONG Charge(const tTransmitItem& item) { return ULONGLONG(item.second) + kQueuedFrameCost; }

    // The queued frames, oldest first: a ring that doubles when full and never
    // shrinks, so that steady traffic queues without allocating.
    class cTransmitRing
    {
    public:
        bool IsEmpty() const { return mCount == 0; }
        size_t Size() const { return mCount; }
        const tTransmitItem& At(size_t index) const { return mSlots[(mFront + index) & (mSlots.size() - 1)]; }
        void Append(const tTransmitItem& item)
        {
            GrowIfFull();
            mSlots[(mFront + mCount) & (mSlots.size() - 1)] = item;
            ++mCount;
        }
        void Prepend(const tTransmitItem& item)
        {
            GrowIfFull();
            mFront = (mFront + mSlots.size() - 1) & (mSlots.size() - 1);
            mSlots[mFront] = item;
            ++mCount;
        }
        tTransmitItem TakeFirst()
        {
            const tTransmitItem item = mSlots[mFront];
            mFront = (mFront + 1) & (mSlots.size() - 1);
            --mCount;
            return item;
        }
        void Clear()
        {
            mFront = 0;
            mCount = 0;
        }

    private:
        void GrowIfFull()
        {
            if (mCount < mSlots.size())
            {
                return;
            }
            // Sizes are powers of two, so that positions wrap with a mask.
            std::vector<tTransmitItem> grown(mSlots.empty() ? 64 : mSlots.size() * 2);
            for (size_t i = 0; i < mCount; ++i)
            {
                grown[i] = At(i);
            }
            mSlots.swap(grown);
            mFront = 0;
        }

        std::vector<tTransmitItem> mSlots;
        size_t mFront = 0;
        size_t mCount = 0;
    };

    // All under the transmit-queue lock.
    cTransmitRing mTransmitQueue;
    ULONGLONG mTransmitQueueCharge;
    ULONG mTransmitQueueBound;
    bool mTransmitQueueOverflowed;
    bool mDrainRunning = false;
    QMutex mTransmitQueueLock;

    // Written frames kept for reuse, with what each can hold. A leaf lock: it
    // may be taken under the transmit-queue lock, never the other way round.
    struct sRecycledFrame
    {
        UBYTE* mBuffer;
        ULONG mCapacity;
    };
    // Enough for the backlog of long frames that a sender builds while the
    // connection's thread waits for a core, bounded by what the kept buffers
    // hold together (half the transmit queue's bound). A new frame looks at the
    // latest kept few only, so that a deep stock costs a send no more than a shallow one.
    static constexpr size_t kMaximumRecycledFrames = 2048;
    static constexpr ULONG kMaximumRecycledFrameLength = 1u << 17;
    static constexpr ULONGLONG kMaximumRecycledBytes = 16u << 20;
    static constexpr size_t kRecycledFramesLookedAt = 32;
    // The wake-up counter and its watcher on the owning thread; without a counter, Send
    // reaches Transmit through a queued connection.
    int mWakeDescriptor = -1;
    QSocketNotifier* mWakeWatcher = nullptr;

    ULONGLONG mRecycledBytes = 0;
    std::vector<sRecycledFrame> mRecycledFrames;
    // Short frames (a report, a small parameter, a greeting) all take buffers of one size from a
    // stock of their own, so that any one serves the next however long frames come between.
    static constexpr ULONG kSmallFrameCapacity = 64;
    static constexpr size_t kMaximumRecycledSmallFrames = 4096;
    std::vector<UBYTE*> mRecycledSmallFrames;
    std::mutex mRecycledFramesLock;
};
