/*
 * Moves one band's six settings between four forms: the stored blocks, the 9-byte message form,
 * the status form and single values. The two 9-byte forms share one tail and differ only in how
 * the gain word is coded. Single values pass through a common ULONG numbering, so GetValue,
 * SetValue, ReadValue and AppendValue must agree on it group by group. The Take functions build on
 * that numbering to update a copy and report whether anything changed. No state is kept here; the
 * caller owns every settings struct, block and message.
 */
#include "StageBox/Core/PEQBand.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "StageBox/Core/StoredBytes.h"

namespace nPEQBand
{
namespace
{
// Offsets in the 9-byte form, by group from the gain on.
constexpr int kOffsets[] = {0, 2, 4, 6, 7, 8};
// A value group added between gain and bypass without an offset of its own stops the build here.
static_assert(sizeof(kOffsets) / sizeof(kOffsets[0]) == BAND_BYPASS - BAND_GAIN + 1, "one offset per value group");

// Offset is where the gain word starts, although the gain itself comes from the caller, already
// converted. With offset 9 the frequency is read at 11, the width at 13, the type at 15, the Q
// type at 16 and the bypass at 17. No length is checked here.
sSettings ReadTail(const cJVNetMessage& message, int offset, SWORD gain)
{
    sSettings settings{};
    settings.mGain = gain;
    settings.mFrequency = message.GetDataBufferUWORD(offset + 2);
    settings.mWidthIndex = message.GetDataBufferUWORD(offset + 4);
    settings.mType = message.GetDataBufferUBYTE(offset + 6);
    settings.mQType = message.GetDataBufferUBYTE(offset + 7);
    settings.mBypass = UBYTEToBool(message.GetDataBufferUBYTE(offset + 8));
    return settings;
}

// Must keep the order and sizes that ReadTail expects. The type is held as a ULONG but travels as
// one byte, so only its low 8 bits arrive.
void AppendTail(cJVNetMessage& message, const sSettings& settings)
{
    message.AppendDataBufferUWORD(settings.mFrequency);
    message.AppendDataBufferUWORD(settings.mWidthIndex);
    message.AppendDataBufferUBYTE(UBYTE(settings.mType));
    message.AppendDataBufferUBYTE(settings.mQType);
    message.AppendDataBufferUBYTE(BoolToUBYTE(settings.mBypass));
}
} // namespace

// Compares member by member because the struct can contain padding, whose bytes would make a raw
// memory comparison unreliable.
bool operator==(const sSettings& a, const sSettings& b)
{
    return a.mGain == b.mGain && a.mFrequency == b.mFrequency && a.mWidthIndex == b.mWidthIndex &&
           a.mType == b.mType && a.mQType == b.mQType && a.mBypass == b.mBypass;
}

sSettings ReadStored(const UBYTE* const* blocks, UBYTE band)
{
    using nStoredBytes::ReadAt;
    return {ReadAt<SWORD>(blocks[0], band), ReadAt<UWORD>(blocks[1], band), ReadAt<UWORD>(blocks[2], band),
            ReadAt<ULONG>(blocks[3], band), blocks[4][band],                 blocks[5][band] != 0};
}

// Must write the blocks in the order and with the element types that ReadStored uses. The caller
// must pass six valid block pointers and a band that lies within them.
void WriteStored(UBYTE* const* blocks, UBYTE band, const sSettings& settings)
{
    using nStoredBytes::WriteAt;
    WriteAt<SWORD>(blocks[0], band, settings.mGain);
    WriteAt<UWORD>(blocks[1], band, settings.mFrequency);
    WriteAt<UWORD>(blocks[2], band, settings.mWidthIndex);
    WriteAt<ULONG>(blocks[3], band, settings.mType);
    blocks[4][band] = settings.mQType;
    blocks[5][band] = BoolToUBYTE(settings.mBypass);
}

sSettings ReadSettings(const cJVNetMessage& message, int offset)
{
    return ReadTail(message, offset, UWORDToGain(message.GetDataBufferUWORD(offset)));
}

void AppendSettings(cJVNetMessage& message, const sSettings& settings)
{
    message.AppendDataBufferUWORD(GainToUWORD(settings.mGain));
    AppendTail(message, settings);
}

// Takes the gain word as it stands, without UWORDToGain. Reading a status with ReadSettings
// instead would convert a gain that is already in internal form.
sSettings ReadStatusSettings(const cJVNetMessage& message, int offset)
{
    return ReadTail(message, offset, message.GetDataBufferSWORD(offset));
}

void AppendStatusSettings(cJVNetMessage& message, const sSettings& settings)
{
    message.AppendDataBufferSWORD(settings.mGain);
    AppendTail(message, settings);
}

bool IsWordParameter(eBandParameter parameter)
{
    return parameter == BAND_GAIN || parameter == BAND_FREQUENCY || parameter == BAND_WIDTH;
}

int SettingOffset(eBandParameter parameter)
{
    // Valid from BAND_GAIN to BAND_BYPASS only: BAND_FULL_DATA would index before the table and
    // BAND_FREQUENCY_RANGE past its end.
    return kOffsets[parameter - BAND_GAIN];
}

ULONG GetValue(const sSettings& settings, eBandParameter parameter)
{
    switch (parameter)
    {
    case BAND_GAIN:
        // Going through UWORD keeps a negative gain within 16 bits instead of sign-extending it:
        // -90 becomes 65446, the same number ReadValue produces, so the two can be compared
        // directly.
        return ULONG(UWORD(settings.mGain));
    case BAND_FREQUENCY:
        return settings.mFrequency;
    case BAND_WIDTH:
        return settings.mWidthIndex;
    case BAND_TYPE:
        return settings.mType;
    case BAND_Q_TYPE:
        return settings.mQType;
    default:
        return settings.mBypass ? 1 : 0;
    }
}

void SetValue(sSettings& settings, eBandParameter parameter, ULONG value)
{
    switch (parameter)
    {
    case BAND_GAIN:
        // Undoes the numbering of GetValue: 65446 becomes -90 again.
        settings.mGain = SWORD(UWORD(value));
        break;
    case BAND_FREQUENCY:
        settings.mFrequency = UWORD(value);
        break;
    case BAND_WIDTH:
        settings.mWidthIndex = UWORD(value);
        break;
    case BAND_TYPE:
        settings.mType = value;
        break;
    case BAND_Q_TYPE:
        settings.mQType = UBYTE(value);
        break;
    default:
        settings.mBypass = value != 0;
        break;
    }
}

// Leaves value untouched when it returns false. Gain and bypass are normalised after reading, so
// that the result compares equal to GetValue for the same setting; the other groups are passed on
// as received.
bool ReadValue(const cJVNetMessage& message, eBandParameter parameter, const char* objectName, ULONG& value)
{
    const bool isWord = IsWordParameter(parameter);
    if (!cAudioDriver::HasPayload(message, isWord ? 2 : 1, objectName))
    {
        return false;
    }
    value = isWord ? message.GetDataBufferUWORD(0) : message.GetDataBufferUBYTE(0);
    if (parameter == BAND_GAIN)
    {
        value = ULONG(UWORD(UWORDToGain(UWORD(value))));
    }
    else if (parameter == BAND_BYPASS)
    {
        value = UBYTEToBool(UBYTE(value)) ? 1 : 0;
    }
    return true;
}

void AppendValue(cJVNetMessage& message, eBandParameter parameter, ULONG value)
{
    if (parameter == BAND_GAIN)
    {
        // The sign has to be restored before the conversion, since value carries the gain as an
        // unsigned 16-bit number.
        message.AppendDataBufferUWORD(GainToUWORD(SWORD(UWORD(value))));
    }
    else if (IsWordParameter(parameter))
    {
        message.AppendDataBufferUWORD(UWORD(value));
    }
    else
    {
        message.AppendDataBufferUBYTE(UBYTE(value));
    }
}

void AppendFrequencyRange(cJVNetMessage& message, UWORD lower, UWORD upper)
{
    message.AppendDataBufferUWORD(lower);
    message.AppendDataBufferUWORD(upper);
    message.AppendDataBufferUBYTE(0);
}
bool TakeFullRangeFlag(const cJVNetMessage& message, const char* objectName, bool& allowed)
{
    if (!cAudioDriver::HasPayload(message, 1, objectName))
    {
        return false;
    }
    const bool allow = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // An unchanged flag returns false just as a short message does, so a caller acts only on a
    // real change.
    if (allow == allowed)
    {
        return false;
    }
    allowed = allow;
    return true;
}

bool TakeValue(sSettings& copy, const cJVNetMessage& message, eBandParameter parameter, const char* objectName)
{
    ULONG value = 0;
    // The length test comes first, so a short message is never compared as value 0. False
    // therefore means either too short or already held, and copy is unchanged in both cases.
    if (!ReadValue(message, parameter, objectName, value) || value == GetValue(copy, parameter))
    {
        return false;
    }
    SetValue(copy, parameter, value);
    return true;
}

bool TakeFrequencyRange(sRangedBandCopy& copy, const cJVNetMessage& message, const char* objectName)
{
    // Four bytes are enough: the fifth, which AppendFrequencyRange adds, is never read.
    if (!cAudioDriver::HasPayload(message, 4, objectName))
    {
        return false;
    }
    const UWORD lower = message.GetDataBufferUWORD(0);
    const UWORD upper = message.GetDataBufferUWORD(2);
    if (lower == copy.mRangeLower && upper == copy.mRangeUpper)
    {
        return false;
    }
    copy.mRangeLower = lower;
    copy.mRangeUpper = upper;
    return true;
}

void AppendCopyValue(cJVNetMessage& message, const sRangedBandCopy& copy, eBandParameter parameter)
{
    // The range is not one of the six settings. Without this branch GetValue would fall into its
    // default case and the bypass would be sent instead.
    if (parameter == BAND_FREQUENCY_RANGE)
    {
        AppendFrequencyRange(message, copy.mRangeLower, copy.mRangeUpper);
        return;
    }
    AppendValue(message, parameter, GetValue(copy, parameter));
}
} // namespace nPEQBand
