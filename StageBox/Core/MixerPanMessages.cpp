/*
 * Takes the target position and glide frames out of a pan message, ReadPanMessage choosing the
 * target's word by the message length and ReadPosition refusing a value beyond the last pan
 * position.
 */
#include "StageBox/Core/MixerPanMessages.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/PanLookup.h"

namespace nMixerPanMessages
{
bool ReadPanMessage(const cJVNetMessage& message, const char* name, UBYTE& position, UWORD& frames)
{
    if (!cAudioDriver::HasPayload(message, 2, name))
    {
        return false;
    }
    UWORD value = message.GetDataBufferUWORD(0);
    // The one-word form has no glide. This zero is also what the caller is left with when the
    // longer form is refused below.
    frames = 0;
    // Anything beyond one word is taken as the three-word form, so 3 to 5 bytes are refused.
    if (message.GetLength() >= 3)
    {
        // Current position, target position, frames: the three words must all be there.
        if (!cAudioDriver::HasPayload(message, 6, name))
        {
            return false;
        }
        value = message.GetDataBufferUWORD(2);
        frames = message.GetDataBufferUWORD(4);
    }
    return ReadPosition(message, name, value, position);
}

bool ReadPosition(const cJVNetMessage& message, const char* name, UWORD value, UBYTE& position)
{
    // The position indexes the pan tables.
    if (value > kPanLastPosition)
    {
        DEBUG_ERR_TRACE("%s: position %d of method 0x%X from handle %d refused", name, int(value), message.mMethod,
                        message.mSource);
        return false;
    }
    position = UBYTE(value);
    return true;
}
} // namespace nMixerPanMessages
