#include "TouchScreen/Forms/Processing/Preamp/RFInfoPanelBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"

cRFInfoPanelBackend::cRFInfoPanelBackend(const cControlData& controlData, cPreampFormBackend* parent)
    : QObject(parent), cControlData(controlData), mPreamp(parent)
{
    if (parent != nullptr)
    {
        connect(parent, &cPreampFormBackend::currentSourceTypeChanged, this, &cRFInfoPanelBackend::SourceChanged);
        connect(parent, &cPreampFormBackend::currentSourceIndexChanged, this, &cRFInfoPanelBackend::SourceChanged);
    }
    auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner());
    if (dialog != nullptr)
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cRFInfoPanelBackend::ChannelChanged);
    }
}

void cRFInfoPanelBackend::SourceChanged()
{
    if (mDriversDestroyed || mPreamp.isNull())
    {
        return;
    }
    const cPreampFormBackend::eSourceSelection type = mPreamp->GetCurrentSourceType();
    mValidInput = type >= cPreampFormBackend::LOCAL_INPUT_SOCKET_SELECTION && type <= cPreampFormBackend::USB_SELECTION;
    const cChannel* const channel = mPreamp->GetChannel();
    mChannelIsInput = channel != nullptr && channel->GetChannelType() == cChannel::INPUT_CHANNEL;
    emit socketAssociationChanged();
}

void cRFInfoPanelBackend::ChannelChanged(cChannel*)
{
    // The page's channel, which a selection it does not take leaves as it was.
    SourceChanged();
}

void cRFInfoPanelBackend::setAssociatePressed(bool pressed)
{
    if (pressed == mAssociatePressed)
    {
        return;
    }
    mAssociatePressed = pressed;
    emit socketAssociationChanged();
}

void cRFInfoPanelBackend::DestroyDrivers()
{
    mDriversDestroyed = true;
}
