#pragma once

// A Qt object that mirrors an on/off parameter of another net object for the
// pages: its net object holds the state as parameter 0x1000, Link queues the
// link with the other object, and each change arrives on the syscall thread
// and is posted to the driver's own thread, where valueChanged is emitted.
// Made and destroyed on the GUI thread; the net object is made and released
// (DestroyDriver) under the message-poll lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/SwitchState.h"

#include <QObject>

#include <atomic>

class cQtBooleanSwitchDriver : public QObject
{
    Q_OBJECT
public:
    static constexpr UWORD STATE_PARAMETER = cSwitchState::STATE_PARAMETER;

    cQtBooleanSwitchDriver(QObject* parent, const char* name, UBYTE value, bool flag);
    ~cQtBooleanSwitchDriver() override;

    // Queues the link of path's parameter with the state; false, with a trace, without a builder.
    bool Link(const char* path, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue, bool twoWay);
    bool GetValue() const { return mValue.load(); }
    // Sets the state and tells the linked parameter.
    void SetValue(bool value);
    void DestroyDriver();

signals:
    void valueChanged();

private:
    // GUI thread, posted by the state object.
    void OnNetworkValue(bool value);

    std::atomic<bool> mValue{false};
    // After mValue: the state object reads it until it is destroyed.
    cSwitchState mState;
};
