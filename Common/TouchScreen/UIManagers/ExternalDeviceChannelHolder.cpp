/*
 * Turns the signals of one receiver mirror into the properties and change signals of one list row.
 * Start-up connects the signals and then fills the row through the same slots, so the first fill
 * and later updates share one path: index filter where one applies, text formatting, setter,
 * signal. Setters emit only when Store returns true. Battery, level, mute and clip getters read
 * the mirror itself, while names, source, status, power text and frequency text are kept in the
 * row. Without a mirror nothing is connected and those getters give fixed fallback values.
 */
#include "Common/TouchScreen/UIManagers/ExternalDeviceChannelHolder.h"

#include "Common/TouchScreen/UIManagers/FieldStore.h"

#include "Common/TouchScreen/UIManagers/UIExternalDevice.h"

typedef cExternalDeviceChannelHolder tHolder;
typedef cUIExternalDevice tDevice;

namespace
{
// Marks a missing bar count or battery type, and as a power source it does not rule out a battery.
constexpr UBYTE kNoReading = 255;
// This and kNoMinutes are markers, not times, and must be tested before minutes are split: 0xFFFE
// treated as a time would show as "1092:14".
constexpr UWORD kCalculating = 0xFFFE;
constexpr UWORD kNoMinutes = 0xFFFF;
// Only this power source and kNoReading lead on to a battery text; any other gives "EXT".
constexpr UBYTE kBatteryPower = 1;
// The one battery type whose minutes are shown as a time; the others show bars.
constexpr UBYTE kRunTimeBattery = 4;

using nFieldStore::Store;
} // namespace

cExternalDeviceChannelHolder::cExternalDeviceChannelHolder(QObject* parent, const cUIExternalDevice* device,
                                                           UBYTE externalDeviceIndex, UBYTE channelIndex)
    : cExternalRFDeviceChannelHolderBase(parent, EXTERNAL_RF_DEVICE_SHURE, externalDeviceIndex, channelIndex),
      mDevice(device), mPowerStateText(QStringLiteral(""))
{
}

cExternalDeviceChannelHolder::~cExternalDeviceChannelHolder() = default;

// Call once per row: a second call would connect every signal again, and each slot would then run
// twice per change.
void cExternalDeviceChannelHolder::InitialiseStateAndConnections()
{
    const tDevice* const device = mDevice;
    if (device != nullptr)
    {
        // With this as the receiver, Qt drops each connection when either the mirror or the row is
        // destroyed, so no disconnect is needed.
        connect(device, &tDevice::DeviceNameChanged, this, &tHolder::DeviceNameChanged);
        connect(device, &tDevice::NodeNameChanged, this, &tHolder::NodeNameChanged);
        connect(device, &tDevice::ConnectedChanged, this, &tHolder::ConnectedChanged);
        connect(device, &tDevice::AudioSourceChanged, this, &tHolder::AudioSourceChanged);
        connect(device, &tDevice::ChannelNameChanged, this, &tHolder::ChannelNameChanged);
        connect(device, &tDevice::ChannelValidityChanged, this, &tHolder::ChannelValidityChanged);
        connect(device, &tDevice::BatteryBarsChanged, this, &tHolder::BatteryBarsChanged);
        connect(device, &tDevice::BatteryTypeChanged, this, &tHolder::BatteryTypeChanged);
        connect(device, &tDevice::BatteryMinsChanged, this, &tHolder::BatteryMinsChanged);
        connect(device, &tDevice::PowerSourceChanged, this, &tHolder::PowerSourceChanged);
        connect(device, &tDevice::RFLevelChanged, this, &tHolder::RFLevelChanged);
        connect(device, &tDevice::RMSAudioLevelChanged, this, &tHolder::RMSAudioLevelChanged);
        connect(device, &tDevice::PeakAudioLevelChanged, this, &tHolder::PeakAudioLevelChanged);
        connect(device, &tDevice::GainChanged, this, &tHolder::GainChanged);
        connect(device, &tDevice::MuteChanged, this, &tHolder::MuteChanged);
        connect(device, &tDevice::ClipChanged, this, &tHolder::ClipChanged);
        connect(device, &tDevice::FreqChanged, this, &tHolder::FreqChanged);
        connect(device, &tDevice::LocateChanged, this, &tHolder::LocateChanged);
    }
    // Comes after the connections, so a change announced while the row fills still reaches it.
    UpdateControls();
}

// Passes the row's own indices to the slots, so their filters let the values through. Without a
// mirror the row keeps what it shows.
void cExternalDeviceChannelHolder::UpdateControls()
{
    const tDevice* const device = mDevice;
    if (device == nullptr)
    {
        return;
    }
    setConnected(device->IsConnected());
    DeviceNameChanged(device->DeviceName());
    NodeNameChanged(device->NodeName());
    AudioSourceChanged(mExternalDeviceIndex, mChannelIndex, device->AudioSource(mChannelIndex));
    ChannelNameChanged(mChannelIndex, device->ChannelName(mChannelIndex));
    // Reached only with a mirror; until then the flag keeps its initial false.
    SetShowLocateButton(true);
}

// Decides in a fixed order: external supply first, then run time for the battery type that has
// one, then bars. An empty result means there is nothing to show.
QString cExternalDeviceChannelHolder::CreatePowerStateText() const
{
    const tDevice* const device = mDevice;
    const UBYTE channel = mChannelIndex;
    // Channels beyond 0 to 3 stop here, before any per-channel read of the mirror.
    if (device == nullptr || channel > 3)
    {
        return QString();
    }
    const UBYTE power = device->PowerSource(channel);
    // An unknown source falls through, so battery readings that are present are still shown.
    if (power != kBatteryPower && power != kNoReading)
    {
        return QStringLiteral("EXT");
    }
    const UWORD minutes = device->BatteryMins(channel);
    if (device->BatteryType(channel) == kRunTimeBattery)
    {
        if (minutes == kCalculating)
        {
            return QStringLiteral("Calc");
        }
        if (minutes == kNoMinutes)
        {
            return QString();
        }
        // Both parts are padded to two digits: 125 minutes gives "02:05". Hours do not wrap at 24,
        // so 1500 minutes gives "25:00".
        return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10,
                                                                                      QLatin1Char('0'));
    }
    // For the other battery types the minutes matter only as this marker; a real time or
    // kNoMinutes goes on to the bars.
    if (minutes == kCalculating)
    {
        return QStringLiteral("Calc");
    }
    const UBYTE bars = device->BatteryBars(channel);
    // A count of 3 gives "Bars:3", and 255 gives an empty text instead of "Bars:255".
    return bars == kNoReading ? QString() : QStringLiteral("Bars:%1").arg(bars);
}

int cExternalDeviceChannelHolder::GetBatteryBars() const
{
    // A vanished mirror gives the same 255 as a missing reading, so a reader needs only one test.
    return mDevice != nullptr ? mDevice->BatteryBars(mChannelIndex) : kNoReading;
}
int cExternalDeviceChannelHolder::GetBatteryType() const
{
    return mDevice != nullptr ? mDevice->BatteryType(mChannelIndex) : kNoReading;
}
int cExternalDeviceChannelHolder::GetBatteryMins() const
{
    return mDevice != nullptr ? mDevice->BatteryMins(mChannelIndex) : kNoMinutes;
}
int cExternalDeviceChannelHolder::GetRFLevel() const
{
    // The fallback is a low level rather than 0, so a row without a mirror does not look like one
    // with a strong signal.
    return mDevice != nullptr ? int(mDevice->RFLevel(mChannelIndex)) : -120;
}
int cExternalDeviceChannelHolder::GetRMSAudioLevel() const
{
    return mDevice != nullptr ? int(mDevice->RMSAudioLevel(mChannelIndex)) : -90;
}
int cExternalDeviceChannelHolder::GetPeakAudioLevel() const
{
    return mDevice != nullptr ? int(mDevice->PeakAudioLevel(mChannelIndex)) : -90;
}
bool cExternalDeviceChannelHolder::GetMuteState() const
{
    // Any nonzero value counts as muted; without a mirror the row reads as unmuted.
    return mDevice != nullptr && mDevice->Mute(mChannelIndex) != 0;
}
bool cExternalDeviceChannelHolder::GetClipState() const
{
    return mDevice != nullptr && mDevice->Clip(mChannelIndex) != 0;
}

// Store runs before the signal, so a listener that reads the property back finds the new name. The
// other text setters follow the same order.
void cExternalDeviceChannelHolder::setDeviceName(QString name)
{
    if (Store(mDeviceName, name))
    {
        emit deviceNameChanged(mDeviceName);
    }
}
void cExternalDeviceChannelHolder::setChannelDescription(QString description)
{
    if (Store(mChannelDescription, description))
    {
        emit channelDescriptionChanged(mChannelDescription);
    }
}
void cExternalDeviceChannelHolder::setAudioSourceDescription(QString description)
{
    if (Store(mAudioSourceDescription, description))
    {
        emit audioSourceDescriptionChanged(mAudioSourceDescription);
    }
}
void cExternalDeviceChannelHolder::setDeviceStatus(bool status)
{
    // The status flag is the connected flag; only this setter announces it.
    if (Store(mConnected, status))
    {
        emit deviceStatusChanged(status);
    }
}
// A text set from outside lasts only until the next battery or power signal for this channel, when
// RecomputePowerState replaces it.
void cExternalDeviceChannelHolder::setPowerStateText(QString text)
{
    if (Store(mPowerStateText, text))
    {
        emit powerStateTextChanged(mPowerStateText);
    }
}
void cExternalDeviceChannelHolder::setFrequencyDescription(QString text)
{
    if (Store(mFrequencyText, text))
    {
        emit frequencyDescriptionChanged(mFrequencyText);
    }
}
// Records the value for comparison and announces it; the batteryBars property goes on reading the
// mirror. The type, minutes, level, mute and clip setters work the same way.
void cExternalDeviceChannelHolder::setBatteryBars(int bars)
{
    if (Store(mLastBatteryBars, bars))
    {
        emit batteryBarsChanged(bars);
    }
}
void cExternalDeviceChannelHolder::setBatteryType(int type)
{
    if (Store(mLastBatteryType, type))
    {
        emit batteryTypeChanged(type);
    }
}
void cExternalDeviceChannelHolder::setBatteryMins(int minutes)
{
    if (Store(mLastBatteryMins, minutes))
    {
        emit batteryMinsChanged(minutes);
    }
}
void cExternalDeviceChannelHolder::setRFLevel(int level)
{
    if (Store(mLastRFLevel, level))
    {
        emit rfLevelChanged(level);
    }
}
void cExternalDeviceChannelHolder::setRMSAudioLevel(int level)
{
    if (Store(mLastRMSLevel, level))
    {
        emit rmsAudioLevelChanged(level);
    }
}
void cExternalDeviceChannelHolder::setPeakAudioLevel(int level)
{
    if (Store(mLastPeakLevel, level))
    {
        emit peakAudioLevelChanged(level);
    }
}
// Shares mLastMute with the MuteChanged slot, so both compare against the same last state.
void cExternalDeviceChannelHolder::setMuteState(bool mute)
{
    if (Store(mLastMute, mute))
    {
        emit muteStateChanged(mute);
    }
}
void cExternalDeviceChannelHolder::setClipState(bool clip)
{
    if (Store(mLastClip, clip))
    {
        emit clipStateChanged(clip);
    }
}

// A first call with false changes nothing, which is right because the row is built with the flag
// false and the text "Offline".
void cExternalDeviceChannelHolder::setConnected(bool connected)
{
    if (connected == mConnected)
    {
        return;
    }
    mConnected = connected;
    emit connectedChanged(connected);
    // The text follows the flag and is stored before its own signal, so a binding that re-reads it
    // gets the new wording.
    mStatusDescription = connected ? QStringLiteral("Online") : QStringLiteral("Offline");
    emit statusDescriptionChanged(mStatusDescription);
}

void cExternalDeviceChannelHolder::DeviceNameChanged(QString DeviceName)
{
    setDeviceName(std::move(DeviceName));
}

// Node and device names belong to the whole device and come without an index, so there is nothing
// to filter.
void cExternalDeviceChannelHolder::NodeNameChanged(QString NodeName)
{
    if (Store(mNodeName, NodeName))
    {
        emit nodeNameChanged(mNodeName);
    }
}

// The signal names a device slot, and one for another slot must not change this row's status.
void cExternalDeviceChannelHolder::ConnectedChanged(UBYTE ExternalDeviceIndex, bool Connected)
{
    if (ExternalDeviceIndex == mExternalDeviceIndex)
    {
        setConnected(Connected);
    }
}

void cExternalDeviceChannelHolder::AudioSourceChanged(UBYTE ExternalDeviceIndex, UBYTE ChannelIndex,
                                                      sAudioSource AudioSource)
{
    // Both indices must match, as the same channel number exists on other devices.
    if (ExternalDeviceIndex == mExternalDeviceIndex && ChannelIndex == mChannelIndex)
    {
        StoreAudioSource(AudioSource);
    }
}

void cExternalDeviceChannelHolder::ChannelNameChanged(UBYTE ChannelIndex, QString ChannelName)
{
    if (ChannelIndex == mChannelIndex)
    {
        // Channels are shown from 1: channel 0 named "Vox" gives "Rx1:Vox". The name goes in last,
        // so a "%1" typed into it is not taken for a placeholder.
        setChannelDescription(QStringLiteral("Rx%1:%2").arg(int(mChannelIndex) + 1).arg(ChannelName));
    }
}

// Reads everything afresh from the mirror, because the text depends on power source, battery type,
// minutes and bars together. The mirror must therefore hold the new value before it emits.
void cExternalDeviceChannelHolder::RecomputePowerState()
{
    setPowerStateText(CreatePowerStateText());
}

// The new count is left unnamed because RecomputePowerState fetches it from the mirror.
void cExternalDeviceChannelHolder::BatteryBarsChanged(UBYTE ChannelIndex, UBYTE)
{
    if (ChannelIndex == mChannelIndex)
    {
        RecomputePowerState();
    }
}

void cExternalDeviceChannelHolder::BatteryTypeChanged(UBYTE ChannelIndex, UBYTE)
{
    if (ChannelIndex == mChannelIndex)
    {
        RecomputePowerState();
    }
}

void cExternalDeviceChannelHolder::BatteryMinsChanged(UBYTE ChannelIndex, UWORD Minutes)
{
    if (ChannelIndex == mChannelIndex)
    {
        // Minutes are also announced as a property of their own, markers included.
        setBatteryMins(Minutes);
        RecomputePowerState();
    }
}

void cExternalDeviceChannelHolder::PowerSourceChanged(UBYTE ChannelIndex, UBYTE)
{
    if (ChannelIndex == mChannelIndex)
    {
        RecomputePowerState();
    }
}

void cExternalDeviceChannelHolder::MuteChanged(UBYTE ChannelIndex, UBYTE Mute)
{
    // The channel test must stay first: && then skips Store for other channels, whose state would
    // otherwise overwrite mLastMute.
    if (ChannelIndex == mChannelIndex && Store(mLastMute, Mute != 0))
    {
        emit muteStateChanged(mLastMute);
    }
}

void cExternalDeviceChannelHolder::ClipChanged(UBYTE ChannelIndex, UBYTE Clip)
{
    // Reduced to a flag before the comparison, so going from one nonzero value to another is no
    // change.
    if (ChannelIndex == mChannelIndex && Store(mLastClip, Clip != 0))
    {
        emit clipStateChanged(mLastClip);
    }
}

void cExternalDeviceChannelHolder::FreqChanged(UBYTE ChannelIndex, ULONG Freq)
{
    if (ChannelIndex == mChannelIndex)
    {
        setFrequencyDescription(QStringLiteral("%1 Mhz").arg(Freq));
    }
}
