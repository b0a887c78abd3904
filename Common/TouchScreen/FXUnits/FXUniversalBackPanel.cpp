#include "Common/TouchScreen/FXUnits/FXUniversalBackPanel.h"

#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

namespace
{
constexpr int kStandard = -1;

struct sBackPanelStyles
{
    eFXUnitType mType;
    int mName;  // a cFXGUIFontManager style, or kStandard
    int mLabel; // likewise
};

constexpr sBackPanelStyles kStyles[] = {
    {FX_UNIT_SMR, cFXGUIFontManager::SMR_NAME, cFXGUIFontManager::SMR_BACK_PANEL_LABEL},
    {FX_UNIT_FLANGER, cFXGUIFontManager::FLANGER_BACK_PANEL_NAME, cFXGUIFontManager::FLANGER_BACK_PANEL_LABEL},
    {FX_UNIT_CHORUS, cFXGUIFontManager::CHORUS_NAME, cFXGUIFontManager::CHORUS_BACK_PANEL_LABEL},
    {FX_UNIT_DOUBLER, cFXGUIFontManager::DOUBLER_NAME, cFXGUIFontManager::DOUBLER_BACK_PANEL_LABEL},
    {FX_UNIT_SYMPHONIC, cFXGUIFontManager::SYMPHONIC_BACK_PANEL_NAME, cFXGUIFontManager::SYMPHONIC_BACK_PANEL_LABEL},
    {FX_UNIT_SUB_HARMONIC_SYNTH, cFXGUIFontManager::SUB_HARMONIC_BACK_PANEL_NAME, cFXGUIFontManager::SUB_HARMONIC_NAME},
    {FX_UNIT_GATED_VERB, cFXGUIFontManager::GATED_VERB_TEXT, cFXGUIFontManager::GATED_VERB_BACK_PANEL_LABEL},
    {FX_UNIT_PHASER, cFXGUIFontManager::PHASER_NAME, cFXGUIFontManager::PHASER_BACK_PANEL_LABEL},
    {FX_UNIT_DE_ESSER, cFXGUIFontManager::DE_ESSER_NAME, cFXGUIFontManager::DE_ESSER_BACK_PANEL_LABEL},
    {FX_UNIT_VOCAL_SHIFT, cFXGUIFontManager::VOCAL_SHIFT_NAME, cFXGUIFontManager::VOCAL_SHIFT_BACK_PANEL_LABEL},
    {FX_UNIT_PITCH_DOUBLER, cFXGUIFontManager::PITCH_DOUBLER_NAME, cFXGUIFontManager::PITCH_DOUBLER_BACK_PANEL_LABEL},
    {FX_UNIT_ROTATOR, cFXGUIFontManager::ROTATOR_NAME, cFXGUIFontManager::ROTATOR_BACK_PANEL_LABEL},
    {FX_UNIT_DYNAMIC_EQ4, cFXGUIFontManager::DYNAMIC_EQ_NAME, cFXGUIFontManager::DYNAMIC_EQ_BACK_PANEL_LABEL},
    {FX_UNIT_MULTI_BAND_COMP_FOUR, cFXGUIFontManager::MULTI_BAND_NAME, cFXGUIFontManager::MULTI_BAND_BACK_PANEL_LABEL},
    {FX_UNIT_MULTI_BAND_COMP_THREE, cFXGUIFontManager::MULTI_BAND_NAME, cFXGUIFontManager::MULTI_BAND_BACK_PANEL_LABEL},
    {FX_UNIT_TRANSIENT, cFXGUIFontManager::TRANSIENT_NAME, cFXGUIFontManager::TRANSIENT_BACK_PANEL_LABEL},
    {FX_UNIT_BUCKET_BRIGADE, cFXGUIFontManager::BUCKET_BRIGADE_NAME, cFXGUIFontManager::BUCKET_BRIGADE_LIBRARY},
    {FX_UNIT_STEREO_TAP_DELAY, cFXGUIFontManager::STEREO_TAP_DELAY_NAME, cFXGUIFontManager::STEREO_TAP_DELAY_LIBRARY},
    {FX_UNIT_ECHO, cFXGUIFontManager::ECHO_TEXT, cFXGUIFontManager::ECHO_SCROLLER},
    // The dimension's back panel takes the echo's scroller style for both, as the console does.
    {FX_UNIT_DIMENSION, cFXGUIFontManager::ECHO_SCROLLER, cFXGUIFontManager::ECHO_SCROLLER},
};

const sFontStyle& StandardStyle()
{
    static const sFontStyle empty;
    return cFontManager::HasInstance() ? cFontManager::Instance()->mStyle12White : empty;
}

const sFontStyle& StyleOf(eFXUnitType type, bool name)
{
    for (const sBackPanelStyles& record : kStyles)
    {
        if (record.mType == type)
        {
            const int style = name ? record.mName : record.mLabel;
            return style == kStandard ? StandardStyle()
                                      : cFXGUIFontManager::Instance()->GetStyle(cFXGUIFontManager::eStyle(style));
        }
    }
    return StandardStyle();
}
} // namespace

cFXUniversalBackPanel::cFXUniversalBackPanel(cFormBase* parentForm, cFXUnit* unit)
    : cFXControlUnitBackPanelBase(parentForm, unit)
{
    SetFxUnitBackPaneStyle();
}

cFXUniversalBackPanel::~cFXUniversalBackPanel() = default;

eFXUnitType cFXUniversalBackPanel::CurrentType() const
{
    return mFXUnit != nullptr ? mFXUnit->GetSFXUnitType().mType : FX_UNIT_EMPTY_RACK;
}

void cFXUniversalBackPanel::SetFxUnitBackPaneStyle()
{
    AssignFxUnitBackPanelImages();
    mReceivePointNameDisplay->SetFontStyle(GetBackPaneReceivePointNameStyle());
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
    return StyleOf(type, true);
}

const sFontStyle& cFXUniversalBackPanel::GetTextLabelStyleOf(eFXUnitType type)
{
    return StyleOf(type, false);
}
