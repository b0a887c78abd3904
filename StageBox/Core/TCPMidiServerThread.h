#pragma once

// The thread of the TCP MIDI service: it runs its own event loop with the
// TCP MIDI server on it from the engine box's construction until its owner
// stops it. The server listens on the address its owner gives: every IPv4
// address on a console, the loopback address offline. Its clients' managers are created and
// deleted under the message-poll lock on this thread, so the owner stops it
// outside that lock (the server's end deletes them). Created, started, stopped
// and deleted by its owner on one thread.
#include <QHostAddress>
#include <QThread>

#include <atomic>

class cTCPMidiServer;

class cTCPMidiServerThread : public QThread
{
    Q_OBJECT
public:
    // How long Stop waits for the thread to end.
    static constexpr unsigned long kStopTimeOutMilliseconds = 2000;

    explicit cTCPMidiServerThread(QObject* parent, bool listenOnAllAddresses = false);
    cTCPMidiServerThread(QObject* parent, const QHostAddress& address);
    // Stops the thread if it still runs. One that does not end within the bound is waited for
    // without one, since a running thread cannot be freed: an owner that must not wait calls
    // Stop first and keeps the thread when it fails.
    ~cTCPMidiServerThread() override;

    // Asks the event loop to quit and waits up to kStopTimeOutMilliseconds; false, with a trace,
    // when the thread still runs then. Call it outside the message-poll lock.
    bool Stop(unsigned long timeOutMilliseconds = kStopTimeOutMilliseconds);

    // Whether the server has started listening; any thread.
    bool IsListening() const { return mListening.load(); }
    QHostAddress GetListenAddress() const { return mAddress; }

protected:
    void run() override;

private:
    const QHostAddress mAddress;
    std::atomic<bool> mListening{false};
};
