/*
 * Builds the editor's file locations from two roots, a versioned tree in the user's generic data
 * folder and the Resources folder beside the program's own.
 */
#include "Editor/EditorPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace
{
// Part of both data trees, so a new value makes the editor look in fresh, separate folders.
constexpr const char* kVersionName = "TarquelV1.30";

QString MakerDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/JorvaneGroup/";
}

QString VersionTree(const char* part)
{
    return MakerDirectory() + "Jorvane/" + kVersionName + "/" + part + "/Ostrand/";
}

QString ResourcesDirectory()
{
    // Relative to the executable, so it needs the application object to exist; the ".." is left
    // unresolved in the result.
    return QCoreApplication::applicationDirPath() + "/../Resources/";
}
} // namespace

namespace nEditorPaths
{
QString DataDirectory()
{
    return VersionTree("Data");
}

QString PersistentDataDirectory()
{
    return VersionTree("PersistentData");
}

QString DefaultDataLocation()
{
    return ResourcesDirectory() + "Default Data/Ostrand/";
}

QString OstrandSRAMFilePath()
{
    return DataDirectory() + "SRAM/Ostrand SRAM";
}

QString SurfaceHostNameFilePath()
{
    return PersistentDataDirectory() + "OstrandSurfaceHostName.dat";
}

QString FirmwareHistoryFilePath()
{
    return PersistentDataDirectory() + "OstrandFirmwareHistory.dat";
}

QString EditorHelpManual()
{
    return ResourcesDirectory() + "Help/tarquelOstrandHelp.pdf";
}
} // namespace nEditorPaths
