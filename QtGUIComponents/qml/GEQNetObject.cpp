/*
 * Carries graph data from an engine object to the driver. Link queues the subscriptions; after
 * that EntrypointMessage sorts each message by its method number, and ReceiveBandData unpacks a
 * band record. A message that fails a check is dropped without reaching the driver, which is then
 * left as it was.
 */
#include "QtGUIComponents/qml/GEQNetObject.h"

#include "QtGUIComponents/qml/GEQDriver.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"

cGEQNetObject::cGEQNetObject(const char* name, cGEQDriver* driver, UBYTE bands)
    : cNetObject(name, kNumberOfParameters, false, false), mDriver(driver), mBands(bands)
{
}

cGEQNetObject::~cGEQNetObject()
{
    // Done here because, once this destructor's body has run, a virtual call no longer reaches
    // this class's EntrypointMessage.
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cGEQNetObject::Link(const char* object, UWORD p0, UWORD p1, UWORD p2, UBYTE remove)
{
    if (object == nullptr || object[0] == '\0')
    {
        DEBUG_ERR_TRACE("%s: no object to link to", GetName());
        return false;
    }
    const UWORD theirs[] = {p0, p1, p2};
    bool queued = true;
    for (UWORD index = 0; index < kNumberOfParameters; ++index)
    {
        // The call stands left of &&, so one failure does not keep the later links from being
        // queued.
        queued = cAudioDriver::QueueLinkCommand(object, theirs[index], GetName(), UWORD(kBypassParameter + index),
                                                remove != 0, true, false) &&
                 queued;
    }
    return queued;
}

void cGEQNetObject::ReceiveBandData(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kBandDataLength, GetName()))
    {
        return;
    }
    const UBYTE band = message.GetDataBufferUBYTE(0);
    // Valid bands run from 0 to mBands - 1: with 28 bands, 27 passes and 28 is dropped.
    if (band >= mBands)
    {
        DEBUG_ERR_TRACE("%s: band %d of %d dropped, from handle %d on connection %d", GetName(), int(band),
                        int(mBands), message.mSource, message.mConnectionId);
        return;
    }
    SLONG words[5];
    for (int word = 0; word < 5; ++word)
    {
        // The last word starts at 17 and ends at byte 20, just inside the 21 bytes checked above.
        words[word] = message.GetDataBufferSLONG(kCoefficientOffsets[word]);
    }
    mDriver->WriteBandData(band, words[0], words[1], words[2], words[3], words[4]);
}

void cGEQNetObject::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kBypassParameter:
        // Any byte but 0 is bypassed; the engine sends 0 and 1.
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mDriver->WriteBypassed(message.GetDataBufferUBYTE(0) != 0);
        }
        break;
    case kBandDataParameter:
        ReceiveBandData(message);
        break;
    case kRedrawParameter:
        mDriver->RequestRedraw();
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}
