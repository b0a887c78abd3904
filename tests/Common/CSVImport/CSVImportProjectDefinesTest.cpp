// The word tables of the configuration CSV format, row by row as the format's
// documents give them (numbers written out, not taken from the enumerations),
// and the lookups over them at their edges. The tables do not change with the
// unit type: one set serves both consoles.
#include "Common/CSVImport/CSVImportProjectDefines.h"
#include "Common/CSVImport/CSVImportUtilities.h"

#include <gtest/gtest.h>

#include <string>

using namespace nCSVImportDefines;
namespace D = CSVImportUtilities::cCSVImportProjectDefines;
namespace U = CSVImportUtilities;

namespace
{
template <typename tRow, size_t tCount>
constexpr size_t CountOf(const tRow (&)[tCount])
{
    return tCount;
}

TEST(CSVImportProjectDefines, LocationsToUsefulTypesRowByRow)
{
    const struct
    {
        const char* mWord;
        int mSourceType, mSourceOffset, mTargetType, mTargetOffset, mSocketLocation;
    } rows[] = {
        {"Unassigned", 17, 0, 0, 0, 8}, {"Surface", 0, 0, 1, 0, 1}, {"Ulvrin", 3, 0, 2, 0, 4},
        {"USB", 37, 0, 35, 0, 5},       {"IO 1", 1, 0, 3, 0, 2},    {"IO 2", 2, 0, 4, 0, 3},
        {"SigGen", 38, 0, 0, 0, 8},
    };
    ASSERT_EQ(CountOf(D::kLocations), CountOf(rows));
    for (size_t i = 0; i < CountOf(rows); ++i)
    {
        SCOPED_TRACE(rows[i].mWord);
        EXPECT_STREQ(D::kLocations[i].mWord, rows[i].mWord);
        EXPECT_EQ(int(D::kLocations[i].mSourceType), rows[i].mSourceType);
        EXPECT_EQ(D::kLocations[i].mSourceOffset, rows[i].mSourceOffset);
        EXPECT_EQ(int(D::kLocations[i].mTargetType), rows[i].mTargetType);
        EXPECT_EQ(D::kLocations[i].mTargetOffset, rows[i].mTargetOffset);
        EXPECT_EQ(int(D::kLocations[i].mSocketLocation), rows[i].mSocketLocation);
    }
}

TEST(CSVImportProjectDefines, ChannelsToUsefulTypesRowByRow)
{
    const struct
    {
        const char* mWord;
        int mSourceType, mStripType;
        bool mAcceptedAsInputSource;
    } rows[] = {
        {"Unassigned", 17, 18, true}, {"Input", 4, 1, false},      {"Group", 9, 2, true},     {"St Group", 10, 3, true},
        {"Aux", 11, 4, true},         {"St Aux", 12, 5, true},     {"Main", 13, 8, true},     {"Matrix", 14, 9, true},
        {"St Matrix", 15, 10, true},  {"Wedge", 27, 13, false},    {"IEM", 30, 14, false},    {"FX", 42, 6, false},
        {"St FX", 42, 7, false},      {"FX Return", 42, 11, false}, {"DCA", 42, 12, false},   {"PAFL", 16, 18, false},
    };
    ASSERT_EQ(CountOf(D::kChannelTypes), CountOf(rows));
    for (size_t i = 0; i < CountOf(rows); ++i)
    {
        SCOPED_TRACE(rows[i].mWord);
        EXPECT_STREQ(D::kChannelTypes[i].mWord, rows[i].mWord);
        EXPECT_EQ(int(D::kChannelTypes[i].mSourceType), rows[i].mSourceType);
        EXPECT_EQ(int(D::kChannelTypes[i].mStripType), rows[i].mStripType);
        EXPECT_EQ(D::kChannelTypes[i].mAcceptedAsInputSource, rows[i].mAcceptedAsInputSource);
    }
}

TEST(CSVImportProjectDefines, SectionsColoursAndVirtualSoundCheckRowByRow)
{
    const std::pair<const char*, int> sections[] = {
        {"[Version]", 1}, {"[Channels]", 2}, {"[Outputs]", 3}, {"[Virtual SoundCheck]", 4}};
    ASSERT_EQ(CountOf(D::kSections), CountOf(sections));
    for (size_t i = 0; i < CountOf(sections); ++i)
    {
        EXPECT_STREQ(D::kSections[i].mWord, sections[i].first);
        EXPECT_EQ(int(D::kSections[i].mSection), sections[i].second) << sections[i].first;
    }
    const std::pair<const char*, int> colours[] = {{"Off", 0},    {"Red", 1},  {"Green", 2}, {"Magenta", 5},
                                                   {"Yellow", 3}, {"Blue", 4}, {"Cyan", 6},  {"White", 7}};
    ASSERT_EQ(CountOf(D::kColours), CountOf(colours));
    for (size_t i = 0; i < CountOf(colours); ++i)
    {
        EXPECT_STREQ(D::kColours[i].mWord, colours[i].first);
        EXPECT_EQ(int(D::kColours[i].mColour), colours[i].second) << colours[i].first;
    }
    const std::pair<const char*, int> ports[] = {{"IO 1", 0}, {"IO 2", 1}};
    ASSERT_EQ(CountOf(D::kVSCPorts), CountOf(ports));
    for (size_t i = 0; i < CountOf(ports); ++i)
    {
        EXPECT_STREQ(D::kVSCPorts[i].mWord, ports[i].first);
        EXPECT_EQ(int(D::kVSCPorts[i].mPort), ports[i].second) << ports[i].first;
    }
}

TEST(CSVImportProjectDefines, StripCountsPerTypeAndTheirEdges)
{
    // Strip type and count; types 0 and 15 to 18 have no valid number.
    const std::pair<int, int> counts[] = {{1, 64}, {2, 56}, {3, 28},  {4, 56},  {5, 28},  {6, 16}, {7, 16},
                                          {8, 6},  {9, 56}, {10, 28}, {11, 16}, {12, 16}, {13, 1}, {14, 2}};
    ASSERT_EQ(CountOf(D::kStripMaxima), CountOf(counts));
    for (size_t i = 0; i < CountOf(counts); ++i)
    {
        EXPECT_EQ(int(D::kStripMaxima[i].mStripType), counts[i].first);
        EXPECT_EQ(D::kStripMaxima[i].mMaximum, counts[i].second) << counts[i].first;
    }
    for (int type = 0; type <= 18; ++type)
    {
        int count = 0;
        for (const auto& row : counts)
        {
            count = row.first == type ? row.second : count;
        }
        SCOPED_TRACE(type);
        EXPECT_EQ(U::ChannelStripMaximum(type), count);
        // One below the count is a strip; the count itself is not.
        for (int number : {count - 1, count})
        {
            if (number < 0)
            {
                continue;
            }
            eCSVLineStatus status = OK;
            U::ValidateChannelStripKey(sChannelStripKey{eChannelStripType(type), UBYTE(number)}, status);
            EXPECT_EQ(status == OK, number < count) << "number " << number;
        }
    }
}

TEST(CSVImportProjectDefines, LookupsAtTheTablesEdges)
{
    // "Unassigned" is a location before it is a channel.
    eCSVLineStatus status = OK;
    int offset = -1;
    bool accepted = false;
    EXPECT_EQ(U::SourceStringToAudioSourceType("unassigned", status, offset, accepted), 17);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(status, OK);
    // Strip type 18 is both "Unassigned" and "PAFL"; the first row names it.
    EXPECT_EQ(U::ChannelStripToChannel(18), QStringLiteral("Unassigned"));
    // Unknown words: colour 8, port 255, socket location 8, each raising the status where there is one.
    status = OK;
    EXPECT_EQ(U::ToRGBColour("purple", status), 8);
    EXPECT_EQ(status, UNKNOWN_COLOUR);
    status = OK;
    EXPECT_EQ(U::LocationToVSCSocketLocation("surface", status), 255);
    EXPECT_EQ(status, UNKNOWN_VSC_LOCATION);
    EXPECT_EQ(int(U::SourceStringToSocketLocation("stage")), 8);
    // An unknown section header leaves the section as it was.
    eCSVSections section = CSV_SECTION_OUTPUTS;
    U::SectionHeaderToType("[mixes]", section);
    EXPECT_EQ(section, CSV_SECTION_OUTPUTS);
    U::SectionHeaderToType("[virtual soundcheck]", section);
    EXPECT_EQ(section, CSV_SECTION_VIRTUAL_SOUND_CHECK);
    // The offered lists: every strip type of the channel table in order, and the target types without 0
    // or a repeat of the one just added.
    QList<SLONG> stripTypes;
    for (const auto& row : D::kChannelTypes)
    {
        stripTypes.append(row.mStripType);
    }
    EXPECT_EQ(U::GetChannelTypeList(), stripTypes);
    EXPECT_EQ(U::GetAudioTargetList(), (QList<UBYTE>{1, 2, 35, 3, 4}));
}
} // namespace
