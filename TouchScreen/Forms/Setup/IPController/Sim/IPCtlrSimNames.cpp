/*
 * Fills the number into the control's name first and then joins the prefix as plain text, so a
 * percent sign in the prefix is never read as a format.
 */
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimNames.h"

#include "QtGUIComponents/ControlData.h"

#include <cstdio>

namespace nIPCtlrSimNames
{
std::string Name(nTouchScreen::ePosition position, const char* prefix, const char* format, int number)
{
    char control[sScreenObjectName::kCapacity];
    std::snprintf(control, sizeof(control), format, number);
    const std::string name = std::string(prefix) + control;
    return cControlData::ApplyPrefix(position, name.c_str()).Text();
}
} // namespace nIPCtlrSimNames
