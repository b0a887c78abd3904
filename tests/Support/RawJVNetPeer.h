#pragma once

// A unit played on a plain socket, for the tests of what a peer's reading does to this process:
// a connect to a port on 127.0.0.1 with the receive buffer it is given, the greeting frame, whole
// writes, and a reader that decodes the frames it is fed. Test thread only, or one thread each.
#include "JVNet/Core/Message.h"
#include "JVNet/QT/ConnectionBase.h"
#include "JVNet/QT/ConnectionBaseQt.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace nRawJVNetPeer
{
// Connected to the port on 127.0.0.1, with a receive buffer of that size when one is given; -1 on failure.
inline int ConnectRaw(UWORD port, int receiveBuffer = 0)
{
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0)
    {
        setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    }
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

// Closes its descriptor when it goes.
class cRawSocket
{
public:
    explicit cRawSocket(int descriptor) : mDescriptor(descriptor) {}
    ~cRawSocket()
    {
        if (mDescriptor >= 0)
        {
            close(mDescriptor);
        }
    }
    cRawSocket(const cRawSocket&) = delete;
    cRawSocket& operator=(const cRawSocket&) = delete;
    int Descriptor() const { return mDescriptor; }

private:
    const int mDescriptor;
};

inline bool WriteAll(int descriptor, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0)
    {
        const ssize_t written = send(descriptor, data, left, MSG_NOSIGNAL);
        if (written <= 0)
        {
            return false;
        }
        data += written;
        left -= size_t(written);
    }
    return true;
}

inline QByteArray FrameBytes(const cConnectionBaseQt::tTransmitItem& item)
{
    QByteArray bytes(reinterpret_cast<const char*>(item.first), static_cast<int>(item.second));
    delete[] item.first;
    return bytes;
}

// The greeting a unit sends first.
inline QByteArray Hello()
{
    const UBYTE greeting[] = {0x01, 0x03, 0x00, 0x09};
    return FrameBytes(cConnectionBaseQt::PackageMessage(greeting, UWORD(sizeof(greeting))));
}

inline QByteArray Frame(const cJVNetMessage& message)
{
    return FrameBytes(cConnectionBaseQt::PackageMessage(message));
}

// Keeps every message of the frames it is fed, in order.
class cMessageReader : public cConnectionBase
{
public:
    void SendMessage(const cJVNetMessage&) override {}
    void SendMessage(const UBYTE*, UWORD) override {}
    void UtilMessageReceived(UBYTE*, UWORD) override {}
    void CheckDisconnectMessage(UBYTE*, UWORD) override {}
    void JVNetMessageReceived(cJVNetMessage& message) override { mMessages.push_back(message); }

    std::vector<cJVNetMessage> mMessages;
};
} // namespace nRawJVNetPeer
