#include "Common/QRMSceneStorageManager.h"

#include "Common/SceneHeader.h"
#include "JVNet/Core/Trace.h"

bool cQRMSceneStorageManager::SaveScene(UWORD number, cScene&)
{
    DEBUG_ERR_TRACE("Scene %d not saved: storage location %d keeps no scene files yet", int(number) + 1,
                    int(mLocation));
    return false;
}

bool cQRMSceneStorageManager::LoadScene(UWORD, cScene&)
{
    return false;
}

bool cQRMSceneStorageManager::LoadSceneHeader(UWORD, cSceneHeader& header)
{
    header.Reset();
    return false;
}
