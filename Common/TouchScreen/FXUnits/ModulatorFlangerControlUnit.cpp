/*
 * Builds the flanger panel, where several visible buttons stand for one parameter. Each radio
 * group is wired both ways to a hidden multi-state switch, and that switch alone is bound to the
 * parameter: a press goes from group to switch to driver, and a value from the engine comes back
 * the same way. Button states also feed the LEDs and decide which of two rotaries, LFO speed or
 * manual LFO, shows in their shared place. The constructor creates and connects the widgets first,
 * then lays them out, then binds them.
 */
#include "Common/TouchScreen/FXUnits/ModulatorFlangerControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/LEDWidget.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

namespace
{
using nFXPanelSupport::Place;

// The program's parameters.
constexpr UWORD kLFOSelectParam = 0;
constexpr UWORD kLFOPhaseParam = 1;
constexpr UWORD kLFOSpeedParam = 2;
constexpr UWORD kDepthParam = 3;
constexpr UWORD kWidthParam = 4;
constexpr UWORD kRegenerationParam = 5;
// The numbers are not contiguous: after regeneration at 5 come the pre-delay at 11 and the manual
// LFO at 12.
constexpr UWORD kPredelayParam = 11;
constexpr UWORD kManualLFOParam = 12;

// Design rectangles of the 1118 x 382 panel.
struct sRect
{
    int mX, mY, mWidth, mHeight;
};
// Only width and height of these two are used; each position is given where the widget is placed.
constexpr sRect kSwitchSize{0, 0, 77, 50};
constexpr sRect kLEDSize{0, 0, 22, 22};

// Places a switch of either class from design coordinates. The offsets depend on the position, so
// they are worked out for each switch; a widget of another class is placed without them.
void PlaceSwitch(QWidget* widget, int x, int y)
{
    const QSize offsets = nFXPanelSupport::SwitchOffsets(x, y);
    if (auto* const user = qobject_cast<cUserControlSwitch*>(widget))
    {
        user->SetOffsets(offsets.width(), offsets.height());
    }
    else if (auto* const button = qobject_cast<cSwitchWidget*>(widget))
    {
        button->SetOffsets(offsets.width(), offsets.height());
    }
    Place(widget, x, y, kSwitchSize.mWidth, kSwitchSize.mHeight);
}
} // namespace

cModulatorFlangerControlUnit::cModulatorFlangerControlUnit(const char* controlName, cFormBase* parentForm,
                                                           cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_FLANGER)
{
    // The form base keeps no help tags yet: the key rides on the panel for the help to come.
    SetHelpTag(QStringLiteral("FXFlanger"));
    CreateBackgroundPixmap(cFXImages::Current().GetModulatorFlangerFXUnitBackground());
    // Must precede layout and binding, which use the member pointers it sets.
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cModulatorFlangerControlUnit::~cModulatorFlangerControlUnit() = default;

// Makes one radio button with its LED and adds it to the group. The LED comes back through the
// reference, straight into the caller's array slot, so the slot is valid before the connection is
// made. Both widgets are children of the panel.
cSwitchWidget* cModulatorFlangerControlUnit::MakeButton(cRadioButtonContainer* group, cLEDWidget*& led,
                                                        sLEDImages* images)
{
    auto* const button = new cSwitchWidget(this);
    button->SetSwitchImages(cFXImages::Current().GetModulatorFlangerSwitch());
    led = new cLEDWidget(this);
    led->SetLEDImages(images, false);
    // SetLED is overloaded, so qOverload picks the UBYTE form. Being queued, the LED follows on a
    // later pass of the event loop, not inside the button's own state change.
    connect(button, &cSwitchWidget::StateChangedSignal, led, qOverload<UBYTE>(&cLEDWidget::SetLED),
            Qt::QueuedConnection);
    group->AddButton(button);
    return button;
}

void cModulatorFlangerControlUnit::CreateComponents()
{
    cFXImages& images = cFXImages::Current();
    const QFlags<cControlData::ControlFlags> flags = GetFlags();
    CreateCommonComponents(nFXPanelSupport::Style(&cFXGUIFontManager::mFlangerSourceNameStyle),
                           nFXPanelSupport::Style(&cFXGUIFontManager::mFlangerLibraryStyle));
    mLFOPhase = new cUserControlSwitch(images.GetModulatorFlangerSwitch(), flags, this);
    mLFOPhaseLED = new cLEDWidget(this);
    mLFOPhaseLED->SetLEDImages(images.GetModulatorFlangerRedLED(), false);
    connect(mLFOPhase, &cUserControlSwitch::StateChangedSignal, mLFOPhaseLED, qOverload<UBYTE>(&cLEDWidget::SetLED),
            Qt::QueuedConnection);
    mWidth = new cUserControlSwitch(images.GetModulatorFlangerSwitch(), flags, this);
    mWidthLED = new cLEDWidget(this);
    mWidthLED->SetLEDImages(images.GetModulatorFlangerRedLED(), false);
    connect(mWidth, &cUserControlSwitch::StateChangedSignal, mWidthLED, qOverload<UBYTE>(&cLEDWidget::SetLED),
            Qt::QueuedConnection);

    // Built from a state count instead of images, since it only holds the LFO choice, 0 to 4, for
    // the driver.
    mLFOSelect = new cUserControlSwitch(UBYTE(kLFOButtons), flags, this);
    // An explicit hide is needed: Qt would otherwise show this child together with the panel.
    mLFOSelect->hide();
    mLFOGroup = new cRadioButtonContainer(this);
    for (int k = 0; k < kLFOButtons; ++k)
    {
        mLFOButtons[size_t(k)] = MakeButton(mLFOGroup, mLFOLEDs[size_t(k)], images.GetModulatorFlangerRedLED());
    }
    // MakeButton gave all five a red LED; the last, the manual LFO's, is changed to green.
    mLFOLEDs[kLFOButtons - 1]->SetLEDImages(images.GetModulatorFlangerGreenLED(), false);
    cSwitchWidget* const manual = mLFOButtons[kLFOButtons - 1];
    // A second LED on the manual button's state, placed by the rotary rather than by the button.
    mManualIndicator = new cLEDWidget(this);
    mManualIndicator->SetLEDImages(images.GetModulatorFlangerRedGreenLED(), false);
    connect(manual, &cSwitchWidget::StateChangedSignal, mManualIndicator, qOverload<UBYTE>(&cLEDWidget::SetLED),
            Qt::QueuedConnection);

    mLFOSpeed = new cRotaryWidget(flags, this);
    mLFOSpeed->SetAffinePotImages(images.GetModulatorFlangerAffinePot(), false);
    mLFOSpeed->hide();
    mManualLFO = new cRotaryWidget(flags, this);
    mManualLFO->SetAffinePotImages(images.GetModulatorFlangerAffinePot(), false);
    mManualLFO->hide();
    connect(manual, &cSwitchWidget::StateChangedSignal, this,
            &cModulatorFlangerControlUnit::ManualLFOStateChangedSignal, Qt::QueuedConnection);
    mManualLFO->hide();
    // The panel starts with the manual LFO off, so the speed rotary is the visible one; its
    // earlier hide has to be undone explicitly.
    mLFOSpeed->show();
    // The four shape buttons lead to the speed rotary; the manual button, index 4, is left out and
    // gets its own slot below.
    for (int k = 0; k < kLFOButtons - 1; ++k)
    {
        connect(mLFOButtons[size_t(k)], &cSwitchWidget::Pressed, this,
                &cModulatorFlangerControlUnit::AutoLFOSwitchPressed, Qt::QueuedConnection);
    }
    connect(manual, &cSwitchWidget::Pressed, this, &cModulatorFlangerControlUnit::ManualLFOSwitchPressed,
            Qt::QueuedConnection);
    // The group's index is used directly as the switch state, so the buttons must be added in
    // state order. With the connection below this forms a ring, and a change to either class must
    // not let an unchanged value circle in it.
    connect(mLFOGroup, &cRadioButtonContainer::SelectedIndexChanged, mLFOSelect, &cUserControlSwitch::SetState);
    connect(mLFOSelect, &cUserControlSwitch::StateChangedSignal, mLFOGroup,
            &cRadioButtonContainer::SetSelectedButtonIndex);

    // Same arrangement as the LFO choice, with three states and all LEDs yellow.
    mPredelay = new cUserControlSwitch(UBYTE(kPredelayButtons), flags, this);
    mPredelay->hide();
    mPredelayGroup = new cRadioButtonContainer(this);
    for (int k = 0; k < kPredelayButtons; ++k)
    {
        mPredelayButtons[size_t(k)] =
            MakeButton(mPredelayGroup, mPredelayLEDs[size_t(k)], images.GetModulatorFlangerYellowLED());
    }
    connect(mPredelayGroup, &cRadioButtonContainer::SelectedIndexChanged, mPredelay, &cUserControlSwitch::SetState);
    connect(mPredelay, &cUserControlSwitch::StateChangedSignal, mPredelayGroup,
            &cRadioButtonContainer::SetSelectedButtonIndex);

    mDepth = new cRotaryWidget(flags, this);
    mDepth->SetAffinePotImages(images.GetModulatorFlangerAffinePot(), false);
    mRegeneration = new cRotaryWidget(flags, this);
    mRegeneration->SetAffinePotImages(images.GetModulatorFlangerAffinePot(), false);
}

void cModulatorFlangerControlUnit::LayoutComponents()
{
    Place(GetReceivePointNameDisplay(), 471, 297, 225, 28);
    Place(GetLibraryScroller(), 471, 342, 225, 28);
    // Both LFO rotaries get the same rectangle, so that swapping them changes the knob in place.
    Place(mLFOSpeed, 318, 131, 114, 114);
    Place(mManualLFO, 318, 131, 114, 114);
    Place(mDepth, 544, 71, 114, 114);
    Place(mRegeneration, 846, 71, 114, 114);
    PlaceSwitch(mLFOPhase, 336, 291);
    Place(mLFOPhaseLED, 412, 300, kLEDSize.mWidth, kLEDSize.mHeight);
    PlaceSwitch(mWidth, 559, 235);
    Place(mWidthLED, 644, 245, kLEDSize.mWidth, kLEDSize.mHeight);
    // The manual LFO's button is the top one, the four shapes below it.
    for (int k = 0; k < kLFOButtons; ++k)
    {
        // Button 4 goes to row 0 and the others move down one: k = 4 gives y = 54, k = 0 gives 54
        // + 59 = 113, and k = 3 gives 290.
        const int row = k < kLFOButtons - 1 ? k + 1 : 0;
        PlaceSwitch(mLFOButtons[size_t(k)], 72, 54 + 59 * row);
        Place(mLFOLEDs[size_t(k)], 149, 64 + 59 * row, kLEDSize.mWidth, kLEDSize.mHeight);
    }
    Place(mManualIndicator, 421, 99, kLEDSize.mWidth, kLEDSize.mHeight);
    for (int k = 0; k < kPredelayButtons; ++k)
    {
        // Columns are 102 apart: k = 0, 1, 2 give x = 753, 855, 957, with each LED 78 to the right
        // of its button.
        PlaceSwitch(mPredelayButtons[size_t(k)], 651 + 102 * (k + 1), 240);
        Place(mPredelayLEDs[size_t(k)], 729 + 102 * (k + 1), 250, kLEDSize.mWidth, kLEDSize.mHeight);
    }
}

void cModulatorFlangerControlUnit::CreateControls()
{
    // Both LFO rotaries are bound for good, whichever is showing; the swap changes visibility and
    // leaves the drivers alone.
    CreateParameterDriver(kLFOSpeedParam, mLFOSpeed, true);
    CreateParameterDriver(kManualLFOParam, mManualLFO, true);
    CreateParameterDriver(kDepthParam, mDepth, true);
    CreateParameterDriver(kRegenerationParam, mRegeneration, true);
    nFXPanelSupport::BindSwitch(this, kLFOPhaseParam, mLFOPhase);
    nFXPanelSupport::BindSwitch(this, kWidthParam, mWidth);
    // This switch and the pre-delay's are the hidden ones; binding them is what connects the radio
    // groups to their parameters.
    nFXPanelSupport::BindSwitch(this, kLFOSelectParam, mLFOSelect);
    nFXPanelSupport::BindSwitch(this, kPredelayParam, mPredelay);
}

// A slot, despite its name, fed by the manual button's state. It hides one rotary before showing
// the other, so the two are not visible together in their shared place. Any nonzero state counts
// as manual.
void cModulatorFlangerControlUnit::ManualLFOStateChangedSignal(UBYTE state)
{
    if (state != 0)
    {
        mLFOSpeed->hide();
        mManualLFO->show();
    }
    else
    {
        mManualLFO->hide();
        mLFOSpeed->show();
    }
}

// Runs on a press of a shape button, not on a state change, so it is a separate path from the
// rotary swap above.
void cModulatorFlangerControlUnit::AutoLFOSwitchPressed()
{
    mLFOSpeed->PublicRequestConnection();
}

void cModulatorFlangerControlUnit::ManualLFOSwitchPressed()
{
    // Made on the manual rotary whether or not the swap has shown it yet, as press and state
    // change arrive as separate queued calls.
    mManualLFO->PublicRequestConnection();
}
