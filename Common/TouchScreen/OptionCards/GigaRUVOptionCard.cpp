#include "Common/TouchScreen/OptionCards/GigaRUVOptionCard.h"

#include "Common/PortBPlusGigaRUV.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

cGigaRUVOptionCard::cGigaRUVOptionCard(nOptionCard::eType type, UBYTE cardID, UBYTE slot, const char* name)
    : cOptionCard(type, cardID, name, 1, false), mSlot(slot)
{
    qRegisterMetaType<eGigaRUVTxFormat>("eGigaRUVTxFormat");
}

void cGigaRUVOptionCard::CreateStaticAssignments(const std::string& stageBoxPrefix)
{
    char status[64];
    std::snprintf(status, sizeof(status), cPortBPlusGigaRUV::kStatusNameFormat, int(mSlot) + 1);
    cAudioDriver::QueueLinkCommand((stageBoxPrefix + status).c_str(), kStatusTxFormatParameter, GetName(),
                                   kTxFormatParameter, false, true, true);
}

void cGigaRUVOptionCard::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kTxFormatParameter)
    {
        cOptionCard::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: transmit format without its byte, dropped", GetName());
        return;
    }
    const eGigaRUVTxFormat format = eGigaRUVTxFormat(message.GetDataBufferUBYTE(0));
    if (mTxFormat.exchange(format) != format)
    {
        emit GigaRUVTxFormatChanged(format);
    }
}
