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

// A listener on the JVNet port whose accept queue is full, so that a further connect is neither
// accepted nor refused: it waits as a connect to an unreachable unit does.
class cFullBacklogListener
{
public:
    ~cFullBacklogListener()
    {
        for (int socket : {mFiller, mListener})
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
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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

private:
    int mListener = -1;
    int mFiller = -1;
};
