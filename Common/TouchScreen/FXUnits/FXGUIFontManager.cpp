#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ProjectFontManager.h"


#include <memory>

namespace
{
constexpr const char* kSans = "Liberation Sans"; // the Arial faces
constexpr const char* kDisplay = "DejaVu Sans";  // the Eras and Good Times faces

struct sStyleRecord
{
    cFXGUIFontManager::eStyle mStyle;
    const char* mFamily;
    int mPointSize;
    bool mBold;
    UBYTE mRed;
    UBYTE mGreen;
    UBYTE mBlue;
};

// One record per style, in the enumeration's order (checked at start).
constexpr sStyleRecord kStyles[] = {
    {cFXGUIFontManager::SMR_NAME, kSans, 16, false, 255, 255, 255},
    {cFXGUIFontManager::SMR_BACK_PANEL_LABEL, kSans, 12, false, 255, 255, 255},
    {cFXGUIFontManager::FLANGER_BACK_PANEL_NAME, kSans, 16, true, 230, 230, 230},
    {cFXGUIFontManager::FLANGER_BACK_PANEL_LABEL, kSans, 12, false, 230, 230, 230},
    {cFXGUIFontManager::CHORUS_NAME, kDisplay, 14, true, 240, 220, 160},
    {cFXGUIFontManager::CHORUS_LIBRARY, kDisplay, 16, true, 240, 220, 160},
    {cFXGUIFontManager::CHORUS_BACK_PANEL_LABEL, kDisplay, 12, false, 240, 220, 160},
    {cFXGUIFontManager::DOUBLER_NAME, kSans, 14, true, 255, 240, 200},
    {cFXGUIFontManager::DOUBLER_LIBRARY, kSans, 16, true, 255, 240, 200},
    {cFXGUIFontManager::DOUBLER_BACK_PANEL_LABEL, kSans, 12, false, 255, 240, 200},
    {cFXGUIFontManager::SYMPHONIC_BACK_PANEL_NAME, kSans, 16, true, 220, 200, 255},
    {cFXGUIFontManager::SYMPHONIC_BACK_PANEL_LABEL, kSans, 12, false, 220, 200, 255},
    {cFXGUIFontManager::SUB_HARMONIC_NAME, kSans, 14, false, 200, 220, 255},
    {cFXGUIFontManager::SUB_HARMONIC_BACK_PANEL_NAME, kSans, 16, true, 200, 220, 255},
    {cFXGUIFontManager::GATED_VERB_TEXT, kSans, 16, false, 255, 255, 255},
    {cFXGUIFontManager::GATED_VERB_SCROLLER, kSans, 18, false, 255, 255, 255},
    {cFXGUIFontManager::GATED_VERB_BACK_PANEL_LABEL, kSans, 12, false, 255, 255, 255},
    {cFXGUIFontManager::PHASER_NAME, kDisplay, 14, false, 255, 210, 120},
    {cFXGUIFontManager::PHASER_BACK_PANEL_LABEL, kDisplay, 12, false, 255, 210, 120},
    {cFXGUIFontManager::DE_ESSER_NAME, kSans, 14, true, 255, 255, 255},
    {cFXGUIFontManager::DE_ESSER_LIBRARY, kSans, 16, true, 255, 255, 255},
    {cFXGUIFontManager::DE_ESSER_BACK_PANEL_LABEL, kSans, 12, false, 255, 255, 255},
    {cFXGUIFontManager::VOCAL_SHIFT_NAME, kSans, 14, false, 255, 200, 240},
    {cFXGUIFontManager::VOCAL_SHIFT_BACK_PANEL_LABEL, kSans, 12, false, 255, 200, 240},
    {cFXGUIFontManager::PITCH_DOUBLER_NAME, kSans, 14, false, 190, 240, 255},
    {cFXGUIFontManager::PITCH_DOUBLER_BACK_PANEL_LABEL, kSans, 12, false, 190, 240, 255},
    {cFXGUIFontManager::ROTATOR_NAME, kDisplay, 14, true, 255, 230, 190},
    {cFXGUIFontManager::ROTATOR_BACK_PANEL_LABEL, kDisplay, 12, false, 255, 230, 190},
    {cFXGUIFontManager::DYNAMIC_EQ_NAME, kSans, 14, true, 200, 255, 255},
    {cFXGUIFontManager::DYNAMIC_EQ_LIBRARY, kSans, 16, true, 200, 255, 255},
    {cFXGUIFontManager::DYNAMIC_EQ_BACK_PANEL_LABEL, kSans, 12, false, 200, 255, 255},
    {cFXGUIFontManager::DYNAMIC_EQ_SWITCH, kSans, 11, true, 20, 20, 20},
    {cFXGUIFontManager::DYNAMIC_EQ_IN_OFF, kSans, 11, true, 150, 150, 150},
    {cFXGUIFontManager::DYNAMIC_EQ_VALUE, kSans, 12, true, 120, 255, 255},
    {cFXGUIFontManager::DYNAMIC_EQ_UNITS, kSans, 9, false, 120, 255, 255},
    {cFXGUIFontManager::MULTI_BAND_NAME, kSans, 14, true, 220, 220, 255},
    {cFXGUIFontManager::MULTI_BAND_BACK_PANEL_LABEL, kSans, 12, false, 220, 220, 255},
    {cFXGUIFontManager::TRANSIENT_NAME, kSans, 14, true, 255, 255, 180},
    {cFXGUIFontManager::TRANSIENT_BACK_PANEL_LABEL, kSans, 12, false, 255, 255, 180},
    {cFXGUIFontManager::BUCKET_BRIGADE_NAME, kSans, 14, true, 180, 255, 190},
    {cFXGUIFontManager::BUCKET_BRIGADE_LIBRARY, kSans, 16, true, 180, 255, 190},
    {cFXGUIFontManager::BUCKET_BRIGADE_TAP_VALUE, kSans, 22, true, 120, 255, 140},
    {cFXGUIFontManager::STEREO_TAP_DELAY_NAME, kSans, 14, true, 255, 190, 230},
    {cFXGUIFontManager::STEREO_TAP_DELAY_LIBRARY, kSans, 16, true, 255, 190, 230},
    {cFXGUIFontManager::ECHO_TEXT, kDisplay, 12, true, 206, 207, 206},
    {cFXGUIFontManager::ECHO_SCROLLER, kDisplay, 16, true, 206, 207, 206},
    {cFXGUIFontManager::DIMENSION_TEXT, kDisplay, 13, false, 255, 26, 43},
};
static_assert(sizeof(kStyles) / sizeof(kStyles[0]) == cFXGUIFontManager::NUMBER_OF_STYLES, "one record per style");

constexpr bool InOrder()
{
    for (int index = 0; index < cFXGUIFontManager::NUMBER_OF_STYLES; ++index)
    {
        if (kStyles[index].mStyle != index)
        {
            return false;
        }
    }
    return true;
}
static_assert(InOrder(), "records in the enumeration's order");

enum eWeight : UBYTE
{
    kNormal,
    kBold,
    kLightItalic,
};

struct sNamedStyleRecord
{
    const char* mFamily;
    int mPointSize;
    eWeight mWeight;
    UBYTE mRed;
    UBYTE mGreen;
    UBYTE mBlue;
    sFontStyle cFXGUIFontManager::*mMember;
};

// In member order.
const sNamedStyleRecord kNamedStyles[] = {
    {"ErasItcTEEMed", 12, kBold, 206, 207, 206, &cFXGUIFontManager::mEchoSourceNameStyle},
    {"Eras Medium ITC", 16, kBold, 206, 207, 206, &cFXGUIFontManager::mEchoLibraryStyle},
    {"Handwriting", 32, kNormal, 0, 0, 0, &cFXGUIFontManager::mSymphonicSourceNameStyle},
    {"Handwriting", 20, kNormal, 0, 0, 0, &cFXGUIFontManager::mSymphonicReceivePointStyle},
    {"Arial", 12, kNormal, 255, 255, 255, &cFXGUIFontManager::mSymphonicLabelStyle},
    {"Good Times", 14, kNormal, 0, 250, 0, &cFXGUIFontManager::mSymphonicLibraryStyle},
    {"Arial", 16, kNormal, 255, 255, 255, &cFXGUIFontManager::mDoublerSourceNameStyle},
    {"Arial", 14, kNormal, 255, 255, 255, &cFXGUIFontManager::mDoublerLabelStyle},
    {"Arial", 18, kNormal, 255, 255, 255, &cFXGUIFontManager::mDoublerLibraryStyle},
    {"Arial", 13, kNormal, 30, 30, 30, &cFXGUIFontManager::mChorusSourceNameStyle},
    {"Arial", 12, kNormal, 0, 0, 0, &cFXGUIFontManager::mChorusLabelStyle},
    {"Arial", 14, kNormal, 30, 30, 30, &cFXGUIFontManager::mChorusLibraryStyle},
    {"GF Ordner Inverted", 14, kNormal, 255, 255, 255, &cFXGUIFontManager::mFlangerSourceNameStyle},
    {"GF Ordner Inverted", 14, kNormal, 255, 255, 255, &cFXGUIFontManager::mFlangerReceivePointStyle},
    {"MicrogrammaDEEBolExt", 10, kNormal, 239, 235, 239, &cFXGUIFontManager::mFlangerLabelStyle},
    {"GF Ordner Inverted", 16, kNormal, 255, 255, 255, &cFXGUIFontManager::mFlangerLibraryStyle},
    {"ErasItcTEEMed", 16, kNormal, 0, 0, 0, &cFXGUIFontManager::mSMRSourceNameStyle},
    {"Swis721 LtCn BT", 16, kNormal, 230, 230, 230, &cFXGUIFontManager::mSMRLabelStyle},
    {"Swis721 LtCn BT", 20, kNormal, 48, 247, 2, &cFXGUIFontManager::mSMRLibraryStyle},
    {"Swis721 LtCn BT", 20, kLightItalic, 230, 230, 230, &cFXGUIFontManager::mSMRItalicTextStyle},
    {"Swis721 LtCn BT", 18, kNormal, 230, 230, 230, &cFXGUIFontManager::mSMRValueStyle},
    {"Swis721 LtCn BT", 16, kNormal, 230, 230, 230, &cFXGUIFontManager::mSMRUnitsStyle},
    {"Swis721 LtCn BT", 14, kNormal, 230, 230, 230, &cFXGUIFontManager::mSMRSmallTextStyle},
    {"Swis721 LtCn BT", 16, kNormal, 230, 230, 230, &cFXGUIFontManager::mSMRPageSwitchStyle},
    {"Swis721 LtCn BT", 16, kNormal, 230, 230, 230, &cFXGUIFontManager::mSMRTextStyle},
    {"Swis721 LtCn BT", 16, kNormal, 190, 190, 190, &cFXGUIFontManager::mSMRExpertSwitchFirstStyle},
    {"Swis721 LtCn BT", 16, kNormal, 230, 230, 230, &cFXGUIFontManager::mSMRExpertSwitchSecondStyle},
    {"Arial", 16, kNormal, 255, 255, 255, &cFXGUIFontManager::mSubHarmonicReceivePointStyle},
    {"Arial", 14, kNormal, 255, 255, 255, &cFXGUIFontManager::mSubHarmonicSourceNameStyle},
    {"Arial", 16, kNormal, 255, 255, 255, &cFXGUIFontManager::mSubHarmonicLibraryStyle},
    {"Arial", 16, kNormal, 255, 255, 255, &cFXGUIFontManager::mGatedVerbSourceNameStyle},
    {"Arial Black", 10, kNormal, 255, 255, 255, &cFXGUIFontManager::mGatedVerbLabelStyle},
    {"Arial", 18, kNormal, 255, 255, 255, &cFXGUIFontManager::mGatedVerbLibraryStyle},
    {"Digital-7", 14, kNormal, 255, 0, 0, &cFXGUIFontManager::mPhaserSourceNameStyle},
    {"ErasItcTEEMed", 10, kBold, 255, 255, 255, &cFXGUIFontManager::mPhaserLabelStyle},
    {"Digital-7", 15, kNormal, 255, 0, 0, &cFXGUIFontManager::mPhaserLibraryStyle},
    {"Arial Narrow", 12, kBold, 50, 50, 50, &cFXGUIFontManager::mVocalShifterSourceNameStyle},
    {"Arial Narrow", 12, kBold, 235, 235, 235, &cFXGUIFontManager::mVocalShifterLabelStyle},
    {"Arial Narrow", 12, kBold, 50, 50, 50, &cFXGUIFontManager::mVocalShifterLibraryStyle},
    {"Arial", 12, kNormal, 100, 100, 100, &cFXGUIFontManager::mVocalShifterValueStyle},
    {"Arial Narrow", 10, kBold, 50, 50, 50, &cFXGUIFontManager::mPitchDoublerSourceNameStyle},
    {"Arial Narrow", 12, kBold, 235, 235, 235, &cFXGUIFontManager::mPitchDoublerLabelStyle},
    {"Arial Narrow", 12, kBold, 50, 50, 50, &cFXGUIFontManager::mPitchDoublerLibraryStyle},
    {"Arial", 10, kNormal, 255, 255, 255, &cFXGUIFontManager::mRotarySpeakerSourceNameStyle},
    {"Arial", 12, kNormal, 255, 255, 255, &cFXGUIFontManager::mRotarySpeakerLabelStyle},
    {"Arial", 11, kNormal, 255, 255, 255, &cFXGUIFontManager::mRotarySpeakerLibraryStyle},
    {"Bradley Hand ITC TT", 18, kBold, 29, 29, 29, &cFXGUIFontManager::mDeEsserSourceNameStyle},
    {"Arial", 12, kNormal, 255, 255, 255, &cFXGUIFontManager::mDeEsserLabelStyle},
    {"Bradley Hand ITC TT", 18, kBold, 29, 29, 29, &cFXGUIFontManager::mDeEsserLibraryStyle},
    {"Arial", 11, kNormal, 255, 255, 255, &cFXGUIFontManager::mDynamicEQSourceNameStyle},
    {"Arial", 12, kNormal, 255, 255, 255, &cFXGUIFontManager::mDynamicEQLabelStyle},
    {"Arial", 11, kNormal, 255, 255, 255, &cFXGUIFontManager::mDynamicEQLibraryStyle},
    {"Arial", 10, kNormal, 0, 0, 0, &cFXGUIFontManager::mDynamicEQSwitchStyle},
    {"Arial", 10, kNormal, 130, 130, 130, &cFXGUIFontManager::mDynamicEQSwitchGreyStyle},
    {"Arial", 10, kNormal, 0, 0, 0, &cFXGUIFontManager::mDynamicEQValueStyle},
    {"Arial", 9, kNormal, 0, 0, 0, &cFXGUIFontManager::mDynamicEQUnitsStyle},
    {"Arial", 10, kNormal, 0, 0, 0, &cFXGUIFontManager::mMultiBandCompSourceNameStyle},
    {"Arial", 12, kNormal, 0, 0, 0, &cFXGUIFontManager::mMultiBandCompLabelStyle},
    {"Arial", 11, kNormal, 0, 0, 0, &cFXGUIFontManager::mMultiBandCompLibraryStyle},
    {"Arial", 10, kNormal, 0, 0, 0, &cFXGUIFontManager::mMultiBandCompSwitchStyle},
    {"Arial", 10, kNormal, 80, 80, 80, &cFXGUIFontManager::mMultiBandCompCaptionStyle},
    {"Arial", 10, kNormal, 80, 80, 80, &cFXGUIFontManager::mMultiBandCompLinkCaptionStyle},
    {"Arial", 11, kNormal, 0, 0, 0, &cFXGUIFontManager::mMultiBandCompValueStyle},
    {"Arial", 9, kNormal, 0, 0, 0, &cFXGUIFontManager::mMultiBandCompUnitsStyle},
    {"Arial", 16, kNormal, 30, 30, 30, &cFXGUIFontManager::mTransientControllerSourceNameStyle},
    {"Arial", 14, kNormal, 255, 255, 255, &cFXGUIFontManager::mTransientControllerLabelStyle},
    {"Arial", 18, kNormal, 30, 30, 30, &cFXGUIFontManager::mTransientControllerLibraryStyle},
    {"Arial", 12, kNormal, 181, 166, 138, &cFXGUIFontManager::mBucketBrigadeSourceNameStyle},
    {"Arial", 12, kNormal, 181, 166, 138, &cFXGUIFontManager::mBucketBrigadeLibraryStyle},
    {"Digital-7", 20, kNormal, 197, 0, 57, &cFXGUIFontManager::mBucketBrigadeValueStyle},
    {"Arial", 12, kNormal, 0, 0, 0, &cFXGUIFontManager::mStereoBeatDelaySourceNameStyle},
    {"Arial", 12, kNormal, 255, 255, 255, &cFXGUIFontManager::mStereoBeatDelayLibraryStyle},
    {"Arial", 12, kNormal, 255, 255, 255, &cFXGUIFontManager::mStereoBeatDelayValueStyle},
    {"Arial", 12, kNormal, 255, 255, 255, &cFXGUIFontManager::mStereoBeatDelayUnitsStyle},
    {"Good Times", 13, kNormal, 255, 26, 43, &cFXGUIFontManager::mDimensionSourceNameStyle},
};
static_assert(sizeof(kNamedStyles) / sizeof(kNamedStyles[0]) == cFXGUIFontManager::kNumberOfNamedStyles,
              "one record per named style");

const char* const kNamedStyleNames[] = {
    "mEchoSourceNameStyle",
    "mEchoLibraryStyle",
    "mSymphonicSourceNameStyle",
    "mSymphonicReceivePointStyle",
    "mSymphonicLabelStyle",
    "mSymphonicLibraryStyle",
    "mDoublerSourceNameStyle",
    "mDoublerLabelStyle",
    "mDoublerLibraryStyle",
    "mChorusSourceNameStyle",
    "mChorusLabelStyle",
    "mChorusLibraryStyle",
    "mFlangerSourceNameStyle",
    "mFlangerReceivePointStyle",
    "mFlangerLabelStyle",
    "mFlangerLibraryStyle",
    "mSMRSourceNameStyle",
    "mSMRLabelStyle",
    "mSMRLibraryStyle",
    "mSMRItalicTextStyle",
    "mSMRValueStyle",
    "mSMRUnitsStyle",
    "mSMRSmallTextStyle",
    "mSMRPageSwitchStyle",
    "mSMRTextStyle",
    "mSMRExpertSwitchFirstStyle",
    "mSMRExpertSwitchSecondStyle",
    "mSubHarmonicReceivePointStyle",
    "mSubHarmonicSourceNameStyle",
    "mSubHarmonicLibraryStyle",
    "mGatedVerbSourceNameStyle",
    "mGatedVerbLabelStyle",
    "mGatedVerbLibraryStyle",
    "mPhaserSourceNameStyle",
    "mPhaserLabelStyle",
    "mPhaserLibraryStyle",
    "mVocalShifterSourceNameStyle",
    "mVocalShifterLabelStyle",
    "mVocalShifterLibraryStyle",
    "mVocalShifterValueStyle",
    "mPitchDoublerSourceNameStyle",
    "mPitchDoublerLabelStyle",
    "mPitchDoublerLibraryStyle",
    "mRotarySpeakerSourceNameStyle",
    "mRotarySpeakerLabelStyle",
    "mRotarySpeakerLibraryStyle",
    "mDeEsserSourceNameStyle",
    "mDeEsserLabelStyle",
    "mDeEsserLibraryStyle",
    "mDynamicEQSourceNameStyle",
    "mDynamicEQLabelStyle",
    "mDynamicEQLibraryStyle",
    "mDynamicEQSwitchStyle",
    "mDynamicEQSwitchGreyStyle",
    "mDynamicEQValueStyle",
    "mDynamicEQUnitsStyle",
    "mMultiBandCompSourceNameStyle",
    "mMultiBandCompLabelStyle",
    "mMultiBandCompLibraryStyle",
    "mMultiBandCompSwitchStyle",
    "mMultiBandCompCaptionStyle",
    "mMultiBandCompLinkCaptionStyle",
    "mMultiBandCompValueStyle",
    "mMultiBandCompUnitsStyle",
    "mTransientControllerSourceNameStyle",
    "mTransientControllerLabelStyle",
    "mTransientControllerLibraryStyle",
    "mBucketBrigadeSourceNameStyle",
    "mBucketBrigadeLibraryStyle",
    "mBucketBrigadeValueStyle",
    "mStereoBeatDelaySourceNameStyle",
    "mStereoBeatDelayLibraryStyle",
    "mStereoBeatDelayValueStyle",
    "mStereoBeatDelayUnitsStyle",
    "mDimensionSourceNameStyle",
};
static_assert(sizeof(kNamedStyleNames) / sizeof(kNamedStyleNames[0]) == cFXGUIFontManager::kNumberOfNamedStyles,
              "one name per named style");

// A plain pointer, not a static object: fonts must not outlive the application, so only Cleanup
// deletes it, never the exit handlers.
cFXGUIFontManager* gFXGUIFontManager = nullptr;
} // namespace

cFXGUIFontManager::cFXGUIFontManager(float scale)
    : mFontManager(cFontManager::Instance()), mProjectFontManager(cProjectFontManager::Instance())
{
    for (int index = 0; index < kNumberOfNamedStyles; ++index)
    {
        const sNamedStyleRecord& record = kNamedStyles[index];
        QFont font(QString::fromLatin1(record.mFamily), cFontManager::ScaledPointSize(record.mPointSize, scale),
                   record.mWeight == kBold ? QFont::Bold : record.mWeight == kLightItalic ? QFont::Light : QFont::Normal,
                   record.mWeight == kLightItalic);
        mNamedFonts[size_t(index)].mFont = font;
        mNamedColours[size_t(index)] = QColor(record.mRed, record.mGreen, record.mBlue);
        this->*record.mMember = sFontStyle{&mNamedFonts[size_t(index)], &mNamedColours[size_t(index)]};
    }
    for (int index = 0; index < NUMBER_OF_STYLES; ++index)
    {
        const sStyleRecord& record = kStyles[index];
        QFont font(QString::fromLatin1(record.mFamily), cFontManager::ScaledPointSize(record.mPointSize, scale),
                   record.mBold ? QFont::Bold : QFont::Normal);
        mFonts[size_t(index)].mFont = font;
        mColours[size_t(index)] = QColor(record.mRed, record.mGreen, record.mBlue);
        mStyles[size_t(index)].mFont = &mFonts[size_t(index)];
        mStyles[size_t(index)].mColour = &mColours[size_t(index)];
    }
}

void cFXGUIFontManager::Init(float scale)
{
    if (gFXGUIFontManager != nullptr)
    {
        return;
    }
    // It makes the base font manager first; each keeps the factor of its first Init.
    cProjectFontManager::Init(scale);
    gFXGUIFontManager = new cFXGUIFontManager(scale);
}

cFXGUIFontManager* cFXGUIFontManager::Instance()
{
    if (gFXGUIFontManager == nullptr)
    {
        qFatal("%s Cannot use fonts before Init in main e.g. globals", __FILE__);
    }
    return gFXGUIFontManager;
}

bool cFXGUIFontManager::HasInstance()
{
    return gFXGUIFontManager != nullptr;
}

void cFXGUIFontManager::Cleanup()
{
    if (gFXGUIFontManager == nullptr)
    {
        return;
    }
    delete gFXGUIFontManager;
    gFXGUIFontManager = nullptr;
    cProjectFontManager::Cleanup();
}

const sFontStyle* cFXGUIFontManager::GetNamedStyle(int index) const
{
    return index >= 0 && index < kNumberOfNamedStyles ? &(this->*kNamedStyles[index].mMember) : nullptr;
}

const char* cFXGUIFontManager::GetNamedStyleName(int index)
{
    return index >= 0 && index < kNumberOfNamedStyles ? kNamedStyleNames[index] : "";
}

const char* cFXGUIFontManager::GetNamedStyleFamily(int index)
{
    return index >= 0 && index < kNumberOfNamedStyles ? kNamedStyles[index].mFamily : "";
}

int cFXGUIFontManager::GetNamedStyleDesignSize(int index)
{
    return index >= 0 && index < kNumberOfNamedStyles ? kNamedStyles[index].mPointSize : 0;
}

const sFontStyle& cFXGUIFontManager::GetStyle(eStyle style) const
{
    if (style < 0 || style >= NUMBER_OF_STYLES)
    {
        DEBUG_ERR_TRACE("No FX font style %d", int(style));
        return mStyles[0];
    }
    return mStyles[size_t(style)];
}

int cFXGUIFontManager::GetDesignPointSize(eStyle style)
{
    return style >= 0 && style < NUMBER_OF_STYLES ? kStyles[style].mPointSize : 0;
}
