#include "StageBox/Core/CustomController/ConfigManagerParamInterface.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"

#include <string>
#include <unordered_set>

namespace CustomController
{
cConfigManagerParamInterface::cConfigManagerParamInterface(const char* name, cConfigManagerQRM* manager)
    : cNetObject(name, 0, false, false), mConfigManager(manager)
{
    // The mixer's count now and at every change.
    cAudioDriver::QueueLinkCommand(cAutoMicMixer::kName, cAutoMicMixer::NUMBER_OF_AMMS, name, M_NUMBER_OF_AMMS,
                                   false, true, false);
}

cConfigManagerParamInterface::~cConfigManagerParamInterface()
{
    // A link still queued would be made to whatever next takes the name.
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->DropLinksNaming({GetName()});
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

void cConfigManagerParamInterface::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != M_NUMBER_OF_AMMS)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (mConfigManager != nullptr)
    {
        mConfigManager->NumberOfAMMsChanged(message.GetDataBufferUBYTE(0));
    }
}
} // namespace CustomController
