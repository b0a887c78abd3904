#pragma once

// A net object that finds its peers by path ("name" in this process, or
// "host/name" on another unit) and is told the answer through FoundObject,
// always later, as a message. It may cache found handles. Syscall thread.
// Each find carries a tag after its path's NUL, which this process's registry,
// and a peer's that knows it, gives back after the answer's handle (or as a
// failure's data); an answer with another tag is a late one for a find given
// up and is dropped. An answer without a tag, from a peer that does not echo
// it, is taken as before.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ObjectHandleCache.h"

#include <memory>

class cSeekObject : public cNetObject
{
public:
    static constexpr int kPathLength = 128;

    cSeekObject(const char* name, int numberOfParameters, bool tickScan, UWORD cacheSize);
    ~cSeekObject() override;

    // The answer to a find: connection ID and handle, or 0xFFFF for both.
    virtual void FoundObject(const char* path, UWORD connectionId, UWORD handle) = 0;
    virtual void ClearObjectCache(UWORD connectionId);
    virtual bool TryCacheFind(const char* path, UWORD& connectionId, UWORD& handle);
    virtual void AddObjectToCache(const char* path, UWORD connectionId, UWORD handle);

    // True when a find is already in progress and nothing was done.
    bool SeekObject(const char* path);
    // As SeekObject, but a local name found in the registry is answered
    // before everything already queued.
    bool FindLocalSeekRemote(const char* path);
    // Sends the find request with the current tag.
    void FindObject(const char* path);

    void EntrypointMessage(cJVNetMessage& message) override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;

    bool IsSeeking() const { return mSeeking; }
    const char* GetSeekPath() const { return mSeekPath; }

protected:
    // Ends the find in progress without an answer; a late answer is then dropped.
    void ClearSeeking() { mSeeking = false; }

private:
    void SetSeekPath(const char* path);
    void PrepareFoundReply(UWORD connectionId, UWORD handle);
    // Whether an answer belongs to the find under way, by its tag when it has one.
    bool IsAnswerToThisFind(const cJVNetMessage& message) const;

    cJVNetMessage mFoundReply;
    std::unique_ptr<cObjectHandleCache> mCache;
    char mSeekPath[kPathLength] = "";
    bool mSeeking = false;
    // Counts the finds started; the tag of the one under way.
    UWORD mFindTag = 0;
};
