/*
 * Feeds two device panels, one for each receiver family, from two inputs: the preamp page's source
 * signals and the dialog's channel selection. The constructor connects to each input and then
 * pushes its present value through, after which the Handle slots keep the panels up to date. A
 * change of device association in either panel comes out as the one signal
 * socketAssociationChanged.
 */
#include "TouchScreen/Forms/Processing/Preamp/RFInfoPanelBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Forms/Processing/Preamp/ExternalDevicePreampPanelBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/SennheiserMediaControlDevicePreampPanelBackend.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

cRFInfoPanelBackend::cRFInfoPanelBackend(const cControlData& controlData, cPreampFormBackend* parent)
    : QObject(parent), cControlData(controlData), mPreamp(parent),
      mShure(std::make_unique<cExternalDevicePreampPanelBackend>(controlData, nullptr)),
      mSennheiser(std::make_unique<cSennheiserMediaControlDevicePreampPanelBackend>(controlData, nullptr))
{
    if (parent != nullptr)
    {
        connect(parent, &cPreampFormBackend::currentSourceTypeChanged, this,
                &cRFInfoPanelBackend::HandleChannelAudioSourceTypeChanged);
        // Signals report later changes only, so the page's present type and source are handed over
        // here; otherwise the panels would stay at their defaults until the next change.
        const cPreampFormBackend::eSourceSelection type = parent->GetCurrentSourceType();
        mShure->ChannelAudioSourceTypeChanged(type);
        mSennheiser->ChannelAudioSourceTypeChanged(type);
        SetAudioSourceIsValidInput(IsAudioSourceValidInput(type));
        connect(parent, &cPreampFormBackend::currentSourceIndexChanged, this,
                &cRFInfoPanelBackend::HandleChannelAudioSourceIndexChanged);
        cAudioSendPoint* const source = SelectedInputSource();
        mShure->SetChannelSource(source);
        mSennheiser->SetChannelSource(source);
        emit socketAssociationChanged();
    }
    // With an owner that is not the dialog, the panels follow the preamp page's source alone.
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this,
                &cRFInfoPanelBackend::HandleChannelChanged);
        HandleChannelChanged(dialog->GetSelectedChannel());
    }
    connect(mShure.get(), &cExternalDevicePreampPanelBackend::deviceAssociatedSocketChanged, this,
            &cRFInfoPanelBackend::socketAssociationChanged);
    connect(mSennheiser.get(), &cSennheiserMediaControlDevicePreampPanelBackend::deviceAssociatedSocketChanged, this,
            &cRFInfoPanelBackend::socketAssociationChanged);
}

cRFInfoPanelBackend::~cRFInfoPanelBackend()
{
    // The body runs before the members are destroyed, so both panels still exist here even if
    // nobody called DestroyDrivers earlier.
    DestroyDrivers();
}

QObject* cRFInfoPanelBackend::GetExternalDevicePanelObject() const
{
    return mShure.get();
}

QObject* cRFInfoPanelBackend::GetMediaControlDevicePanelObject() const
{
    return mSennheiser.get();
}

cAudioSendPoint* cRFInfoPanelBackend::SelectedInputSource() const
{
    // mPreamp clears itself when the page is deleted, so a late call gets a null source instead of
    // reaching into a dead page.
    const cChannel* const channel = mPreamp.isNull() ? nullptr : mPreamp->GetChannel();
    return channel != nullptr ? channel->GetInputSource() : nullptr;
}

bool cRFInfoPanelBackend::IsAudioSourceValidInput(cPreampFormBackend::eSourceSelection selection)
{
    // One family's rule decides for the whole area, while the Sennheiser panel applies its own
    // copy to its own flag; the two have to agree.
    return cExternalDevicePreampPanelBackend::IsAudioSourceValidInput(selection);
}

void cRFInfoPanelBackend::SetAudioSourceIsValidInput(bool valid)
{
    if (valid == mValidInput)
    {
        return;
    }
    mValidInput = valid;
    emit audioSourceIsValidInputChanged(valid);
}

void cRFInfoPanelBackend::SetAssociatedChannelIsInput(bool input)
{
    if (input == mChannelIsInput)
    {
        return;
    }
    mChannelIsInput = input;
    emit associatedChannelIsInputChanged(input);
}

void cRFInfoPanelBackend::HandleChannelAudioSourceTypeChanged(cPreampFormBackend::eSourceSelection selection)
{
    mShure->ChannelAudioSourceTypeChanged(selection);
    mSennheiser->ChannelAudioSourceTypeChanged(selection);
    SetAudioSourceIsValidInput(IsAudioSourceValidInput(selection));
}

void cRFInfoPanelBackend::HandleChannelAudioSourceIndexChanged(int)
{
    // The new index is not used: the source is read afresh from the channel, which gives the
    // panels the send point itself.
    cAudioSendPoint* const source = SelectedInputSource();
    mShure->SetChannelSource(source);
    mSennheiser->SetChannelSource(source);
    emit socketAssociationChanged();
}

void cRFInfoPanelBackend::HandleChannelChanged(cChannel* channel)
{
    mShure->ChangeChannel(channel);
    mSennheiser->HandleChannelChange(channel);
    // The panels are told of any selection, but a null channel or one without a preamp leaves the
    // input flag as it was, just as the preamp page stays on its channel.
    if (channel != nullptr && channel->HasChannelTypeGotPreamp())
    {
        SetAssociatedChannelIsInput(channel->isInput());
    }
}

void cRFInfoPanelBackend::associatePressed()
{
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        dialog->setScreenState(cScreen::PENDRIX_CONFIG_EXTERNAL_DEVICES_STATE);
    }
}

void cRFInfoPanelBackend::DestroyDrivers()
{
    // The panels' own DestroyDrivers may keep no such guard, so this flag is what limits them to
    // one call from here.
    if (mDriversDestroyed)
    {
        return;
    }
    mDriversDestroyed = true;
    mShure->DestroyDrivers();
    mSennheiser->DestroyDrivers();
}
