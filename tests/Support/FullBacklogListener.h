#pragma once

// A listener that leaves a connect to the JVNet port waiting, for the tests
// of what gives up on an unanswered connection. Test thread only.
#include "JVNet/QT/TCPConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

// A listener on the JVNet port whose accept queue is full, so that a further connect is neither
// accepted nor refused: it waits as a connect to an unreachable unit does, until Release makes
// room and the connect's next try gets through. On 127.0.0.1 unless told another loopback address.
class cFullBacklogListener
{
public:
    explicit cFullBacklogListener(in_addr_t hostAddress = INADDR_LOOPBACK) : mHostAddress(hostAddress) {}
    ~cFullBacklogListener()
    {
        for (int socket : {mAccepted, mFiller, mListener})
        {
            if (socket >= 0)
            {
                close(socket);
            }
        }
    }

    // False when the port is taken or the system accepts beyond the queue.
    bool Start()
    {
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(nJVNetPorts::kTCPServerPort);
        address.sin_addr.s_addr = htonl(mHostAddress);
        mListener = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        if (bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(mListener, 0) != 0)
        {
            return false;
        }
        mFiller = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(mFiller, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        {
            return false;
        }
        // A probe must be left waiting.
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        fcntl(probe, F_SETFL, O_NONBLOCK);
        const int result = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        pollfd waiting = {probe, POLLOUT, 0};
        const bool pending = result != 0 && errno == EINPROGRESS && poll(&waiting, 1, 300) == 0;
        close(probe);
        return pending;
    }

    // Whether a connect to it is waiting: a socket of this network namespace in SYN-SENT towards it.
    bool HasWaitingConnect() const
    {
        // The kernel prints each address as the number its network-order bytes make, the port as is.
        const unsigned wantedAddress = htonl(mHostAddress);
        std::ifstream table("/proc/net/tcp");
        std::string line;
        while (std::getline(table, line))
        {
            unsigned remoteAddress = 0;
            unsigned remotePort = 0;
            unsigned state = 0;
            if (sscanf(line.c_str(), " %*u: %*x:%*x %x:%x %x", &remoteAddress, &remotePort, &state) == 3 &&
                remoteAddress == wantedAddress && remotePort == nJVNetPorts::kTCPServerPort && state == kSynSent)
            {
                return true;
            }
        }
        return false;
    }

    // Takes the filler off the queue: the connect waiting now is let in at its next try.
    bool Release()
    {
        mAccepted = accept(mListener, nullptr, nullptr);
        return mAccepted >= 0;
    }

private:
    static constexpr unsigned kSynSent = 2;

    const in_addr_t mHostAddress;
    int mListener = -1;
    int mFiller = -1;
    int mAccepted = -1;
};
