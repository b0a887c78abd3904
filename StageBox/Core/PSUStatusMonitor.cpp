/*
 * Holds two supply flags that one-byte messages set and that are passed on to linked objects. A
 * newly linked object is sent the current flag at once, and other methods go to cNetObject.
 */
#include "StageBox/Core/PSUStatusMonitor.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"

cPSUStatusMonitor::cPSUStatusMonitor(cPSUStatusMonitorDriver* driver)
    : cNetObject(kName, kNumberOfParameters, true, false), mDriver(driver)
{
}

cPSUStatusMonitor::~cPSUStatusMonitor()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPSUStatusMonitor::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != PSU_1 && message.mMethod != PSU_2)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A message without its byte changes no flag and informs nobody.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    (message.mMethod == PSU_1 ? mPSU1 : mPSU2) = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // Runs after the flag is stored, and also when the value is unchanged, as there is no
    // comparison.
    InformOtherObjects(message);
}

void cPSUStatusMonitor::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    if (sourceMethod == PSU_1 || sourceMethod == PSU_2)
    {
        SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(sourceMethod == PSU_1 ? mPSU1 : mPSU2));
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
