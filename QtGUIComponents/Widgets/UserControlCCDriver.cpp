#include "QtGUIComponents/Widgets/UserControlCCDriver.h"

#include "QtGUIComponents/Widgets/UserControlReading.h"

cUserControlCCDriver::cUserControlCCDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum,
                                           bool levelType)
    : cContinuousControllerDriver(name, minimum, maximum, levelType), mUserControl(control)
{
    UserControlReading::Attach(control, name, minimum, maximum, levelType);
}

UBYTE cUserControlCCDriver::ReadControllerTouched()
{
    return UserControlReading::Touched(mUserControl);
}

UWORD cUserControlCCDriver::ReadControllerValue()
{
    return UserControlReading::Value(*this, mUserControl);
}

void cUserControlCCDriver::WriteControllerValue(UWORD value)
{
    UserControlReading::MoveTo(*this, mUserControl, value);
}

void cUserControlCCDriver::WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType)
{
    cContinuousControllerDriver::WriteControllerRange(minimum, maximum, levelType);
    UserControlReading::SetRange(mUserControl, minimum, maximum, levelType);
}
