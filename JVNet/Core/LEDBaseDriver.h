#pragma once

// Base of the LED drivers of the surface, widget and touch-screen layers: a
// derived driver lights the real or virtual LED; this base owns the
// cLEDObject through which the state arrives. Created and deleted on the
// syscall thread or under the message-poll lock; WriteLed is called on the
// syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cLEDObject;

class cLEDBaseDriver : public cAudioDriver
{
public:
    explicit cLEDBaseDriver(const char* name);
    ~cLEDBaseDriver() override;

    virtual void WriteLed(UBYTE state) = 0;

    cLEDObject* GetLEDObject() const;
};
