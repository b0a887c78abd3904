/*
 * Builds, compares and serialises the setting that names one channel strip. A strip is a type and
 * a number within that type, and WriteKey and ReadKey fix the order of these two bytes. Derived
 * strip settings run WriteFields and ReadFields from here first and then add their own part, so a
 * change to this layout shifts what follows it.
 */
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

QVariantMap SoftSettingKeyToVariant(sChannelStripKey key)
{
    QVariantMap map;
    map.insert(QStringLiteral("type"), int(key.mChannelStripType));
    map.insert(QStringLiteral("number"), int(key.mChannelStripTypeNumber));
    return map;
}

cChannelBasedSoftSetting::cChannelBasedSoftSetting(nSoftKey::eFunction function, sChannelStripKey key,
                                                   eRGBLEDColours colour)
    : cSoftSetting(function, colour), mChannelStripKey(key)
{
    // The checks below concern the two mute group functions; with another function the strip is
    // taken as given.
    if (function != nSoftKey::MUTE_GROUP_FUNCTION && function != nSoftKey::MUTE_GROUP_ON_FUNCTION)
    {
        return;
    }
    if (key.mChannelStripType != DCA_CHANNEL)
    {
        DEBUG_ERR_TRACE("Cannot create mute group soft setting on a non-DCA Channel type");
    }
    // Both limits belong to the range: 16 and 23 pass, 15 and 24 are traced. The test also runs
    // after a wrong type, so one key can cause two traces.
    if (key.mChannelStripTypeNumber < 16 || key.mChannelStripTypeNumber > 23)
    {
        DEBUG_ERR_TRACE("Cannot create mute group soft setting on a non-mute group channel");
    }
}

cSoftSetting* cChannelBasedSoftSetting::CreateNewCopy() const
{
    // Goes through the checking constructor, so copying a setting with a wrong mute group key
    // traces again.
    return new cChannelBasedSoftSetting(mFunction, mChannelStripKey, mLEDColour);
}

bool cChannelBasedSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cChannelBasedSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && IsSameStripKey(mChannelStripKey, same->mChannelStripKey);
}

void cChannelBasedSoftSetting::WriteKey(cSoftSettingWriter& writer, sChannelStripKey key)
{
    writer.Byte(UBYTE(key.mChannelStripType));
    writer.Byte(key.mChannelStripTypeNumber);
}

sChannelStripKey cChannelBasedSoftSetting::ReadKey(cSoftSettingReader& reader)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(reader.Byte());
    key.mChannelStripTypeNumber = reader.Byte();
    return key;
}

void cChannelBasedSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    WriteKey(writer, mChannelStripKey);
}

void cChannelBasedSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // If the version is refused, the strip key stays as it was.
    if (ReadClassVersion(reader, CHANNEL_BASED_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mChannelStripKey = ReadKey(reader);
    }
}
