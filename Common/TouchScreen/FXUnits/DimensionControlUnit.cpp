/*
 * Builds the dimension effect's panel around a hidden switch that holds the mode parameter, while
 * six radio buttons display and choose the mode. A press travels from the radio group to the
 * hidden switch and on to its parameter driver; a change arriving from the driver takes the
 * reverse path and selects the button. The insert/send switch has a driver of its own, and a
 * stepped meter is linked to the metering repeater. Widgets are created before they are placed and
 * before drivers are attached.
 */
#include "Common/TouchScreen/FXUnits/DimensionControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include "Common/MeteringUtility.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include <cstdio>

namespace
{
// Horizontal place of one button in design units; all buttons share kButtonY and kButtonHeight.
// The first five join without gaps (141 + 64 = 205, 205 + 62 = 267), while the last starts at 471,
// 17 units after the fifth ends at 454.
struct sButtonPlace
{
    int mX;
    int mWidth;
};
// Off, 1, 2, 3, 4, E.
constexpr sButtonPlace kButtonPlaces[cDimensionControlUnit::kNumberOfModes] = {
    {141, 64}, {205, 62}, {267, 62}, {329, 62}, {391, 63}, {471, 63}};
constexpr int kButtonY = 72;
constexpr int kButtonHeight = 82;
} // namespace

cDimensionControlUnit::cDimensionControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_DIMENSION)
{
    SetHelpTag(QStringLiteral("FXDimension"));
    CreateBackgroundPixmap(cFXImages::Current().GetDimensionFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cDimensionControlUnit::~cDimensionControlUnit() = default;

void cDimensionControlUnit::CreateComponents()
{
    // The font manager is used unchecked, so it must exist before the panel is constructed.
    const sFontStyle& text = cFXGUIFontManager::Instance()->mDimensionSourceNameStyle;
    CreateCommonComponents(text, text);
    // Carries the mode parameter only; the buttons show it.
    mModeSwitch = new cUserControlSwitch(UBYTE(kNumberOfModes), GetFlags(), this);
    // Hidden but still a child of the panel, so it lives as long as the panel and its driver keeps
    // a control to act on.
    mModeSwitch->hide();
    mRadioGroup = new cRadioButtonContainer(this);
    for (int mode = 0; mode < kNumberOfModes; ++mode)
    {
        mButtons[size_t(mode)] = new cSwitchWidget(this);
        // Buttons join the group in mode order, the order also used by the picture sets and
        // kButtonPlaces. The three must stay in step, because the group's index is used directly
        // as the switch's state.
        mRadioGroup->AddButton(mButtons[size_t(mode)]);
    }
    cFXImages& images = cFXImages::Current();
    cSwitchImages* const sets[kNumberOfModes] = {images.GetDimensionOffSwitch(), images.GetDimensionSwitch1(),
                                                 images.GetDimensionSwitch2(),   images.GetDimensionSwitch3(),
                                                 images.GetDimensionSwitch4(),   images.GetDimensionSwitchE()};
    for (int mode = 0; mode < kNumberOfModes; ++mode)
    {
        mButtons[size_t(mode)]->SetSwitchImages(sets[mode]);
    }
    // These two connections keep group and switch equal. Pressing button 3 sets the switch to
    // state 3; a parameter change that puts the switch in state 5 selects button 5, the E button.
    connect(mRadioGroup, &cRadioButtonContainer::SelectedIndexChanged, mModeSwitch, &cUserControlSwitch::SetState);
    connect(mModeSwitch, &cUserControlSwitch::StateChangedSignal, mRadioGroup,
            &cRadioButtonContainer::SetSelectedButtonIndex);
    mInsertSendSwitch = new cUserControlSwitch(images.GetDimensionInsertSendSwitch(), GetFlags(), this);

    mMeter = new cMeterWidget(this);
    mMeter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mMeter->SetStepped(kNumberOfLEDs, kLEDSteps, cBasicMeterWidget::eAlignment(0));
    char name[kNameLength];
    // The name counts units from 1, so unit number 0 appears as 1, and 0 stands for no unit. The
    // metering point further down takes the number as it is.
    const int unit = GetFXUnit() != nullptr ? int(GetFXUnit()->GetFXUnitNumber()) + 1 : 0;
    const int written = std::snprintf(name, sizeof(name), "%s %d Left Tap Meter", GetUnitName(), unit);
    // snprintf returns the length it needed, so a result equal to the buffer size already means a
    // lost character. The cut is traced and the shortened name is still used.
    if (written < 0 || written >= int(sizeof(name)))
    {
        DEBUG_ERR_TRACE("FX panel meter name cut: %s", name);
    }
    mMeter->Init(-13312, 0, 1, images.GetDimensionMeterImages(), 4608);
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    mMeterDriver = new cMeterWidgetDriverWrapper(mMeter, prefixed.Text(), 0x7FFF, -384, false, 0);
    mMeterDriver->SetAttackAndDecayStep(0x7FFF, -384);
    const std::string source = cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
    const UBYTE unitNumber = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    mMeterDriver->Link(source.c_str(), cMeteringUtility::GetParamPoint(eMeterType(31), unitNumber), 0);
}

void cDimensionControlUnit::LayoutComponents()
{
    if (GetReceivePointNameDisplay() != nullptr)
    {
        GetReceivePointNameDisplay()->setGeometry(cFXGUIIdentity::GetResizedRect(752, 268, 208, 30));
    }
    if (GetLibraryScroller() != nullptr)
    {
        // As high as the name row above it: 280 high, its centred name fell below the panel's edge.
        GetLibraryScroller()->setGeometry(cFXGUIIdentity::GetResizedRect(752, 301, 208, 30));
    }
    // 8 design units at each side of the switch's picture.
    const QRect topLeft = cFXGUIIdentity::GetResizedRect(193, 230, 8, 8);
    const QRect bottomRight = cFXGUIIdentity::GetResizedRect(405, 295, 8, 8);
    // Only the sizes of the two scaled corner squares are used: heights for the first and third
    // offset, widths for the second and fourth. The squares sit in opposite corners of the
    // switch's rectangle: 405 + 8 = 193 + 220 and 295 + 8 = 230 + 73.
    mInsertSendSwitch->SetOffsets(topLeft.height(), bottomRight.width(), bottomRight.height(), topLeft.width());
    mInsertSendSwitch->setGeometry(cFXGUIIdentity::GetResizedRect(193, 230, 220, 73));
    for (int mode = 0; mode < kNumberOfModes; ++mode)
    {
        mButtons[size_t(mode)]->SetOffsets(0, 0, 0, 0);
        mButtons[size_t(mode)]->setGeometry(cFXGUIIdentity::GetResizedRect(
            kButtonPlaces[mode].mX, kButtonY, kButtonPlaces[mode].mWidth, kButtonHeight));
    }
    mMeter->setGeometry(cFXGUIIdentity::GetResizedRect(655, 54, 8, 268));
}

void cDimensionControlUnit::CreateControls()
{
    cFXUnit* const unit = GetFXUnit();
    const eJVFXProgramType program = eJVFXProgramType(unit != nullptr ? unit->GetProgramType() : 0);
    mModeDriver = CreateParameterDriver(MODE, mModeSwitch, false);
    // The state map comes from the mode parameter's type, found through the unit's program, or
    // program 0 when there is no unit.
    mModeSwitch->SetStateMapForLinearOffsetParam(
        cFXProgramDefine::GetParameterType(cFXProgramDefine::GetFXParameter(program, UBYTE(MODE))));
    mInsertSendDriver = CreateParameterDriver(INSERT_SEND, mInsertSendSwitch, false);
    mInsertSendSwitch->SetStateMapForLinearOffsetParam(
        cFXProgramDefine::GetParameterType(cFXProgramDefine::GetFXParameter(program, UBYTE(INSERT_SEND))));
}
