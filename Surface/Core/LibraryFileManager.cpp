/*
 * Holds three lists of libraries, factory, local and USB, each read from its own text file and
 * sent to other objects as messages. Loading runs from LoadAhead through the version line to
 * AddLibrariesFromFile, which stores records by way of AddLibrary so that a key occurs once.
 * UpdateLibraryFile writes a whole list back, except the factory one. The lists own their
 * libraries through raw pointers, and every send fills the one shared message mOutgoing, so a
 * message must be filled and sent before the next is begun.
 */
#include "Surface/Core/LibraryFileManager.h"

#include "Common/Misc/FileLocations.h"
#include "Common/Misc/FileUtilities.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/LibraryUploadSeekObject.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>
#include <QTextStream>

using namespace nLibrary;

namespace
{
// For traces only. valueToKey gives null for a value outside the enumeration, and the traces print
// the result with %s, so a fixed text stands in.
const char* TypeName(eType type)
{
    const char* name = QMetaEnum::fromType<eType>().valueToKey(int(type));
    return name != nullptr ? name : "UNKNOWN_TYPE";
}
} // namespace

sLibraryFileLocations sLibraryFileLocations::Default()
{
    // The two file paths are fixed here, but the USB folder is a function, asked anew at each use
    // because a drive can come and go while the program runs.
    return {cFileLocations::FactoryLibraryFilePath(), cFileLocations::UserLibraryFilePath(),
            [] { return GetSelectedUSBDriveFolder(); }};
}

cLibraryFileManager::cLibraryFileManager() : cLibraryFileManager(sLibraryFileLocations::Default())
{
}

cLibraryFileManager::cLibraryFileManager(sLibraryFileLocations locations)
    : cNetObject(kName, kNumberOfParameters), mLocations(std::move(locations))
{
    // The files must exist before ValidateVersionString runs: it takes its path from them, and
    // UpdateLibraryFile does nothing for an empty slot. The USB slot stays empty until
    // USBHotplugChanged finds a drive.
    mFiles[FACTORY_LIBRARIES] = std::make_unique<QFile>(mLocations.mFactoryFile);
    mFiles[LOCAL_LIBRARIES] = std::make_unique<QFile>(mLocations.mUserFile);
    CreateAssignments();
    ValidateVersionString(mFiles[FACTORY_LIBRARIES].get(), FACTORY_LIBRARIES);
    ValidateVersionString(mFiles[LOCAL_LIBRARIES].get(), LOCAL_LIBRARIES);
}

cLibraryFileManager::~cLibraryFileManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
    // The lists hold raw pointers, so clearing them alone would leak the libraries. This comes
    // after Unregister, so the object is no longer registered while its lists are taken apart.
    for (QList<cLibraryData*>& list : mLists)
    {
        qDeleteAll(list);
        list.clear();
    }
}

void cLibraryFileManager::CreateAssignments()
{
    cAudioDriver::QueueLinkCommand(kHotplugManagerName, kHotplugPresenceMethod, kName, M_USB_PRESENCE, false, true,
                                   false);
}

QString cLibraryFileManager::GetFilePath(eLocation location) const
{
    // Empty for a location that is not stored, and for USB while no drive is known.
    return IsStoredLocation(location) && mFiles[location] ? mFiles[location]->fileName() : QString();
}

// ---------------------------------------------------------------- lists

QList<cLibraryData*>* cLibraryFileManager::List(eLocation location)
{
    return IsStoredLocation(location) ? &mLists[location] : nullptr;
}

const QList<cLibraryData*>* cLibraryFileManager::GetLibrariesList(eLocation location) const
{
    return IsStoredLocation(location) ? &mLists[location] : nullptr;
}

// A linear search for the whole key. The list keeps ownership: the pointer is good only until the
// location is next emptied by RemoveLibrariesByLocation.
cLibraryData* cLibraryFileManager::GetLibraryData(const sLibraryKey& key) const
{
    const QList<cLibraryData*>* list = GetLibrariesList(key.mLocation);
    if (list == nullptr)
    {
        return nullptr;
    }
    for (cLibraryData* library : *list)
    {
        if (library->GetKey() == key)
        {
            return library;
        }
    }
    return nullptr;
}

bool cLibraryFileManager::CheckLibraryIsUnique(const sLibraryKey& key) const
{
    // False for a location that is not stored as well as for a key already present, which lets
    // AddLibrary index mLists without a check of its own.
    return IsStoredLocation(key.mLocation) && GetLibraryData(key) == nullptr;
}

// Ownership passes to the list only when this returns true. On false the caller still owns the
// library and has to delete it, as AddLibrariesFromFile does.
bool cLibraryFileManager::AddLibrary(cLibraryData* library)
{
    if (library == nullptr || !CheckLibraryIsUnique(library->GetKey()))
    {
        return false;
    }
    mLists[library->GetKey().mLocation].append(library);
    return true;
}

// Changes memory only: neither the file nor the other objects hear of it, so callers follow it
// with ReSync.
void cLibraryFileManager::RemoveLibrariesByLocation(eLocation location)
{
    if (QList<cLibraryData*>* list = List(location))
    {
        qDeleteAll(*list);
        list->clear();
    }
}

void cLibraryFileManager::TraceNotUnique(const sLibraryKey& key) const
{
    DEBUG_ERR_TRACE("Library not unique. Name: \"%s\"  Loc: %d  Type: \"%s\"", qPrintable(key.mName),
                    int(key.mLocation), TypeName(key.mType));
}

void cLibraryFileManager::TraceNotFound(const sLibraryKey& key) const
{
    DEBUG_ERR_TRACE("Library not found. Name: \"%s\"  Loc: %d  Type: \"%s\"", qPrintable(key.mName),
                    int(key.mLocation), TypeName(key.mType));
}

// ---------------------------------------------------------------- files

UBYTE cLibraryFileManager::ParseVersionLine(const QString& line)
{
    QString number = line;
    const bool starts = line.startsWith(QLatin1String(kVersionStart));
    const bool ends = line.endsWith(QLatin1String(kVersionEnd));
    // The length test keeps the two markers from overlapping in a short line, which would give mid
    // a negative length. With markers of 9 and 2 characters, a line of 12 leaves the one character
    // at position 9.
    if (starts && ends && line.size() >= int(strlen(kVersionStart) + strlen(kVersionEnd)))
    {
        number = line.mid(int(strlen(kVersionStart)),
                          line.size() - int(strlen(kVersionStart)) - int(strlen(kVersionEnd)));
    }
    // A line without both markers is converted whole, so a bare "2" gives 2. Text that is no
    // number gives 0, as does the null line of an empty stream, and the loader refuses 0.
    return UBYTE(number.toInt());
}

void cLibraryFileManager::ValidateVersionString(QFile* file, eLocation location)
{
    if (file == nullptr)
    {
        return;
    }
    // True also covers a file that is there but could not be opened or has an unsupported version.
    // Neither must reach the write below, which would replace its contents with an empty list.
    if (LoadAhead(file->fileName(), location))
    {
        return;
    }
    // The factory set ships with the program: a missing one is an empty list, never a new file. Only
    // told, as programs and tests that carry no factory data start that way; an empty one is damage.
    if (location == FACTORY_LIBRARIES)
    {
        if (QFileInfo::exists(file->fileName()))
        {
            DEBUG_ERR_TRACE("No factory libraries: %s is empty", qPrintable(file->fileName()));
        }
        else
        {
            DEBUG_NOTIF_TRACE("No factory libraries: %s is missing", qPrintable(file->fileName()));
        }
        return;
    }
    // A missing or empty user file is written with the version line alone, so the next start finds
    // bytes to load and does not come here again.
    UpdateLibraryFile(location);
}

// False means only that there were no bytes, from a missing or an empty file. An unreadable file
// returns true with a trace, so that the caller does not take it for a new one.
bool cLibraryFileManager::LoadAhead(const QString& path, eLocation location)
{
    QByteArray bytes;
    if (cJVNetPendingFiles::ReadAhead(path, bytes) == cJVNetPendingFiles::AHEAD_UNREADABLE)
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        return true;
    }
    if (bytes.isEmpty())
    {
        return false;
    }
    QTextStream stream(&bytes, QIODevice::ReadOnly);
    LoadFromTextStreamByVersionString(stream, location);
    return true;
}

void cLibraryFileManager::LoadFromTextStreamByVersionString(QTextStream& stream, eLocation location)
{
    const UBYTE version = ParseVersionLine(stream.readLine());
    // Version 1 records go through the legacy conversion and version 2 records through the stream
    // operator. Any other number adds nothing to the list.
    if (version != 1 && version != 2)
    {
        DEBUG_ERR_TRACE("Library Version %d unsuported", int(version));
        return;
    }
    AddLibrariesFromFile(stream, location, version == 1);
}

void cLibraryFileManager::AddLibrariesFromFile(QTextStream& stream, eLocation location, bool legacy)
{
    QString line = stream.readLine();
    // readLine gives a null string only at the end of the stream. A blank line is empty but not
    // null, so it is skipped like any other line that is not the record line.
    while (!line.isNull())
    {
        if (line != QLatin1String(kRecordLine))
        {
            line = stream.readLine();
            continue;
        }
        // The type starts as INVALID_TYPE so that a record which never sets one can be told apart
        // after reading.
        auto* const library = new cLibraryData(QStringLiteral("NoNameSetYet"), location, INVALID_TYPE);
        if (legacy)
        {
            library->ConvertLegacyV1Library(stream);
        }
        else
        {
            stream >> *library;
        }
        // A block that could not be read names no library: storing it would write junk back.
        if (library->GetKey().mType == INVALID_TYPE)
        {
            DEBUG_ERR_TRACE("Library record without a type skipped");
            delete library;
        }
        else if (!AddLibrary(library))
        {
            TraceNotUnique(library->GetKey());
            delete library;
        }
        line = stream.readLine();
    }
}

QByteArray cLibraryFileManager::FileText(const QList<cLibraryData*>& libraries)
{
    QByteArray text;
    QTextStream stream(&text, QIODevice::WriteOnly);
    stream << kFileVersion << '\n';
    for (const cLibraryData* library : libraries)
    {
        stream << kRecordLine << '\n' << *library << '\n';
    }
    // The stream buffers its output, so without the flush the returned bytes could lack the end of
    // the text.
    stream.flush();
    return text;
}

// Rewrites the whole file from the list in memory; there is no appending. An empty list still
// produces the version line.
void cLibraryFileManager::UpdateLibraryFile(eLocation location)
{
    if (!IsStoredLocation(location) || !mFiles[location])
    {
        return;
    }
    if (location == FACTORY_LIBRARIES)
    {
        DEBUG_ERR_TRACE("The factory library file is never written");
        return;
    }
    const QFile& file = *mFiles[location];
    const QString drive = mLocations.mUSBDriveFolder ? mLocations.mUSBDriveFolder() : QString();
    // Below a drive only: a drive folder that has gone is never made again here.
    if (location == USB_LIBRARIES && (drive.isEmpty() || !QDir(drive).exists()))
    {
        DEBUG_ERR_TRACE("The USB drive has gone: %s not written", qPrintable(file.fileName()));
        return;
    }
    const QByteArray text = FileText(mLists[location]);
    if (location == USB_LIBRARIES)
    {
        // The drive folder is passed along as well as the path, whereas the local file is written
        // by its path alone.
        cJVNetPendingFiles::WriteInside(drive, file.fileName(), text, 0644, mBeforeWrite);
    }
    else
    {
        cJVNetPendingFiles::Write(file.fileName(), text, 0644, mBeforeWrite);
    }
}

void cLibraryFileManager::LoadUserLibrariesFromShowFile(QIODevice& file)
{
    // The old list goes first, as AddLibrary would otherwise refuse each library of the show whose
    // key is already present. The file and the other objects are then brought up to date from the
    // new list.
    RemoveLibrariesByLocation(LOCAL_LIBRARIES);
    QTextStream stream(&file);
    LoadFromTextStreamByVersionString(stream, LOCAL_LIBRARIES);
    UpdateLibraryFile(LOCAL_LIBRARIES);
    ReSync(LOCAL_LIBRARIES);
}

// ---------------------------------------------------------------- the USB drive

void cLibraryFileManager::USBHotplugChanged(bool)
{
    // The reported flag is not used: the folder function decides whether there is a drive. The
    // list is emptied in either case, so libraries of an earlier drive never mix with those of a
    // new one.
    RemoveLibrariesByLocation(USB_LIBRARIES);
    const QString drive = mLocations.mUSBDriveFolder ? mLocations.mUSBDriveFolder() : QString();
    if (drive.isEmpty())
    {
        mFiles[USB_LIBRARIES].reset();
    }
    else
    {
        // The library folder is made with the first USB library written: made here, it would bring
        // back a drive folder that went away just after the report of its presence.
        const QString path = drive + cFileLocations::USBLibraryFilePath();
        if (!QDir(drive).exists())
        {
            DEBUG_ERR_TRACE("Failed to Aquire USB File: \"%s\"", qPrintable(path));
        }
        mFiles[USB_LIBRARIES] = std::make_unique<QFile>(path);
        // The result is ignored on purpose of the list alone: a drive without a library file just
        // leaves the list empty, and no file is created, unlike for the user file at start.
        LoadAhead(path, USB_LIBRARIES);
    }
    // Runs for a removed drive too, where the list is empty and the cleared message goes out
    // alone.
    ReSync(USB_LIBRARIES);
}

// ---------------------------------------------------------------- synchronisation

bool cLibraryFileManager::PutLibraryInMessage(const sLibraryKey& key)
{
    // Indexed by the location's value, so the order here must match that of the enumeration.
    static constexpr UWORD kMethods[3] = {M_FACTORY_LIBRARY, M_LOCAL_LIBRARY, M_USB_LIBRARY};
    if (!IsStoredLocation(key.mLocation))
    {
        DEBUG_ERR_TRACE("Unhandled Location: %d", int(key.mLocation));
        return false;
    }
    const cLibraryData* library = GetLibraryData(key);
    // On false the shared message must not be sent, as it may still hold earlier contents; the
    // callers test for this.
    return library != nullptr && library->PutLibraryInMessage(mOutgoing, kMethods[key.mLocation]);
}

// Sends to one object. The method is left as it is, so it must already be set, by
// PutLibraryInMessage or by the caller.
void cLibraryFileManager::SendTo(UWORD connectionId, UWORD handle)
{
    mOutgoing.mConnectionId = connectionId;
    mOutgoing.mDestination = handle;
    mOutgoing.mSource = GetHandle();
    SyscallSendMessage(mOutgoing);
}

void cLibraryFileManager::InformOutgoing(UWORD method)
{
    // Overwrites the connection and destination that an earlier SendTo left in the shared message.
    mOutgoing.mConnectionId = 0xFFFF;
    mOutgoing.mDestination = 0xFFFF;
    mOutgoing.mMethod = method;
    InformOtherObjects(mOutgoing);
}

void cLibraryFileManager::Sync(UWORD connectionId, UWORD handle, eLocation location)
{
    const QList<cLibraryData*>* list = GetLibrariesList(location);
    if (list == nullptr)
    {
        return;
    }
    for (const cLibraryData* library : *list)
    {
        if (PutLibraryInMessage(library->GetKey()))
        {
            SendTo(connectionId, handle);
        }
    }
}

void cLibraryFileManager::SyncLocal(UWORD connectionId, UWORD handle)
{
    // The shared message may still carry the last library sent, so its length is reset for the
    // cleared message, which has no data.
    mOutgoing.SetLength(0);
    mOutgoing.mMethod = M_LOCAL_CLEARED;
    SendTo(connectionId, handle);
    Sync(connectionId, handle, LOCAL_LIBRARIES);
}

void cLibraryFileManager::ReSync(eLocation location)
{
    if (location == FACTORY_LIBRARIES)
    {
        DEBUG_ERR_TRACE("Cannot ReSync Factory Libraries");
        return;
    }
    if (location != LOCAL_LIBRARIES && location != USB_LIBRARIES)
    {
        DEBUG_ERR_TRACE("Unhandled Location: %d", int(location));
        return;
    }
    const bool local = location == LOCAL_LIBRARIES;
    // The cleared message goes ahead of the libraries. With two local libraries the others get
    // M_LOCAL_CLEARED once, then M_LOCAL_LIBRARY twice.
    mOutgoing.SetLength(0);
    InformOutgoing(local ? M_LOCAL_CLEARED : M_USB_CLEARED);
    for (const cLibraryData* library : mLists[location])
    {
        if (PutLibraryInMessage(library->GetKey()))
        {
            InformOutgoing(local ? M_LOCAL_LIBRARY : M_USB_LIBRARY);
        }
    }
}
