#pragma once

// The net object of an LED: a one-byte state received as parameter 0x1000
// and written to the LED every time it arrives. Syscall thread only;
// created and deleted by its driver under the message-poll lock.
// Unregisters itself on destruction.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cLEDBaseDriver;

class cLEDObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD M_LED_STATE = 0x1000;

    cLEDObject(const char* name, cLEDBaseDriver* driver);
    ~cLEDObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetState() const { return mState; }

private:
    UBYTE mState = 0;
    cLEDBaseDriver* mDriver;
};
