/*
 * Gives effect panels stateless helpers for scaling and placing widgets, choosing fonts, and
 * binding switches and meters to the panel's FX unit. Geometry goes through cFXGUIIdentity, so
 * positions are given in design pixels. The binding helpers read the unit when called: its program
 * type selects a switch's state map and its number selects the meter.
 */
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"

#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include <QWidget>

#include <cstdio>
#include <string>

namespace nFXPanelSupport
{
namespace
{
constexpr int kSwitchInset = 5;
} // namespace

QRect Scaled(const sRect& rect)
{
    return cFXGUIIdentity::GetResizedRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void SetSwitchInsets(cUserControlSwitch* control, const sRect& rect)
{
    if (control == nullptr)
    {
        return;
    }
    const QRect topLeft = cFXGUIIdentity::GetResizedRect(rect.mX, rect.mY, kSwitchInset, kSwitchInset);
    const QRect bottomRight =
        cFXGUIIdentity::GetResizedRect(rect.mX + rect.mWidth - kSwitchInset, rect.mY + rect.mHeight - kSwitchInset,
                                       kSwitchInset, kSwitchInset);
    // Heights and widths alternate in this call; as all four are plain integers, a swapped pair
    // would still compile.
    control->SetOffsets(topLeft.height(), bottomRight.width(), bottomRight.height(), topLeft.width());
}

std::string MeteringRepeaterName()
{
    return nDiscoveryPrefixes::StageBox() + "Metering Repeater";
}

// The result refers to the font manager's own member, so it must not be kept beyond the manager's
// life. The fallback is static because a reference to a local would dangle.
const sFontStyle& Style(sFontStyle cFXGUIFontManager::*style)
{
    static const sFontStyle kPlain;
    cFXGUIFontManager* const fonts = cFXGUIFontManager::Instance();
    return fonts != nullptr ? fonts->*style : kPlain;
}

void Place(QWidget* widget, int x, int y, int width, int height)
{
    if (widget != nullptr)
    {
        widget->setGeometry(cFXGUIIdentity::GetResizedRect(x, y, width, height));
    }
}

QSize SwitchOffsets(int x, int y)
{
    const QRect margin = cFXGUIIdentity::GetResizedRect(x, y, 5, 5);
    return margin.size();
}

cUserControlDriverWrapper* BindSwitch(cFXControlUnitBase* panel, UWORD index, cUserControlSwitch* control)
{
    if (panel == nullptr || control == nullptr)
    {
        return nullptr;
    }
    cUserControlDriverWrapper* const driver = panel->CreateParameterDriver(index, control, false);
    // The state map depends on the unit's program, so without a unit it is left unset and only the
    // driver result is returned.
    if (panel->GetFXUnit() != nullptr)
    {
        const eJVFXProgramType program = eJVFXProgramType(panel->GetFXUnit()->GetProgramType());
        // The cast keeps the low eight bits, so index must stay within 0 to 255; 256 would look up
        // the type of parameter 0.
        control->SetStateMapForLinearOffsetParam(cFXProgramDefine::GetParameterType(program, UBYTE(index)));
    }
    return driver;
}

QByteArray SlotName(const cFXControlUnitBase* panel, const char* what)
{
    // Unit numbers count from 0 and slots from 1: unit 2 of a panel named "Reverb" with "Input"
    // gives "Reverb 3 Input". Slot 0 means no unit. The panel itself must not be null.
    const int slot = panel->GetFXUnit() != nullptr ? int(panel->GetFXUnit()->GetFXUnitNumber()) + 1 : 0;
    return QByteArray(panel->GetUnitName()) + ' ' + QByteArray::number(slot) + ' ' + what;
}

cMeterWidgetDriverWrapper* LinkMeter(cFXControlUnitBase* panel, cMeterWidgetBase* widget, const char* name,
                                     eMeterType type, GAIN attack, GAIN decay)
{
    if (panel == nullptr || widget == nullptr || panel->GetFXUnit() == nullptr)
    {
        // A null pointer must not reach %s, so a missing name is traced as empty text.
        DEBUG_ERR_TRACE("No FX unit for the meter %s", name != nullptr ? name : "");
        return nullptr;
    }
    const sScreenObjectName prefixed = cControlData::ApplyPrefix(panel->GetPosition(), name);
    auto* const driver = new cMeterWidgetDriverWrapper(widget, prefixed.Text(), attack, decay, false, 0);
    const std::string repeater = MeteringRepeaterName();
    // The meter point is worked out once, from the unit the panel has at this moment.
    driver->Link(repeater.c_str(), cMeteringUtility::GetParamPoint(type, panel->GetFXUnit()->GetFXUnitNumber()), 0);
    return driver;
}
} // namespace nFXPanelSupport
