#pragma once

// The switch interface that switch drivers talk to: one current state (on
// when not 0) and the operation that sets it. The state is a single byte that
// drivers read and write from the syscall thread without a lock.
#include "JVNet/Core/Types.h"

#include <atomic>

class cSwitchControl
{
public:
    virtual ~cSwitchControl() = default;

    virtual void SetState(UBYTE state) = 0;
    virtual void SetName(const char*) {}

    UBYTE GetCurrentState() const { return mCurrentState.load(); }

protected:
    std::atomic<UBYTE> mCurrentState{0};
};
