/*
 * Holds two MIDI byte strings, one for the press and one for the release of a key, and writes and
 * reads each as a length byte followed by the bytes. Messages and images share this form except
 * for the byte after the base data. A string longer than kMaximumMIDIStringLength is traced and
 * not taken, both on building and on reading.
 */
#include "Common/SoftSettings/CustomMIDISoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
// Where the version would be, the custom MIDI image holds its own code.
constexpr UBYTE kCustomMIDIImageMark = 13;
} // namespace

cCustomMIDISoftSetting::cCustomMIDISoftSetting(const std::vector<UBYTE>& press, const std::vector<UBYTE>& release,
                                               eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::CUSTOM_MIDI_FUNCTION, colour)
{
    // The checks run in order: a press string that is too long leaves both strings empty, while a
    // release string that is too long still leaves the press string set.
    if (press.size() > kMaximumMIDIStringLength)
    {
        DEBUG_ERR_TRACE("Press length %d greater max allowed MIDI string length", int(press.size()));
        return;
    }
    mPress = press;
    if (release.size() > kMaximumMIDIStringLength)
    {
        DEBUG_ERR_TRACE("Release length %d greater max allowed MIDI string length", int(release.size()));
        return;
    }
    mRelease = release;
}

cSoftSetting* cCustomMIDISoftSetting::CreateNewCopy() const
{
    return new cCustomMIDISoftSetting(*this);
}

bool cCustomMIDISoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cCustomMIDISoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mPress == same->mPress &&
           mRelease == same->mRelease;
}

void cCustomMIDISoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    // An image with press 90 3C 7F and no release goes on from the base data as 13, 3, the three
    // bytes and 0.
    writer.Byte(writer.IsImage() ? kCustomMIDIImageMark : CURRENT_VERSION);
    writer.Byte(UBYTE(mPress.size()));
    writer.Bytes(mPress);
    writer.Byte(UBYTE(mRelease.size()));
    writer.Bytes(mRelease);
}

bool cCustomMIDISoftSetting::ReadString(cSoftSettingReader& reader, std::vector<UBYTE>& string)
{
    string.clear();
    const UBYTE length = reader.Byte();
    if (length > kMaximumMIDIStringLength)
    {
        DEBUG_ERR_TRACE("Length %d greater max allowed MIDI string length", int(length));
        return false;
    }
    string = reader.Bytes(length);
    return !reader.IsShort();
}

void cCustomMIDISoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    const UBYTE version = reader.Byte();
    if (reader.IsShort())
    {
        return;
    }
    // An image has its mark at this place, so the byte is read to step past it but is tested only
    // for messages.
    if (!reader.IsImage() && version != CUSTOM_MIDI_SOFT_SETTING_VERSION_1)
    {
        DEBUG_ERR_TRACE("Invalid Version: %d", int(version));
        return;
    }
    // The && stops at the first failure: if the press string fails, the release string isn't read,
    // as its position depends on the press length.
    if (ReadString(reader, mPress) && ReadString(reader, mRelease))
    {
        CheckFunction(nSoftKey::CUSTOM_MIDI_FUNCTION);
    }
}

QVariantList cCustomMIDISoftSetting::GetPressMIDIStringList() const
{
    QVariantList list;
    // Each byte goes in as an int so that QML gets a list of numbers.
    for (UBYTE byte : mPress)
    {
        list.append(int(byte));
    }
    return list;
}

QVariantList cCustomMIDISoftSetting::GetReleaseMIDIStringList() const
{
    QVariantList list;
    for (UBYTE byte : mRelease)
    {
        list.append(int(byte));
    }
    return list;
}
