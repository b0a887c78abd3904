#pragma once

// What a meter display driver feeds: a meter-like widget that takes levels and
// peaks on the signed 16-bit gain scale (1/256 dB). Called on the syscall
// thread; implementations only store values and post their repaints.
#include "JVNet/Core/Types.h"

class cMeterDriverBase
{
public:
    virtual ~cMeterDriverBase() = default;

    virtual void NewMeterValueLog(GAIN level, GAIN peak) = 0;
    virtual void SetDisplayStateToggle(bool) {}
    virtual void SetName(const char* name) = 0;
    // True: the meter wants levels as the source sends them, without ballistics.
    virtual bool UseDisplayValueNoBallistics() = 0;
};
