/*
 * Converts a combined PAFL setting to and from its stream form, in two layouts. Writing produces
 * the current layout: strip data, version, bus number, follow flag, scene number, then the mix,
 * left and right flags. Reading accepts version 1 as well, where the three last flags are absent
 * and the scene number depends on the function code.
 */
#include "Common/SoftSettings/PAFLComboSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cPAFLComboSoftSetting::cPAFLComboSoftSetting(sChannelStripKey key, UWORD sceneNumber, eRGBLEDColours colour,
                                             UBYTE paflNumber, bool followSurface, bool mixPAFL, bool leftSelPAFL,
                                             bool rightSelPAFL)
    : cChannelBasedSoftSetting(nSoftKey::PAFL_COMBO_FUNCTION, key, colour), mSceneNumber(sceneNumber),
      mPAFLNumber(paflNumber), mMixPAFL(mixPAFL), mLeftSelPAFL(leftSelPAFL), mRightSelPAFL(rightSelPAFL),
      mFollowSurface(followSurface)
{
}

cSoftSetting* cPAFLComboSoftSetting::CreateNewCopy() const
{
    // The constructor sets code 5, so a setting read with code 17 gives a copy with code 5, which
    // still passes the function test in operator==. Swapped bools would compile unnoticed, so keep
    // the argument order.
    return new cPAFLComboSoftSetting(mChannelStripKey, mSceneNumber, mLEDColour, mPAFLNumber, mFollowSurface,
                                     mMixPAFL, mLeftSelPAFL, mRightSelPAFL);
}

bool cPAFLComboSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cPAFLComboSoftSetting*>(&other);
    const bool comboCode = other.GetFunction() == nSoftKey::PAFL_COMBO_FUNCTION ||
                           other.GetFunction() == nSoftKey::PAFL_SCENE_COMBO_FUNCTION;
    return same != nullptr && comboCode && IsSameStripKey(mChannelStripKey, same->mChannelStripKey) &&
           mPAFLNumber == same->mPAFLNumber && mFollowSurface == same->mFollowSurface &&
           mMixPAFL == same->mMixPAFL && mLeftSelPAFL == same->mLeftSelPAFL &&
           mRightSelPAFL == same->mRightSelPAFL && mSceneNumber == same->mSceneNumber;
}

void cPAFLComboSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cChannelBasedSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mPAFLNumber);
    writer.Bool(mFollowSurface);
    writer.Word(mSceneNumber);
    writer.Bool(mMixPAFL);
    writer.Bool(mLeftSelPAFL);
    writer.Bool(mRightSelPAFL);
}

void cPAFLComboSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cChannelBasedSoftSetting::ReadFields(reader);
    // No version byte is taken from an image; it is read as the current layout, so the version 1
    // branch serves messages alone.
    const UBYTE version = reader.IsImage() ? CURRENT_VERSION : reader.Byte();
    if (reader.IsShort())
    {
        // A short reader leaves the own fields as they were, with no trace here.
        return;
    }
    if (version != PAFL_COMBO_SOFT_SETTING_VERSION_1 && version != PAFL_COMBO_SOFT_SETTING_VERSION_2)
    {
        DEBUG_ERR_TRACE(kTwoBlanks, int(version));
        return;
    }
    mPAFLNumber = reader.Byte();
    mFollowSurface = reader.Bool();
    if (version == PAFL_COMBO_SOFT_SETTING_VERSION_1)
    {
        // Older senders carry the scene number only for the scene combination key.
        if (mFunction == nSoftKey::PAFL_SCENE_COMBO_FUNCTION)
        {
            mSceneNumber = reader.Word();
        }
        // With code 5 a version 1 message ends after the follow flag, so the scene number and the
        // three other flags keep their earlier values.
        return;
    }
    mSceneNumber = reader.Word();
    mMixPAFL = reader.Bool();
    mLeftSelPAFL = reader.Bool();
    mRightSelPAFL = reader.Bool();
}
