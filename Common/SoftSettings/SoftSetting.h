#pragma once

// What one assignable key does: its function, its LED colour and that
// function's parameters. A plain value that travels in messages (big-endian,
// with version bytes) and in a 70-byte storage slot (host order, no version
// bytes), is copied and compared to spot changes, and is read by the touch
// screen by property name. Used on its owner's thread only; the caller owns
// every copy and every setting a factory makes.
//
// Readers never apply a setting whose bytes end early: the setting is left as
// it was, the shortage is traced and the reader returns false.
#include "Common/SoftSettings/SoftKeyTypes.h"
#include "Common/SoftSettings/SoftSettingStream.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"

#include <QMetaType>
#include <QObject>

#include <cstddef>

class cJVNetMessage;

class cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(nSoftKey::eFunction softFunction READ GetFunction)
    Q_PROPERTY(nRGBLEDColours::eRGBLEDColoursCopy ledColour READ GetLEDColourCopy)

public:
    static constexpr UBYTE SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SOFT_SETTING_VERSION_1;
    // The storage slot of one key.
    static constexpr size_t kSlotSize = 70;

    cSoftSetting() = default;
    cSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour);
    virtual ~cSoftSetting() = default;

    // Bytes of the message form.
    virtual UWORD GetSizeofData() const;
    // Bytes of the storage image.
    UWORD GetSizeofImage() const;
    virtual cSoftSetting* CreateNewCopy() const = 0;

    // Sets the data length to the setting's size and packs it from offset 0.
    bool SetLengthAndPackMessage(cJVNetMessage& message) const;
    // Into data the caller has sized; false, with a trace, when it does not fit.
    virtual bool PackMessage(cJVNetMessage& message, UWORD& offset) const;
    // False, with a trace and nothing changed, when the data ends early; the
    // offset then stays where it was.
    virtual bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) = 0;
    // Clears size bytes from offset on and writes the image there.
    virtual bool WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t size) const;
    virtual bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) = 0;

    virtual bool operator==(const cSoftSetting& other) const;
    bool operator!=(const cSoftSetting& other) const { return !(*this == other); }

    nSoftKey::eFunction GetFunction() const { return mFunction; }
    eRGBLEDColours GetLEDColour() const { return mLEDColour; }
    void SetLEDColour(eRGBLEDColours colour) { mLEDColour = colour; }

protected:
    cSoftSetting(const cSoftSetting&) = default;
    cSoftSetting& operator=(const cSoftSetting&) = default;

    // The whole form of the class, header included; each class writes its
    // parent's form first, then its own version and fields.
    virtual void WriteFields(cSoftSettingWriter& writer) const = 0;
    virtual void ReadFields(cSoftSettingReader& reader) = 0;

    void WriteBaseData(cSoftSettingWriter& writer) const;
    void ReadBaseData(cSoftSettingReader& reader);
    // Reads a class version byte of the message form (the image has none) and
    // traces format with it when it is not expected.
    static bool ReadClassVersion(cSoftSettingReader& reader, UBYTE expected, const char* format);
    // Traces "mFunction = %d" when the function read is not code.
    void CheckFunction(nSoftKey::eFunction code) const;

    template <class T>
    static bool ReadWholeMessage(T& self, const cJVNetMessage& message, UWORD& offset);
    template <class T>
    static bool ReadWholeImage(T& self, const UBYTE* slot, UWORD& offset, size_t size);

    nSoftKey::eFunction mFunction = nSoftKey::NO_FUNCTION;
    eRGBLEDColours mLEDColour = RGB_LED_OFF;

private:
    nRGBLEDColours::eRGBLEDColoursCopy GetLEDColourCopy() const
    {
        return nRGBLEDColours::eRGBLEDColoursCopy(mLEDColour);
    }
    void TraceShort(const cSoftSettingReader& reader, size_t start) const;
};

template <class T>
bool cSoftSetting::ReadWholeMessage(T& self, const cJVNetMessage& message, UWORD& offset)
{
    T trial(self);
    cSoftSettingReader reader(message, offset);
    static_cast<cSoftSetting&>(trial).ReadFields(reader);
    if (reader.IsShort())
    {
        trial.TraceShort(reader, offset);
        return false;
    }
    self = trial;
    offset = UWORD(reader.Offset());
    return true;
}

template <class T>
bool cSoftSetting::ReadWholeImage(T& self, const UBYTE* slot, UWORD& offset, size_t size)
{
    if (self.GetSizeofData() > size)
    {
        // The message size bounds the image, so this only warns.
        DEBUG_ERR_TRACE("GetSizeofData = %d,  Size = %d", int(self.GetSizeofData()), int(size));
    }
    T trial(self);
    cSoftSettingReader reader(slot, offset, size);
    static_cast<cSoftSetting&>(trial).ReadFields(reader);
    if (reader.IsShort())
    {
        trial.TraceShort(reader, offset);
        return false;
    }
    self = trial;
    offset = UWORD(reader.Offset());
    return true;
}
