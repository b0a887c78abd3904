#include "TouchScreen/Core/TouchScreenFontManager.h"

#include "JVNet/Core/Trace.h"

namespace
{
cTouchScreenFontManager* gFontManager = nullptr;
} // namespace

void cTouchScreenFontManager::Init(float scale)
{
    if (gFontManager != nullptr)
    {
        DEBUG_ERR_TRACE("The touch-screen font manager is initialised already");
        return;
    }
    gFontManager = new cTouchScreenFontManager(scale);
}

void cTouchScreenFontManager::Cleanup()
{
    delete gFontManager;
    gFontManager = nullptr;
}

cTouchScreenFontManager* cTouchScreenFontManager::Instance()
{
    return gFontManager;
}
