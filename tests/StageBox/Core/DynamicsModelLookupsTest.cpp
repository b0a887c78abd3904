/*
 * Checks six lookup tables of compressor models, each of which maps a control index to a raw
 * 16-bit value and back. Small templates wrap every lookup class in plain functions, so one
 * parameterised suite can run the same checks on all of them: known entries, strict rise, a silent
 * diagnosis and the search from value to index. Two further tests look at the step sizes of the
 * peak limiter's output and attack tables.
 */
#include "Common/StageBox/MightyCompInGainLookup.h"
#include "Common/StageBox/MightyCompReleaseLookup.h"
#include "Common/StageBox/PeakLimiter76AttackLookup.h"
#include "Common/StageBox/PeakLimiter76InputLookup.h"
#include "Common/StageBox/PeakLimiter76OutputLookup.h"
#include "Common/StageBox/PeakLimiter76ReleaseLookup.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace
{
// Reads the table a lookup was built on.
template <typename tLookup>
class cTableReader : public tLookup
{
public:
    // Copies the table, so the result stays valid after the temporary reader in EntriesOf is gone.
    // The last index is inclusive, hence the + 1: 126 gives 127 entries.
    std::vector<UWORD> Entries() const { return std::vector<UWORD>(this->mTable, this->mTable + this->mLastIndex + 1); }
};

template <typename tLookup>
std::vector<UWORD> EntriesOf()
{
    return cTableReader<tLookup>().Entries();
}

template <typename tLookup>
UBYTE IndexOf(UWORD value)
{
    return tLookup().GetIndex(value);
}

template <typename tLookup>
void DiagnoseOf()
{
    tLookup().Diagnose();
}

struct sKnownEntry
{
    int index;
    UWORD value;
};

// Function pointers stand in for the lookup's type, which lets cases built from different classes
// share one array.
struct sLookupCase
{
    const char* name;
    std::vector<UWORD> (*entries)();
    UBYTE (*index)(UWORD);
    void (*diagnose)();
    int lastIndex;
    std::vector<sKnownEntry> known;
};

void PrintTo(const sLookupCase& c, std::ostream* out)
{
    *out << c.name;
}

template <typename tLookup>
sLookupCase Case(const char* name, int lastIndex, std::vector<sKnownEntry> known)
{
    return {name, &EntriesOf<tLookup>, &IndexOf<tLookup>, &DiagnoseOf<tLookup>, lastIndex, std::move(known)};
}

// In the gain tables 0x8000 is 0 dB and 0x100 is 1 dB, so 0x9200 is +18 dB. For -1.2 dB, 1.2 * 256
// = 307.2 is cut to 307 (0x133), and 0x8000 - 0x133 = 0x7ECD.
const sLookupCase kLookups[] = {
    Case<cPeakLimiter76OutputLookup>("PeakLimiter76Output", 126,
                                     {{0, 0x3000}, {1, 0x3F00}, {2, 0x4E00}, {3, 0x5800}, {23, 0x6C00},
                                      {63, 0x8000}, {95, 0x8C00}, {122, 0x9110}, {126, 0x9200}}),
    Case<cPeakLimiter76InputLookup>("PeakLimiter76Input", 126,
                                    {{0, 0x5800}, {1, 0x5A00}, {2, 0x5C00}, {3, 0x5E00}, {4, 0x6000},
                                     {5, 0x6100}, {60, 0x7ECD} /* -1.2 dB, truncated toward zero */, {63, 0x8000},
                                     {126, 0x9200}}),
    Case<cPeakLimiter76ReleaseLookup>("PeakLimiter76Release", 126,
                                      {{0, 0x73DD}, {1, 0x740F}, {2, 0x7428}, {3, 0x7442}, {31, 0x764D},
                                       {63, 0x7985}, {95, 0x8C26}, {124, 0x9466}, {125, 0x94A4}, {126, 0x94E4}}),
    Case<cPeakLimiter76AttackLookup>("PeakLimiter76Attack", 126,
                                     {{0, 0xA9E9}, {1, 0xAA1D}, {2, 0xAA52}, {3, 0xAA89}, {31, 0xAED7},
                                      {63, 0xB4A3}, {95, 0xBD7F}, {124, 0xC370}, {125, 0xC3F5}, {126, 0xC481}}),
    // 5 ms and 1400 ms in the time code of messages at the ends.
    Case<cMightyCompReleaseLookup>("MightyCompRelease", 126,
                                   {{0, 0x5616}, {1, 0x597D}, {2, 0x5C07}, {3, 0x5E0E}, {126, 0x8F0A}}),
    Case<cMightyCompInGainLookup>("MightyCompInGain", 120,
                                  {{0, 0x5C00}, {1, 0x5D00}, {2, 0x5E00}, {15, 0x6667} /* -25.6 dB, truncated */,
                                   {85, 0x8000}, {120, 0x9200}}),
};

class DynamicsModelLookup : public ::testing::TestWithParam<sLookupCase>
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mRecorder); }
    // The recorder is a member of the fixture, so the logger must let go of it before the fixture
    // is destroyed.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    cErrorRecorder mRecorder;
};
} // namespace

TEST_P(DynamicsModelLookup, HoldsItsStepsWithTheKnownEntries)
{
    const sLookupCase& c = GetParam();
    const std::vector<UWORD> entries = c.entries();
    // Stops on a wrong size, because the known indices below are used without a range check.
    ASSERT_EQ(size_t(c.lastIndex + 1), entries.size());
    for (const sKnownEntry& known : c.known)
    {
        EXPECT_EQ(known.value, entries[known.index]) << "index " << known.index;
    }
}

TEST_P(DynamicsModelLookup, RisesStrictlyAndPassesItsDiagnosis)
{
    const sLookupCase& c = GetParam();
    const std::vector<UWORD> entries = c.entries();
    for (size_t i = 1; i < entries.size(); ++i)
    {
        // Two equal neighbours would break the way back from value to index, as one value could
        // not lead to both indices.
        EXPECT_LT(entries[i - 1], entries[i]) << "index " << i;
    }
    c.diagnose();
    EXPECT_EQ(0, mRecorder.Total()) << mRecorder.Take();
}

TEST_P(DynamicsModelLookup, EachRawValueFindsTheStepAtOrAboveIt)
{
    const sLookupCase& c = GetParam();
    const std::vector<UWORD> entries = c.entries();
    EXPECT_EQ(0, c.index(0));
    // Values below the table land on index 0. The lowest first entry is 0x3000, so subtracting 1
    // doesn't wrap round.
    EXPECT_EQ(0, c.index(static_cast<UWORD>(entries.front() - 1)));
    // Leaves out the last entry, which has no step above it. In the limiter's input table 0x5800
    // gives index 0, while 0x5801 and 0x5A00 both give 1.
    for (int i = 0; i < c.lastIndex; ++i)
    {
        EXPECT_EQ(i, c.index(entries[i])) << "index " << i;
        EXPECT_EQ(i + 1, c.index(static_cast<UWORD>(entries[i] + 1))) << "just above index " << i;
    }
    EXPECT_EQ(c.lastIndex, c.index(entries.back()));
    // Values above the table stay on the last index.
    EXPECT_EQ(c.lastIndex, c.index(0xFFFF));
}

INSTANTIATE_TEST_SUITE_P(CompressorModels, DynamicsModelLookup, ::testing::ValuesIn(kLookups),
                         [](const ::testing::TestParamInfo<sLookupCase>& info) { return info.param.name; });

// The output control moves in fixed steps per range: 1 dB, 0.5 dB, 0.375 dB,
// 0.1875 dB and then 0.234375 dB up to +18 dB.
TEST(DynamicsModelLookups, PeakLimiterOutputStepsFollowTheirRanges)
{
    struct sRange
    {
        int first;
        int last;
        UWORD from;
        UWORD step;
    };
    // Neighbouring ranges share their border index, so it is checked from both sides: 0x5800 + 20
    // * 0x100 = 0x6C00 at index 23, where the next range starts. Indices 0 to 2 are left out, as
    // the steps there are far larger (0xF00 from 0 to 1).
    const sRange ranges[] = {
        {3, 23, 0x5800, 0x100}, {23, 63, 0x6C00, 0x80}, {63, 95, 0x8000, 0x60},
        {95, 122, 0x8C00, 0x30}, {122, 126, 0x9110, 0x3C},
    };
    const std::vector<UWORD> entries = EntriesOf<cPeakLimiter76OutputLookup>();
    for (const sRange& range : ranges)
    {
        for (int i = range.first; i <= range.last; ++i)
        {
            EXPECT_EQ(range.from + (i - range.first) * range.step, entries[i]) << "index " << i;
        }
    }
}

TEST(DynamicsModelLookups, PeakLimiterAttackTakesItsLargestStepAtTheTop)
{
    const std::vector<UWORD> entries = EntriesOf<cPeakLimiter76AttackLookup>();
    std::vector<int> steps;
    for (size_t i = 1; i < entries.size(); ++i)
    {
        steps.push_back(entries[i] - entries[i - 1]);
    }
    // The step from index 125 to 126 is 0xC481 - 0xC3F5 = 0x8C. The next check compares sizes and
    // not positions, so an equal step lower down would also pass.
    EXPECT_EQ(0x8C, steps.back());
    EXPECT_EQ(0x8C, *std::max_element(steps.begin(), steps.end()));
}
