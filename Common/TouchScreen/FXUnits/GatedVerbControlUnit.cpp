/*
 * Builds the gated reverb's front panel in a fixed order: background, widgets, geometry, then the
 * drivers that link the widgets to the unit's parameters. Layout and linking use the widget
 * pointers without a null test, so CreateComponents has to come first. The position in
 * kRotaryParameters ties everything together: the same index selects a rotary's parameter, widget,
 * driver and place.
 */
#include "Common/TouchScreen/FXUnits/GatedVerbControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/GatedVerbGraphWidget.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

namespace
{
// Top left corner in design coordinates, which GetResizedRect converts for the screen. The order
// of making is not the order from left to right: index 5, LOW_CUT, sits at x 92, left of index 0,
// PRE_DELAY, at x 373.
struct sPlace
{
    int mX;
    int mY;
};
// In kRotaryParameters order; every rotary is 74 x 74.
constexpr sPlace kRotaryPlaces[cGatedVerbControlUnit::kNumberOfRotaries] = {
    {373, 253}, {503, 253}, {633, 253}, {763, 253}, {945, 253}, {92, 253}, {222, 253}};
} // namespace

cGatedVerbControlUnit::cGatedVerbControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_GATED_VERB)
{
    SetHelpTag(QStringLiteral("FXGatedVerb"));
    CreateBackgroundPixmap(cFXImages::Current().GetGatedVerbFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cGatedVerbControlUnit::~cGatedVerbControlUnit() = default;

void cGatedVerbControlUnit::CreateComponents()
{
    cFXGUIFontManager* const fonts = cFXGUIFontManager::Instance();
    CreateCommonComponents(fonts->mGatedVerbSourceNameStyle,
                           fonts->mGatedVerbLibraryStyle);
    cFXImages& images = cFXImages::Current();
    sAffinePotImages* const pointer = images.GetGatedVerbAffinePot();
    sAffinePotImages* const grating = images.GetGatedVerb360AffinePot();
    for (int index = 0; index < kNumberOfRotaries; ++index)
    {
        const UWORD parameter = kRotaryParameters[index];
        // Only the three envelope times get the 360 pot images; PRE_DELAY takes the pointer images
        // like the remaining rotaries.
        const bool time = parameter == ATTACK || parameter == HOLD || parameter == RELEASE;
        mRotaries[size_t(index)] = new cRotaryWidget(GetFlags(), this);
        mRotaries[size_t(index)]->SetAffinePotImages(time ? grating : pointer, false);
    }
    mReflectionSwitch = new cUserControlSwitch(images.GetGatedVerbSwitch(), GetFlags(), this);
    mWidthSwitch = new cUserControlSwitch(images.GetGatedVerbSwitch(), GetFlags(), this);
    mGraph = new cGatedVerbGraphWidget(this, GetFXUnit());
}

void cGatedVerbControlUnit::LayoutComponents()
{
    // The name display and the scroller come from the base through getters and may be null here,
    // whereas this class's own widgets are set by CreateComponents.
    if (GetReceivePointNameDisplay() != nullptr)
    {
        GetReceivePointNameDisplay()->setGeometry(cFXGUIIdentity::GetResizedRect(57, 84, 274, 44));
    }
    if (GetLibraryScroller() != nullptr)
    {
        GetLibraryScroller()->setGeometry(cFXGUIIdentity::GetResizedRect(57, 145, 274, 44));
    }
    for (int index = 0; index < kNumberOfRotaries; ++index)
    {
        mRotaries[size_t(index)]->setGeometry(
            cFXGUIIdentity::GetResizedRect(kRotaryPlaces[index].mX, kRotaryPlaces[index].mY, 74, 74));
    }
    mReflectionSwitch->setGeometry(cFXGUIIdentity::GetResizedRect(912, 34, 65, 92));
    mWidthSwitch->setGeometry(cFXGUIIdentity::GetResizedRect(912, 137, 65, 92));
    mGraph->setGeometry(cFXGUIIdentity::GetResizedRect(371, 70, 496, 135));
}

void cGatedVerbControlUnit::CreateControls()
{
    // Without a unit there is no program to ask for parameter types, so the panel stays laid out
    // but unlinked, and the graph gets no drivers either.
    if (GetFXUnit() == nullptr)
    {
        return;
    }
    const eJVFXProgramType program = eJVFXProgramType(GetFXUnit()->GetProgramType());
    for (int index = 0; index < kNumberOfRotaries; ++index)
    {
        // The index is not the parameter number, because 1 and 5 belong to the switches: index 1
        // drives ATTACK, which is parameter 2.
        mRotaryDrivers[size_t(index)] = CreateParameterDriver(kRotaryParameters[index], mRotaries[size_t(index)], true);
    }
    mReflectionDriver = CreateParameterDriver(REFLECTION_PATTERN, mReflectionSwitch, false);
    // The switch's state map is derived from the parameter's type in this unit's program, so it is
    // set here, where the program is known, and not where the switch is made.
    mReflectionSwitch->SetStateMapForLinearOffsetParam(
        cFXProgramDefine::GetParameterType(program, UBYTE(REFLECTION_PATTERN)));
    mWidthDriver = CreateParameterDriver(WIDTH, mWidthSwitch, false);
    mWidthSwitch->SetStateMapForLinearOffsetParam(cFXProgramDefine::GetParameterType(program, UBYTE(WIDTH)));
    // The graph makes further drivers of its own for the times it draws, separate from those of
    // the rotaries.
    mGraph->CreateControls();
}
