#pragma once

// What the boolean, integer and list-box drivers share: a QObject for the
// pages and a switch driver that owns a two-parameter cSwitchObject (0x1000
// the state byte, 0x1001 a delta). The byte is kept here; the net object's
// tick reads it (and sends a change) when the object is on the tick scan,
// and the bytes and deltas it receives are handed to the derived driver on
// the syscall thread, whose signals reach the driver's thread by
// DriverSignals.h. Made, named, linked and destroyed on the GUI thread; the
// net object is made and deleted under the message-poll lock. mValue is
// written by both threads, so it is atomic. A byte the GUI set and no tick has
// read yet is the newest state: a received byte does not overwrite it (it would
// be an echo of an older change still on its way), and the tick sends it.
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/Types.h"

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
    UBYTE GetByte() const { return UBYTE(mValue.load(std::memory_order_relaxed)); }
    // True when the byte changed.
    bool ExchangeByte(UBYTE value) { return UBYTE(mValue.exchange(value, std::memory_order_relaxed)) != value; }
    void StoreByte(UBYTE value) { mValue.store(value, std::memory_order_relaxed); }
    // The GUI's change, kept until a tick reads it (off the tick scan nothing reads it: it is a plain
    // byte). True when the byte changed.
    bool WriteByteFromGUI(UBYTE value);
    // A received byte, unless the GUI's change is still unread. True when the byte changed.
    bool WriteByteFromNetwork(UBYTE value);

private:
    // Beside the byte: a GUI change no tick has read yet.
    static constexpr UWORD kUnread = 0x100;
    std::atomic<UWORD> mValue{0};
    // Whether the net object is on the tick scan, which reads the GUI's changes; set with its name.
    std::atomic<bool> mOnTickScan{false};
    const UBYTE mReadDivider;
    // Syscall thread only.
    UBYTE mReadCount = 0;
};
