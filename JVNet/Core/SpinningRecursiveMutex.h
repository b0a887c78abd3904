#pragma once

// The registry's queue lock: an owned recursive mutex without a first-lock
// check. It is held only for a few stores, so a contender's short check of
// the lock before it sleeps (cSleepingLockWord) nearly always finds it free.
// It knows whether the calling thread holds it, for the lock-order checks.
#include "JVNet/Core/OwnedRecursiveMutex.h"

class cSpinningRecursiveMutex : public cOwnedRecursiveMutex
{
public:
    cSpinningRecursiveMutex() = default;
};
