#pragma once

// The owner of the image sets the painters share: the fader caps and the textures, each decoded
// once per process. Made on first use (the UI manager holder asks early) and deleted at the end of
// the program's shut-down; the sets are read-only while it lives, and readers copy images out of
// them. Any thread may ask for it: creation and removal take its own mutex, never held while the
// sets load or go.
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
    cTextureImages* GetTextureImages() const { return mTextureImages; }

private:
    cImageManager();
    virtual ~cImageManager();

    cFaderImages* mFaderImages;
    cTextureImages* mTextureImages;
};
