#include "TouchScreen/Core/TouchScreenFontManager.h"

#include "JVNet/Core/Trace.h"

namespace
{
cTouchScreenFontManager* gFontManager = nullptr;
} // namespace

cTouchScreenFontManager::cTouchScreenFontManager(float scale) : mScale(scale)
{
    // The widget library's list styles, with grey text for rows that cannot be chosen.
    const cFontManager* const fonts = cFontManager::Instance();
    mListSelectedStyle = fonts->mListboxSelectedStyle;
    mListNormalStyle = fonts->mListboxNormalStyle;
    mListTouchedStyle = fonts->mListboxTouchedStyle;
    mListInactiveStyle = fonts->mStyle12Grey;
}

void cTouchScreenFontManager::Init(float scale)
{
    if (gFontManager != nullptr)
    {
        DEBUG_ERR_TRACE("The touch-screen font manager is initialised already");
        return;
    }
    // The links below first; each keeps the fonts of its first Init.
    cProjectFontManager::Init(scale);
    gFontManager = new cTouchScreenFontManager(scale);
}

void cTouchScreenFontManager::Cleanup()
{
    if (gFontManager == nullptr)
    {
        return;
    }
    delete gFontManager;
    gFontManager = nullptr;
    // Top-down: the styles above point into the fonts below.
    cProjectFontManager::Cleanup();
}

cTouchScreenFontManager* cTouchScreenFontManager::Instance()
{
    return gFontManager;
}
