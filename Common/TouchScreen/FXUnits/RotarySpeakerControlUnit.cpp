/*
 * Builds an effect panel from a table that gives each parameter its kind of control and its place.
 * The constructor first makes the widgets, then places them and last binds them to drivers, with
 * mControls, indexed by parameter number, linking the three steps. Creation and binding follow
 * different orders: the first decides which widget lies on top, the second comes from a list of
 * its own. While running, a state change of the microphone selector calls SeperationActive, which
 * shows or hides the separation pot and its picture.
 */
#include "Common/TouchScreen/FXUnits/RotarySpeakerControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

namespace
{
using nFXPanelSupport::Place;
typedef cRotarySpeakerControlUnit tPanel;

enum eKind
{
    POT,
    ON_OFF,
    CURRENT,
    THREE_STATE,
};

// One row per control, in the order they are made (later ones lie above earlier ones).
struct sControl
{
    UBYTE mParam;
    eKind mKind;
    int mX, mY, mWidth, mHeight;
};
// mParam decides where a control is stored, not the row: the speed pot is the second row but goes
// to mControls[0].
constexpr sControl kControls[] = {
    {tPanel::ROTOR_POWER_PARAM, ON_OFF, 46, 63, 36, 44},   {tPanel::SPEED_PARAM, POT, 86, 50, 65, 65},
    {tPanel::WIDTH_PARAM, POT, 40, 165, 65, 65},           {tPanel::BALANCE_PARAM, POT, 130, 165, 65, 65},
    {tPanel::DIFFUSER_PARAM, ON_OFF, 238, 179, 36, 44},    {tPanel::BACK_PANEL_PARAM, ON_OFF, 330, 179, 36, 44},
    {tPanel::MIC_PARAM, THREE_STATE, 412, 170, 35, 62},    {tPanel::MIC_SEP_PARAM, POT, 530, 166, 65, 65},
    {tPanel::MWEIGHT_PARAM, THREE_STATE, 631, 170, 35, 62}, {tPanel::MAINS_PARAM, CURRENT, 703, 179, 36, 44},
    {tPanel::DRIVE_PARAM, POT, 640, 50, 65, 65},           {tPanel::DRIVE_SWITCH_PARAM, ON_OFF, 710, 63, 36, 44},
};
// This compares the number of rows only. Each parameter must still appear just once, since a
// repeated one would leave another's entry in mControls null.
static_assert(sizeof(kControls) / sizeof(kControls[0]) == tPanel::kNumberOfParams, "one control a parameter");
// The binding order: rotors, speed, width, balance, deflectors, back panel, microphones, separation,
// mains hum, mains frequency, drive, drive switch.
constexpr UBYTE kBindingOrder[] = {9, 0, 5, 3, 6, 4, 7, 8, 2, 1, 10, 11};
static_assert(sizeof(kBindingOrder) == tPanel::kNumberOfParams, "every parameter bound once");
} // namespace

cRotarySpeakerControlUnit::cRotarySpeakerControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_ROTATOR)
{
    SetHelpTag(QStringLiteral("FXRotarySpeaker"));
    CreateBackgroundPixmap(cFXImages::Current().GetRotarySpeakerFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cRotarySpeakerControlUnit::~cRotarySpeakerControlUnit() = default;

// Gives null for a parameter that has a pot, as well as for one out of range. CreateControls
// relies on this to tell the two kinds of control apart.
cUserControlSwitch* cRotarySpeakerControlUnit::GetSwitch(UBYTE param) const
{
    return qobject_cast<cUserControlSwitch*>(GetControl(param));
}

void cRotarySpeakerControlUnit::CreateComponents()
{
    cFXImages& images = cFXImages::Current();
    CreateCommonComponents(nFXPanelSupport::Style(&cFXGUIFontManager::mRotarySpeakerSourceNameStyle),
                           nFXPanelSupport::Style(&cFXGUIFontManager::mRotarySpeakerLibraryStyle));
    // Made before the controls so that it lies below them: the separation pot, at 530, 166 and 65
    // wide, sits inside this picture's area, which runs from 506 to 600 across.
    mSeparationActive = new cImageWidget(this);
    mSeparationActive->SetImage(images.GetRotarySpeakerSeperationActiveImage(), cImageWidget::STRETCH_TO_WIDGET);
    mSeparationActive->setAttribute(Qt::WA_TransparentForMouseEvents);
    mSeparationActive->hide();
    mLED = new cPulsingLEDWidget(this);
    for (const sControl& row : kControls)
    {
        cUserControl* control = nullptr;
        switch (row.mKind)
        {
        case POT:
        {
            auto* const pot = new cRotaryWidget(GetFlags(), this);
            pot->SetAffinePotImages(images.GetRotarySpeakerAffinePot(), false);
            control = pot;
            break;
        }
        case ON_OFF:
            control = new cUserControlSwitch(images.GetRotarySpeakerOnOffSwitch(), GetFlags(), this);
            break;
        case CURRENT:
            control = new cUserControlSwitch(images.GetRotarySpeakerCurrentSwitch(), GetFlags(), this);
            break;
        case THREE_STATE:
            control = new cUserControlSwitch(images.GetRotarySpeakerThreeStateSwitch(), GetFlags(), this);
            break;
        }
        mControls[row.mParam] = control;
    }
    // Starts hidden like its picture; SeperationActive shows the two together once the selector
    // reports state 2.
    mControls[MIC_SEP_PARAM]->hide();
    mLED->Init(-12000, 0, images.GetRotarySpeakerLED(), false);
    nFXPanelSupport::LinkMeter(this, mLED, nFXPanelSupport::SlotName(this, "Left Tap Meter"), METER_FX_UNIT_OUTPUT_1,
                               0x7FFF, -384);
    // Automatic: the selector signals on the GUI thread (it queues its own signal there from a driver).
    connect(GetSwitch(MIC_PARAM), &cUserControlSwitch::StateChangedSignal, this,
            &cRotarySpeakerControlUnit::SeperationActive);
}

void cRotarySpeakerControlUnit::LayoutComponents()
{
    Place(GetReceivePointNameDisplay(), 518, 81, 106, 20);
    Place(GetLibraryScroller(), 518, 97, 106, 20);
    Place(mSeparationActive, 506, 152, 94, 84);
    Place(mLED, 188, 39, 36, 36);
    for (const sControl& row : kControls)
    {
        Place(mControls[row.mParam], row.mX, row.mY, row.mWidth, row.mHeight);
    }
}

void cRotarySpeakerControlUnit::CreateControls()
{
    for (const UBYTE param : kBindingOrder)
    {
        // Switches are bound through BindSwitch, and whatever GetSwitch does not recognise, here
        // the five pots, gets an ordinary parameter driver.
        if (cUserControlSwitch* const control = GetSwitch(param))
        {
            nFXPanelSupport::BindSwitch(this, param, control);
        }
        else
        {
            CreateParameterDriver(param, mControls[param], true);
        }
    }
}

// Relies on the selector and the pot both being in mControls. Going by the present state, it can
// be called at any time after that: state 2 shows the pot and its picture, while 0 and 1 hide
// them.
void cRotarySpeakerControlUnit::SeperationActive()
{
    cUserControl* const separation = mControls[MIC_SEP_PARAM];
    if (GetSwitch(MIC_PARAM)->GetCurrentState() == kSeparationState)
    {
        mSeparationActive->show();
        separation->show();
        return;
    }
    // The pot is asked to disconnect before it disappears, so that a control the user can no
    // longer see is not left connected.
    separation->PublicRequestDisconnection();
    mSeparationActive->hide();
    separation->hide();
}
