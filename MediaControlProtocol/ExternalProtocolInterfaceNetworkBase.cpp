/*
 * Turns a socket address into a host name and a port in digits through getnameinfo; on failure
 * both texts are emptied and the result is false.
 */
#include "MediaControlProtocol/ExternalProtocolInterfaceNetworkBase.h"

#include <netdb.h>

bool cExternalProtocolInterfaceNetworkBase::GetDeviceHostName(const sockaddr_storage& address, uint32_t length,
                                                              std::string& host, std::string& service) const
{
    char hostText[1025];
    char serviceText[32];
    // Without NI_NAMEREQD, a host that has no name comes back as its numeric address.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), socklen_t(length), hostText, sizeof(hostText),
                    serviceText, sizeof(serviceText), NI_NUMERICSERV) != 0)
    {
        host.clear();
        service.clear();
        return false;
    }
    host = hostText;
    service = serviceText;
    return true;
}
