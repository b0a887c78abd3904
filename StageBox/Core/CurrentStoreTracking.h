#pragma once

// Change tracking of a processing block's current store: while a show tracks changes, an absolute
// update is refused unless the block changed since tracking was switched. A member of its block;
// syscall thread only; no lock.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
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

    // What a block's scene handling needs of it, as calls: its status read and written, its
    // defaults loaded, and whether the recall filter keeps it.
    template <class SetStatus, class AppendStatus, class LoadDefaults>
    struct sSceneCalls
    {
        SetStatus mSetStatus;
        AppendStatus mAppendStatus;
        LoadDefaults mLoadDefaults;
        bool mRecallFiltered;
    };
    template <class SetStatus, class AppendStatus, class LoadDefaults>
    static sSceneCalls<SetStatus, AppendStatus, LoadDefaults> SceneCalls(SetStatus set, AppendStatus append,
                                                                         LoadDefaults defaults, bool filtered)
    {
        return {set, append, defaults, filtered};
    }

    // Answers the six scene methods every block handles alike (set, set unless safed, get, defaults,
    // absolute update, tracking); false for any other method, which the block handles itself.
    template <class Calls>
    bool AnswerSceneMethod(cJVNetMessage& message, UWORD source, const char* objectName, Calls calls)
    {
        switch (message.mMethod)
        {
        case M_ALL_SET_CURRENT_STORE:
            calls.mSetStatus(message);
            return true;
        case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
            if (!calls.mRecallFiltered)
            {
                calls.mSetStatus(message);
            }
            return true;
        case M_ALL_GET_CURRENT_STORE:
            AnswerStatus(message, source, calls.mAppendStatus);
            return true;
        case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
            calls.mLoadDefaults();
            return true;
        case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
            AnswerUpdate(message, source, calls.mAppendStatus);
            return true;
        case M_CURRENT_STORE_TRACKING_CHANGES:
            SetTracking(message, objectName);
            return true;
        default:
            return false;
        }
    }

private:
    static cJVNetMessage StartReply(const cJVNetMessage& request, UWORD source, bool ok);
    static void SendAnswer(cJVNetMessage& reply);

    bool mTrackingChanges = false;
    bool mChanged;
};
