/*
 * Measures, packs, stores and reads what soft settings have in common, the function code and the
 * LED colour. Writing runs a class's WriteFields through a cursor that only counts, fills a
 * message or fills a storage slot, so size and content come from the same code. Reading goes
 * through ReadFields, where ReadBaseData must run before the class reads its own version and
 * fields.
 */
#include "Common/SoftSettings/SoftSetting.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

cSoftSetting::cSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour)
    : mFunction(function), mLEDColour(colour)
{
}

UWORD cSoftSetting::GetSizeofData() const
{
    cSoftSettingWriter counter = cSoftSettingWriter::Counter(false);
    WriteFields(counter);
    return UWORD(counter.Offset());
}

UWORD cSoftSetting::GetSizeofImage() const
{
    cSoftSettingWriter counter = cSoftSettingWriter::Counter(true);
    WriteFields(counter);
    return UWORD(counter.Offset());
}

bool cSoftSetting::SetLengthAndPackMessage(cJVNetMessage& message) const
{
    message.SetLength(GetSizeofData());
    UWORD offset = 0;
    return PackMessage(message, offset);
}

bool cSoftSetting::PackMessage(cJVNetMessage& message, UWORD& offset) const
{
    cSoftSettingWriter writer(message, offset);
    // A trial count first, so that a message too short for the setting is left untouched.
    if (size_t(offset) + GetSizeofData() > message.GetLength())
    {
        DEBUG_ERR_TRACE("Soft setting of function %d needs %d bytes from offset %d, the message holds %d",
                        int(mFunction), int(GetSizeofData()), int(offset), int(message.GetLength()));
        return false;
    }
    WriteFields(writer);
    offset = UWORD(writer.Offset());
    return true;
}

bool cSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t size) const
{
    if (GetSizeofData() > size)
    {
        DEBUG_ERR_TRACE("GetSizeofData = %d,  Size = %d", int(GetSizeofData()), int(size));
    }
    if (slot == nullptr || GetSizeofImage() > size)
    {
        DEBUG_ERR_TRACE("Soft setting of function %d needs %d bytes of storage, the slot holds %d", int(mFunction),
                        int(GetSizeofImage()), int(size));
        return false;
    }
    // The size counts from offset, not from the start of the slot: offset 10 and size 20 clear
    // bytes 10 to 29.
    memset(slot + offset, 0, size);
    cSoftSettingWriter writer(slot, offset, size);
    WriteFields(writer);
    offset = UWORD(writer.Offset());
    return true;
}

// Compares the shared fields only, so a class with fields of its own has to extend it, as
// cSurfacePAFLNumberSoftSetting does.
bool cSoftSetting::operator==(const cSoftSetting& other) const
{
    return mFunction == other.mFunction && mLEDColour == other.mLEDColour;
}

void cSoftSetting::WriteBaseData(cSoftSettingWriter& writer) const
{
    writer.Byte(UBYTE(mFunction));
    writer.Version(CURRENT_VERSION);
    writer.Byte(UBYTE(mLEDColour));
}

void cSoftSetting::ReadBaseData(cSoftSettingReader& reader)
{
    mFunction = nSoftKey::eFunction(reader.Byte());
    if (!reader.IsImage())
    {
        const UBYTE version = reader.Byte();
        // A missing byte reads as 0, so shortness is tested first to keep a cut message from being
        // traced as a version mismatch.
        if (reader.IsShort())
        {
            return;
        }
        if (version != SOFT_SETTING_VERSION_1)
        {
            // The class then takes the colour's byte for its own version.
            DEBUG_ERR_TRACE("Version number mismatch, Version  = %d", int(version));
            return;
        }
    }
    mLEDColour = eRGBLEDColours(reader.Byte());
}

// A mismatch returns false without marking the reader short, so ReadWholeMessage still keeps the
// function and colour it read.
bool cSoftSetting::ReadClassVersion(cSoftSettingReader& reader, UBYTE expected, const char* format)
{
    if (reader.IsImage())
    {
        return true;
    }
    const UBYTE version = reader.Byte();
    if (version != expected && !reader.IsShort())
    {
        DEBUG_ERR_TRACE(format, int(version));
        return false;
    }
    return !reader.IsShort();
}

// Only traces; the setting keeps the code it read.
void cSoftSetting::CheckFunction(nSoftKey::eFunction code) const
{
    if (mFunction != code)
    {
        DEBUG_ERR_TRACE("mFunction = %d", int(mFunction));
    }
}

void cSoftSetting::TraceShort(const cSoftSettingReader& reader, size_t start) const
{
    // The comparison keeps the unsigned subtraction from wrapping when start lies past the end.
    DEBUG_ERR_TRACE("Soft setting of function %d cut short: %d bytes from offset %d, not applied", int(mFunction),
                    int(reader.End() > start ? reader.End() - start : 0), int(start));
}
