/*
 * Adds the surface recall filter to what a scene resets, stores and restores, passing back the
 * read's result.
 */
#include "Common/Surface/SceneManagement/SurfaceScene.h"

#include <QIODevice>

void cSurfaceScene::Reset()
{
    cScene::Reset();
    mRecallFilter.Reset();
}

void cSurfaceScene::StoreRecallFilters(QIODevice& device)
{
    mRecallFilter.Write(device);
}

bool cSurfaceScene::RestoreRecallFilters(QIODevice& device)
{
    return mRecallFilter.Read(device);
}
