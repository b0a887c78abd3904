/*
 * Builds the phaser panel from the constructor in three steps: the widgets are made, placed at
 * fixed pixel positions over the background picture, then bound to the unit's parameters. One
 * index runs through the rotaries, their rectangles and their parameter numbers, so all three must
 * keep the same order. The tap LEDs have no parameter; they are linked to their meters as soon as
 * they are made.
 */
#include "Common/TouchScreen/FXUnits/ModulatorPhaserControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

namespace
{
using nFXPanelSupport::Place;

// Members stand in the order in which LayoutComponents hands them to Place.
struct sRect
{
    int mX, mY, mWidth, mHeight;
};
// In the order of kRotaryParams.
constexpr sRect kRotaryRects[cModulatorPhaserControlUnit::kRotaries] = {
    {674, 231, 96, 96}, {674, 53, 96, 96}, {481, 130, 96, 96}, {313, 231, 96, 96},
    {313, 53, 96, 96},  {953, 53, 96, 96}, {953, 231, 96, 96},
};
} // namespace

// Indexing the array with a run-time k needs it to have storage, and before C++17 the in-class
// initialiser alone does not define it.
constexpr UWORD cModulatorPhaserControlUnit::kRotaryParams[];

cModulatorPhaserControlUnit::cModulatorPhaserControlUnit(const char* controlName, cFormBase* parentForm,
                                                         cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_PHASER)
{
    SetHelpTag(QStringLiteral("FXModulatorPhaser"));
    CreateBackgroundPixmap(cFXImages::Current().GetModulatorPhaserFXUnitBackground());
    // The layout and the drivers use the widget pointers, which are null until this call has run.
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cModulatorPhaserControlUnit::~cModulatorPhaserControlUnit() = default;

void cModulatorPhaserControlUnit::CreateComponents()
{
    cFXImages& images = cFXImages::Current();
    CreateCommonComponents(nFXPanelSupport::Style(&cFXGUIFontManager::mPhaserSourceNameStyle),
                           nFXPanelSupport::Style(&cFXGUIFontManager::mPhaserLibraryStyle));
    for (int k = 0; k < kRotaries; ++k)
    {
        mRotaries[size_t(k)] = new cRotaryWidget(GetFlags(), this);
        // The LFO select has four positions, the filters six, the rest a full sweep.
        sAffinePotImages* const pot = k == 0   ? images.GetModulatorPhaser180AffinePot()
                                      : k == 3 || k == 4 ? images.GetModulatorPhaser150AffinePot()
                                                         : images.GetModulatorPhaserAffinePot();
        mRotaries[size_t(k)]->SetAffinePotImages(pot, false);
    }
    mLFOPhase = new cUserControlSwitch(images.GetModulatorPhaserSwitch(), GetFlags(), this);
    mLeftTap = new cPulsingLEDWidget(this);
    mRightTap = new cPulsingLEDWidget(this);
    for (cPulsingLEDWidget* const led : {mLeftTap, mRightTap})
    {
        led->Init(-12000, 0, images.GetModulatorPhaserLED(), false);
        const bool right = led == mRightTap;
        // The right LED takes the meter that follows the left one's; the sum is cast back to
        // eMeterType so that both branches of the conditional agree.
        nFXPanelSupport::LinkMeter(this, led,
                                   nFXPanelSupport::SlotName(this, right ? "Right Tap Meter" : "Left Tap Meter"),
                                   right ? eMeterType(METER_FX_UNIT_OUTPUT_1 + 1) : METER_FX_UNIT_OUTPUT_1, 32767,
                                   -384);
    }
}

void cModulatorPhaserControlUnit::LayoutComponents()
{
    Place(GetReceivePointNameDisplay(), 59, 150, 186, 38);
    Place(GetLibraryScroller(), 59, 188, 186, 38);
    for (int k = 0; k < kRotaries; ++k)
    {
        const sRect& rect = kRotaryRects[k];
        Place(mRotaries[size_t(k)], rect.mX, rect.mY, rect.mWidth, rect.mHeight);
    }
    Place(mLFOPhase, 818, 221, 48, 68);
    Place(mLeftTap, 808, 187, 32, 32);
    Place(mRightTap, 843, 187, 32, 32);
}

void cModulatorPhaserControlUnit::CreateControls()
{
    // With k = 3, mRotaries[3] is bound to parameter 12, filters A. Another rotary needs a higher
    // kRotaries and an entry in both tables: a forgotten entry is zero-filled, which would bind it
    // to parameter 0 or give it an empty rectangle.
    for (int k = 0; k < kRotaries; ++k)
    {
        CreateParameterDriver(kRotaryParams[k], mRotaries[size_t(k)], true);
    }
    nFXPanelSupport::BindSwitch(this, kLFOPhaseParam, mLFOPhase);
}
