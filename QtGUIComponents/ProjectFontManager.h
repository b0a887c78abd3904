#pragma once

// The project's fonts: the second link of the font-manager chain, after the
// widget library's Arial fonts (cFontManager). It holds the project's own
// typefaces (condensed, rounded, display, handwriting and seven-segment), each
// scaled once for the screen, and the 160 text styles that value widgets,
// labels and buttons are given. Styles point at scaled fonts of this manager
// or of cFontManager, and at colour constants; one style follows the theme's
// virtual sound-check colour, so the theme is made before the fonts.
//
// The typefaces the designs name are not on this system: Init maps each family
// to a free one by Qt's font substitutions (Arial kin to Liberation Sans and
// Liberation Sans Narrow, the seven-segment faces to DSEG7, handwriting to
// DkgHandwriting, the rest to DejaVu Sans). The fonts keep the designs' family
// names; what is drawn is the substitute.
//
// The chain is built bottom-up and cleaned top-down: each higher link's Init
// calls this Init first, and its Cleanup calls this Cleanup after deleting its
// own instance. GUI thread only; built once, then only read.
#include "QtGUIComponents/FontManager.h"

#include <QFont>

#include <array>

class cProjectFontManager
{
public:
    static constexpr int kNumberOfFonts = 54;
    static constexpr int kNumberOfStyles = 160;

    // Makes cFontManager first, then this manager for the scale; a second Init keeps the first fonts.
    static void Init(float scale);
    // Stops the program when called before Init: fonts are a start-up matter.
    static cProjectFontManager* Instance();
    static bool HasInstance();
    // Deletes this manager, then cFontManager; without an instance it leaves cFontManager alone.
    static void Cleanup();

    // The scaled entry of a design font by its index; null with an error trace for a bad index.
    sScaledFont* GetScaledFont(int index);
    // A style by its number; an empty style (no font, no colour) with an error trace for a bad number.
    sFontStyle GetFontStyle(int index) const;

    cFontManager* const mFontManager;
    // In the designs' order, unscaled.
    std::array<QFont, kNumberOfFonts> mFonts;
    // One for each design font; the last three are made from design fonts 52, 53 and 51.
    std::array<sScaledFont, kNumberOfFonts> mScaledFonts;
    std::array<sFontStyle, kNumberOfStyles> mStyles;
    // The switch labels' styles by the switch's behaviour, each off, on and disabled.
    using tSwitchLabelStyles = std::array<sFontStyle, 3>;
    tSwitchLabelStyles mMomentaryButtonStyles;
    tSwitchLabelStyles mLatchingButtonStyles;
    tSwitchLabelStyles mPlainButtonStyles;

    // The scaled entry made from a design font; null for a bad index.
    sScaledFont* ScaledEntryOf(int designIndex);

private:
    explicit cProjectFontManager(float scale);
};
