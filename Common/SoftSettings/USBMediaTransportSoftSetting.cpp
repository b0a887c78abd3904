#include "Common/SoftSettings/USBMediaTransportSoftSetting.h"

#include "JVNet/Core/Trace.h"

#include <QByteArray>

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
// At most the field less its NUL, never cutting a character in two.
QByteArray NameBytes(const QString& name)
{
    QByteArray bytes = name.toUtf8();
    const int room = int(cUSBMediaTransportSoftSetting::kNameFieldLength) - 1;
    if (bytes.size() <= room)
    {
        return bytes;
    }
    int end = room;
    while (end > 0 && (UBYTE(bytes[end]) & 0xC0) == 0x80)
    {
        --end;
    }
    return bytes.left(end);
}
} // namespace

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
    std::vector<UBYTE> field(kNameFieldLength, 0);
    std::copy(name.begin(), name.end(), field.begin());
    writer.Bytes(field);
}

void cUSBMediaTransportSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (!ReadClassVersion(reader, USB_MEDIA_TRANSPORT_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        return;
    }
    mControl = eUSBTransportControls(reader.Byte());
    mDir = eAudioDirectories(reader.Byte());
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
