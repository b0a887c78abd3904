/*
 * Builds the doubler panel and ties four rotaries and two switches to effect parameters 3 to 8.
 * Rectangles and parameter numbers sit in two tables indexed by the header's enums, read by
 * LayoutComponents for geometry and by CreateControls for binding. The constructor runs creation,
 * layout and binding in that order, since the later steps use the widget pointers stored by the
 * first. Creation and binding are written out control by control, because rotaries and switches
 * alternate in the panel's order.
 */
#include "Common/TouchScreen/FXUnits/ModulatorDoublerControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

using nFXPanelSupport::sRect;

namespace
{
// Design coordinates; LayoutComponents passes them through nFXPanelSupport::Scaled before they
// reach a widget.
constexpr sRect kNameRect = {164, 150, 310, 54};
constexpr sRect kScrollerRect = {164, 220, 310, 54};

// Per control: its rectangle and its parameter, in the order the drivers are made.
struct sControl
{
    sRect mRect;
    UWORD mParameter;
};
// Rows follow eRotary, so a new rotary needs its row at the matching place: PREDELAY is 1, hence
// the second row and parameter 5.
constexpr sControl kRotaries[cModulatorDoublerControlUnit::NUMBER_OF_ROTARIES] = {
    {{668, 81, 90, 90}, 3}, {{538, 81, 90, 90}, 5}, {{845, 81, 90, 90}, 7}, {{845, 220, 90, 90}, 8}};
// Rows follow eSwitch: WIDTH drives parameter 4 and MULTI_VOICE parameter 6.
constexpr sControl kSwitches[cModulatorDoublerControlUnit::NUMBER_OF_SWITCHES] = {{{599, 267, 96, 45}, 4},
                                                                                  {{272, 313, 96, 45}, 6}};
} // namespace

cModulatorDoublerControlUnit::cModulatorDoublerControlUnit(const char* controlName, cFormBase* parentForm,
                                                         cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_DOUBLER)
{
    SetHelpTag(QStringLiteral("FXDoubler"));
    CreateBackgroundPixmap(cFXImages::Current().GetModulatorDoublerFXUnitBackground());
    // Fills mRotaries and mSwitches, which the next two calls dereference without a null check.
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cModulatorDoublerControlUnit::~cModulatorDoublerControlUnit() = default;

cRotaryWidget* cModulatorDoublerControlUnit::GetRotary(int which) const
{
    // The range check lets a caller probe any number: 4 or -1 returns null.
    return which >= 0 && which < NUMBER_OF_ROTARIES ? mRotaries[which] : nullptr;
}

cUserControlSwitch* cModulatorDoublerControlUnit::GetSwitch(int which) const
{
    return which >= 0 && which < NUMBER_OF_SWITCHES ? mSwitches[which] : nullptr;
}

void cModulatorDoublerControlUnit::CreateComponents()
{
    const cFXGUIFontManager* const fonts = cFXGUIFontManager::Instance();
    CreateCommonComponents(fonts->mDoublerSourceNameStyle,
                           fonts->mDoublerLibraryStyle);
    cFXImages& images = cFXImages::Current();
    sAffinePotImages* const red = images.GetModulatorDoublerRedAffinePot();
    sAffinePotImages* const blue = images.GetModulatorDoublerBlueAffinePot();
    cSwitchImages* const horizontal = images.GetDoublerHorizontalSwitch();
    // In the panel's order: depth, width, pre-delay, multi-voice, then the autopan.
    mRotaries[DEPTH] = new cRotaryWidget(GetFlags(), this);
    // Red pots mark depth and pre-delay, blue ones the autopan pair.
    mRotaries[DEPTH]->SetAffinePotImages(red, false);
    mSwitches[WIDTH] = new cUserControlSwitch(horizontal, GetFlags(), this);
    mRotaries[PREDELAY] = new cRotaryWidget(GetFlags(), this);
    mRotaries[PREDELAY]->SetAffinePotImages(red, false);
    mSwitches[MULTI_VOICE] = new cUserControlSwitch(horizontal, GetFlags(), this);
    // The casts give the list plain int elements, so that i can index mRotaries directly.
    for (const int i : {int(AUTOPAN_SPEED), int(AUTOPAN_DEPTH)})
    {
        mRotaries[i] = new cRotaryWidget(GetFlags(), this);
        mRotaries[i]->SetAffinePotImages(blue, false);
    }
}

// Sets only geometry and insets on existing widgets, so it can run again as a slot, but not before
// CreateComponents.
void cModulatorDoublerControlUnit::LayoutComponents()
{
    GetReceivePointNameDisplay()->setGeometry(nFXPanelSupport::Scaled(kNameRect));
    GetLibraryScroller()->setGeometry(nFXPanelSupport::Scaled(kScrollerRect));
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        mRotaries[i]->setGeometry(nFXPanelSupport::Scaled(kRotaries[i].mRect));
    }
    for (int i = 0; i < NUMBER_OF_SWITCHES; ++i)
    {
        mSwitches[i]->setGeometry(nFXPanelSupport::Scaled(kSwitches[i].mRect));
        // Takes the design rectangle itself, not the scaled one given to setGeometry.
        nFXPanelSupport::SetSwitchInsets(mSwitches[i], kSwitches[i].mRect);
    }
}

void cModulatorDoublerControlUnit::CreateControls()
{
    // A missing unit gives program type 0, which affects only the state map lookup in linkSwitch.
    const eJVFXProgramType program = eJVFXProgramType(GetFXUnit() != nullptr ? GetFXUnit()->GetProgramType() : 0);
    // Binds one switch, then picks its state map by the type of the same parameter; for WIDTH both
    // steps use parameter 4.
    const auto linkSwitch = [&](int which) {
        // Two states: the width reaches only its first two values.
        CreateParameterDriver(kSwitches[which].mParameter, mSwitches[which], false);
        mSwitches[which]->SetStateMapForLinearOffsetParam(
            cFXProgramDefine::GetParameterType(program, UBYTE(kSwitches[which].mParameter)));
    };
    // Rotaries and switches alternate so that the drivers are made in parameter order: 3, 4, 5, 6,
    // 7, 8.
    CreateParameterDriver(kRotaries[DEPTH].mParameter, mRotaries[DEPTH], true);
    linkSwitch(WIDTH);
    CreateParameterDriver(kRotaries[PREDELAY].mParameter, mRotaries[PREDELAY], true);
    linkSwitch(MULTI_VOICE);
    CreateParameterDriver(kRotaries[AUTOPAN_SPEED].mParameter, mRotaries[AUTOPAN_SPEED], true);
    CreateParameterDriver(kRotaries[AUTOPAN_DEPTH].mParameter, mRotaries[AUTOPAN_DEPTH], true);
}
