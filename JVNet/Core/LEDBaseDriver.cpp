/*
 * Creates the LED's net object, hands it out under its own type and destroys it with the driver.
 */
#include "JVNet/Core/LEDBaseDriver.h"

#include "JVNet/Core/LEDObject.h"

cLEDBaseDriver::cLEDBaseDriver(const char* name)
{
    mAudioObject = new cLEDObject(name, this);
}

cLEDBaseDriver::~cLEDBaseDriver()
{
    DestroyAudioObject();
}

cLEDObject* cLEDBaseDriver::GetLEDObject() const
{
    return static_cast<cLEDObject*>(mAudioObject);
}
