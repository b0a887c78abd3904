/*
 * Turns the lines of a configuration CSV file into calls on the import manager, and back into text
 * fields for writing. On import the parser fills a line object and sets its status, and ApplyData
 * compares that status with fixed limits to decide how much is sent. On export GetLineAsList gives
 * the fields in the column order that the parser reads. Numbers are held from 0 and written from
 * 1. The virtual sound-check port is one static value that these lines share.
 */
#include "Common/CSVImport/CSVDataLines.h"

#include "Common/CSVImport/CSVImportProjectDefines.h"
#include "Common/CSVImport/CSVImportUtilities.h"
#include "Common/CSVImport/ImportDataManager.h"

using namespace nCSVImportDefines;
namespace U = CSVImportUtilities;

// Starts as not set, which lets the first port word read from a file be taken.
UBYTE cVirtualSoundCheckLine::mIOPort = CSVImportUtilities::cCSVImportProjectDefines::kNoVSCPort;

namespace
{
// A name written into a field must not carry the field separator.
QString WritableName(const QString& name)
{
    // Fields are joined with bare commas and split again without quoting, so a name such as
    // "Vox,1" would shift the later columns by one. It is written as "Vox1".
    QString written = name;
    written.remove(QLatin1Char(','));
    return written;
}
} // namespace

// ---------------------------------------------------------------- version and error lines

cVersionLine::cVersionLine(QObject* parent, eCSVLineStatus status, int lineIndex, const QString& text)
    : cCSVDataLineBase(parent, CSV_SECTION_VERSION, status, lineIndex)
    , mText(text)
{
}

QString cVersionLine::summary() const
{
    return LinePrefix() + DataTypeAsQString() + QStringLiteral(" Version: ") + mText.toLower() + QLatin1Char(' ') +
           StatusAsQString();
}

cGenericError::cGenericError(QObject* parent, eCSVSections section, eCSVLineStatus status, int lineIndex,
                             const QString& text)
    : cCSVDataLineBase(parent, section, status, lineIndex)
    , mText(text)
{
}

QString cGenericError::summary() const
{
    return LinePrefix() + QStringLiteral(" Info: ") + mText + QLatin1Char(' ') + StatusAsQString();
}

// ---------------------------------------------------------------- channel line

cChannelLine::cChannelLine(QObject* parent, eCSVLineStatus status, int lineIndex, const sChannelStripKey& key,
                           const QString& name, UBYTE colour, const sAudioSource& source)
    : cCSVDataLineBase(parent, CSV_SECTION_CHANNELS, status, lineIndex)
    , mKey(key)
    , mName(name)
    , mColour(colour)
    , mSource(source)
{
}

QString cChannelLine::summary() const { return LinePrefix() + DataTypeAsQString() + QLatin1Char(' ') + StatusAsQString(); }

void cChannelLine::GetLineAsList(QStringList& list) const
{
    list << U::ChannelStripToChannel(mKey.mChannelStripType) << QString::number(mKey.mChannelStripTypeNumber + 1)
         << WritableName(mName) << U::BackLightColourToColourName(mColour);
    // A copy, because the next two conversions change it: the first subtracts the location's
    // offset, the second turns a leg into its pair. Stereo group leg 3 becomes pair 1 and is
    // written as 2, Right.
    unsigned number = mSource.mSourceNumber;
    list << U::AudioSourceToSourceString(mSource.mSourceType, number);
    const QString leg = U::FromStereo(mSource.mSourceType, number);
    list << (U::IgnoreSourceNumber(mSource.mSourceType) ? QString() : QString::number(number + 1)) << leg;
    // Both branches add three fields, so the row keeps its shape when no preamp value is known.
    if (mPreamp.mGain != 0 || mPreamp.mPad != TRI_NOT_GIVEN || mPreamp.mPhantom != TRI_NOT_GIVEN)
    {
        list << QString::number(mPreamp.mGain) << U::BoolToOnOff(mPreamp.mPad) << U::BoolToOnOff(mPreamp.mPhantom);
    }
    else
    {
        list << QString() << QString() << QString();
    }
}

void cChannelLine::ApplyData(cImportDataManager* manager)
{
    // Above 8 the strip itself could not be identified, so not even the name and colour are sent.
    if (manager == nullptr || Status() > UNKNOWN_SOURCE_NUMBER)
    {
        return;
    }
    manager->SendNameColourData(mKey, mName, eRGBLEDColours(mColour));
    // Statuses 7 and 8 mean that the source could not be read, and an empty source column leaves
    // kNoSourceType. The name and colour have gone out by now, but no patch follows.
    if (Status() > DUPLICATE_PREAMP_DATA || mSource.mSourceType == U::cCSVImportProjectDefines::kNoSourceType)
    {
        return;
    }
    bool overwritten = false;
    manager->SendChannelInputPatch(mKey, mSource, 0, overwritten);
    if (overwritten)
    {
        // Raised after the sending, since 16 lies above both limits tested earlier in this method.
        IncreaseDataStatusLevel(PREAMP_DATA_OVERWRITTEN);
    }
}

// ---------------------------------------------------------------- output line

cOutputLine::cOutputLine(QObject* parent, eCSVLineStatus status, int lineIndex, const sAudioTarget& target,
                         const sAudioSource& source)
    : cCSVDataLineBase(parent, CSV_SECTION_OUTPUTS, status, lineIndex)
    , mTarget(target)
    , mSource(source)
{
}

QString cOutputLine::summary() const { return LinePrefix() + DataTypeAsQString() + QLatin1Char(' ') + StatusAsQString(); }

void cOutputLine::GetLineAsList(QStringList& list) const
{
    // Converted before the number is written, as the location lookup subtracts the offset of its
    // table row.
    unsigned target = mTarget.mTargetNumber;
    list << U::AudioTargetToLocation(mTarget.mTargetType, target);
    list << QString::number(target + 1);
    unsigned number = mSource.mSourceNumber;
    list << U::AudioSourceToSourceString(mSource.mSourceType, number);
    const QString leg = U::FromStereo(mSource.mSourceType, number);
    list << QString::number(number + 1) << leg;
}

void cOutputLine::ApplyData(cImportDataManager* manager)
{
    // This line has nothing to send but its patch, so a source error of 7 or 8 stops it entirely.
    if (manager != nullptr && Status() <= DUPLICATE_PREAMP_DATA)
    {
        manager->SendOuputPatch(mTarget, mSource);
    }
}

// ---------------------------------------------------------------- virtual sound-check line

cVirtualSoundCheckLine::cVirtualSoundCheckLine(QObject* parent, eCSVLineStatus status, int lineIndex, UWORD channel,
                                               UWORD socket)
    : cCSVDataLineBase(parent, CSV_SECTION_VIRTUAL_SOUND_CHECK, status, lineIndex)
    , mChannel(channel)
    , mSocket(socket)
{
}

QString cVirtualSoundCheckLine::summary() const
{
    return LinePrefix() + DataTypeAsQString() + QLatin1Char(' ') + StatusAsQString();
}

void cVirtualSoundCheckLine::GetLineAsList(QStringList& list) const
{
    // The port column repeats the shared value on each row and is empty while the port is 255.
    list << QString::number(mChannel + 1) << QString::number(mSocket + 1) << U::VSCLocationToLocationString(mIOPort);
}

void cVirtualSoundCheckLine::ApplyData(cImportDataManager* manager)
{
    if (manager == nullptr || Status() > UNKNOWN_SOURCE_NUMBER)
    {
        return;
    }
    // A socket out of range gives status 8: the port is still sent, the patch is not. Parsing is
    // finished by now, so rows above the one that named the port send it too.
    manager->SendVirtualSoundCheckPort(mIOPort);
    if (Status() <= DUPLICATE_PREAMP_DATA)
    {
        manager->SendVirtualSoundCheckPatch(mChannel, mSocket);
    }
}
