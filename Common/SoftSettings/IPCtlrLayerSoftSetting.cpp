/*
 * Builds, copies, compares, writes and reads a key setting that carries a layer number.
 * WriteFields and ReadFields must keep the same order: base data, version, layer byte.
 */
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cIPCtlrLayerSoftSetting::cIPCtlrLayerSoftSetting(nSoftKey::eFunction function, UBYTE layerIndex,
                                                 eRGBLEDColours colour)
    : cSoftSetting(function, colour), mLayerIndex(layerIndex)
{
}

cSoftSetting* cIPCtlrLayerSoftSetting::CreateNewCopy() const
{
    return new cIPCtlrLayerSoftSetting(*this);
}

bool cIPCtlrLayerSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cIPCtlrLayerSoftSetting*>(&other);
    // The cast gives null for a setting of another class, and the && then stops before same is
    // used.
    return same != nullptr && cSoftSetting::operator==(other) && mLayerIndex == same->mLayerIndex;
}

void cIPCtlrLayerSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mLayerIndex);
}

void cIPCtlrLayerSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // If the version is refused, mLayerIndex keeps its earlier value.
    if (ReadClassVersion(reader, LAYER_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mLayerIndex = reader.Byte();
    }
}
