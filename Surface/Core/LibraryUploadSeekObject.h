#pragma once

// Finds the library file manager of another unit for one upload or download,
// net object "Library File Manager Upload Seek Object": keeps the key and the
// reply method of the last request and hands the found peer back to its
// manager. Syscall thread only; owned by its manager, which outlives it.
#include "Common/Surface/LibraryData.h"
#include "JVNet/Core/SeekObject.h"

class cLibraryFileManager;

class cLibraryUploadSeekObject : public cSeekObject
{
public:
    static constexpr const char* kName = "Library File Manager Upload Seek Object";

    cLibraryUploadSeekObject();
    ~cLibraryUploadSeekObject() override;

    // A second request before the first is found replaces its key and method.
    void InitAndSeek(const char* prefix, cLibraryFileManager* manager, const sLibraryKey& key, UWORD method);
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    const sLibraryKey& GetKey() const { return mKey; }
    UWORD GetReplyMethod() const { return mReplyMethod; }

private:
    cLibraryFileManager* mManager = nullptr;
    sLibraryKey mKey;
    UWORD mReplyMethod = 0;
};
