#pragma once

// Suspend the calling thread; any thread. A negative time is refused with a trace.
void Wait(int milliseconds);
void Wait_u(int microseconds);
