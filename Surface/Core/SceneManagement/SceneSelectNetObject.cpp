/*
 * Passes messages numbered M_GO to M_NEW on to the linked objects unread, and leaves the rest to
 * cNetObject.
 */
#include "Surface/Core/SceneManagement/SceneSelectNetObject.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"

cSceneSelectNetObject::cSceneSelectNetObject() : cNetObject(kName, kNumberOfParameters)
{
    cAudioDriver::QueueLinkCommand(kSwitchManagerName, kSwitchManagerResetParameter, GetName(), M_RESET_HELD, false,
                                   false, true);
}

cSceneSelectNetObject::~cSceneSelectNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSceneSelectNetObject::EntrypointMessage(cJVNetMessage& message)
{
    // Relies on M_GO being the lowest and M_NEW the highest number; a method added outside them
    // would not be relayed.
    if (message.mMethod >= M_GO && message.mMethod <= M_NEW)
    {
        InformOtherObjects(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}
