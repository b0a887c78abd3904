#pragma once

// One UDP socket over POSIX, bound to the local port given as the first
// interface parameter on every local address, shared by all devices. Sends
// are serialised by the send lock and receives by the receive lock, so a send
// and a receive may run at once; open, close and destruction take no lock and
// must not overlap either (the owner sees to that). Lookups use no state of
// the server and may run at any time.
#include "MediaControlProtocol/ExternalProtocolInterfaceNetworkBase.h"

#include <netdb.h>

#include <mutex>

class cExternalProtocolUDPSocketPosixServer : public cExternalProtocolInterfaceNetworkBase
{
public:
    explicit cExternalProtocolUDPSocketPosixServer(const std::vector<std::string>& parameters);
    ~cExternalProtocolUDPSocketPosixServer() override;

    int32_t OpenInterface(bool ipv4Only) override;
    void CloseInterface() override;
    int32_t GetMessageWithSenderInfo(uint8_t* buffer, uint32_t size, sockaddr_storage& sender,
                                     uint32_t& senderLength) override;
    int32_t SendMessageWithDestination(const uint8_t* bytes, uint32_t count, const sockaddr_storage& to,
                                       uint32_t toLength) override;
    bool LookupDeviceNetworkAddress(const std::string& host, const std::string& service, sockaddr_storage& address,
                                    uint32_t& addressLength, std::string& addressText, int32_t& family,
                                    bool ipv4Only) override;

private:
    addrinfo* mAddressList = nullptr;
    const addrinfo* mBoundAddress = nullptr;
    std::mutex mSendLock;
    std::mutex mReceiveLock;
};
