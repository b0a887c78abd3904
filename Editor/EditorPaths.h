#pragma once

// The few paths the editor application needs of its data tree, in one place
// so that they follow the system's file locations. Any thread; fixed for the
// process once the application name is set.
#include <QString>

namespace nEditorPaths
{
// Folders end with the separator.
QString DataDirectory();
QString PersistentDataDirectory();
QString DefaultDataLocation();
QString OstrandSRAMFilePath();
QString SurfaceHostNameFilePath();
QString FirmwareHistoryFilePath();
QString EditorHelpManual();
} // namespace nEditorPaths
