#pragma once

// "Show Download Seek Object": finds another unit's show file manager for one
// download and hands the answer, found or not, to the manager that made it.
// Syscall thread only; owned by that manager, which releases it later on its
// own thread, never from inside FoundObject.
#include "JVNet/Core/SeekObject.h"
#include "Surface/Core/ShowManagement/ShowKey.h"

#include <QByteArray>

class cShowFileManager;

class cShowDownloadSeekObject : public cSeekObject
{
public:
    static constexpr const char* kName = "Show Download Seek Object";

    cShowDownloadSeekObject(const QByteArray& prefix, cShowFileManager* manager, const sShowKey& key,
                            bool storeFirst);
    ~cShowDownloadSeekObject() override;

    // False, traced, when prefix + "Show File Manager" is too long to seek.
    bool Seek();
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

private:
    const QByteArray mPath;
    cShowFileManager* const mManager;
    const sShowKey mKey;
    const bool mStoreFirst;
};
