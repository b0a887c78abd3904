#pragma once

// Moving a test program into a network namespace of its own, so that nothing it sends can reach
// the machine's real interfaces.
#include <QDir>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

// Moves the process into a new network namespace with loopback up: null, or the reason it could
// not. Only before any thread exists: a namespace is a thread's, and later threads inherit the
// creator's.
inline const char* MakeOwnNetwork()
{
    static std::string reason;
    if (QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() != 1)
    {
        reason = "threads are already running";
        return reason.c_str();
    }
    if (unshare(CLONE_NEWNET) != 0)
    {
        reason = std::string("unshare: ") + strerror(errno);
        return reason.c_str();
    }
    const int control = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request = {};
    strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    const bool up = control >= 0 && ioctl(control, SIOCGIFFLAGS, &request) == 0 &&
                    (request.ifr_flags |= IFF_UP, ioctl(control, SIOCSIFFLAGS, &request) == 0);
    if (control >= 0)
    {
        close(control);
    }
    if (!up)
    {
        reason = std::string("loopback: ") + strerror(errno);
        return reason.c_str();
    }
    return nullptr;
}
