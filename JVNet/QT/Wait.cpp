#include "JVNet/QT/Wait.h"

#include "JVNet/Core/Trace.h"

#include <chrono>
#include <thread>

void Wait(int milliseconds)
{
    if (milliseconds < 0)
    {
        DEBUG_ERR_TRACE("Cannot wait for %d ms", milliseconds);
        return;
    }
    // In 64 bits: milliseconds x 1000 overflows an int beyond about 35 minutes.
    // sleep_for also goes back to sleep when a signal interrupts it.
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(milliseconds) * 1000));
}

void Wait_u(int microseconds)
{
    if (microseconds < 0)
    {
        DEBUG_ERR_TRACE("Cannot wait for %d us", microseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}
