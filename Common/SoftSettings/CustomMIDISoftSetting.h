#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// Sends one MIDI string when pressed and another when released, at most 15 bytes each.
// A plain value, copied freely; used on its owner's thread.
class cCustomMIDISoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(QVariantList pressMIDIString READ GetPressMIDIStringList)
    Q_PROPERTY(QVariantList releaseMIDIString READ GetReleaseMIDIStringList)

public:
    static constexpr UBYTE CUSTOM_MIDI_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = CUSTOM_MIDI_SOFT_SETTING_VERSION_1;
    static constexpr size_t kMaximumMIDIStringLength = 15;

    cCustomMIDISoftSetting() = default;
    cCustomMIDISoftSetting(const cCustomMIDISoftSetting&) = default;
    cCustomMIDISoftSetting& operator=(const cCustomMIDISoftSetting&) = default;
    // A string of 16 bytes or more is traced and left empty (a long press string empties both).
    cCustomMIDISoftSetting(const std::vector<UBYTE>& press, const std::vector<UBYTE>& release,
                           eRGBLEDColours colour);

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

    const std::vector<UBYTE>& GetPressMIDIString() const { return mPress; }
    const std::vector<UBYTE>& GetReleaseMIDIString() const { return mRelease; }
    QVariantList pressMIDIString() const { return GetPressMIDIStringList(); }
    QVariantList releaseMIDIString() const { return GetReleaseMIDIStringList(); }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

private:
    QVariantList GetPressMIDIStringList() const;
    QVariantList GetReleaseMIDIStringList() const;
    // False, with the trace, for a length above the maximum.
    static bool ReadString(cSoftSettingReader& reader, std::vector<UBYTE>& string);

    std::vector<UBYTE> mPress;
    std::vector<UBYTE> mRelease;
};

Q_DECLARE_METATYPE(cCustomMIDISoftSetting)
