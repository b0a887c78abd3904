/*
 * Keeps two sorted list models, one per library location, and turns the page's requests into
 * client calls. A change reported by the client or the USB manager rebuilds a model and then asks
 * the page, by an adjust signal, to select a row; the stored index changes when the page writes it
 * back. Operations that act on a library pass a null check and the permission check first, while
 * the uniqueness queries need only a library and a client.
 */
#include "TouchScreen/Forms/Setup/Memory/LibraryManagerFormBackend.h"

#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Setup/PermissionFollower.h"

#include <algorithm>

using namespace nLibrary;

namespace
{
constexpr const char* kUSBManagerName = "USB Hotplug File Manager";

// The poll lock is held for the lookup and released on return. The result is null without a
// router, and also when the registered object is not a USB file manager.
cUSBHotPlugFileManager* FindUSBManager()
{
    if (gRegistryRouter == nullptr)
    {
        return nullptr;
    }
    cSyscallMessagesPollLocker pollLock;
    return dynamic_cast<cUSBHotPlugFileManager*>(gRegistryRouter->GetNameTable().Find(kUSBManagerName));
}
} // namespace

cLibraryManagerFormBackend::cLibraryManagerFormBackend(const cControlData& controlData,
                                                       cLibraryManagerClient* client, QObject* parent,
                                                       cUSBHotPlugFileManager* usb)
    : QObject(parent), cControlData(controlData), mLibraryManagerClient(client),
      mUSB(usb != nullptr ? usb : FindUSBManager())
{
    mSBCLibrariesModel = new QQmlObjectListModel<cLibraryKeyHolder>(this);
    mUSBLibrariesModel = new QQmlObjectListModel<cLibraryKeyHolder>(this);
    if (client != nullptr)
    {
        // Queued, so a rebuild runs from the event loop and not inside the client call that caused
        // it. An operation such as a delete can thus finish with its holder before the model's
        // contents are replaced.
        connect(client, &cLibraryManagerClient::LibraryChangedSignal, this,
                &cLibraryManagerFormBackend::RefreshLibraryLists, Qt::QueuedConnection);
    }
    else
    {
        DEBUG_ERR_TRACE("Library manager page made without a library manager client");
    }
    bool present = false;
    if (mUSB != nullptr)
    {
        connect(mUSB.data(), &cUSBHotPlugFileManager::USBHotplugChanged, this,
                &cLibraryManagerFormBackend::USBHotplugChanged);
        present = mUSB->IsUSBPresent();
    }
    RefreshUSBLibraryList();
    RefreshSBCLibraryList();
    RefreshUSBLibraryList();
    // The flag starts as false, so without a USB key this returns early and emits nothing.
    setUSBKeyInserted(present);
    nPermissionFollower::Follow(this, nPermissions::LIBRARY_MANAGER, [this] { emit havePermissionChanged(); });
}

bool cLibraryManagerFormBackend::HavePermission() const
{
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::LIBRARY_MANAGER);
}

bool cLibraryManagerFormBackend::IsUsableLibraryName(const QString& name)
{
    // QString counts UTF-16 units, so a character outside the basic plane uses two of the 18.
    if (name.isEmpty() || name.size() > kMaxLengthLibraryName || name == QLatin1String(".") ||
        name == QLatin1String(".."))
    {
        return false;
    }
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
               c.unicode() == 0x7F;
    });
}

// Asked anew for every operation, so a right that was withdrawn while the page is open takes
// effect even if a button is still enabled. The client pointer is a QPointer and turns null when
// the client is destroyed.
bool cLibraryManagerFormBackend::Permitted(const char* action) const
{
    if (mLibraryManagerClient == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot %s: the library manager page has no library manager client", action);
        return false;
    }
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::LIBRARY_MANAGER))
    {
        DEBUG_ERR_TRACE("Cannot %s: the current user may not manage libraries", action);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- selection and USB

void cLibraryManagerFormBackend::setUSBKeyInserted(bool Inserted)
{
    if (Inserted == mUSBKeyInserted)
    {
        return;
    }
    if (!Inserted)
    {
        // Reset before the signal, so a slot that reacts to the removal already reads -1.
        mUSBSelectedLibraryIndex = -1;
    }
    mUSBKeyInserted = Inserted;
    emit usbKeyInsertedChanged(Inserted);
}

void cLibraryManagerFormBackend::setSBCSelectedLibraryIndex(int Index)
{
    mSBCSelectedLibraryIndex = Index;
    // Emitted for an unchanged index too, unlike the key flag above.
    emit sbcSelectedLibraryIndexChanged(Index);
}

void cLibraryManagerFormBackend::setUSBSelectedLibraryIndex(int Index)
{
    mUSBSelectedLibraryIndex = Index;
    emit usbSelectedLibraryIndexChanged(Index);
}

void cLibraryManagerFormBackend::USBHotplugChanged(bool USBPresent)
{
    // The list is rebuilt before the flag changes, so a page that reacts to the flag finds the new
    // contents.
    RefreshUSBLibraryList();
    setUSBKeyInserted(USBPresent);
}

// ---------------------------------------------------------------- lists

void cLibraryManagerFormBackend::RefreshLibraryLists(eLocation Location)
{
    // Any other location is ignored.
    if (Location == USB_LIBRARIES)
    {
        RefreshUSBLibraryList();
    }
    else if (Location == LOCAL_LIBRARIES)
    {
        RefreshSBCLibraryList();
    }
}

QList<sLibraryKey> cLibraryManagerFormBackend::SortedLibraries(eLocation location) const
{
    QList<sLibraryKey> libraries;
    if (mLibraryManagerClient != nullptr)
    {
        mLibraryManagerClient->GetLibraries(libraries, location);
    }
    // Stable, so names that differ only in case, if they compare equal, keep the client's order
    // and do not swap rows between refreshes.
    std::stable_sort(libraries.begin(), libraries.end(), &sLibraryKey::CaseInsensitiveLibraryCompare);
    return libraries;
}

// The selection follows the library's key, not its row. With A, C, D and row 1 selected, adding B
// moves the selection to row 2, where C now is. If the selected library is gone, the old row
// number stays and is limited to the last row.
int cLibraryManagerFormBackend::Rebuild(QQmlObjectListModel<cLibraryKeyHolder>* model,
                                        const QList<sLibraryKey>& libraries, eLocation only, int selected)
{
    const cLibraryKeyHolder* const current =
        selected >= 0 && selected < model->count() ? model->at(selected) : nullptr;
    // A copy of the key, taken while the old holders are still in the model.
    const sLibraryKey target = current != nullptr ? current->GetKey() : sLibraryKey();
    int candidate = selected;
    QList<cLibraryKeyHolder*> holders;
    holders.reserve(libraries.size());
    for (const sLibraryKey& key : libraries)
    {
        if (only != INVALID_LIBRARY_LOCATION && key.mLocation != only)
        {
            continue;
        }
        holders.append(new cLibraryKeyHolder(key, nullptr));
        if (current != nullptr && key == target)
        {
            // The position among the kept holders, since filtered keys take no row.
            candidate = holders.size() - 1;
        }
    }
    // One reset: the page lays its list out once, not after a clear and again after the fill.
    model->replaceAll(holders);
    // Deleting the last of five selected at row 4 gives row 3; an emptied list gives -1, which
    // means no selection.
    return candidate < model->count() ? candidate : model->count() - 1;
}

void cLibraryManagerFormBackend::RefreshSBCLibraryList()
{
    // The argument is evaluated first, so the model is already filled when the page is told which
    // row to select.
    emit adjustSBCSelectedLibraryIndex(
        Rebuild(mSBCLibrariesModel, SortedLibraries(LOCAL_LIBRARIES), LOCAL_LIBRARIES, mSBCSelectedLibraryIndex));
}

void cLibraryManagerFormBackend::RefreshUSBLibraryList()
{
    // The invalid location switches the filter off, so every key the client delivers is listed.
    emit adjustUSBSelectedLibraryIndex(Rebuild(mUSBLibrariesModel, SortedLibraries(USB_LIBRARIES),
                                               INVALID_LIBRARY_LOCATION, mUSBSelectedLibraryIndex));
}

// ---------------------------------------------------------------- operations

void cLibraryManagerFormBackend::renameLibrary(cLibraryKeyHolder* Lib, QString LibraryName)
{
    // The null test comes first, so a missing library returns without a permission trace.
    if (Lib == nullptr || !Permitted("rename a library"))
    {
        return;
    }
    if (!IsUsableLibraryName(LibraryName))
    {
        DEBUG_ERR_TRACE("Cannot rename library \"%s\": \"%s\" is no library name", qUtf8Printable(Lib->libraryName()),
                        qUtf8Printable(LibraryName));
        return;
    }
    emit renameResultSignal(mLibraryManagerClient->ReNameLibrary(Lib->GetKey(), LibraryName));
}

void cLibraryManagerFormBackend::deleteLibrary(cLibraryKeyHolder* Lib)
{
    if (Lib != nullptr && Permitted("delete a library"))
    {
        // No result signal follows; the list is refreshed when the client reports a change.
        mLibraryManagerClient->DeleteLibrary(Lib->GetKey());
    }
}

bool cLibraryManagerFormBackend::isLibraryUnique(cLibraryKeyHolder* Lib, QString LibraryName) const
{
    if (Lib == nullptr || mLibraryManagerClient == nullptr)
    {
        // Without a library or client the answer is "not unique", so a caller that needs a unique
        // name does not go ahead.
        return false;
    }
    // The new name is tested with the library's own location and type; the check below keeps the
    // name and swaps the location instead.
    return mLibraryManagerClient->CheckLibraryIsUnique(sLibraryKey(LibraryName, Lib->GetKey().mLocation,
                                                                   Lib->GetKey().mType));
}

bool cLibraryManagerFormBackend::isLibraryUniqueAtLocation(cLibraryKeyHolder* Lib, eLocation Location) const
{
    if (Lib == nullptr || mLibraryManagerClient == nullptr)
    {
        return false;
    }
    return mLibraryManagerClient->CheckLibraryIsUnique(sLibraryKey(Lib->libraryName(), Location, Lib->GetKey().mType));
}

void cLibraryManagerFormBackend::copyLibrary(cLibraryKeyHolder* Lib, eLocation Destination)
{
    if (Lib == nullptr || !Permitted("copy a library"))
    {
        return;
    }
    // Only the two real locations are passed on; an enum argument from QML can hold other values.
    if (Destination != LOCAL_LIBRARIES && Destination != USB_LIBRARIES)
    {
        DEBUG_ERR_TRACE("Cannot copy library \"%s\" to location %d", qUtf8Printable(Lib->libraryName()),
                        int(Destination));
        return;
    }
    emit copyResultSignal(mLibraryManagerClient->CopyLibrary(Lib->GetKey(), Destination));
}

void cLibraryManagerFormBackend::uploadLibrary(cLibraryKeyHolder* Lib)
{
    if (Lib != nullptr && Permitted("upload a library"))
    {
        mLibraryManagerClient->SendUploadMessage(Lib->GetKey());
    }
}

void cLibraryManagerFormBackend::downloadLibrary(cLibraryKeyHolder* Lib)
{
    if (Lib != nullptr && Permitted("download a library"))
    {
        mLibraryManagerClient->SendDownloadMessage(Lib->GetKey());
    }
}
