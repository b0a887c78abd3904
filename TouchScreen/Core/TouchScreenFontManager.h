#pragma once

// The touch screen's text styles, sized once for the screen's scale at start:
// the link of the font-manager chain after the project's fonts. Init makes the
// links below first (cProjectFontManager, which makes cFontManager), Cleanup
// deletes this link and then cleans the ones below. Most styles are the
// project's, shared by role (a project style may serve two roles); two pair
// fonts of cFontManager with the text-entry colour, and two have bold Arial
// fonts of this manager's own, 20 pixels at the screen's drawing scale. GUI
// thread only: main calls Init before the window exists and Cleanup after the
// QML engine has gone.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"

#include <array>
#include <memory>

class cTouchScreenFontManager
{
public:
    enum eStyle : int
    {
        // The project's styles.
        LABEL,
        SMALL_LABEL,
        LARGE_LABEL,
        HEADING,
        TITLE,
        PANEL_TITLE,
        STATUS,
        SMALL_STATUS,
        DETAIL,
        TAP_LABEL,
        VALUE_BOX,
        VALUE,
        SMALL_VALUE,
        LARGE_VALUE,
        VALUE_TOUCHED,
        SELF_KEYED,
        BOLD_LABEL,
        BOLD_TITLE,
        INACTIVE_TEXT,
        DARK_TEXT,
        DARK_LARGE_TEXT,
        ACCENT,
        WARNING,
        BOLD_WARNING,
        CAUTION,
        GOOD,
        VIRTUAL_SOUND_CHECK,
        TAB_INACTIVE,
        TAB_ACTIVE,
        TAB_HIGHLIGHTED,
        SMALL_TAB_INACTIVE,
        SMALL_TAB_ACTIVE,
        SMALL_TAB_HIGHLIGHTED,
        HIGHLIGHT_LABEL,
        BLOCK_DRAG_MESSAGE,
        ROTARY_ASSIGN_NAME,
        ROTARY_ASSIGN_TYPE,
        SOCKET_STATUS,
        BUTTON,
        BUTTON_DOWN,
        BUTTON_DISABLED,
        KEYBOARD_KEY,
        KEYBOARD_KEY_DOWN,
        QUICK_NAME,
        NARROW_LABEL,
        NARROW_VALUE,
        NARROW_DARK,
        NARROW_HEADING,
        ROUNDED_LABEL,
        BLACK_HEADING,
        METER_SCALE,
        METER_SCALE_INACTIVE,
        METER_OVER,
        METER_HIGH,
        METER_NORMAL,
        CHANNEL_NUMBER,
        CHANNEL_NAME,
        CHANNEL_NAME_DARK,
        CLOCK,
        NUMBER_OF_SHARED_STYLES,
        // cFontManager's fonts in the text-entry colour.
        TEXT_EDIT = NUMBER_OF_SHARED_STYLES,
        SMALL_TEXT_EDIT,
        // This manager's own fonts: grey (153, 153, 153) and black.
        HEADER_GREY,
        HEADER_BLACK,
        NUMBER_OF_STYLES,
    };

    // A second Init without Cleanup keeps the first scale and says so.
    static void Init(float scale);
    // Without an instance it leaves the links below alone.
    static void Cleanup();
    // Null before Init and after Cleanup.
    static cTouchScreenFontManager* Instance();

    ~cTouchScreenFontManager();
    cTouchScreenFontManager(const cTouchScreenFontManager&) = delete;
    cTouchScreenFontManager& operator=(const cTouchScreenFontManager&) = delete;

    // The factor of the last Init that made the manager.
    float GetScale() const { return mStaticRunTimePointSizeAdjust; }
    const sFontStyle& GetStyle(eStyle style) const { return mStyles[size_t(style)]; }

    static float mStaticRunTimePointSizeAdjust;

    // The list boxes of the tab-linked forms: selected, normal, touched and inactive rows.
    sFontStyle mListSelectedStyle;
    sFontStyle mListNormalStyle;
    sFontStyle mListTouchedStyle;
    sFontStyle mListInactiveStyle;

private:
    explicit cTouchScreenFontManager(float scale);

    cFontManager* const mFontManager;
    cProjectFontManager* const mProjectFontManager;
    // The fonts of HEADER_GREY and HEADER_BLACK.
    std::unique_ptr<sScaledFont> mHeaderGreyFont;
    std::unique_ptr<sScaledFont> mHeaderBlackFont;
    std::array<sFontStyle, NUMBER_OF_STYLES> mStyles;
};
