#pragma once

// Where an input socket sits, and the net-object name of its preamp. The
// socket manager's sockets and the configuration files name preamps by these.
// Plain values and pure functions; any thread.
#include "JVNet/Core/Types.h"

#include <string>

class cSocket
{
public:
    enum eSocketLocation : UBYTE
    {
        LOCAL = 1,
        IO_PORT_1 = 2,
        IO_PORT_2 = 3,
        PZ_PORT = 4,
        SERIAL_IO = 5,
        NO_LOCATION = 8,
    };

    static constexpr UWORD kNumberOfLocalPreamps = 12;
    static constexpr UWORD kNumberOfPortPreamps = 128;

    // The preamp object of the socket (number from 0) on the engine whose names carry the prefix;
    // empty when the socket has no preamp this program can reach.
    static std::string PreampName(const std::string& stageBoxPrefix, eSocketLocation location, UWORD number);
};
