#include "Surface/Core/DisplayADriver.h"

cDisplayADriver::cDisplayADriver(const char* name) : cNetObject(name, 0)
{
}

cDisplayADriver::~cDisplayADriver()
{
    Unregister();
}
