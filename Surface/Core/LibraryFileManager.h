#pragma once

// The processing libraries of a unit, net object "Library File Manager": one
// ordered list of records and one text file for each location (factory,
// user, USB drive), served to the touch-screen library clients, following the
// USB drive as it comes and goes, and copying single libraries to and from
// the manager of another unit. The factory file is read-only: nothing here
// writes it. The others are replaced whole after each change by the
// process's pending files, off this thread, and read as they are about to be. Syscall thread only; no lock of its own. Made by the surface at
// its initial enquiry, or by the editor after login, under the message-poll
// lock; its owner deletes it the same way.
#include "Common/Surface/LibraryData.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QFile>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QTextStream;
class cLibraryUploadSeekObject;

// Where a manager keeps its files. usbDriveFolder gives the selected drive's folder with its
// trailing separator, empty while no drive is present.
struct sLibraryFileLocations
{
    QString mFactoryFile;
    QString mUserFile;
    std::function<QString()> mUSBDriveFolder;

    // The file locations' paths and the drive the application selected.
    static sLibraryFileLocations Default();
};

class cLibraryFileManager : public cNetObject
{
public:
    static constexpr const char* kName = "Library File Manager";
    static constexpr const char* kHotplugManagerName = "USB Hotplug File Manager";
    static constexpr UWORD kHotplugPresenceMethod = 0x1000;
    static constexpr UWORD kNumberOfParameters = 15;
    static constexpr int kFileVersion = 2;
    static constexpr const char* kRecordLine = "[Library]";
    static constexpr const char* kVersionStart = "{START_JV_VERSION}";
    static constexpr const char* kVersionEnd = "{END_JV_VERSION}";
    static constexpr UWORD kKeyMessageLength = 21;
    static constexpr UWORD kUpdateMessageLength = 41;
    static constexpr UWORD kNameFieldLength = 19;

    enum eMethod : UWORD
    {
        M_SYNC_FACTORY = 256,
        M_SYNC_LOCAL = 257,
        M_SYNC_USB = 258,
        M_FACTORY_LIBRARY = 259,
        M_LOCAL_CLEARED = 4096,
        M_LOCAL_DELETED = 4097,
        M_LOCAL_LIBRARY = 4098,
        M_LOCAL_UPDATED = 4099,
        M_LOCAL_SUBSCRIPTION = 4100,
        M_USB_CLEARED = 4101,
        M_USB_DELETED = 4102,
        M_USB_LIBRARY = 4103,
        M_USB_UPDATED = 4104,
        M_USB_PRESENCE = 4105,
        M_LIBRARIES_READY = 4106,
        M_UPLOAD_REQUEST = 4107,
        M_UPLOADED_LIBRARY = 4108,
        M_DOWNLOAD_REQUEST = 4109,
        M_PEER_ASKS_FOR_LIBRARY = 4110,
    };

    explicit cLibraryFileManager(sLibraryFileLocations locations);
    cLibraryFileManager();
    ~cLibraryFileManager() override;

    // The link from the USB hot-plug manager's presence to 4105.
    void CreateAssignments();
    void ValidateVersionString(QFile* file, nLibrary::eLocation location);
    void LoadFromTextStreamByVersionString(QTextStream& stream, nLibrary::eLocation location);
    void AddLibrariesFromFile(QTextStream& stream, nLibrary::eLocation location, bool legacy);
    // Posts the location's file; the disk is not waited for.
    void UpdateLibraryFile(nLibrary::eLocation location);
    // Runs on the file worker before each of this manager's writes: a test's slow disk.
    void SetBeforeWrite(std::function<void()> hook) { mBeforeWrite = std::move(hook); }
    // The file is open for reading.
    void LoadUserLibrariesFromShowFile(QIODevice& file);
    void RemoveLibrariesByLocation(nLibrary::eLocation location);
    void ReSync(nLibrary::eLocation location);
    // Takes the record when it is unique in its location; false otherwise, and the caller keeps it.
    bool AddLibrary(cLibraryData* library);
    bool CheckLibraryIsUnique(const sLibraryKey& key) const;
    const QList<cLibraryData*>* GetLibrariesList(nLibrary::eLocation location) const;
    cLibraryData* GetLibraryData(const sLibraryKey& key) const;
    bool PutLibraryInMessage(const sLibraryKey& key);
    void Sync(UWORD connectionId, UWORD handle, nLibrary::eLocation location);
    void SyncLocal(UWORD connectionId, UWORD handle);
    void USBHotplugChanged(bool present);

    void UploadLibrary(UWORD connectionId, UWORD handle, const sLibraryKey& key);
    void DownloadLibrary(UWORD connectionId, UWORD handle, const sLibraryKey& key);

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool HasUSBFile() const { return mFiles[nLibrary::USB_LIBRARIES] != nullptr; }
    QString GetFilePath(nLibrary::eLocation location) const;

    // A key from a message's name field (cut at its NUL or its 19 bytes), location and type bytes.
    static sLibraryKey KeyAt(const cJVNetMessage& message, UWORD offset);
    static nLibrary::eLocation LocationAt(const cJVNetMessage& message, UWORD offset);
    // A name field's text without its control characters.
    static QString NameAt(const cJVNetMessage& message, UWORD offset);
    // The object data of a library message; false when its counts run past its length.
    static bool ReadObjects(const cJVNetMessage& message, QList<QList<UBYTE>>& objects);
    // The version of a file's first line: a bare number or one wrapped in both markers; 0 otherwise.
    static UBYTE ParseVersionLine(const QString& line);
    // A library file's whole text: the bare version line, then each record in list order. The
    // factory library's generator writes its file with it too.
    static QByteArray FileText(const QList<cLibraryData*>& libraries);

private:
    static bool IsStoredLocation(int location) { return location >= 0 && location < 3; }
    QList<cLibraryData*>* List(nLibrary::eLocation location);
    // Loads what path is about to hold; false when that is nothing (missing or empty).
    bool LoadAhead(const QString& path, nLibrary::eLocation location);
    void TraceNotUnique(const sLibraryKey& key) const;
    void TraceNotFound(const sLibraryKey& key) const;
    // A change that names a location which cannot be written: refused with a trace; false then.
    bool Writable(const cJVNetMessage& message, nLibrary::eLocation location);
    void WriteAfterChange(nLibrary::eLocation location);

    void DeleteLibrary(cJVNetMessage& message);
    void AddLibrary(cJVNetMessage& message);
    void UpdateLibrary(cJVNetMessage& message);
    void RequestUploadLibrary(cJVNetMessage& message);
    void RequestDownloadLibrary(cJVNetMessage& message);
    void RequestTransfer(cJVNetMessage& message, UWORD replyMethod);
    void HandleChange(cJVNetMessage& message);
    void SendTo(UWORD connectionId, UWORD handle);
    void InformOutgoing(UWORD method);

    std::function<void()> mBeforeWrite;
    cJVNetMessage mOutgoing;
    std::array<std::unique_ptr<QFile>, 3> mFiles;
    std::array<QList<cLibraryData*>, 3> mLists;
    std::unique_ptr<cLibraryUploadSeekObject> mUploadSeekObject;
    const sLibraryFileLocations mLocations;
};
