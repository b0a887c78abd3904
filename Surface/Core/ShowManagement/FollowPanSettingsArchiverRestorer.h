#pragma once

// The follow-pan component of a show, net object "Follow Pan Settings
// Archiver Restorer": mirrors the engine's "Follow Pan Settings" through a
// two-way link, writes the list as "FollowPanSettings/FollowPanSettings.dat"
// in a show folder and sends it back to the engine on a recall. The list is
// filled on the syscall thread; Archive and Restore run there too (or under
// the message-poll lock) and inform under that lock, taken again. Made by
// the show file manager, which deletes it; it unregisters itself. Lock
// order: the message-poll lock, then the list's own mutex.
#include "Common/StageBox/FollowPanSettingsBase.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <QMutex>
#include <QString>

class QTextStream;

// One line of the show file: type, number, follow and invert, as decimals, follow and invert 0 or 1.
QTextStream& operator<<(QTextStream& stream, const sFollowPanSetting& setting);
// Parses one line; a line that is not four fields, or names a type from 18 on, is traced and leaves the entry.
bool operator>>(const QString& line, sFollowPanSetting& setting);

class cFollowPanSettingsArchiverRestorer : public cArchiverRestorerBase, public cFollowPanSettingsBase
{
public:
    static constexpr const char* kName = "Follow Pan Settings Archiver Restorer";
    static constexpr const char* kEngineObjectName = "Follow Pan Settings";
    static constexpr const char* kFolderName = "FollowPanSettings";
    static constexpr const char* kFileName = "FollowPanSettings.dat";
    static constexpr UWORD kSettingsParameter = 0x1000;
    static constexpr int kFileVersion = 1;

    // enginePrefix: put in front of the engine's object name.
    explicit cFollowPanSettingsArchiverRestorer(const QString& enginePrefix);
    ~cFollowPanSettingsArchiverRestorer() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

    // Reads a show file's text into settings: false, with a trace, for a version from 2 on or more
    // entries than one message carries. Every line after the first gives an entry, parsed or not.
    static bool ReadSettings(QTextStream& stream, containerType& settings);

    containerType GetSettings() const;

private:
    void LinkToStagebox(const QString& enginePrefix);
    // The list to every subscriber, under the message-poll lock.
    void InformOtherObjectsOfSettings(const containerType& settings);

    mutable QMutex mSettingsMutex;
    containerType mSettings;
};
