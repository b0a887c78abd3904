// The two remote preamp gain tables read by a gain: whole decibels, negative gains as 0 dB and
// gains from 60 dB up as 60 dB.
#include "Common/KessrinDriverBase.h"

#include <gtest/gtest.h>

namespace
{
TEST(MicPreTablesTest, AGainIsHeldToTheTableBeforeItIsRead)
{
    struct sCase
    {
        const char* mTable;
        const sMicPreLookup (&mRows)[cKessrinDriverBase::kNumberOfMicPreRows];
        GAIN mGain;
        UWORD mControlCode;
        SWORD mTrim;
    };
    const sCase cases[] = {
        // The table of device types 4, 5, 6 and 12.
        {"first", cKessrinDriverBase::kQuarvelMicPreLookup, -256, 0x0000, 0},
        {"first", cKessrinDriverBase::kQuarvelMicPreLookup, 5 * 256, 0x0000, -512},
        {"first", cKessrinDriverBase::kQuarvelMicPreLookup, 6 * 256 + 255, 0x0000, -256},
        {"first", cKessrinDriverBase::kQuarvelMicPreLookup, 60 * 256, 0x82A8, 0},
        {"first", cKessrinDriverBase::kQuarvelMicPreLookup, 32767, 0x82A8, 0},
        // The table of device types 0 to 3, 7 to 9 and 11.
        {"second", cKessrinDriverBase::kKessrinMicPreLookup, -32768, 0x0088, -256},
        {"second", cKessrinDriverBase::kKessrinMicPreLookup, 0, 0x0088, -256},
        {"second", cKessrinDriverBase::kKessrinMicPreLookup, 255, 0x0088, -256},
        {"second", cKessrinDriverBase::kKessrinMicPreLookup, 256, 0x0088, 0},
        {"second", cKessrinDriverBase::kKessrinMicPreLookup, 59 * 256, 0x0077, 2022},
        {"second", cKessrinDriverBase::kKessrinMicPreLookup, 60 * 256, 0x0077, 2278},
        {"second", cKessrinDriverBase::kKessrinMicPreLookup, 61 * 256, 0x0077, 2278},
    };
    for (const sCase& c : cases)
    {
        const sMicPreLookup& row = cKessrinDriverBase::MicPreRow(c.mRows, c.mGain);
        EXPECT_EQ(row.mControlCode, c.mControlCode) << c.mTable << " " << c.mGain;
        EXPECT_EQ(row.mDigitalTrim, c.mTrim) << c.mTable << " " << c.mGain;
    }
}
} // namespace
