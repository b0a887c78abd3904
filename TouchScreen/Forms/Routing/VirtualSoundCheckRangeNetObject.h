#pragma once

// The touch screen's mirror of the channel mapper's virtual sound-check range,
// the net object "Virtual SoundCheck Range": first is the 0-based index of the
// first channel, end one past the last (the 1-based number of the last). The
// channel mapper's range start and end are linked to its parameters 0x1000 and
// 0x1001 at construction, both ways with the current values. Sockets, channels
// and the source-select panel ask inRange on the GUI thread without a lock; the
// entry point writes on the message thread. The two bounds are one atomic pair,
// so a reader never sees the first of one range with the end of another.
// Change signals are emitted on the object's own thread, never from the entry
// point (which runs under the message-poll lock). Made on the GUI thread by the
// UI manager holder; DestroyDrivers before it is deleted.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>
#include <cstdint>

class cJVNetMessage;

class cVirtualSoundCheckRangeNetObject : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(int start READ GetStart NOTIFY startChanged)
    Q_PROPERTY(int end READ GetEnd NOTIFY endChanged)
public:
    static constexpr const char* kName = "Virtual SoundCheck Range";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD kStartMethod = 0x1000;
    static constexpr UWORD kEndMethod = 0x1001;
    static constexpr UWORD kMapperStartParameter = 0x1002;
    static constexpr UWORD kMapperEndParameter = 0x1003;
    static constexpr int kInitialEnd = 128;

    explicit cVirtualSoundCheckRangeNetObject(QObject* parent = nullptr);
    ~cVirtualSoundCheckRangeNetObject() override;

    // Queues the two links to the stage box's channel mapper; false, traced, without a builder.
    bool CreateAssignments();
    // Unregisters under the message-poll lock; again, nothing.
    void DestroyDrivers();

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    // Any thread.
    int GetFirst() const { return First(mRange.load()); }
    int GetStart() const { return GetFirst() + 1; }
    int GetEnd() const { return End(mRange.load()); }
    // A 0-based socket or channel index: first <= index < end, read from one snapshot.
    Q_INVOKABLE bool inRange(int InputNumber) const
    {
        const uint64_t range = mRange.load();
        return First(range) <= InputNumber && InputNumber < End(range);
    }

public slots:
    // The 0-based first index.
    void setStart(int start);
    void setEnd(int end);

signals:
    void startChanged(int start);
    void endChanged(int end);
    void rangeChanged();

private:
    static int First(uint64_t range) { return int32_t(uint32_t(range)); }
    static int End(uint64_t range) { return int32_t(uint32_t(range >> 32)); }
    static uint64_t Pack(int first, int end) { return uint64_t(uint32_t(first)) | (uint64_t(uint32_t(end)) << 32); }
    // Stores one bound, keeping the other; false when it held that value already.
    bool ExchangeFirst(int first);
    bool ExchangeEnd(int end);
    // A message's 16-bit value, or false, traced, when it is shorter than two bytes.
    static bool ReadValue(const cJVNetMessage& message, UWORD& value);
    template <typename tEmit>
    void EmitOnOwnThread(tEmit emitSignal)
    {
        QMetaObject::invokeMethod(this, emitSignal, Qt::QueuedConnection);
    }

    std::atomic<uint64_t> mRange;
};
