#pragma once

// The informs that the mixers and the input mixer's matrix proxy make of a pan
// (with its fade) and of a received message's data under another parameter.
// Each fills the object's reply message and tells every subscriber of the
// parameter; the caller has checked that there are some. Syscall thread, as
// the mixers. Also the check that a whole status fits a reply.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/PanXFade.h"

#include <cstring>

namespace nMixerInform
{
// The position, and during a fade also the target position and the frames.
inline void InformPan(cNetObject& object, cJVNetMessage& reply, UWORD method, const sPanXFade& pan, UWORD frames)
{
    reply.SetLength(frames != 0 ? 6 : 2);
    reply.SetDataBufferUWORD(pan.GetCurrentPosition(), 0);
    if (frames != 0)
    {
        reply.SetDataBufferUWORD(pan.GetTargetPosition(), 2);
        reply.SetDataBufferUWORD(frames, 4);
    }
    reply.mConnectionId = 0xFFFF;
    reply.mDestination = 0xFFFF;
    reply.mMethod = method;
    object.InformOtherObjects(reply);
}

inline void InformWithData(cNetObject& object, cJVNetMessage& reply, UWORD method, const cJVNetMessage& received)
{
    reply.SetLength(received.GetLength());
    if (received.GetLength() > 0)
    {
        std::memcpy(reply.GetDataBuffer(), received.GetDataBuffer(), received.GetLength());
    }
    reply.mConnectionId = 0xFFFF;
    reply.mDestination = 0xFFFF;
    reply.mMethod = method;
    object.InformOtherObjects(reply);
}

// Whether a status of length bytes fits a message; traces when it does not.
inline bool StatusFitsAMessage(const cNetObject& object, ULONG length)
{
    if (length <= cJVNetMessage::kMaximumLength)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: a status of %lu bytes does not fit a message", object.GetName(),
                    static_cast<unsigned long>(length));
    return false;
}
} // namespace nMixerInform
