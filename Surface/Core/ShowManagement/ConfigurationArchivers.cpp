// The state files kept from the stage-box discovery object: the mixer and input
// configurations and the MIDI channel.
#include "Surface/Core/ShowManagement/InputConfigurationArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MIDISettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MixConfigurationArchiverRestorer.h"

#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QBuffer>
#include <QFile>
#include <QTextStream>

namespace
{
// The mixer configuration file is 13 bytes; anything far longer is not one.
constexpr qint64 kMixConfigReadLimit = 256;

QString ShowFile(const QDir& showFolder, const char* subFolder, const char* fileName)
{
    return showFolder.absolutePath() + "/" + subFolder + "/" + fileName;
}

// The show's file in its sub-folder, opened in memory for the show files' disk worker, which makes
// the sub-folder and writes the file (tracing what fails) once file is destroyed.
bool OpenForArchive(nShowFileWriter::cPendingFile& file, const QDir& showFolder, const char* subFolder,
                    const char* fileName, QIODevice::OpenMode mode)
{
    if (!file.Begin(ShowFile(showFolder, subFolder, fileName), mode))
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// A text file of the show written whole by write(stream).
template <typename tWrite>
void ArchiveText(const QDir& showFolder, const char* subFolder, const char* fileName, const tWrite& write)
{
    // Lives until this function returns; its destruction is what passes the finished text to the
    // disk worker.
    nShowFileWriter::cPendingFile file;
    if (!OpenForArchive(file, showFolder, subFolder, fileName, QIODevice::Text))
    {
        return;
    }
    QTextStream stream(&file);
    write(stream);
    // Text still in the stream's buffer has to be in file before file is destroyed, or the written
    // file would lack it.
    stream.flush();
}
} // namespace

// ---------------------------------------------------------------- mixer configuration

void cMixConfigurationArchiverRestorer::Archive(QDir showFolder)
{
    const cStageBoxDiscoveryObjectBase* discovery = StageBoxDiscoveryObject();
    // Tested before the file is begun, so that without a discovery object the show gets no mixer
    // file rather than an empty one.
    if (discovery == nullptr)
    {
        return;
    }
    nShowFileWriter::cPendingFile file;
    // NotOpen adds no flag to the mode: unlike the other two files written here, this one is
    // binary and must not have its line ends translated.
    if (!OpenForArchive(file, showFolder, kSubFolder, kFileName, QIODevice::NotOpen))
    {
        return;
    }
    file << discovery->GetMixerConfiguration();
}

// A recall through the common interface leaves the mixer configuration alone.
// ExtractMixerConfigurationSettings reads it from the show and returns it, and applying it is left
// to the caller.
void cMixConfigurationArchiverRestorer::Restore(QDir, UBYTE) {}

// Tests the version byte first, then the length, and decodes only after both pass. Settings are
// reset at the start and again when the decoded values are refused, so false leaves the caller
// with defaults and never with a half-read or invalid configuration.
bool cMixConfigurationArchiverRestorer::ParseMixerConfigurationSettings(const QByteArray& bytes,
                                                                       sMixerConfigurationSettings& settings)
{
    settings = sMixerConfigurationSettings();
    if (bytes.isEmpty() || UBYTE(bytes[0]) != sMixerConfigurationSettings::kFileVersion)
    {
        // The -1 in the trace stands for an empty file, which has no version byte to show.
        DEBUG_ERR_TRACE("Invalid Mixer Configuration Settings Version: %d", bytes.isEmpty() ? -1 : int(UBYTE(bytes[0])));
        return false;
    }
    // Too short is refused, but too long is not: 12 bytes fail, while of 20 bytes the first 13 are
    // decoded and the rest ignored.
    if (bytes.size() < sMixerConfigurationSettings::kFileLength)
    {
        DEBUG_ERR_TRACE("Mixer configuration of %d bytes, %d expected", int(bytes.size()),
                        sMixerConfigurationSettings::kFileLength);
        return false;
    }
    QBuffer buffer;
    buffer.setData(bytes.left(sMixerConfigurationSettings::kFileLength));
    buffer.open(QIODevice::ReadOnly);
    buffer >> settings;
    settings.UpdateCache();
    if (!settings.IsValid())
    {
        DEBUG_ERR_TRACE("The show's mixer configuration is not one the engine can mix");
        settings = sMixerConfigurationSettings();
        return false;
    }
    return true;
}

bool cMixConfigurationArchiverRestorer::ReadMixerConfigurationSettings(QDir showFolder,
                                                                      sMixerConfigurationSettings& settings)
{
    settings = sMixerConfigurationSettings();
    cShowFolderFile file(ShowFile(showFolder, kSubFolder, kFileName));
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open mixer configuration file %s", qPrintable(file.fileName()));
        return false;
    }
    // A read that fails gives no bytes, which the parser refuses as it does an empty file.
    return ParseMixerConfigurationSettings(file.read(kMixConfigReadLimit), settings);
}

// Returns a configuration in every case: the show's if it can be read and is valid, otherwise the
// discovery object's current one, otherwise the defaults left by the failed read. The result does
// not tell the caller which of them it is; ReadMixerConfigurationSettings does, through its return
// value.
sMixerConfigurationSettings cMixConfigurationArchiverRestorer::ExtractMixerConfigurationSettings(QDir showFolder)
{
    sMixerConfigurationSettings settings;
    if (ReadMixerConfigurationSettings(showFolder, settings))
    {
        return settings;
    }
    const cStageBoxDiscoveryObjectBase* discovery = StageBoxDiscoveryObject();
    if (discovery == nullptr)
    {
        return settings;
    }
    DEBUG_ERR_TRACE("The engine keeps its mixer configuration");
    return discovery->GetMixerConfiguration();
}

// ---------------------------------------------------------------- input configuration

void cInputConfigurationArchiverRestorer::Archive(QDir showFolder)
{
    const cStageBoxDiscoveryObjectBase* discovery = StageBoxDiscoveryObject();
    if (discovery == nullptr)
    {
        return;
    }
    // The lambda runs before ArchiveText returns, so the captured pointer is not kept beyond this
    // call.
    ArchiveText(showFolder, kSubFolder, kFileName,
                [discovery](QTextStream& stream) { stream << discovery->GetInputConfiguration(); });
}

sInputConfigurationSettings cInputConfigurationArchiverRestorer::ReadInputConfiguration(QTextStream& stream)
{
    sInputConfigurationSettings settings;
    stream >> settings;
    return settings;
}

// Once there is a discovery object, each path ends in exactly one set message, carrying either the
// show's configuration or the current one. A path that returned without sending would leave the
// recall waiting for a report. Without a discovery object nothing is sent.
void cInputConfigurationArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    cStageBoxDiscoveryObjectBase* discovery = StageBoxDiscoveryObject();
    if (discovery == nullptr)
    {
        return;
    }
    cShowFolderFile file(ShowFile(showFolder, kSubFolder, kFileName));
    // A missing file and one that cannot be opened take the same way out; the inner test is there
    // to trace an error for the second alone.
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        if (file.exists())
        {
            DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        }
        // The recall waits for the engine's report of an input configuration: the current one brings it.
        DEBUG_HISTORY_TRACE("No input configuration in the show; the engine's current one is sent again");
        const sInputConfigurationSettings current = discovery->GetInputConfiguration();
        discovery->SendInputConfigurationSetMessage(&current, true);
        return;
    }
    QTextStream stream(&file);
    const sInputConfigurationSettings settings = ReadInputConfiguration(stream);
    discovery->SendInputConfigurationSetMessage(&settings, true);
}

// ---------------------------------------------------------------- MIDI settings

void cMIDISettingsArchiverRestorer::Archive(QDir showFolder)
{
    const cStageBoxDiscoveryObjectBase* discovery = StageBoxDiscoveryObject();
    if (discovery == nullptr)
    {
        return;
    }
    ArchiveText(showFolder, MIDI_SETTINGS_SUBDIRECTORY, MIDI_SETTINGS_FILE_NAME,
                [discovery](QTextStream& stream)
                { stream << 1 << "\n" << int(discovery->GetMIDIChannelNumber()) << "\n"; });
}

bool cMIDISettingsArchiverRestorer::ReadMIDIChannel(QTextStream& stream, UBYTE& channel)
{
    if (nStatusFile::ReadVersion(stream) != 1)
    {
        return false;
    }
    // The low 8 bits are kept: 300 gives 44, and a line that is missing or no number gives 0.
    channel = UBYTE(nStatusFile::Number(stream.readLine()) & 0xFF);
    return true;
}

void cMIDISettingsArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    cShowFolderFile file(ShowFile(showFolder, MIDI_SETTINGS_SUBDIRECTORY, MIDI_SETTINGS_FILE_NAME));
    // Unlike the input configuration, a missing file is traced as an error here and nothing is
    // sent in its place: the current channel stays.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return;
    }
    QTextStream stream(&file);
    UBYTE channel = 0;
    cStageBoxDiscoveryObjectBase* discovery = StageBoxDiscoveryObject();
    // Both conditions are needed: after a refused version channel is still the 0 it was set to
    // above, and passing that on would replace the current channel with a value the show never
    // held.
    if (ReadMIDIChannel(stream, channel) && discovery != nullptr)
    {
        discovery->SetMIDIChannelNumber(channel);
    }
}
