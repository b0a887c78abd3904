/*
 * Reads a configuration CSV file into line objects and applies them on request, or collects line
 * objects from the manager and writes them out. An import parses inside the constructor and sends
 * nothing until ApplyChanges; an export collects in the constructor and writes from a timer. Both
 * then poll the manager until it is no longer busy and end with fileComplete. While parsing, one
 * status per line gathers errors: later steps run only while it is 8 or lower, and FATAL stops the
 * reading. The sound-check port is static state, set during a run and cleared by the destructor.
 */
#include "Common/CSVImport/ConfigCSVFile.h"

#include "Common/CSVImport/CSVDataLines.h"
#include "Common/CSVImport/CSVImportProjectDefines.h"
#include "Common/CSVImport/CSVImportUtilities.h"
#include "Common/CSVImport/ImportDataManager.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoints.h"
#include "JVNet/Core/Trace.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

using namespace nCSVImportDefines;
namespace U = CSVImportUtilities;
namespace D = CSVImportUtilities::cCSVImportProjectDefines;

namespace
{
// From here a channel row holds source word, number, side, gain, pad and phantom, in columns 4 to
// 9.
constexpr int kChannelSourceColumn = 4;

bool IsDataSection(eCSVSections section)
{
    return section == CSV_SECTION_CHANNELS || section == CSV_SECTION_OUTPUTS ||
           section == CSV_SECTION_VIRTUAL_SOUND_CHECK;
}

// Takes the list by value because it is padded here: a header of one word becomes a row with 27
// commas. Nothing is quoted, so the fields themselves must be free of commas.
void WriteFields(QTextStream& stream, QStringList fields)
{
    U::PadList(fields, D::kFieldsPerLine);
    stream << fields.join(QLatin1Char(',')) << '\n';
}
} // namespace

cConfigCSVFile::cConfigCSVFile(QObject* parent, QString path, cImportDataManager* manager, bool import)
    : QObject(parent)
    , mPath(std::move(path))
    , mImport(import)
    , mFieldCount(D::kFieldsPerLine)
    , mManager(manager)
{
    if (mImport)
    {
        // Must exist before ParseFile, which checks names with it; without a validator names are
        // taken unchecked.
        mNameValidator = std::make_unique<cCharSetValidator>(nCharSets::NO_BKWD_SLASH, D::kMaximumNameLength);
        ParseFile();
        // No timer is started on import; ApplyChanges does that once the user's lines are sent.
        return;
    }
    if (mManager != nullptr)
    {
        // The order of these three calls is the order of sections in the file, because the writer
        // starts a new header whenever the section changes.
        mManager->AddChannelDataToObjectModel(&mParsedData, this);
        mManager->AddOutputDataToObjectModel(&mParsedData, this);
        mManager->AddVirtualSoundCheckToDataToObjectModel(&mParsedData, this);
        // Needed before writing, since sound-check lines take their port column from this static
        // value.
        cVirtualSoundCheckLine::mIOPort = mManager->GetVirtualSoundCheckPort();
    }
    // The delay gives the creator time to connect to fileComplete, which could not be heard from
    // within the constructor. As this object is the context, the call is dropped if it is
    // destroyed first.
    QTimer::singleShot(kPollMilliseconds, this, &cConfigCSVFile::PollNetObject);
}

// The next import takes a port from its rows only while none is set, so a value left behind would
// win over the one in that file. Two file objects alive at once share this value.
cConfigCSVFile::~cConfigCSVFile() { cVirtualSoundCheckLine::mIOPort = D::kNoVSCPort; }

// ---------------------------------------------------------------- reading

void cConfigCSVFile::ParseFile()
{
    QFile file(mPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        // Leaves the data empty and mFilteredData unset.
        DEBUG_ERR_TRACE("Unable to open file: %s", mPath.toLocal8Bit().constData());
        return;
    }
    QTextStream stream(&file);
    // Set before the first read, so that names outside ASCII are decoded correctly on any system.
    stream.setCodec("UTF-8");
    while (!stream.atEnd())
    {
        const QString line = stream.readLine();
        // A fresh status per line: an error in one row does not affect the next.
        eCSVLineStatus status = OK;
        if (!U::IgnoreLine(line))
        {
            ParseLine(line, status);
        }
        // Skipped lines count too, so the number stored with an error fits the position in the
        // file. It rises after parsing, so a line is recorded with the count of lines before it.
        ++mLineCounter;
        // FATAL comes from the version check alone; other errors spoil their own line and the
        // reading goes on.
        if (status >= FATAL)
        {
            break;
        }
    }
    file.close();
    // Built after the last row is in. It refers to mParsedData, which must outlive it.
    mFilteredData = std::make_unique<tCSVLineFilterModel>(&mParsedData, nullptr);
}

bool cConfigCSVFile::IsTextField(int column) const
{
    // Column 2 of a channel row is the name, which keeps its case and spaces. The other columns
    // are keywords or numbers.
    return column == 2 && mCurrentSection == CSV_SECTION_CHANNELS;
}

void cConfigCSVFile::ParseLine(const QString& line, eCSVLineStatus& status)
{
    // A line of more fields than a line may have is refused before it is split, so that a long
    // one costs no list of all its fields; the version line is read from its first two.
    const bool tooMany = line.count(QLatin1Char(',')) >= mFieldCount;
    // With a limit of 28, 27 commas make 28 fields and pass; 28 commas are refused. Before the
    // version is known a long line is let through.
    if (tooMany && mCurrentSection != CSV_SECTION_NONE)
    {
        // Status 9 makes the row inert, but it is still listed for the user.
        U::IncreaseStatusErrorLevel(status, UNKNOWN);
        mParsedData.append(new cGenericError(this, mCurrentSection, status, mLineCounter,
                                             QStringLiteral("Line has too many fields (skipping...)")));
        return;
    }
    // Empty parts are kept because a field is known by its position alone.
    QStringList fields = (tooMany ? line.section(QLatin1Char(','), 0, 1) : line).split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (int column = 0; column < fields.size(); ++column)
    {
        if (!IsTextField(column))
        {
            fields[column] = fields[column].trimmed().toLower();
        }
    }
    if (fields.isEmpty())
    {
        DEBUG_ERR_TRACE("Value List Empty at line %d", mLineCounter);
        return;
    }
    // The first line that is not skipped must be the version line; anything else ends the import.
    if (mCurrentSection == CSV_SECTION_NONE)
    {
        ValidateSetVersion(fields, status);
        return;
    }
    // Lets the validators read columns up to 9 without testing the size. It comes after the
    // version check, which relies on the true number of fields.
    U::PadList(fields, mFieldCount);
    const eCSVSections before = mCurrentSection;
    U::SectionHeaderToType(fields.at(0), mCurrentSection);
    // A changed section means that this line was a header. Rows between the version line and the
    // first data header are dropped without a message.
    if (mCurrentSection != before || !IsDataSection(mCurrentSection))
    {
        return;
    }
    switch (mCurrentSection)
    {
    case CSV_SECTION_CHANNELS:
        ValidateSetChannelLine(fields, status);
        break;
    case CSV_SECTION_OUTPUTS:
        ValidateSetOuputPatchLine(fields, status);
        break;
    default:
        ValidateSetVirtualSoundCheck(fields, status);
        break;
    }
}

bool cConfigCSVFile::ValidateSetVersion(const QStringList& fields, eCSVLineStatus& status)
{
    const QString versionWord = QString::fromLatin1(D::kVersionWord).toLower();
    // The fields are already in lower case, so the constant has to be lowered as well.
    if (fields.size() < 2 || fields.at(0) != versionWord)
    {
        DEBUG_ERR_TRACE("Failed to get version at Line: %d", mLineCounter);
        U::IncreaseStatusErrorLevel(status, FATAL);
        // The failed line is kept with its FATAL status, so the user can see why nothing else was
        // read.
        mParsedData.append(new cVersionLine(this, status, mLineCounter, QString()));
        return false;
    }
    mCurrentSection = CSV_SECTION_VERSION;
    if (fields.at(1) == QString::fromLatin1(D::kVersionText).toLower())
    {
        mFieldCount = D::kFieldsPerLine;
    }
    else
    {
        // The row is still appended below with the version text that was found.
        U::IncreaseStatusErrorLevel(status, FATAL);
    }
    mParsedData.append(new cVersionLine(this, status, mLineCounter, fields.at(1)));
    return status < FATAL;
}

int cConfigCSVFile::SourcePoints(UBYTE sourceType) const
{
    // The manager's counts take precedence; the general ones allow a file to be checked without a
    // manager.
    return mManager != nullptr ? mManager->GetNumberOfAudioSourcePoints(sourceType)
                               : nAudioSendReceivePoints::GetNumberOfSendPoints(sourceType);
}

int cConfigCSVFile::TargetPoints(UBYTE targetType) const
{
    return mManager != nullptr ? mManager->GetNumberOfAudioTargetPoints(targetType)
                               : nAudioSendReceivePoints::GetNumberOfReceivePoints(targetType);
}

// ---------------------------------------------------------------- channels

void cConfigCSVFile::ValidateSetChannelLine(const QStringList& fields, eCSVLineStatus& status)
{
    // A bad number raises the status to 13, which skips the remaining steps. The line is still
    // created and listed, with default values.
    const int number = U::ToPositiveInt(fields.at(1), status, UNKNOWN_CHANNEL_NUMBER);
    sChannelStripKey key;
    if (status <= UNKNOWN_SOURCE_NUMBER)
    {
        key.mChannelStripType = eChannelStripType(U::ChannelToChannelStripType(fields.at(0), number, status));
    }
    if (status <= UNKNOWN_SOURCE_NUMBER)
    {
        const int maximum = U::ChannelStripMaximum(key.mChannelStripType);
        // A maximum of 0 refuses strip words that name no real strip. Numbers run from 1 to the
        // maximum: "Input,64" passes and is stored as 63.
        if (maximum == 0 || number < 1 || number > maximum)
        {
            U::IncreaseStatusErrorLevel(status, UNKNOWN_CHANNEL_NUMBER);
        }
        else
        {
            key.mChannelStripTypeNumber = UBYTE(number - 1);
        }
    }
    QString name = fields.at(2);
    if (status <= UNKNOWN_SOURCE_NUMBER)
    {
        bool unchanged = true;
        // Strip reports through unchanged whether it had to alter the name. If so, the altered
        // name is used and status 2 records it.
        const QString kept = mNameValidator != nullptr ? mNameValidator->Strip(name, unchanged) : name;
        if (!unchanged)
        {
            U::IncreaseStatusErrorLevel(status, INVALID_CH_NAME);
            name = kept;
        }
    }
    UBYTE colour = D::kNoColour;
    if (status <= UNKNOWN_SOURCE_NUMBER)
    {
        colour = U::ToRGBColour(fields.at(3), status);
    }
    // Created before the source columns are read, because the next step stores the source in it.
    // It starts with no source.
    auto* line = new cChannelLine(this, status, mLineCounter, key, name, colour,
                                  MakeAudioSource(D::kNoSourceType, 0));
    // An empty source column is no error: the row then changes only name and colour.
    if (status <= UNKNOWN_SOURCE_NUMBER && !fields.at(kChannelSourceColumn).isEmpty())
    {
        ValidateSetSourceData(fields, kChannelSourceColumn, 0, line, status);
    }
    // Brings in errors found in the source columns, which came after the line was given its
    // status.
    line->IncreaseDataStatusLevel(status);
    mParsedData.append(line);
}

// Returns the source number counted from 1, as a leg for stereo types, or 0 when it is out of
// range. The level lets the caller decide how much a bad number spoils: 8 keeps a channel's name
// and colour, 13 drops an output line.
unsigned cConfigCSVFile::ReadSourceNumber(const QStringList& fields, int firstColumn, UBYTE sourceType, int offset,
                                          eCSVLineStatus& status, eCSVLineStatus level)
{
    const int read = U::ToPositiveInt(fields.at(firstColumn + 1), status, level);
    // The file counts a stereo type's pairs, the patching model its legs.
    const int points = SourcePoints(sourceType);
    // With 56 legs there are 28 pairs. "St Group,28,Right" passes, as 27 is below 28, and becomes
    // leg 56.
    const int numbers = U::IsStereoSourceType(sourceType) ? points / 2 : points;
    const int value = read + offset;
    // Also catches the 0 that a failed conversion returns.
    if (value < 1 || value - 1 >= numbers)
    {
        U::IncreaseStatusErrorLevel(status, level);
        return 0;
    }
    unsigned leg = unsigned(value);
    if (status <= UNKNOWN_SOURCE_NUMBER)
    {
        U::ToStereo(fields.at(firstColumn + 2), sourceType, leg, status);
    }
    return leg;
}

void cConfigCSVFile::ValidateSetSourceData(const QStringList& fields, int firstColumn, int /*sourceIndex*/,
                                           cChannelLine* line, eCSVLineStatus& status)
{
    const QString& word = fields.at(firstColumn);
    int offset = 0;
    bool accepted = true;
    const UBYTE type = U::SourceStringToAudioSourceType(word, status, offset, accepted);
    // The type itself may be valid; it is only not allowed as the source of an input, as with
    // "wedge".
    if (!accepted)
    {
        U::IncreaseStatusErrorLevel(status, UNKNOWN_SOURCE);
    }
    const cSocket::eSocketLocation location = U::SourceStringToSocketLocation(word);
    // Stays 1 for sources without a number, so that they are stored as number 0.
    unsigned value = 1;
    UWORD socket = 0;
    if (!U::IgnoreSourceNumber(type))
    {
        // Read separately for the preamp, whose socket is the printed number without the table
        // offset or the stereo conversion.
        const int read = U::ToPositiveInt(fields.at(firstColumn + 1), status, UNKNOWN_SOURCE_NUMBER);
        value = ReadSourceNumber(fields, firstColumn, type, offset, status, UNKNOWN_SOURCE_NUMBER);
        socket = read > 0 ? UWORD(read - 1) : 0;
    }
    if (status <= UNKNOWN_SOURCE_NUMBER)
    {
        ReadPreampData(fields, firstColumn, location, socket, status);
    }
    // The source is stored even after an error, and the status decides whether it is sent. A
    // failed number of 0 must not be decremented, as it would wrap.
    line->SetSource(MakeAudioSource(type, UWORD(value > 0 ? value - 1 : 0)));
}

void cConfigCSVFile::ReadPreampData(const QStringList& fields, int firstColumn, cSocket::eSocketLocation location,
                                    UWORD socket, eCSVLineStatus& status)
{
    UWORD gain = 0;
    const QString& gainText = fields.at(firstColumn + 3);
    if (!gainText.isEmpty())
    {
        // A status of its own, because the line's may already be above OK for an unrelated reason
        // such as an unknown colour.
        eCSVLineStatus gainStatus = OK;
        const int decibels = U::ToPositiveInt(gainText, gainStatus, INVALID_PREAMP_DATA);
        if (gainStatus != OK || decibels < 5 || decibels > 60)
        {
            U::IncreaseStatusErrorLevel(status, INVALID_PREAMP_DATA);
        }
        else
        {
            // The manager's gain counts 1/256 dB from 0x8000: 30 dB becomes 30 * 256 + 32768 =
            // 40448. An accepted gain is therefore never 0, which is free to mean "not given".
            gain = UWORD(decibels * 256 + 0x8000);
        }
    }
    eTriStateBool switches[2] = {TRI_NOT_GIVEN, TRI_NOT_GIVEN};
    for (int i = 0; i < 2; ++i)
    {
        const QString& text = fields.at(firstColumn + 4 + i);
        // Empty switch fields are legal and stay "not given".
        if (status <= UNKNOWN_SOURCE_NUMBER && !text.isEmpty())
        {
            switches[i] = U::OnOffToBool(text, status, INVALID_PREAMP_DATA);
        }
    }
    const bool given = gain != 0 || switches[0] != TRI_NOT_GIVEN || switches[1] != TRI_NOT_GIVEN;
    // From status 4 upwards nothing is stored, so one bad preamp field drops the other two as
    // well.
    if (!given || location == cSocket::NO_LOCATION || status > INVALID_LR_SOURCE || mManager == nullptr)
    {
        return;
    }
    sPreampValues values;
    values.mGain = gain;
    values.mPad = switches[0];
    values.mPhantom = switches[1];
    const auto result = mManager->InsertSocketIntoMap(location, socket, gain, switches[0], switches[1]);
    // Several rows may name the same socket as long as their values agree. A difference raises
    // status 6, at which the line's own patch is still sent.
    if (result.mHasEntry && !result.mInserted && result.mValues != values)
    {
        U::IncreaseStatusErrorLevel(status, DUPLICATE_PREAMP_DATA);
    }
}

// ---------------------------------------------------------------- outputs and virtual sound check

void cConfigCSVFile::ValidateSetOuputPatchLine(const QStringList& fields, eCSVLineStatus& status)
{
    sAudioTarget target;
    sAudioSource source = MakeAudioSource(D::kNoSourceType, 0);
    int offset = 0;
    target.mTargetType = U::LocationToAudioTargetType(fields.at(0), status, offset);
    if (status <= UNKNOWN_SOURCE_NUMBER)
    {
        const int number = U::ToPositiveInt(fields.at(1), status, UNKNOWN_TARGET_NUMBER);
        const int value = number + offset;
        // As with sources, the range is checked after the offset is added, against the target
        // type's own count.
        if (value < 1 || value - 1 >= TargetPoints(target.mTargetType))
        {
            U::IncreaseStatusErrorLevel(status, UNKNOWN_TARGET_NUMBER);
        }
        else
        {
            target.mTargetNumber = UWORD(value - 1);
        }
    }
    if (status <= UNKNOWN_SOURCE_NUMBER)
    {
        int sourceOffset = 0;
        // Filled by the call but not tested: sources barred from inputs are allowed on outputs.
        bool accepted = true;
        const UBYTE type = U::SourceStringToAudioSourceType(fields.at(2), status, sourceOffset, accepted);
        unsigned value = 1;
        if (status <= UNKNOWN_SOURCE_NUMBER && !U::IgnoreSourceNumber(type))
        {
            // Source word, number and side stand in columns 2 to 4 here. Level 13 makes the line
            // inert.
            value = ReadSourceNumber(fields, 2, type, sourceOffset, status, UNKNOWN_CHANNEL_NUMBER);
        }
        source = MakeAudioSource(type, UWORD(value > 0 ? value - 1 : 0));
    }
    mParsedData.append(new cOutputLine(this, status, mLineCounter, target, source));
}

void cConfigCSVFile::ValidateSetVirtualSoundCheck(const QStringList& fields, eCSVLineStatus& status)
{
    const int channel = U::ToPositiveInt(fields.at(0), status, UNKNOWN_CHANNEL_NUMBER);
    if (status <= UNKNOWN_SOURCE_NUMBER && (channel < 1 || channel > D::kMaximumInputChannel))
    {
        U::IncreaseStatusErrorLevel(status, UNKNOWN_CHANNEL_NUMBER);
    }
    int socket = 0;
    if (status <= UNKNOWN_SOURCE_NUMBER)
    {
        socket = U::ToPositiveInt(fields.at(1), status, UNKNOWN_CHANNEL_NUMBER);
        if (status <= UNKNOWN_SOURCE_NUMBER && (socket < 1 || socket > D::kVirtualSoundCheckSockets))
        {
            // Status 8 spares the port, which ApplyData still sends, while text that is no number
            // raises 13 and silences the whole line.
            U::IncreaseStatusErrorLevel(status, UNKNOWN_SOURCE_NUMBER);
        }
    }
    // The first valid port in the file counts for all rows. Once it is set, later port words are
    // neither compared nor checked.
    if (status <= UNKNOWN_SOURCE_NUMBER && cVirtualSoundCheckLine::mIOPort == D::kNoVSCPort &&
        !fields.at(2).isEmpty())
    {
        cVirtualSoundCheckLine::mIOPort = U::LocationToVSCSocketLocation(fields.at(2), status);
    }
    mParsedData.append(new cVirtualSoundCheckLine(this, status, mLineCounter, UWORD(channel > 0 ? channel - 1 : 0),
                                                  UWORD(socket > 0 ? socket - 1 : 0)));
}

// ---------------------------------------------------------------- applying and writing

void cConfigCSVFile::ApplyChanges()
{
    // Rows are applied in file order, so a later row for the same strip or output is sent last.
    // Inert rows are passed over by their own ApplyData, which also copes with a null manager.
    for (int row = 0; row < mParsedData.size(); ++row)
    {
        mParsedData.at(row)->ApplyData(mManager);
    }
    if (mManager != nullptr)
    {
        // Started once the patches of all rows have been sent.
        mManager->PreampManager().StartSeeking(true);
    }
    QTimer::singleShot(kPollMilliseconds, this, &cConfigCSVFile::PollNetObject);
}

void cConfigCSVFile::PollNetObject()
{
    // Re-arms a single shot instead of blocking, so the GUI thread stays free while the manager
    // works.
    if (mManager != nullptr && mManager->Busy())
    {
        QTimer::singleShot(kPollMilliseconds, this, &cConfigCSVFile::PollNetObject);
        return;
    }
    if (!mImport)
    {
        if (mManager != nullptr)
        {
            // Done after the wait and before writing, since the preamp columns are taken from the
            // channel lines.
            mManager->AddPreampDataToChannelData(&mParsedData, this);
        }
        mWritten = WriteFile();
    }
    // Emitted once per run, also without a manager. An import does not touch mWritten, so the flag
    // has meaning for exports only.
    emit fileComplete(mWritten);
}

bool cConfigCSVFile::WriteFile()
{
    QList<const cCSVDataLineBase*> lines;
    for (int row = 0; row < mParsedData.size(); ++row)
    {
        lines << mParsedData.at(row);
    }
    return WriteLines(mPath, lines);
}

bool cConfigCSVFile::WriteLines(const QString& path, const QList<const cCSVDataLineBase*>& lines)
{
    // Written beside the old file and put in its place only when whole: a failed export keeps it.
    QSaveFile file(path);
    // In a folder that takes no new file, the file is written in place as before.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Unable to open file: %s", path.toLocal8Bit().constData());
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    eCSVSections current = CSV_SECTION_NONE;
    for (const cCSVDataLineBase* line : lines)
    {
        // The version row is written together with the first line; an empty list therefore gives a
        // file without any content.
        if (current == CSV_SECTION_NONE)
        {
            QStringList version;
            U::GetVersionLineAsList(version);
            WriteFields(stream, version);
            current = CSV_SECTION_VERSION;
        }
        // Lines must arrive grouped by section, or a header is repeated at each change.
        if (line->Section() != current)
        {
            current = line->Section();
            QStringList header;
            U::GetSecionHeaderAsList(header, current);
            WriteFields(stream, header);
        }
        QStringList fields;
        line->GetLineAsList(fields);
        WriteFields(stream, fields);
    }
    // The stream buffers its text, so a full disk may show only here. The test below would miss it
    // without the flush.
    stream.flush();
    const bool whole = stream.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    if (!whole)
    {
        file.cancelWriting();
    }
    // commit also runs after a cancel: it then discards the temporary file and returns false.
    const bool written = file.commit() && whole;
    if (!written)
    {
        DEBUG_ERR_TRACE("Unable to write file: %s", path.toLocal8Bit().constData());
    }
    return written;
}
