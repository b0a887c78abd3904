#pragma once

// The touch screen's fonts, sized once for the screen's scale at start: the
// link of the font-manager chain after the project's fonts. Init makes the
// links below first (cProjectFontManager, which makes cFontManager), Cleanup
// deletes this link and then cleans the ones below. In this first shape it
// keeps the scale that the font styles will be made for; the styles come with
// the touch-screen pages. GUI thread only: main calls Init before the window
// exists and Cleanup after the QML engine has gone.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"

class cTouchScreenFontManager
{
public:
    // A second Init without Cleanup keeps the first scale and says so.
    static void Init(float scale);
    // Without an instance it leaves the links below alone.
    static void Cleanup();
    // Null before Init and after Cleanup.
    static cTouchScreenFontManager* Instance();

    float GetScale() const { return mScale; }

    // The list boxes of the tab-linked forms: selected, normal, touched and inactive rows.
    sFontStyle mListSelectedStyle;
    sFontStyle mListNormalStyle;
    sFontStyle mListTouchedStyle;
    sFontStyle mListInactiveStyle;

private:
    explicit cTouchScreenFontManager(float scale);

    const float mScale;
};
