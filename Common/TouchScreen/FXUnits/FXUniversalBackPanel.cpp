/*
 * Dresses the back panel by looking up the unit's current effect type twice: in a table of style
 * pointers for the texts, and in the FX image store for the two backgrounds. The type is read from
 * the unit on each call and not kept, so SetFxUnitBackPaneStyle has to run again after the effect
 * changes. A type without a table row gets the standard style, and a missing image store leaves
 * both pictures empty.
 */
#include "Common/TouchScreen/FXUnits/FXUniversalBackPanel.h"

#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

namespace
{
using tStyle = sFontStyle cFXGUIFontManager::*;

// Each effect's receive-point names and labels; the dimension chorus takes the echo's library
// style for both, as the console does.
struct sBackPanelStyles
{
    eFXUnitType mType;
    // Pointers to members rather than styles: the table can be built before a font manager exists,
    // and StyleOf applies them to the manager at the time of the call.
    tStyle mName;
    tStyle mLabel;
};

// Rows are found by type, so their order is free. Types 1 to 20 each have one; FX_UNIT_EMPTY_RACK
// and FX_UNIT_SDRAM_TEST have none and fall through to StandardStyle. Both multiband types share
// one pair of styles.
const sBackPanelStyles kStyles[] = {
    {FX_UNIT_SMR, &cFXGUIFontManager::mSMRSourceNameStyle, &cFXGUIFontManager::mSMRLabelStyle},
    {FX_UNIT_FLANGER, &cFXGUIFontManager::mFlangerReceivePointStyle, &cFXGUIFontManager::mFlangerLabelStyle},
    {FX_UNIT_CHORUS, &cFXGUIFontManager::mChorusSourceNameStyle, &cFXGUIFontManager::mChorusLabelStyle},
    {FX_UNIT_DOUBLER, &cFXGUIFontManager::mDoublerSourceNameStyle, &cFXGUIFontManager::mDoublerLabelStyle},
    {FX_UNIT_SYMPHONIC, &cFXGUIFontManager::mSymphonicReceivePointStyle, &cFXGUIFontManager::mSymphonicLabelStyle},
    {FX_UNIT_SUB_HARMONIC_SYNTH, &cFXGUIFontManager::mSubHarmonicReceivePointStyle, &cFXGUIFontManager::mSubHarmonicSourceNameStyle},
    {FX_UNIT_GATED_VERB, &cFXGUIFontManager::mGatedVerbSourceNameStyle, &cFXGUIFontManager::mGatedVerbLabelStyle},
    {FX_UNIT_PHASER, &cFXGUIFontManager::mPhaserSourceNameStyle, &cFXGUIFontManager::mPhaserLabelStyle},
    {FX_UNIT_DE_ESSER, &cFXGUIFontManager::mDeEsserSourceNameStyle, &cFXGUIFontManager::mDeEsserLabelStyle},
    {FX_UNIT_VOCAL_SHIFT, &cFXGUIFontManager::mVocalShifterSourceNameStyle, &cFXGUIFontManager::mVocalShifterLabelStyle},
    {FX_UNIT_PITCH_DOUBLER, &cFXGUIFontManager::mPitchDoublerSourceNameStyle, &cFXGUIFontManager::mPitchDoublerLabelStyle},
    {FX_UNIT_ROTATOR, &cFXGUIFontManager::mRotarySpeakerSourceNameStyle, &cFXGUIFontManager::mRotarySpeakerLabelStyle},
    {FX_UNIT_DYNAMIC_EQ4, &cFXGUIFontManager::mDynamicEQSourceNameStyle, &cFXGUIFontManager::mDynamicEQLabelStyle},
    {FX_UNIT_MULTI_BAND_COMP_FOUR, &cFXGUIFontManager::mMultiBandCompSourceNameStyle, &cFXGUIFontManager::mMultiBandCompLabelStyle},
    {FX_UNIT_MULTI_BAND_COMP_THREE, &cFXGUIFontManager::mMultiBandCompSourceNameStyle, &cFXGUIFontManager::mMultiBandCompLabelStyle},
    {FX_UNIT_TRANSIENT, &cFXGUIFontManager::mTransientControllerSourceNameStyle, &cFXGUIFontManager::mTransientControllerLabelStyle},
    {FX_UNIT_BUCKET_BRIGADE, &cFXGUIFontManager::mBucketBrigadeSourceNameStyle, &cFXGUIFontManager::mBucketBrigadeLibraryStyle},
    {FX_UNIT_STEREO_TAP_DELAY, &cFXGUIFontManager::mStereoBeatDelaySourceNameStyle, &cFXGUIFontManager::mStereoBeatDelayLibraryStyle},
    {FX_UNIT_ECHO, &cFXGUIFontManager::mEchoSourceNameStyle, &cFXGUIFontManager::mEchoLibraryStyle},
    {FX_UNIT_DIMENSION, &cFXGUIFontManager::mEchoLibraryStyle, &cFXGUIFontManager::mEchoLibraryStyle},
};

const sFontStyle& StandardStyle()
{
    // Static because the function returns a reference, which must outlive the call. The manager is
    // tested on every call, so the white style replaces the empty one as soon as the manager
    // exists.
    static const sFontStyle empty;
    return cFontManager::HasInstance() ? cFontManager::Instance()->mStyle12White : empty;
}

const sFontStyle& StyleOf(eFXUnitType type, bool name)
{
    for (const sBackPanelStyles& record : kStyles)
    {
        if (record.mType == type)
        {
            // The flag picks the member and ->* reads it from the manager. FX_UNIT_ECHO with name
            // false, for example, gives the manager's mEchoLibraryStyle; the result is a reference
            // into the manager, not a copy.
            return cFXGUIFontManager::Instance()->*(name ? record.mName : record.mLabel);
        }
    }
    return StandardStyle();
}
} // namespace

cFXUniversalBackPanel::cFXUniversalBackPanel(cFormBase* parentForm, cFXUnit* unit)
    : cFXControlUnitBackPanelBase(parentForm, unit)
{
    // A virtual call made from a constructor reaches this class's own version, even while a
    // derived object is being built. The displays it writes to are inherited and used without a
    // null test, so the base constructor must have set them.
    SetFxUnitBackPaneStyle();
}

cFXUniversalBackPanel::~cFXUniversalBackPanel() = default;

eFXUnitType cFXUniversalBackPanel::CurrentType() const
{
    // No unit counts as an empty rack, which has no row in kStyles, so the panel then shows the
    // standard text style.
    return mFXUnit != nullptr ? mFXUnit->GetSFXUnitType().mType : FX_UNIT_EMPTY_RACK;
}

void cFXUniversalBackPanel::SetFxUnitBackPaneStyle()
{
    AssignFxUnitBackPanelImages();
    mReceivePointNameDisplay->SetFontStyle(GetBackPaneReceivePointNameStyle());
    // One lookup serves all six labels; only the receive-point name has a style of its own.
    const sFontStyle& label = GetBackPanelTextLabelStyle();
    for (cTextDisplay* const display : {mInsertChannelNumberLabel, mInsertFXInputLeftDescription,
                                        mInsertFXInputRightDescription, mPatchFromLabel, mSystemFXChannelNumberLabel,
                                        mSystemFXInputDescription})
    {
        display->SetFontStyle(label);
    }
}

void cFXUniversalBackPanel::AssignFxUnitBackPanelImages()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cFXImages* const images = holder != nullptr ? holder->GetFXImages() : nullptr;
    if (images == nullptr)
    {
        // Null images drop the former effect's pictures; a plain return would leave them in place
        // under the new effect's text styles.
        mSystemFXBackground = QImage();
        mInsertFXBackground = QImage();
        return;
    }
    const eFXUnitType type = CurrentType();
    mSystemFXBackground = images->GetBackpanelSystemFXBackground(type);
    mInsertFXBackground = images->GetBackpanelInsertFXBackground(type);
}

const sFontStyle& cFXUniversalBackPanel::GetBackPaneReceivePointNameStyle() const
{
    return StyleOf(CurrentType(), true);
}

const sFontStyle& cFXUniversalBackPanel::GetBackPanelTextLabelStyle() const
{
    return StyleOf(CurrentType(), false);
}

const sFontStyle& cFXUniversalBackPanel::GetReceivePointNameStyleOf(eFXUnitType type)
{
    // Works from the type alone, so a style can be had without a panel or a unit.
    return StyleOf(type, true);
}

const sFontStyle& cFXUniversalBackPanel::GetTextLabelStyleOf(eFXUnitType type)
{
    return StyleOf(type, false);
}
