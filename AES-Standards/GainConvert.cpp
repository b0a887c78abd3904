#include "AES-Standards/GainConvert.h"

#include <cmath>

SWORD UWORDToGain(UWORD value)
{
    if (value == 0)
    {
        return kGainOff;
    }
    return static_cast<SWORD>(static_cast<int>(value) - 0x8000);
}

UWORD GainToUWORD(SWORD gain)
{
    if (gain == kGainOff)
    {
        return 0;
    }
    return static_cast<UWORD>(static_cast<int>(gain) + 0x8000);
}

double UWORDToFreq(UWORD value)
{
    return 4.0 * std::pow(2.0, static_cast<double>(value) / 4608.0);
}
