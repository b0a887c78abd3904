#pragma once

// What the boolean, integer and list-box drivers share: a QObject for the
// pages and a switch driver that owns a two-parameter cSwitchObject (0x1000
// the state byte, 0x1001 a delta). The byte is kept here; the net object's
// tick reads it (and sends a change) when the object is on the tick scan,
// and the bytes and deltas it receives are handed to the derived driver on
// the syscall thread, whose signals reach the driver's thread by
// DriverSignals.h. Made, named, linked and destroyed on the GUI thread; the
// net object is made and deleted under the message-poll lock. mValue is
// written by both threads, so it is atomic. A page's change stays until a
// tick has read it when the byte received before then is the one the last
// tick sent: the echo of the state before, still on its way back, would
// otherwise overwrite it and the change would never be sent. Any other byte
// (a link's current value, a peer's change) is taken as it comes.
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>

class cQtSwitchDriverBase : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)
public:
    ~cQtSwitchDriverBase() override;

    // Only on the tick scan are local changes sent. A second name keeps the first net object, with a trace.
    void setNetObjectName(const QString& name, bool tickFlag = true);
    QString netObjectName() const;
    // Null without a net object.
    const char* GetObjectName() const;
    void DestroyDriver();

    // Syscall thread: the byte to send, counting the reads for SwitchRead.
    UBYTE ReadSwitch() override;

signals:
    void SwitchRead(int Value);
    void netObjectNameChanged();

protected:
    cQtSwitchDriverBase(QObject* parent, UBYTE readDivider);
    UBYTE GetByte() const { return mValue.load(std::memory_order_relaxed); }
    // True when the byte changed.
    bool ExchangeByte(UBYTE value) { return mValue.exchange(value, std::memory_order_relaxed) != value; }
    void StoreByte(UBYTE value) { mValue.store(value, std::memory_order_relaxed); }
    // A change from the page (GUI thread) or made here for the tick to send: kept until the tick
    // has read it. True when the byte changed.
    bool ChangeByteLocally(UBYTE value);
    // A byte from the network (syscall thread): refused while a local change is still unread and the
    // byte is the one the last tick read for the change before, its echo.
    enum eNetworkByte
    {
        NETWORK_BYTE_REFUSED,
        NETWORK_BYTE_UNCHANGED,
        NETWORK_BYTE_CHANGED
    };
    eNetworkByte ChangeByteFromNetwork(UBYTE value);

private:
    // Held for an exchange and a flag, never across a wait or a signal.
    std::mutex mLocalChangeLock;
    // A local change the tick has not read yet; read without the lock by the tick's quick look.
    std::atomic<bool> mLocalChangeUnread{false};
    // The net object is on the tick scan: without a tick no change is sent, and none waits.
    std::atomic<bool> mTickReads{false};
    // The byte the last tick read for a local change, under the lock; none before the first.
    int mLastChangeRead = -1;
    std::atomic<UBYTE> mValue{0};
    const UBYTE mReadDivider;
    // Syscall thread only.
    UBYTE mReadCount = 0;
};
