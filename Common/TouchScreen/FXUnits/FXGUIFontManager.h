#pragma once

// The FX panels' text styles: the 75 named styles of the effect panels (family, design size,
// weight and colour; the families are drawn by the substitutes the project font manager sets up),
// and the older per-panel table the panels still ask by number. Every font is scaled once: design
// size times the factor plus 2, truncated, never below 4. Init makes it at start-up, after the
// project font manager, with the first factor winning; Instance before Init stops the program;
// Cleanup deletes it and the project font manager. GUI thread only; the fonts and colours belong to
// the manager and stay put while it lives.
#include "QtGUIComponents/FontManager.h"

class cProjectFontManager;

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

    static constexpr int kNumberOfNamedStyles = 75;

    static void Init(float scale);
    // Fatal before Init: fonts are a start-up matter.
    static cFXGUIFontManager* Instance();
    static bool HasInstance();
    static void Cleanup();

    // The named styles in their order, for tables and tests; null outside 0..74.
    const sFontStyle* GetNamedStyle(int index) const;
    static const char* GetNamedStyleName(int index);
    // Design family, size and weight of a named style, before the scale.
    static const char* GetNamedStyleFamily(int index);
    static int GetNamedStyleDesignSize(int index);

    // A style outside the table is traced and answered with the first.
    const sFontStyle& GetStyle(eStyle style) const;
    // The point size a style's font was made with before the scale, for tests and for the forms
    // that size boxes to text.
    static int GetDesignPointSize(eStyle style);

    cFontManager* const mFontManager;
    cProjectFontManager* const mProjectFontManager;
    sFontStyle mEchoSourceNameStyle;
    sFontStyle mEchoLibraryStyle;
    sFontStyle mSymphonicSourceNameStyle;
    sFontStyle mSymphonicReceivePointStyle;
    sFontStyle mSymphonicLabelStyle;
    sFontStyle mSymphonicLibraryStyle;
    sFontStyle mDoublerSourceNameStyle;
    sFontStyle mDoublerLabelStyle;
    sFontStyle mDoublerLibraryStyle;
    sFontStyle mChorusSourceNameStyle;
    sFontStyle mChorusLabelStyle;
    sFontStyle mChorusLibraryStyle;
    sFontStyle mFlangerSourceNameStyle;
    sFontStyle mFlangerReceivePointStyle;
    sFontStyle mFlangerLabelStyle;
    sFontStyle mFlangerLibraryStyle;
    sFontStyle mSMRSourceNameStyle;
    sFontStyle mSMRLabelStyle;
    sFontStyle mSMRLibraryStyle;
    sFontStyle mSMRItalicTextStyle;
    sFontStyle mSMRValueStyle;
    sFontStyle mSMRUnitsStyle;
    sFontStyle mSMRSmallTextStyle;
    sFontStyle mSMRPageSwitchStyle;
    sFontStyle mSMRTextStyle;
    sFontStyle mSMRExpertSwitchFirstStyle;
    sFontStyle mSMRExpertSwitchSecondStyle;
    sFontStyle mSubHarmonicReceivePointStyle;
    sFontStyle mSubHarmonicSourceNameStyle;
    sFontStyle mSubHarmonicLibraryStyle;
    sFontStyle mGatedVerbSourceNameStyle;
    sFontStyle mGatedVerbLabelStyle;
    sFontStyle mGatedVerbLibraryStyle;
    sFontStyle mPhaserSourceNameStyle;
    sFontStyle mPhaserLabelStyle;
    sFontStyle mPhaserLibraryStyle;
    sFontStyle mVocalShifterSourceNameStyle;
    sFontStyle mVocalShifterLabelStyle;
    sFontStyle mVocalShifterLibraryStyle;
    sFontStyle mVocalShifterValueStyle;
    sFontStyle mPitchDoublerSourceNameStyle;
    sFontStyle mPitchDoublerLabelStyle;
    sFontStyle mPitchDoublerLibraryStyle;
    sFontStyle mRotarySpeakerSourceNameStyle;
    sFontStyle mRotarySpeakerLabelStyle;
    sFontStyle mRotarySpeakerLibraryStyle;
    sFontStyle mDeEsserSourceNameStyle;
    sFontStyle mDeEsserLabelStyle;
    sFontStyle mDeEsserLibraryStyle;
    sFontStyle mDynamicEQSourceNameStyle;
    sFontStyle mDynamicEQLabelStyle;
    sFontStyle mDynamicEQLibraryStyle;
    sFontStyle mDynamicEQSwitchStyle;
    sFontStyle mDynamicEQSwitchGreyStyle;
    sFontStyle mDynamicEQValueStyle;
    sFontStyle mDynamicEQUnitsStyle;
    sFontStyle mMultiBandCompSourceNameStyle;
    sFontStyle mMultiBandCompLabelStyle;
    sFontStyle mMultiBandCompLibraryStyle;
    sFontStyle mMultiBandCompSwitchStyle;
    sFontStyle mMultiBandCompCaptionStyle;
    sFontStyle mMultiBandCompLinkCaptionStyle;
    sFontStyle mMultiBandCompValueStyle;
    sFontStyle mMultiBandCompUnitsStyle;
    sFontStyle mTransientControllerSourceNameStyle;
    sFontStyle mTransientControllerLabelStyle;
    sFontStyle mTransientControllerLibraryStyle;
    sFontStyle mBucketBrigadeSourceNameStyle;
    sFontStyle mBucketBrigadeLibraryStyle;
    sFontStyle mBucketBrigadeValueStyle;
    sFontStyle mStereoBeatDelaySourceNameStyle;
    sFontStyle mStereoBeatDelayLibraryStyle;
    sFontStyle mStereoBeatDelayValueStyle;
    sFontStyle mStereoBeatDelayUnitsStyle;
    sFontStyle mDimensionSourceNameStyle;

private:
    explicit cFXGUIFontManager(float scale);

    // The named styles' fonts and colours.
    std::array<sScaledFont, kNumberOfNamedStyles> mNamedFonts;
    std::array<QColor, kNumberOfNamedStyles> mNamedColours;

    std::array<sScaledFont, NUMBER_OF_STYLES> mFonts;
    std::array<QColor, NUMBER_OF_STYLES> mColours;
    std::array<sFontStyle, NUMBER_OF_STYLES> mStyles;
};
