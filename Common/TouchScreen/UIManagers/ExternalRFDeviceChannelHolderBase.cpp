/*
 * Holds the state common to all RF rows and announces it only on change. Derived rows pass their
 * source to StoreAudioSource, which settles the stored source, the assigned flag and the text
 * together.
 */
#include "Common/TouchScreen/UIManagers/ExternalRFDeviceChannelHolderBase.h"

#include "Common/TouchScreen/UIManagers/ExternalDeviceTouchScreenDefs.h"

cExternalRFDeviceChannelHolderBase::cExternalRFDeviceChannelHolderBase(QObject* parent,
                                                                       eExternalRFDeviceTypes deviceType,
                                                                       UBYTE externalDeviceIndex, UBYTE channelIndex)
    : QObject(parent), mDeviceType(deviceType), mExternalDeviceIndex(externalDeviceIndex), mChannelIndex(channelIndex),
      mStatusDescription(QStringLiteral("Offline"))
{
}

void cExternalRFDeviceChannelHolderBase::SetChannelAssigned(bool assigned)
{
    if (assigned == mChannelAssigned)
    {
        return;
    }
    mChannelAssigned = assigned;
    emit channelAssignedChanged(assigned);
}

void cExternalRFDeviceChannelHolderBase::SetShowLocateButton(bool show)
{
    if (show == mShowLocateButton)
    {
        return;
    }
    mShowLocateButton = show;
    emit showLocateButtonChanged(show);
}

// The row's list text and its sort key both come from here.
void cExternalRFDeviceChannelHolderBase::StoreAudioSource(const sAudioSource& source)
{
    // Stored even when the text stays the same, because sorting reads the source itself.
    mAudioSource = source;
    const bool none = source.mSourceType == SOURCE_MUTED_CHANNEL;
    const QString text = none ? QStringLiteral("-") : cExternalDeviceTouchScreenDefs::SourceDescription(source);
    // Set before the text signal, so a listener to that signal already sees the matching flag.
    SetChannelAssigned(!none);
    if (text != mAudioSourceDescription)
    {
        mAudioSourceDescription = text;
        emit audioSourceDescriptionChanged(text);
    }
}
