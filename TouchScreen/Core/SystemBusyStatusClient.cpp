#include "TouchScreen/Core/SystemBusyStatusClient.h"

#include "JVNet/Core/Message.h"
#include "TouchScreen/Core/NetObjectLinks.h"

namespace
{
constexpr const char* kManagerName = "System Busy Status Manager";
constexpr nTouchScreenLinks::sLink kLinks[] = {
    // The status, at once and on every change.
    {kManagerName, 0x1001, cSystemBusyStatusClient::kStatusMethod, false, true},
    // Hold-busy requests, both ways.
    {kManagerName, 0x1002, cSystemBusyStatusClient::kHoldBusyMethod, true, false},
};
} // namespace

cSystemBusyStatusClient::cSystemBusyStatusClient(QObject* parent)
    : QObject(parent), cNetObject(kName, kNumberOfParameters)
{
}

cSystemBusyStatusClient::~cSystemBusyStatusClient()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cSystemBusyStatusClient::CreateAssignments(const char* unitPrefix)
{
    bool queued = true;
    for (const nTouchScreenLinks::sLink& link : kLinks)
    {
        queued = nTouchScreenLinks::QueueLink(unitPrefix, link, GetName()) && queued;
    }
    return queued;
}

void cSystemBusyStatusClient::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kStatusMethod:
        // Count, any-busy, then the units: only the flag is kept yet.
        if (message.GetLength() >= 2)
        {
            mSystemBusy.store(message.GetDataBufferUBYTE(1) != 0);
        }
        return;
    case kHoldBusyMethod:
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}
