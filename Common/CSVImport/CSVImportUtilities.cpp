/*
 * Converts words and numbers of the CSV format by linear search through the constant tables.
 * Reading functions take a status by reference and raise it on a bad word while still returning a
 * fallback value, so the caller can carry on and judge the status afterwards. Writing functions
 * return an empty string for an unknown value. Several take the number by reference and rewrite
 * it, to remove a table offset or to turn legs into pairs, so their order in a caller matters.
 */
#include "Common/CSVImport/CSVImportUtilities.h"

#include "Common/CSVImport/CSVImportProjectDefines.h"

#include <QRegularExpression>

namespace CSVImportUtilities
{
namespace D = cCSVImportProjectDefines;
using namespace nCSVImportDefines;

namespace
{
// Lower-cases the table word but not the text: "red" matches, "Red" does not. The text must
// therefore arrive trimmed and in lower case.
bool Matches(const char* word, const QString& text) { return QString::fromLatin1(word).toLower() == text; }

// Returns a pointer into the constant table, or null when no word matches. The array size is
// deduced, so a new row needs no other change.
template <typename Row, size_t N>
const Row* FindWord(const Row (&table)[N], const QString& text)
{
    for (const Row& row : table)
    {
        if (Matches(row.mWord, text))
        {
            return &row;
        }
    }
    return nullptr;
}

template <typename T, size_t N>
bool Contains(const T (&table)[N], T value)
{
    for (T entry : table)
    {
        if (entry == value)
        {
            return true;
        }
    }
    return false;
}

// The first location row of the source type whose offset the number reaches.
const D::sLocation* LocationOfSource(UBYTE sourceType, unsigned number)
{
    for (const D::sLocation& row : D::kLocations)
    {
        // The number must reach the row's offset, or the subtraction made by the callers would
        // wrap below zero.
        if (row.mSourceType == sourceType && unsigned(row.mSourceOffset) <= number)
        {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

// Keeps the worst status seen: raising 6 to 4 changes nothing, so a later, milder error cannot
// hide an earlier one.
void IncreaseStatusErrorLevel(eCSVLineStatus& status, eCSVLineStatus level)
{
    if (status < level)
    {
        status = level;
    }
}

int ToPositiveInt(const QString& text, eCSVLineStatus& status, eCSVLineStatus level)
{
    // The conversion also fails on empty text and on values too large for an int. These return 0
    // as negative numbers do, and callers that count from 1 refuse 0 once more.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0)
    {
        IncreaseStatusErrorLevel(status, level);
        return 0;
    }
    return value;
}

eTriStateBool OnOffToBool(const QString& text, eCSVLineStatus& status, eCSVLineStatus level)
{
    if (Matches(D::kOn, text))
    {
        return TRI_ON;
    }
    if (Matches(D::kOff, text))
    {
        return TRI_OFF;
    }
    // Empty text ends up here too, so a caller for which the field is optional must test for that
    // first.
    IncreaseStatusErrorLevel(status, level);
    return TRI_NOT_GIVEN;
}

QString BoolToOnOff(eTriStateBool value)
{
    switch (value)
    {
    case TRI_OFF:
        return D::kOff;
    case TRI_ON:
        return D::kOn;
    default:
        // A value not given becomes an empty field, which is read back as not given.
        return QString();
    }
}

UBYTE ToRGBColour(const QString& text, eCSVLineStatus& status)
{
    if (const D::sColour* row = FindWord(D::kColours, text))
    {
        return row->mColour;
    }
    // The lowest error level: the rest of the line is still used. An empty colour field raises it
    // as well.
    IncreaseStatusErrorLevel(status, UNKNOWN_COLOUR);
    return D::kNoColour;
}

QString BackLightColourToColourName(UBYTE colour)
{
    for (const D::sColour& row : D::kColours)
    {
        if (row.mColour == colour)
        {
            return row.mWord;
        }
    }
    return QString();
}

SLONG ChannelToChannelStripType(const QString& text, int /*number*/, eCSVLineStatus& status)
{
    // "unassigned" and "pafl" do have rows, so no status is raised for them here. They yield
    // kNoStripType and fail later, when their maximum turns out to be 0.
    if (const D::sChannelType* row = FindWord(D::kChannelTypes, text))
    {
        return row->mStripType;
    }
    IncreaseStatusErrorLevel(status, UNKNOWN_CHANNEL);
    return NO_CHANNEL;
}

QString ChannelStripToChannel(SLONG stripType)
{
    for (const D::sChannelType& row : D::kChannelTypes)
    {
        if (row.mStripType == stripType)
        {
            return row.mWord;
        }
    }
    return QString();
}

int ChannelStripMaximum(SLONG stripType)
{
    for (const D::sStripMaximum& row : D::kStripMaxima)
    {
        if (row.mStripType == stripType)
        {
            return row.mMaximum;
        }
    }
    return 0;
}

void ValidateChannelStripKey(const sChannelStripKey& key, eCSVLineStatus& status)
{
    // The key counts from 0, so with a maximum of 64 the number 63 passes and 64 fails. A strip
    // type without a maximum fails with any number.
    if (key.mChannelStripTypeNumber >= ChannelStripMaximum(key.mChannelStripType))
    {
        IncreaseStatusErrorLevel(status, UNKNOWN_CHANNEL_NUMBER);
    }
}

// Sets offset only for a location word and acceptedAsInput only for a channel word. The caller
// must therefore start them at 0 and true.
UBYTE SourceStringToAudioSourceType(const QString& text, eCSVLineStatus& status, int& offset, bool& acceptedAsInput)
{
    // Locations come first because "unassigned" stands in both tables; it is resolved here and
    // leaves acceptedAsInput untouched.
    if (const D::sLocation* row = FindWord(D::kLocations, text))
    {
        offset = row->mSourceOffset;
        return row->mSourceType;
    }
    const D::sChannelType* row = FindWord(D::kChannelTypes, text);
    if (row != nullptr)
    {
        acceptedAsInput = row->mAcceptedAsInputSource;
    }
    // A known word can still have no source type: "fx" finds its row but is refused like an
    // unknown word.
    if (row == nullptr || row->mSourceType == D::kNoSourceType)
    {
        IncreaseStatusErrorLevel(status, UNKNOWN_SOURCE);
        return D::kNoSourceType;
    }
    return row->mSourceType;
}

cSocket::eSocketLocation SourceStringToSocketLocation(const QString& text)
{
    // Words of the channel table give NO_LOCATION, which tells the caller that there is no preamp
    // socket behind the source.
    const D::sLocation* row = FindWord(D::kLocations, text);
    return row != nullptr ? row->mSocketLocation : cSocket::NO_LOCATION;
}

cSocket::eSocketLocation SourceTypeToSocketLocation(UBYTE sourceType, unsigned& number)
{
    const D::sLocation* row = LocationOfSource(sourceType, number);
    if (row == nullptr)
    {
        return cSocket::NO_LOCATION;
    }
    // Changed only when a row is found; on failure the caller's number stays as it was.
    number -= unsigned(row->mSourceOffset);
    return row->mSocketLocation;
}

QString AudioSourceToLocation(UBYTE sourceType, unsigned& number)
{
    const D::sLocation* row = LocationOfSource(sourceType, number);
    if (row == nullptr)
    {
        return QString();
    }
    number -= unsigned(row->mSourceOffset);
    return row->mWord;
}

QString AudioSourceToChannel(UBYTE sourceType)
{
    // Without this test the search would stop at the first row that has no source type and name a
    // missing source "FX".
    if (sourceType == D::kNoSourceType)
    {
        return QString();
    }
    for (const D::sChannelType& row : D::kChannelTypes)
    {
        if (row.mSourceType == sourceType)
        {
            return row.mWord;
        }
    }
    return QString();
}

QString AudioSourceToSourceString(UBYTE sourceType, unsigned& number)
{
    // This call may already have reduced the number. The fallback to the channel table leaves the
    // number alone.
    const QString location = AudioSourceToLocation(sourceType, number);
    return location.isEmpty() ? AudioSourceToChannel(sourceType) : location;
}

UBYTE LocationToAudioTargetType(const QString& text, eCSVLineStatus& status, int& offset)
{
    if (const D::sLocation* row = FindWord(D::kLocations, text))
    {
        offset = row->mTargetOffset;
        return row->mTargetType;
    }
    // Status 10 makes the whole line inert, since a patch without a target has no meaning.
    IncreaseStatusErrorLevel(status, UNKNOWN_TARGET);
    return NUMBER_OF_AUDIO_TARGET_TYPES;
}

QString AudioTargetToLocation(UBYTE targetType, unsigned& number)
{
    for (const D::sLocation& row : D::kLocations)
    {
        // TARGET_NONE stands in more than one row, and the first of them gives "Unassigned".
        if (row.mTargetType == targetType && unsigned(row.mTargetOffset) <= number)
        {
            number -= unsigned(row.mTargetOffset);
            return row.mWord;
        }
    }
    return QString();
}

UBYTE LocationToVSCSocketLocation(const QString& text, eCSVLineStatus& status)
{
    if (const D::sVSCPort* row = FindWord(D::kVSCPorts, text))
    {
        return row->mPort;
    }
    IncreaseStatusErrorLevel(status, UNKNOWN_VSC_LOCATION);
    // The port stays "not set" after an unknown word, so a later row can still supply it.
    return D::kNoVSCPort;
}

QString VSCLocationToLocationString(UBYTE port)
{
    for (const D::sVSCPort& row : D::kVSCPorts)
    {
        if (row.mPort == port)
        {
            return row.mWord;
        }
    }
    return QString();
}

bool IsStereoSourceType(UBYTE sourceType) { return Contains(D::kStereoSourceTypes, sourceType); }

// Pair 2 becomes leg 3 for left and leg 4 for right. The number must be at least 1, because 0 with
// left would wrap around in unsigned arithmetic; ReadSourceNumber refuses 0 before it calls this.
void ToStereo(const QString& text, UBYTE sourceType, unsigned& number, eCSVLineStatus& status)
{
    if (!IsStereoSourceType(sourceType))
    {
        return;
    }
    const bool right = Matches(D::kRight, text);
    if (!right && !Matches(D::kLeft, text))
    {
        // An empty or unknown side raises the status to 3 and counts as left.
        IncreaseStatusErrorLevel(status, INVALID_LR_SOURCE);
    }
    number = right ? 2 * number : 2 * number - 1;
}

QString FromStereo(UBYTE sourceType, unsigned& number)
{
    if (!IsStereoSourceType(sourceType))
    {
        return QString();
    }
    // The side must be taken before the halving, which loses it: leg 3 is the right side of pair
    // 1.
    const bool right = (number % 2) != 0;
    number /= 2;
    return right ? D::kRight : D::kLeft;
}

bool IgnoreSourceNumber(UBYTE sourceType) { return Contains(D::kUnnumberedSourceTypes, sourceType); }

bool ChannelStripTypeIsStereo(SLONG stripType) { return Contains(D::kStereoStripTypes, stripType); }

void ValidateGainRange(UWORD gain, eCSVLineStatus& status)
{
    // The gain is in steps of 1/256 dB with 0x8000 for 0 dB. The limits are 5 dB (5 * 256 + 0x8000
    // = 0x8500) and 60 dB (0xBC00).
    if (gain < 0x8500 || gain > 0xBC00)
    {
        IncreaseStatusErrorLevel(status, INVALID_PREAMP_DATA);
    }
}

bool IgnoreLine(const QString& line)
{
    // Skips comment lines, with or without leading spaces, and lines whose first character is a
    // comma. The match is tied to the start of the line only, so fields after an empty first one
    // do not save it. The expression is built once, on first use.
    static const QRegularExpression kIgnore(QStringLiteral("^ *#.*|^(,+ *)+"));
    return kIgnore.match(line, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption).hasMatch();
}

void SectionHeaderToType(const QString& text, eCSVSections& section)
{
    // The section is left alone when the word is no header. ParseLine compares the section before
    // and after to tell a header from data.
    if (const D::sSection* row = FindWord(D::kSections, text))
    {
        section = row->mSection;
    }
}

QString TypeToSectionHeader(eCSVSections section)
{
    for (const D::sSection& row : D::kSections)
    {
        if (row.mSection == section)
        {
            return row.mWord;
        }
    }
    return QString();
}

void GetVersionLineAsList(QStringList& list)
{
    list << D::kVersionWord << D::kVersionText;
}

void GetSecionHeaderAsList(QStringList& list, eCSVSections section) { list << TypeToSectionHeader(section); }

void PadList(QStringList& list, int count)
{
    // Adds fields only; a list that is already longer is not cut.
    while (list.size() < count)
    {
        list << QString();
    }
}

QList<SLONG> GetChannelTypeList()
{
    QList<SLONG> types;
    for (const D::sChannelType& row : D::kChannelTypes)
    {
        // One entry per table row, so kNoStripType comes twice, for "Unassigned" and "PAFL".
        types << row.mStripType;
    }
    return types;
}

QList<UBYTE> GetAudioTargetList()
{
    QList<UBYTE> types;
    for (const D::sLocation& row : D::kLocations)
    {
        // Drops repeats only when they follow each other, so rows that share a target type must
        // stay together in the table.
        if (row.mTargetType != TARGET_NONE && (types.isEmpty() || types.last() != row.mTargetType))
        {
            types << row.mTargetType;
        }
    }
    return types;
}
} // namespace CSVImportUtilities
