#pragma once

// The one-byte switch state both switch drivers keep for the pages: a net
// object that holds the state as parameter 0x1000, tells its linked
// parameters of changes and posts each arriving state to its owner's thread.
// Owned by the driver, made and destroyed on the driver's (GUI) thread; the
// net object is made, informed and released under the message-poll lock,
// which this class takes itself.
#include "JVNet/Core/Types.h"

class QObject;

class cSwitchState
{
public:
    static constexpr UWORD STATE_PARAMETER = 0x1000;

    // Syscall thread, under the poll lock: the state sent to a newly linked parameter.
    using tCurrent = UBYTE (*)(const QObject& owner);
    // Syscall thread: maps an arriving byte before it is posted (a check or a normal form).
    using tDecode = UBYTE (*)(UBYTE value);
    // The owner's thread, posted: a state arrived from a linked parameter.
    using tArrived = void (*)(QObject& owner, UBYTE value);

    cSwitchState(QObject& owner, const char* name, tCurrent current, tArrived arrived, tDecode decode = nullptr);
    ~cSwitchState();
    cSwitchState(const cSwitchState&) = delete;
    cSwitchState& operator=(const cSwitchState&) = delete;

    // Queues the link of path's parameter with the state; false, with a trace, once destroyed.
    bool Link(const char* path, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue, bool twoWay);
    // Tells the linked parameters; nothing once destroyed.
    void Inform(UBYTE value);
    void Destroy();
    bool IsLive() const { return mStateObject != nullptr; }
    const char* GetName() const;

private:
    class cStateObject;
    cStateObject* mStateObject = nullptr;
};
