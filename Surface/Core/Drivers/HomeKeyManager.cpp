/*
 * Turns a non-zero byte on M_HOME_KEY into the value 0 on M_ENCODER_FUNCTION, which the link
 * queued at construction ties to the encoder-function manager.
 */
#include "Surface/Core/Drivers/HomeKeyManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"

cHomeKeyManager::cHomeKeyManager() : cNetObject(kName, kNumberOfParameters)
{
    CreateAssignments();
}

cHomeKeyManager::~cHomeKeyManager()
{
    Unregister();
}

void cHomeKeyManager::CreateAssignments()
{
    cAudioDriver::QueueLinkCommand(GetName(), M_ENCODER_FUNCTION, cSwitchLEDUSBDriver::kEncoderFunctionManagerName,
                                   0x1000, false, false, false);
}

void cHomeKeyManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != M_HOME_KEY)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // A byte of 0 does nothing; 1 or any other value counts as a press.
    if (message.GetDataBufferUBYTE(0) != 0)
    {
        HomeKeyPressed();
    }
}

void cHomeKeyManager::HomeKeyPressed()
{
    InformParameterUBYTE(M_ENCODER_FUNCTION, 0);
}
