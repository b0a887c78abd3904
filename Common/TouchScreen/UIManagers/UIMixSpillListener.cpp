#include "Common/TouchScreen/UIManagers/UIMixSpillListener.h"

#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "JVNet/Core/LinkedSender.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QMetaObject>

cUIMixSpillListener::cUIMixSpillListener(cUIManagerHolder* holder, const std::string& surfacePrefix)
    : cNetObject(kName, kNumberOfParameters), mHolder(holder)
{
    const nTouchScreenLinks::sLink links[] = {
        {kPeerName, kPeerCurrentMixParameter, CURRENT_MIX_PARAMETER, true, true},
        {kPeerName, kPeerSpillActiveParameter, SPILL_ACTIVE_PARAMETER, false, true},
        {kPeerName, kPeerSpillChannelParameter, SPILL_CHANNEL_PARAMETER, false, true},
    };
    for (const nTouchScreenLinks::sLink& link : links)
    {
        nTouchScreenLinks::QueueLink(surfacePrefix.c_str(), link, kName);
    }
}

cUIMixSpillListener::~cUIMixSpillListener()
{
    Unregister();
}

void cUIMixSpillListener::DestroyDrivers()
{
    Unregister();
}

void cUIMixSpillListener::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method != CURRENT_MIX_PARAMETER && method != SPILL_ACTIVE_PARAMETER && method != SPILL_CHANNEL_PARAMETER)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Only the bank switcher manager the links named may move the holder's current mix and spill.
    if (!nLinkedSender::IsLinkedSender(message, *this))
    {
        DEBUG_ERR_TRACE("%s: 0x%04X from connection %d handle %d, which no link put here; dropped", kName,
                        unsigned(method), int(message.mConnectionId), int(message.mSource));
        return;
    }
    const unsigned needed = method == SPILL_ACTIVE_PARAMETER ? 1 : 2;
    if (message.GetLength() < needed)
    {
        DEBUG_ERR_TRACE("%s: 0x%04X of %u bytes, %u needed; dropped", kName, unsigned(method),
                        unsigned(message.GetLength()), needed);
        return;
    }
    if (mHolder == nullptr)
    {
        return;
    }
    if (method == SPILL_ACTIVE_PARAMETER)
    {
        // The holder compares, stores and tells QML on the GUI thread.
        mHolder->SetSpillActive(UBYTEToBool(message.GetDataBufferUBYTE(0)));
        return;
    }
    PostChannel(message.GetDataBufferUBYTE(0), message.GetDataBufferUBYTE(1), method == SPILL_CHANNEL_PARAMETER);
}

void cUIMixSpillListener::PostChannel(UBYTE type, UBYTE number, bool spill)
{
    // The channel model belongs to the GUI thread: the lookup runs there, against the channels
    // of the moment, and a call still queued when the holder goes is dropped.
    cUIManagerHolder* const holder = mHolder;
    QMetaObject::invokeMethod(
        holder,
        [holder, type, number, spill] {
            cChannelManager* const channels = holder->GetChannelManager();
            // A spill channel of strip type 0 is none, without a lookup.
            cChannel* const channel = (spill && type == 0) || channels == nullptr
                                          ? nullptr
                                          : channels->GetChannel(eChannelStripType(type), number);
            if (spill)
            {
                holder->SetCurrentSpillChannel(channel);
            }
            else
            {
                holder->SetCurrentMixChannel(channel);
            }
        },
        Qt::QueuedConnection);
}
