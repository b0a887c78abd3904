#pragma once

// What the engine box's objects took of its non-volatile storage, in
// allocation order: one span per object, named after it. The storage file is
// a file format (every object must find its blocks where it left them on the
// next start), so the box keeps this map as it builds and tests hold it
// against the known layout. Owned by the engine box beside its storage;
// marked while the box builds under the message-poll lock, read afterwards on
// any thread that holds the box. No lock.
#include <QtGlobal>

#include <string>
#include <vector>

class cNonVolatileStorageManager;

struct sStorageSpan
{
    std::string mName;
    qint64 mOffset;
    // Up to the start of the next block, the alignment padding included.
    qint64 mSize;
};

class cVXBoxStorageLayout
{
public:
    // Starts where the storage will hand out its next block.
    explicit cVXBoxStorageLayout(cNonVolatileStorageManager& storage);

    cVXBoxStorageLayout(const cVXBoxStorageLayout&) = delete;
    cVXBoxStorageLayout& operator=(const cVXBoxStorageLayout&) = delete;

    // Labels what the storage has handed out since the last mark; nothing is
    // recorded when that is nothing. A storage without a mapped area hands
    // out only memory that is not kept, and nothing is recorded then.
    void Mark(const std::string& name);

    // Where the storage's next block will start (its size when it is full),
    // or -1 without a mapped area.
    qint64 GetNextFreeOffset() const;

    const std::vector<sStorageSpan>& GetSpans() const { return mSpans; }
    // The bytes the spans cover.
    qint64 GetUsedSize() const { return mLastOffset < 0 ? 0 : mLastOffset; }

private:
    cNonVolatileStorageManager& mStorage;
    qint64 mLastOffset;
    std::vector<sStorageSpan> mSpans;
};
