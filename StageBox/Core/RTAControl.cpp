#include "StageBox/Core/RTAControl.h"

#include "StageBox/Core/FPGAMonitorProc.h"

#include <cmath>

namespace
{
// Band-pass filters at the 1/3-octave centres from 20 Hz, Q about 2.9, falling towards 2.1 at the top
// band. Rows 2 to 14 and 16 to 29 lie between their neighbouring reference rows (0, 1, 15 and 30) in
// log frequency and in Q, from the same band-pass design. Row 31 repeats row 30.
constexpr cRTAControl::sBandPass kTable[cRTAControl::kNumberOfRows] = {
    {0.000225638, 1.999547010, -0.999548724}, // 0: 20 Hz
    {0.000282032, 1.999433260, -0.999435936}, // 1: 25 Hz
    {0.000355121, 1.999285516, -0.999289759}, // 2: 31 Hz
    {0.000447142, 1.999098990, -0.999105717}, // 3: 40 Hz
    {0.000562994, 1.998863347, -0.998874012}, // 4: 50 Hz
    {0.000708842, 1.998565407, -0.998582317}, // 5: 63 Hz
    {0.000892438, 1.998188317, -0.998215124}, // 6: 79 Hz
    {0.001123533, 1.997710437, -0.997752935}, // 7: 100 Hz
    {0.001414382, 1.997103870, -0.997171236}, // 8: 125 Hz
    {0.001780385, 1.996332450, -0.996439229}, // 9: 158 Hz
    {0.002240879, 1.995349007, -0.995518242}, // 10: 199 Hz
    {0.002820125, 1.994091561, -0.994359750}, // 11: 251 Hz
    {0.003548534, 1.992477995, -0.992902933}, // 12: 316 Hz
    {0.004464172, 1.990398487, -0.991071656}, // 13: 397 Hz
    {0.005614608, 1.987704644, -0.988770785}, // 14: 500 Hz
    {0.007059142, 1.984193736, -0.985881717}, // 15: 630 Hz
    {0.009039736, 1.979245949, -0.981920528}, // 16: 794 Hz
    {0.011572335, 1.972620089, -0.976855330}, // 17: 1000 Hz
    {0.014806771, 1.963685223, -0.970386458}, // 18: 1260 Hz
    {0.018930155, 1.951547642, -0.962139691}, // 19: 1588 Hz
    {0.024173401, 1.934934046, -0.951653197}, // 20: 2001 Hz
    {0.030816537, 1.912023401, -0.938366925}, // 21: 2522 Hz
    {0.039190169, 1.880208552, -0.921619662}, // 22: 3178 Hz
    {0.049668237, 1.835766457, -0.900663527}, // 23: 4004 Hz
    {0.062643396, 1.773419393, -0.874713208}, // 24: 5046 Hz
    {0.078470482, 1.685786278, -0.843059035}, // 25: 6358 Hz
    {0.097355050, 1.562765474, -0.805289899}, // 26: 8011 Hz
    {0.119152890, 1.390973222, -0.761694221}, // 27: 10095 Hz
    {0.143033006, 1.153495869, -0.713933988}, // 28: 12720 Hz
    {0.166937644, 0.830399976, -0.666124712}, // 29: 16028 Hz
    {0.186727862, 0.400722465, -0.626544277}, // 30: 20197 Hz
    {0.186727862, 0.400722465, -0.626544277}, // 31: as 30
};
} // namespace

const cRTAControl::sBandPass* cRTAControl::GetTable()
{
    return kTable;
}

UBYTE cRTAControl::RowOf(UBYTE block, UBYTE band)
{
    if (block % 2 == 0)
    {
        return band < 4 ? band : UBYTE(4 + band);
    }
    return band < 4 ? UBYTE(4 + band) : UBYTE(16 + band);
}

ULONG cRTAControl::CoefficientWord(double coefficient)
{
    return ULONG(SLONG(std::trunc(coefficient * 1073741824.0)) + 127);
}

void cRTAControl::InitaliseRTA(cFPGAMonitorProc* monitorProcessor)
{
    if (monitorProcessor == nullptr)
    {
        return;
    }
    for (UBYTE block = 0; block < kNumberOfBlocks; ++block)
    {
        for (UBYTE band = 0; band < kBandsPerBlock; ++band)
        {
            const sBandPass& row = kTable[RowOf(block, band)];
            monitorProcessor->WriteOneBiquad(monitorProcessor->GetRTABandCoefBaseAddress(block, band),
                                             CoefficientWord(-row.mGain), 0, CoefficientWord(row.mGain),
                                             CoefficientWord(row.mA2), CoefficientWord(row.mA1));
        }
    }
}
