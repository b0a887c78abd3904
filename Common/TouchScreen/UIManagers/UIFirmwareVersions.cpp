/*
 * Collects version texts when constructed and prints them as labelled lines on request.
 * GetVersions fills the fields from constants, the help viewer, Qt and two version files;
 * GetAllVersionInfo then walks a table of labels and member pointers. The file readers are static
 * and turn every failure into an empty text, so a missing version never stops the report.
 */
#include "Common/TouchScreen/UIManagers/UIFirmwareVersions.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/HelpFile.h"
#include "QtGUIComponents/Widgets/HelpViewer.h"

#include <QFile>
#include <QSysInfo>

namespace
{
// The editor's own version (cApplication::kSoftwareVersion) and name; an editor has no surface
// boards, faders or bootloader of its own to ask.
constexpr const char* kProgramVersion = "V1.30 - Rev. 80199";
constexpr const char* kSurfaceName = "Tarquel Ostrand";
constexpr const char* kNoBootloaderVersion = "Bootloader version unavailable";

struct sReportLine
{
    const char* mLabel;
    QString cUIFirmwareVersions::*mValue;
};
// Row order is report order. A field added to the class stays out of the report until it gets a
// row here.
constexpr sReportLine kReportLines[] = {
    {"Ostrand Firmware: ", &cUIFirmwareVersions::mProgramVersion},
    {"Surface: ", &cUIFirmwareVersions::mSurface},
    {"Surface Firmware: ", &cUIFirmwareVersions::mSurfaceFirmware},
    {"Surface Processing Board: ", &cUIFirmwareVersions::mSurfaceProcessingBoard},
    {"Surface Digital Audio Board: ", &cUIFirmwareVersions::mSurfaceDigitalAudioBoard},
    {"Surface Motor Fader Left: ", &cUIFirmwareVersions::mMotorFaderLeft},
    {"Surface Motor Fader Mid: ", &cUIFirmwareVersions::mMotorFaderMid},
    {"Surface Motor Fader Right: ", &cUIFirmwareVersions::mMotorFaderRight},
    {"Help: ", &cUIFirmwareVersions::mHelp},
    {"Factory Shows: ", &cUIFirmwareVersions::mFactoryShows},
    {"Factory Libraries: ", &cUIFirmwareVersions::mFactoryLibraries},
    {"Operating System: ", &cUIFirmwareVersions::mOperatingSystem},
    {"Bootloader: ", &cUIFirmwareVersions::mBootloader},
};
} // namespace

cUIFirmwareVersions::cUIFirmwareVersions()
{
    GetVersions();
}

void cUIFirmwareVersions::GetVersions()
{
    // Seven of the thirteen fields are set; the six for boards, surface firmware and faders stay
    // empty, yet their labels are still printed with nothing after them.
    mProgramVersion = QString::fromLatin1(kProgramVersion);
    mSurface = QString::fromLatin1(kSurfaceName);
    mHelp = cHelpViewer::GetHelpVersion();
    mOperatingSystem = QSysInfo::prettyProductName();
    mBootloader = QString::fromLatin1(kNoBootloaderVersion);
    mFactoryShows = ReadVersionFile(cFileLocations::FactoryShowsVersionFile());
    mFactoryLibraries = ReadVersionFile(cFileLocations::FactoryLibrariesVersionFile());
}

QString cUIFirmwareVersions::GetAllVersionInfo() const
{
    QString report;
    for (const sReportLine& line : kReportLines)
    {
        // The ->* operator binds tighter than +, so the member is fetched before the texts are
        // joined.
        report += QLatin1String(line.mLabel) + this->*line.mValue + QLatin1String("\r\n");
    }
    return report;
}

QString cUIFirmwareVersions::ReadVersionFile(const QString& path)
{
    // A missing file is passed over silently, while one that exists but cannot be opened leaves a
    // trace.
    if (!QFile::exists(path))
    {
        return QString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open version file '%s'", qUtf8Printable(path));
        return QString();
    }
    return ReadVersionLine(file);
}

// Takes any open device, so the parsing does not depend on a file.
QString cUIFirmwareVersions::ReadVersionLine(QIODevice& device)
{
    QString line;
    if (!cHelpFile::ReadLine(device, line))
    {
        return QString();
    }
    // The decoder marks each byte that is no UTF-8; the text keeps what came before the first.
    const int invalid = line.indexOf(QChar(QChar::ReplacementCharacter));
    // For "V1.2" followed by a bad byte and more text, the index is 4 and "V1.2" is kept. Index 0
    // leaves an empty text.
    if (invalid >= 0)
    {
        DEBUG_ERR_TRACE("Version line is not UTF-8 from character %d on", invalid);
        line.truncate(invalid);
    }
    // Runs after the cut, so white space left in front of the bad byte goes too.
    return line.simplified();
}
