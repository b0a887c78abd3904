/*
 * Runs a small session protocol over one UDP socket, with its state in a single global stack.
 * Datagrams come in through netx_poll, are parsed under the lock and become changes to components
 * and sessions, which registered callbacks hear about. Two ticks supply the passing of time: one
 * expires joins and silent sessions and sends heartbeats, the other ages discovered components and
 * advertises local ones. Outgoing properties are queued per session and leave only at
 * dmp_tx_flush_all. Only the ticks and the datagram reader take the lock themselves; other calls
 * that touch shared state rely on the caller holding it.
 */
#include "Common/ACN/Acn.h"

#include "Common/ACN/AcnWire.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One link between a local and a foreign component, kept at both ends. The joiner's entry outlives
// a refusal, expiry or loss as IDLE until its owner destroys it, while the joined end's entry is
// removed as soon as the link ends.
struct sdt_session_s
{
    enum eState
    {
        IDLE,
        PENDING,
        CONNECTED
    };
    // Chosen by the joining end, which counts from 1, so two joiners can use the same number. Only
    // the id together with mForeign identifies a session.
    uint32_t mId = 0;
    // Not owned: it points into the stack's component list, whose entries stay until
    // netx_shutdown.
    component_s* mLocal = nullptr;
    unsigned char mForeign[16] = {};
    // We asked to join (a console) rather than were joined (a device).
    bool mJoiner = true;
    eState mState = IDLE;
    // These three are milliseconds of the steady clock: when the join was sent, when a frame last
    // arrived, and when this end last sent a heartbeat.
    long long mSentAt = 0;
    long long mHeardAt = 0;
    long long mBeatAt = 0;
    // Host byte order, unlike the stack's own address; SendTo converts it.
    uint32_t mAddress = 0;
    uint16_t mPort = 0;
    // Properties already in wire form, back to back, waiting for the next flush.
    std::vector<unsigned char> mPending;
};

namespace
{
using namespace nAcnWire;

struct sStack
{
    // Null until acn_port_protect_startup; while it is null, protecting does nothing. Recursive
    // because callbacks run with it held and may call functions that take it again.
    std::unique_ptr<std::recursive_mutex> mLock;
    std::string mInterface;
    uint32_t mAddress = 0; // network order
    int mSocket = -1;
    bool mAdvertise = false;
    bool mAcceptJoins = true;
    bool mAcceptAdverts = false;
    // Upper bound in seconds on the lifetime a received advertisement may claim.
    int mLifetimeCap = 90;
    uint32_t mNextSession = 1;
    dmp_callback_t mDmp = nullptr;
    dmp_size_callback_t mSize = nullptr;
    void* mDmpReference = nullptr;
    sdt_callback_t mSdt = nullptr;
    void* mSdtReference = nullptr;
    discover_callback_t mDiscover = nullptr;
    void* mDiscoverReference = nullptr;
    // Held by pointer so that growth of the vector does not move a component or session whose
    // address callers and callbacks keep.
    std::vector<std::unique_ptr<component_s>> mComponents;
    std::vector<std::unique_ptr<sdt_session_s>> mSessions;
};

sStack gStack;
// A receiver counts this down once per discover_tick: 4 becomes 3, 2, 1, 0, so a component expires
// at the fourth tick without a new advertisement.
constexpr int kAdvertLifetime = 4;

// The steady clock does not jump when the system time is set, so time-outs measured as differences
// stay right.
long long Now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---------------------------------------------------------------- byte writing

void PutU16(std::vector<unsigned char>& out, uint16_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void PutU32(std::vector<unsigned char>& out, uint32_t value)
{
    PutU16(out, uint16_t(value >> 16));
    PutU16(out, uint16_t(value));
}

// Cuts the text at 63 bytes and adds the NUL, which is the longest form ReadText accepts at the
// other end.
void PutText(std::vector<unsigned char>& out, const char* text)
{
    out.insert(out.end(), text, text + strnlen(text, 63));
    out.push_back(0);
}

// Starts a frame of 22 bytes: 4 of magic, version, type, then the sender's 16-byte cid. OnDatagram
// reads them back at offsets 0, 4, 5 and 6.
std::vector<unsigned char> Head(eType type, const unsigned char* cid)
{
    std::vector<unsigned char> out(kMagic, kMagic + 4);
    out.push_back(kVersion);
    out.push_back(type);
    out.insert(out.end(), cid, cid + 16);
    return out;
}

// Never waits: a datagram that cannot leave at once is dropped, as the network may drop it anyway.
void SendTo(const std::vector<unsigned char>& bytes, uint32_t address, uint16_t port)
{
    // Port 0 means the session has not been given a destination, as before its first join.
    if (gStack.mSocket < 0 || port == 0)
    {
        return;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(port);
    sendto(gStack.mSocket, bytes.data(), bytes.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to),
           sizeof(to));
}

// Sends a frame that is only the head and the session id. The receiver finds its session by that
// id and the cid in the head, so the head must carry the local component's cid.
void SendSessionFrame(const sdt_session_s& session, eType type)
{
    std::vector<unsigned char> out = Head(type, session.mLocal->cid);
    PutU32(out, session.mId);
    SendTo(out, session.mAddress, session.mPort);
}

// A session this end asked to join may already be accepted at the other end, whose answer is still on its
// way: it is told of the leave too, or it keeps the session and answers a later one's requests there.
void LeaveIfJoined(const sdt_session_s& session)
{
    if (session.mState == sdt_session_s::CONNECTED || (session.mJoiner && session.mState == sdt_session_s::PENDING))
    {
        SendSessionFrame(session, LEAVE);
    }
}

// ---------------------------------------------------------------- finding

component_s* FindComponent(const unsigned char* cid)
{
    for (auto& component : gStack.mComponents)
    {
        if (memcmp(component->cid, cid, 16) == 0)
        {
            return component.get();
        }
    }
    return nullptr;
}

// Finds the component or adds a zeroed one, so a new entry begins in state 0 with no address.
// Expiry does not erase entries either, which keeps pointers to them usable.
component_s* ForeignComponent(const unsigned char* cid)
{
    component_s* component = FindComponent(cid);
    if (component == nullptr)
    {
        gStack.mComponents.push_back(std::make_unique<component_s>());
        component = gStack.mComponents.back().get();
        memset(component, 0, sizeof(*component));
        memcpy(component->cid, cid, 16);
    }
    return component;
}

sdt_session_s* FindSession(uint32_t id, const unsigned char* foreign)
{
    for (auto& session : gStack.mSessions)
    {
        if (session->mId == id && memcmp(session->mForeign, foreign, 16) == 0)
        {
            return session.get();
        }
    }
    return nullptr;
}

// Frees the session, so the caller must not touch the pointer afterwards. A pointer that is not in
// the list changes nothing.
void RemoveSession(sdt_session_s* session)
{
    for (auto it = gStack.mSessions.begin(); it != gStack.mSessions.end(); ++it)
    {
        if (it->get() == session)
        {
            gStack.mSessions.erase(it);
            return;
        }
    }
}

void TellSdt(sdt_event_type event, sdt_session_s* session)
{
    if (gStack.mSdt != nullptr)
    {
        // The foreign component is looked up by cid for each event. The session is passed last and
        // must still exist here, so callers remove it only after this returns.
        gStack.mSdt(gStack.mSdtReference, event, session->mLocal, FindComponent(session->mForeign), session);
    }
}

// A NUL-ended text of at most 63 bytes at the reader, or false.
bool ReadText(const unsigned char*& at, const unsigned char* end, char (&text)[64])
{
    // The search is bounded by the datagram's end, so a text without a NUL is refused instead of
    // read past. For "ab" the length is 2 and the reader moves on by 3; on false it does not move.
    const void* nul = memchr(at, 0, size_t(end - at));
    if (nul == nullptr || static_cast<const unsigned char*>(nul) - at > 63)
    {
        return false;
    }
    const size_t length = size_t(static_cast<const unsigned char*>(nul) - at);
    memcpy(text, at, length + 1);
    at += length + 1;
    return true;
}

// ---------------------------------------------------------------- receiving

void OnAdvert(const unsigned char* cid, const unsigned char* at, const unsigned char* end, uint32_t from)
{
    // The fixed part is 20 bytes: dcid 16, lifetime 2, port 2. Two texts follow.
    if (!gStack.mAcceptAdverts || end - at < 20)
    {
        return;
    }
    char fctn[64], uacn[64];
    const unsigned char* dcid = at;
    const int lifetime = unmarshalU16(at + 16);
    const uint16_t port = unmarshalU16(at + 18);
    at += 20;
    const component_s* known = FindComponent(cid);
    // Both texts are read before a component is created, so a malformed advertisement leaves no
    // entry behind. State 1 is one of our own components, whose advertisement can come back to
    // this socket.
    if (!ReadText(at, end, fctn) || !ReadText(at, end, uacn) || (known != nullptr && known->state == 1))
    {
        return;
    }
    component_s* component = ForeignComponent(cid);
    // Taken before the state is set to 3, so repeated advertisements refresh the lifetime
    // silently, and one that arrives after an expiry is reported as found again.
    const bool found = component->state != 3;
    memcpy(component->dcid, dcid, 16);
    memcpy(component->fctn, fctn, sizeof(fctn));
    memcpy(component->uacn, uacn, sizeof(uacn));
    component->address = from;
    component->port = port;
    // The sender's claim can be shortened but not extended: a claim of 4 under a cap of 90 gives
    // 4, under a cap of 2 gives 2.
    component->lifetime = std::min(lifetime, gStack.mLifetimeCap);
    component->state = 3;
    if (found && gStack.mDiscover != nullptr)
    {
        gStack.mDiscover(gStack.mDiscoverReference, DISCOVER_FOUND, component);
    }
}

void OnJoin(const unsigned char* cid, const unsigned char* at, const unsigned char* end, uint32_t from,
            uint16_t port)
{
    // The fixed part is 36 bytes, in the order sdt_add_to_session writes them: session id 4,
    // wanted cid 16, joiner's dcid 16.
    if (end - at < 36)
    {
        return;
    }
    const uint32_t id = unmarshalU32(at);
    component_s* local = FindComponent(at + 4);
    const unsigned char* joinerDcid = at + 20;
    at += 36;
    char fctn[64], uacn[64];
    if (local == nullptr || local->state != 1 || !ReadText(at, end, fctn) || !ReadText(at, end, uacn))
    {
        return;
    }
    // A repeated join with the same id and cid finds its earlier session, so a retry does not
    // create a second one.
    sdt_session_s* session = FindSession(id, cid);
    if (session == nullptr)
    {
        gStack.mSessions.push_back(std::make_unique<sdt_session_s>());
        session = gStack.mSessions.back().get();
        session->mId = id;
        memcpy(session->mForeign, cid, 16);
        session->mJoiner = false;
        session->mLocal = local;
    }
    // Replies go to the address and port the join came from, refreshed on each join.
    session->mAddress = from;
    session->mPort = port;
    // The refusal is sent through a session entry because the frame takes its id, cid and
    // destination from one; the entry is dropped straight after.
    if (!gStack.mAcceptJoins)
    {
        SendSessionFrame(*session, REFUSE);
        RemoveSession(session);
        return;
    }
    // The joiner's state is left alone: joining does not count as being discovered, so a later
    // advertisement can still raise DISCOVER_FOUND.
    component_s* joiner = ForeignComponent(cid);
    memcpy(joiner->dcid, joinerDcid, 16);
    memcpy(joiner->fctn, fctn, sizeof(fctn));
    memcpy(joiner->uacn, uacn, sizeof(uacn));
    joiner->address = from;
    joiner->port = port;
    const bool fresh = session->mState != sdt_session_s::CONNECTED;
    session->mState = sdt_session_s::CONNECTED;
    session->mHeardAt = session->mBeatAt = Now();
    // Accepted again even when already connected, since the earlier answer may have been lost.
    // Only the first time raises the join event.
    SendSessionFrame(*session, ACCEPT);
    if (fresh)
    {
        TellSdt(SDT_EVENT_JOIN, session);
    }
}

// Walks the properties of one message: a type byte, a 4-byte address and, for types that carry
// one, a value. The session and the foreign component serve the whole walk, so both must outlive
// each callback.
void OnDmp(sdt_session_s* session, const unsigned char* at, const unsigned char* end)
{
    component_s* foreign = FindComponent(session->mForeign);
    while (end - at >= 5)
    {
        const uint8_t type = at[0];
        const uint32_t address = unmarshalU32(at + 1);
        at += 5;
        unsigned char* data = nullptr;
        unsigned size = 0;
        if (CarriesValue(type))
        {
            // The value's length is not in the frame for fixed-size properties; the application's
            // size callback supplies it from the address. Without a callback the size is 0 and the
            // walk stops.
            size = gStack.mSize != nullptr ? gStack.mSize(gStack.mDmpReference, address, at, end) : 0;
            if (size == 0)
            {
                return; // the rest of the message cannot be told apart
            }
            // A variable-size value is preceded by its length in two bytes, big-endian, as
            // AppendValue writes it.
            if (size == kVariableSize)
            {
                if (end - at < 2)
                {
                    return;
                }
                size = unmarshalU16(at);
                at += 2;
            }
            if (unsigned(end - at) < size)
            {
                return;
            }
            // Points into the received datagram, so the callback must copy whatever it wants to
            // keep.
            data = const_cast<unsigned char*>(at);
            at += size;
        }
        if (gStack.mDmp != nullptr)
        {
            gStack.mDmp(gStack.mDmpReference, dmp_command_type(type), session->mLocal, foreign, session, address, data,
                        size);
        }
    }
}

void OnDatagram(const unsigned char* bytes, size_t length, uint32_t from, uint16_t port)
{
    if (length < kHeadLength || memcmp(bytes, kMagic, 4) != 0 || bytes[4] != kVersion)
    {
        return;
    }
    // May hold a value outside the enumeration, since the byte comes from the network; the default
    // branch below drops such frames.
    const eType type = eType(bytes[5]);
    const unsigned char* cid = bytes + 6;
    const unsigned char* at = bytes + kHeadLength;
    const unsigned char* end = bytes + length;
    // Advertisements and joins are handled first because neither needs an existing session; the
    // frames after them begin with a session id that must match one.
    if (type == ADVERT)
    {
        OnAdvert(cid, at, end, from);
        return;
    }
    if (type == JOIN)
    {
        OnJoin(cid, at, end, from, port);
        return;
    }
    if (end - at < 4)
    {
        return;
    }
    sdt_session_s* session = FindSession(unmarshalU32(at), cid);
    if (session == nullptr)
    {
        return;
    }
    at += 4;
    // Each frame for a known session counts as a sign of life, whatever its type. A heartbeat
    // needs no case of its own for that reason.
    session->mHeardAt = Now();
    switch (type)
    {
    case ACCEPT:
        // Only an outstanding join can be accepted, so a duplicate, or an answer arriving after
        // the join expired, changes nothing.
        if (session->mJoiner && session->mState == sdt_session_s::PENDING)
        {
            session->mState = sdt_session_s::CONNECTED;
            session->mBeatAt = Now();
            TellSdt(SDT_EVENT_CONNECT, session);
        }
        break;
    case REFUSE:
        if (session->mJoiner && session->mState == sdt_session_s::PENDING)
        {
            // Set before the callback, so that a callback which joins again at once keeps its new
            // PENDING state. The same order holds for the other endings of a session.
            session->mState = sdt_session_s::IDLE;
            TellSdt(SDT_EVENT_REFUSED, session);
        }
        break;
    case LEAVE:
        if (session->mState == sdt_session_s::CONNECTED)
        {
            session->mState = sdt_session_s::IDLE;
            // The joiner created its session and keeps the handle, so it is told and the entry
            // stays. The joined end's entry was made by OnJoin and goes away here.
            if (session->mJoiner)
            {
                TellSdt(SDT_EVENT_MEMBER_GONE, session);
            }
            else
            {
                TellSdt(SDT_EVENT_LEAVE, session);
                RemoveSession(session);
            }
        }
        break;
    case DMP:
        if (session->mState == sdt_session_s::CONNECTED)
        {
            OnDmp(session, at, end);
        }
        break;
    default:
        break;
    }
}

// Writes the length prefix only where the size callback reports a variable size, mirroring OnDmp.
// For a fixed size the caller's size must equal the one the receiver's callback gives, or the
// receiver loses its place in the message.
void AppendValue(std::vector<unsigned char>& out, unsigned address, const unsigned char* data, unsigned size)
{
    const unsigned expected = gStack.mSize != nullptr ? gStack.mSize(gStack.mDmpReference, address, data, data + size)
                                                      : size;
    if (expected == kVariableSize)
    {
        PutU16(out, uint16_t(size));
    }
    out.insert(out.end(), data, data + size);
}

// Appends one property in wire form and returns 0 once it is queued, which says nothing about
// delivery. Requests without a value pass null data and size 0.
int QueueProperty(sdt_session_s* session, uint8_t type, unsigned address, const unsigned char* data, unsigned size)
{
    if (session == nullptr)
    {
        return -1;
    }
    session->mPending.push_back(type);
    PutU32(session->mPending, address);
    if (CarriesValue(type))
    {
        AppendValue(session->mPending, address, data, size);
    }
    return 0;
}
} // namespace

// ---------------------------------------------------------------- texts and numbers

bool textToCid(const char* text, unsigned char* cid)
{
    static const int kGroups[] = {8, 4, 4, 4, 12};
    int byte = 0;
    for (int group = 0; group < 5; ++group)
    {
        for (int digit = 0; digit < kGroups[group]; digit += 2)
        {
            unsigned value = 0;
            // The digit checks are needed because sscanf alone would skip a leading space and
            // accept a sign or "0x". It runs first, so an empty rest of the text fails before the
            // second character is looked at.
            if (sscanf(text, "%2x", &value) != 1 || !isxdigit(text[0]) || !isxdigit(text[1]))
            {
                return false;
            }
            cid[byte++] = uint8_t(value);
            text += 2;
        }
        if (group < 4 && *text++ != '-')
        {
            return false;
        }
    }
    return *text == '\0';
}

char* cidToText(const unsigned char* cid, char* text)
{
    // 37 is 32 digits, 4 hyphens and the closing NUL.
    snprintf(text, 37, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", cid[0], cid[1],
             cid[2], cid[3], cid[4], cid[5], cid[6], cid[7], cid[8], cid[9], cid[10], cid[11], cid[12], cid[13],
             cid[14], cid[15]);
    return text;
}

uint8_t unmarshalU8(const unsigned char* data)
{
    return data[0];
}

// Big-endian: bytes 0x12, 0x34 give 0x1234. The unmarshal functions check no bounds, so callers
// measure the remaining bytes first.
uint16_t unmarshalU16(const unsigned char* data)
{
    return uint16_t(data[0] << 8 | data[1]);
}

uint32_t unmarshalU32(const unsigned char* data)
{
    // Widened to unsigned before shifting, so that a first byte of 0x80 or more does not land in
    // the sign bit of an int.
    return uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3];
}

// ---------------------------------------------------------------- lock

int acn_port_protect_startup()
{
    if (!gStack.mLock)
    {
        gStack.mLock = std::make_unique<std::recursive_mutex>();
    }
    return 0;
}

// Destroys the mutex, so no thread may hold it or be waiting for it by then.
void acn_port_protect_shutdown()
{
    gStack.mLock.reset();
}

// Returns 1 when the lock was taken and 0 when there is none. Passing that value to
// acn_port_unprotect keeps it from unlocking a mutex created in between.
acn_protect_t acn_port_protect()
{
    if (gStack.mLock)
    {
        gStack.mLock->lock();
        return 1;
    }
    return 0;
}

void acn_port_unprotect(acn_protect_t protect)
{
    if (protect != 0 && gStack.mLock)
    {
        gStack.mLock->unlock();
    }
}

// ---------------------------------------------------------------- network

int netx_seteth(const char* name)
{
    // Only stored here; it takes effect at the next netx_startup.
    gStack.mInterface = name != nullptr ? name : "";
    return 0;
}

int netx_startup()
{
    // Loopback is the fallback when no name was given, the name is unknown, it has no IPv4 address
    // or the list cannot be read. The address stays in network order.
    gStack.mAddress = htonl(INADDR_LOOPBACK);
    ifaddrs* list = nullptr;
    if (!gStack.mInterface.empty() && getifaddrs(&list) == 0)
    {
        for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
        {
            if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET &&
                gStack.mInterface == entry->ifa_name)
            {
                gStack.mAddress = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
                break;
            }
        }
        freeifaddrs(list);
    }
    gStack.mSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (gStack.mSocket < 0)
    {
        perror("ACN: socket");
        return -1;
    }
    return 0;
}

// Frees all components and sessions without events or LEAVE frames. To tell the other ends, call
// sdt_shutdown first, while the socket is still open.
void netx_shutdown()
{
    if (gStack.mSocket >= 0)
    {
        close(gStack.mSocket);
        gStack.mSocket = -1;
    }
    gStack.mComponents.clear();
    gStack.mSessions.clear();
}

uint32_t netx_getmyip()
{
    return gStack.mAddress;
}

int netx_poll()
{
    const int socket = gStack.mSocket;
    if (socket < 0)
    {
        return -1;
    }
    pollfd entry{socket, POLLIN, 0};
    // Waits without holding the lock, so the ticks and senders on other threads are not held up
    // for up to 250 ms.
    const int ready = poll(&entry, 1, 250);
    if (ready < 0)
    {
        return -1;
    }
    if (ready == 0 || (entry.revents & POLLIN) == 0)
    {
        return (entry.revents & (POLLERR | POLLNVAL)) != 0 ? -1 : 0;
    }
    unsigned char bytes[kMaximumDatagram];
    // Drains what has queued up, but at most 64 datagrams per call, so a steady stream cannot keep
    // the caller here forever.
    for (int count = 0; count < 64; ++count)
    {
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t length = recvfrom(socket, bytes, sizeof(bytes), MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (length < 0)
        {
            break;
        }
        // The lock is taken anew for each datagram, which lets other threads in between them.
        netx_receive_datagram(bytes, size_t(length), ntohl(from.sin_addr.s_addr), ntohs(from.sin_port));
    }
    return 0;
}

void netx_receive_datagram(const unsigned char* bytes, size_t length, uint32_t from, uint16_t port)
{
    const acn_protect_t protect = acn_port_protect();
    OnDatagram(bytes, length, from, port);
    acn_port_unprotect(protect);
}

// ---------------------------------------------------------------- layers

int rlp_init()
{
    return 0;
}

void rlp_shutdown() {}

int sdt_init()
{
    return 0;
}

// Binds the socket that netx_startup opened, so it must come after that call.
int sdt_startup(int acceptAdvertisements)
{
    gStack.mAcceptAdverts = acceptAdvertisements != 0;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = gStack.mAddress;
    // The end that listens for advertisements needs the well-known port. Any other end binds to
    // port 0, lets the system pick a free one, and tells it to others in its advertisements.
    at.sin_port = htons(gStack.mAcceptAdverts ? kDiscoveryPort : 0);
    if (bind(gStack.mSocket, reinterpret_cast<const sockaddr*>(&at), sizeof(at)) != 0)
    {
        perror("ACN: bind");
        return -1;
    }
    return 0;
}

// Says goodbye on sessions that are joined or may be, then drops them all without raising events.
void sdt_shutdown()
{
    for (auto& session : gStack.mSessions)
    {
        LeaveIfJoined(*session);
    }
    gStack.mSessions.clear();
}

void sdt_tick()
{
    const acn_protect_t protect = acn_port_protect();
    const long long now = Now();
    // Goes by index and reads the size again each round, because a callback may create sessions
    // and so move the vector's storage.
    for (size_t i = 0; i < gStack.mSessions.size(); ++i)
    {
        sdt_session_s* session = gStack.mSessions[i].get();
        if (session->mState == sdt_session_s::PENDING && now - session->mSentAt > kJoinTimeOut)
        {
            session->mState = sdt_session_s::IDLE;
            TellSdt(SDT_EVENT_JOIN_EXPIRED, session);
        }
        else if (session->mState == sdt_session_s::CONNECTED)
        {
            if (now - session->mHeardAt > kSessionTimeOut)
            {
                session->mState = sdt_session_s::IDLE;
                if (session->mJoiner)
                {
                    TellSdt(SDT_EVENT_MEMBER_GONE, session);
                }
                else
                {
                    TellSdt(SDT_EVENT_LEAVE, session);
                    RemoveSession(session);
                    // The next session has moved into this slot. At index 0 the unsigned counter
                    // wraps round and the loop's increment brings it back to 0.
                    --i;
                }
            }
            else if (now - session->mBeatAt >= kHeartbeatInterval)
            {
                session->mBeatAt = now;
                SendSessionFrame(*session, HEARTBEAT);
            }
        }
    }
    acn_port_unprotect(protect);
}

// Each call takes one off the lifetime of the discovered components, so the rate of calling
// decides how long a second of lifetime lasts.
void discover_tick()
{
    const acn_protect_t protect = acn_port_protect();
    for (size_t i = 0; i < gStack.mComponents.size(); ++i)
    {
        component_s* component = gStack.mComponents[i].get();
        if (component->state == 1 && gStack.mAdvertise)
        {
            std::vector<unsigned char> out = Head(ADVERT, component->cid);
            out.insert(out.end(), component->dcid, component->dcid + 16);
            PutU16(out, kAdvertLifetime);
            sockaddr_in own{};
            socklen_t ownLength = sizeof(own);
            // Asks the system for the bound port, since a socket bound to port 0 got one that is
            // recorded nowhere else.
            getsockname(gStack.mSocket, reinterpret_cast<sockaddr*>(&own), &ownLength);
            PutU16(out, ntohs(own.sin_port));
            PutText(out, component->fctn);
            PutText(out, component->uacn);
            // Sent to this stack's own address, so it reaches a listener bound to the discovery
            // port on that same address.
            SendTo(out, ntohl(gStack.mAddress), kDiscoveryPort);
        }
        else if (component->state == 3 && --component->lifetime <= 0)
        {
            // The entry stays in the list in state 0, so sessions with this component can still
            // find it by cid.
            component->state = 0;
            if (gStack.mDiscover != nullptr)
            {
                gStack.mDiscover(gStack.mDiscoverReference, DISCOVER_EXPIRED, component);
            }
        }
    }
    acn_port_unprotect(protect);
}

// ---------------------------------------------------------------- components and sessions

component_s* sdt_add_component(const unsigned char* cid, const unsigned char* dcid, int local, int, component_rx_t)
{
    // A cid already known is refused, also one that came from discovery or a join, so local
    // components should be added before traffic can bring the same cid in.
    if (FindComponent(cid) != nullptr)
    {
        return nullptr;
    }
    component_s* component = ForeignComponent(cid);
    memcpy(component->dcid, dcid, 16);
    // Only state 1 can be joined and advertised. A foreign component added by hand starts at 0 and
    // becomes 3 with its first advertisement.
    component->state = local != 0 ? 1 : 0;
    return component;
}

component_s* sdt_find_component(const unsigned char* cid)
{
    return FindComponent(cid);
}

// Makes the joiner's end of a session. With join 0 it stays IDLE and has no destination until
// sdt_add_to_session is called.
sdt_session_s* sdt_create_session(component_s* local, component_s* foreign, int, int join)
{
    if (local == nullptr || foreign == nullptr)
    {
        return nullptr;
    }
    gStack.mSessions.push_back(std::make_unique<sdt_session_s>());
    sdt_session_s* session = gStack.mSessions.back().get();
    session->mId = gStack.mNextSession++;
    session->mLocal = local;
    memcpy(session->mForeign, foreign->cid, 16);
    if (join != 0)
    {
        sdt_add_to_session(session, foreign, 0);
    }
    return session;
}

void sdt_destroy_session(component_s*, sdt_session_s* session, int)
{
    // The pointer is compared with the list before it is used, because a session on the joined end
    // may already have been removed. An unknown one is ignored.
    for (auto& kept : gStack.mSessions)
    {
        if (kept.get() == session)
        {
            LeaveIfJoined(*session);
            RemoveSession(session);
            return;
        }
    }
}

int sdt_add_to_session(sdt_session_s* session, component_s* foreign, int)
{
    if (session == nullptr || foreign == nullptr)
    {
        return -1;
    }
    // The destination is read at each attempt, so a join repeated after a failure follows a
    // component that now advertises another port. The session id stays the same.
    session->mAddress = foreign->address;
    session->mPort = foreign->port;
    session->mState = sdt_session_s::PENDING;
    session->mSentAt = Now();
    std::vector<unsigned char> out = Head(JOIN, session->mLocal->cid);
    PutU32(out, session->mId);
    out.insert(out.end(), foreign->cid, foreign->cid + 16);
    out.insert(out.end(), session->mLocal->dcid, session->mLocal->dcid + 16);
    PutText(out, session->mLocal->fctn);
    PutText(out, session->mLocal->uacn);
    SendTo(out, session->mAddress, session->mPort);
    return 0;
}

// ---------------------------------------------------------------- DMP

void get_dmp_address(dmp_address_s* descriptor, uint32_t address, int, int, int, int, int, int)
{
    // Only the address matters here; the other arguments have no effect.
    descriptor->address = address;
}

int dmp_tx_subscribe_property(component_s*, component_s*, sdt_session_s* session, const dmp_address_s* address, int)
{
    return QueueProperty(session, DMP_SUBSCRIBE, address->address, nullptr, 0);
}

int dmp_tx_get_property(component_s*, component_s*, sdt_session_s* session, const dmp_address_s* address, int)
{
    return QueueProperty(session, DMP_GET_PROPERTY, address->address, nullptr, 0);
}

int dmp_tx_set_property(component_s*, component_s*, sdt_session_s* session, const dmp_address_s* address,
                        const unsigned char* data, unsigned size, int)
{
    return QueueProperty(session, DMP_SET_PROPERTY, address->address, data, size);
}

int dmp_tx_reply(component_s* local, const component_s* foreign, dmp_command_type type, uint32_t address,
                 const unsigned char* data, unsigned size)
{
    // A component that joined again (its stack restarted) may leave its old session behind until that
    // times out: the answer goes on the one last heard from, which is where it now listens.
    sdt_session_s* chosen = nullptr;
    for (auto& session : gStack.mSessions)
    {
        if (session->mLocal == local && memcmp(session->mForeign, foreign->cid, 16) == 0 &&
            session->mState == sdt_session_s::CONNECTED && (chosen == nullptr || session->mHeardAt >= chosen->mHeardAt))
        {
            chosen = session.get();
        }
    }
    // Gives -1 when no connected session links the two components; otherwise the reply waits for
    // the next flush.
    return chosen != nullptr ? QueueProperty(chosen, uint8_t(type), address, data, size) : -1;
}

// Sends each session's queue in as few datagrams as the greedy packing gives, in the order queued.
// The queues are emptied afterwards whether or not the network took the frames.
void dmp_tx_flush_all()
{
    for (auto& session : gStack.mSessions)
    {
        size_t at = 0;
        while (at < session->mPending.size())
        {
            // Whole properties only: each starts with its type and address; cut at the datagram's room.
            std::vector<unsigned char> out = Head(DMP, session->mLocal->cid);
            PutU32(out, session->mId);
            size_t take = std::min(session->mPending.size() - at, kMaximumDatagram - out.size());
            if (take < session->mPending.size() - at)
            {
                // Properties are small; a cut between two is found by re-walking with the size callback.
                size_t walk = at;
                // Steps over whole properties until one would pass the limit. With room for 20
                // bytes and properties of 9, walk goes to 9 and 18, the third would end at 27, and
                // take becomes 18.
                while (walk < at + take)
                {
                    // One type byte and four address bytes; a value's length is added to it.
                    size_t length = 5;
                    const uint8_t type = session->mPending[walk];
                    if (CarriesValue(type))
                    {
                        const unsigned expected =
                            gStack.mSize != nullptr
                                ? gStack.mSize(gStack.mDmpReference, unmarshalU32(&session->mPending[walk + 1]),
                                               nullptr, nullptr)
                                : 0;
                        length += expected == kVariableSize ? 2 + unmarshalU16(&session->mPending[walk + 5])
                                                            : expected;
                    }
                    if (walk + length > at + take)
                    {
                        break;
                    }
                    walk += length;
                }
                take = walk - at;
                // Not even one property fits. Leaving is needed because at would not advance and
                // the loop would not end.
                if (take == 0)
                {
                    break;
                }
            }
            out.insert(out.end(), session->mPending.begin() + long(at), session->mPending.begin() + long(at + take));
            SendTo(out, session->mAddress, session->mPort);
            at += take;
        }
        session->mPending.clear();
    }
}

// ---------------------------------------------------------------- callbacks and discovery

void dmp_register_cb(dmp_callback_t callback, dmp_size_callback_t sizeCallback, void* reference)
{
    gStack.mDmp = callback;
    gStack.mSize = sizeCallback;
    gStack.mDmpReference = reference;
}

void dmp_deregister_cb()
{
    gStack.mDmp = nullptr;
    gStack.mSize = nullptr;
    gStack.mDmpReference = nullptr;
}

void sdt_register_app_cb(sdt_callback_t callback, void* reference)
{
    gStack.mSdt = callback;
    gStack.mSdtReference = reference;
}

void sdt_deregister_app_cb()
{
    gStack.mSdt = nullptr;
    gStack.mSdtReference = nullptr;
}

void discover_register_cb(discover_callback_t callback, void* reference)
{
    gStack.mDiscover = callback;
    gStack.mDiscoverReference = reference;
}

void discover_set_slp_timing_params(int lifetimeSeconds, int)
{
    // Zero or less restores the default of 90. Components already discovered keep their lifetime
    // until their next advertisement.
    gStack.mLifetimeCap = lifetimeSeconds > 0 ? lifetimeSeconds : 90;
}

int SLPSupplStartup(const char*, slp_fa_callback_t, int)
{
    return 0;
}

// Only silences discovery events; advertisements are still read and lifetimes still run down.
void SLPSupplShutdown()
{
    gStack.mDiscover = nullptr;
    gStack.mDiscoverReference = nullptr;
}

void discover_set_advertise(int advertise)
{
    gStack.mAdvertise = advertise != 0;
}

void sdt_set_accept_joins(int accept)
{
    // Looked at only when a join arrives, so turning it off leaves connected sessions running.
    gStack.mAcceptJoins = accept != 0;
}

void callBack_for_DMP(component_s*, const unsigned char*, size_t) {}

void slp_fa_cb(int) {}
