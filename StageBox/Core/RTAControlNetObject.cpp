#include "StageBox/Core/RTAControlNetObject.h"

cRTAControlNetObject::cRTAControlNetObject(const char* name, cRTAControlDriver* driver, cChannelMapper* channelMapper,
                                           cNonVolatileStorageManager&)
    : cNetObject(name, kNumberOfParameters, false, false), mDriver(driver), mChannelMapper(channelMapper)
{
}

cRTAControlNetObject::~cRTAControlNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
