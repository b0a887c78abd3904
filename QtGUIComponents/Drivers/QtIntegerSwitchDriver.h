#pragma once

// A Qt object that mirrors a multi-state parameter (one byte on the wire) of
// another net object for the pages: its net object holds the state as
// parameter 0x1000, Link queues the link with the other object, and each
// change arrives on the syscall thread and is posted to the driver's own
// thread, where valueChanged is emitted. Made and destroyed on the GUI thread;
// the net object is made and released (DestroyDriver) under the message-poll
// lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/SwitchState.h"

#include <QObject>

#include <atomic>

class cQtIntegerSwitchDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ GetIntValue WRITE SetIntValue NOTIFY valueChanged)
public:
    static constexpr UWORD STATE_PARAMETER = cSwitchState::STATE_PARAMETER;

    cQtIntegerSwitchDriver(QObject* parent, const char* name, UBYTE value, bool flag);
    ~cQtIntegerSwitchDriver() override;

    // Queues the link of path's parameter with the state; false, with a trace, without a builder.
    bool Link(const char* path, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue, bool twoWay);
    UBYTE GetValue() const { return mValue.load(); }
    // Sets the state and tells the linked parameter.
    void SetValue(UBYTE value);
    void DestroyDriver();
    const char* GetName() const;

    int GetIntValue() const { return GetValue(); }
    // Values outside one byte are refused with a trace.
    void SetIntValue(int value);

signals:
    void valueChanged();

private:
    // GUI thread, posted by the state object.
    void OnNetworkValue(UBYTE value);

    std::atomic<UBYTE> mValue{0};
    // After mValue: the state object reads it until it is destroyed.
    cSwitchState mState;
};
