#pragma once

// Where shows are kept: the folder of each show location and the archive path
// of a named show in it, as the show file manager lists, writes, reads and
// uploads them. A show name is a plain file name: one that could name another
// place (empty, a separator, a control character, a leading dot) gives no
// path. The USB location needs the selected drive's folder: given directly,
// or read through the source the application sets; with no drive there is no
// USB folder. Any thread; the USB source is guarded by a lock of its own and
// is called outside it.
#include <QString>

#include <functional>

enum eShowLocation : int
{
    SHOW_LOCATION_FACTORY = 0,
    SHOW_LOCATION_USER = 1,
    SHOW_LOCATION_USB = 2,
    SHOW_LOCATION_NONE = 3, // not a location
    SHOW_LOCATION_INTERNAL = 4,
};

// The selected USB drive's folder with its trailing separator, empty while none is selected.
using tUSBDriveFolderSource = std::function<QString()>;

// Set by the application (an empty function: no drive is ever selected).
void SetUSBDriveFolderSource(tUSBDriveFolderSource source);
// What that source gives now: empty while no drive is selected.
QString GetSelectedUSBDriveFolder();

// The location's folder, ending with a separator; empty, after a trace, for no location or
// (for USB) no selected drive.
QString GetShowDirectory(eShowLocation location);
QString GetShowDirectory(eShowLocation location, const QString& usbDriveFolder);

// "<folder><name>.tar.gz"; empty, after a trace, when there is no folder or the name is not a
// plain file name.
QString GetShowFilePath(eShowLocation location, const QString& showName);
QString GetShowFilePath(eShowLocation location, const QString& showName, const QString& usbDriveFolder);

// Whether a show name names a file of its own in a folder and nothing else.
bool IsPlainShowName(const QString& showName);

// Moves the file at from to to only while no file has that name; false, with errno set (EEXIST
// when the name is taken), otherwise, and from stays. On a drive that can neither rename without
// replacing nor link, the name is looked at just before the rename.
bool RenameWithoutReplacing(const QString& from, const QString& to);
