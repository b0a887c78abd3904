/*
 * Builds, compares, writes and reads the four console-wide key settings. WriteFields and
 * ReadFields mirror each other: base data first, then the class's version byte, then its fields in
 * one fixed order, so a change on one side needs the same change on the other. A read takes the
 * fields only when ReadClassVersion accepts the version, and it calls CheckFunction last.
 */
#include "Common/SoftSettings/ConsoleSoftSettings.h"

#include "Common/SoftSettings/ChannelStripSoftSettings.h"
#include "JVNet/Core/Trace.h"

#include <QByteArray>

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";

// At most the field less its NUL, never cutting a character in two.
QByteArray NameBytes(const QString& name)
{
    QByteArray bytes = name.toUtf8();
    // 63 bytes: the 64-byte field less one for the NUL. The cast to int keeps the comparison with
    // the signed size() signed.
    const int room = int(cUSBMediaTransportSoftSetting::kNameFieldLength) - 1;
    if (bytes.size() <= room)
    {
        return bytes;
    }
    int end = room;
    // A UTF-8 continuation byte has the form 10xxxxxx, so the loop steps back from the first byte
    // that doesn't fit until it stands on the start of a character. With 62 ASCII letters and a
    // two-byte é there are 64 bytes: byte 63 is a continuation byte, end drops to 62, and the é is
    // left out whole.
    while (end > 0 && (UBYTE(bytes[end]) & 0xC0) == 0x80)
    {
        --end;
    }
    return bytes.left(end);
}
} // namespace

// ---- virtual sound check

cVirtualSoundCheckSoftSetting::cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::eVirtualSoundCheckMode mode,
                                                             eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION, colour), mMode(mode)
{
}

cSoftSetting* cVirtualSoundCheckSoftSetting::CreateNewCopy() const
{
    return new cVirtualSoundCheckSoftSetting(*this);
}

bool cVirtualSoundCheckSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cVirtualSoundCheckSoftSetting*>(&other);
    // The null test comes first, as a setting of another class gives a null cast. The base
    // comparison is called by its qualified name, which bypasses virtual dispatch; an unqualified
    // *this == other would come back here without end.
    return same != nullptr && cSoftSetting::operator==(other) && mMode == same->mMode;
}

void cVirtualSoundCheckSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(UBYTE(mMode));
}

void cVirtualSoundCheckSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // Where the version is not accepted, the mode keeps the value it had, though the base data has
    // been read by then.
    if (ReadClassVersion(reader, VIRTUAL_SOUNDCHECK_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mMode = VirtualSoundCheckModes::eVirtualSoundCheckMode(reader.Byte());
        CheckFunction(nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION);
    }
}

// ---- channel processing

cChannelProcessingSoftSetting::cChannelProcessingSoftSetting(eChannelProcessingMode mode, sChannelStripKey key,
                                                             eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::CHANNEL_PROCESSING_FUNCTION, colour), mMode(mode), mChannelStripKey(key)
{
}

cSoftSetting* cChannelProcessingSoftSetting::CreateNewCopy() const
{
    return new cChannelProcessingSoftSetting(*this);
}

QVariantMap cChannelProcessingSoftSetting::GetChannelStripKeyVariant() const
{
    return SoftSettingKeyToVariant(mChannelStripKey);
}

bool cChannelProcessingSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cChannelProcessingSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mMode == same->mMode &&
           mChannelStripKey.mChannelStripType == same->mChannelStripKey.mChannelStripType &&
           mChannelStripKey.mChannelStripTypeNumber == same->mChannelStripKey.mChannelStripTypeNumber;
}

void cChannelProcessingSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    // The order is mode, strip type, strip number, one byte each, in messages and images alike.
    // ReadFields depends on it.
    writer.Byte(UBYTE(mMode));
    writer.Byte(UBYTE(mChannelStripKey.mChannelStripType));
    writer.Byte(mChannelStripKey.mChannelStripTypeNumber);
}

void cChannelProcessingSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, CHANNEL_PROCESSING_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mMode = eChannelProcessingMode(reader.Byte());
        mChannelStripKey.mChannelStripType = eChannelStripType(reader.Byte());
        mChannelStripKey.mChannelStripTypeNumber = reader.Byte();
        CheckFunction(nSoftKey::CHANNEL_PROCESSING_FUNCTION);
    }
}

// ---- USB transport

cUSBMediaTransportSoftSetting::cUSBMediaTransportSoftSetting(eUSBTransportControls control, eAudioDirectories dir,
                                                             const QString& name, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::USB_MEDIA_TRANSPORT_FUNCTION, colour), mControl(control), mDir(dir),
      mName(QString::fromUtf8(NameBytes(name)))
{
}

cSoftSetting* cUSBMediaTransportSoftSetting::CreateNewCopy() const
{
    return new cUSBMediaTransportSoftSetting(*this);
}

bool cUSBMediaTransportSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cUSBMediaTransportSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mControl == same->mControl &&
           mDir == same->mDir && mName == same->mName;
}

void cUSBMediaTransportSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(UBYTE(mControl));
    writer.Byte(UBYTE(mDir));
    const QByteArray name = NameBytes(mName);
    // The vector starts as 64 zeros and NameBytes gives 63 bytes at most, so the copy fits and at
    // least one NUL follows the name. Writing the whole vector keeps the layer's length the same
    // for a short and a long name.
    std::vector<UBYTE> field(kNameFieldLength, 0);
    std::copy(name.begin(), name.end(), field.begin());
    writer.Bytes(field);
}

// Decoding can make a name longer: a bad byte becomes a replacement character, which takes three
// bytes in UTF-8. Twenty-two of them need 66 bytes, so NameBytes cuts the name to 21, which is 63
// bytes.
void cUSBMediaTransportSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (!ReadClassVersion(reader, USB_MEDIA_TRANSPORT_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        return;
    }
    mControl = eUSBTransportControls(reader.Byte());
    mDir = eAudioDirectories(reader.Byte());
    // The whole field is asked for even when the name is short, so the read matches the fixed
    // length that WriteFields puts out. The search below goes by the size of the vector, so it
    // also ends when there is no NUL.
    const std::vector<UBYTE> field = reader.Bytes(kNameFieldLength);
    // The name ends at the first NUL; a field without one is cut at its end.
    size_t length = 0;
    while (length < field.size() && field[length] != 0)
    {
        ++length;
    }
    // Cut as the constructor cuts, so that a name read from bad UTF-8 writes back as it reads.
    mName = QString::fromUtf8(NameBytes(QString::fromUtf8(reinterpret_cast<const char*>(field.data()), int(length))));
    CheckFunction(nSoftKey::USB_MEDIA_TRANSPORT_FUNCTION);
}

// ---- master lock

cLockMasterSoftSetting::cLockMasterSoftSetting(eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::LOCK_MASTER_FUNCTION, colour)
{
}

cSoftSetting* cLockMasterSoftSetting::CreateNewCopy() const
{
    return new cLockMasterSoftSetting(*this);
}

void cLockMasterSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cLockMasterSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, LOCK_MASTER_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        CheckFunction(nSoftKey::LOCK_MASTER_FUNCTION);
    }
}
