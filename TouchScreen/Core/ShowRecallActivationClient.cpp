#include "TouchScreen/Core/ShowRecallActivationClient.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/NetObjectLinks.h"

namespace
{
constexpr const char* kManagerName = "Show Recall Activation Manager";
constexpr nTouchScreenLinks::sLink kLinks[] = {
    // Recall finished.
    {kManagerName, 0x1004, cShowRecallActivationClient::kFinishedMethod, true, false},
    // Recall pending, and this screen's ready answer back.
    {kManagerName, 0x1002, cShowRecallActivationClient::kPendingMethod, true, true},
};
} // namespace

cShowRecallActivationClient::cShowRecallActivationClient(QObject* parent)
    : QObject(parent), cNetObject(kName, kNumberOfParameters)
{
}

cShowRecallActivationClient::~cShowRecallActivationClient()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cShowRecallActivationClient::CreateAssignments(const char* unitPrefix)
{
    bool queued = true;
    for (const nTouchScreenLinks::sLink& link : kLinks)
    {
        queued = nTouchScreenLinks::QueueLink(unitPrefix, link, GetName()) && queued;
    }
    return queued;
}

void cShowRecallActivationClient::ShowRecallActivationReady()
{
    if (!mPending.exchange(false))
    {
        return;
    }
    cJVNetMessage ready;
    ready.mConnectionId = kLocalConnection;
    ready.mSource = GetHandle();
    ready.mMethod = kPendingMethod;
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(ready);
}

void cShowRecallActivationClient::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kPendingMethod:
        if (message.GetLength() >= 1 && message.GetDataBufferUBYTE(0) != 0 && !mPending.exchange(true))
        {
            // Told on the GUI thread, not under the delivery lock.
            QMetaObject::invokeMethod(this, [this] { emit showRecallPending(); }, Qt::QueuedConnection);
        }
        return;
    case kFinishedMethod:
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}
