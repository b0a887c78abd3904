/*
 * Declares the soft setting that holds a talkback group and a latching flag. It is filled by the
 * constructor, from a message or from a stored image, and both read paths hand the object to a
 * shared helper. The version constants tell ReadFields which fields a message carries.
 */
#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// Talks to one talkback group; version 1 has no latching flag.
// A plain value, copied freely; used on its owner's thread.
class cTalkbackSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int groupNumber READ GetGroupNumberProperty)
    Q_PROPERTY(bool latching READ GetLatching)

public:
    static constexpr UBYTE TALKBACK_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE TALKBACK_SOFT_SETTING_VERSION_2 = 2;
    // Raising this changes what is written, and also the layout ReadFields assumes for images.
    static constexpr UBYTE CURRENT_VERSION = TALKBACK_SOFT_SETTING_VERSION_2;

    cTalkbackSoftSetting() = default;
    cTalkbackSoftSetting(const cTalkbackSoftSetting&) = default;
    cTalkbackSoftSetting& operator=(const cTalkbackSoftSetting&) = default;
    cTalkbackSoftSetting(UBYTE groupNumber, bool latching, eRGBLEDColours colour);

    // Allocates a copy with new and keeps no pointer to it, so the receiver has to free it.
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

    UBYTE GetGroupNumber() const { return mGroupNumber; }
    bool GetLatching() const { return mLatching; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    UBYTE mGroupNumber = 0;
    bool mLatching = false;

private:
    int GetGroupNumberProperty() const { return int(mGroupNumber); }
};

Q_DECLARE_METATYPE(cTalkbackSoftSetting)
