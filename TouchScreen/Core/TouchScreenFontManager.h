#pragma once

// The touch screen's fonts, sized once for the screen's scale at start. In
// this first shape it keeps the scale that the font styles will be made for;
// the styles come with the touch-screen pages. GUI thread only: main calls
// Init before the window exists and Cleanup after the QML engine has gone.
#include "QtGUIComponents/FontManager.h"

class cTouchScreenFontManager
{
public:
    // A second Init without Cleanup keeps the first scale and says so.
    static void Init(float scale);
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
