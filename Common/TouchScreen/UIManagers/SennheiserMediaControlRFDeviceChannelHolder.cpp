/*
 * Keeps the displayed state of one RF device channel in step with the device object behind it.
 * InitialiseStateAndConnections connects the device's signals and then feeds its present values
 * through mostly the same slots, so first fill and later changes share their checks. The slots
 * drop signals for other device or channel indexes where they carry one, and values that have not
 * changed, before they store and announce. The status text is derived from the connection and
 * type-valid flags, so it is rebuilt after either changes.
 */
#include "Common/TouchScreen/UIManagers/SennheiserMediaControlRFDeviceChannelHolder.h"

#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlDevice.h"

#include <QStringList>

typedef cSennheiserMediaControlRFDeviceChannelHolder tHolder;
typedef cUISennheiserMediaControlDevice tDevice;

cSennheiserMediaControlRFDeviceChannelHolder::cSennheiserMediaControlRFDeviceChannelHolder(
    QObject* parent, cUISennheiserMediaControlDevice* device, UBYTE externalDeviceIndex, UBYTE channelIndex)
    : cExternalRFDeviceChannelHolderBase(parent, EXTERNAL_RF_DEVICE_SENNHEISER_MEDIA_CONTROL, externalDeviceIndex,
                                         channelIndex),
      mDevice(device)
{
}

// An id of exactly three comma-separated parts yields the middle one: "a,b,c" gives "b". Any other
// form is used whole.
QString cSennheiserMediaControlRFDeviceChannelHolder::NodeNameOf(const QString& initId)
{
    const QStringList parts = initId.split(QLatin1Char(','));
    return parts.size() == 3 ? parts.at(1) : initId;
}

// Without a device nothing is connected or read, and the holder keeps its initial values.
void cSennheiserMediaControlRFDeviceChannelHolder::InitialiseStateAndConnections()
{
    if (mDevice.isNull())
    {
        return;
    }
    tDevice* const device = mDevice;
    // The lambda hands the UBYTE index to a slot that takes an int and does not use it. Passing
    // this as the context ends the connection when the holder is destroyed.
    connect(device, &tDevice::InitIdChangedSignal, this,
            [this](UBYTE index, QString id) { InitIdChanged(index, std::move(id)); });
    connect(device, &tDevice::DeviceNameChanged, this, &tHolder::DeviceNameChanged);
    connect(device, &tDevice::DeviceTypeChanged, this, &tHolder::DeviceTypeChanged);
    connect(device, &tDevice::DeviceTypeValidChanged, this, &tHolder::DeviceTypeValidChanged);
    connect(device, &tDevice::SourceChannelNameChanged, this, &tHolder::ChannelNameChanged);
    connect(device, &tDevice::ConnectedChanged, this, &tHolder::ConnectedChanged);
    connect(device, &tDevice::AudioSourceChanged, this, &tHolder::AudioSourceChanged);

    // Set directly, so no nodeNameChanged is sent for the first name, unlike in InitIdChanged.
    mInitId = device->GetInitId();
    mNodeName = mInitId.isEmpty() ? QString() : NodeNameOf(mInitId);
    if (device->IsConnected() != mConnected)
    {
        mConnected = device->IsConnected();
        emit connectedChanged(mConnected);
        UpdateStatusDescription();
    }
    SetShowLocateButton(false);
    DeviceNameChanged(device->DeviceName());
    ChannelNameChanged(mChannelIndex, device->SourceChannelName());
    AudioSourceChanged(mExternalDeviceIndex, mChannelIndex, device->GetAudioSource());
    // Calls ChannelNameChanged a second time, now with the type text known, so the description
    // ends up with its prefix.
    DeviceTypeChanged();
    TakeDeviceTypeValid();
}

// An empty id is stored but leaves the node name alone, so the last known name stays on display.
void cSennheiserMediaControlRFDeviceChannelHolder::InitIdChanged(int, QString InitId)
{
    if (InitId == mInitId)
    {
        return;
    }
    mInitId = InitId;
    if (!InitId.isEmpty())
    {
        mNodeName = NodeNameOf(InitId);
        emit nodeNameChanged(mNodeName);
    }
}

void cSennheiserMediaControlRFDeviceChannelHolder::DeviceNameChanged(QString DeviceName)
{
    if (DeviceName == mDeviceName)
    {
        return;
    }
    mDeviceName = DeviceName;
    emit deviceNameChanged(mDeviceName);
}

// Type 2 gives "Tx" and 1 gives "Rx"; any other value keeps the text from before. The prefix has
// no signal of its own and reaches the screen through the channel description, which is rebuilt
// here.
void cSennheiserMediaControlRFDeviceChannelHolder::DeviceTypeChanged()
{
    if (mDevice.isNull())
    {
        return;
    }
    const UWORD type = mDevice->GetDeviceType();
    if (type == 2)
    {
        mDeviceTypeText = QStringLiteral("Tx");
    }
    else if (type == 1)
    {
        mDeviceTypeText = QStringLiteral("Rx");
    }
    ChannelNameChanged(mChannelIndex, mDevice->SourceChannelName());
}

void cSennheiserMediaControlRFDeviceChannelHolder::DeviceTypeValidChanged()
{
    TakeDeviceTypeValid();
}

// Shared by the slot and the first fill. The flag is stored before the status is rebuilt, because
// UpdateStatusDescription reads it.
void cSennheiserMediaControlRFDeviceChannelHolder::TakeDeviceTypeValid()
{
    if (mDevice.isNull() || mDevice->IsDeviceTypeValid() == mDeviceTypeValid)
    {
        return;
    }
    mDeviceTypeValid = mDevice->IsDeviceTypeValid();
    emit deviceTypeValidChanged(mDeviceTypeValid);
    UpdateStatusDescription();
}

// The description is the type text directly followed by the name: "Tx" and "Vox" give "TxVox". The
// comparison uses the joined text, so a new type alone is announced too.
void cSennheiserMediaControlRFDeviceChannelHolder::ChannelNameChanged(UBYTE ChannelIndex, QString ChannelName)
{
    if (ChannelIndex != mChannelIndex)
    {
        return;
    }
    const QString text = mDeviceTypeText + ChannelName;
    if (text == mChannelDescription)
    {
        return;
    }
    mChannelDescription = text;
    emit channelDescriptionChanged(text);
}

void cSennheiserMediaControlRFDeviceChannelHolder::ConnectedChanged(UBYTE ExternalDeviceIndex, bool Connected)
{
    if (ExternalDeviceIndex != mExternalDeviceIndex || Connected == mConnected)
    {
        return;
    }
    mConnected = Connected;
    emit connectedChanged(Connected);
    UpdateStatusDescription();
}

// Both indexes must match, as one device's signal can concern another channel.
void cSennheiserMediaControlRFDeviceChannelHolder::AudioSourceChanged(UBYTE ExternalDeviceIndex, UBYTE ChannelIndex,
                                                                      sAudioSource AudioSource)
{
    if (ExternalDeviceIndex != mExternalDeviceIndex || ChannelIndex != mChannelIndex)
    {
        return;
    }
    StoreAudioSource(AudioSource);
}

// The connection comes first: an unconnected device reads "Offline" whatever its type flag says. A
// connected one reads "Online" if its type is valid and "IEM Tx" if not.
void cSennheiserMediaControlRFDeviceChannelHolder::UpdateStatusDescription()
{
    // Announced every time: the list redraws the status colour from it.
    mStatusDescription = !mConnected         ? QStringLiteral("Offline")
                         : mDeviceTypeValid ? QStringLiteral("Online")
                                            : QStringLiteral("IEM Tx");
    emit statusDescriptionChanged(mStatusDescription);
}
