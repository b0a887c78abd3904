/*
 * Turns a scene header into its fixed-size message form and back, with each field at the offset
 * the class gives it. Both directions use the same pair of text helpers, so a text that was cut on
 * the way out reads back as that shorter text.
 */
#include "Common/SceneHeader.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstring>

namespace
{
// The field takes maximum + 1 bytes: the text up to its first NUL, cut to maximum, then zeros to
// the end. A 25-byte name in the name field copies 20 bytes and clears the last one, so no old
// buffer content travels with it.
void WriteText(cJVNetMessage& message, const QByteArray& text, UWORD offset, int maximum)
{
    const int length = std::min(int(qstrnlen(text.constData(), uint(text.size()))), maximum);
    UBYTE* field = message.GetDataBuffer() + offset;
    std::memcpy(field, text.constData(), size_t(length));
    std::memset(field + length, 0, size_t(maximum + 1 - length));
}

// The search for the NUL stops after maximum bytes, so a field without one gives maximum bytes and
// does not run on into the next field.
QByteArray ReadText(const cJVNetMessage& message, UWORD offset, int maximum)
{
    const char* field = reinterpret_cast<const char*>(message.GetDataBuffer() + offset);
    return QByteArray(field, int(qstrnlen(field, uint(maximum))));
}
} // namespace

void cSceneHeader::CreateJVNetMessage(cJVNetMessage& message) const
{
    message.SetLength(kMessageLength);
    WriteText(message, mName, kNameOffset, kMaximumNameLength);
    WriteText(message, mDescription, kDescriptionOffset, kMaximumDescriptionLength);
    message.SetDataBufferUWORD(mCrossFadeTime, kCrossFadeTimeOffset);
    message.SetDataBufferUBYTE(BoolToUBYTE(mLocked), kLockedOffset);
    message.SetDataBufferUBYTE(BoolToUBYTE(mHasData), kHasDataOffset);
    message.SetDataBufferUBYTE(BoolToUBYTE(mHasFilters), kHasFiltersOffset);
    message.SetDataBufferUBYTE(BoolToUBYTE(mHasEmbeddedRecalls), kHasEmbeddedRecallsOffset);
}

bool cSceneHeader::UnpackJVNetMessage(const cJVNetMessage& message)
{
    // A longer message passes, and its extra bytes go unread.
    if (message.GetLength() < kMessageLength)
    {
        DEBUG_ERR_TRACE("Scene header needs %d bytes, the message holds %d", int(kMessageLength),
                        int(message.GetLength()));
        return false;
    }
    mName = ReadText(message, kNameOffset, kMaximumNameLength);
    mDescription = ReadText(message, kDescriptionOffset, kMaximumDescriptionLength);
    mCrossFadeTime = message.GetDataBufferUWORD(kCrossFadeTimeOffset);
    mLocked = UBYTEToBool(message.GetDataBufferUBYTE(kLockedOffset));
    mHasData = UBYTEToBool(message.GetDataBufferUBYTE(kHasDataOffset));
    mHasFilters = UBYTEToBool(message.GetDataBufferUBYTE(kHasFiltersOffset));
    mHasEmbeddedRecalls = UBYTEToBool(message.GetDataBufferUBYTE(kHasEmbeddedRecallsOffset));
    return true;
}

bool cSceneHeader::operator==(const cSceneHeader& other) const
{
    return mName == other.mName && mDescription == other.mDescription && mCrossFadeTime == other.mCrossFadeTime &&
           mLocked == other.mLocked && mHasData == other.mHasData && mHasFilters == other.mHasFilters &&
           mHasEmbeddedRecalls == other.mHasEmbeddedRecalls;
}
