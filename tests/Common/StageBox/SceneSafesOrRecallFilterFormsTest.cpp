// The engine filter set's message parts and scene-file stream: every family's
// flags at the bytes each form gives them, both forms pinned by golden files
// made from one pattern, readers that refuse short input without changing the
// set, and version 1 streams without the RTA flag.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/RecordingEventLogger.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;
// Offset of the first flag in the stream. One version byte comes first, then the mixer
// configuration in its fixed length, which opens with a version byte of its own at index 1.
constexpr int kStreamFlagsStart = 1 + sMixerConfigurationSettings::kFileLength;

// The set goes on the heap because it takes up tens of thousands of bytes. The tests count on a
// new set having no flag set: a single flag switched on must give exactly one nonzero byte.
std::unique_ptr<cFilter> NewFilter()
{
    return std::make_unique<cFilter>();
}

QByteArray StreamOf(const cFilter& filter)
{
    // Declared before the buffer, which writes into it through a pointer, so it has to outlive the
    // buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    buffer << filter;
    return bytes;
}

// Takes the bytes by value because QBuffer wants a pointer to an array it could change. The
// caller's stream stays as it was and can be read again.
void ReadStream(QByteArray bytes, cFilter& filter)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer >> filter;
}

QByteArray PartOf(const cFilter& filter, int part)
{
    cJVNetMessage message;
    filter.AddPartToJVNetMessage(part, message);
    // This constructor copies the bytes, so the result stays valid after the local message is
    // gone.
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// A configuration unlike a default one, so that a reader which leaves the configuration alone
// can't pass for one that reads it.
sMixerConfigurationSettings SomeConfiguration()
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 2;
    configuration.mNumberOfMonoAuxes = 3;
    configuration.mNumberOfStereoAuxes = 1;
    configuration.mNumberOfMonoFXSends = 2;
    configuration.mNumberOfStereoMatrices = 1;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.mStereoLRChannels = true;
    // Has to follow the last field assignment, so that whatever is cached from the fields agrees
    // with them. The test of part 8 compares a mix channel number as well as the settings.
    configuration.UpdateCache();
    return configuration;
}

// One flag, where the stream and the message part put it.
struct sPlace
{
    const char* mName;
    // Sets the flag by its index in memory, which is often another number than its offset in
    // either form.
    std::function<void(cFilter&)> mSet;
    int mStreamOffset; // counted from the first flag byte
    // From 1 to 7 here. Part 8 carries the mixer configuration and has no flag to place.
    int mPart;
    // Counted from the start of the part. An input record in part 1 opens with its ten processing
    // flags, which the stream puts after the other 422, so input 1 level moves from 0 to 10 and
    // trim from 422 to 0.
    int mPartOffset;
};

// Stream offsets add up family by family: 96 inputs of 432 flags end at 41472, 56 mixes of 373 at
// 62360, 16 FX of 2 at 62392, 16 FX sends of 29 at 62856, 32 FX returns of 422 at 76360 and 24 DCA
// records of 3 at 76432. Input sends are grouped by kind in memory but written as triplets of on,
// level and pan: on 1 is mFlags[115] at 59, level 1 is mFlags[59] at 60, and pan 56 is at 59 + 3 *
// 55 + 2 = 226. Part 7 puts port-B before the dynamics processors, the stream after them.
const sPlace kPlaces[] = {
    {"input 1 level", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(0).mFlags[0] = true; }, 0, 1, 10},
    {"input 1 trim", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(0).FlagAt(422) = true; }, 422, 1, 0},
    {"input 1 direct out", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(0).FlagAt(431) = true; }, 431, 1, 9},
    {"input 1 send level 1", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(0).mFlags[59] = true; }, 60, 1, 70},
    {"input 2 send on 1", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(1).mFlags[115] = true; }, 432 + 59, 1,
     432 + 69},
    {"input 1 send pan 56", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(0).mFlags[226] = true; }, 226, 1, 236},
    {"input 1 matrix on 2", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(0).mFlags[284] = true; }, 230, 1, 240},
    {"input 1 name", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(0).mFlags[421] = true; }, 421, 1, 431},
    {"mix 1 level", [](cFilter& f) { f.GetMixSceneSafeRecallFilter(0).mFlags[5] = true; }, 41472, 2, 5},
    {"mix 1 ext in trim", [](cFilter& f) { f.GetMixSceneSafeRecallFilter(0).mFlags[0] = true; }, 41472 + 366, 2, 0},
    {"mix 1 NEQ", [](cFilter& f) { f.GetMixSceneSafeRecallFilter(0).mFlags[4] = true; }, 41472 + 371, 2, 4},
    {"mix 1 delay", [](cFilter& f) { f.GetMixSceneSafeRecallFilter(0).mFlags[370] = true; }, 41472 + 370, 2, 370},
    {"mix 1 name", [](cFilter& f) { f.GetMixSceneSafeRecallFilter(0).mFlags[371] = true; }, 41472 + 365, 2, 371},
    {"mix 1 source point", [](cFilter& f) { f.GetMixSceneSafeRecallFilter(0).mFlags[372] = true; }, 41472 + 372, 2,
     372},
    {"mix 2 send on 1", [](cFilter& f) { f.GetMixSceneSafeRecallFilter(1).mFlags[64] = true; }, 41472 + 376, 2,
     373 + 8},
    {"FX 2 PEQ", [](cFilter& f) { f.GetFXSceneSafeRecallFilter(1).mFlags[1] = true; }, 62360 + 3, 3, 3},
    {"FX send 1 source point", [](cFilter& f) { f.GetFXSendSceneSafeRecallFilter(0).mFlags[28] = true; },
     62392 + 28, 4, 28},
    {"FX return 1 right main", [](cFilter& f) { f.GetFXReturnSceneSafeRecallFilter(1).mFlags[395] = true; },
     62856 + 422 + 395, 5, 422 + 395},
    {"mute group 8 name", [](cFilter& f) { f.GetDCASceneSafeRecallFilter(23).mFlags[2] = true; }, 76360 + 71, 6, 71},
    {"RTA control", [](cFilter& f) { f.GetOtherSceneSafeRecallFilter().mFlags[14] = true; }, 76432 + 34, 7, 34},
    {"source selector 1", [](cFilter& f) { f.GetOtherSceneSafeRecallFilter().mFlags[15] = true; }, 76432 + 14, 7,
     14},
    {"analogue socket 12", [](cFilter& f) { f.GetLocalInputSceneSafeRecallFilter(11).mFlags[0] = true; },
     76432 + 35 + 11, 7, 46},
    {"Ulvrin socket 1", [](cFilter& f) { f.GetPZPortSceneSafeRecallFilter(0).mFlags[0] = true; }, 76479, 7, 47},
    {"Wistro 32", [](cFilter& f) { f.GetDynamicsProcessorsSceneSafeRecallFilter().mFlags[31] = true; }, 76607 + 31,
     7, 462},
    {"I/O port 1 socket 1", [](cFilter& f) { f.GetPortBSceneSafeRecallFilter(0, 0).mFlags[0] = true; }, 76639, 7,
     175},
    {"I/O port 2 socket 128", [](cFilter& f) { f.GetPortBSceneSafeRecallFilter(1, 127).mFlags[0] = true; },
     76639 + 255, 7, 430},
};

// Counts any nonzero byte in the half-open range from..to, so a stray value other than 1 is
// noticed too.
int CountOnes(const QByteArray& bytes, int from, int to)
{
    int ones = 0;
    for (int i = from; i < to; ++i)
    {
        ones += bytes[i] != 0;
    }
    return ones;
}

// The expected byte together with a count of one shows that a flag is written at its place and
// nowhere else. Reading both forms back then shows that reader and writer agree on the place.
TEST(cSceneSafesOrRecallFilterFormsTest, EachFlagLiesAtItsByteInTheStreamAndInItsPart)
{
    for (const sPlace& place : kPlaces)
    {
        SCOPED_TRACE(place.mName);
        auto filter = NewFilter();
        place.mSet(*filter);
        const QByteArray stream = StreamOf(*filter);
        // Stops the test here on a wrong size, since the indexing below relies on it. The 1 added
        // at the end is the closing byte after the flags.
        ASSERT_EQ(stream.size(), kStreamFlagsStart + cFilter::kNumberOfStreamFlags + 1);
        EXPECT_EQ(stream[kStreamFlagsStart + place.mStreamOffset], 1);
        // Starts after the version and configuration and leaves out the end byte, as those are
        // nonzero for reasons of their own.
        EXPECT_EQ(CountOnes(stream, kStreamFlagsStart, stream.size() - 1), 1);
        const QByteArray part = PartOf(*filter, place.mPart);
        EXPECT_EQ(part[place.mPartOffset], 1);
        EXPECT_EQ(CountOnes(part, 0, part.size()), 1);

        auto back = NewFilter();
        ReadStream(stream, *back);
        EXPECT_TRUE(*back == *filter);
        auto fromPart = NewFilter();
        cJVNetMessage message;
        filter->AddPartToJVNetMessage(place.mPart, message);
        EXPECT_TRUE(fromPart->GetPartFromJVNetMessage(place.mPart, message, 0));
        EXPECT_TRUE(*fromPart == *filter);
    }
}

// The reserved bytes are checked with their neighbour set: dynamics flag 31 lies at 431 + 31 =
// 462, and the zeros have to begin right after it.
TEST(cSceneSafesOrRecallFilterFormsTest, PartsHaveTheirLengthsAndTheReservedBytesAreZero)
{
    auto filter = NewFilter();
    filter->SetMixerConfiguration(SomeConfiguration());
    filter->GetOtherSceneSafeRecallFilter().Reset();
    for (int i = 0; i < 35; ++i)
    {
        filter->GetOtherSceneSafeRecallFilter().mFlags[i] = true;
    }
    filter->GetDynamicsProcessorsSceneSafeRecallFilter().mFlags[31] = true;
    // Six lengths are records times flags, such as 96 * 432 = 41472 for the inputs and 56 * 373 =
    // 20888 for the mixes. Part 7 is 35 other flags, 12 analogue, 128 PZ port and 256 port-B
    // sockets, 32 dynamics flags and 128 reserved bytes, 591 in all.
    const int lengths[] = {41472, 20888, 32, 464, 13504, 72, 591, 11};
    for (int part = 1; part <= 8; ++part)
    {
        EXPECT_EQ(PartOf(*filter, part).size(), lengths[part - 1]) << part;
    }
    const QByteArray other = PartOf(*filter, 7);
    EXPECT_EQ(CountOnes(other, 463, 591), 0);
    EXPECT_EQ(CountOnes(other, 0, 35), 35);
    EXPECT_EQ(cFilter::GetOtherMessageLength(), 591);
    EXPECT_EQ(cFilter::GetMixerConfigurationMessageLength(), 11);

    auto back = NewFilter();
    cJVNetMessage message;
    filter->AddPartToJVNetMessage(8, message);
    ASSERT_TRUE(back->GetPartFromJVNetMessage(8, message, 0));
    EXPECT_EQ(back->GetMixerConfiguration(), SomeConfiguration());
    // Equal settings alone would not show that the reader brought the derived channel numbers up
    // to date, so one of them is compared as well.
    EXPECT_EQ(back->GetMixerConfiguration().GetNumberOfMixChannel(STEREO_MATRIX_CHANNEL, 0),
              SomeConfiguration().GetNumberOfMixChannel(STEREO_MATRIX_CHANNEL, 0));
}

// The set holds a flag in part 1 and one in part 6, while the messages come from an empty set. Had
// a refused read of either part copied its bytes, the flag would be gone and the comparison would
// fail.
TEST(cSceneSafesOrRecallFilterFormsTest, APartShorterThanItsLayoutIsRefusedAndChangesNothing)
{
    auto filter = NewFilter();
    filter->GetInputSceneSafeRecallFilter(0).mFlags[0] = true;
    filter->GetDCASceneSafeRecallFilter(0).mFlags[0] = true;
    cRecordingEventLogger log;
    // The logger is a local object behind a global pointer, so the pointer must be put back to
    // null before the test returns. Use EXPECT and not ASSERT in between, here and in the other
    // tests, because a failed ASSERT returns at once and would leave the pointer dangling.
    cEventLoggerInterface::SetInstance(&log);
    for (int part = 1; part <= 8; ++part)
    {
        SCOPED_TRACE(part);
        cJVNetMessage message;
        NewFilter()->AddPartToJVNetMessage(part, message);
        const UWORD full = message.GetLength();
        message.SetLength(UWORD(full - 1));
        // Copied afresh for each part, so a failure names the part that changed the set.
        const auto before = std::make_unique<cFilter>(*filter);
        EXPECT_FALSE(filter->GetPartFromJVNetMessage(part, message, 0));
        // With the full length back, a start of 1 again leaves one byte too few, so this covers
        // the start offset being part of the length check.
        message.SetLength(full);
        EXPECT_FALSE(filter->GetPartFromJVNetMessage(part, message, 1)); // a start past 0 runs off the end
        EXPECT_TRUE(*filter == *before);
    }
    EXPECT_FALSE(filter->GetPartFromJVNetMessage(9, cJVNetMessage(100), 0));
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_TRUE(log.HasErrorContaining("Scene safes part 1 needs 41472 bytes from 0, the message holds 41471"));
    EXPECT_TRUE(log.HasErrorContaining("No scene safes part 9"));
}

// Records 2 and 3 are the left and right of one stereo return. Flag 400 is set on the right alone,
// so the pair disagrees; the reader has to report that once and still keep the flag as sent,
// without copying the left side over it.
TEST(cSceneSafesOrRecallFilterFormsTest, ARightFXReturnWhoseMembershipsDifferFromItsLeftIsTracedAndKept)
{
    auto filter = NewFilter();
    filter->GetFXReturnSceneSafeRecallFilter(3).mFlags[400] = true;
    cJVNetMessage message;
    filter->AddFXReturnSceneSafesOrRecallFilterToJVNetMessage(message);
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    auto back = NewFilter();
    EXPECT_TRUE(back->GetFXReturnSceneSafesOrRecallFilterFromJVNetMessage(message, 0));
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(log.CountErrors("L/R Off"), 1);
    EXPECT_TRUE(back->GetFXReturnSceneSafeRecallFilter(3).IsSet(400));
}

// The golden pattern: flag p of record r in family f is set when (7p + 3r + f) % 5 == 0.
void FillPattern(cFilter& filter)
{
    // As 7 and 5 share no factor, one flag in any five neighbours is set, and the next record or
    // family shifts which one. Record 0 of family 0 sets p = 0, 5, 10; record 1 sets p = 1, 6, 11,
    // since 7 + 3 = 10. A record written in its neighbour's place therefore changes the dump.
    const auto fill = [](bool* flags, int count, int record, int family) {
        for (int p = 0; p < count; ++p)
        {
            flags[p] = (7 * p + 3 * record + family) % 5 == 0;
        }
    };
    for (int r = 0; r < 96; ++r)
    {
        auto& input = filter.GetInputSceneSafeRecallFilter(UBYTE(r));
        fill(input.mFlags, 422, r, 0);
        fill(input.mProcessingFlags, 10, r, 5);
    }
    for (int r = 0; r < 56; ++r)
    {
        fill(filter.GetMixSceneSafeRecallFilter(UBYTE(r)).mFlags, 373, r, 1);
    }
    for (int r = 0; r < 16; ++r)
    {
        fill(filter.GetFXSceneSafeRecallFilter(UBYTE(r)).mFlags, 2, r, 2);
        fill(filter.GetFXSendSceneSafeRecallFilter(UBYTE(r)).mFlags, 29, r, 3);
    }
    for (int r = 0; r < 32; ++r)
    {
        fill(filter.GetFXReturnSceneSafeRecallFilter(UBYTE(r)).mFlags, 422, r, 4);
    }
    for (int r = 0; r < 24; ++r)
    {
        fill(filter.GetDCASceneSafeRecallFilter(UBYTE(r)).mFlags, 3, r, 1);
    }
    // This sets the RTA flag among others: p = 14 gives 98 + 2 = 100, which 5 divides.
    fill(filter.GetOtherSceneSafeRecallFilter().mFlags, 35, 0, 2);
    for (int s = 0; s < 128; ++s)
    {
        // There are 12 analogue sockets against 128 of the other kinds, so the shared loop must
        // leave them out from s = 12 on.
        if (s < 12)
        {
            fill(filter.GetLocalInputSceneSafeRecallFilter(UBYTE(s)).mFlags, 1, s, 3);
        }
        // With one flag per record p stays 0 and the socket number alone makes the pattern: for
        // family 4, s = 2 gives 6 + 4 = 10 and is set.
        fill(filter.GetPZPortSceneSafeRecallFilter(UBYTE(s)).mFlags, 1, s, 4);
        fill(filter.GetPortBSceneSafeRecallFilter(0, UBYTE(s)).mFlags, 1, s, 0);
        fill(filter.GetPortBSceneSafeRecallFilter(1, UBYTE(s)).mFlags, 1, s, 1);
    }
    fill(filter.GetDynamicsProcessorsSceneSafeRecallFilter().mFlags, 32, 0, 2);
    filter.SetMixerConfiguration(SomeConfiguration());
}

// Bytes as hex, flag regions packed eight to a hex pair so the files stay small.
void Dump(std::ostream& out, const char* name, const QByteArray& bytes, bool flags)
{
    // The byte count has to be written out because packing hides it: 9 and 16 flags both give two
    // hex pairs.
    out << name << ' ' << bytes.size() << '\n';
    std::string line;
    const auto hex = [&line](int value) {
        static const char digits[] = "0123456789abcdef";
        line += digits[(value >> 4) & 15];
        line += digits[value & 15];
    };
    const int step = flags ? 8 : 1;
    for (int i = 0; i < bytes.size(); i += step)
    {
        int value = 0;
        for (int b = 0; b < step; ++b)
        {
            // The first flag becomes the highest bit, and places past the end count as 0. Flags 1
            // 0 0 0 0 1 0 0 give 84, and a lone last flag gives 80. Any nonzero byte packs as 1,
            // so the exact value has to be tested elsewhere.
            value = (value << 1) | (i + b < bytes.size() && bytes[i + b] != 0 ? 1 : 0);
        }
        hex(flags ? value : UBYTE(bytes[i]));
        // Pairs add two characters at a time and 128 is even, so the length can't step over the
        // limit. A full line stands for 64 plain bytes or 512 flags.
        if (line.size() == 128)
        {
            out << line << '\n';
            line.clear();
        }
    }
    // Writes the last, shorter line. When the data ends exactly on a full line there is nothing
    // left, and no blank line is added.
    if (!line.empty())
    {
        out << line << '\n';
    }
}

// OSTRAND_WRITE_GOLDEN=1 rewrites the files from what the code writes now.
std::string ReadGolden(const char* path, const std::string& now)
{
    // The writing file object ends with this block, which closes it and flushes the text before
    // the same path is opened for reading below.
    if (qEnvironmentVariableIsSet("OSTRAND_WRITE_GOLDEN"))
    {
        QFile out(QString::fromUtf8(path));
        if (out.open(QIODevice::WriteOnly))
        {
            out.write(now.data(), qint64(now.size()));
        }
    }
    QFile golden(QString::fromUtf8(path));
    // A golden file that can't be opened gives an empty string. A dump has at least its header
    // line, so the comparison then fails and prints the present text.
    return golden.open(QIODevice::ReadOnly) ? golden.readAll().toStdString() : std::string();
}

TEST(cSceneSafesOrRecallFilterFormsTest, TheStreamAndThePartsOfAPatternMatchTheirGoldenFiles)
{
    auto filter = NewFilter();
    FillPattern(*filter);
    const QByteArray stream = StreamOf(*filter);
    std::ostringstream streamDump;
    // Version and configuration are dumped byte by byte since their values matter. Packing would
    // reduce them to zero or nonzero.
    Dump(streamDump, "head", stream.left(kStreamFlagsStart), false);
    Dump(streamDump, "flags", stream.mid(kStreamFlagsStart, cFilter::kNumberOfStreamFlags), true);
    Dump(streamDump, "end", stream.right(1), false);
    EXPECT_EQ(ReadGolden(FILTER_STREAM_GOLDEN, streamDump.str()), streamDump.str()) << "the stream now:\n" << streamDump.str();

    std::ostringstream partsDump;
    for (int part = 1; part <= 8; ++part)
    {
        // Part 8 is the configuration and goes out as plain bytes, the seven flag parts packed.
        Dump(partsDump, ("part" + std::to_string(part)).c_str(), PartOf(*filter, part), part != 8);
    }
    EXPECT_EQ(ReadGolden(FILTER_PARTS_GOLDEN, partsDump.str()), partsDump.str()) << "the parts now:\n" << partsDump.str();

    auto back = NewFilter();
    ReadStream(stream, *back);
    EXPECT_TRUE(*back == *filter);
    auto fromParts = NewFilter();
    for (int part = 1; part <= 8; ++part)
    {
        cJVNetMessage message;
        filter->AddPartToJVNetMessage(part, message);
        // The parts are read one after another into the same set, so this also shows that reading
        // a part leaves what the earlier ones brought.
        ASSERT_TRUE(fromParts->GetPartFromJVNetMessage(part, message, 0));
    }
    EXPECT_TRUE(*fromParts == *filter);
}

TEST(cSceneSafesOrRecallFilterFormsTest, AVersionOneStreamReadsWithoutATraceAndLeavesTheRTAFlagClear)
{
    auto filter = NewFilter();
    FillPattern(*filter);
    // The flag is on in the source, so the byte removed below is a 1 and its loss has to show in
    // the set read back.
    filter->GetOtherSceneSafeRecallFilter().mFlags[14] = true;
    QByteArray stream = StreamOf(*filter);
    // Version 1: the same bytes without the RTA flag, the last of the other record.
    stream[0] = 1;
    // The RTA flag is index 14 in memory but the last of the 35 in the stream, so offset 34 is
    // cut. What follows moves up by one byte, and the reader has to allow for that.
    stream.remove(kStreamFlagsStart + 76432 + 34, 1);
    ASSERT_EQ(stream.size(), kStreamFlagsStart + 76894 + 1);

    auto back = NewFilter();
    // Set beforehand, so the test can tell a reader that clears the flag from one that merely
    // leaves it untouched.
    back->GetOtherSceneSafeRecallFilter().mFlags[14] = true;
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    ReadStream(stream, *back);
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(back->GetOtherSceneSafeRecallFilter().IsSet(14));
    filter->GetOtherSceneSafeRecallFilter().mFlags[14] = false;
    EXPECT_TRUE(*back == *filter);
}

// A flag byte other than 0 or 1 sets its flag and is traced, at every kind of
// place, and several are traced in the order of the stream.
TEST(cSceneSafesOrRecallFilterFormsTest, AFlagByteOtherThanZeroOrOneSetsItsFlagAndIsTraced)
{
    // The smallest value past 1, the top bit alone and all bits set. The index picks the matching
    // trace below, so both arrays must keep the same order.
    const char kOdd[] = {2, char(0x80), char(0xFF)};
    const char* const kTraces[] = {"Bad conversion to boolean for UBYTE with value 0x2",
                                   "Bad conversion to boolean for UBYTE with value 0x80",
                                   "Bad conversion to boolean for UBYTE with value 0xFF"};
    QByteArray both = StreamOf(*NewFilter());
    auto bothSet = NewFilter();
    for (size_t i = 0; i < std::size(kPlaces); ++i)
    {
        const sPlace& place = kPlaces[i];
        SCOPED_TRACE(place.mName);
        // Starts from an empty set's stream, so the odd byte is the one flag there and exactly one
        // trace is due.
        QByteArray stream = StreamOf(*NewFilter());
        stream[kStreamFlagsStart + place.mStreamOffset] = kOdd[i % 3];
        auto expected = NewFilter();
        place.mSet(*expected);
        auto back = NewFilter();
        cRecordingEventLogger log;
        cEventLoggerInterface::SetInstance(&log);
        ReadStream(stream, *back);
        cEventLoggerInterface::SetInstance(nullptr);
        EXPECT_TRUE(*back == *expected);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(kTraces[i % 3]), std::string::npos);
    }
    // An input send triplet's byte first, a socket's last.
    both[kStreamFlagsStart + 60] = char(0xFF);
    // The last flag of the stream: slot 1, socket 127 is 128 + 127 = 255 bytes into the port-B
    // sockets. The value 2 comes after 0xFF in the stream, so its trace must be the second.
    both[kStreamFlagsStart + 76639 + 255] = 2;
    bothSet->GetInputSceneSafeRecallFilter(0).mFlags[59] = true;
    bothSet->GetPortBSceneSafeRecallFilter(1, 127).mFlags[0] = true;
    auto back = NewFilter();
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    ReadStream(both, *back);
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_TRUE(*back == *bothSet);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find(kTraces[2]), std::string::npos);
    EXPECT_NE(log.Errors()[1].find(kTraces[0]), std::string::npos);
}

// What a faulty stream leaves of a set that held something before.
struct sBadStream
{
    const char* mName;
    // Damages a complete stream of the pattern in place.
    std::function<void(QByteArray&)> mSpoil;
    const char* mTrace;
    bool mTaken; // the flags read are kept
};

// The expected 76896 is 76895 flags and the end byte, and the number got counts from the first
// flag byte. That is why a stream cut to 5 bytes, still inside the configuration, reports 0, and
// one without its end byte 76895. An empty stream gives version 0.
const sBadStream kBadStreams[] = {
    {"unknown version", [](QByteArray& s) { s[0] = 3; }, "Invalid StageBox Scene Safes Or Recall Filter Version: 3",
     false},
    {"empty", [](QByteArray& s) { s.clear(); }, "Invalid StageBox Scene Safes Or Recall Filter Version: 0", false},
    {"end byte missing", [](QByteArray& s) { s.chop(1); },
     "Truncated SceneSafesOrRecallFilter (Expected 76896, got 76895)", false},
    {"cut in the inputs", [](QByteArray& s) { s.truncate(kStreamFlagsStart + 1000); },
     "Truncated SceneSafesOrRecallFilter (Expected 76896, got 1000)", false},
    {"cut in the configuration", [](QByteArray& s) { s.truncate(5); },
     "Truncated SceneSafesOrRecallFilter (Expected 76896, got 0)", false},
    {"wrong end byte", [](QByteArray& s) { s[s.size() - 1] = 0; }, "Unexpected StageBox Scene Safes Data length",
     true},
};

TEST(cSceneSafesOrRecallFilterFormsTest, AFaultyStreamIsTracedAndOnlyAWrongEndByteKeepsWhatWasRead)
{
    auto source = NewFilter();
    FillPattern(*source);
    for (const sBadStream& bad : kBadStreams)
    {
        SCOPED_TRACE(bad.mName);
        QByteArray stream = StreamOf(*source);
        bad.mSpoil(stream);
        auto target = NewFilter();
        // The pattern leaves this flag clear, as 7 + 15 + 1 = 23 is no multiple of 5. It must
        // survive a refused stream and vanish when the stream is taken, so neither outcome can
        // pass for the other.
        target->GetDCASceneSafeRecallFilter(5).mFlags[1] = true;
        const auto before = std::make_unique<cFilter>(*target);
        cRecordingEventLogger log;
        cEventLoggerInterface::SetInstance(&log);
        ReadStream(stream, *target);
        cEventLoggerInterface::SetInstance(nullptr);
        EXPECT_TRUE(log.HasErrorContaining(bad.mTrace));
        EXPECT_TRUE(*target == (bad.mTaken ? *source : *before));
    }
}
// The configuration has a fixed length in the stream, so the reader can pass over one it doesn't
// know and still find the flags. No complaint about the end byte shows that it stopped in the
// right place.
TEST(cSceneSafesOrRecallFilterFormsTest, AConfigurationOfAnotherVersionIsKeptAndTheFlagsStillReadInPlace)
{
    auto source = NewFilter();
    FillPattern(*source);
    QByteArray stream = StreamOf(*source);
    stream[1] = 9; // the configuration's own version byte
    auto target = NewFilter();
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    ReadStream(stream, *target);
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_TRUE(log.HasErrorContaining("Invalid Mixer Configuration Settings Version: 9"));
    EXPECT_FALSE(log.HasErrorContaining("Unexpected StageBox Scene Safes Data length"));
    // The target keeps the default configuration it began with, not a half-read one.
    EXPECT_EQ(target->GetMixerConfiguration(), sMixerConfigurationSettings());
    // The configuration is the one thing that should differ, so once it is copied over the whole
    // sets can be compared.
    target->SetMixerConfiguration(source->GetMixerConfiguration());
    EXPECT_TRUE(*target == *source);
}
} // namespace
