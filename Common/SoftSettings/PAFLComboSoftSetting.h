/*
 * Declares a setting that adds a bus number, a scene number and four flags to the strip data.
 * UnpackMessage and ReadFromBBSRAM hand the object to shared helpers, while the protected
 * WriteFields and ReadFields define the layout of its own part. Getters serve C++ callers and
 * read-only properties serve Qt; the two numbers reach Qt through private int getters.
 */
#pragma once

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QVariantMap>

// Built with code 5; code 17 comes only from a message or an image, and
// equality takes 5 and 17 alike.
// A plain value, copied freely; used on its owner's thread.
class cPAFLComboSoftSetting : public cChannelBasedSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int sceneNumber READ GetSceneNumberProperty)
    Q_PROPERTY(int paflNumber READ GetPAFLNumberProperty)
    Q_PROPERTY(bool mixPAFL READ GetMixPAFL)
    Q_PROPERTY(bool leftSelPAFL READ GetLeftSelPAFL)
    Q_PROPERTY(bool rightSelPAFL READ GetRightSelPAFL)
    Q_PROPERTY(bool followSurface READ GetFollowSurface)

public:
    static constexpr UBYTE PAFL_COMBO_SOFT_SETTING_VERSION_1 = 1;
    // Version 2 has the scene number for both codes and adds the flags mixPAFL, leftSelPAFL and
    // rightSelPAFL.
    static constexpr UBYTE PAFL_COMBO_SOFT_SETTING_VERSION_2 = 2;
    static constexpr UBYTE CURRENT_VERSION = PAFL_COMBO_SOFT_SETTING_VERSION_2;

    cPAFLComboSoftSetting() = default;
    cPAFLComboSoftSetting(const cPAFLComboSoftSetting&) = default;
    cPAFLComboSoftSetting& operator=(const cPAFLComboSoftSetting&) = default;
    cPAFLComboSoftSetting(sChannelStripKey key, UWORD sceneNumber, eRGBLEDColours colour, UBYTE paflNumber,
                          bool followSurface, bool mixPAFL, bool leftSelPAFL, bool rightSelPAFL);

    // Returns an object made with new, whose ownership passes to the caller.
    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    // Neither colour nor own code is compared.
    bool operator==(const cSoftSetting& other) const override;

    UWORD GetSceneNumber() const { return mSceneNumber; }
    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    bool GetMixPAFL() const { return mMixPAFL; }
    bool GetLeftSelPAFL() const { return mLeftSelPAFL; }
    bool GetRightSelPAFL() const { return mRightSelPAFL; }
    bool GetFollowSurface() const { return mFollowSurface; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    // The zero and false defaults matter: a version 1 message leaves out fields, which then show
    // these values in a freshly made setting.
    UWORD mSceneNumber = 0;
    UBYTE mPAFLNumber = 0;
    bool mMixPAFL = false;
    bool mLeftSelPAFL = false;
    bool mRightSelPAFL = false;
    bool mFollowSurface = false;

private:
    int GetSceneNumberProperty() const { return mSceneNumber; }
    int GetPAFLNumberProperty() const { return mPAFLNumber; }
};

Q_DECLARE_METATYPE(cPAFLComboSoftSetting)
