#pragma once

// Base of the drivers of endless encoders: a continuous-controller driver
// that also reports the movement since its last read and takes deltas from
// the network. Owns a cContinuousControllerWithDelta. Created, linked and
// deleted on the syscall thread or under the message-poll lock; a derived
// ReadControllerDelta that accumulates on another thread keeps that safe.
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/Types.h"

class cContinuousControllerWithDelta;

class cContinuousControllerWithDeltaDriver : public cContinuousControllerDriver
{
public:
    // With createNetObject set a name must be given.
    cContinuousControllerWithDeltaDriver(const char* name, UWORD minimum, UWORD maximum, bool levelType,
                                         bool createNetObject = true);

    // The delta accumulated since the last read.
    virtual SWORD ReadControllerDelta() = 0;
    virtual void WriteControllerDelta(SWORD delta) = 0;

    // Own 0x1004 drives the given object's parameter; no sync.
    void ReverseLinkDelta(const char* name, UWORD parameter, UBYTE remove, bool bothWays);
    // A slow encoder: deltas are sent at most every second tick.
    void UseSlowDeltaGeneration();

    cContinuousControllerWithDelta* GetDeltaController() const;
};
