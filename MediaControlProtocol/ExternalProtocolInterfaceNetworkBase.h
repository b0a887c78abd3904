#pragma once

// A network interface of the media-control library: opened on the texts it
// was made with, it sends and receives datagrams and looks device addresses
// up. Failures are told by return values; each implementation writes its own
// messages to the standard streams.
#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <vector>

class cExternalProtocolInterfaceNetworkBase
{
public:
    explicit cExternalProtocolInterfaceNetworkBase(const std::vector<std::string>& parameters)
        : mInterfaceParameters(parameters)
    {
    }
    virtual ~cExternalProtocolInterfaceNetworkBase() = default;

    cExternalProtocolInterfaceNetworkBase(const cExternalProtocolInterfaceNetworkBase&) = delete;
    cExternalProtocolInterfaceNetworkBase& operator=(const cExternalProtocolInterfaceNetworkBase&) = delete;

    // The new handle, or -1.
    virtual int32_t OpenInterface(bool ipv4Only) = 0;
    virtual void CloseInterface() = 0;
    // Bytes received, or -1 (closed, nothing waiting, or an error).
    virtual int32_t GetMessageWithSenderInfo(uint8_t* buffer, uint32_t size, sockaddr_storage& sender,
                                             uint32_t& senderLength) = 0;
    // Bytes sent, or -1.
    virtual int32_t SendMessageWithDestination(const uint8_t* bytes, uint32_t count, const sockaddr_storage& to,
                                               uint32_t toLength) = 0;
    virtual bool LookupDeviceNetworkAddress(const std::string& host, const std::string& service,
                                            sockaddr_storage& address, uint32_t& addressLength,
                                            std::string& addressText, int32_t& family, bool ipv4Only) = 0;

    int32_t GetNetworkInterfaceHandle() const { return mNetworkInterfaceHandle; }
    bool IsOpen() const { return mNetworkInterfaceHandle >= 0; }
    bool GetDeviceHostName(const sockaddr_storage& address, uint32_t length, std::string& host,
                           std::string& service) const;

protected:
    std::vector<std::string> mInterfaceParameters;
    std::string mPortText;
    int32_t mNetworkInterfaceHandle = -1;
    std::string mSerialDevice;
    std::string mInterfaceName = "default";
};
