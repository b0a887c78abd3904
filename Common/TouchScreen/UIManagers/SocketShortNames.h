#pragma once

// The one- and two-number labels socket lists print for a socket used mono and stereo, from the
// socket's zero-based number: socket 0 is "1" and "1/2". Pure; any thread.
#include "JVNet/Core/Types.h"

#include <QString>

namespace nSocketShortNames
{
inline QString Mono(UWORD socketIndex)
{
    return QString::number(int(socketIndex) + 1);
}

inline QString Stereo(UWORD socketIndex)
{
    return QStringLiteral("%1/%2").arg(int(socketIndex) + 1).arg(int(socketIndex) + 2);
}
} // namespace nSocketShortNames
