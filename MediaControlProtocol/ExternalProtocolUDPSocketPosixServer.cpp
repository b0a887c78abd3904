/*
 * Opens one UDP socket on a local address offered by getaddrinfo, then sends and receives single
 * datagrams on it, each with its peer's address. A handle of -1 means closed, and sending and
 * receiving both return -1 in that state. The address list of the last open outlives a close,
 * because mBoundAddress points into it; it is freed at the next open or on destruction. Host
 * lookup stands apart and writes its results to the caller's variables alone.
 */
#include "MediaControlProtocol/ExternalProtocolUDPSocketPosixServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

cExternalProtocolUDPSocketPosixServer::cExternalProtocolUDPSocketPosixServer(
    const std::vector<std::string>& parameters)
    : cExternalProtocolInterfaceNetworkBase(parameters)
{
}

cExternalProtocolUDPSocketPosixServer::~cExternalProtocolUDPSocketPosixServer()
{
    CloseInterface();
    if (mAddressList != nullptr)
    {
        freeaddrinfo(mAddressList);
    }
}

int32_t cExternalProtocolUDPSocketPosixServer::OpenInterface(bool ipv4Only)
{
    if (mInterfaceParameters.empty())
    {
        return -1;
    }
    mPortText = mInterfaceParameters.front();
    // A repeated open gives up the former socket first, which frees its port for the new bind. As
    // this happens before the lookup, an open that fails from here on leaves the interface closed.
    if (mNetworkInterfaceHandle != -1)
    {
        CloseInterface();
    }
    addrinfo hints{};
    hints.ai_family = ipv4Only ? AF_INET : AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // With a null host, AI_PASSIVE asks for the wildcard address, so the socket can receive on
    // every local address; without it the lookup would give loopback.
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(nullptr, mPortText.c_str(), &hints, &found);
    // The old list goes only once the new lookup has returned. mBoundAddress points into that
    // list, so it is cleared along with it, also when the lookup failed.
    if (mAddressList != nullptr)
    {
        freeaddrinfo(mAddressList);
    }
    mAddressList = result == 0 ? found : nullptr;
    mBoundAddress = nullptr;
    if (result != 0)
    {
        std::cout << "GetAddrInfo: \n" << gai_strerror(result) << std::flush;
        return -1;
    }
    // A candidate whose socket cannot be made is passed over, for instance an IPv6 entry on a
    // system without IPv6. The first bind settles the search: success returns the handle, failure
    // closes it and leaves the loop.
    for (const addrinfo* candidate = mAddressList; candidate != nullptr; candidate = candidate->ai_next)
    {
        const int handle = socket(candidate->ai_family, candidate->ai_socktype, candidate->ai_protocol);
        if (handle == -1)
        {
            std::cerr << "ExternalProtocolUDPSocketPosix: " << strerror(errno) << std::endl;
            continue;
        }
        if (bind(handle, candidate->ai_addr, candidate->ai_addrlen) == 0)
        {
            mBoundAddress = candidate;
            mNetworkInterfaceHandle = handle;
            return handle;
        }
        std::cerr << "ExternalProtocolUDPSocketPosixServer: failed to bind to port" << std::endl;
        close(handle);
        break;
    }
    std::cerr << "ExternalProtocolUDPSocketPosixServer: Unable to connect to device" << std::endl;
    mNetworkInterfaceHandle = -1;
    return -1;
}

void cExternalProtocolUDPSocketPosixServer::CloseInterface()
{
    // Repeated calls do nothing. Closing an old number twice could hit a descriptor that the
    // system has since given to something else.
    if (mNetworkInterfaceHandle != -1)
    {
        close(mNetworkInterfaceHandle);
        mNetworkInterfaceHandle = -1;
    }
}

int32_t cExternalProtocolUDPSocketPosixServer::SendMessageWithDestination(const uint8_t* bytes, uint32_t count,
                                                                          const sockaddr_storage& to,
                                                                          uint32_t toLength)
{
    if (mNetworkInterfaceHandle == -1)
    {
        std::cerr << "cExternalProtocolUDPSocketPosixServer: Error sending message connection not initialised"
                  << std::endl;
        return -1;
    }
    ssize_t sent;
    {
        std::lock_guard<std::mutex> guard(mSendLock);
        sent = sendto(mNetworkInterfaceHandle, bytes, count, 0, reinterpret_cast<const sockaddr*>(&to),
                      socklen_t(toLength));
    }
    if (sent < 0)
    {
        std::cerr << "cExternalProtocolUDPSocketPosixServer: Error sending message" << ": " << strerror(errno)
                  << std::endl;
        return -1;
    }
    // A short count is written to standard error but is no failure to the caller, who gets the
    // number of bytes sent. An empty datagram returns 0 without a message.
    if (uint32_t(sent) != count)
    {
        std::cerr << "cExternalProtocolUDPSocketPosixServer: Error sending message: buffer length is " << count
                  << " and bytes sent is " << sent << std::endl;
    }
    return int32_t(sent);
}

int32_t cExternalProtocolUDPSocketPosixServer::GetMessageWithSenderInfo(uint8_t* buffer, uint32_t size,
                                                                        sockaddr_storage& sender,
                                                                        uint32_t& senderLength)
{
    if (mNetworkInterfaceHandle == -1)
    {
        return -1;
    }
    ssize_t received;
    int error;
    {
        std::lock_guard<std::mutex> guard(mReceiveLock);
        // senderLength works both ways: on entry it is the room offered, capped at the size of
        // sockaddr_storage, and on success it becomes the length reported by recvfrom. After a
        // failure it keeps its old value.
        socklen_t length = socklen_t(senderLength > sizeof(sender) ? sizeof(sender) : senderLength);
        // MSG_DONTWAIT keeps the receive lock from being held while no data is there. A datagram
        // longer than size is cut, and its remainder is lost.
        received = recvfrom(mNetworkInterfaceHandle, buffer, size, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender),
                            &length);
        // Copied before the guard unlocks, so that nothing in between can change it.
        error = errno;
        if (received >= 0)
        {
            senderLength = uint32_t(length);
        }
    }
    if (received >= 0)
    {
        return int32_t(received);
    }
    // Nothing waiting is an ordinary result and stays silent, though the caller gets the same -1
    // as for an error. A return of 0 means that an empty datagram arrived.
    if (error != EAGAIN && error != EWOULDBLOCK)
    {
        std::cerr << "cExternalProtocolUDPSocketPosixServer: Error receiving message: " << strerror(error) << std::endl;
    }
    return -1;
}

bool cExternalProtocolUDPSocketPosixServer::LookupDeviceNetworkAddress(const std::string& host,
                                                                       const std::string& service,
                                                                       sockaddr_storage& address,
                                                                       uint32_t& addressLength,
                                                                       std::string& addressText, int32_t& family,
                                                                       bool ipv4Only)
{
    addrinfo hints{};
    hints.ai_family = ipv4Only ? AF_INET : AF_UNSPEC;
    // Fixing the socket type keeps getaddrinfo from listing each address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (result != 0)
    {
        std::cerr << "GetAddrInfo: \n" << gai_strerror(result) << std::endl;
        return false;
    }
    bool any = false;
    // Each usable entry overwrites the results of the one before it, so the last usable one
    // counts: if the first and second of three pass the probe, the caller gets the second.
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next)
    {
        // The probe is neither bound nor connected. It shows only that the system can make a
        // socket of this family, not that the host can be reached.
        const int probe = socket(entry->ai_family, entry->ai_socktype, entry->ai_protocol);
        if (probe == -1)
        {
            continue;
        }
        // INET6_ADDRSTRLEN has room for IPv4 text as well; the preset text stays for an entry of
        // another family.
        char text[INET6_ADDRSTRLEN] = "Unknown AF";
        if (entry->ai_family == AF_INET)
        {
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr, text, sizeof(text));
        }
        else if (entry->ai_family == AF_INET6)
        {
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr, text,
                      sizeof(text));
        }
        addressText = text;
        family = entry->ai_family;
        const size_t length = entry->ai_addrlen > sizeof(address) ? sizeof(address) : entry->ai_addrlen;
        // Cleared first, so that a shorter IPv4 address leaves no bytes of an earlier IPv6 one
        // behind it.
        memset(&address, 0, sizeof(address));
        memcpy(&address, entry->ai_addr, length);
        addressLength = uint32_t(length);
        close(probe);
        any = true;
    }
    // The address and its text have been copied by now, so nothing handed out points into the
    // list. When no entry was usable, the caller's variables are unchanged and the result is
    // false.
    freeaddrinfo(found);
    return any;
}
