#pragma once

// The net object of a switch: a one-byte state that travels as parameter
// 0x1000 and a signed step (0x1001) that is only received. On the tick scan
// only when its driver asks, to poll the switch. Syscall thread only (ticks,
// messages, sync-up); created and deleted by its driver under the
// message-poll lock. Unregisters itself on destruction.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cSwitchBaseDriver;

class cSwitchObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD M_SWITCH_STATE = 0x1000;
    static constexpr UWORD M_SWITCH_DELTA = 0x1001;

    cSwitchObject(const char* name, cSwitchBaseDriver* driver, bool tickScan);
    ~cSwitchObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Writes the switch and keeps the state, telling nobody.
    void SetValue(UBYTE value);

    UBYTE GetState() const { return mState; }

protected:
    // A subclass with its own reporting rule (the surface's layer keys) keeps using these.
    UBYTE mState = 0;
    bool mFirstRead = true;

private:
    cSwitchBaseDriver* mDriver;
};
