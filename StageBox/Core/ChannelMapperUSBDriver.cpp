/*
 * Ties a channel mapper to the USB manager's cycles: each USBSetup drains the mapper's dirty
 * entries into a running count, and configuration notices pass straight through to it.
 */
#include "StageBox/Core/ChannelMapperUSBDriver.h"

#include "StageBox/Core/ChannelMapper.h"

cChannelMapperUSBDriver::cChannelMapperUSBDriver(cUSBManager* usb, cNonVolatileStorageManager& storage,
                                                 cAudioCoreDM* audioCore, cKessrinStatusManager* pzStatus,
                                                 cKessrinStatusManager** portBStatus,
                                                 const cStageBoxSceneSafesOrRecallFilter& sceneFilter)
    : cUSBDriverBase(usb)
{
    // Built before AddDriver, because USBSetup uses the pointer without a null check.
    mChannelMapper = std::make_unique<cChannelMapper>(storage, audioCore, pzStatus, portBStatus, sceneFilter);
    AddDriver(kDriverOrder, 0, USB_DRIVER_CHANNEL_MAPPER);
    // Set before USBStart: set afterwards, it could undo the first cycle's clear.
    mFirstSetup.store(true);
    USBStart();
}

cChannelMapperUSBDriver::~cChannelMapperUSBDriver()
{
    // Deregisters before the mapper goes, the reverse of construction.
    RemoveDriver();
    mChannelMapper.reset();
}

bool cChannelMapperUSBDriver::USBSetup()
{
    mFirstSetup.store(false);
    mTaken.fetch_add(mChannelMapper->TakeDirtyEntries());
    return false;
}

void cChannelMapperUSBDriver::NewMixerConfiguration()
{
    mChannelMapper->NewMixerConfiguration();
}

void cChannelMapperUSBDriver::NewInputStereoConfiguration()
{
    mChannelMapper->NewInputStereoConfiguration();
}
