#pragma once

// What the boolean, integer and list-box drivers share: a QObject for the
// pages and a switch driver that owns a two-parameter cSwitchObject (0x1000
// the state byte, 0x1001 a delta). The byte is kept here; the net object's
// tick reads it (and sends a change) when the object is on the tick scan,
// and the bytes and deltas it receives are handed to the derived driver on
// the syscall thread, whose signals reach the driver's thread by
// DriverSignals.h. Made, named, linked and destroyed on the GUI thread; the
// net object is made and deleted under the message-poll lock. mValue is
// written by both threads, so it is atomic. A page's change outlives the
// echo of the state before it until a tick has read it (UnsentChange.h).
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/UnsentChange.h"

#include <QObject>
#include <QString>

#include <atomic>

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
    bool ChangeByteLocally(UBYTE value)
    {
        return mUnsent.Change(mValue, value, mTickReads.load(std::memory_order_relaxed));
    }
    // A byte from the network (syscall thread): refused while a local change is unread and the byte
    // is its echo.
    cUnsentSwitchChange::eReceived ChangeByteFromNetwork(UBYTE value) { return mUnsent.Receive(mValue, value); }

private:
    cUnsentSwitchChange mUnsent;
    // The net object is on the tick scan: without a tick no change is sent, and none waits.
    std::atomic<bool> mTickReads{false};
    std::atomic<UBYTE> mValue{0};
    const UBYTE mReadDivider;
    // Syscall thread only.
    UBYTE mReadCount = 0;
};
