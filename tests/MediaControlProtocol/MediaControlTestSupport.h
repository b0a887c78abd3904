/*
 * Lets a test exchange real datagrams with the code it exercises and wait for effects without a
 * fixed sleep. A peer binds to a port the system picks, which Port, PortText and Storage then give
 * out in the form needed. SendTo and Receive carry the traffic, and Receive also notes the
 * sender's port so that a reply can go back to it. WaitFor repeats a condition on the calling
 * thread, under the same default limit as Receive.
 */
#pragma once

// Shared by the media-control library's tests: a UDP peer on 127.0.0.1 that
// plays a device (or a second socket), waiting on conditions with a bound.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace nMediaControlTest
{
constexpr int kTimeOutMilliseconds = 5000;

inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = kTimeOutMilliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look, for a condition that became true during the final sleep; with a limit of 0 it
    // is the only one.
    return condition();
}

class cUdpPeer
{
public:
    explicit cUdpPeer(const char* address = "127.0.0.1")
    {
        mSocket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = inet_addr(address);
        // The port is still 0 here, so the system assigns a free one; getsockname below reads
        // which.
        bind(mSocket, reinterpret_cast<const sockaddr*>(&local), sizeof(local));
        socklen_t length = sizeof(mAddress);
        getsockname(mSocket, reinterpret_cast<sockaddr*>(&mAddress), &length);
    }
    ~cUdpPeer() { close(mSocket); }
    // A copy would close the same descriptor twice.
    cUdpPeer(const cUdpPeer&) = delete;
    cUdpPeer& operator=(const cUdpPeer&) = delete;

    int Port() const { return ntohs(mAddress.sin_port); }
    std::string PortText() const { return std::to_string(Port()); }
    sockaddr_storage Storage() const
    {
        sockaddr_storage storage{};
        memcpy(&storage, &mAddress, sizeof(mAddress));
        return storage;
    }
    // One datagram, or "<none>" when none comes within the time.
    std::string Receive(int milliseconds = kTimeOutMilliseconds)
    {
        pollfd entry{mSocket, POLLIN, 0};
        if (poll(&entry, 1, milliseconds) <= 0)
        {
            return "<none>";
        }
        char buffer[4096];
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        const ssize_t count = recvfrom(mSocket, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
        mLastSenderPort = ntohs(from.sin_port);
        return count < 0 ? "<error>" : std::string(buffer, size_t(count));
    }
    void SendTo(int port, const std::string& bytes)
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(mSocket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    }
    int mLastSenderPort = 0;

private:
    int mSocket = -1;
    sockaddr_in mAddress{};
};
} // namespace nMediaControlTest
