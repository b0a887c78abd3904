/*
 * Screens each incoming TCP connection by its peer address before the base server sees it.
 * incomingConnection asks the kernel who is at the other end, IsPeerAccepted judges that address
 * by the offline flag and the console name as it reads at that moment, and the descriptor is then
 * closed here or handed on.
 */
#include "Editor/EditorTCPServer.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/QT/NetworkConnection.h"


#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
QHostAddress PeerOf(qintptr descriptor)
{
    sockaddr_storage address = {};
    socklen_t length = sizeof(address);
    // A failed lookup gives a null address, which both the loopback test and SameAddress turn
    // down, so the connection is refused.
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        return QHostAddress();
    }
    return QHostAddress(reinterpret_cast<const sockaddr*>(&address));
}

bool SameAddress(const QHostAddress& first, const QHostAddress& second)
{
    // Two null addresses would compare equal, hence the tests first. The tolerant comparison
    // matches an IPv4 peer reported in IPv4-mapped IPv6 form.
    return !first.isNull() && !second.isNull() && first.isEqual(second, QHostAddress::TolerantConversion);
}
} // namespace

cEditorTCPServer::cEditorTCPServer(bool offline, const char* consoleHostName, QObject* parent, UWORD port)
    : cJVNetTCPServer(offline, parent, port), mOffline(offline), mConsoleHostName(consoleHostName)
{
}

bool cEditorTCPServer::IsPeerAccepted(const QHostAddress& peer) const
{
    if (mOffline)
    {
        return peer.isLoopback();
    }
    const std::string console = mConsoleHostName != nullptr ? mConsoleHostName : "";
    if (console.empty())
    {
        return false;
    }
    // The console by its address as typed, or by the address of the connection already opened to it.
    if (SameAddress(peer, QHostAddress(QString::fromStdString(console))))
    {
        return true;
    }
    cNetworkConnection* const table = cNetworkConnection::Instance();
    return table != nullptr && SameAddress(peer, table->GetRemoteAddressFromHostName(console));
}

void cEditorTCPServer::incomingConnection(qintptr socketDescriptor)
{
    const QHostAddress peer = PeerOf(socketDescriptor);
    if (!IsPeerAccepted(peer))
    {
        // No socket object owns the descriptor yet, so it has to be closed by hand.
        DEBUG_ERR_TRACE("Connection from %s refused: the editor serves only its console",
                        peer.toString().toLocal8Bit().constData());
        ::close(int(socketDescriptor));
        return;
    }
    cJVNetTCPServer::incomingConnection(socketDescriptor);
}
