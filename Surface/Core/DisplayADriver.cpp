#include "Surface/Core/DisplayADriver.h"

cDisplayADriver::cDisplayADriver(const char* name) : cNetObject(name, 0)
{
}

cDisplayADriver::~cDisplayADriver()
{
    Unregister();
}

void cDisplayADriver::SetRotaryTypeAndRange(nChannelLCD::eChannelRotaryType type, UWORD minimum, UWORD maximum)
{
    mShown.mRotaryType = type;
    mShown.mRotaryMinimum = minimum;
    mShown.mRotaryMaximum = maximum;
}

