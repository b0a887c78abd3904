#pragma once

// The payloads of the utility frames that the transport exchanges for itself:
// the greeting of a TCP connection, its farewell and the lost-comms heartbeat.
// Plain data and pure functions; any thread.
#include "JVNet/Core/Types.h"

namespace nUtilityPayload
{
constexpr UBYTE kHello = 0x01;
constexpr UBYTE kHelloAck = 0x02;
constexpr UBYTE kHeartbeat = 0x03;
constexpr UBYTE kProtocolVersion = 3;

constexpr UWORD kGreetingLength = 4;
constexpr UWORD kHeartbeatLength = 1;
constexpr UWORD kByeLength = 3;

inline constexpr UBYTE kHeartbeatPayload[kHeartbeatLength] = {kHeartbeat};
inline constexpr UBYTE kBye[kByeLength] = {'B', 'Y', 'E'};

// HELLO and HELLO ACK: kind, protocol version, then the sender's UDP port high byte first.
struct sGreeting
{
    UBYTE mKind;
    UBYTE mVersion;
    UWORD mUdpPort;
};

inline void WriteGreeting(const sGreeting& greeting, UBYTE (&payload)[kGreetingLength])
{
    payload[0] = greeting.mKind;
    payload[1] = greeting.mVersion;
    payload[2] = static_cast<UBYTE>(greeting.mUdpPort >> 8);
    payload[3] = static_cast<UBYTE>(greeting.mUdpPort);
}

// False when the payload is too short to be a greeting. Kind and version are
// returned as received: judging them is the connection's business.
inline bool ReadGreeting(const UBYTE* payload, UWORD length, sGreeting& greeting)
{
    if (payload == nullptr || length < kGreetingLength)
    {
        return false;
    }
    greeting.mKind = payload[0];
    greeting.mVersion = payload[1];
    greeting.mUdpPort = static_cast<UWORD>((payload[2] << 8) | payload[3]);
    return true;
}

// The farewell is told by its length and its three characters before anything else.
inline bool IsBye(const UBYTE* payload, UWORD length)
{
    return payload != nullptr && length == kByeLength && payload[0] == kBye[0] && payload[1] == kBye[1] &&
           payload[2] == kBye[2];
}

inline bool IsHeartbeat(const UBYTE* payload, UWORD length)
{
    return payload != nullptr && length >= 1 && payload[0] == kHeartbeat;
}
} // namespace nUtilityPayload
