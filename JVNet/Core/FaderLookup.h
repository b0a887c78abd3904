#pragma once

#include "JVNet/Core/NonLinearLookup.h"
#include "JVNet/Core/Types.h"

// The built-in fader law: one wire gain word (32768 + 256 x dB, 0 for off)
// for each of the 256 fader positions, from off through -99 dB to +10 dB,
// with 0 dB at position 196. Constant from static initialisation onward.
constexpr int kFaderLawSize = 256;
struct sFaderLaw
{
    UWORD mEntries[kFaderLawSize];
};
extern const sFaderLaw kFaderLaw;

// The non-linear lookup over the fader law, cut at a last position of the
// caller's choosing. Read-only, so any thread may use it.
class cFaderLookup : public cNonLinearLookup
{
public:
    explicit constexpr cFaderLookup(UBYTE lastIndex) : cNonLinearLookup(kFaderLaw.mEntries, lastIndex) {}
};

// The two lookups every unit shares: the whole law, up to +10 dB, and the law
// cut at 0 dB for controls that must not go above unity.
inline constexpr cFaderLookup FULL_FADER_LOOKUP(255);
inline constexpr cFaderLookup UNITY_FADER_LOOKUP(196);
