/*
 * Holds what an AMM key acts on: a mode and two numbers, of which the mode decides the one that
 * counts. GLOBAL_BYPASS_MODE goes by the mixer number, CHANNEL_ACTIVE_MODE by the input number.
 * Messages and stored images come in through UnpackMessage and ReadFromBBSRAM, which pass the
 * object itself to shared helpers.
 */
#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// One of the four automatic mic mixers.
enum eAMMNumber : UBYTE
{
    // Counted from zero: the fourth mixer is 3, the highest value the constructor takes without a
    // trace.
    AMM_NUMBER_1 = 0,
    AMM_NUMBER_2 = 1,
    AMM_NUMBER_3 = 2,
    AMM_NUMBER_4 = 3,
};

// Bypasses an automatic mic mixer or switches one of its inputs.
// A plain value, copied freely; used on its owner's thread.
class cAMMSoftSetting : public cSoftSetting
{
    // Q_GADGET gives the class properties and enums without making it a QObject, which could not
    // be copied.
    Q_GADGET
    Q_PROPERTY(int mode READ GetModeProperty)
    Q_PROPERTY(int ammNumber READ GetAMMNumberProperty)
    Q_PROPERTY(int inputNumber READ GetInputNumberProperty)

public:
    static constexpr UBYTE AMM_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = AMM_SOFT_SETTING_VERSION_1;
    enum eAMMSoftSettingMode : UBYTE
    {
        // The mode is written as a byte, so renumbering would change the meaning of data already
        // stored.
        GLOBAL_BYPASS_MODE = 0,
        CHANNEL_ACTIVE_MODE = 1,
        NUMBER_OF_AMM_SOFT_SETTING_MODES = 2,
    };
    Q_ENUM(eAMMSoftSettingMode)

    cAMMSoftSetting() = default;
    cAMMSoftSetting(const cAMMSoftSetting&) = default;
    cAMMSoftSetting& operator=(const cAMMSoftSetting&) = default;
    cAMMSoftSetting(eAMMSoftSettingMode mode, eAMMNumber ammNumber, UBYTE inputNumber, eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    bool operator==(const cSoftSetting& other) const override;

    eAMMSoftSettingMode GetMode() const { return mMode; }
    eAMMNumber GetAMMNumber() const { return mAMMNumber; }
    UBYTE GetInputNumber() const { return mInputNumber; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    // Until a constructor or ReadFields fills them, the members read as a bypass of the first
    // mixer.
    eAMMSoftSettingMode mMode = eAMMSoftSettingMode(0);
    eAMMNumber mAMMNumber = eAMMNumber(0);
    UBYTE mInputNumber = 0;

private:
    int GetModeProperty() const { return int(mMode); }
    int GetAMMNumberProperty() const { return int(mAMMNumber); }
    int GetInputNumberProperty() const { return int(mInputNumber); }
};

Q_DECLARE_METATYPE(cAMMSoftSetting)
