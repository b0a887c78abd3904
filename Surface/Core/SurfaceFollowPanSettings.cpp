/*
 * Keeps the follow-pan list last received by message and answers lookups by strip type and number
 * with a linear search; other messages go to the base net object.
 */
#include "Surface/Core/SurfaceFollowPanSettings.h"

#include "JVNet/Core/Message.h"

cSurfaceFollowPanSettings::cSurfaceFollowPanSettings() : cFollowPanSettingsBase(kName, 2) {}

cSurfaceFollowPanSettings::~cSurfaceFollowPanSettings()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSurfaceFollowPanSettings::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kSettingsParameter)
    {
        UnpackJVNetMessage(mSettings, message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

bool cSurfaceFollowPanSettings::IsFollowPanOn(eChannelStripType type, UBYTE number) const
{
    for (const sFollowPanSetting& setting : mSettings)
    {
        // Type and number must both match, as a number alone does not name one strip; the first
        // match decides.
        if (setting.mChannelStripKey.mChannelStripType == type &&
            setting.mChannelStripKey.mChannelStripTypeNumber == number)
        {
            return setting.mFollow;
        }
    }
    return false;
}
