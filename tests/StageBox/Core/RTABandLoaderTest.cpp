// The analyser's fixed filter bank: the table's reference rows, its order and
// stability, and the words each block and band of the monitor processor gets,
// seen through the DSP write recorder.
#include "Platform/DSP/DSPWriteRecorder.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/RTAControl.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "Common/USBManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A coefficient as the monitor processor's memory holds it: scaled, offset, low four bits cleared.
ULONG Word30(double c)
{
    return ULONG(SLONG(std::trunc(c * 1073741824.0)) + 127) & ~0xFu;
}

TEST(cRTABandLoaderTest, TheTableHoldsItsReferenceRowsRisesInFrequencyAndEveryFilterIsStable)
{
    const cRTAControl::sBandPass* table = cRTAControl::GetTable();
    struct sReference
    {
        int mRow;
        double mGain;
        double mA1;
        double mA2;
    };
    const sReference references[] = {{0, 0.000225638, 1.99954701, -0.999548724},
                                     {1, 0.000282032, 1.99943326, -0.999435936},
                                     {15, 0.007059142, 1.984193736, -0.985881717},
                                     {30, 0.186727862, 0.400722465, -0.626544277},
                                     {31, 0.186727862, 0.400722465, -0.626544277}};
    for (const sReference& r : references)
    {
        EXPECT_DOUBLE_EQ(table[r.mRow].mGain, r.mGain) << r.mRow;
        EXPECT_DOUBLE_EQ(table[r.mRow].mA1, r.mA1) << r.mRow;
        EXPECT_DOUBLE_EQ(table[r.mRow].mA2, r.mA2) << r.mRow;
    }
    double previousFrequency = 0;
    for (int row = 0; row <= 30; ++row)
    {
        const cRTAControl::sBandPass& f = table[row];
        // Poles inside the unit circle, and g = (1 + a2) / 2 as the band-pass design gives.
        EXPECT_LT(std::abs(f.mA2), 1.0) << row;
        EXPECT_LT(std::abs(f.mA1), 1.0 - f.mA2) << row;
        EXPECT_NEAR(f.mGain, (1.0 + f.mA2) / 2.0, 1e-9) << row;
        // The centre frequency rises a third of an octave a row, within a few per cent.
        const double alpha = f.mGain / (1.0 - f.mGain);
        const double frequency = std::acos(f.mA1 * (1.0 + alpha) / 2.0) * 96000.0 / (2.0 * M_PI);
        if (row > 0)
        {
            EXPECT_NEAR(frequency / previousFrequency, std::pow(2.0, 1.0 / 3.0), 0.03) << row;
        }
        previousFrequency = frequency;
    }
}

TEST(cRTABandLoaderTest, EachBlockAndBandGetsItsRowsFiveWords)
{
    cUSBManager manager("/dev/jv_mix_rack", "Version 1.2");
    cUSBDriverFDSP driver(&manager);
    cFPGAMonitorProc monitor(&driver);
    cDSPWriteRecorder dsp;
    cRTAControl::InitaliseRTA(&monitor);
    EXPECT_EQ(dsp.GetCommandCount(), 64u);

    // Which row each band of an even and an odd block takes.
    const int even[16] = {0, 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const int odd[16] = {4, 5, 6, 7, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    const cRTAControl::sBandPass* table = cRTAControl::GetTable();
    for (int block = 0; block < 4; ++block)
    {
        for (int band = 0; band < 16; ++band)
        {
            SCOPED_TRACE(testing::Message() << "block " << block << " band " << band);
            const int row = (block % 2 == 0 ? even : odd)[band];
            EXPECT_EQ(cRTAControl::RowOf(UBYTE(block), UBYTE(band)), row);
            const cRTAControl::sBandPass& f = table[row];
            const UWORD address = UWORD(block * 256 + band * 5);
            const ULONG expected[5] = {Word30(-f.mGain) | 1u, 0u, Word30(f.mGain), Word30(f.mA2),
                                       Word30(f.mA1)};
            for (int k = 0; k < 5; ++k)
            {
                const std::vector<ULONG> written = dsp.GetValuesAt(FPGA_MONITOR_PROCESSOR, UWORD(address + k));
                ASSERT_EQ(written.size(), 1u) << "word " << k;
                EXPECT_EQ(written[0], expected[k]) << "word " << k;
            }
        }
    }
}
} // namespace
