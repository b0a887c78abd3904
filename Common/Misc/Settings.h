#pragma once

// The application settings (one INI file kept by QSettings) with each key's
// default, and the names and contents of the small files whose format no
// other component owns. Every reader makes a QSettings on the spot, reads one
// key and drops it: no settings object lives on, nothing is cached. Any
// thread; each key is used on its component's own thread and needs no lock.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace nSettings
{
constexpr const char* kOrganisationName = "Jorvane";
constexpr const char* kApplicationName = "Tarquel Ostrand";

// The unit type (eUnitType) as an integer; 1 is the full-size console.
constexpr const char* kConsoleIDKey = "Setup/ConsoleID";
constexpr int kConsoleIDDefault = 1;
// The value the surface's hardware discovery takes for the half-size console; any other is full size.
constexpr int kHalfSizeConsoleID = 3;
// URL of the local folder used as the USB drive; no default.
constexpr const char* kUSBDriveKey = "Setup/USBDrive";
// URL of the folder of the last CSV file loaded; the home folder by default.
constexpr const char* kCSVDirectoryKey = "Setup/CSVDirectory";
// Hexadecimal card IDs of the port-B slots, entry 0 for slot 0 (rack unit) and slot 2 (surface).
constexpr const char* kPendrixOptionCardsKey = "Setup/PendrixOptionCards";
constexpr const char* kSurfaceOptionCardsKey = "Setup/SurfaceOptionCards";

// For main, before any key is used: the INI format and the names that place the file.
void UseApplicationSettings();

// A stored unit type: an integer as it stands, anything that is no integer as 0.
int UnitTypeFromSetting(const QVariant& stored);
// "Setup/ConsoleID" read as a unit type, 1 when absent.
int ReadConsoleID();
void WriteConsoleID(int unitType);
// Invalid when absent.
QUrl ReadUSBDrive();
// The home folder's URL when absent.
QUrl ReadCSVDirectory();
// Empty when absent.
QStringList ReadOptionCards(const char* key);
} // namespace nSettings

// The small files: names below their folders, and what they hold.
namespace nSmallFiles
{
// Persistent folder. The unit name: one line, no line end, at most 16 characters.
constexpr const char* kUnitNameFile = "OstrandUnitName.dat";
constexpr int kUnitNameLength = 16;
// Persistent folder. Only read: the stage box's host name, its first 16 characters used.
constexpr const char* kStageBoxHostNameFile = "OstrandStageBoxHostName.dat";
constexpr int kHostNameLength = 16;
// The stage-box host name when the file is missing or unreadable.
constexpr const char* kLocalHostName = "127.0.0.1";
// Persistent folder. Offline mode is on exactly when the first line is kOfflineModeOn.
constexpr const char* kStageBoxOfflineModeFile = "OstrandStageBoxOfflineMode.dat";
constexpr const char* kOfflineModeOn = "offline";
constexpr const char* kOfflineModeOff = "off";
// Data folder. The last recalled show's name, one line with a line end.
constexpr const char* kLastShowRecalledFile = "StageBoxLastShowRecalled.dat";

// The storage images below the data folder and their sizes in bytes.
constexpr const char* kStorageFolder = "SRAM";
constexpr const char* kAudioCoreStorageFile = "Audio Core SRAM";
constexpr const char* kOstrandStorageFile = "Ostrand SRAM";
constexpr const char* kSurfaceStorageFile = "Surface SRAM";
constexpr qint64 kAudioCoreStorageSize = 2097152;
constexpr qint64 kSurfaceStorageSize = 720896;
constexpr qint64 kOstrandStorageSize = 524288;
} // namespace nSmallFiles
