#pragma once

// Turns POSIX termination signals into an orderly quit of the Qt event loop.
// The handler only writes the signal number into a local socket pair; the
// notifier on the other end runs HandleSigInt on the manager's thread (the GUI
// thread). The application base owns the one manager; handlers are installed
// separately, by SetUpUnixHandler, and only by a host that wants them.
#include <QObject>

class QSocketNotifier;

class cUnixSignalManager : public QObject
{
    Q_OBJECT

public:
    explicit cUnixSignalManager(QObject* parent = nullptr);
    ~cUnixSignalManager() override;

    // Catches SIGHUP, SIGINT, SIGQUIT, SIGTERM and SIGUSR1; 0 on success, 1 at
    // the first one that cannot be installed (those before it stay installed).
    static int SetUpUnixHandler();

    // Signal context: does nothing but write to the socket pair.
    static void UnixSignalHandler(int signal);

public slots:
    void HandleSigInt();

private:
    // [0] written by the handler, [1] read on the manager's thread; -1 when
    // there is no pair. Never closed: a signal may arrive at any time.
    static int SignalFileDescriptor[2];

    QSocketNotifier* mSignalNotifier = nullptr;
};
