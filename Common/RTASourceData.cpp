#include "Common/RTASourceData.h"

#include "Common/RTAMessageSpan.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

sRTASourceData::sRTASourceData() : sRTASourceData(false, RTAKey(MAIN_CHANNEL, 0), true, 0) {}

sRTASourceData::sRTASourceData(bool locked, sChannelStripKey key, bool PAFLOverride, UBYTE PAFLNumber)
{
    UpdateValues(locked, key, PAFLOverride, PAFLNumber);
}

void sRTASourceData::UpdateValues(bool locked, sChannelStripKey key, bool PAFLOverride, UBYTE PAFLNumber)
{
    mChannelLocked = locked;
    mChannelLockedKey = key;
    mPAFLOverride = PAFLOverride;
    mPAFLOverrideNumber = PAFLNumber;
}

void sRTASourceData::PackMessage(cJVNetMessage& message, int& position) const
{
    if (!nRTAMessageSpan::MakeRoom(message, position, GetSizeofData()))
    {
        return;
    }
    message.SetDataBufferUBYTE(CURRENT_MESSAGE_VERSION, position);
    message.SetDataBufferUBYTE(BoolToUBYTE(mChannelLocked), position + 1);
    message.SetDataBufferUBYTE(UBYTE(mChannelLockedKey.mChannelStripType), position + 2);
    message.SetDataBufferUBYTE(mChannelLockedKey.mChannelStripTypeNumber, position + 3);
    message.SetDataBufferUBYTE(BoolToUBYTE(mPAFLOverride), position + 4);
    message.SetDataBufferUBYTE(mPAFLOverrideNumber, position + 5);
    position += GetSizeofData();
}

bool sRTASourceData::UnpackMessage(const cJVNetMessage& message, int& position)
{
    if (!nRTAMessageSpan::Fits(message, position, GetSizeofData(), "RTASourceData"))
    {
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(position);
    ++position;
    if (version != CURRENT_MESSAGE_VERSION)
    {
        DEBUG_ERR_TRACE("Unhandled RTASourceData Version: %d", int(version));
        return false;
    }
    const bool locked = UBYTEToBool(message.GetDataBufferUBYTE(position));
    const sChannelStripKey key = RTAKey(eChannelStripType(message.GetDataBufferUBYTE(position + 1)),
                                        message.GetDataBufferUBYTE(position + 2));
    const bool PAFLOverride = UBYTEToBool(message.GetDataBufferUBYTE(position + 3));
    const UBYTE PAFLNumber = message.GetDataBufferUBYTE(position + 4);
    position += GetSizeofData() - 1;

    const sRTASourceData received(locked, key, PAFLOverride, PAFLNumber);
    if (received == *this)
    {
        return false;
    }
    *this = received;
    return true;
}

bool sRTASourceData::operator==(const sRTASourceData& other) const
{
    return mChannelLocked == other.mChannelLocked && IsSameStripKey(mChannelLockedKey, other.mChannelLockedKey) &&
           mPAFLOverride == other.mPAFLOverride && mPAFLOverrideNumber == other.mPAFLOverrideNumber;
}
