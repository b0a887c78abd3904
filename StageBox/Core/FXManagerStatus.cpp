/*
 * Converts a slot status between message bytes and sFXManagerStatus. The reader goes by fixed
 * offsets and the writer by append order, so a change to one needs the same change in the other.
 */
#include "StageBox/Core/FXManagerStatus.h"

#include "JVNet/Core/Convert.h"

#include <cstring>

void ReadFXName(const cJVNetMessage& message, UWORD offset, char (&name)[sFXManagerStatus::kNameLength])
{
    memset(name, 0, sizeof(name));
    // The offset counts towards the end of the message: 10 bytes read from offset 4 yield at most
    // 6 characters.
    for (UWORD i = 0; i < sFXManagerStatus::kNameLength && UWORD(offset + i) < message.GetLength(); ++i)
    {
        const char c = char(message.GetDataBuffer()[offset + i]);
        if (c == '\0')
        {
            break;
        }
        name[i] = c;
    }
}

bool ReadFXManagerStatus(const cJVNetMessage& message, sFXManagerStatus& status)
{
    if (message.GetLength() < sFXManagerStatus::kLength)
    {
        return false;
    }
    status.mVersion = message.GetDataBufferUBYTE(0);
    status.mFXFormatVersion = message.GetDataBufferUBYTE(1);
    status.mProgram = message.GetDataBufferUWORD(2);
    ReadFXName(message, sFXManagerStatus::kNameOffset, status.mName);
    status.mWetGain = UWORDToGain(message.GetDataBufferUWORD(sFXManagerStatus::kWetOffset));
    status.mDryGain = UWORDToGain(message.GetDataBufferUWORD(sFXManagerStatus::kDryOffset));
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        // Slot 71 is read at 27 + 142 = 169, the last two of the 171 bytes checked above.
        status.mValues[slot] = message.GetDataBufferUWORD(sFXManagerStatus::kValuesOffset + 2 * slot);
    }
    return true;
}

void AppendFXManagerStatus(cJVNetMessage& message, const sFXManagerStatus& status)
{
    // The order yields the reader's offsets: 1 + 1 + 2 puts the name at 4, its 19 bytes put wet at
    // 23, then dry at 25 and the values at 27.
    message.AppendDataBufferUBYTE(status.mVersion);
    message.AppendDataBufferUBYTE(status.mFXFormatVersion);
    message.AppendDataBufferUWORD(status.mProgram);
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(status.mName), sFXManagerStatus::kNameLength);
    message.AppendDataBufferUWORD(GainToUWORD(status.mWetGain));
    message.AppendDataBufferUWORD(GainToUWORD(status.mDryGain));
    for (UWORD value : status.mValues)
    {
        message.AppendDataBufferUWORD(value);
    }
}
