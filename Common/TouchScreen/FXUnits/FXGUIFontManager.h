#pragma once

// The FX panels' 75 text styles (font and colour), in member order. Each style's font is a scaled
// font of the base or project font manager (the families are drawn by the substitutes the project
// font manager sets up); a style whose font and colour one of the project manager's styles has is
// that style, the others pair the font with a colour of their own. Init makes it at start-up,
// after the project font manager, so the first factor wins; Instance before Init stops the
// program; Cleanup deletes it and the project font manager. GUI thread only; the fonts and colours
// stay put while it lives.
#include "QtGUIComponents/FontManager.h"

#include <array>

class cProjectFontManager;

class cFXGUIFontManager
{
public:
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
    // Whether the style is one of the project font manager's, colour and all.
    bool IsProjectStyle(int index) const;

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
    // The scaled font of the two managers with that design family, size, weight and slant; null
    // when neither has it.
    sScaledFont* ManagersFont(const QFont& design) const;

    // The colours of the styles that are not the project manager's.
    std::array<QColor, kNumberOfNamedStyles> mOwnColours;
    // A font neither manager has (none in the table; kept so that a style never lacks one).
    std::array<sScaledFont, kNumberOfNamedStyles> mOwnFonts;
    std::array<bool, kNumberOfNamedStyles> mProjectStyle{};
};
