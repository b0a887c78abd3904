#pragma once

// What the external-device registries and their device slots share in the way they word their
// messages: text fields, the addressing of replies and announcements, and the frame of the show
// status (a version, an on flag and a record count, then the records).
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace nDeviceRegistryMessages
{
// Copies at most length characters of text into a field of length + 1 bytes, NUL-padded.
inline void CopyText(char* field, size_t length, const char* text)
{
    const size_t used = strnlen(text, length);
    memcpy(field, text, used);
    memset(field + used, 0, length + 1 - used);
}

// The message's payload becomes the text with its NUL.
inline void FillText(cJVNetMessage& message, const char* text)
{
    message.SetLength(UWORD(strlen(text) + 1));
    message.SetDataBufferString(text, 0);
}

// The text of a NUL-terminated field of kField bytes at offset, or false when the field holds no
// NUL. The caller has checked that the message holds the field.
template <size_t kField>
bool ReadTextField(const cJVNetMessage& message, int offset, char (&text)[kField])
{
    const UBYTE* field = message.GetDataBuffer() + offset;
    if (memchr(field, '\0', kField) == nullptr)
    {
        return false;
    }
    memcpy(text, field, kField);
    return true;
}

// Whether a parameter's payload holds its width in bytes (0: a NUL-terminated text); traced under
// the slot's name when not.
inline bool PayloadFits(const cJVNetMessage& message, UWORD width, const char* name)
{
    const UWORD length = message.GetLength();
    const bool fits = width == 0 ? length > 0 && memchr(message.GetDataBuffer(), '\0', length) != nullptr
                                 : length >= width;
    if (!fits)
    {
        DEBUG_ERR_TRACE("%s: parameter 0x%X with a payload of %u bytes dropped", name, message.mMethod,
                        unsigned(length));
    }
    return fits;
}

// The message is addressed to every subscriber of its sender.
inline void AddressToSubscribers(cJVNetMessage& message, UWORD source)
{
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = source;
}

// The message is addressed to one object and sent.
inline void SendTo(cJVNetMessage& message, UWORD connectionId, UWORD destination, UWORD source, UWORD method)
{
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = method;
    SyscallSendMessage(message);
}

// The message's payload becomes one boolean byte.
inline void FillFlag(cJVNetMessage& message, bool value)
{
    message.SetLength(1);
    message.SetDataBufferUBYTE(BoolToUBYTE(value), 0);
}

// The status's frame: the header (version, on flag, record count) with room for count zeroed
// records after it.
inline void StartStatus(cJVNetMessage& message, UBYTE version, bool on, int count, int headerLength,
                        int recordLength)
{
    message.SetLength(UWORD(headerLength + recordLength * count));
    memset(message.GetDataBuffer(), 0, message.GetLength());
    message.SetDataBufferUBYTE(version, 0);
    message.SetDataBufferUBYTE(BoolToUBYTE(on), 1);
    message.SetDataBufferUBYTE(UBYTE(count), 2);
}

// The whole status: the frame, then writeRecord(slot, offset) for each slot that hasRecord(slot)
// names, in slot order; while off it holds no records.
template <typename tSlotList, typename tHasRecord, typename tWriteRecord>
void FillStatus(cJVNetMessage& message, UBYTE version, bool on, const tSlotList& slotList, int headerLength,
                int recordLength, tHasRecord hasRecord, tWriteRecord writeRecord)
{
    int count = 0;
    if (on)
    {
        for (const auto& slot : slotList)
        {
            count += hasRecord(*slot) ? 1 : 0;
        }
    }
    StartStatus(message, version, on, count, headerLength, recordLength);
    if (!on)
    {
        return;
    }
    int offset = headerLength;
    for (const auto& slot : slotList)
    {
        if (!hasRecord(*slot))
        {
            continue;
        }
        writeRecord(*slot, offset);
        offset += recordLength;
    }
}

// Whether a status holds its header at all; traced under the registry's name when not.
inline bool StatusHasHeader(const cJVNetMessage& message, const char* name, int headerLength)
{
    if (message.GetLength() < headerLength)
    {
        DEBUG_ERR_TRACE("%s: a status of %u bytes is too short; nothing applied", name,
                        unsigned(message.GetLength()));
        return false;
    }
    return true;
}

// The status's record count, or -1 (traced under the registry's name) when it exceeds maxRecords
// or the message cannot hold that many records.
inline int StatusRecordCount(const cJVNetMessage& message, const char* name, int headerLength, int recordLength,
                             int maxRecords)
{
    const UWORD length = message.GetLength();
    const int count = message.GetDataBufferUBYTE(2);
    if (count > maxRecords || length < headerLength + recordLength * count)
    {
        DEBUG_ERR_TRACE("%s: a status of %u bytes cannot hold its %d device records; nothing applied", name,
                        unsigned(length), count);
        return -1;
    }
    return count;
}
} // namespace nDeviceRegistryMessages
