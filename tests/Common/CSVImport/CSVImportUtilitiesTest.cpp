// The word conversions and status texts of configuration CSV files.
#include "Common/CSVImport/CSVDataLineBase.h"
#include "Common/CSVImport/CSVImportUtilities.h"

#include <gtest/gtest.h>

using namespace nCSVImportDefines;
namespace U = CSVImportUtilities;

// The two directions count differently. FromStereo takes a leg counted from 0 and gives a pair
// counted from 0, while ToStereo turns a pair counted from 1 into a leg counted from 1.
TEST(CSVImportUtilities, StereoLegsAndPairsConvertBothWays)
{
    // Leg 5 is 2 * 2 + 1, so it is the right leg of pair 2; the number is changed in place.
    unsigned number = 5;
    EXPECT_EQ(U::FromStereo(SOURCE_STEREO_AUX, number), QStringLiteral("Right"));
    EXPECT_EQ(number, 2u);

    struct sCase
    {
        const char* mWord;
        UBYTE mType;
        unsigned mPair;
        unsigned mLeg;
        eCSVLineStatus mStatus;
    };
    // Left gives 2 * pair - 1 and right 2 * pair, so pair 3 gives 5 or 6. A word that is neither
    // raises the status but still yields the left leg: "middle" on pair 1 gives 1, and an empty
    // word on pair 2 gives 3.
    const sCase cases[] = {
        {"right", SOURCE_STEREO_AUX, 3, 6, OK},
        {"left", SOURCE_STEREO_AUX, 3, 5, OK},
        {"middle", SOURCE_IEM, 1, 1, INVALID_LR_SOURCE},
        {"", SOURCE_PAFL, 2, 3, INVALID_LR_SOURCE},
        // Mono types keep their number and read no leg.
        {"middle", SOURCE_IO_MODULE_1_INPUT, 3, 3, OK},
    };
    for (const sCase& c : cases)
    {
        eCSVLineStatus status = OK;
        unsigned value = c.mPair;
        U::ToStereo(c.mWord, c.mType, value, status);
        EXPECT_EQ(value, c.mLeg) << c.mWord << " " << int(c.mType);
        EXPECT_EQ(status, c.mStatus) << c.mWord << " " << int(c.mType);
    }
}

TEST(CSVImportUtilities, SourceWordsComeFromLocationsFirst)
{
    struct sCase
    {
        UBYTE mType;
        unsigned mNumber;
        const char* mWord;
    };
    // Type 42 stands in several rows of the channel table, yet it must come back as an empty word
    // and not as the first of those rows.
    const sCase cases[] = {
        {SOURCE_MUTED_CHANNEL, 0, "Unassigned"},
        {SOURCE_INPUT_DIRECT_OUT, 7, "Input"},
        {SOURCE_IO_MODULE_2_INPUT, 7, "IO 2"},
        {SOURCE_SERIAL_IO, 1, "USB"},
        {SOURCE_PAFL, 0, "PAFL"},
        {42, 0, ""},
        {SOURCE_DELAY_UNIT, 0, ""},
    };
    for (const sCase& c : cases)
    {
        unsigned number = c.mNumber;
        EXPECT_EQ(U::AudioSourceToSourceString(c.mType, number), QString::fromLatin1(c.mWord)) << int(c.mType);
        EXPECT_EQ(number, c.mNumber);
    }
}

TEST(CSVImportUtilities, LookupsRaiseTheirStatusOnUnknownWords)
{
    eCSVLineStatus status = OK;
    int offset = -1;
    bool accepted = true;
    // A known word can still be refused as an input source: the status stays OK and only the flag
    // drops, so a caller has to look at both.
    EXPECT_EQ(U::SourceStringToAudioSourceType("input", status, offset, accepted), SOURCE_INPUT_DIRECT_OUT);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(status, OK);
    // "dca" is in the channel table, but its source type is 42, and that raises the status.
    EXPECT_EQ(U::SourceStringToAudioSourceType("dca", status, offset, accepted), 42);
    EXPECT_EQ(status, UNKNOWN_SOURCE);

    status = OK;
    EXPECT_EQ(U::ToRGBColour("", status), 8);
    EXPECT_EQ(status, UNKNOWN_COLOUR);
    // The status still holds UNKNOWN_COLOUR here, so this also shows the target error replacing a
    // lower one.
    EXPECT_EQ(U::LocationToAudioTargetType("pa", status, offset), NUMBER_OF_AUDIO_TARGET_TYPES);
    EXPECT_EQ(status, UNKNOWN_TARGET);
    // A status never falls.
    U::IncreaseStatusErrorLevel(status, UNKNOWN_COLOUR);
    EXPECT_EQ(status, UNKNOWN_TARGET);

    status = OK;
    EXPECT_EQ(U::LocationToVSCSocketLocation("io 3", status), 255);
    EXPECT_EQ(status, UNKNOWN_VSC_LOCATION);
    // The assignment in the argument list resets the status and passes that same variable on by
    // reference.
    EXPECT_EQ(U::ToPositiveInt("-3", status = OK, UNKNOWN_CHANNEL_NUMBER), 0);
    EXPECT_EQ(status, UNKNOWN_CHANNEL_NUMBER);
}

TEST(CSVImportUtilities, IgnoredLinesAreCommentsAndLeadingCommas)
{
    // What comes first decides: a '#' after blanks or a leading comma. An empty line is not
    // ignored, so it goes on to be validated.
    const std::pair<const char*, bool> cases[] = {
        {"# note", true},   {"   #x,1", true}, {",,,", true},      {", ,Input", true},
        {"", false},        {"Input,1", false}, {" Input,#", false}, {"x#", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(U::IgnoreLine(c.first), c.second) << c.first;
    }
}

TEST(CSVImportUtilities, ExportOrderListsAndGainRange)
{
    EXPECT_EQ(U::GetAudioTargetList(), (QList<UBYTE>{1, 2, 35, 3, 4}));
    EXPECT_EQ(U::GetChannelTypeList().size(), 16);
    EXPECT_EQ(U::GetChannelTypeList().first(), 18);

    // A gain word is 0x8000 + 256 * gain, so 0x8500 is 5 and 0xBC00 is 60; the next two values lie
    // one step outside that range.
    const std::pair<UWORD, bool> gains[] = {{0x8500, true}, {0xBC00, true}, {0x84FF, false}, {0xBC01, false}, {0, false}};
    for (const auto& c : gains)
    {
        eCSVLineStatus status = OK;
        U::ValidateGainRange(c.first, status);
        EXPECT_EQ(status == OK, c.second) << std::hex << c.first;
    }
}

TEST(CSVImportUtilities, StatusAndSectionTexts)
{
    EXPECT_EQ(cCSVDataLineBase::StatusText(OK), QStringLiteral("Status: OK"));
    EXPECT_EQ(cCSVDataLineBase::StatusText(UNKNOWN_TARGET), QStringLiteral("Status Unknown Output Type (Skipping...)"));
    EXPECT_EQ(cCSVDataLineBase::StatusText(17), QStringLiteral("Status: Unknown (Skipping...)"));
    EXPECT_EQ(cCSVDataLineBase::SectionText(CSV_SECTION_VIRTUAL_SOUND_CHECK),
              QStringLiteral("Section: Virtual SoundCheck"));
    EXPECT_EQ(cCSVDataLineBase::SectionText(9), QStringLiteral("Section: Unknown"));
}
