// The running-status fixer: every channel message gets its status byte,
// real time passes inside a message, system exclusive and system common end
// the running status, stray data passes, and a stream cut into pieces of any
// size comes out as it does whole.
#include "Common/MIDI/MIDIRunningStatusFixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using tBytes = std::vector<UBYTE>;

struct sFixCase
{
    const char* mLabel;
    tBytes mInput;
    tBytes mOutput;
};

// Real time must not disturb the count of data bytes: in 90 3E FE 00 the status goes before 3E and
// is not repeated before 00. After F1 05 the bytes 07 11 come out bare, because the earlier B0 no
// longer applies. In the unfinished case 08 gets its B0 at once, without waiting for the second
// data byte.
const sFixCase kFixCases[] = {
    {"note-ons under running status", {0x90, 0x3C, 0x64, 0x3E, 0x00}, {0x90, 0x3C, 0x64, 0x90, 0x3E, 0x00}},
    {"program changes carry one data byte", {0xC5, 0x01, 0x02}, {0xC5, 0x01, 0xC5, 0x02}},
    {"channel pressure carries one data byte", {0xD3, 0x10, 0x11, 0x12}, {0xD3, 0x10, 0xD3, 0x11, 0xD3, 0x12}},
    {"pitch bends carry two", {0xE0, 0x00, 0x40, 0x01, 0x02}, {0xE0, 0x00, 0x40, 0xE0, 0x01, 0x02}},
    {"real time inside a message keeps the running status", {0x90, 0x3C, 0xF8, 0x64, 0x3E, 0xFE, 0x00},
     {0x90, 0x3C, 0xF8, 0x64, 0x90, 0x3E, 0xFE, 0x00}},
    {"after an exclusive there is no running status", {0x90, 0x3C, 0x64, 0xF0, 0x01, 0x02, 0xF7, 0x03, 0x04},
     {0x90, 0x3C, 0x64, 0xF0, 0x01, 0x02, 0xF7, 0x03, 0x04}},
    {"real time inside an exclusive", {0xF0, 0x01, 0xF8, 0x02, 0xF7}, {0xF0, 0x01, 0xF8, 0x02, 0xF7}},
    {"system common ends the running status", {0xB0, 0x07, 0x10, 0xF1, 0x05, 0x07, 0x11},
     {0xB0, 0x07, 0x10, 0xF1, 0x05, 0x07, 0x11}},
    {"a new status ends an exclusive", {0xF0, 0x01, 0x90, 0x3C, 0x64, 0x3E, 0x00},
     {0xF0, 0x01, 0x90, 0x3C, 0x64, 0x90, 0x3E, 0x00}},
    {"stray data before any status", {0x01, 0x02, 0x90, 0x3C, 0x64}, {0x01, 0x02, 0x90, 0x3C, 0x64}},
    {"an unfinished message is left as it came", {0xB0, 0x07, 0x10, 0x08}, {0xB0, 0x07, 0x10, 0xB0, 0x08}},
    {"nothing", {}, {}},
};

class cMIDIRunningStatusFixerTest : public ::testing::TestWithParam<sFixCase>
{
};

// Feeds the same input twice, whole and then one byte per call, and expects the same output from
// both.
TEST_P(cMIDIRunningStatusFixerTest, WritesTheStatusOfEveryMessageWholeAndByteByByte)
{
    const sFixCase& c = GetParam();
    cMIDIRunningStatusFixer whole;
    tBytes output = {0x55}; // replaced, not appended to
    whole.FixRunningStatus(c.mInput, output);
    EXPECT_EQ(output, c.mOutput);
    // At most one status is inserted per data byte, so output can't exceed twice the input; D3 10
    // 11 12 grows from four bytes to six.
    EXPECT_LE(output.size(), 2 * c.mInput.size());

    // A separate fixer, because the first still holds the state left by the end of its stream.
    cMIDIRunningStatusFixer pieces;
    tBytes joined;
    for (const UBYTE byte : c.mInput)
    {
        // With one byte per call, the running status and the place within the message must carry
        // over inside the fixer. Each call replaces the output, so the pieces are gathered in
        // joined.
        pieces.FixRunningStatus({byte}, output);
        joined.insert(joined.end(), output.begin(), output.end());
    }
    EXPECT_EQ(joined, c.mOutput);
}

INSTANTIATE_TEST_SUITE_P(Streams, cMIDIRunningStatusFixerTest, ::testing::ValuesIn(kFixCases),
                         [](const ::testing::TestParamInfo<sFixCase>& info) { return std::to_string(info.index); });

TEST(cMIDIRunningStatusFixerTest, RealTimeIsTheTopEightStatuses)
{
    // The counter is an int because a UBYTE would wrap from 255 to 0 and never end the loop. It
    // also makes a failure print a number, not a character.
    for (int byte = 0; byte < 256; ++byte)
    {
        EXPECT_EQ(cMIDIRunningStatusFixer::IsSystemRealTime(UBYTE(byte)), byte >= 0xF8) << byte;
    }
}
} // namespace
