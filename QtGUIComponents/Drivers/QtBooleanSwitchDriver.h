#pragma once

// An on/off parameter of another object (a mute, a bypass, an LED) for the
// pages: the state byte is 0 or 1 from the GUI, any byte from the network.
// See QtSwitchDriverBase.h for threads and locking. Lock order: mPressLock,
// then the base's unsent-change lock (UnsentChange.h).
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtSwitchDriverBase.h"

#include <atomic>
#include <functional>
#include <mutex>

class cQtBooleanSwitchDriver : public cQtSwitchDriverBase
{
    Q_OBJECT
    Q_PROPERTY(bool value READ GetValue WRITE setValue NOTIFY valueChanged)
public:
    cQtBooleanSwitchDriver(const char* name, UBYTE readDivider, bool tickFlag, QObject* parent);
    cQtBooleanSwitchDriver(QObject* parent, const char* name, UBYTE readDivider, bool tickFlag);
    ~cQtBooleanSwitchDriver() override;

    // Without a net object these do nothing.
    void Link(const char* object, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue, bool twoWay) override;
    void ReverseLink(const char* object, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue,
                     bool twoWay) override;

    // A byte other than 0 or 1 reads true, with a trace.
    bool GetValue() const;
    // The name the older callers use for setValue.
    void SetValue(bool value) { setValue(value); }

    // Asked before a change from the GUI (setValue) is taken; false keeps the value and
    // re-announces it, so a control bound to it springs back. The network's changes pass.
    using tWriteGate = std::function<bool()>;
    void SetWriteGate(tWriteGate gate) { mWriteGate = std::move(gate); }

    // Syscall thread.
    void WriteSwitch(UBYTE value) override;
    // Syscall thread: the byte to send; a momentary key's next press or release waiting for this read
    // is put on the byte after it.
    UBYTE ReadSwitch() override;

public slots:
    void setValue(bool Value);
    // A momentary key's press (true) and release (false), as a finger makes them: a change that comes
    // before the net object's tick has read the last one waits for that read, so that every press and
    // release reaches the linked object, one a tick, however fast the clicks. GUI thread.
    void press(bool down);

signals:
    void valueChanged(bool Value);
    void ValuePropertyChanged();

private:
    void Announce(bool value);

    tWriteGate mWriteGate;
    // A momentary key's changes: the GUI thread presses and releases, the tick reads. Held for a few
    // assignments, never across a wait or a signal.
    std::mutex mPressLock;
    // The byte holds a change the tick has not read yet.
    bool mUnread = false;
    // Changes waiting for that read, each the opposite of the one before.
    UBYTE mQueued = 0;
    // The key as the last press or release left it.
    bool mPressed = false;
    // Set once the key is pressed: until then the tick reads the byte without the lock.
    std::atomic<bool> mMomentary{false};
};
