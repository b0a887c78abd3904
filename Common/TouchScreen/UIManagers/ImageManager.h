#pragma once

// The owner of the image sets the painters share: the fader caps and the textures, each decoded
// once per process. Made on first use (the UI manager holder asks early) and deleted at the end of
// the program's shut-down; the sets are read-only while it lives, and readers copy images out of
// them. Any thread may ask for it: creation and removal take its own mutex, never held while the
// sets load or go. The textures (ten large pictures no page reads from the set: the painters keep
// their own copy of the two they draw) are decoded when the set is first asked for, so that a run
// that never asks holds none of them; every caller gets the same set.
#include <atomic>

class cFaderImages;
class cTextureImages;

class cImageManager
{
public:
    static cImageManager* Instance();
    // Nothing when there is none.
    static void DeleteInstance();

    cImageManager(const cImageManager&) = delete;
    cImageManager& operator=(const cImageManager&) = delete;

    cFaderImages* GetFaderImages() const { return mFaderImages; }
    cTextureImages* GetTextureImages() const;
    // Whether the texture set has been asked for (and so holds its pictures); any thread.
    bool HasTextureImages() const;

private:
    cImageManager();
    virtual ~cImageManager();

    cFaderImages* mFaderImages;
    mutable std::atomic<cTextureImages*> mTextureImages{nullptr};
};
