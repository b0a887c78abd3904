/*
 * Keeps one flag byte in guarded non-volatile storage and shares it with linked objects. A message
 * on its one parameter stores the flag and is then handed on to the others, a newly linked object
 * is sent the stored value, and all other messages go to the base class.
 */
#include "Surface/Core/SceneManagement/TalkbackSettings.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"

cTalkbackSettings::cTalkbackSettings(const char* name, cSwitchLEDUSBDriver* driver,
                                     cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters), mDriver(driver)
{
    if (!mLatching.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        // A fresh or damaged block: the key latches.
        *mLatching = 1;
        mLatching.WriteGuards();
    }
}

cTalkbackSettings::~cTalkbackSettings()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cTalkbackSettings::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != M_LATCHING)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A message without a byte is dropped here, before byte 0 is read: the stored value stays and
    // no one is informed.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // The setter tells no one, so the message is passed on separately after the store.
    SetTalkBackSwitchLatchingState(message.GetDataBufferUBYTE(0) != 0);
    InformOtherObjects(message);
}

void cTalkbackSettings::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    if (sourceMethod != M_LATCHING)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, GetTalkBackSwitchLatchingState() ? 1 : 0);
}
