#pragma once

// The FX panels' text styles, one set per effect panel, on the free fonts the tree installs
// (Liberation Sans for the Arial faces, DejaVu for the rest), sized for the screen's scale when the
// manager is made. Init makes it (a second Init keeps the first), Instance makes it at the current
// screen scale when nobody did, Cleanup deletes it. GUI thread only; the styles' fonts and colours
// belong to the manager and stay put while it lives.
#include "QtGUIComponents/FontManager.h"

#include <array>

class cFXGUIFontManager
{
public:
    enum eStyle : int
    {
        SMR_NAME,
        SMR_BACK_PANEL_LABEL,
        FLANGER_BACK_PANEL_NAME,
        FLANGER_BACK_PANEL_LABEL,
        CHORUS_NAME,
        CHORUS_LIBRARY,
        CHORUS_BACK_PANEL_LABEL,
        DOUBLER_NAME,
        DOUBLER_LIBRARY,
        DOUBLER_BACK_PANEL_LABEL,
        SYMPHONIC_BACK_PANEL_NAME,
        SYMPHONIC_BACK_PANEL_LABEL,
        SUB_HARMONIC_NAME,
        SUB_HARMONIC_BACK_PANEL_NAME,
        GATED_VERB_TEXT,
        GATED_VERB_SCROLLER,
        GATED_VERB_BACK_PANEL_LABEL,
        PHASER_NAME,
        PHASER_BACK_PANEL_LABEL,
        DE_ESSER_NAME,
        DE_ESSER_LIBRARY,
        DE_ESSER_BACK_PANEL_LABEL,
        VOCAL_SHIFT_NAME,
        VOCAL_SHIFT_BACK_PANEL_LABEL,
        PITCH_DOUBLER_NAME,
        PITCH_DOUBLER_BACK_PANEL_LABEL,
        ROTATOR_NAME,
        ROTATOR_BACK_PANEL_LABEL,
        DYNAMIC_EQ_NAME,
        DYNAMIC_EQ_LIBRARY,
        DYNAMIC_EQ_BACK_PANEL_LABEL,
        DYNAMIC_EQ_SWITCH,
        DYNAMIC_EQ_IN_OFF,
        DYNAMIC_EQ_VALUE,
        DYNAMIC_EQ_UNITS,
        MULTI_BAND_NAME,
        MULTI_BAND_BACK_PANEL_LABEL,
        TRANSIENT_NAME,
        TRANSIENT_BACK_PANEL_LABEL,
        BUCKET_BRIGADE_NAME,
        BUCKET_BRIGADE_LIBRARY,
        BUCKET_BRIGADE_TAP_VALUE,
        STEREO_TAP_DELAY_NAME,
        STEREO_TAP_DELAY_LIBRARY,
        ECHO_TEXT,
        ECHO_SCROLLER,
        DIMENSION_TEXT,
        NUMBER_OF_STYLES
    };

    static void Init(float scale);
    static cFXGUIFontManager* Instance();
    static void Cleanup();

    // A style outside the table is traced and answered with the first.
    const sFontStyle& GetStyle(eStyle style) const;
    // The point size a style's font was made with before the scale, for tests and for the forms
    // that size boxes to text.
    static int GetDesignPointSize(eStyle style);

private:
    explicit cFXGUIFontManager(float scale);

    std::array<sScaledFont, NUMBER_OF_STYLES> mFonts;
    std::array<QColor, NUMBER_OF_STYLES> mColours;
    std::array<sFontStyle, NUMBER_OF_STYLES> mStyles;
};
