/*
 * Keeps a mirror of the engine's follow-pan list and moves it between that mirror, a text file in
 * the show and the engine. Messages arriving on the link replace the mirror, and Archive writes a
 * copy of it as a version line and one line per entry. Restore parses the whole file into a
 * separate list first; only a list accepted in full is sent out and then becomes the mirror. The
 * mirror is touched only under its mutex.
 */
#include "Surface/Core/ShowManagement/FollowPanSettingsArchiverRestorer.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QByteArray>
#include <QFile>
#include <QMutexLocker>
#include <QStringList>
#include <QTextStream>

namespace
{
constexpr int kFieldsPerLine = 4;
constexpr int kFirstInvalidType = 18;
constexpr int kFirstInvalidVersion = 2;
// What one message carries.
constexpr size_t kMaximumEntries = cJVNetMessage::kMaximumLength / cFollowPanSettingsBase::kBytesPerSetting;

// Text that is not a number reads as 0.
int IntegerOf(const QString& field)
{
    return field.trimmed().toInt();
}
} // namespace

// Type 3, number 7, following and not inverted gives "3,7,1,0", which the parser below reads back
// to the same entry.
QTextStream& operator<<(QTextStream& stream, const sFollowPanSetting& setting)
{
    stream << int(setting.mChannelStripKey.mChannelStripType) << "," << int(setting.mChannelStripKey.mChannelStripTypeNumber)
           << "," << (setting.mFollow ? 1 : 0) << "," << (setting.mInvert ? 1 : 0) << "\n";
    return stream;
}

bool operator>>(const QString& line, sFollowPanSetting& setting)
{
    // Empty parts are kept so that a blank field still counts: "3,,1,0" has four fields and reads
    // as number 0.
    const QStringList fields = line.split(",", Qt::KeepEmptyParts);
    if (fields.size() != kFieldsPerLine)
    {
        DEBUG_ERR_TRACE("Invalid input string");
        return false;
    }
    // Only the low byte counts: -1 becomes 255 and is refused, while 258 becomes 2 and passes.
    // Nothing is written to the entry before this test, so a refused line leaves it whole.
    const int type = IntegerOf(fields[0]) & 0xFF;
    if (type >= kFirstInvalidType)
    {
        DEBUG_ERR_TRACE("Invalid channel type %d", type);
        return false;
    }
    setting.mChannelStripKey.mChannelStripType = eChannelStripType(type);
    setting.mChannelStripKey.mChannelStripTypeNumber = UBYTE(IntegerOf(fields[1]) & 0xFF);
    setting.mFollow = IntegerOf(fields[2]) != 0;
    setting.mInvert = IntegerOf(fields[3]) != 0;
    return true;
}

cFollowPanSettingsArchiverRestorer::cFollowPanSettingsArchiverRestorer(const QString& enginePrefix)
    : cFollowPanSettingsBase(kName, 2)
{
    LinkToStagebox(enginePrefix);
}

cFollowPanSettingsArchiverRestorer::~cFollowPanSettingsArchiverRestorer()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cFollowPanSettingsArchiverRestorer::LinkToStagebox(const QString& enginePrefix)
{
    const QByteArray engine = (enginePrefix + kEngineObjectName).toUtf8();
    cAudioDriver::QueueLinkCommand(engine.constData(), kSettingsParameter, GetName(), kSettingsParameter, false, true,
                                   true);
}

void cFollowPanSettingsArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kSettingsParameter)
    {
        QMutexLocker locker(&mSettingsMutex);
        UnpackJVNetMessage(mSettings, message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

// Returns a copy made under the mutex, so the caller can walk it while a new message replaces the
// list.
cFollowPanSettingsBase::containerType cFollowPanSettingsArchiverRestorer::GetSettings() const
{
    QMutexLocker locker(&mSettingsMutex);
    return mSettings;
}

void cFollowPanSettingsArchiverRestorer::Archive(QDir showFolder)
{
    if (!showFolder.mkpath(kFolderName))
    {
        DEBUG_ERR_TRACE("Could not create path %s", qPrintable(showFolder.absoluteFilePath(kFolderName)));
        return;
    }
    QFile file(QDir(showFolder.absoluteFilePath(kFolderName)).absoluteFilePath(kFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(file.fileName()));
        return;
    }
    // Working from a copy keeps the mutex free during the disk writes.
    const containerType settings = GetSettings();
    QTextStream stream(&file);
    stream << kFileVersion << "\n";
    for (const sFollowPanSetting& setting : settings)
    {
        stream << setting;
    }
}

bool cFollowPanSettingsArchiverRestorer::ReadSettings(QTextStream& stream, containerType& settings)
{
    // A first line that is not a number reads as version 0, which is accepted like version 1.
    const int version = stream.readLine().trimmed().toInt() & 0xFF;
    if (version >= kFirstInvalidVersion)
    {
        DEBUG_ERR_TRACE("Invalid Follow Pan Settings Version");
        return false;
    }
    // Entries gather in a local list, swapped in only at the end, so a refused file leaves the
    // caller's list unchanged.
    containerType read;
    while (!stream.atEnd())
    {
        if (read.size() == kMaximumEntries)
        {
            // More than the engine could be sent: the settings stay as they are.
            DEBUG_ERR_TRACE("Too many follow pan settings in the show file, more than %d", int(kMaximumEntries));
            return false;
        }
        sFollowPanSetting setting;
        // The parser leaves the entry alone on a bad line, so the key is preset: such a line is
        // still added, as NO_CHANNEL number 0.
        setting.mChannelStripKey.mChannelStripType = NO_CHANNEL;
        setting.mChannelStripKey.mChannelStripTypeNumber = 0;
        stream.readLine() >> setting;
        read.push_back(setting);
    }
    settings.swap(read);
    return true;
}

void cFollowPanSettingsArchiverRestorer::Restore(QDir showFolder, UBYTE /*showVersion*/)
{
    cShowFolderFile file(QDir(showFolder.absoluteFilePath(kFolderName)).absoluteFilePath(kFileName));
    // A show without the file changes nothing, in the engine or in the mirror.
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return;
    }
    QTextStream stream(&file);
    containerType settings;
    if (!ReadSettings(stream, settings))
    {
        return;
    }
    file.close();
    InformOtherObjectsOfSettings(settings);
}

void cFollowPanSettingsArchiverRestorer::InformOtherObjectsOfSettings(const containerType& settings)
{
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mMethod = kSettingsParameter;
    PackJVNetMessage(inform, settings);
    // Taken before the list's mutex further down; the opposite order could deadlock with a thread
    // that holds the poll lock and waits for the list.
    cSyscallMessagesPollLocker pollLock;
    inform.mSource = GetHandle();
    InformOtherObjects(inform);
    // The engine does not send the list back to where it came from: keep what it now holds.
    QMutexLocker locker(&mSettingsMutex);
    UnpackJVNetMessage(mSettings, inform);
}
