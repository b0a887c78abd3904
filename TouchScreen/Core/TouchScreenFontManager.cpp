#include "TouchScreen/Core/TouchScreenFontManager.h"

#include "JVNet/Core/Trace.h"

namespace
{
cTouchScreenFontManager* gFontManager = nullptr;
} // namespace

cTouchScreenFontManager::cTouchScreenFontManager(float scale) : mScale(scale)
{
    if (!cFontManager::HasInstance())
    {
        return;
    }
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
