/*
 * Gives each FX panel text style a font and a colour, reusing those of the shared font managers
 * where they match. A table holds the design family, size, weight and colour of each style along
 * with the member it fills. Init makes the project font manager and then the single instance,
 * whose constructor walks the table once and resolves every record. The finished styles hold
 * pointers, either into the other managers or into this object's own arrays, so Cleanup takes
 * things down in the reverse order. The indexed getters read the same table, so one index means
 * the same style in all of them.
 */
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ProjectFontManager.h"


#include <memory>

namespace
{
// Weight and slant in one value: kLightItalic stands for both a light weight and italics. The
// constructor tests it twice, once for each.
enum eWeight : UBYTE
{
    kNormal,
    kBold,
    kLightItalic,
};

// One row of the design table. The size is the unscaled design size; scaling happens when the font
// is resolved.
struct sNamedStyleRecord
{
    const char* mFamily;
    int mPointSize;
    eWeight mWeight;
    UBYTE mRed;
    UBYTE mGreen;
    UBYTE mBlue;
    // A pointer to member, so that code holding only an index can reach the matching style through
    // this->*mMember, both to fill it and to return it.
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
// The array takes its size from its rows, so a forgotten or extra row stops the build. The check
// covers the count only; two rows in the wrong order would still compile.
static_assert(sizeof(kNamedStyles) / sizeof(kNamedStyles[0]) == cFXGUIFontManager::kNumberOfNamedStyles,
              "one record per named style");

// Runs parallel to kNamedStyles: entry i must name the member that row i points to. The names
// appear in the trace for a missing font and in GetNamedStyleName, so a new style needs a line at
// the same place in both tables.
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

// Both managers must exist already, as their instances are fetched here; Init sees to that. Each
// record is resolved in two stages, first the font and then the colour. A style can therefore end
// up with a manager's font but a colour of its own.
cFXGUIFontManager::cFXGUIFontManager(float scale)
    : mFontManager(cFontManager::Instance()), mProjectFontManager(cProjectFontManager::Instance())
{
    for (int index = 0; index < kNumberOfNamedStyles; ++index)
    {
        const sNamedStyleRecord& record = kNamedStyles[index];
        // The font is built at design size because it serves as the search key for ManagersFont,
        // which compares with the managers' unscaled fonts. A record such as "Swis721 LtCn BT",
        // 20, kLightItalic becomes a light font with the italic flag set.
        const QFont design(QString::fromLatin1(record.mFamily), record.mPointSize,
                           record.mWeight == kBold          ? QFont::Bold
                           : record.mWeight == kLightItalic ? QFont::Light
                                                            : QFont::Normal,
                           record.mWeight == kLightItalic);
        sScaledFont* font = ManagersFont(design);
        if (font == nullptr)
        {
            DEBUG_ERR_TRACE("No font manager has %s %d for %s", record.mFamily, record.mPointSize,
                            kNamedStyleNames[index]);
            // No manager has the font, so a scaled copy is made in this object, in the place that
            // belongs to this index. It uses the scale passed to this constructor.
            font = &mOwnFonts[size_t(index)];
            font->mFont = QFont(design.family(), cFontManager::ScaledPointSize(design.pointSize(), scale),
                                design.weight(), design.italic());
        }
        const QColor colour(record.mRed, record.mGreen, record.mBlue);
        sFontStyle& style = this->*record.mMember;
        // Looks for a project style that already pairs this font with this colour; the first match
        // is taken.
        for (const sFontStyle& project : mProjectFontManager->mStyles)
        {
            // The font is compared by address and the colour by value. Address comparison works
            // because ManagersFont returns the manager's own entry. A font from mOwnFonts belongs
            // to this object alone, so it matches no project style.
            if (project.mFont == font && project.mColour != nullptr && *project.mColour == colour)
            {
                // Copies the style with its pointers, so it goes on referring to the project
                // manager's font and colour.
                style = project;
                mProjectStyle[size_t(index)] = true;
                break;
            }
        }
        // Reached without a match either because the font is not the project's or because the
        // colour differs. In both cases the colour is kept here.
        if (!mProjectStyle[size_t(index)])
        {
            mOwnColours[size_t(index)] = colour;
            // The style points into this object's own colour array, and perhaps its font array. A
            // copy of the manager would still point at the original's entries, so the object has
            // to stay where it was made.
            style = sFontStyle{font, &mOwnColours[size_t(index)]};
        }
    }
}

// Finds the scaled font made from a given design font. The project manager is searched first, so
// its entry wins when both managers have the same design. Null means that neither has it, and the
// constructor then makes its own.
sScaledFont* cFXGUIFontManager::ManagersFont(const QFont& design) const
{
    // All four properties must agree. The family is the requested name, not the font the system
    // may substitute, so a match does not depend on which fonts are installed.
    const auto same = [&design](const QFont& font) {
        return font.family() == design.family() && font.pointSize() == design.pointSize() &&
               font.weight() == design.weight() && font.italic() == design.italic();
    };
    for (int index = 0; index < cProjectFontManager::kNumberOfFonts; ++index)
    {
        // The scaled entry made from this design font, not the one at its place.
        if (same(mProjectFontManager->mFonts[size_t(index)]))
        {
            sScaledFont* const entry = mProjectFontManager->ScaledEntryOf(index);
            // A project font without a scaled entry does not end the search; later project fonts
            // and then the base manager still get their turn.
            if (entry != nullptr)
            {
                return entry;
            }
        }
    }
    for (int slot = 0; slot < cFontManager::kNumberOfFonts; ++slot)
    {
        if (same(mFontManager->mFonts[size_t(slot)]))
        {
            // In the base manager the design font and its scaled version share one slot number, so
            // no lookup is needed as it is for the project fonts.
            return &mFontManager->mScaledFonts[size_t(slot)];
        }
    }
    return nullptr;
}

void cFXGUIFontManager::Init(float scale)
{
    // Only the first call counts. A later call with another scale changes nothing until Cleanup
    // has run.
    if (gFXGUIFontManager != nullptr)
    {
        return;
    }
    // It makes the base font manager first; each keeps the factor of its first Init.
    cProjectFontManager::Init(scale);
    // Comes after the project manager's Init because the constructor asks for that manager's
    // instance straight away.
    gFXGUIFontManager = new cFXGUIFontManager(scale);
}

cFXGUIFontManager* cFXGUIFontManager::Instance()
{
    if (gFXGUIFontManager == nullptr)
    {
        // qFatal ends the program, so a caller never receives null from here. Code that may run
        // before Init should ask HasInstance first.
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
    // Without an instance the project manager's Cleanup is not called either, so a second call
    // does nothing.
    if (gFXGUIFontManager == nullptr)
    {
        return;
    }
    // This object goes first because its styles may point at fonts and colours that the project
    // manager's Cleanup may release. Clearing the pointer makes HasInstance report false and lets
    // a later Init build a new instance.
    delete gFXGUIFontManager;
    gFXGUIFontManager = nullptr;
    cProjectFontManager::Cleanup();
}

// Returns the address of a member of this object, so the result is valid only until Cleanup. An
// index outside 0 to kNumberOfNamedStyles - 1 gives null, which callers have to check.
const sFontStyle* cFXGUIFontManager::GetNamedStyle(int index) const
{
    return index >= 0 && index < kNumberOfNamedStyles ? &(this->*kNamedStyles[index].mMember) : nullptr;
}

// Static, as it reads only the constant table, and so usable before Init. A bad index gives an
// empty string instead of null.
const char* cFXGUIFontManager::GetNamedStyleName(int index)
{
    return index >= 0 && index < kNumberOfNamedStyles ? kNamedStyleNames[index] : "";
}

// The family as written in the design table, whichever manager the style's font came from.
const char* cFXGUIFontManager::GetNamedStyleFamily(int index)
{
    return index >= 0 && index < kNumberOfNamedStyles ? kNamedStyles[index].mFamily : "";
}

// The size before scaling: index 0 gives 12 whatever factor was passed to Init. A bad index gives
// 0.
int cFXGUIFontManager::GetNamedStyleDesignSize(int index)
{
    return index >= 0 && index < kNumberOfNamedStyles ? kNamedStyles[index].mPointSize : 0;
}

// True when the constructor took over a complete project style, font and colour together. A style
// that shares only the font gives false, as does a bad index; the range is tested before the array
// is read.
bool cFXGUIFontManager::IsProjectStyle(int index) const
{
    return index >= 0 && index < kNumberOfNamedStyles && mProjectStyle[size_t(index)];
}
