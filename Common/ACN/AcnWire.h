#pragma once

// The datagrams of the ACN stand-in, all big-endian after a common head:
// "OACN", version 1, the type byte, the sender's CID (16 bytes).
//   ADVERT   device's DCID (16), lifetime in seconds (u16), answering port (u16), fctn and uacn (NUL ended)
//   JOIN     session (u32), target CID (16), the joining component's DCID (16), fctn and uacn (NUL ended)
//   ACCEPT, REFUSE, HEARTBEAT, LEAVE   session (u32)
//   DMP      session (u32), then properties: type (u8), address (u32), and for the types that carry a
//            value the value in the size the receiver's size callback gives for the address (0xFFFF:
//            a u16 length, then the bytes)
// Consoles listen for adverts on kDiscoveryPort; devices answer where their advert says.
#include <cstddef>
#include <cstdint>

namespace nAcnWire
{
constexpr char kMagic[4] = {'O', 'A', 'C', 'N'};
constexpr uint8_t kVersion = 1;
constexpr uint16_t kDiscoveryPort = 51330;
constexpr size_t kHeadLength = 4 + 1 + 1 + 16;
constexpr size_t kMaximumDatagram = 1400;
constexpr uint16_t kVariableSize = 0xFFFF;

enum eType : uint8_t
{
    ADVERT = 1,
    JOIN = 2,
    ACCEPT = 3,
    REFUSE = 4,
    HEARTBEAT = 5,
    LEAVE = 6,
    DMP = 7,
};

// Milliseconds: a join unanswered, a session unheard, and between heartbeats.
constexpr int kJoinTimeOut = 2000;
constexpr int kSessionTimeOut = 3000;
constexpr int kHeartbeatInterval = 1000;

// Whether a DMP property of this type carries a value.
inline bool CarriesValue(uint8_t type)
{
    return type == 2 || type == 3 || type == 4;
}
} // namespace nAcnWire
