/*
 * Clears and merges whole filter sets as raw bytes, and hands out single records by family and
 * number. The byte operations walk kSections through one helper that leaves out the mixer
 * configuration, so the table's offsets must match the member layout exactly. The accessors share
 * one range-checked lookup that answers a bad number with record 0, so a caller gets a real
 * record, though perhaps not the one asked for.
 */
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include "JVNet/Core/Trace.h"

// The section starts are literal numbers, so a record that grows would make the byte walks hit the
// wrong flags. The build stops here once the total differs from kSize; the starts in kSections
// then have to move as well.
static_assert(sizeof(cStageBoxSceneSafesOrRecallFilter) == cStageBoxSceneSafesOrRecallFilter::kSize,
              "the filter set is its records and nothing else");

namespace
{
// The record of number, or record 0 with a trace for a number beyond the family's count.
template <typename tRecord, size_t tCount>
tRecord& RecordOf(tRecord (&records)[tCount], unsigned number, const char* family)
{
    // tCount is deduced from the array, so the limit follows the member's declared size: of the 24
    // DCAs, 23 is the last good number and 24 gives record 0.
    if (number >= tCount)
    {
        DEBUG_ERR_TRACE("%s %d out of range", family, int(number));
        // A write through this reference changes the real record 0, so callers that set flags must
        // pass a number in range.
        return records[0];
    }
    return records[number];
}

template <typename tRecord, size_t tCount>
const tRecord& RecordOf(const tRecord (&records)[tCount], unsigned number, const char* family)
{
    // Casting const away lets both overloads share one range check; nothing is written, and the
    // record goes back out as const.
    return RecordOf(const_cast<tRecord(&)[tCount]>(records), number, family);
}

// Calls f(start, length) for each section of flags, the configuration left out.
template <typename tFunction>
void ForEachFlagSection(tFunction f)
{
    size_t index = 0;
    for (const cStageBoxSceneSafesOrRecallFilter::sSection& section : cStageBoxSceneSafesOrRecallFilter::kSections)
    {
        // The configuration is skipped by its place in the table, which keeps bytes 41472 to 41538
        // untouched; a section inserted before it must also change kMixerConfigurationSection.
        if (index++ != cStageBoxSceneSafesOrRecallFilter::kMixerConfigurationSection)
        {
            f(section.mStart, section.mRecordSize * section.mCount);
        }
    }
}
} // namespace

void cStageBoxSceneSafesOrRecallFilter::Reset()
{
    UBYTE* bytes = Bytes();
    ForEachFlagSection([bytes](size_t start, size_t length) {
        for (size_t i = start; i < start + length; ++i)
        {
            bytes[i] = 0;
        }
    });
}

// No mix number is translated: a flag for bus 10 in other sets the flag for bus 10 here, so both
// sets need the same bus numbering.
void cStageBoxSceneSafesOrRecallFilter::Or(const cStageBoxSceneSafesOrRecallFilter& other)
{
    UBYTE* bytes = Bytes();
    const UBYTE* others = other.GetBytes();
    ForEachFlagSection([bytes, others](size_t start, size_t length) {
        for (size_t i = start; i < start + length; ++i)
        {
            // A bool array read as bytes: 0 or 1, never anything else.
            bytes[i] = UBYTE(bytes[i] != 0 || others[i] != 0);
        }
    });
}

#define OSTRAND_FILTER_ACCESSORS(tRecord, Name, member, family)                                                        \
    const tRecord& cStageBoxSceneSafesOrRecallFilter::Name(UBYTE number) const                                         \
    {                                                                                                                  \
        return RecordOf(member, number, family);                                                                       \
    }                                                                                                                  \
    tRecord& cStageBoxSceneSafesOrRecallFilter::Name(UBYTE number)                                                     \
    {                                                                                                                  \
        return RecordOf(member, number, family);                                                                       \
    }

OSTRAND_FILTER_ACCESSORS(sInputSceneSafeRecallFilter, GetInputSceneSafeRecallFilter, mInputSceneSafeRecallFilters,
                         "Input")
OSTRAND_FILTER_ACCESSORS(sMixSceneSafeRecallFilter, GetMixSceneSafeRecallFilter, mMixSceneSafeRecallFilters, "Mix")
OSTRAND_FILTER_ACCESSORS(sFXSceneSafeRecallFilter, GetFXSceneSafeRecallFilter, mFX, "FX")
OSTRAND_FILTER_ACCESSORS(sFXSendSceneSafeRecallFilter, GetFXSendSceneSafeRecallFilter, mFXSends, "FX send")
OSTRAND_FILTER_ACCESSORS(sFXReturnSceneSafeRecallFilter, GetFXReturnSceneSafeRecallFilter, mFXReturns,
                         "FX return record")
OSTRAND_FILTER_ACCESSORS(sDCASceneSafeRecallFilter, GetDCASceneSafeRecallFilter, mDCAs, "DCA")
OSTRAND_FILTER_ACCESSORS(sIOSceneSafeRecallFilter, GetLocalInputSceneSafeRecallFilter, mLocalInputs,
                         "Local input")
OSTRAND_FILTER_ACCESSORS(sIOSceneSafeRecallFilter, GetPZPortSceneSafeRecallFilter, mPZPort, "PZ port socket")

#undef OSTRAND_FILTER_ACCESSORS

const sIOSceneSafeRecallFilter& cStageBoxSceneSafesOrRecallFilter::GetPortBSceneSafeRecallFilter(UBYTE slot,
                                                                                               UBYTE socket) const
{
    // The slot is resolved first and the socket within it, each with its own check: slot 2, socket
    // 130 traces twice and gives socket 0 of slot 0.
    return RecordOf(RecordOf(mPortB, slot, "Port-B slot"), socket, "Port-B socket");
}

sIOSceneSafeRecallFilter& cStageBoxSceneSafesOrRecallFilter::GetPortBSceneSafeRecallFilter(UBYTE slot, UBYTE socket)
{
    return RecordOf(RecordOf(mPortB, slot, "Port-B slot"), socket, "Port-B socket");
}
