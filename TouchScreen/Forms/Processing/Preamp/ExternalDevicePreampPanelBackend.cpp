/*
 * Binds the selected channel's input source to one channel of a receiver and turns that device's
 * signals into display text, flags and meter values. SetChannelSource is the hub: it asks the
 * manager which device carries the source, subscribes to it, stores its indices and runs
 * UpdateControls for a full refresh. From then on device signals keep the values current, and
 * those that carry a channel number and change something here count only if it equals
 * mChannelIndex. The gain, mute and unassign handlers post requests and leave the displayed state
 * alone. A change of assignment reruns SetChannelSource with the remembered send point.
 */
#include "TouchScreen/Forms/Processing/Preamp/ExternalDevicePreampPanelBackend.h"

#include "Common/TouchScreen/UIManagers/FieldStore.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceTouchScreenDefs.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/Preamp/ExternalDevicePreampPopupBackend.h"

#include <QEvent>

#include <algorithm>
#include <string>

typedef cExternalDevicePreampPanelBackend tPanel;
typedef cUIExternalDevice tDevice;

namespace
{
constexpr UBYTE kBatteryPower = 1;
// Means no power source has been reported, so CreatePowerStateText must not take it for an
// external supply.
constexpr UBYTE kNoReading = 255;
// The one battery type for which a remaining time is shown; other types give an empty text.
constexpr UBYTE kRunTimeBattery = 4;
// These two minute values are markers, not times, and must be tested before the division into
// hours and minutes.
constexpr UWORD kCalculating = 0xFFFE;
constexpr UWORD kNoMinutes = 0xFFFF;
constexpr ULONG kNoFrequency = 0xFFFFFFFF;

using nFieldStore::Store;

// A level far out of any meter's range stays out of it rather than wrapping into it.
SWORD Narrowed(SLONG level)
{
    // Example: 40000 becomes 32767, where a plain 16-bit cast would give -25536.
    return SWORD(std::clamp<SLONG>(level, -32768, 32767));
}

// Gives null when there is no holder or when its object is not of the expected type, so callers
// must test the result.
cUIExternalDeviceManager* Manager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? qobject_cast<cUIExternalDeviceManager*>(holder->externalDeviceManager()) : nullptr;
}
} // namespace

cExternalDevicePreampPanelBackend::cExternalDevicePreampPanelBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("ExternalDevicePreampPanel"));
    // The meters are made first because their properties are CONSTANT: a reader may fetch the
    // pointers once and keep them.
    CreateUI();
    mManager = Manager();
    // Without a manager the panel still works, but SetChannelSource then finds no device and shows
    // "-".
    if (!mManager.isNull())
    {
        connect(mManager, &cUIExternalDeviceManager::ExternalDeviceAudioSourceChanged, this,
                &tPanel::ExternalDeviceAudioSourceChanged);
        connect(mManager, &cUIExternalDeviceManager::DevicesRegisteredUpdated, this, &tPanel::ShowRFInfo);
        connect(mManager, &cUIExternalDeviceManager::ShureSystemActiveUpdated, this, &tPanel::ShureSystemActiveUpdated);
        // The signal reports later changes only, so the present state is fetched once here.
        setExternalDeviceDetectionEnabled(mManager->GetShureSystemActive());
    }
}

cExternalDevicePreampPanelBackend::~cExternalDevicePreampPanelBackend()
{
    // Drops the connections and the binding without emitting anything. The meter drivers are not
    // touched here; DestroyDrivers is a separate call.
    Subscribe(false, nullptr);
}

void cExternalDevicePreampPanelBackend::CreateUI()
{
    // Returns the prefixed name as a std::string by value, so the pointer from c_str() stays valid
    // until the constructor call it is passed to has finished.
    const auto name = [this](const char* fixed) {
        return std::string(cControlData::ApplyPrefix(GetPosition(), fixed).Text());
    };
    mRFMeter = new cQtSignalSlotMeterDriver(this, name("Preamp External Device RF Meter").c_str(), GAIN(0xA600),
                                            GAIN(0xBA00), GAIN(0x7FFF), GAIN(0xFD00), false, BALLISTICS_DEFAULT);
    mAudioMeter = new cQtSignalSlotMeterDriver(this, name("Preamp External Device Audio Meter").c_str(), GAIN(0xCE00),
                                               GAIN(0), GAIN(0x7FFF), GAIN(0xFD00), false, BALLISTICS_DEFAULT);
}

// Creates the pop-up back end on the first call and returns the same object afterwards, as the
// CONSTANT property requires. The panel is its parent and also supplies its control data.
cExternalDevicePreampPopupBackend* cExternalDevicePreampPanelBackend::GetPopupBackend()
{
    if (mPopup == nullptr)
    {
        mPopup = new cExternalDevicePreampPopupBackend(*this, this);
    }
    return mPopup;
}

void cExternalDevicePreampPanelBackend::DestroyDrivers()
{
    mRFMeter->DestroyDriver();
    mAudioMeter->DestroyDriver();
}

// An inclusive range test that relies on the order of the enumerators: one inserted between these
// two bounds would count as a valid input too.
bool cExternalDevicePreampPanelBackend::IsAudioSourceValidInput(cPreampFormBackend::eSourceSelection selection)
{
    return selection >= cPreampFormBackend::LOCAL_INPUT_SOCKET_SELECTION &&
           selection <= cPreampFormBackend::IO_PORT_2_SELECTION;
}

void cExternalDevicePreampPanelBackend::ChangeChannel(cChannel* channel)
{
    // A null channel, or one without a preamp, leaves the previous binding and flags as they were.
    if (channel == nullptr || !channel->HasChannelTypeGotPreamp())
    {
        return;
    }
    SetChannelSource(channel->GetInputSource());
    setAssociatedChannelIsInput(channel->GetChannelType() == cChannel::INPUT_CHANNEL);
}

void cExternalDevicePreampPanelBackend::ChannelAudioSourceTypeChanged(cPreampFormBackend::eSourceSelection selection)
{
    setAudioSourceIsValidInput(IsAudioSourceValidInput(selection));
}

void cExternalDevicePreampPanelBackend::SetChannelSource(cAudioSendPoint* sendPoint)
{
    // Remembered so that ExternalDeviceAudioSourceChanged can repeat the lookup. As a guarded
    // pointer it turns null if the send point is destroyed, and the repeat then runs as if no
    // point were given.
    mChannelSource = sendPoint;
    sAudioSource source;
    if (sendPoint != nullptr)
    {
        source = sendPoint->GetSource();
    }
    cUIExternalDevice* found = nullptr;
    UBYTE index = kNone;
    UBYTE channel = kNone;
    // A muted source is never looked up. The call fills found, index and channel, which are used
    // only when it succeeds.
    if (!mManager.isNull() && source.mSourceType != SOURCE_MUTED_CHANNEL &&
        mManager->FindExternalDevice(source, found, index, channel))
    {
        // The old device must be released before another is bound: Subscribe(true) replaces the
        // pointer but does not disconnect the previous device, whose signals would keep arriving.
        if (!mDevice.isNull() && mDevice != found)
        {
            Subscribe(false, nullptr);
        }
        // Does nothing when the device is already bound. Going from channel 0 to channel 2 of one
        // receiver therefore keeps the connections and changes only the indices below.
        Subscribe(true, found);
        // The indices are stored after the Subscribe calls because releasing a device resets both
        // to kNone. UpdateControls needs them in place.
        mDeviceIndex = index;
        mChannelIndex = channel;
        setAudioSourceDescription(cExternalDeviceTouchScreenDefs::SourceDescription(source));
        UpdateControls();
        // Announced last, so a listener that reacts to the association already reads the new
        // channel's values.
        SetIsAssociated(true);
        return;
    }
    // No receiver carries this source: let go of the bound one, if any, and show a dash as the
    // description.
    if (!mDevice.isNull())
    {
        Subscribe(false, nullptr);
        SetIsAssociated(false);
    }
    setAudioSourceDescription(QStringLiteral("-"));
}

// Binds to or releases a device. With subscribe false the device argument is ignored and the
// current one is released; with true the caller must already have released any other device.
void cExternalDevicePreampPanelBackend::Subscribe(bool subscribe, cUIExternalDevice* device)
{
    if (!subscribe)
    {
        if (!mDevice.isNull())
        {
            // The null signal and slot act as wildcards, so this removes every connection from the
            // device to this panel. That includes the two lambdas, which were connected with the
            // panel as their context.
            disconnect(mDevice, nullptr, this, nullptr);
        }
        setUIExternalDevice(nullptr);
        return;
    }
    // Already bound: its connections stay, so each signal reaches the panel once.
    if (device == nullptr || device == mDevice)
    {
        return;
    }
    setUIExternalDevice(device);
    connect(device, &tDevice::ConnectedChanged, this, &tPanel::ConnectedChanged);
    connect(device, &tDevice::NodeNameChanged, this, &tPanel::NodeNameChanged);
    connect(device, &tDevice::ModelNameChanged, this, &tPanel::ModelNameChanged);
    connect(device, &tDevice::DeviceNameChanged, this, &tPanel::DeviceNameChanged);
    connect(device, &tDevice::ChannelValidityChanged, this, &tPanel::ChannelValidityChanged);
    connect(device, &tDevice::ChannelNameChanged, this, &tPanel::ChannelNameChanged);
    connect(device, &tDevice::BatteryBarsChanged, this, &tPanel::BatteryBarsChanged);
    connect(device, &tDevice::BatteryTypeChanged, this, &tPanel::BatteryTypeChanged);
    connect(device, &tDevice::BatteryMinsChanged, this, &tPanel::BatteryMinsChanged);
    connect(device, &tDevice::PowerSourceChanged, this, &tPanel::PowerSourceChanged);
    connect(device, &tDevice::RFLevelChanged, this, &tPanel::RFLevelChanged);
    // The signal carries a wider level than the slot takes. A direct connection would convert it
    // implicitly, so the lambda limits it first.
    connect(device, &tDevice::RMSAudioLevelChanged, this,
            [this](UBYTE channel, SLONG level) { RMSAudioLevelChanged(channel, Narrowed(level)); });
    connect(device, &tDevice::PeakAudioLevelChanged, this,
            [this](UBYTE channel, SLONG level) { PeakAudioLevelChanged(channel, Narrowed(level)); });
    connect(device, &tDevice::MuteChanged, this, &tPanel::MuteChanged);
    connect(device, &tDevice::ClipChanged, this, &tPanel::ClipChanged);
    connect(device, &tDevice::FreqChanged, this, &tPanel::FreqChanged);
    connect(device, &tDevice::GainChanged, this, &tPanel::GainChanged);
}

// Clearing the device also clears both indices, so no index outlives a released binding. Setting a
// device leaves them alone, and the caller has to supply them.
void cExternalDevicePreampPanelBackend::setUIExternalDevice(cUIExternalDevice* device)
{
    mDevice = device;
    if (device == nullptr)
    {
        mDeviceIndex = kNone;
        mChannelIndex = kNone;
    }
}

QString cExternalDevicePreampPanelBackend::channelName() const
{
    if (mDevice.isNull())
    {
        return QString();
    }
    // Channels count from 0 but are shown from 1: index 0 with the name "Vox" gives "Rx1:Vox". The
    // name is inserted last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("Rx%1:%2").arg(int(mChannelIndex) + 1).arg(mDevice->ChannelName(mChannelIndex));
}

QString cExternalDevicePreampPanelBackend::FrequencyText(ULONG kiloHertz)
{
    if (kiloHertz == kNoFrequency)
    {
        return QStringLiteral("---.--- MHz");
    }
    // Three decimals keep the full kilohertz resolution: 606125 gives "606.125 MHz".
    return QStringLiteral("%1 MHz").arg(double(kiloHertz) / 1000.0, 0, 'f', 3);
}

QString cExternalDevicePreampPanelBackend::GainText(SBYTE gain)
{
    // The cast makes arg() format a number rather than a character: -6 gives "-6 dB".
    return QStringLiteral("%1 dB").arg(int(gain));
}

// Pushes the bound channel's complete state to the display, since device signals report only
// changes. Does nothing while no channel is bound.
void cExternalDevicePreampPanelBackend::UpdateControls()
{
    if (mChannelIndex == kNone || mDevice.isNull())
    {
        return;
    }
    const tDevice* const device = mDevice;
    const UBYTE channel = mChannelIndex;
    UpdateBattery(channel);
    const GAIN rf = cExternalDeviceTouchScreenDefs::MeterGain(device->RFLevel(channel));
    // The RF meter has one reading, so it fills both of the meter's values.
    mRFMeter->NewMeterValueLog(rf, rf);
    // Both levels are stored before the single meter update, so the meter never gets the new
    // channel's RMS level paired with the old channel's peak.
    mRMSLevel = SWORD(device->RMSAudioLevel(channel));
    mPeakLevel = SWORD(device->PeakAudioLevel(channel));
    UpdateAudioMeter();
    // These values are not cached in the panel, so there is nothing to compare and they are
    // announced on each refresh.
    emit nodeNameChanged(device->NodeName());
    emit modelNameChanged(device->ModelName());
    emit deviceNameChanged(device->DeviceName());
    emit isConnectedChanged(device->IsConnected());
    setMuteState(device->Mute(channel) != 0);
    setClipState(device->Clip(channel) != 0);
    emit channelNameChanged(channelName());
    setFrequencyText(FrequencyText(device->Freq(channel)));
    setGainText(GainText(device->Gain(channel)));
}

QString cExternalDevicePreampPanelBackend::CreatePowerStateText() const
{
    // Indices 0 to 3 can have a power text. The test also catches kNone (255), when nothing is
    // bound.
    if (mChannelIndex > 3)
    {
        return QString();
    }
    // A known source other than the battery wins over any battery reading. An unknown source (255)
    // goes on to the battery checks.
    if (mPowerSource != kNoReading && mPowerSource != kBatteryPower)
    {
        return QStringLiteral("EXT");
    }
    if (mBatteryType != kRunTimeBattery)
    {
        return QString();
    }
    if (mBatteryMins == kCalculating)
    {
        return QStringLiteral("Calc");
    }
    if (mBatteryMins == kNoMinutes)
    {
        return QStringLiteral("??:??");
    }
    // Hours and minutes, each padded to at least two digits: 125 gives "02:05". The width is a
    // minimum, so 6000 gives "100:00".
    return QStringLiteral("%1:%2")
        .arg(mBatteryMins / 60, 2, 10, QLatin1Char('0'))
        .arg(mBatteryMins % 60, 2, 10, QLatin1Char('0'));
}

// Rereads the battery state as a whole, because the text depends on power source, type and minutes
// together. While the device is disconnected the last values stay on display.
void cExternalDevicePreampPanelBackend::UpdateBattery(UBYTE channel)
{
    if (channel != mChannelIndex || mDevice.isNull() || !mDevice->IsConnected())
    {
        return;
    }
    setPowerSource(mDevice->PowerSource(channel));
    setBatteryType(mDevice->BatteryType(channel));
    setBatteryBars(mDevice->BatteryBars(channel));
    setBatteryMins(mDevice->BatteryMins(channel));
    // Must come last: CreatePowerStateText reads the members that the setters above have just
    // stored.
    setPowerStateText(CreatePowerStateText());
}

void cExternalDevicePreampPanelBackend::UpdateAudioMeter()
{
    mAudioMeter->NewMeterValueLog(cExternalDeviceTouchScreenDefs::MeterGain(mRMSLevel),
                                  cExternalDeviceTouchScreenDefs::MeterGain(mPeakLevel));
}

bool cExternalDevicePreampPanelBackend::event(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
    {
        // A no-op when nothing is bound; the association flag is then recomputed from the device
        // pointer itself.
        UpdateControls();
        SetIsAssociated(!mDevice.isNull());
    }
    return QObject::event(event);
}

// The plain properties: stored, announced on change.
void cExternalDevicePreampPanelBackend::setAssociatedChannelIsInput(bool input)
{
    if (Store(mAssociatedChannelIsInput, input))
    {
        emit associatedChannelIsInputChanged(input);
    }
}
void cExternalDevicePreampPanelBackend::setExternalDeviceDetectionEnabled(bool enabled)
{
    if (Store(mDetectionEnabled, enabled))
    {
        emit externalDeviceDetectionEnabledChanged(enabled);
    }
}
void cExternalDevicePreampPanelBackend::setAudioSourceIsValidInput(bool valid)
{
    if (Store(mAudioSourceIsValidInput, valid))
    {
        emit audioSourceIsValidInputChanged(valid);
    }
}
void cExternalDevicePreampPanelBackend::setAudioSourceDescription(QString text)
{
    if (Store(mAudioSourceDescription, text))
    {
        emit audioSourceDescriptionChanged(mAudioSourceDescription);
    }
}
void cExternalDevicePreampPanelBackend::setMuteState(bool mute)
{
    if (Store(mMuteState, mute))
    {
        emit muteStateChanged(mute);
    }
}
void cExternalDevicePreampPanelBackend::setClipState(bool clip)
{
    if (Store(mClipState, clip))
    {
        emit clipStateChanged(clip);
    }
}
// Writing this, the battery type or the minutes does not rebuild powerStateText; UpdateBattery
// does that after setting them together.
void cExternalDevicePreampPanelBackend::setPowerSource(int source)
{
    if (Store(mPowerSource, source))
    {
        emit powerSourceChanged(source);
    }
}
void cExternalDevicePreampPanelBackend::setBatteryType(int type)
{
    if (Store(mBatteryType, type))
    {
        emit batteryTypeChanged(type);
    }
}
void cExternalDevicePreampPanelBackend::setBatteryBars(int bars)
{
    if (Store(mBatteryBars, bars))
    {
        emit batteryBarsChanged(bars);
    }
}
// Wider than the 16-bit reading, so the markers 0xFFFE and 0xFFFF arrive unchanged as 65534 and
// 65535.
void cExternalDevicePreampPanelBackend::setBatteryMins(int minutes)
{
    if (Store(mBatteryMins, minutes))
    {
        emit batteryMinsChanged(minutes);
    }
}
void cExternalDevicePreampPanelBackend::setPowerStateText(QString text)
{
    if (Store(mPowerStateText, text))
    {
        emit powerStateTextChanged(mPowerStateText);
    }
}
void cExternalDevicePreampPanelBackend::setFrequencyText(QString text)
{
    if (Store(mFrequencyText, text))
    {
        emit frequencyTextChanged(mFrequencyText);
    }
}
void cExternalDevicePreampPanelBackend::setGainText(QString text)
{
    if (Store(mGainText, text))
    {
        emit gainTextChanged(mGainText);
    }
}
void cExternalDevicePreampPanelBackend::SetIsAssociated(bool associated)
{
    if (Store(mIsAssociated, associated))
    {
        emit isAssociatedChanged(associated);
    }
}

// Gate for requests that change the device. A missing device is refused silently, a missing
// permission with a trace; the argument serves only as wording for that trace. Callers rely on
// true meaning that mDevice can be dereferenced.
bool cExternalDevicePreampPanelBackend::MayControl(const char* what) const
{
    if (mDevice.isNull())
    {
        return false;
    }
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::INPUT_PREAMP))
    {
        DEBUG_ERR_TRACE("The current user may not change input preamps: no %s", what);
        return false;
    }
    return true;
}

void cExternalDevicePreampPanelBackend::associatePressed()
{
    // Does nothing when the owner is not a user interface dialog.
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        dialog->setScreenState(cScreen::PENDRIX_CONFIG_EXTERNAL_DEVICES_STATE);
    }
}

void cExternalDevicePreampPanelBackend::locateButtonPressed()
{
    if (!mManager.isNull())
    {
        // Goes to the manager by device index and, unlike the gain, mute and unassign requests,
        // does not pass through MayControl.
        mManager->Locate(mDeviceIndex);
    }
}

void cExternalDevicePreampPanelBackend::unassignButtonPressed()
{
    if (!mManager.isNull() && MayControl("unassign"))
    {
        // Assigns a default-constructed source to the receiver channel. The binding is not
        // released here; that happens when SetChannelSource runs again and no longer finds a
        // match.
        mManager->PostAudioSource(mDevice->NodeName(), mChannelIndex, sAudioSource());
    }
}

void cExternalDevicePreampPanelBackend::SetRelativeGain(cUIExternalDevice::eGainDelta delta)
{
    if (MayControl("gain change"))
    {
        // Sends a step, not an absolute gain. The shown text changes when GainChanged or
        // UpdateControls runs.
        mDevice->PostGainDelta(mChannelIndex, delta);
    }
}

void cExternalDevicePreampPanelBackend::gainUpButtonPressed()
{
    SetRelativeGain(cUIExternalDevice::STEP_UP);
}

void cExternalDevicePreampPanelBackend::gainDownButtonPressed()
{
    SetRelativeGain(cUIExternalDevice::STEP_DOWN);
}

void cExternalDevicePreampPanelBackend::muteButtonPressed()
{
    if (MayControl("mute"))
    {
        // Toggles from the device's own state rather than mMuteState: 0 requests 1, any other
        // value requests 0.
        mDevice->PostMute(mChannelIndex, mDevice->Mute(mChannelIndex) == 0 ? 1 : 0);
    }
}

// The arguments are ignored because a change on any receiver can alter which one matches the
// remembered source, so the whole lookup is repeated. The signal follows it, so listeners see the
// new binding.
void cExternalDevicePreampPanelBackend::ExternalDeviceAudioSourceChanged(int, int, sAudioSource)
{
    SetChannelSource(mChannelSource);
    emit deviceAssociatedSocketChanged();
}

void cExternalDevicePreampPanelBackend::ShowRFInfo()
{
    emit deviceAssociatedSocketChanged();
}

void cExternalDevicePreampPanelBackend::ShureSystemActiveUpdated(bool active)
{
    setExternalDeviceDetectionEnabled(active);
}

void cExternalDevicePreampPanelBackend::ConnectedChanged(UBYTE, bool)
{
    // The arguments are dropped and the state is read back through the getter, so the signal and
    // the property agree.
    emit isConnectedChanged(IsConnected());
}
void cExternalDevicePreampPanelBackend::NodeNameChanged(QString)
{
    emit nodeNameChanged(GetNodeName());
}
void cExternalDevicePreampPanelBackend::ModelNameChanged(QString)
{
    emit modelNameChanged(GetModelName());
}
void cExternalDevicePreampPanelBackend::DeviceNameChanged(QString)
{
    emit deviceNameChanged(GetDeviceName());
}
void cExternalDevicePreampPanelBackend::ChannelNameChanged(UBYTE channel, QString)
{
    if (channel == mChannelIndex)
    {
        // Rebuilt through channelName() because the signal's bare name lacks the "Rx" prefix.
        emit channelNameChanged(channelName());
    }
}
void cExternalDevicePreampPanelBackend::BatteryBarsChanged(UBYTE channel, UBYTE)
{
    // The reported value is not used: this and the next three slots let UpdateBattery filter the
    // channel and reread the whole battery state.
    UpdateBattery(channel);
}
void cExternalDevicePreampPanelBackend::BatteryTypeChanged(UBYTE channel, UBYTE)
{
    UpdateBattery(channel);
}
void cExternalDevicePreampPanelBackend::BatteryMinsChanged(UBYTE channel, UWORD)
{
    UpdateBattery(channel);
}
void cExternalDevicePreampPanelBackend::PowerSourceChanged(UBYTE channel, UBYTE)
{
    UpdateBattery(channel);
}
void cExternalDevicePreampPanelBackend::RFLevelChanged(UBYTE channel, SWORD level)
{
    if (channel == mChannelIndex)
    {
        // Not compared with the previous level, so a repeated value still reaches the meter.
        const GAIN rf = cExternalDeviceTouchScreenDefs::MeterGain(level);
        mRFMeter->NewMeterValueLog(rf, rf);
    }
}
void cExternalDevicePreampPanelBackend::RMSAudioLevelChanged(UBYTE channel, SWORD level)
{
    // The channel test comes first, so another channel's level is never stored. An unchanged level
    // does not drive the meter again; a changed one is sent together with the current peak.
    if (channel == mChannelIndex && Store(mRMSLevel, level))
    {
        UpdateAudioMeter();
    }
}
void cExternalDevicePreampPanelBackend::PeakAudioLevelChanged(UBYTE channel, SWORD level)
{
    if (channel == mChannelIndex && Store(mPeakLevel, level))
    {
        UpdateAudioMeter();
    }
}
void cExternalDevicePreampPanelBackend::MuteChanged(UBYTE channel, UBYTE mute)
{
    if (channel == mChannelIndex)
    {
        setMuteState(mute != 0);
    }
}
void cExternalDevicePreampPanelBackend::ClipChanged(UBYTE channel, UBYTE clip)
{
    if (channel == mChannelIndex)
    {
        setClipState(clip != 0);
    }
}
void cExternalDevicePreampPanelBackend::FreqChanged(UBYTE channel, ULONG frequency)
{
    if (channel == mChannelIndex)
    {
        // Converted to text first and compared as text, so a frequency that formats the same is
        // not announced again.
        setFrequencyText(FrequencyText(frequency));
    }
}
void cExternalDevicePreampPanelBackend::GainChanged(UBYTE channel, SBYTE gain)
{
    if (channel == mChannelIndex)
    {
        setGainText(GainText(gain));
    }
}
