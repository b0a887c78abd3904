#include "JVNet/QT/UnixSignalManager.h"

#include "JVNet/Core/Trace.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

int cUnixSignalManager::SignalFileDescriptor[2] = {-1, -1};

cUnixSignalManager::cUnixSignalManager(QObject* parent)
    : QObject(parent)
{
    int descriptors[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, descriptors) != 0)
    {
        DEBUG_ERR_TRACE("Couldn't create signal socketpair");
        // -1 rather than the previous pair or 0: the handler then writes
        // nowhere and the notifier watches nothing, least of all standard input.
        descriptors[0] = -1;
        descriptors[1] = -1;
    }
    else
    {
        // A handler must never block: with the pair full (signals arriving while
        // no loop reads) it drops the number, which carries nothing new anyway.
        const int flags = fcntl(descriptors[0], F_GETFL);
        if (flags != -1)
        {
            fcntl(descriptors[0], F_SETFL, flags | O_NONBLOCK);
        }
    }
    SignalFileDescriptor[0] = descriptors[0];
    SignalFileDescriptor[1] = descriptors[1];

    mSignalNotifier = new QSocketNotifier(SignalFileDescriptor[1], QSocketNotifier::Read, this);
    connect(mSignalNotifier, &QSocketNotifier::activated, this, &cUnixSignalManager::HandleSigInt);
}

cUnixSignalManager::~cUnixSignalManager()
{
    delete mSignalNotifier;
}

int cUnixSignalManager::SetUpUnixHandler()
{
    struct sigaction action = {};
    action.sa_handler = &cUnixSignalManager::UnixSignalHandler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a system call interrupted by one of these signals returns.
    action.sa_flags = 0;

    const int handledSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1};
    for (const int signalNumber : handledSignals)
    {
        if (sigaction(signalNumber, &action, nullptr) != 0)
        {
            DEBUG_ERR_TRACE("Error setting up unix signal handler");
            return 1;
        }
    }
    return 0;
}

void cUnixSignalManager::UnixSignalHandler(int signal)
{
    // Async-signal-safe calls only; errno belongs to the interrupted code.
    if (signal == SIGUSR1)
    {
        return;
    }
    const int savedErrno = errno;
    const int descriptor = SignalFileDescriptor[0];
    if (descriptor >= 0)
    {
        const ssize_t written = write(descriptor, &signal, sizeof(signal));
        (void)written;
    }
    errno = savedErrno;
}

void cUnixSignalManager::HandleSigInt()
{
    mSignalNotifier->setEnabled(false);
    // Every forwarded signal means the same, so the number itself is dropped.
    int signal = 0;
    const ssize_t bytesRead = read(SignalFileDescriptor[1], &signal, sizeof(signal));
    (void)bytesRead;
    QCoreApplication::quit();
    mSignalNotifier->setEnabled(true);
}
