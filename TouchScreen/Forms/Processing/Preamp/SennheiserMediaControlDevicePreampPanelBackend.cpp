/*
 * Shows the Sennheiser device that is tied to the selected channel's audio source and sends it
 * gain, mute and unassign requests. SetChannelSource is the centre: it asks the manager for a
 * device matching the source, moves the signal connections to it and refreshes the controls. It
 * runs when the channel or its source changes and when the manager reports a changed audio source.
 * Between those calls the device's signals update single values, most of them stored first and
 * announced only if they differ. Requests go out to the device or manager without touching the
 * values shown here.
 */
#include "TouchScreen/Forms/Processing/Preamp/SennheiserMediaControlDevicePreampPanelBackend.h"

#include "Common/TouchScreen/UIManagers/FieldStore.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceTouchScreenDefs.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <algorithm>
#include <string>

typedef cSennheiserMediaControlDevicePreampPanelBackend tPanel;
typedef cUISennheiserMediaControlDevice tDevice;

namespace
{
constexpr UBYTE kUnknownPercentage = 255;
// FrequencyText shows dashes for this value instead of a number.
constexpr ULONG kNoFrequency = 0xFFFFFFFF;

using nFieldStore::Store;

// Clamps before the cast, so a level outside 16 bits stops at the limit instead of wrapping: 40000
// becomes 32767, where a bare cast would give -25536.
SWORD Narrowed(SLONG level)
{
    return SWORD(std::clamp<SLONG>(level, -32768, 32767));
}

// Null when there is no holder or its manager is of another type; the panel then finds no device
// and stays unassociated.
cUISennheiserMediaControlManager* Manager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? qobject_cast<cUISennheiserMediaControlManager*>(holder->sennheiserMediaControlManager())
                             : nullptr;
}
} // namespace

cSennheiserMediaControlDevicePreampPanelBackend::cSennheiserMediaControlDevicePreampPanelBackend(
    const cControlData& controlData, QObject* preampForm)
    : QObject(preampForm), cControlData(controlData)
{
    // The meters must exist before a device is subscribed, because its level updates feed them
    // without a null test.
    CreateDrivers();
    mManager = Manager();
    if (!mManager.isNull())
    {
        connect(mManager, &cUISennheiserMediaControlManager::AudioSourceChangedSignal, this,
                &tPanel::AudioSourceChanged);
        connect(mManager, &cUISennheiserMediaControlManager::DevicesRegisteredUpdated, this, &tPanel::ShowRFInfo);
        connect(mManager, &cUISennheiserMediaControlManager::systemEnabledChanged, this,
                &tPanel::HandleSennheiserSystemEnabledChanged);
        // The signal tells of later changes only, so the present state is read once here.
        HandleSennheiserSystemEnabledChanged(mManager->IsSystemEnabled());
    }
    DeviceTypeChanged();
}

cSennheiserMediaControlDevicePreampPanelBackend::~cSennheiserMediaControlDevicePreampPanelBackend()
{
    Subscribe(false, nullptr);
}

void cSennheiserMediaControlDevicePreampPanelBackend::CreateDrivers()
{
    setObjectName(QStringLiteral("SennheiserMediaControlPreampPanel"));
    // Returns the name by value; the temporary string keeps c_str() valid until the full
    // constructor expression ends.
    const auto name = [this](const char* fixed) {
        return std::string(cControlData::ApplyPrefix(GetPosition(), fixed).Text());
    };
    mRFMeter = new cQtSignalSlotMeterDriver(this, name("Preamp Sennheiser MediaControl Device RF Meter").c_str(),
                                            GAIN(0), GAIN(25600), GAIN(32767), GAIN(-768), false, BALLISTICS_DEFAULT);
    mAudioMeter = new cQtSignalSlotMeterDriver(this, name("Preamp Sennheiser MediaControl Device Audio Meter").c_str(),
                                               GAIN(-11520), GAIN(0), GAIN(32767), GAIN(-768), false,
                                               BALLISTICS_DEFAULT);
}

// Keeps no flag of its own; the RF panel that owns this object makes sure it is called once.
void cSennheiserMediaControlDevicePreampPanelBackend::DestroyDrivers()
{
    mRFMeter->DestroyDriver();
    mAudioMeter->DestroyDriver();
}

bool cSennheiserMediaControlDevicePreampPanelBackend::IsAudioSourceValidInput(
    cPreampFormBackend::eSourceSelection selection)
{
    // A range test that leans on the enum's order: it takes values 1 to 4, so USB_SELECTION at 5
    // fails. An enumerator inserted between the two ends would be accepted without a change here.
    return selection >= cPreampFormBackend::LOCAL_INPUT_SOCKET_SELECTION &&
           selection <= cPreampFormBackend::IO_PORT_2_SELECTION;
}

void cSennheiserMediaControlDevicePreampPanelBackend::SetChannelSource(cAudioSendPoint* point)
{
    // Remembered so that AudioSourceChanged can repeat the lookup. It is a plain pointer, so the
    // point must stay alive until another call replaces it.
    mChannelSource = point;
    sAudioSource source;
    if (point != nullptr)
    {
        source = point->GetSource();
    }
    cUISennheiserMediaControlDevice* found = nullptr;
    UBYTE index = kNone;
    // A match needs both a device and a valid index; a result with kNone is handled as no match.
    if (!mManager.isNull() && mManager->FindExternalDevice(source, found, index) && index != kNone)
    {
        // A change of device drops the old connections before making the new ones. When the same
        // device matches again, perhaps at another index, both steps are skipped and its
        // connections stay.
        if (!mDevice.isNull() && mDevice != found)
        {
            Subscribe(false, nullptr);
        }
        if (mDevice != found)
        {
            Subscribe(true, found);
        }
        // Has to follow the swap above, because Subscribe(false) resets the index to kNone.
        mDeviceIndex = index;
        SetAudioSourceDescription(cExternalDeviceTouchScreenDefs::SourceDescription(source));
        // The device's signals carry changes only, so everything it holds already is read here.
        UpdateControls();
        SetIsAssociated(true);
        return;
    }
    if (!mDevice.isNull())
    {
        Subscribe(false, nullptr);
        SetIsAssociated(false);
    }
    SetAudioSourceDescription(QStringLiteral("-"));
}

// Unsubscribing ignores the device argument and works on mDevice. Subscribing does not release an
// earlier device, so the caller must do that first, as SetChannelSource does.
void cSennheiserMediaControlDevicePreampPanelBackend::Subscribe(bool subscribe, cUISennheiserMediaControlDevice* device)
{
    if (!subscribe)
    {
        if (!mDevice.isNull())
        {
            // Null signal and slot drop every connection from the device to this object, including
            // the two lambdas, which were connected with this as their context.
            disconnect(mDevice, nullptr, this, nullptr);
        }
        SetUISennheiserMediaControlDevice(nullptr);
        SetIsConnected(false);
        return;
    }
    // Subscribing again to the same device would connect each signal twice and run every handler
    // twice per change.
    if (device == nullptr || device == mDevice)
    {
        return;
    }
    SetUISennheiserMediaControlDevice(device);
    connect(device, &tDevice::ConnectedChanged, this, &tPanel::ConnectedChanged);
    connect(device, &tDevice::NodeNameChanged, this, &tPanel::nodeNameChanged);
    connect(device, &tDevice::DeviceNameChanged, this, &tPanel::deviceNameChanged);
    connect(device, &tDevice::SourceChannelNameChanged, this, &tPanel::ChannelNameChanged);
    connect(device, &tDevice::DeviceTypeChanged, this, &tPanel::DeviceTypeChanged);
    connect(device, &tDevice::DeviceTypeValidChanged, this, &tPanel::DeviceTypeValidChanged);
    connect(device, &tDevice::BatteryPercentageChanged, this, &tPanel::BatteryPercentageChanged);
    connect(device, &tDevice::RFLevelChanged, this, &tPanel::RFLevelChanged);
    // The device reports peak and hold in a wider type than the meter handlers take, so the
    // lambdas clamp them on the way.
    connect(device, &tDevice::AudioSourcePeakChanged, this,
            [this](SLONG peak) { AudioPeakLevelChanged(Narrowed(peak)); });
    connect(device, &tDevice::AudioSourcePeakholdChanged, this,
            [this](SLONG hold) { AudioPeakholdChanged(Narrowed(hold)); });
    connect(device, &tDevice::GainChanged, this, &tPanel::GainChanged);
    connect(device, &tDevice::MuteChangedSignal, this, &tPanel::MuteChanged);
    connect(device, &tDevice::AudioSourceClipChanged, this, &tPanel::ClipChanged);
    connect(device, &tDevice::FreqChanged, this, &tPanel::FreqChanged);
    SetIsConnected(device->IsConnected());
}

void cSennheiserMediaControlDevicePreampPanelBackend::SetUISennheiserMediaControlDevice(
    cUISennheiserMediaControlDevice* device)
{
    mDevice = device;
    // Only a null device resets the index; for a real one SetChannelSource sets it after the
    // lookup.
    if (device == nullptr)
    {
        mDeviceIndex = kNone;
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::UpdateControls()
{
    if (mDevice.isNull())
    {
        return;
    }
    const tDevice* const device = mDevice;
    DeviceTypeChanged();
    emit isDeviceTypeValidChanged();
    UpdateBattery();
    FeedRFMeter(device->GetRFLevel());
    // Stored directly instead of through the two peak handlers, so the meter is fed once with a
    // matching pair, and is fed even when neither value changed, as after a switch of device.
    mAudioPeak = Narrowed(device->GetSourcePeak());
    mAudioPeakhold = Narrowed(device->GetSourcePeakhold());
    UpdateAudioMeter();
    emit nodeNameChanged(device->NodeName());
    emit deviceNameChanged(device->DeviceName());
    SetIsConnected(device->IsConnected());
    SetMuteState(device->GetMute());
    SetClipState(device->GetClip());
    DeviceTypeChanged();
    ChannelNameChanged(0, device->SourceChannelName());
    FreqChanged(device->GetFreq());
    GainChanged(device->GetGain());
}

// Adding 0.5 before the cut to int rounds to the nearest of the bars 0 to 5: 9 % gives 0.95 and so
// 0 bars, 10 % gives 1, 50 % gives 3 and 100 % gives 5.5, cut to 5.
int cSennheiserMediaControlDevicePreampPanelBackend::BatteryBarsOf(int percentage)
{
    return int(float(percentage) * 5.0F / 100.0F + 0.5F);
}

QString cSennheiserMediaControlDevicePreampPanelBackend::CreatePowerStateText() const
{
    if (mDevice.isNull() || mDevice->GetBatteryPercentage() == kUnknownPercentage)
    {
        return QString();
    }
    // The cast to int makes arg write a number and not a character, since the percentage is a byte
    // type.
    return QStringLiteral("%1 %").arg(int(mDevice->GetBatteryPercentage()));
}

void cSennheiserMediaControlDevicePreampPanelBackend::UpdateBattery()
{
    if (mDevice.isNull() || !mDevice->IsConnected())
    {
        mPowerStateText.clear();
        return;
    }
    const int percentage = mDevice->GetBatteryPercentage();
    if (Store(mBatteryPercentage, percentage))
    {
        emit batteryPercentageChanged(percentage);
    }
    // Bars are compared separately from the percentage, so a step from 50 to 51 announces a new
    // percentage but no new bar count.
    if (Store(mBatteryBars, BatteryBarsOf(percentage)))
    {
        emit batteryBarsChanged(mBatteryBars);
    }
    if (Store(mPowerStateText, CreatePowerStateText()))
    {
        emit powerStateTextChanged(mPowerStateText);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::FeedRFMeter(SWORD level)
{
    const GAIN rf = cExternalDeviceTouchScreenDefs::MeterGain(level);
    // There is a single RF level and no hold value, so it serves as both arguments.
    mRFMeter->NewMeterValueLog(rf, rf);
}

void cSennheiserMediaControlDevicePreampPanelBackend::UpdateAudioMeter()
{
    // The meter takes peak and hold together while the device signals them one at a time, which is
    // why both are kept as members.
    mAudioMeter->NewMeterValueLog(mAudioPeak, mAudioPeakhold);
}

void cSennheiserMediaControlDevicePreampPanelBackend::RebuildChannelDescription()
{
    // Both parts are stored, so a change of either the type or the name can rebuild the whole text
    // without asking the device for the other.
    mChannelDescription = mDeviceTypeText + mChannelName;
    emit channelDescriptionChanged(mChannelDescription);
}

// Without a device the last text stays. With one, both signals go out even if the type is the
// same, unlike the handlers that compare through Store.
void cSennheiserMediaControlDevicePreampPanelBackend::DeviceTypeChanged()
{
    if (mDevice.isNull())
    {
        return;
    }
    mDeviceTypeText = mDevice->GetDeviceType() == 2 ? QStringLiteral("Tx") : QStringLiteral("Rx");
    RebuildChannelDescription();
    emit deviceTypeChanged();
}

void cSennheiserMediaControlDevicePreampPanelBackend::ChannelNameChanged(UBYTE, QString name)
{
    if (Store(mChannelName, name))
    {
        RebuildChannelDescription();
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::DeviceTypeValidChanged(UBYTE)
{
    emit isDeviceTypeValidChanged();
}

void cSennheiserMediaControlDevicePreampPanelBackend::ConnectedChanged(UBYTE, bool connected)
{
    SetIsConnected(connected);
}

void cSennheiserMediaControlDevicePreampPanelBackend::MuteChanged(UBYTE mute)
{
    SetMuteState(mute);
}

void cSennheiserMediaControlDevicePreampPanelBackend::ClipChanged(UBYTE clip)
{
    SetClipState(clip);
}

void cSennheiserMediaControlDevicePreampPanelBackend::RFLevelChanged(SWORD level)
{
    FeedRFMeter(level);
}

void cSennheiserMediaControlDevicePreampPanelBackend::AudioPeakLevelChanged(SWORD peak)
{
    // The comparison sees clamped values: raw peaks of 40000 and then 50000 both arrive as 32767,
    // so the second one does not feed the meter.
    if (Store(mAudioPeak, peak))
    {
        UpdateAudioMeter();
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::AudioPeakholdChanged(SWORD hold)
{
    if (Store(mAudioPeakhold, hold))
    {
        UpdateAudioMeter();
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::BatteryPercentageChanged()
{
    // Goes through the full update, which reads the device again and takes no new percentage while
    // it is disconnected.
    UpdateBattery();
}

QString cSennheiserMediaControlDevicePreampPanelBackend::FrequencyText(ULONG kiloHertz)
{
    if (kiloHertz == kNoFrequency)
    {
        return QStringLiteral("---.--- MHz");
    }
    // The input is in kHz, so three decimals lose nothing: 606500 gives "606.500 MHz".
    return QStringLiteral("%1 MHz").arg(double(kiloHertz) / 1000.0, 0, 'f', 3);
}

void cSennheiserMediaControlDevicePreampPanelBackend::FreqChanged(ULONG frequency)
{
    if (Store(mFrequencyText, FrequencyText(frequency)))
    {
        emit frequencyTextChanged(mFrequencyText);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::GainChanged(SBYTE gain)
{
    // Compares the finished text, so a gain of -6 reported twice gives "-6 dB" and one signal.
    if (Store(mGainText, QStringLiteral("%1 dB").arg(int(gain))))
    {
        emit gainTextChanged(mGainText);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::AudioSourceChanged(int, int, sAudioSource)
{
    // The arguments are not used: whichever device changed, the remembered source is looked up
    // again, which may find a device, lose the present one or move to another.
    SetChannelSource(mChannelSource);
    // Sent even if the lookup ended on the same device; the RF panel passes it on as
    // socketAssociationChanged.
    emit deviceAssociatedSocketChanged();
}

void cSennheiserMediaControlDevicePreampPanelBackend::HandleSennheiserSystemEnabledChanged(bool enabled)
{
    if (Store(mSystemEnabled, enabled))
    {
        emit sennheiserSystemEnabledChanged(enabled);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::ChannelAudioSourceTypeChanged(
    cPreampFormBackend::eSourceSelection selection)
{
    if (Store(mAudioSourceIsValidInput, IsAudioSourceValidInput(selection)))
    {
        emit audioSourceIsValidInputChanged(mAudioSourceIsValidInput);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::HandleChannelChange(cChannel* channel)
{
    // A selection without a preamp leaves the panel on the channel it had, source and input flag
    // included.
    if (channel == nullptr || !channel->HasChannelTypeGotPreamp())
    {
        return;
    }
    SetChannelSource(channel->GetInputSource());
    SetAssociatedChannelIsInput(channel->isInput());
}

void cSennheiserMediaControlDevicePreampPanelBackend::SetAudioSourceDescription(QString text)
{
    if (Store(mAudioSourceDescription, text))
    {
        emit audioSourceDescriptionChanged(mAudioSourceDescription);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::SetIsConnected(bool connected)
{
    if (Store(mIsConnected, connected))
    {
        emit isConnectedChanged(connected);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::SetIsAssociated(bool associated)
{
    if (Store(mIsAssociated, associated))
    {
        emit isAssociatedChanged(associated);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::SetAssociatedChannelIsInput(bool input)
{
    if (Store(mAssociatedChannelIsInput, input))
    {
        emit associatedChannelIsInputChanged(input);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::SetMuteState(UBYTE mute)
{
    // Any non-zero value counts as muted, so a change from 1 to 2 announces nothing. SetClipState
    // treats clip the same way.
    if (Store(mMuteState, mute != 0))
    {
        emit muteStateChanged(mMuteState);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::SetClipState(UBYTE clip)
{
    if (Store(mClipState, clip != 0))
    {
        emit clipStateChanged(mClipState);
    }
}

// The common gate for all requests to the device. A missing device is refused silently, a missing
// permission with a trace that names the action. True also means mDevice is set, so callers use it
// without another test.
bool cSennheiserMediaControlDevicePreampPanelBackend::MayControl(const char* what) const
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

void cSennheiserMediaControlDevicePreampPanelBackend::SetRelativeGain(cUISennheiserMediaControlDevice::eGainDelta delta)
{
    if (MayControl("gain change"))
    {
        // Posts a step, not a value; the gain text changes when the device reports its new gain
        // through GainChanged.
        mDevice->PostGainDelta(delta);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::gainUpButtonPressed()
{
    SetRelativeGain(cUISennheiserMediaControlDevice::STEP_UP);
}

void cSennheiserMediaControlDevicePreampPanelBackend::gainDownButtonPressed()
{
    SetRelativeGain(cUISennheiserMediaControlDevice::STEP_DOWN);
}

void cSennheiserMediaControlDevicePreampPanelBackend::muteButtonPressed()
{
    if (MayControl("mute"))
    {
        // Toggles from the mute state the device holds now, not from mMuteState, and leaves the
        // display to follow from the device's own signal.
        mDevice->PostMute(mDevice->GetMute() == 0 ? 1 : 0);
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::unassignButtonPressed()
{
    // The manager is tested first, so without one no permission trace is written for a request
    // that could not be sent.
    if (!mManager.isNull() && MayControl("unassign"))
    {
        // Unassigning means posting a default sAudioSource for this device; the panel lets go of
        // it when a later lookup no longer matches.
        mManager->PostAudioSource(mDevice->GetInitId(), sAudioSource());
    }
}

void cSennheiserMediaControlDevicePreampPanelBackend::associatePressed()
{
    // Does nothing when the owner is not the dialog, since only the dialog can change the screen
    // state.
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        dialog->setScreenState(cScreen::PENDRIX_CONFIG_EXTERNAL_DEVICES_STATE);
    }
}
