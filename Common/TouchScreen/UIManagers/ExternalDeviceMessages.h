#pragma once

// What the touch screen's receiver mirrors share on the wire: queueing a link with the system
// builder, posting a request to the mirror itself (the entry point passes it on to the engine
// object the links subscribed), and checked reads of a report, which come from a console when
// online and so may be cut short. Plain functions; the link and post calls are made on the GUI
// thread, the reads on the syscall thread.
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QString>

#include <string>

class cJVNetMessage;
class cNetObject;

namespace nExternalDeviceMessages
{
// Queues one link; bidirectional links send the value both ways.
void QueueLink(const std::string& source, UWORD sourceParameter, const std::string& destination,
               UWORD destinationParameter, bool sendCurrentValue, bool bidirectional = false);

// Posts method with payload to the object's own handle (connection 0).
void PostToSelf(const cNetObject& object, UWORD method, const QByteArray& payload = QByteArray());

// True when the payload holds at least length bytes; otherwise traces and gives false.
bool Fits(const cNetObject& object, const cJVNetMessage& message, UWORD length);

// The NUL-terminated text at offset 0 as Latin-1; false, with a trace, when no NUL ends it
// within the payload.
bool ReadText(const cNetObject& object, const cJVNetMessage& message, QString& text);

// A name in a field of fieldLength bytes, in the local 8-bit encoding: at most fieldLength - 1
// bytes of it, the rest NUL.
QByteArray NameField(const QString& name, int fieldLength);
} // namespace nExternalDeviceMessages

namespace nExternalDeviceMessages
{
// The value types the mirrors' queued signals carry, registered by name; any thread, idempotent.
void RegisterMetaTypes();
} // namespace nExternalDeviceMessages
