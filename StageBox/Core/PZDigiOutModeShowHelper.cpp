#include "StageBox/Core/PZDigiOutModeShowHelper.h"

cPZDigiOutModeShowHelper::cPZDigiOutModeShowHelper(cPZDriver* pzDriver, cPortBPlusKessrinDriver* const* portBDrivers)
    : cNetObject(kName, kNumberOfParameters, false, false), mPZDriver(pzDriver), mPortBDrivers(portBDrivers)
{
}

cPZDigiOutModeShowHelper::~cPZDigiOutModeShowHelper()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
