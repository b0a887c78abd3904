/*
 * Converts a show key to and from the fixed byte layout of the show messages. Text fields are
 * filled up with NULs when written and read back up to the first NUL, so a name of more than 16
 * characters comes back cut. Equality looks at name and location, so a key that was cut on its way
 * no longer equals the one it came from.
 */
#include "Surface/Core/ShowManagement/ShowKey.h"

#include "JVNet/Core/Message.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace
{
// The text cut to fit a field with its NUL.
void PutField(cJVNetMessage& message, int offset, int fieldLength, const QString& text)
{
    // Names travel as Latin-1 both ways, one byte a character.
    QByteArray bytes = text.toLatin1().left(fieldLength - 1);
    // The rest of the field is sent as NULs, never as what the buffer held before.
    bytes.append(QByteArray(fieldLength - bytes.size(), '\0'));
    // bytes is exactly fieldLength long here: in the 17-byte name field "Gig" becomes 3 characters
    // and 14 NULs, a 20-character name 16 characters and 1 NUL.
    std::memcpy(message.GetDataBuffer() + offset, bytes.constData(), size_t(bytes.size()));
}

QString GetField(const cJVNetMessage& message, int offset, int fieldLength)
{
    // A short message ends the field where its data ends; a field without its NUL ends where the NUL belongs.
    const int available = std::max(0, std::min(fieldLength - 1, int(message.GetLength()) - offset));
    // In a message of 30 bytes the date field at offset 20 has min(20, 10) = 10 bytes to read; an
    // offset at or past the end gives 0.
    if (available == 0)
    {
        return QString();
    }
    const char* start = reinterpret_cast<const char*>(message.GetDataBuffer()) + offset;
    return QString::fromLatin1(start, int(strnlen(start, size_t(available))));
}
} // namespace

sShowKey::sShowKey(QString name, eShowLocation location, UWORD size, QString date)
    : mName(std::move(name)), mLocation(location), mSize(size), mDate(std::move(date))
{
}

bool sShowKey::operator==(const sShowKey& other) const
{
    return mName == other.mName && mLocation == other.mLocation;
}

bool sShowKey::IsValid() const
{
    // Both parts must match, so a show called "InvalidShow" in the user location is still valid.
    return !(mName == kInvalidName && mLocation == SHOW_LOCATION_NONE);
}

QString sShowKey::LocationDescription(eShowLocation location)
{
    switch (location)
    {
    case SHOW_LOCATION_FACTORY:
        return "Factory";
    case SHOW_LOCATION_USER:
        return "User";
    case SHOW_LOCATION_USB:
        return "USB";
    case SHOW_LOCATION_INTERNAL:
        return "Internal";
    default:
        return "Invalid";
    }
}

QString sShowKey::Description() const
{
    return QString("%1: Show:\"%2\", Size: %3KB, Last Modified: %4")
        .arg(LocationDescription(mLocation), mName, QString::number(mSize), mDate);
}

bool sShowKey::CaseInsensitiveShowCompare(const sShowKey& a, const sShowKey& b)
{
    // Names that differ only in case compare as equivalent, whatever their locations.
    return a.mName.toLower() < b.mName.toLower();
}

void sShowKey::PutShowKeyInMessage(cJVNetMessage& message, UWORD method, bool legacy, int extra) const
{
    message.mMethod = method;
    // A negative extra counts as 0. With an extra of 10 the length is 52, and bytes 42 to 51 are
    // left for the caller to fill.
    message.SetLength(UWORD(kMessageLength + std::max(0, extra)));
    PutField(message, 0, kNameFieldLength, mName);
    message.SetDataBufferUBYTE(UBYTE(mLocation & 0xFF), kLocationOffset);
    message.SetDataBufferUWORD(mSize, kSizeOffset);
    PutField(message, kDateOffset, kDateFieldLength, mDate);
    message.SetDataBufferUBYTE(legacy ? 1 : 0, kLegacyOffset);
}

void sShowKey::PutShowKeyInMessage(cJVNetMessage& message, UWORD method, const QString& newName) const
{
    message.mMethod = method;
    message.SetLength(kRenameMessageLength);
    PutField(message, 0, kNameFieldLength, mName);
    message.SetDataBufferUBYTE(UBYTE(mLocation & 0xFF), kLocationOffset);
    message.SetDataBufferUWORD(mSize, kSizeOffset);
    PutField(message, kDateOffset, kDateFieldLength, mDate);
    // The new name takes bytes 42 to 58, just past the legacy flag's place, which gives the length
    // of 59.
    PutField(message, kNewNameOffset, kNameFieldLength, newName);
}

void sShowKey::GetShowKeyFromMessage(const cJVNetMessage& message, UBYTE offset)
{
    mName = GetField(message, offset, kNameFieldLength);
    // A byte that matches no location is kept as it came; GetShowDirectory answers it with an
    // empty string and LocationDescription with "Invalid".
    mLocation = eShowLocation(message.GetDataBufferUBYTE(UBYTE(offset + kLocationOffset)));
    // The sums are cut to a byte, so offset must be at most 235 for the date offset of 20 still to
    // fit.
    mSize = message.GetDataBufferUWORD(UBYTE(offset + kSizeOffset));
    mDate = GetField(message, UBYTE(offset + kDateOffset), kDateFieldLength);
}

void sShowKey::GetNewNameFromMessage(const cJVNetMessage& message)
{
    // Replaces the name alone: called after GetShowKeyFromMessage, it leaves the old show's
    // location, size and date under the new name.
    mName = GetField(message, kNewNameOffset, kNameFieldLength);
}

bool sShowKey::GetLegacyBoolFromMessage(const cJVNetMessage& message)
{
    return message.GetDataBufferUBYTE(kLegacyOffset) != 0;
}
