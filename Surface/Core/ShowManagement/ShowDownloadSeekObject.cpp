/*
 * Looks up one show file manager by its prefixed name and passes the outcome, with the key and
 * store flag kept since construction, to the manager that asked.
 */
#include "Surface/Core/ShowManagement/ShowDownloadSeekObject.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"

cShowDownloadSeekObject::cShowDownloadSeekObject(const QByteArray& prefix, cShowFileManager* manager,
                                                 const sShowKey& key, bool storeFirst)
    : cSeekObject(kName, 0, false, 0),
      mPath(prefix + cShowFileManager::kName),
      mManager(manager),
      mKey(key),
      mStoreFirst(storeFirst)
{
}

cShowDownloadSeekObject::~cShowDownloadSeekObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// A path of exactly kPathLength bytes is refused too, since size() leaves out the closing null.
bool cShowDownloadSeekObject::Seek()
{
    // A cut path would name some other object.
    if (mPath.size() >= kPathLength)
    {
        DEBUG_ERR_TRACE("Show download: the path %s is too long, nothing sought", mPath.constData());
        return false;
    }
    SeekObject(mPath.constData());
    return true;
}

void cShowDownloadSeekObject::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    // Either reserved value alone counts as not found, and no request goes out then.
    if (connectionId == kNoConnection || handle == kNoHandle)
    {
        mManager->DownloadSeekFailed(mKey);
        return;
    }
    mManager->SendDownloadRequest(connectionId, handle, mKey, mStoreFirst);
}
