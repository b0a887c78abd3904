/*
 * Builds and checks the messages the receiver mirrors exchange. Outgoing, it fills link commands
 * for the system builder and posts requests to an object's own handle; incoming, it tests a
 * payload's length or terminator before its bytes are used. Failures are traced and dropped, never
 * retried. It also registers the value types that queued Qt signals carry.
 */
#include "Common/TouchScreen/UIManagers/ExternalDeviceMessages.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace nExternalDeviceMessages
{
void QueueLink(const std::string& source, UWORD sourceParameter, const std::string& destination,
               UWORD destinationParameter, bool sendCurrentValue, bool bidirectional)
{
    // Without a builder the link is lost, not kept for later, so the builder must exist before
    // mirrors queue links.
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder: %s 0x%04X to %s 0x%04X not linked", source.c_str(),
                        unsigned(sourceParameter), destination.c_str(), unsigned(destinationParameter));
        return;
    }
    sParameterLinkingCommand command;
    // snprintf cuts a path that is too long for its field and still ends it with a NUL.
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source.c_str());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination.c_str());
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    command.mSync = sendCurrentValue;
    command.mBidirectional = bidirectional;
    gSystemBuilder->AddLinkCommandToList(command, bidirectional);
}

// Source and destination are the same handle. The payload size must fit a UWORD, the type of the
// message length.
void PostToSelf(const cNetObject& object, UWORD method, const QByteArray& payload)
{
    cJVNetMessage message(UWORD(payload.size()));
    message.mConnectionId = 0;
    message.mDestination = object.GetHandle();
    message.mSource = object.GetHandle();
    message.mMethod = method;
    // memcpy needs valid pointers even for zero bytes, so an empty payload skips it.
    if (!payload.isEmpty())
    {
        std::memcpy(message.GetDataBuffer(), payload.constData(), size_t(payload.size()));
    }
    SyscallSendMessage(message);
}

bool Fits(const cNetObject& object, const cJVNetMessage& message, UWORD length)
{
    // A minimum, not an exact match: with length 4, payloads of 4 and 6 bytes pass and 3 is
    // dropped.
    if (message.GetLength() >= length)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: 0x%04X with %u bytes, %u needed; dropped", object.GetName(), unsigned(message.mMethod),
                    unsigned(message.GetLength()), unsigned(length));
    return false;
}

// On failure text is left untouched.
bool ReadText(const cNetObject& object, const cJVNetMessage& message, QString& text)
{
    const UWORD length = message.GetLength();
    const UBYTE* const data = message.GetDataBuffer();
    // The search stops at the payload's end, so an unterminated text is never read past it.
    const void* const end = length > 0 && data != nullptr ? std::memchr(data, 0, length) : nullptr;
    if (end == nullptr)
    {
        DEBUG_ERR_TRACE("%s: 0x%04X text of %u bytes without its NUL; dropped", object.GetName(),
                        unsigned(message.mMethod), unsigned(length));
        return false;
    }
    // Takes only the bytes before the NUL: 'A', 'B', 0, 'x' gives "AB", and a leading NUL gives an
    // empty text.
    text = QString::fromLatin1(reinterpret_cast<const char*>(data),
                               int(static_cast<const UBYTE*>(end) - data));
    return true;
}

// fieldLength must be at least 1, to leave room for the NUL. With 8, a 5-byte name is followed by
// three NULs and a 12-byte name keeps its first 7 bytes.
QByteArray NameField(const QString& name, int fieldLength)
{
    QByteArray field(fieldLength, '\0');
    const QByteArray bytes = name.toLocal8Bit();
    std::memcpy(field.data(), bytes.constData(), size_t(std::min(bytes.size(), fieldLength - 1)));
    return field;
}
} // namespace nExternalDeviceMessages

#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "StageBox/Core/Shure/ShureDeviceData.h"

#include <QMetaType>

namespace nExternalDeviceMessages
{
void RegisterMetaTypes()
{
    // A static initialiser runs once even when threads race, so repeated calls cost nothing.
    static const bool registered = [] {
        // The string must match the type's spelling in the signal signatures, because Qt looks up
        // queued arguments by that name.
        qRegisterMetaType<UBYTE>("UBYTE");
        qRegisterMetaType<SBYTE>("SBYTE");
        qRegisterMetaType<UWORD>("UWORD");
        qRegisterMetaType<SWORD>("SWORD");
        qRegisterMetaType<ULONG>("ULONG");
        qRegisterMetaType<SLONG>("SLONG");
        qRegisterMetaType<sAudioSource>("sAudioSource");
        qRegisterMetaType<sAudioTarget>("sAudioTarget");
        qRegisterMetaType<DevCategory_t>("DevCategory_t");
        return true;
    }();
    (void)registered;
}
} // namespace nExternalDeviceMessages
