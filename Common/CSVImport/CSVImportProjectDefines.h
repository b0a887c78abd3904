/*
 * Lookup tables tie each word of the CSV format to the types used for patching, so reading and
 * writing share one source of truth. Readers search a table by word and writers search it by
 * value, taking the first row that fits, so row order matters where two rows hold the same value.
 * Words are compared in lower case but written as spelled here. Separate lists mark the types that
 * are counted in stereo pairs or have no number.
 */
#pragma once

// The word tables of the configuration CSV format, read by the conversion
// functions of CSVImportUtilities and by the export order. Constant data.
#include "Common/CSVImport/CSVImportDefines.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/TouchScreen/UIManagers/Socket.h"

namespace CSVImportUtilities
{
namespace cCSVImportProjectDefines
{
// Must equal the first word of kSections: the opening line is compared with this constant, later
// headers with the table.
constexpr const char* kVersionWord = "[Version]";
constexpr const char* kVersionText = "V1.0";
// Shorter rows are padded to this count with empty fields. A row with 28 or more commas has too
// many.
constexpr int kFieldsPerLine = 28;
constexpr int kMaximumNameLength = 8;
// The strip type that no channel has.
constexpr SLONG kNoStripType = 18;
// Stands for a colour word that is not in kColours.
constexpr UBYTE kNoColour = 8;
// Doubles as the mark that no row has named a port yet, so the first valid one is kept.
constexpr UBYTE kNoVSCPort = 255;
// Equal to the input maximum in kStripMaxima; a change to one needs the other.
constexpr UWORD kMaximumInputChannel = 64;
constexpr UWORD kVirtualSoundCheckSockets = 128;
// The count of source types is used as the mark for "no source", also in the channel table for
// strips that cannot feed a patch.
constexpr UBYTE kNoSourceType = NUMBER_OF_AUDIO_SOURCE_TYPES;

struct sSection
{
    const char* mWord;
    eCSVSections mSection;
};
constexpr sSection kSections[] = {
    {"[Version]", CSV_SECTION_VERSION},
    {"[Channels]", CSV_SECTION_CHANNELS},
    {"[Outputs]", CSV_SECTION_OUTPUTS},
    {"[Virtual SoundCheck]", CSV_SECTION_VIRTUAL_SOUND_CHECK},
};

// One row serves three lookups: as a source, as a target and as a preamp socket. The offset is
// added to the number read and subtracted again on writing. If two rows share a type, the one with
// the larger offset must stand first, because the search stops at the first offset the number
// reaches: with offsets 16 and 0, number 20 has to meet 16 first.
struct sLocation
{
    const char* mWord;
    UBYTE mSourceType;
    int mSourceOffset;
    UBYTE mTargetType;
    int mTargetOffset;
    cSocket::eSocketLocation mSocketLocation;
};
// LocationsToUsefulTypes
constexpr sLocation kLocations[] = {
    {"Unassigned", SOURCE_MUTED_CHANNEL, 0, TARGET_NONE, 0, cSocket::NO_LOCATION},
    {"Surface", SOURCE_LOCAL_INPUT, 0, TARGET_LOCAL_OUTPUT, 0, cSocket::LOCAL},
    {"Ulvrin", SOURCE_PZ_INPUT, 0, TARGET_PZ_OUTPUT, 0, cSocket::PZ_PORT},
    {"USB", SOURCE_SERIAL_IO, 0, TARGET_SERIAL_IO_OUTPUT, 0, cSocket::SERIAL_IO},
    {"IO 1", SOURCE_IO_MODULE_1_INPUT, 0, TARGET_IO_MODULE_1_OUTPUT, 0, cSocket::IO_PORT_1},
    {"IO 2", SOURCE_IO_MODULE_2_INPUT, 0, TARGET_IO_MODULE_2_OUTPUT, 0, cSocket::IO_PORT_2},
    {"SigGen", SOURCE_SIGNAL_GENERATOR, 0, TARGET_NONE, 0, cSocket::NO_LOCATION},
};

struct sChannelType
{
    const char* mWord;
    // kNoStripType stands in two rows; a search by this value finds "Unassigned" first.
    SLONG mStripType;
    UBYTE mSourceType;
    // False refuses the word as the source of a channel line. Output lines do not test it, so
    // "IEM" can feed an output but not an input.
    bool mAcceptedAsInputSource;
};
// ChannelsToUsefulTypes
constexpr sChannelType kChannelTypes[] = {
    {"Unassigned", kNoStripType, SOURCE_MUTED_CHANNEL, true},
    {"Input", INPUT_CHANNEL, SOURCE_INPUT_DIRECT_OUT, false},
    {"Group", MONO_GROUP_CHANNEL, SOURCE_MONO_GROUP, true},
    {"St Group", STEREO_GROUP_CHANNEL, SOURCE_STEREO_GROUP, true},
    {"Aux", MONO_AUX_CHANNEL, SOURCE_MONO_AUX, true},
    {"St Aux", STEREO_AUX_CHANNEL, SOURCE_STEREO_AUX, true},
    {"Main", MAIN_CHANNEL, SOURCE_MAIN, true},
    {"Matrix", MONO_MATRIX_CHANNEL, SOURCE_MONO_MATRIX, true},
    {"St Matrix", STEREO_MATRIX_CHANNEL, SOURCE_STEREO_MATRIX, true},
    {"Wedge", MONO_WEDGE_CHANNEL, SOURCE_WEDGE, false},
    {"IEM", STEREO_IEM_CHANNEL, SOURCE_IEM, false},
    {"FX", MONO_FX_SEND_CHANNEL, kNoSourceType, false},
    {"St FX", STEREO_FX_SEND_CHANNEL, kNoSourceType, false},
    {"FX Return", FX_RETURN_CHANNEL, kNoSourceType, false},
    {"DCA", DCA_CHANNEL, kNoSourceType, false},
    {"PAFL", kNoStripType, SOURCE_PAFL, false},
};

// The file numbers these in pairs with Left or Right, the patching model in single legs.
constexpr UBYTE kStereoSourceTypes[] = {SOURCE_STEREO_GROUP, SOURCE_STEREO_AUX, SOURCE_STEREO_MATRIX, SOURCE_PAFL,
                                        SOURCE_IEM};
// For these the number column is not read, and channel lines leave it empty.
constexpr UBYTE kUnnumberedSourceTypes[] = {SOURCE_MUTED_CHANNEL, SOURCE_SIGNAL_GENERATOR, kNoSourceType};
// Strip types rather than source types: FX sends and returns are stereo strips but have no source
// type.
constexpr SLONG kStereoStripTypes[] = {STEREO_GROUP_CHANNEL,   STEREO_AUX_CHANNEL,    STEREO_FX_SEND_CHANNEL,
                                       STEREO_MATRIX_CHANNEL, FX_RETURN_CHANNEL, STEREO_IEM_CHANNEL};

// Highest number as counted in the file, from 1. A type without a row gets 0, which refuses any
// number; this is how "Unassigned" and "PAFL" are rejected as strips.
struct sStripMaximum
{
    SLONG mStripType;
    int mMaximum;
};
// ChannelStripTypesTMaxNumbers: fixed, whatever the mixer configuration.
constexpr sStripMaximum kStripMaxima[] = {
    {INPUT_CHANNEL, 64},         {MONO_GROUP_CHANNEL, 56},    {STEREO_GROUP_CHANNEL, 28},
    {MONO_AUX_CHANNEL, 56},      {STEREO_AUX_CHANNEL, 28},    {MONO_FX_SEND_CHANNEL, 16},
    {STEREO_FX_SEND_CHANNEL, 16}, {MAIN_CHANNEL, 6},           {MONO_MATRIX_CHANNEL, 56},
    {STEREO_MATRIX_CHANNEL, 28}, {FX_RETURN_CHANNEL, 16},     {DCA_CHANNEL, 16},
    {MONO_WEDGE_CHANNEL, 1},     {STEREO_IEM_CHANNEL, 2},
};

struct sColour
{
    const char* mWord;
    UBYTE mColour;
};
// ColourNamesToUsefulTypes
constexpr sColour kColours[] = {
    {"Off", RGB_LED_OFF},       {"Red", RGB_LED_RED},   {"Green", RGB_LED_GREEN}, {"Magenta", RGB_LED_MAGENTA},
    {"Yellow", RGB_LED_YELLOW}, {"Blue", RGB_LED_BLUE}, {"Cyan", RGB_LED_CYAN},   {"White", RGB_LED_WHITE},
};

struct sVSCPort
{
    const char* mWord;
    // The value stored in the shared sound-check port.
    UBYTE mPort;
};
// VSCLocationsToSocketType
constexpr sVSCPort kVSCPorts[] = {{"IO 1", 0}, {"IO 2", 1}};

constexpr const char* kOn = "On";
constexpr const char* kOff = "Off";
constexpr const char* kLeft = "Left";
constexpr const char* kRight = "Right";
} // namespace cCSVImportProjectDefines
} // namespace CSVImportUtilities
