#pragma once

// The events of the media-control library's connection handler, raised on
// its tick thread (all but TimerEvent) and its timer thread (TimerEvent),
// never under the handler's lock. The sink outlives the handler's threads.
#include <cstdint>
#include <string>

class cExternalProtocolTick
{
public:
    virtual ~cExternalProtocolTick() = default;

    // Once per cycle of the tick thread.
    virtual void TickEvent() = 0;
    // Once per timer interval.
    virtual void TimerEvent() = 0;
    // The descriptor can take a datagram; reported once per request.
    virtual void SendBufferReadyEvent(int32_t handle) = 0;
    // The descriptor has data; the time is the wall clock in microseconds since 1970.
    virtual void ReadBufferMessageReceivedEvent(int32_t handle, int64_t receivedMicroseconds) = 0;
    // The descriptor returned an error condition; the text names its bits.
    virtual void TickPollErrorEvent(int32_t handle, int32_t events, std::string description) = 0;
};
