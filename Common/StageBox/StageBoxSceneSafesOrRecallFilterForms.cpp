// The message parts and the stream form of the engine filter set. Both walk
// the flags through one table of runs per record, so a reader and its writer
// can never disagree about the byte order.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;
using sInput = sInputSceneSafeRecallFilterBase;
using sMix = sMixSceneSafeRecallFilter;
using sOther = sStageBoxOtherSceneSafeRecallFilter;

// A run of positions (mFirst, then mCount on), or, when mLevel is set, the 56
// triplets (mFirst + m, mLevel + m, mPan + m) of the send flags.
struct sRun
{
    // For triplets this is the position of the first on flag, and m then runs from 0 to mCount - 1
    // in all three stretches at once.
    UWORD mFirst;
    UWORD mCount;
    // Zero marks a plain run, and VisitRecord decides on this field alone, so a triplet run's
    // level flags may not start at position 0.
    UWORD mLevel;
    UWORD mPan;
};

constexpr sRun Flags(UWORD first, UWORD count)
{
    return {first, count, 0, 0};
}
constexpr sRun Triplets(UWORD on, UWORD level, UWORD pan)
{
    return {on, sInput::kNumberOfMixes, level, pan};
}

// A table and its length as one value, so tables of different sizes go through the same functions.
// The runs are not owned and must outlive the walk, as the constants below do.
struct sLayout
{
    const sRun* mRuns;
    size_t mCount;
};
template <size_t tCount>
constexpr sLayout LayoutOf(const sRun (&runs)[tCount])
{
    return {runs, tCount};
}

// Positions 422 to 431 go ahead of the rest. A record takes 10 + 59 + 168 + 168 + 27 = 432 bytes,
// each triplet run being 56 times 3.
constexpr sRun kInputMessageRuns[] = {Flags(422, 10), Flags(0, 59),
                                      Triplets(sInput::SEND_ON, sInput::SEND_LEVEL, sInput::SEND_PAN),
                                      Triplets(sInput::MATRIX_ON, sInput::MATRIX_LEVEL, sInput::MATRIX_PAN),
                                      Flags(395, 27)};
// The same 432 flags as the message, but with positions 395 to 431 in one run at the end, where
// the message sends the last ten first.
constexpr sRun kInputStreamRuns[] = {Flags(0, 59), Triplets(sInput::SEND_ON, sInput::SEND_LEVEL, sInput::SEND_PAN),
                                     Triplets(sInput::MATRIX_ON, sInput::MATRIX_LEVEL, sInput::MATRIX_PAN),
                                     Flags(395, 37)};
// Ends at position 421, so a record is 59 + 336 + 27 = 422 flags.
constexpr sRun kFXReturnRuns[] = {Flags(0, 59), Triplets(sInput::SEND_ON, sInput::SEND_LEVEL, sInput::SEND_PAN),
                                  Triplets(sInput::MATRIX_ON, sInput::MATRIX_LEVEL, sInput::MATRIX_PAN),
                                  Flags(395, 27)};
constexpr sRun kMixMessageRuns[] = {Flags(0, 8), Triplets(sMix::SEND_ON, sMix::SEND_LEVEL, sMix::SEND_PAN),
                                    Triplets(sMix::MATRIX_ON, sMix::MATRIX_LEVEL, sMix::MATRIX_PAN),
                                    Flags(344, 29)};
// Holds the message's 373 positions once each, in another order: 3 + 336 + 26 + 1 + 4 + 1 + 1 + 1.
// Stored streams depend on it, so runs may not be merged or sorted, even where they look as if
// they could be.
constexpr sRun kMixStreamRuns[] = {Flags(5, 3),
                                   Triplets(sMix::SEND_ON, sMix::SEND_LEVEL, sMix::SEND_PAN),
                                   Triplets(sMix::MATRIX_ON, sMix::MATRIX_LEVEL, sMix::MATRIX_PAN),
                                   Flags(344, 26),
                                   Flags(371, 1),
                                   Flags(0, 4),
                                   Flags(370, 1),
                                   Flags(4, 1),
                                   Flags(372, 1)};
// The RTA flag came last, so version 1 records simply lack it.
constexpr sRun kOtherRuns[] = {Flags(0, 14), Flags(15, 20), Flags(sOther::RTA, 1)};
// Positions 0 to 13 and 15 to 34 make 34 flags; the RTA flag brings the later form to 35.
// StreamFlagCount has to allow for the same difference of one.
constexpr sRun kOtherVersion1Runs[] = {Flags(0, 14), Flags(15, 20)};

// For records that go whole and in order. The count comes from the caller and must not exceed the
// record's mFlags array.
template <int tCount>
constexpr sRun kAllOf[] = {Flags(0, tCount)};

// A run of plain flags as whole stretches of the record's arrays: an input's
// is cut where its processing flags start.
template <typename tRecord, typename tFunction>
void VisitRun(tRecord& record, int first, int count, tFunction& f)
{
    // The const is taken off for the test because the writer walks a const set; without that its
    // input records would take the other branch and run past mFlags.
    if constexpr (std::is_same_v<std::remove_const_t<tRecord>, sInputSceneSafeRecallFilter>)
    {
        // How much of the run lies before the processing flags. A run that ends before the cut
        // gives count, one that starts at or past it gives 0, and one across it is split into two
        // calls that keep the order.
        const int mixerItems = std::clamp(sInput::kNumberOfFlags - first, 0, count);
        if (mixerItems > 0)
        {
            f.Run(record.mFlags + first, mixerItems);
        }
        if (count > mixerItems)
        {
            // The first position not yet visited, turned into an index of mProcessingFlags; for a
            // run that crosses the cut this is 0.
            f.Run(record.mProcessingFlags + (first + mixerItems - sInput::kNumberOfFlags), count - mixerItems);
        }
    }
    else
    {
        f.Run(record.mFlags + first, count);
    }
}

// VisitRecord reaches the triplets straight through mFlags, without the cut VisitRun makes, so
// they must end inside that array.
static_assert(sInput::kLastMixDependentFlag < sInput::kNumberOfFlags, "the triplets lie among the mixer items");
static_assert(sMix::kLastMixDependentFlag < sMix::kNumberOfFlags, "the triplets lie among the mixer items");

// f takes one flag, f.Run a stretch of them in order, and f.Triplets the
// stretches' flags in turn, one of each at a time.
template <typename tRecord, typename tFunction>
void VisitRecord(tRecord& record, sLayout layout, tFunction& f)
{
    // The order of the table is the order of the bytes: f keeps its own place in the buffer from
    // one run, and one record, to the next.
    for (size_t r = 0; r < layout.mCount; ++r)
    {
        const sRun& run = layout.mRuns[r];
        if (run.mLevel == 0)
        {
            VisitRun(record, run.mFirst, run.mCount, f);
            continue;
        }
        // The send and matrix flags all lie among the mixer items.
        f.Triplets(record.mFlags + run.mFirst, record.mFlags + run.mLevel, record.mFlags + run.mPan, run.mCount);
    }
}

// Each family's records in turn, through the set's accessors.
template <typename tSet, typename tFunction>
void VisitInputs(tSet& set, sLayout layout, tFunction& f)
{
    for (UBYTE i = 0; i < cFilter::kNumberOfInputs; ++i)
    {
        // The accessor has to return a reference to the set's own record, since a reader writes
        // through it and PackedOffsets takes the addresses of its flags.
        VisitRecord(set.GetInputSceneSafeRecallFilter(i), layout, f);
    }
}
template <typename tSet, typename tFunction>
void VisitMixes(tSet& set, sLayout layout, tFunction& f)
{
    for (UBYTE i = 0; i < cFilter::kNumberOfMixes; ++i)
    {
        VisitRecord(set.GetMixSceneSafeRecallFilter(i), layout, f);
    }
}
template <typename tSet, typename tFunction>
void VisitFX(tSet& set, tFunction& f)
{
    for (UBYTE i = 0; i < cFilter::kNumberOfFXUnits; ++i)
    {
        VisitRecord(set.GetFXSceneSafeRecallFilter(i), LayoutOf(kAllOf<2>), f);
    }
}
template <typename tSet, typename tFunction>
void VisitFXSends(tSet& set, tFunction& f)
{
    for (UBYTE i = 0; i < cFilter::kNumberOfFXSends; ++i)
    {
        VisitRecord(set.GetFXSendSceneSafeRecallFilter(i), LayoutOf(kAllOf<29>), f);
    }
}
template <typename tSet, typename tFunction>
void VisitFXReturns(tSet& set, tFunction& f)
{
    for (UBYTE i = 0; i < cFilter::kNumberOfFXReturnRecords; ++i)
    {
        VisitRecord(set.GetFXReturnSceneSafeRecallFilter(i), LayoutOf(kFXReturnRuns), f);
    }
}
template <typename tSet, typename tFunction>
void VisitDCAs(tSet& set, tFunction& f)
{
    for (UBYTE i = 0; i < cFilter::kNumberOfDCAs; ++i)
    {
        VisitRecord(set.GetDCASceneSafeRecallFilter(i), LayoutOf(kAllOf<3>), f);
    }
}

enum eSockets
{
    LOCAL_SOCKETS,
    PZ_PORT_SOCKETS,
    PORT_B_1_SOCKETS,
    PORT_B_2_SOCKETS,
};
template <typename tSet, typename tFunction>
void VisitSockets(tSet& set, eSockets sockets, tFunction& f)
{
    // Each socket has a record of its own with one flag used here, so the flags go to f singly and
    // not as a stretch.
    if (sockets == LOCAL_SOCKETS)
    {
        for (UBYTE i = 0; i < cFilter::kNumberOfLocalInputs; ++i)
        {
            f(set.GetLocalInputSceneSafeRecallFilter(i).mFlags[0]);
        }
        return;
    }
    // The counter is wider than the UBYTE index, so the loop would still end with 256 sockets,
    // where a UBYTE would wrap to 0.
    for (UWORD i = 0; i < cFilter::kNumberOfExpanderSockets; ++i)
    {
        // Both accessors must return a reference to the same record type, or the conditional would
        // make a temporary that auto& cannot bind to.
        auto& record = sockets == PZ_PORT_SOCKETS ? set.GetPZPortSceneSafeRecallFilter(UBYTE(i))
                                                  : set.GetPortBSceneSafeRecallFilter(
                                                        UBYTE(sockets == PORT_B_1_SOCKETS ? 0 : 1), UBYTE(i));
        f(record.mFlags[0]);
    }
}
template <typename tSet, typename tFunction>
void VisitDynamics(tSet& set, tFunction& f)
{
    VisitRecord(set.GetDynamicsProcessorsSceneSafeRecallFilter(), LayoutOf(kAllOf<32>), f);
}

template <typename tSet, typename tFunction>
void VisitStream(tSet& set, UBYTE version, tFunction& f)
{
    // This order is the stored format. It differs from part 7 of the messages in that the dynamics
    // come between the PZ port and the port B sockets, not after them.
    VisitInputs(set, LayoutOf(kInputStreamRuns), f);
    VisitMixes(set, LayoutOf(kMixStreamRuns), f);
    VisitFX(set, f);
    VisitFXSends(set, f);
    VisitFXReturns(set, f);
    VisitDCAs(set, f);
    // The one place where the version changes the walk; everything after this record simply lies
    // one byte earlier in version 1.
    VisitRecord(set.GetOtherSceneSafeRecallFilter(), version == 1 ? LayoutOf(kOtherVersion1Runs) : LayoutOf(kOtherRuns),
                f);
    VisitSockets(set, LOCAL_SOCKETS, f);
    VisitSockets(set, PZ_PORT_SOCKETS, f);
    VisitDynamics(set, f);
    VisitSockets(set, PORT_B_1_SOCKETS, f);
    VisitSockets(set, PORT_B_2_SOCKETS, f);
}

// Parts 1..7 (part 8 is the configuration's own form).
template <typename tSet, typename tFunction>
void VisitPart(tSet& set, int part, tFunction& f)
{
    // The set is const when writing and when noting offsets, and plain when reading. A part
    // outside 1 to 7 visits nothing, so callers must sort out the range and the configuration part
    // beforehand.
    switch (part)
    {
    case 1: VisitInputs(set, LayoutOf(kInputMessageRuns), f); break;
    case 2: VisitMixes(set, LayoutOf(kMixMessageRuns), f); break;
    case 3: VisitFX(set, f); break;
    case 4: VisitFXSends(set, f); break;
    case 5: VisitFXReturns(set, f); break;
    case 6: VisitDCAs(set, f); break;
    case 7:
        VisitRecord(set.GetOtherSceneSafeRecallFilter(), LayoutOf(kOtherRuns), f);
        VisitSockets(set, LOCAL_SOCKETS, f);
        VisitSockets(set, PZ_PORT_SOCKETS, f);
        VisitSockets(set, PORT_B_1_SOCKETS, f);
        VisitSockets(set, PORT_B_2_SOCKETS, f);
        VisitDynamics(set, f);
        break;
    default: break;
    }
}

// A per-flag function, given runs one flag at a time.
template <typename tFlag>
struct sEachFlag
{
    // Only a reference, so the function must live as long as this object. EachFlag takes it by
    // plain reference for that reason: a temporary lambda does not compile.
    tFlag& mFlag;
    template <typename tBool>
    void operator()(tBool& flag)
    {
        mFlag(flag);
    }
    template <typename tBool>
    void Run(tBool* first, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            mFlag(first[i]);
        }
    }
    template <typename tBool>
    void Triplets(tBool* on, tBool* level, tBool* pan, int count)
    {
        // Has to interleave just as the packed reader and writer below do, on[0], level[0],
        // pan[0], on[1] and so on, or the slow read and the offset table would no longer match the
        // written bytes.
        for (int i = 0; i < count; ++i)
        {
            mFlag(on[i]);
            mFlag(level[i]);
            mFlag(pan[i]);
        }
    }
};
template <typename tFlag>
sEachFlag<tFlag> EachFlag(tFlag& flag)
{
    return {flag};
}

// True when every byte is 0 or 1, the only bytes a flag is written as.
bool AllFlagBytes(const UBYTE* in, int count)
{
    UBYTE other = 0;
    for (int i = 0; i < count; ++i)
    {
        // The mask drops the lowest bit, so 0 and 1 add nothing, while a 2 or a 255 leaves bits in
        // other that no later byte can clear.
        other |= UBYTE(in[i] & 0xFE);
    }
    return other == 0;
}

// Takes bytes already found to be 0 or 1 as flags, without the per-byte test
// that would only trace what cannot be there.
struct sFlagBytesReader
{
    // Moves on with each flag taken. There is no test for the end, so the caller must have made
    // sure that every byte of the walk is present.
    const UBYTE* mIn;
    void operator()(bool& flag) { flag = *mIn++ != 0; }
    void Run(bool* __restrict first, int count)
    {
        const UBYTE* __restrict in = mIn;
        for (int i = 0; i < count; ++i)
        {
            first[i] = in[i] != 0;
        }
        mIn += count;
    }
    // The flags and the bytes never overlap; saying so lets the loops run wide.
    void Triplets(bool* __restrict on, bool* __restrict level, bool* __restrict pan, int count)
    {
        const UBYTE* __restrict in = mIn;
        for (int i = 0; i < count; ++i)
        {
            on[i] = in[3 * i] != 0;
            level[i] = in[3 * i + 1] != 0;
            pan[i] = in[3 * i + 2] != 0;
        }
        mIn += 3 * count;
    }
};

struct sFlagBytesWriter
{
    // The buffer must have room for the whole walk. Afterwards this stands just past the last
    // flag, which is where the stream's end byte goes.
    char* mOut;
    void operator()(const bool& flag) { *mOut++ = flag ? 1 : 0; }
    void Run(const bool* first, int count)
    {
        char* out = mOut;
        for (int i = 0; i < count; ++i)
        {
            out[i] = first[i] ? 1 : 0;
        }
        mOut += count;
    }
    void Triplets(const bool* on, const bool* level, const bool* pan, int count)
    {
        char* out = mOut;
        for (int i = 0; i < count; ++i)
        {
            // Triplet i fills bytes 3i to 3i + 2: i = 1 goes to bytes 3, 4 and 5, and a run of 56
            // takes 168 bytes.
            out[3 * i] = on[i] ? 1 : 0;
            out[3 * i + 1] = level[i] ? 1 : 0;
            out[3 * i + 2] = pan[i] ? 1 : 0;
        }
        mOut += 3 * count;
    }
};

// Indexed by part number, which starts at 1, so entry 0 is only a filler. Each length must equal
// the number of flags VisitPart walks for that part, because the packed reader and writer go by
// the walk and not by the length.
constexpr UWORD kPartLengths[] = {0,
                                  cFilter::kInputMessageLength,
                                  cFilter::kMixMessageLength,
                                  cFilter::kFXMessageLength,
                                  cFilter::kFXSendMessageLength,
                                  cFilter::kFXReturnMessageLength,
                                  cFilter::kDCAMessageLength,
                                  cFilter::kOtherMessageLength,
                                  sMixerConfigurationSettings::kJVNetMessageLength};
static_assert(std::size(kPartLengths) == cFilter::kNumberOfMessageParts + 1, "a length for each part");

void WritePart(const cFilter& set, int part, cJVNetMessage& message)
{
    message.SetLength(kPartLengths[part]);
    UBYTE* out = message.GetDataBuffer();
    // Cleared first, so a byte that the packing below does not set goes out as 0 and not as
    // whatever the buffer held.
    std::fill(out, out + kPartLengths[part], UBYTE(0));
    if (part == cFilter::kNumberOfMessageParts)
    {
        set.GetMixerConfiguration().PackJVNetMessage(message, 0);
        return;
    }
    sFlagBytesWriter writer{reinterpret_cast<char*>(out)};
    VisitPart(set, part, writer);
}

bool FitsPart(const cJVNetMessage& message, int part, int start)
{
    // The sum is made in int, so it cannot wrap as a UWORD would. A message longer than needed is
    // accepted and the bytes after the part are ignored.
    if (start < 0 || start + int(kPartLengths[part]) > int(message.GetLength()))
    {
        DEBUG_ERR_TRACE("Scene safes part %d needs %d bytes from %d, the message holds %d", part,
                        int(kPartLengths[part]), start, int(message.GetLength()));
        return false;
    }
    return true;
}

// A right-side FX return record whose memberships differ from its left side's.
void TraceUnpairedFXReturns(const cFilter& set)
{
    // Records pair up as 0 and 1, 2 and 3 and so on, the odd one being the right side. A
    // difference is only traced; the set keeps what was read.
    for (UBYTE right = 1; right < cFilter::kNumberOfFXReturnRecords; right += 2)
    {
        const sFXReturnSceneSafeRecallFilter& r = set.GetFXReturnSceneSafeRecallFilter(right);
        const sFXReturnSceneSafeRecallFilter& l = set.GetFXReturnSceneSafeRecallFilter(UBYTE(right - 1));
        if (!nSceneSafeFlags::Equal(r.mFlags + sInput::DCA_MEMBERSHIP, l.mFlags + sInput::DCA_MEMBERSHIP,
                                    sInput::kNumberOfDCAs))
        {
            DEBUG_ERR_TRACE("L/R Off");
        }
    }
}

bool ReadPart(cFilter& set, int part, const cJVNetMessage& message, int start)
{
    // Tested before anything is stored, so a part that does not fit leaves the set as it was.
    if (!FitsPart(message, part, start))
    {
        return false;
    }
    if (part == cFilter::kNumberOfMessageParts)
    {
        sMixerConfigurationSettings configuration;
        configuration.UnpackJVNetMessage(message, UWORD(start));
        set.SetMixerConfiguration(configuration);
        return true;
    }
    const UBYTE* in = message.GetDataBuffer() + start;
    // Both branches store the flags by the same walk; the test only chooses how a byte is turned
    // into a flag.
    if (AllFlagBytes(in, int(kPartLengths[part])))
    {
        sFlagBytesReader reader{in};
        VisitPart(set, part, reader);
    }
    else
    {
        // Only a damaged part pays for the byte-by-byte test and its traces.
        auto read = [&in](bool& flag) { flag = UBYTEToBool(*in++); };
        auto each = EachFlag(read);
        VisitPart(set, part, each);
    }
    // Compared after the whole part is in, since a left and a right record arrive one after the
    // other.
    if (part == 5)
    {
        TraceUnpairedFXReturns(set);
    }
    return true;
}

int StreamFlagCount(UBYTE version)
{
    return version == 1 ? cFilter::kNumberOfStreamFlags - 1 : cFilter::kNumberOfStreamFlags;
}
} // namespace

void cStageBoxSceneSafesOrRecallFilter::AddPartToJVNetMessage(int part, cJVNetMessage& message) const
{
    // The range is checked here because WritePart uses the number as an index without a test. For
    // a bad number the message is left alone.
    if (part < 1 || part > kNumberOfMessageParts)
    {
        DEBUG_ERR_TRACE("No scene safes part %d", part);
        return;
    }
    WritePart(*this, part, message);
}

bool cStageBoxSceneSafesOrRecallFilter::GetPartFromJVNetMessage(int part, const cJVNetMessage& message, int start)
{
    if (part < 1 || part > kNumberOfMessageParts)
    {
        DEBUG_ERR_TRACE("No scene safes part %d", part);
        return false;
    }
    return ReadPart(*this, part, message, start);
}

namespace
{
// Where each byte of parts 1..7 lies in the set, found once by walking the
// parts as the writer does.
struct sPackedOffsets
{
    // One list per part, at index part - 1. The configuration part has none, as its bytes are not
    // single flags.
    std::vector<ULONG> mParts[cFilter::kNumberOfMessageParts - 1];
};

const sPackedOffsets& PackedOffsets()
{
    // Built on the first call and then shared; the language makes the initialisation of a local
    // static happen once even with several threads.
    static const sPackedOffsets offsets = [] {
        sPackedOffsets made;
        const cFilter set;
        const UBYTE* const base = set.GetBytes();
        for (int part = 1; part < cFilter::kNumberOfMessageParts; ++part)
        {
            std::vector<ULONG>& into = made.mParts[part - 1];
            // An offset from the start of one set serves for every other, because all objects of
            // the class have the same layout. The flags must therefore lie inside the set itself,
            // not in memory it points to.
            auto note = [&](const bool& flag) { into.push_back(ULONG(reinterpret_cast<const UBYTE*>(&flag) - base)); };
            auto each = EachFlag(note);
            VisitPart(set, part, each);
        }
        return made;
    }();
    return offsets;
}
} // namespace

bool* cStageBoxSceneSafesOrRecallFilter::GetPackedFlag(int part, ULONG position)
{
    // Dropping the const is allowed because this object is not const; the lookup itself then
    // exists only once.
    return const_cast<bool*>(static_cast<const cStageBoxSceneSafesOrRecallFilter*>(this)->GetPackedFlag(part, position));
}

const bool* cStageBoxSceneSafesOrRecallFilter::GetPackedFlag(int part, ULONG position) const
{
    if (part < 1 || part >= kNumberOfMessageParts)
    {
        return nullptr;
    }
    const std::vector<ULONG>& offsets = PackedOffsets().mParts[part - 1];
    // In part 1, position 0 is flag 422 of the first input, position 10 its flag 0, and positions
    // 69, 70 and 71 its first send triplet. Position 432 starts the second input.
    if (position >= offsets.size())
    {
        return nullptr;
    }
    return reinterpret_cast<const bool*>(GetBytes() + offsets[position]);
}

// Defines the named writer and reader of one family. The part number is a literal that must match
// the case in VisitPart and the entry in kPartLengths, as these functions skip the range test of
// the numbered ones.
#define OSTRAND_FILTER_PART(Family, part)                                                                              \
    void cStageBoxSceneSafesOrRecallFilter::Add##Family##ToJVNetMessage(cJVNetMessage& message) const                \
    {                                                                                                                  \
        WritePart(*this, part, message);                                                                               \
    }                                                                                                                  \
    bool cStageBoxSceneSafesOrRecallFilter::Get##Family##FromJVNetMessage(const cJVNetMessage& message, int start)   \
    {                                                                                                                  \
        return ReadPart(*this, part, message, start);                                                                  \
    }

OSTRAND_FILTER_PART(InputSceneSafesOrRecallFilter, 1)
OSTRAND_FILTER_PART(MixSceneSafesOrRecallFilter, 2)
OSTRAND_FILTER_PART(FXSceneSafesOrRecallFilter, 3)
OSTRAND_FILTER_PART(FXSendSceneSafesOrRecallFilter, 4)
OSTRAND_FILTER_PART(FXReturnSceneSafesOrRecallFilter, 5)
OSTRAND_FILTER_PART(DCASceneSafesOrRecallFilter, 6)
OSTRAND_FILTER_PART(OtherSceneSafesOrRecallFilter, 7)
OSTRAND_FILTER_PART(SceneSafesOrRecallFilterMixerConfigurationSettings, 8)

#undef OSTRAND_FILTER_PART

QIODevice& operator<<(QIODevice& device, const cStageBoxSceneSafesOrRecallFilter& filter)
{
    const UBYTE version = cStageBoxSceneSafesOrRecallFilter::kStreamVersion;
    device.write(reinterpret_cast<const char*>(&version), 1);
    device << filter.GetMixerConfiguration();
    // One byte more than the flags, for the end byte.
    QByteArray bytes(StreamFlagCount(version) + 1, '\0');
    sFlagBytesWriter writer{bytes.data()};
    VisitStream(filter, version, writer);
    // Catches a layout whose runs no longer add up to the flag count, but only in builds with
    // assertions on.
    Q_ASSERT(writer.mOut == bytes.data() + StreamFlagCount(version));
    *writer.mOut = char(cStageBoxSceneSafesOrRecallFilter::kStreamEnd);
    device.write(bytes);
    return device;
}

QIODevice& operator>>(QIODevice& device, cStageBoxSceneSafesOrRecallFilter& filter)
{
    char version = 0;
    // With no version byte, or an unknown one, nothing after it can be located, so reading stops
    // and the set keeps its contents.
    if (device.read(&version, 1) != 1 || (version != 1 && version != 2))
    {
        DEBUG_ERR_TRACE("Invalid StageBox Scene Safes Or Recall Filter Version: %d", int(UBYTE(version)));
        return device;
    }
    // The configuration's reader keeps what it cannot read; its field is a
    // fixed size, so the flags are read from where it ends whatever it took.
    sMixerConfigurationSettings configuration = filter.GetMixerConfiguration();
    const qint64 configurationStart = device.pos();
    device >> configuration;
    // What the configuration's reader left of its field. If it stopped 12 bytes short, those 12
    // are skipped; if it took the whole field this is 0.
    const qint64 configurationLeft = configurationStart + sMixerConfigurationSettings::kFileLength - device.pos();
    if (configurationLeft > 0)
    {
        device.read(configurationLeft);
    }
    // The flags and the end byte are read whole before anything is taken, so
    // a stream that ends early leaves the set as it was.
    const int expected = StreamFlagCount(UBYTE(version)) + 1;
    const QByteArray bytes = device.read(expected);
    if (bytes.size() < expected)
    {
        DEBUG_ERR_TRACE("Truncated SceneSafesOrRecallFilter (Expected %d, got %d)", expected, int(bytes.size()));
        return device;
    }
    filter.SetMixerConfiguration(configuration);
    const UBYTE* in = reinterpret_cast<const UBYTE*>(bytes.constData());
    // The end byte is left out of the test, as it is not a flag.
    if (AllFlagBytes(in, expected - 1))
    {
        sFlagBytesReader reader{in};
        VisitStream(filter, UBYTE(version), reader);
        in = reader.mIn;
    }
    else
    {
        auto read = [&in](bool& flag) { flag = UBYTEToBool(*in++); };
        auto each = EachFlag(read);
        VisitStream(filter, UBYTE(version), each);
    }
    // Version 1 has no byte for this flag, so it is cleared here; otherwise the value from before
    // the read would remain.
    if (version == 1)
    {
        filter.GetOtherSceneSafeRecallFilter().mFlags[sOther::RTA] = false;
    }
    // Either branch leaves in at the end byte. A wrong value is only traced, and the flags already
    // taken stay.
    if (*in != cStageBoxSceneSafesOrRecallFilter::kStreamEnd)
    {
        DEBUG_ERR_TRACE("Unexpected StageBox Scene Safes Data length: %d", expected);
    }
    return device;
}
