/*
 * Keeps a card's transmit format in step with the engine's status object and other linked objects.
 * The constructor queues the two-way link; EntrypointMessage then checks, stores, signals and
 * forwards each new value, and UpdateNewObject sends the current one to a newly linked object.
 * Other methods go to cOptionCard.
 */
#include "Common/TouchScreen/OptionCards/GigaRUVOptionCard.h"

#include "Common/PortBPlusGigaRUV.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

cGigaRUVOptionCard::cGigaRUVOptionCard(nOptionCard::eType type, UBYTE cardID, UBYTE port, const char* name)
    : cOptionCard(type, cardID, name, kNumberOfParameters, false), mPort(port)
{
    // A queued connection can carry the enum only once its type is registered.
    qRegisterMetaType<eGigaRUVTxFormat>("eGigaRUVTxFormat");
    CreateStaticAssignments();
}

void cGigaRUVOptionCard::CreateStaticAssignments()
{
    LinkToStatus(StatusObjectName(cPortBPlusGigaRUV::kStatusNameFormat, mPort), kStatusTxFormatParameter,
                 kTxFormatParameter, true);
}

void cGigaRUVOptionCard::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kTxFormatParameter)
    {
        cOptionCard::EntrypointMessage(message);
        return;
    }
    // Byte 0 may be read only after this test.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    if (value != GIGA_RUV_TX_FORMAT_1 && value != GIGA_RUV_TX_FORMAT_2)
    {
        // The link knows two formats; the status object refuses any other too.
        DEBUG_ERR_TRACE("%s: transmit format %d refused", GetName(), int(value));
        return;
    }
    const eGigaRUVTxFormat format = eGigaRUVTxFormat(value);
    // Stores and compares in one atomic step. A repeated value ends here, so the two-way link does
    // not pass it round again.
    if (mTxFormat.exchange(format) == format)
    {
        return;
    }
    emit GigaRUVTxFormatChanged(format);
    // The sender is not told its own value back.
    message.SetLength(1);
    InformOtherObjects(message);
}

void cGigaRUVOptionCard::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    if (sourceMethod != kTxFormatParameter)
    {
        cOptionCard::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, UBYTE(GetTxFormat()));
}
