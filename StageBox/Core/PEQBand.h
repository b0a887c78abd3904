#pragma once

// What every parametric band shares, in the engine's filters and in their
// intermediates: the per-band parameter groups, one band's six settings and
// their message forms (the 9 bytes that lead a band block or record, the
// same 9 bytes behind the words of a status band, a single value), and the
// copy an intermediate keeps. Free functions and plain data; any thread.
#include "JVNet/Core/Types.h"

#include <cstddef>

class cJVNetMessage;

namespace nPEQBand
{
// The per-band groups: one method per band from a filter's first band parameter + group * bands.
enum eBandParameter : UBYTE
{
    BAND_FULL_DATA = 0,
    BAND_GAIN,
    BAND_FREQUENCY,
    BAND_WIDTH,
    BAND_TYPE,
    BAND_Q_TYPE,
    BAND_BYPASS,
    BAND_FREQUENCY_RANGE, // sent only, and only by filters with ranges
};
constexpr UBYTE kGroupsWithoutRange = BAND_FREQUENCY_RANGE;
constexpr UBYTE kGroupsWithRange = BAND_FREQUENCY_RANGE + 1;

constexpr UWORD kSettingsLength = 9;
constexpr UWORD kDefaultWidthIndex = 3328;
constexpr UWORD kFullRangeLower = 10699; // 20 Hz
constexpr UWORD kFullRangeUpper = 56622; // 20 kHz

// One band's settings, the gain in its internal form.
struct sSettings
{
    SWORD mGain;
    UWORD mFrequency;
    UWORD mWidthIndex;
    ULONG mType;
    UBYTE mQType;
    bool mBypass;
};
bool operator==(const sSettings& a, const sSettings& b);
inline bool operator!=(const sSettings& a, const sSettings& b)
{
    return !(a == b);
}

// A filter keeps its bands' settings in six stored blocks, gain to bypass, each holding every band's value
// side by side; blocks points at the first of the six.
constexpr size_t kStoredBlocks = 6;
sSettings ReadStored(const UBYTE* const* blocks, UBYTE band);
void WriteStored(UBYTE* const* blocks, UBYTE band, const sSettings& settings);

// The message form: the gain as a gain word; readers check the length first.
sSettings ReadSettings(const cJVNetMessage& message, int offset);
void AppendSettings(cJVNetMessage& message, const sSettings& settings);
// The status form: the gain as stored.
sSettings ReadStatusSettings(const cJVNetMessage& message, int offset);
void AppendStatusSettings(cJVNetMessage& message, const sSettings& settings);

// Gain, frequency and width travel as words, the rest as bytes.
bool IsWordParameter(eBandParameter parameter);
// Where a value group lies in the 9-byte message form, and how many bytes it takes.
int SettingOffset(eBandParameter parameter);
inline UWORD SettingLength(eBandParameter parameter)
{
    return IsWordParameter(parameter) ? 2 : 1;
}
// A band setting as one value: the gain in its internal form, a bypass as 0 or 1.
ULONG GetValue(const sSettings& settings, eBandParameter parameter);
void SetValue(sSettings& settings, eBandParameter parameter, ULONG value);
// One value's message, as GetValue numbers it; false (traced by objectName) when it is too short.
bool ReadValue(const cJVNetMessage& message, eBandParameter parameter, const char* objectName, ULONG& value);
void AppendValue(cJVNetMessage& message, eBandParameter parameter, ULONG value);
// A band's frequency range: lower, upper and a reserved byte.
void AppendFrequencyRange(cJVNetMessage& message, UWORD lower, UWORD upper);
// The allow-full-range flag of message into allowed; false when it is too short (traced) or already held.
bool TakeFullRangeFlag(const cJVNetMessage& message, const char* objectName, bool& allowed);
inline UWORD ClampFrequency(UWORD frequency, UWORD lower, UWORD upper)
{
    return frequency < lower ? lower : (frequency > upper ? upper : frequency);
}

// An intermediate's copy of a band, as it stands before the filter has told it anything.
struct sBandCopy : sSettings
{
    sBandCopy() : sSettings{0, 41314, kDefaultWidthIndex, 0, 0, false} {} // 2 kHz
};
struct sRangedBandCopy : sBandCopy
{
    UWORD mRangeLower = kFullRangeLower;
    UWORD mRangeUpper = kFullRangeUpper;
};

// Takes each value group of incoming that differs from copy, gain first, and calls changed(group) for it
// once copy holds it, so that an intermediate tells each change on its own parameter.
template <class tChanged>
void TakeChangedValues(sSettings& copy, const sSettings& incoming, tChanged changed)
{
    for (UBYTE group = BAND_GAIN; group <= BAND_BYPASS; ++group)
    {
        const auto parameter = eBandParameter(group);
        const ULONG value = GetValue(incoming, parameter);
        if (value != GetValue(copy, parameter))
        {
            SetValue(copy, parameter, value);
            changed(parameter);
        }
    }
}
// One value's message into copy; true when it differed. False too for a short message (traced by objectName).
bool TakeValue(sSettings& copy, const cJVNetMessage& message, eBandParameter parameter, const char* objectName);
// A frequency range message into copy; true when it differed.
bool TakeFrequencyRange(sRangedBandCopy& copy, const cJVNetMessage& message, const char* objectName);
// A copy's value group, or its range, in its message form.
void AppendCopyValue(cJVNetMessage& message, const sRangedBandCopy& copy, eBandParameter parameter);
} // namespace nPEQBand
