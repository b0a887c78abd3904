#pragma once

// A switch wrapper whose driver is a cEQTypeSwitchDriver: the switch shows a band's shelf, bell or
// pass type and the link carries the engine's type value. GUI thread; a child of the switch widget,
// linked through the inherited Link; the driver goes under the poll lock with the widget or wrapper.
#include "QtGUIComponents/Widgets/SwitchControlDriverWrapper.h"
#include "TouchScreen/Forms/FX/EQTypeSwitchDriver.h"

class cEQTypeSwitchDriverWrapper : public cSwitchControlDriverWrapper
{
    Q_OBJECT
public:
    cEQTypeSwitchDriverWrapper(cSwitchControlWidget* widget, const char* name,
                               cEQTypeSwitchDriver::eEQFrequency frequency);
};
