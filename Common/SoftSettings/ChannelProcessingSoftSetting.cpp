/*
 * Compares and serialises the choice of one processing block on one strip. The class derives from
 * cSoftSetting directly, so it writes the strip key itself, after the mode and under the same
 * class version. WriteFields and ReadFields must agree on that order: mode, strip type, strip
 * number.
 */
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "JVNet/Core/Trace.h"

#include <QByteArray>

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cChannelProcessingSoftSetting::cChannelProcessingSoftSetting(eChannelProcessingMode mode, sChannelStripKey key,
                                                             eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::CHANNEL_PROCESSING_FUNCTION, colour), mMode(mode), mChannelStripKey(key)
{
}

cSoftSetting* cChannelProcessingSoftSetting::CreateNewCopy() const
{
    // The copy constructor takes the base part and all members along, so a new member needs no
    // change here.
    return new cChannelProcessingSoftSetting(*this);
}

QVariantMap cChannelProcessingSoftSetting::GetChannelStripKeyVariant() const
{
    // Shares the map builder of the channel based settings, so QML finds the same two entries in
    // either kind.
    return SoftSettingKeyToVariant(mChannelStripKey);
}

bool cChannelProcessingSoftSetting::operator==(const cSoftSetting& other) const
{
    // A setting of another class gives null, which ends the && chain before a member is read
    // through it.
    const auto* same = dynamic_cast<const cChannelProcessingSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mMode == same->mMode &&
           mChannelStripKey.mChannelStripType == same->mChannelStripKey.mChannelStripType &&
           mChannelStripKey.mChannelStripTypeNumber == same->mChannelStripKey.mChannelStripTypeNumber;
}

void cChannelProcessingSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(UBYTE(mMode));
    writer.Byte(UBYTE(mChannelStripKey.mChannelStripType));
    writer.Byte(mChannelStripKey.mChannelStripTypeNumber);
}

void cChannelProcessingSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // When this returns false, the mode and the strip keep the values they had.
    if (ReadClassVersion(reader, CHANNEL_PROCESSING_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mMode = eChannelProcessingMode(reader.Byte());
        mChannelStripKey.mChannelStripType = eChannelStripType(reader.Byte());
        mChannelStripKey.mChannelStripTypeNumber = reader.Byte();
        CheckFunction(nSoftKey::CHANNEL_PROCESSING_FUNCTION);
    }
}
