#pragma once

// Reading the manager's requests without passing their data: NUL-ended texts and byte runs.
#include "JVNet/Core/Message.h"

#include <QByteArray>

#include <cstring>

namespace CustomController
{
namespace nMessageText
{
// The NUL-terminated text at offset, or false when no NUL ends it inside the data.
inline bool TextAt(const cJVNetMessage& message, int offset, QByteArray& text)
{
    const char* data = reinterpret_cast<const char*>(message.GetDataBuffer());
    const int length = message.GetLength();
    if (offset < 0 || offset >= length)
    {
        return false;
    }
    const void* nul = std::memchr(data + offset, 0, size_t(length - offset));
    if (nul == nullptr)
    {
        return false;
    }
    text = QByteArray(data + offset, int(static_cast<const char*>(nul) - (data + offset)));
    return true;
}

inline QByteArray Bytes(const cJVNetMessage& message, int offset, int count)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()) + offset, count);
}
} // namespace nMessageText
} // namespace CustomController
