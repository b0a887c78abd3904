/*
 * Builds the sub-harmonic panel in three passes: the widgets, then their pixel places, then the
 * drivers that tie the rotaries and the phase switch to the unit's parameters. The order matters,
 * because placing and binding both use the widget pointers the first pass stores. The meters are
 * linked to the unit's outputs as soon as they are made. A rotary's index in mRotaries is also its
 * parameter number, so the two must be kept in step.
 */
#include "Common/TouchScreen/FXUnits/SubHarmonicFXControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

using nFXPanelSupport::Place;

// SetStepped is given the array's address, so before C++17 this definition is needed besides the
// initialised declaration in the header.
constexpr GAIN cSubHarmonicFXControlUnit::METER_STEP[];

cSubHarmonicFXControlUnit::cSubHarmonicFXControlUnit(const char* controlName, cFormBase* parentForm,
                                                     cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_SUB_HARMONIC_SYNTH)
{
    SetHelpTag(QStringLiteral("FXSubHarmonic"));
    CreateBackgroundPixmap(cFXImages::Current().GetSubHarmonicFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cSubHarmonicFXControlUnit::~cSubHarmonicFXControlUnit() = default;

void cSubHarmonicFXControlUnit::CreateComponents()
{
    cFXImages& images = cFXImages::Current();
    CreateCommonComponents(nFXPanelSupport::Style(&cFXGUIFontManager::mSubHarmonicSourceNameStyle),
                           nFXPanelSupport::Style(&cFXGUIFontManager::mSubHarmonicLibraryStyle));
    // k is the parameter number: 3, the frequency, gets the blue pot and 0 to 2 the red one.
    for (size_t k = 0; k < mRotaries.size(); ++k)
    {
        mRotaries[k] = new cRotaryWidget(GetFlags(), this);
        mRotaries[k]->SetAffinePotImages(k == FREQUENCY_PARAM ? images.GetModulatorDoublerBlueAffinePot()
                                                              : images.GetModulatorDoublerRedAffinePot(),
                                         false);
    }
    mPhase = new cUserControlSwitch(images.GetSubHarmonicSwitch(), GetFlags(), this);
    mLeftMeter = new cMeterWidget(this);
    mRightMeter = new cMeterWidget(this);
    for (cMeterWidget* const meter : {mLeftMeter, mRightMeter})
    {
        const bool right = meter == mRightMeter;
        meter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        meter->SetStepped(NUMBER_OF_METER_STEPS, METER_STEP, cBasicMeterWidget::eAlignment(0));
        // The floor of -14336 lies 512 below the lowest lamp's threshold of -13824. With 1536
        // units to 6 dB that is -56 dB against -54 dB, so a level at the floor reaches no lamp.
        meter->Init(-14336, 0, 1, images.GetSubHarmonicMeterImages(), 4608);
        cMeterWidgetDriverWrapper* const driver = nFXPanelSupport::LinkMeter(
            this, meter, nFXPanelSupport::SlotName(this, right ? "Right Tap Meter" : "Left Tap Meter"),
            right ? eMeterType(METER_FX_UNIT_OUTPUT_1 + 1) : METER_FX_UNIT_OUTPUT_1, 32767, -384);
        if (driver != nullptr)
        {
            driver->SetAttackAndDecayStep(32767, -384);
        }
    }
}

void cSubHarmonicFXControlUnit::LayoutComponents()
{
    Place(GetReceivePointNameDisplay(), 27, 203, 248, 38);
    Place(GetLibraryScroller(), 27, 263, 248, 38);
    Place(mRotaries[INPUT_BELL_PARAM], 317, 55, 90, 90);
    Place(mRotaries[INFRA_LEVEL_PARAM], 487, 90, 90, 90);
    Place(mRotaries[SUB_LEVEL_PARAM], 740, 90, 90, 90);
    Place(mRotaries[FREQUENCY_PARAM], 947, 90, 90, 90);
    Place(mPhase, 323, 196, 78, 116);
    Place(mLeftMeter, 598, 75, 28, 126);
    Place(mRightMeter, 854, 75, 28, 126);
}

void cSubHarmonicFXControlUnit::CreateControls()
{
    // Parameters 0 to 3 are the rotaries; the phase type, number 4, is a switch and is bound
    // separately below.
    for (size_t k = 0; k < mRotaries.size(); ++k)
    {
        CreateParameterDriver(UWORD(k), mRotaries[k], true);
    }
    nFXPanelSupport::BindSwitch(this, PHASE_TYPE_PARAM, mPhase);
}
