#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVNet/Core/Convert.h"

#include <algorithm>

sFXBiquad CalculatePEQEntryBiquad(const sFXPEQEntry& entry)
{
    const int gain = std::min(std::max(int(UWORDToGain(entry.mGain)), -3840), 3840);
    sFXBiquad biquad;
    // A type beyond a byte is unknown, never folded onto a known one.
    const UBYTE type = entry.mType > 0xFF ? UBYTE(0xFF) : UBYTE(entry.mType);
    cFXManager::CalculateFXPEQCoeffs(type, gain / 256.0, UWORDToFreq(entry.mFrequency),
                                     entry.mQ / 256.0, biquad);
    return biquad;
}
