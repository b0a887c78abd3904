// The status archivers whose files or messages differ from the plain status file.
#include "Surface/Core/ShowManagement/AESConfigArchiverRestorer.h"
#include "Surface/Core/ShowManagement/BankSwitcherManagerArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MeteringRepeaterArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PEQAttributesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SignalGeneratorArchiverRestorer.h"
#include "Surface/Core/ShowManagement/WordClockBNCControllerArchiverRestorer.h"

#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QFile>
#include <QTextStream>

namespace
{
// Gives the host prefix of the discovery object as it stands at the call. The word clock archiver
// calls this while it is being built, so its target path is settled then and does not follow a
// later change of prefix. With no discovery object the prefix is empty and the target is sought
// under its bare name.
QString EnginePrefix()
{
    const cStageBoxDiscoveryObjectBase* discovery = StageBoxDiscoveryObject();
    return discovery != nullptr ? QString(discovery->GetHostPrefix()) : QString();
}

// Only joins the parts and does not look at the disk: folder "/shows/A", sub-folder "X" and file
// "y.dat" give "/shows/A/X/y.dat". Callers test for the file themselves.
QString Path(const QDir& showFolder, const char* subFolder, const char* fileName)
{
    return showFolder.absolutePath() + "/" + subFolder + "/" + fileName;
}
} // namespace

// ---------------------------------------------------------------- word clock BNC controller

cWordClockBNCControllerArchiverRestorer::cWordClockBNCControllerArchiverRestorer()
    : cStatusArchiverRestorer(kName, EnginePrefix() + kTargetName,
                              sFile{"cWordClockBNCControllerArchiverRestorer", WORD_CLOCK_BNC_CONTROLLER_SUBDIRECTORY,
                                    STAGEBOX_WORD_CLOCK_BNC_CONTROLLER_FILE_NAME, kFileVersion})
{
}

// ---------------------------------------------------------------- AES configuration

cAESConfigArchiverRestorer::cAESConfigArchiverRestorer(const char* prefix)
    : cStatusArchiverRestorer(kName, QString(prefix) + kTargetName,
                              sFile{"cAESConfigArchiverRestorer", AES_CONFIG_SUBDIRECTORY, AES_CONFIG_FILE_NAME,
                                    kFileVersion})
{
}

// The order of the list is the precedence: a show holding both files is restored from the
// configuration file, and the sample rate file is used only when that one is absent. An empty
// string tells the base that the show has neither.
QString cAESConfigArchiverRestorer::FindRestoreFile(const QDir& showFolder) const
{
    for (const QString& path : {Path(showFolder, AES_CONFIG_SUBDIRECTORY, AES_CONFIG_FILE_NAME),
                                Path(showFolder, AES_SAMPLE_RATE_SUBDIRECTORY, AES_SAMPLE_RATE_FILE_NAME)})
    {
        if (cShowFolderFile(path).exists())
        {
            return path;
        }
    }
    return QString();
}

void cAESConfigArchiverRestorer::RestoreFileMissing()
{
    // Nothing is sent here, so the target keeps the settings it has.
    DEBUG_DIAGNOSTIC_TRACE("Skipping AES Sample Rate Restore");
}

// ---------------------------------------------------------------- PEQ attributes

cPEQAttributesArchiverRestorer::cPEQAttributesArchiverRestorer(const char* prefix, const char* ownName,
                                                               const char* targetBaseName)
    : cStatusArchiverRestorer(ownName, QString(prefix) + targetBaseName,
                              sFile{"cPEQAttributesArchiverRestorer", PEQ_ATTRIBUTES_SUBDIRECTORY,
                                    QString(targetBaseName) + ".dat", kFileVersion})
{
}

// ---------------------------------------------------------------- signal generator

cSignalGeneratorArchiverRestorer::cSignalGeneratorArchiverRestorer(const char* prefix)
    : cStatusArchiverRestorer(kName, QString(prefix) + kTargetName,
                              sFile{"cSignalGeneratorArchiverRestorer", SIGNAL_GENERATOR_SUBDIRECTORY,
                                    SIGNAL_GENERATOR_FILE_NAME, kFileVersion})
{
}

// Adds one "true" or "false" line per assignment, in index order, below what the base writes.
// SetStatus finds the flags by position alone, so the two methods must change together.
void cSignalGeneratorArchiverRestorer::WriteStatus(QTextStream& stream, const cJVNetMessage& reply)
{
    cStatusArchiverRestorer::WriteStatus(stream, reply);
    const cStageBoxDiscoveryObjectBase* discovery = StageBoxDiscoveryObject();
    for (UBYTE n = 0; n < kNumberOfAssignments; ++n)
    {
        // Without a discovery object each flag is written as "false", which keeps the number of
        // lines the same for the reader.
        const bool assigned = discovery != nullptr && discovery->GetSigGenAssign(n);
        stream << (assigned ? "true" : "false") << "\n";
    }
}

// The base must read first: it takes the status from the stream and leaves it at the first flag
// line. The text must be exactly "true" to count as assigned. A file that ends after the status
// therefore clears the assignments instead of leaving them as they were.
void cSignalGeneratorArchiverRestorer::SetStatus(QTextStream& stream)
{
    cStatusArchiverRestorer::SetStatus(stream);
    cStageBoxDiscoveryObjectBase* discovery = StageBoxDiscoveryObject();
    for (UBYTE n = 0; n < kNumberOfAssignments; ++n)
    {
        // A line past the file's end reads as empty: not assigned.
        const bool assigned = stream.readLine() == QLatin1String("true");
        // The line has been read by now, so the stream moves on even when there is no object to
        // take the flag.
        if (discovery != nullptr)
        {
            discovery->SetSigGenAssign(n, assigned);
        }
    }
}

// ---------------------------------------------------------------- bank switcher manager

cBankSwitcherManagerArchiverRestorer::cBankSwitcherManagerArchiverRestorer()
    : cStatusArchiverRestorer(kName, kTargetName,
                              sFile{"cBankSwitcherManagerArchiverRestorer", BANK_SWITCHER_SUBDIRECTORY,
                                    BANK_SWITCHER_FILE_NAME, kFileVersion})
{
}

void cBankSwitcherManagerArchiverRestorer::ResetFreezeInLayers()
{
    SendToTarget(RESET_FREEZE_IN_LAYERS, QByteArray());
}

// The argument is ignored on purpose: the reset goes out whether or not the file's version
// matched. When it did match, the status has been sent before it.
void cBankSwitcherManagerArchiverRestorer::AfterVersionRead(bool)
{
    ResetFreezeInLayers();
}

// ---------------------------------------------------------------- metering repeater

cMeteringRepeaterArchiverRestorer::cMeteringRepeaterArchiverRestorer()
    : cStatusArchiverRestorer(kName, kTargetName,
                              sFile{"cMeteringRepeaterArchiverRestorer", METERING_REPEATER_SUBDIRECTORY,
                                    METERING_REPEATER_FILE_NAME, kFileVersion})
{
}

// WriteStatus reads at fixed offsets up to kStatusLength without checking the length itself, so a
// shorter reply has to be refused here. A longer one passes, and its extra bytes are not written.
bool cMeteringRepeaterArchiverRestorer::IsStatusWritable(const cJVNetMessage& reply) const
{
    if (reply.GetLength() < kStatusLength)
    {
        DEBUG_ERR_TRACE("Metering repeater status of %d bytes, %d expected; left out of the show", reply.GetLength(),
                        kStatusLength);
        return false;
    }
    return true;
}

// Unlike the plain status file, which lists single bytes, this line holds the first byte and then
// 16-bit values. A byte of 2 followed by the words 300, 5 and 0 is written as "2,300,5,0,".
void cMeteringRepeaterArchiverRestorer::WriteStatus(QTextStream& stream, const cJVNetMessage& reply)
{
    stream << int(reply.GetDataBufferUBYTE(0)) << ",";
    for (int offset = 1; offset < kStatusLength; offset += 2)
    {
        stream << int(reply.GetDataBufferUWORD(offset)) << ",";
    }
    stream << "\n";
}

// The inverse of WriteStatus. The comma after the last value makes a whole line split into five
// pieces, the fifth empty, so the test asks for the four that are used and ignores the rest.
// Keeping empty parts holds each value at its own index. On failure the caller's status is left
// untouched.
bool cMeteringRepeaterArchiverRestorer::StatusFromLine(const QString& line, QByteArray& status)
{
    const QStringList pieces = line.split(",", Qt::KeepEmptyParts);
    if (pieces.size() < 4)
    {
        DEBUG_ERR_TRACE("Datalist is missing Data - number of items = %d", int(pieces.size()));
        return false;
    }
    status = QByteArray(kStatusLength, '\0');
    status[0] = char(nStatusFile::Number(pieces[0]) & 0xFF);
    for (int value = 0; value < 3; ++value)
    {
        // Each value is cut to 16 bits and stored high byte first: 300 is 0x012C and becomes the
        // bytes 1 and 44. Values 0, 1 and 2 fill bytes 1-2, 3-4 and 5-6, behind the single byte at
        // 0.
        const int number = nStatusFile::Number(pieces[value + 1]) & 0xFFFF;
        status[1 + 2 * value] = char(number >> 8);
        status[2 + 2 * value] = char(number & 0xFF);
    }
    return true;
}

void cMeteringRepeaterArchiverRestorer::SetStatus(QTextStream& stream)
{
    QByteArray status;
    if (StatusFromLine(stream.readLine(), status))
    {
        // A line that was refused sends nothing, so the target keeps its present status.
        SendStatus(status);
    }
}

// A show without this file still changes the target: it is told to copy its defaults to its
// current store, so values from before the recall do not linger.
void cMeteringRepeaterArchiverRestorer::RestoreFileMissing()
{
    SendToTarget(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, QByteArray());
}
