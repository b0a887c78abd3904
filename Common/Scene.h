#pragma once

// A scene: header, data and the recall filters that a concrete scene adds
// (the engine's and the surface's sets differ). A value owned by its scene
// manager or its storage; syscall thread; no lock.
#include "Common/SceneData.h"
#include "Common/SceneHeader.h"

class QIODevice;

class cScene
{
public:
    cScene() = default;
    cScene(const cScene&) = default;
    cScene& operator=(const cScene&) = default;
    virtual ~cScene() = default;

    // Header reset and data emptied; a concrete scene clears its filters too.
    virtual void Reset()
    {
        mHeader.Reset();
        mSceneData.Reset();
    }
    virtual void StoreRecallFilters(QIODevice& device) = 0;
    // False when the device held no readable filters; the filters then stay as they were.
    virtual bool RestoreRecallFilters(QIODevice& device) = 0;

    cSceneHeader mHeader;
    cSceneData mSceneData;
};
