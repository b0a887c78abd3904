// The library popup's commands: store, overwrite, recall and delete, each checked against the
// current user's permissions before it reaches the library manager client.
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/qml/LibraryKeyHolder.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"

#include <algorithm>

using namespace nLibrary;

namespace
{
// The name as a trace may show it: control characters as '?'.
QByteArray Printable(const QString& name)
{
    // Cut to twice the allowed length, 36 characters, so an overlong name is still recognisable
    // without flooding the trace.
    QString shown = name.left(cLibraryPopupBackend::kMaximumNameLength * 2);
    for (QChar& c : shown)
    {
        if (c.category() == QChar::Other_Control)
        {
            c = QLatin1Char('?');
        }
    }
    return shown.toUtf8();
}

// A store with no object to read would make a library that holds nothing.
bool NamesAnObject(const QList<QString>& names)
{
    return std::any_of(names.begin(), names.end(), [](const QString& name) { return !name.isEmpty(); });
}
} // namespace

bool cLibraryPopupBackend::IsAcceptableLibraryName(const QString& name)
{
    // Only the exact names "." and ".." are barred, which stand for directories in a path; "..."
    // passes. The length is counted in UTF-16 units, so a character outside the basic plane takes
    // two of the 18.
    if (name.isEmpty() || name.size() > kMaximumNameLength || name == QLatin1String(".") ||
        name == QLatin1String(".."))
    {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

bool cLibraryPopupBackend::Permitted(nPermissions::eUserPermissions permission, const char* action)
{
    // Without a holder or a user profile manager the answer is a refusal, so nothing is permitted
    // before a user is known.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const users = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    if (users != nullptr && users->GetCurrentUserPermission(permission))
    {
        return true;
    }
    DEBUG_ERR_TRACE("Library %s refused: the current user lacks permission %d", action, int(permission));
    return false;
}

// Null is tested before the key is read, so the commands can pass on whatever QML gave them.
bool cLibraryPopupBackend::IsOwnLibrary(const cLibraryKeyHolder* holder, const char* action) const
{
    if (holder == nullptr)
    {
        DEBUG_ERR_TRACE("Library %s refused: no library", action);
        return false;
    }
    if (holder->GetKey().mType != mType)
    {
        DEBUG_ERR_TRACE("Library %s refused: \"%s\" is of type %d, not %d", action,
                        Printable(holder->GetKey().mName).constData(), int(holder->GetKey().mType), int(mType));
        return false;
    }
    return true;
}

void cLibraryPopupBackend::storeNewLibrary(QString NewLibraryName, bool IncludePreamp)
{
    if (!Permitted(nPermissions::LIBRARY, "store"))
    {
        return;
    }
    if (!IsAcceptableLibraryName(NewLibraryName))
    {
        DEBUG_ERR_TRACE("Library name refused: \"%s\" (%d characters)", Printable(NewLibraryName).constData(),
                        int(NewLibraryName.size()));
        return;
    }
    // Collected before the existing name is looked up, so a store that has nothing to read ends
    // here even if it would have become an overwrite.
    QList<QString> names = GetAllLibraryObjectTargetNamesForStore(IncludePreamp);
    cLibraryManagerClient* const client = Client();
    // The name list is empty only when the type has no objects; a missing channel gives empty
    // strings instead, which NamesAnObject catches below.
    if (names.isEmpty() || client == nullptr || !client->localLibraryMemoryFree())
    {
        return;
    }
    if (!NamesAnObject(names))
    {
        DEBUG_ERR_TRACE("Library store refused: the channel holds no object of type %d", int(mType));
        return;
    }
    sLibraryKey existing;
    // A name already taken for this type turns the store into an overwrite of that library.
    // overwriteLibrary then makes its own checks, and leaves a factory library untouched.
    if (client->GetLibraryKeyFromName(NewLibraryName, mType, existing))
    {
        // A temporary holder on the stack is enough, since overwriteLibrary works on it directly
        // and keeps no pointer to it.
        cLibraryKeyHolder holder(existing, nullptr);
        overwriteLibrary(&holder, IncludePreamp);
        return;
    }
    ActionAdd(NewLibraryName, names);
}

// Creates the library locally, whatever is selected in the list. It expects a name and targets
// that storeNewLibrary has already checked.
void cLibraryPopupBackend::ActionAdd(const QString& name, QList<QString>& names)
{
    cLibraryManagerClient* const client = Client();
    if (client == nullptr)
    {
        return;
    }
    const sLibraryKey key(name, LOCAL_LIBRARIES, mType);
    client->CreateLibrary(key, names);
    // The client's change notice arrives queued, after this method has returned; refreshing now
    // lets the lookup that follows see the new entry.
    RefreshLibraryLists();
    SelectLibraryByNameAndLocation(key);
}

void cLibraryPopupBackend::overwriteLibrary(cLibraryKeyHolder* LibraryInfo, bool IncludePreamp)
{
    // The permission comes first, and the short circuit means a refused user gets one trace and
    // the holder isn't looked at.
    if (!Permitted(nPermissions::LIBRARY, "overwrite") || !IsOwnLibrary(LibraryInfo, "overwrite"))
    {
        return;
    }
    const QList<QString> names = GetAllLibraryObjectTargetNamesForStore(IncludePreamp);
    cLibraryManagerClient* const client = Client();
    if (!names.isEmpty() && !NamesAnObject(names))
    {
        DEBUG_ERR_TRACE("Library overwrite refused: the channel holds no object of type %d", int(mType));
        return;
    }
    // Factory libraries are read-only here: the request ends without a trace, as it does in
    // deleteLibrary.
    if (!names.isEmpty() && client != nullptr && !LibraryInfo->factoryLibrary())
    {
        client->UpdateLibrary(LibraryInfo->GetKey(), names);
    }
}

// Passes up to two permission checks, then sends each object of the library to its targets.
// Recalling a compressor library to a mix that isn't a group, for instance, needs LIBRARY and then
// MIX_COMPRESSOR.
void cLibraryPopupBackend::recallLibrary(cLibraryKeyHolder* Library, bool IncludePreamp)
{
    if (!Permitted(nPermissions::LIBRARY, "recall") || !IsOwnLibrary(Library, "recall"))
    {
        return;
    }
    // A dynamics library goes into the unit at the insert point, which the permission table has no
    // row for: the library permission is all it needs, and without a unit it recalls nothing.
    if (mType != TYPE_DYNAMICS)
    {
        const QVariant needed = getRecallPermission(mType, mChannel.data());
        // An invalid value means the type can't go to this kind of channel, whoever the user is.
        if (!needed.isValid())
        {
            DEBUG_ERR_TRACE("Library recall refused: no recall of type %d on this channel", int(mType));
            return;
        }
        if (!Permitted(needed.value<nPermissions::eUserPermissions>(), "recall"))
        {
            return;
        }
    }
    cLibraryManagerClient* const client = Client();
    if (client == nullptr)
    {
        return;
    }
    // Copied, so the loops don't depend on the holder, which a list refresh may remove.
    const sLibraryKey key = Library->GetKey();
    for (eObject object : key.GetLibraryObjects())
    {
        // One object can have two targets in a recall: both preamps of a stereo pair receive the
        // same settings.
        for (const QString& name : GetLibraryObjectTargetNames(object, false, IncludePreamp))
        {
            // An empty name marks an object without a target here, such as a preamp the user chose
            // to leave out; the rest of the library is still recalled.
            if (!name.isEmpty())
            {
                client->RecallObjectFromLibrary(key, object, name);
            }
        }
    }
}

void cLibraryPopupBackend::deleteLibrary(cLibraryKeyHolder* LibraryInfo)
{
    if (!Permitted(nPermissions::LIBRARY, "delete") || !IsOwnLibrary(LibraryInfo, "delete"))
    {
        return;
    }
    cLibraryManagerClient* const client = Client();
    if (client != nullptr && !LibraryInfo->factoryLibrary())
    {
        // The row isn't removed here. It goes in RefreshLibraryLists, once the client reports the
        // change.
        client->DeleteLibrary(LibraryInfo->GetKey());
    }
}
