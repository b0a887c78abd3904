#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "StageBox/Core/TrelonFDSPFx.h"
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

void WriteFXBiquadWords(const sFXDriverData& data, UBYTE core, ULONG address, const ULONG (&words)[5])
{
    const cFXManager* manager = data.mFXManager;
    if (manager != nullptr && manager->GetFXDSP() != nullptr)
    {
        manager->GetFXDSP()->WriteMultipleFxBiquadCoefs(manager->GetFXNumber(), core, address, 1, words);
    }
}
