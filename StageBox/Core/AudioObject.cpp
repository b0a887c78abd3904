/*
 * Gates one virtual call: an inform made while the switch is off is dropped, not kept for later.
 */
#include "StageBox/Core/AudioObject.h"

#include "JVNet/Core/Message.h"

cAudioObject::cAudioObject(const char* name, UWORD numberOfParameters, bool tickScan)
    : cNetObject(name, numberOfParameters, tickScan, false), mInformOthersEnabled(true)
{
}

void cAudioObject::InformOtherObjects(const cJVNetMessage& message)
{
    if (mInformOthersEnabled)
    {
        cNetObject::InformOtherObjects(message);
    }
}
