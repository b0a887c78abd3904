/*
 * Seeks a peer manager under the request's prefix followed by the manager's object name, then
 * calls back into its own manager, where the stored reply method decides whether the library is
 * sent or asked for.
 */
#include "Surface/Core/LibraryUploadSeekObject.h"

#include "JVNet/Core/Trace.h"
#include "Surface/Core/LibraryFileManager.h"

#include <cstdio>

cLibraryUploadSeekObject::cLibraryUploadSeekObject() : cSeekObject(kName, 0, false, 0)
{
}

cLibraryUploadSeekObject::~cLibraryUploadSeekObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cLibraryUploadSeekObject::InitAndSeek(const char* prefix, cLibraryFileManager* manager, const sLibraryKey& key,
                                           UWORD method)
{
    // Stored before the seek because FoundObject reads them. A prefix that is too long has
    // replaced them as well, though nothing is sought.
    mManager = manager;
    mKey = key;
    mReplyMethod = method;
    char path[kPathLength];
    const int length = snprintf(path, sizeof(path), "%s%s", prefix, cLibraryFileManager::kName);
    // A cut path would name some other object.
    if (length < 0 || size_t(length) >= sizeof(path))
    {
        DEBUG_ERR_TRACE("Library transfer prefix too long: nothing sought");
        return;
    }
    SeekObject(path);
}

void cLibraryUploadSeekObject::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    // 0xFFFF stands for nobody, so no transfer starts without a full address.
    if (connectionId == 0xFFFF || handle == 0xFFFF || mManager == nullptr)
    {
        return;
    }
    if (mReplyMethod == cLibraryFileManager::M_PEER_ASKS_FOR_LIBRARY)
    {
        mManager->DownloadLibrary(connectionId, handle, mKey);
    }
    else if (mReplyMethod == cLibraryFileManager::M_UPLOADED_LIBRARY)
    {
        mManager->UploadLibrary(connectionId, handle, mKey);
    }
}
