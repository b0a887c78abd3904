#pragma once

// Change tracking of a processing block's current store: while a show tracks changes, an absolute
// update is refused unless the block changed since tracking was switched. A member of its block;
// syscall thread only; no lock.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Types.h"

class cCurrentStoreTracking
{
public:
    // changed: whether a block counts as changed before the first tracking request.
    explicit cCurrentStoreTracking(bool changed) : mChanged(changed) {}

    // Switches tracking as the message's first byte says and forgets earlier changes; a short
    // message is traced and changes nothing.
    void SetTracking(const cJVNetMessage& message, const char* objectName);
    void MarkChanged() { mChanged = true; }

    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool HasChanged() const { return mChanged; }
    bool RefusesUpdate() const { return mTrackingChanges && !mChanged; }

    // Answers a status request from the block with handle source: OK with the status appendStatus writes.
    template <class AppendStatus>
    static void AnswerStatus(const cJVNetMessage& request, UWORD source, AppendStatus appendStatus)
    {
        cJVNetMessage reply = StartReply(request, source, true);
        appendStatus(reply);
        SendAnswer(reply);
    }

    // Answers an absolute update: a bare failure while it is refused, else as a status request.
    template <class AppendStatus>
    void AnswerUpdate(const cJVNetMessage& request, UWORD source, AppendStatus appendStatus) const
    {
        if (RefusesUpdate())
        {
            cJVNetMessage reply = StartReply(request, source, false);
            SendAnswer(reply);
            return;
        }
        AnswerStatus(request, source, appendStatus);
    }

private:
    static cJVNetMessage StartReply(const cJVNetMessage& request, UWORD source, bool ok);
    static void SendAnswer(cJVNetMessage& reply);

    bool mTrackingChanges = false;
    bool mChanged;
};
