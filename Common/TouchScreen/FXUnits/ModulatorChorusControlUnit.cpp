/*
 * Builds the chorus panel and ties its four rotaries and four switches to effect parameters. The
 * two tables at the top drive everything: LayoutComponents takes each control's rectangle from
 * them and CreateControls its parameter number, both by enum index. The constructor makes the
 * widgets, places them, then binds them, and each step uses what the one before left in mRotaries
 * and mSwitches. After that, values travel through the drivers, and no code here handles single
 * changes.
 */
#include "Common/TouchScreen/FXUnits/ModulatorChorusControlUnit.h"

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
// Design coordinates, as in the tables below; they become widget geometry only through
// nFXPanelSupport::Scaled.
constexpr sRect kNameRect = {70, 79, 370, 48};
constexpr sRect kScrollerRect = {70, 140, 370, 48};

// Per control: its rectangle and its parameter, in the order the drivers are made.
struct sControl
{
    sRect mRect;
    UWORD mParameter;
};
// Indexed by eRotary, so rows must keep the enum's order: row 2 is AUTOPAN_SPEED, at 899, 77 on
// parameter 8.
constexpr sControl kRotaries[cModulatorChorusControlUnit::NUMBER_OF_ROTARIES] = {
    {{508, 154, 104, 104}, 2}, {{686, 154, 104, 104}, 3}, {{899, 77, 88, 88}, 8}, {{899, 232, 88, 88}, 9}};
// Indexed by eSwitch; the index is not the parameter number, as WIDTH is row 2 but drives
// parameter 4.
constexpr sControl kSwitches[cModulatorChorusControlUnit::NUMBER_OF_SWITCHES] = {
    {{520, 286, 100, 56}, 0}, {{141, 215, 46, 110}, 1}, {{236, 215, 46, 110}, 4}, {{330, 215, 46, 110}, 5}};
} // namespace

cModulatorChorusControlUnit::cModulatorChorusControlUnit(const char* controlName, cFormBase* parentForm,
                                                         cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_CHORUS)
{
    SetHelpTag(QStringLiteral("FXChorus"));
    CreateBackgroundPixmap(cFXImages::Current().GetModulatorChorusFXUnitBackground());
    // This must come first: the two calls after it use the widget pointers it fills, which are
    // null until then.
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cModulatorChorusControlUnit::~cModulatorChorusControlUnit() = default;

cRotaryWidget* cModulatorChorusControlUnit::GetRotary(int which) const
{
    // An index outside the enum, such as -1 or 4, gives null instead of reading past the array.
    return which >= 0 && which < NUMBER_OF_ROTARIES ? mRotaries[which] : nullptr;
}

cUserControlSwitch* cModulatorChorusControlUnit::GetSwitch(int which) const
{
    return which >= 0 && which < NUMBER_OF_SWITCHES ? mSwitches[which] : nullptr;
}

void cModulatorChorusControlUnit::CreateComponents()
{
    const cFXGUIFontManager* const fonts = cFXGUIFontManager::Instance();
    CreateCommonComponents(fonts->mChorusSourceNameStyle,
                           fonts->mChorusLibraryStyle);
    cFXImages& images = cFXImages::Current();
    sAffinePotImages* const big = images.GetModulatorChorusBigAffinePot();
    sAffinePotImages* const small = images.GetModulatorChorusSmallAffinePot();
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        mRotaries[i] = new cRotaryWidget(GetFlags(), this);
        // The big pot goes with the 104-unit rectangles, the small one with the 88-unit autopan
        // ones.
        mRotaries[i]->SetAffinePotImages(i == LFO_SPEED || i == DEPTH ? big : small, false);
    }
    mSwitches[LFO_SELECT] = new cUserControlSwitch(images.GetChorusHorizontalSwitch(), GetFlags(), this);
    // Starts at 1 because LFO_SELECT, the one wide switch (100 x 56), has its own horizontal
    // images.
    for (int i = LFO_PHASE; i < NUMBER_OF_SWITCHES; ++i)
    {
        mSwitches[i] = new cUserControlSwitch(images.GetChorusVerticalSwitch(), GetFlags(), this);
    }
}

void cModulatorChorusControlUnit::LayoutComponents()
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
        // The insets take the unscaled design rectangle, unlike setGeometry above.
        nFXPanelSupport::SetSwitchInsets(mSwitches[i], kSwitches[i].mRect);
    }
}

void cModulatorChorusControlUnit::CreateControls()
{
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        CreateParameterDriver(kRotaries[i].mParameter, mRotaries[i], true);
    }
    // Without a unit the program type falls back to 0; here it only serves the parameter type
    // lookup below.
    const eJVFXProgramType program = eJVFXProgramType(GetFXUnit() != nullptr ? GetFXUnit()->GetProgramType() : 0);
    for (int i = 0; i < NUMBER_OF_SWITCHES; ++i)
    {
        // Two states: LFO select and width reach only their first two values.
        CreateParameterDriver(kSwitches[i].mParameter, mSwitches[i], false);
        mSwitches[i]->SetStateMapForLinearOffsetParam(
            cFXProgramDefine::GetParameterType(program, UBYTE(kSwitches[i].mParameter)));
    }
}
