#pragma once

#include <QMutex>

class cClientConnectionThreadController;

// One outgoing connection attempt, which whoever started it can abort from
// any thread without touching anyone else's. Owned by the caller of
// OutgoingRemoteConnection, and must outlive that call; its lock is a leaf.
class cOutgoingConnectionAttempt
{
public:
    // Ends the attempt if it is under way; one not begun yet ends as soon as it
    // begins; one that has ended is left alone.
    void Abort();
    bool WasAborted() const;
    // Clears an earlier abort, for the next attempt made with this handle.
    void Reset();

private:
    friend class cNetworkConnection;
    // The attempt's controller while it is waited for; aborted at once if an abort came first.
    void Attach(cClientConnectionThreadController* controller);
    void Detach();

    mutable QMutex mLock;
    cClientConnectionThreadController* mController = nullptr;
    bool mAborted = false;
};
