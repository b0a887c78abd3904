#pragma once

// The handle to an outgoing JVNet connection. Created by the network
// connection table on the thread that asks for the host (normally the syscall
// thread), which starts it and waits for the attempt's outcome; its thread runs
// at Qt's low priority.
#include "JVNet/QT/ConnectionThreadControllerBase.h"
#include "JVNet/QT/TCPConnection.h"

class cClientConnectionThreadWorker;

class cClientConnectionThreadController : public cConnectionThreadControllerBase
{
    Q_OBJECT
public:
    cClientConnectionThreadController(UWORD connectionId, std::string hostName,
                                      UWORD serverPort = nJVNetPorts::kTCPServerPort);

    // Any thread.
    bool IsSocketConnected() const;
    // Blocks until the attempt has finished; only once Start has been called.
    void WaitForSocketAttemptingConnection();
    // The Qt socket error of the attempt, -2 when none was seen.
    int GetSocketErrorValue() const;
    bool DidHostNameResolve() const;
    // Ends an attempt still in progress; one that has finished is left alone.
    void AbortPendingConnectionAttempt();

private:
    cClientConnectionThreadWorker* GetClientWorker() const;
};
