/*
 * Builds the pop-up's back end, passing the control data and the parent object to its two bases.
 */
#include "TouchScreen/Forms/Processing/Preamp/ExternalDevicePreampPopupBackend.h"

cExternalDevicePreampPopupBackend::cExternalDevicePreampPopupBackend(const cControlData& controlData,
                                                                     QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    emit channelChanged();
}
