#pragma once

// Moving a test program into a network namespace of its own, so that nothing it sends can reach
// the machine's real interfaces, and the ip program that wires such namespaces together.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

// True where a test may not do without its namespace or veth pair: CI (scripts/run-tests.sh)
// sets OSTRAND_REQUIRE_ISOLATION, so that a machine that cannot make them fails the run.
inline bool IsolationRequired()
{
    return qEnvironmentVariableIsSet("OSTRAND_REQUIRE_ISOLATION");
}

// Ends the test for want of isolation: a failure where it is required, a skip elsewhere. The
// reason is a stream expression ("no veth pair: " << why).
#define SKIP_WITHOUT_ISOLATION(reason)                                                                  \
    do                                                                                                  \
    {                                                                                                   \
        if (IsolationRequired())                                                                        \
        {                                                                                               \
            GTEST_FAIL() << reason << " (OSTRAND_REQUIRE_ISOLATION is set)";                            \
        }                                                                                               \
        GTEST_SKIP() << reason;                                                                         \
    } while (false)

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

// The ip program, or an empty path where there is none.
inline QString IpProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
}

// Runs ip with these arguments; false, with why, unless it ends with 0 within the time-out.
inline bool RunIp(const QStringList& arguments, std::string& why, int timeOutMilliseconds = 15000)
{
    QProcess ip;
    ip.setProcessChannelMode(QProcess::MergedChannels);
    ip.start(IpProgram(), arguments);
    if (!ip.waitForFinished(timeOutMilliseconds) || ip.exitStatus() != QProcess::NormalExit ||
        ip.exitCode() != 0)
    {
        why = ("ip " + arguments.join(' ') + ": " + QString::fromLocal8Bit(ip.readAll()).trimmed() + " " +
               ip.errorString())
                  .toStdString();
        return false;
    }
    return true;
}
