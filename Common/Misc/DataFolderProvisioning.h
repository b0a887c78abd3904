#pragma once

// Seeds a new software version's data folder with the storage images shipped
// in the bundle's default data, so that a first start of a version begins from
// the factory state while later starts keep what is there. Run once by the
// application launcher as it is constructed, on the GUI thread, before any
// component opens its storage; no lock.
#include <QString>

// With the real folders: cFileLocations::DataDirectory() from
// cFileLocations::DefaultDataLocation().
void ProvisionDataFolder();

// Does nothing when dataFolder exists (even without its storage files) or
// when defaultDataFolder does not. Otherwise makes dataFolder and its "SRAM"
// folder with all missing parents and copies each storage image that
// defaultDataFolder holds, never over an existing file; an image it cannot
// copy is left for the storage manager, which makes it zero-filled. A folder
// it cannot make is traced and ends the run. True when it made both folders.
bool ProvisionDataFolder(const QString& dataFolder, const QString& defaultDataFolder);
