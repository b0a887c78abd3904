#include "JVNet/Core/DynamicMessPool.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

cDynamicJVNetMessPool::cDynamicJVNetMessPool(ULONG byteCap) : mByteCap(byteCap), mBytesOut(0)
{
}

cJVNetMessage* cDynamicJVNetMessPool::GetJVNetMessage(UWORD length)
{
    if (mByteCap != 0 && mBytesOut >= mByteCap)
    {
        DEBUG_ERR_TRACE("Heap Memory Cap Reached");
        return nullptr;
    }
    mBytesOut += length;
    return new cJVNetMessage(length);
}

void cDynamicJVNetMessPool::ReturnJVNetMessage(cJVNetMessage* message)
{
    if (message == nullptr)
    {
        DEBUG_ERR_TRACE("cDynamicJVNetMessPool::ReturnJVNetMessage given no message");
        return;
    }
    // Messages are returned by their length at the time, so one that grew in a
    // static pool may end here; the count must not wrap below zero.
    const ULONG length = message->GetLength();
    mBytesOut = length < mBytesOut ? mBytesOut - length : 0;
    delete message;
}
