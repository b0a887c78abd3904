#include "Common/StageBox/StageBoxScene.h"

#include <QIODevice>

void cStageBoxScene::Reset()
{
    cScene::Reset();
    mRecallFilter.Reset();
}

void cStageBoxScene::StoreRecallFilters(QIODevice& device)
{
    device << mRecallFilter;
}

bool cStageBoxScene::RestoreRecallFilters(QIODevice& device)
{
    // The reader changes nothing unless it reads the whole set.
    const qint64 start = device.pos();
    device >> mRecallFilter;
    return device.pos() - start > qint64(cStageBoxSceneSafesOrRecallFilter::kNumberOfStreamFlags);
}
