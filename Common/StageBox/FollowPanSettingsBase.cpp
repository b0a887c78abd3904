/*
 * Converts a list of follow-pan settings to and from a message of four-byte entries. Packing and
 * unpacking are static and use the same byte order, so a change to one needs the same change in
 * the other.
 */
#include "Common/StageBox/FollowPanSettingsBase.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

cFollowPanSettingsBase::cFollowPanSettingsBase(const char* name, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false)
{
}

void cFollowPanSettingsBase::PackJVNetMessage(cJVNetMessage& message, const containerType& settings)
{
    const size_t length = settings.size() * kBytesPerSetting;
    // Checked while the length is still a size_t, before it is narrowed to UWORD. A list that is
    // too long gives an empty message, not a cut one.
    if (length > cJVNetMessage::kMaximumLength)
    {
        DEBUG_ERR_TRACE("Message length not correct");
        message.SetLength(0);
        return;
    }
    message.SetLength(UWORD(length));
    int offset = 0;
    for (const sFollowPanSetting& setting : settings)
    {
        message.SetDataBufferUBYTE(UBYTE(setting.mChannelStripKey.mChannelStripType), offset);
        message.SetDataBufferUBYTE(setting.mChannelStripKey.mChannelStripTypeNumber, offset + 1);
        message.SetDataBufferUBYTE(BoolToUBYTE(setting.mFollow), offset + 2);
        message.SetDataBufferUBYTE(BoolToUBYTE(setting.mInvert), offset + 3);
        offset += kBytesPerSetting;
    }
}

bool cFollowPanSettingsBase::UnpackJVNetMessage(containerType& settings, const cJVNetMessage& message)
{
    if (message.GetLength() % kBytesPerSetting != 0)
    {
        DEBUG_ERR_TRACE("Unexpected message length");
        return false;
    }
    // Cleared only after the length check, so a refused message leaves the list alone. An empty
    // message passes and empties it.
    settings.clear();
    for (int offset = 0; offset < message.GetLength(); offset += kBytesPerSetting)
    {
        const UBYTE type = message.GetDataBufferUBYTE(offset);
        // Tested before the cast to the enum. A dropped entry does not fail the call: eight bytes
        // whose first entry has type 0 give one setting and true.
        if (type > STEREO_PAFL_CHANNEL)
        {
            DEBUG_ERR_TRACE("Invalid channel type");
            continue;
        }
        if (type == NO_CHANNEL)
        {
            continue;
        }
        sFollowPanSetting setting;
        setting.mChannelStripKey.mChannelStripType = eChannelStripType(type);
        setting.mChannelStripKey.mChannelStripTypeNumber = message.GetDataBufferUBYTE(offset + 1);
        setting.mFollow = UBYTEToBool(message.GetDataBufferUBYTE(offset + 2));
        setting.mInvert = UBYTEToBool(message.GetDataBufferUBYTE(offset + 3));
        settings.push_back(setting);
    }
    return true;
}
