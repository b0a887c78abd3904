// The input strip's wireless receiver state: which receiver channel feeds the strip's input (a
// receiver of the first make wins over one of the second), the subscription to its changes, and
// the values the strip shows.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelInputStripBackEnd.h"

#include <algorithm>

namespace
{
// Null when there is no holder or when the held object is not of this class, since qobject_cast
// gives null for a null or foreign pointer. Callers have to test the result each time.
cUIExternalDeviceManager* ShureManager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? qobject_cast<cUIExternalDeviceManager*>(holder->externalDeviceManager()) : nullptr;
}

cUISennheiserMediaControlManager* SennheiserManager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? qobject_cast<cUISennheiserMediaControlManager*>(holder->sennheiserMediaControlManager())
                             : nullptr;
}

// Gives no value for a null channel or one without an input source. An empty optional compares
// unequal to a real source, so MatchesInputSource can compare the result directly without a
// separate test for "nothing patched".
std::optional<sAudioSource> SourceOf(const cChannel* channel)
{
    const cAudioSendPoint* const point = channel != nullptr ? channel->GetInputSource() : nullptr;
    return point != nullptr ? std::optional<sAudioSource>(point->GetSource()) : std::nullopt;
}

// CalculateBatteryImageStates treats both of these as running on battery; other power source
// values count as external power.
constexpr UBYTE kPowerBattery = 1;
constexpr UBYTE kPowerUnknown = 255;
} // namespace

// Maps -90 to 0 and -70 to 1 in a straight line and clamps what lies outside: -80 gives (-80 + 90)
// / 20 = 0.5, while -60 gives 1.5 and is held at 1.
float cMultiChannelInputStripBackEnd::ShureRFLevel(SWORD level)
{
    return std::clamp((float(level) + 90.0F) / 20.0F, 0.0F, 1.0F);
}

// Percent to the same 0 to 1 scale ShureRFLevel uses, so the strip can show either make without
// knowing which one it is: 45 gives 0.45, and values over 100 stay at 1.
float cMultiChannelInputStripBackEnd::SennheiserRFLevel(SWORD percent)
{
    return std::clamp(float(percent) * 0.01F, 0.0F, 1.0F);
}

// Adding 0.5 before the cut to int rounds to the nearest bar, so 0 percent gives 0 bars and 100
// percent gives exactly kMaximumBatteryBars. A percentage far above 100, such as 255, comes out
// above the maximum and turns into kBatteryBarsInvalid instead of a full battery;
// CalculateBatteryImageStates then hides the bars.
int cMultiChannelInputStripBackEnd::SennheiserBatteryBars(UBYTE percentage)
{
    const int bars = int(double(kMaximumBatteryBars) * double(percentage) * 0.01 + 0.5);
    return bars > kMaximumBatteryBars ? kBatteryBarsInvalid : bars;
}

// Detection is on when either make's system is active. Both managers have to exist before anything
// is decided; with one missing the old value stays and no signal goes out.
void cMultiChannelInputStripBackEnd::ExternalRFSystemActiveStateChanged()
{
    cUIExternalDeviceManager* const shure = ShureManager();
    cUISennheiserMediaControlManager* const sennheiser = SennheiserManager();
    if (shure == nullptr || sennheiser == nullptr)
    {
        return;
    }
    mDetectionEnabled = shure->GetShureSystemActive() || sennheiser->IsSystemEnabled();
    // Sent even when the value is the same as before, unlike in SetExternalDeviceDetectionEnabled,
    // so listeners must cope with repeats.
    emit externalDeviceDetectionEnabledChanged(mDetectionEnabled);
}

void cMultiChannelInputStripBackEnd::SetExternalDeviceDetectionEnabled(bool enabled)
{
    if (enabled != mDetectionEnabled)
    {
        mDetectionEnabled = enabled;
        emit externalDeviceDetectionEnabledChanged(enabled);
    }
}

void cMultiChannelInputStripBackEnd::setAssociatedChannelIsInput(bool isInput)
{
    if (isInput != mAssociatedChannelIsInput)
    {
        mAssociatedChannelIsInput = isInput;
        emit associatedChannelIsInputChanged(isInput);
    }
}

// Tells whether a receiver's source is the one patched to this strip, through its own channel or,
// on a stereo strip, through the paired one. The audio source slots use it to decide whether to
// subscribe or let go.
bool cMultiChannelInputStripBackEnd::MatchesInputSource(sAudioSource source) const
{
    // The muted source stands for no real input, so it is refused before the comparison; otherwise
    // a strip patched to it would match a receiver that reports the same.
    if (source.mSourceType == SOURCE_MUTED_CHANNEL)
    {
        return false;
    }
    if (SourceOf(mChannel) == source)
    {
        return true;
    }
    cChannel* const paired = mChannel != nullptr && mChannel->IsStereo() ? mChannel->GetPairedChannel() : nullptr;
    return paired != nullptr && SourceOf(paired) == source;
}

// Looks both makes up afresh and settles which one the strip follows. Within a make the strip's
// own source is tried first and the paired channel's only if that finds nothing, so on a stereo
// strip the own side wins when both sides have a receiver.
void cMultiChannelInputStripBackEnd::RefreshExternalDevices()
{
    cUIExternalDeviceManager* const shure = ShureManager();
    cUISennheiserMediaControlManager* const sennheiser = SennheiserManager();
    cChannel* const paired = mChannel != nullptr && mChannel->IsStereo() ? mChannel->GetPairedChannel() : nullptr;
    const std::optional<sAudioSource> own = SourceOf(mChannel);
    const std::optional<sAudioSource> other = SourceOf(paired);

    cUIExternalDevice* shureDevice = nullptr;
    UBYTE shureDeviceIndex = kNoIndex;
    UBYTE shureChannelIndex = kNoIndex;
    bool shureFound = false;
    if (shure != nullptr)
    {
        shureFound = (own && shure->FindExternalDevice(*own, shureDevice, shureDeviceIndex, shureChannelIndex)) ||
                     (other && shure->FindExternalDevice(*other, shureDevice, shureDeviceIndex, shureChannelIndex));
    }
    cUISennheiserMediaControlDevice* sennheiserDevice = nullptr;
    UBYTE sennheiserIndex = kNoIndex;
    bool sennheiserFound = false;
    if (sennheiser != nullptr)
    {
        sennheiserFound = (own && sennheiser->FindExternalDevice(*own, sennheiserDevice, sennheiserIndex)) ||
                          (other && sennheiser->FindExternalDevice(*other, sennheiserDevice, sennheiserIndex));
    }
    // The lookups fill these through reference parameters, so after a miss they are put back to
    // null and kNoIndex; nothing a failed lookup may have written reaches the subscriptions.
    if (!shureFound)
    {
        shureDevice = nullptr;
        shureDeviceIndex = shureChannelIndex = kNoIndex;
    }
    if (!sennheiserFound)
    {
        sennheiserDevice = nullptr;
        sennheiserIndex = kNoIndex;
    }
    // In both branches the losing make is let go before the winner is taken on. The order matters
    // most in the else branch: dropping the Shure subscription clears the display status without
    // asking about the other make, so done second it would hide a Sennheiser receiver just shown.
    if (shureFound)
    {
        SubscribeToSennheiserMediaControlDevice(sennheiserDevice, sennheiserIndex, false);
        SubscribeToExternalDevice(shureDevice, shureDeviceIndex, shureChannelIndex, true);
    }
    else
    {
        SubscribeToExternalDevice(shureDevice, shureDeviceIndex, shureChannelIndex, false);
        SubscribeToSennheiserMediaControlDevice(sennheiserDevice, sennheiserIndex, sennheiserFound);
    }
}

// Moves the Shure subscription to another device and channel, or ends it when enable is false.
// After connecting, it copies the device's present values into the strip, as the signals tell only
// of later changes.
void cMultiChannelInputStripBackEnd::SubscribeToExternalDevice(cUIExternalDevice* device, UBYTE deviceIndex,
                                                               UBYTE channelIndex, bool enable)
{
    // Asking again for what is already in place does nothing, so RefreshExternalDevices can run
    // repeatedly without reconnecting or rewriting the values.
    if (device == mShureDevice && deviceIndex == mShureDeviceIndex && channelIndex == mShureChannelIndex &&
        enable == mShureSubscribed)
    {
        return;
    }
    if (mShureDevice != nullptr)
    {
        // Cuts every signal from the old device to this object, and has to happen before
        // mShureDevice is overwritten. A leftover connection would still get through the slots
        // whenever the old device reported the same channel index, and a reconnect to the same
        // device would deliver each change twice.
        disconnect(mShureDevice, nullptr, this, nullptr);
    }
    mShureDevice = device;
    mShureDeviceIndex = deviceIndex;
    mShureSubscribed = enable && device != nullptr;
    if (!enable)
    {
        // With the index at kNoIndex the per-channel slots no longer match a real channel of the
        // device.
        mShureChannelIndex = kNoIndex;
        SetDisplayExternalDeviceStatus(false);
        return;
    }
    mShureChannelIndex = channelIndex;
    if (device == nullptr)
    {
        SetDisplayExternalDeviceStatus(false);
        return;
    }
    connect(device, &cUIExternalDevice::ChannelValidityChanged, this,
            &cMultiChannelInputStripBackEnd::ExternalDeviceChannelValidityChanged);
    connect(device, &cUIExternalDevice::BatteryBarsChanged, this,
            &cMultiChannelInputStripBackEnd::ExternalDeviceBatteryBarsChanged);
    connect(device, &cUIExternalDevice::RFLevelChanged, this,
            &cMultiChannelInputStripBackEnd::ExternalDeviceRFLevelChanged);
    connect(device, &cUIExternalDevice::MuteChanged, this, &cMultiChannelInputStripBackEnd::ExternalDeviceMuteChanged);
    connect(device, &cUIExternalDevice::ClipChanged, this, &cMultiChannelInputStripBackEnd::ExternalDeviceClipChanged);
    connect(device, &cUIExternalDevice::ConnectedChanged, this,
            &cMultiChannelInputStripBackEnd::ExternalDeviceConnectedChanged);
    connect(device, &cUIExternalDevice::BatteryTypeChanged, this,
            &cMultiChannelInputStripBackEnd::ExternalDeviceBatteryTypeChanged);
    connect(device, &cUIExternalDevice::BatteryMinsChanged, this,
            &cMultiChannelInputStripBackEnd::ExternalDeviceBatteryMinsChanged);
    connect(device, &cUIExternalDevice::PowerSourceChanged, this,
            &cMultiChannelInputStripBackEnd::ExternalDevicePowerSourceChanged);
    // Read after the connections are made, with the same conversions the slots use, so the first
    // values and later updates agree.
    mShureChannelValid = device->IsChannelValid(channelIndex);
    SetBatteryBars(device->BatteryBars(channelIndex));
    SetRFLevel(ShureRFLevel(device->RFLevel(channelIndex)));
    SetMute(device->Mute(channelIndex) != 0);
    SetPk(device->Clip(channelIndex) != 0);
    SetConnected(device->IsConnected());
    SetBatteryType(device->BatteryType(channelIndex));
    SetBatteryMins(device->BatteryMins(channelIndex));
    SetPowerSource(device->PowerSource(channelIndex));
    // Comes last so that the values are already in place when the status appears. A receiver
    // channel that is not valid stays subscribed but hidden until
    // ExternalDeviceChannelValidityChanged reports it valid.
    SetDisplayExternalDeviceStatus(mShureChannelValid);
}

// The Sennheiser counterpart of SubscribeToExternalDevice. There is no channel index to keep here:
// the device is matched by its device index alone, and the WirelessMic slots take each report
// without filtering.
void cMultiChannelInputStripBackEnd::SubscribeToSennheiserMediaControlDevice(cUISennheiserMediaControlDevice* device,
                                                                             UBYTE deviceIndex, bool enable)
{
    if (device == mSennheiserDevice && deviceIndex == mSennheiserDeviceIndex && enable == mSennheiserSubscribed)
    {
        return;
    }
    if (mSennheiserDevice != nullptr)
    {
        disconnect(mSennheiserDevice, nullptr, this, nullptr);
    }
    mSennheiserDevice = device;
    mSennheiserDeviceIndex = deviceIndex;
    mSennheiserSubscribed = enable && device != nullptr;
    // Covers both a call to disable and an enable with a null device, so from here on device is
    // known to be non-null.
    if (!mSennheiserSubscribed)
    {
        // Only this make's own subscription clears the status: the other make may be showing it.
        if (mShureDevice == nullptr || !mShureSubscribed)
        {
            SetDisplayExternalDeviceStatus(false);
        }
        return;
    }
    connect(device, &cUISennheiserMediaControlDevice::BatteryPercentageChanged, this,
            &cMultiChannelInputStripBackEnd::WirelessMicBatteryPercentageChanged);
    connect(device, &cUISennheiserMediaControlDevice::RFLevelChanged, this,
            &cMultiChannelInputStripBackEnd::WirelessMicRFLevelPercentageChanged);
    connect(device, &cUISennheiserMediaControlDevice::MuteChangedSignal, this,
            &cMultiChannelInputStripBackEnd::WirelessMicMuteChanged);
    connect(device, &cUISennheiserMediaControlDevice::AudioSourceClipChanged, this,
            &cMultiChannelInputStripBackEnd::WirelessMicClipChanged);
    connect(device, &cUISennheiserMediaControlDevice::ConnectedChanged, this,
            &cMultiChannelInputStripBackEnd::ExternalDeviceConnectedChanged);
    connect(device, &cUISennheiserMediaControlDevice::DeviceTypeValidChanged, this,
            &cMultiChannelInputStripBackEnd::SennheiserDeviceTypeValidChanged);
    // These three are not read from this device, so they get fixed values that replace whatever an
    // earlier Shure receiver left. The power source matters most: a leftover external power value
    // would show the external power image and hide the battery bars.
    SetBatteryType(255);
    SetBatteryMins(0xFFFF);
    SetPowerSource(kPowerBattery);
    SetBatteryBars(SennheiserBatteryBars(device->GetBatteryPercentage()));
    SetRFLevel(SennheiserRFLevel(device->GetRFLevel()));
    SetMute(device->GetMute() != 0);
    SetPk(device->GetClip() != 0);
    SetConnected(device->IsConnected());
    mSennheiserDeviceTypeValid = device->IsDeviceTypeValid();
    SetDisplayExternalDeviceStatus(mSennheiserDeviceTypeValid);
}

// Reacts to a Shure receiver channel changing its source: an unsubscribed strip takes the receiver
// on if the source matches, a subscribed one lets go if its own receiver no longer does.
void cMultiChannelInputStripBackEnd::ExternalDeviceAudioSourceChanged(UBYTE deviceIndex, UBYTE channelIndex,
                                                                      sAudioSource source)
{
    // A subscribed Sennheiser receiver is left in place here even if the reported source matches.
    // The preference between the makes is applied in RefreshExternalDevices, which looks at both
    // together.
    if (mSennheiserSubscribed)
    {
        return;
    }
    cUIExternalDeviceManager* const shure = ShureManager();
    if (!mShureSubscribed)
    {
        if (shure != nullptr && MatchesInputSource(source))
        {
            SubscribeToExternalDevice(shure->GetExternalDevice(deviceIndex), deviceIndex, channelIndex, true);
        }
        return;
    }
    // Device and channel index must both match, because another channel of the same device
    // changing its source says nothing about this strip.
    if (deviceIndex == mShureDeviceIndex && channelIndex == mShureChannelIndex && !MatchesInputSource(source))
    {
        SubscribeToExternalDevice(nullptr, kNoIndex, kNoIndex, false);
    }
}

// Mirrors ExternalDeviceAudioSourceChanged with the makes swapped. The unnamed second index is
// ignored, since a Sennheiser subscription is held per device.
void cMultiChannelInputStripBackEnd::SennheiserMediaControlDeviceAudioSourceChanged(UBYTE deviceIndex, UBYTE,
                                                                                    sAudioSource source)
{
    if (mShureSubscribed)
    {
        return;
    }
    cUISennheiserMediaControlManager* const sennheiser = SennheiserManager();
    if (!mSennheiserSubscribed)
    {
        if (sennheiser != nullptr && MatchesInputSource(source))
        {
            SubscribeToSennheiserMediaControlDevice(sennheiser->GetExternalDevice(deviceIndex), deviceIndex, true);
        }
        return;
    }
    if (deviceIndex == mSennheiserDeviceIndex && !MatchesInputSource(source))
    {
        SubscribeToSennheiserMediaControlDevice(nullptr, kNoIndex, false);
    }
}

// The device signals for each of its channels, so this and the other per-channel slots drop
// reports for channels the strip does not follow.
void cMultiChannelInputStripBackEnd::ExternalDeviceChannelValidityChanged(UBYTE channelIndex, bool valid)
{
    if (channelIndex != mShureChannelIndex)
    {
        return;
    }
    mShureChannelValid = valid;
    SetDisplayExternalDeviceStatus(valid && mShureSubscribed);
}

// The argument is ignored and the device is asked instead, so the stored flag follows the same
// IsDeviceTypeValid answer that was read when subscribing.
void cMultiChannelInputStripBackEnd::SennheiserDeviceTypeValidChanged(UBYTE)
{
    if (!mSennheiserSubscribed || mSennheiserDevice == nullptr)
    {
        return;
    }
    const bool valid = mSennheiserDevice->IsDeviceTypeValid();
    if (valid != mSennheiserDeviceTypeValid)
    {
        mSennheiserDeviceTypeValid = valid;
        SetDisplayExternalDeviceStatus(valid);
    }
}

void cMultiChannelInputStripBackEnd::ExternalDeviceBatteryBarsChanged(UBYTE channelIndex, UBYTE bars)
{
    if (channelIndex == mShureChannelIndex)
    {
        SetBatteryBars(bars);
    }
}

void cMultiChannelInputStripBackEnd::ExternalDeviceRFLevelChanged(UBYTE channelIndex, SWORD level)
{
    if (channelIndex == mShureChannelIndex)
    {
        SetRFLevel(ShureRFLevel(level));
    }
}

void cMultiChannelInputStripBackEnd::ExternalDeviceMuteChanged(UBYTE channelIndex, UBYTE mute)
{
    if (channelIndex == mShureChannelIndex)
    {
        SetMute(mute != 0);
    }
}

void cMultiChannelInputStripBackEnd::ExternalDeviceClipChanged(UBYTE channelIndex, UBYTE clip)
{
    if (channelIndex == mShureChannelIndex)
    {
        SetPk(clip != 0);
    }
}

// Both makes connect to this slot. The unnamed index needs no check because the connection state
// belongs to the device as a whole, just as IsConnected takes no channel.
void cMultiChannelInputStripBackEnd::ExternalDeviceConnectedChanged(UBYTE, bool connected)
{
    SetConnected(connected);
}

void cMultiChannelInputStripBackEnd::ExternalDeviceBatteryTypeChanged(UBYTE channelIndex, UBYTE type)
{
    if (channelIndex == mShureChannelIndex)
    {
        SetBatteryType(type);
    }
}

void cMultiChannelInputStripBackEnd::ExternalDeviceBatteryMinsChanged(UBYTE channelIndex, UWORD minutes)
{
    if (channelIndex == mShureChannelIndex)
    {
        SetBatteryMins(minutes);
    }
}

void cMultiChannelInputStripBackEnd::ExternalDevicePowerSourceChanged(UBYTE channelIndex, UBYTE source)
{
    if (channelIndex == mShureChannelIndex)
    {
        SetPowerSource(source);
    }
}

// Goes through the same rounding as on subscribing, so an out-of-range percentage arrives here as
// kBatteryBarsInvalid and takes the bars image away.
void cMultiChannelInputStripBackEnd::WirelessMicBatteryPercentageChanged(UBYTE percentage)
{
    SetBatteryBars(SennheiserBatteryBars(percentage));
}

void cMultiChannelInputStripBackEnd::WirelessMicRFLevelPercentageChanged(SWORD percent)
{
    SetRFLevel(SennheiserRFLevel(percent));
}

void cMultiChannelInputStripBackEnd::WirelessMicMuteChanged(UBYTE mute)
{
    SetMute(mute != 0);
}

void cMultiChannelInputStripBackEnd::WirelessMicClipChanged(UBYTE clip)
{
    SetPk(clip != 0);
}

// Works out which battery image shows. A displayed, connected receiver on battery with a valid bar
// count shows BATTERY_BARS; with a power source of 2, say, it shows BATTERY_EXT instead. The two
// exclude each other, and with the status hidden or the receiver disconnected neither shows.
void cMultiChannelInputStripBackEnd::CalculateBatteryImageStates()
{
    const bool shown = mDisplayStatus && mConnected;
    const bool onBattery = mPowerSource == kPowerBattery || mPowerSource == kPowerUnknown;
    SetBatteryImage(BATTERY_BARS, shown && onBattery && mBatteryBars != kBatteryBarsInvalid);
    SetBatteryImage(BATTERY_EXT, shown && !onBattery);
    SetBatteryImage(BATTERY_BLANK, false);
    SetBatteryImage(BATTERY_CALC, false);
    SetBatteryImage(BATTERY_TIME, false);
}

// Stores the flag and sends the signal that belongs to this image, only on a real change, so
// CalculateBatteryImageStates can set all images each time without flooding the display.
void cMultiChannelInputStripBackEnd::SetBatteryImage(eBatteryImage image, bool value)
{
    if (mBatteryImage[image] == value)
    {
        return;
    }
    mBatteryImage[image] = value;
    switch (image)
    {
    case BATTERY_BARS:
        emit displayExternalDeviceBatteryBarsChanged(value);
        break;
    case BATTERY_BLANK:
        emit displayExternalDeviceBatteryBlankChanged(value);
        break;
    case BATTERY_CALC:
        emit displayExternalDeviceBatteryCalcChanged(value);
        break;
    case BATTERY_EXT:
        emit displayExternalDeviceBatteryExtChanged(value);
        break;
    case BATTERY_TIME:
    case BATTERY_IMAGE_COUNT:
        emit displayExternalDeviceBatteryTimeChanged(value);
        break;
    }
}

void cMultiChannelInputStripBackEnd::SetDisplayExternalDeviceStatus(bool value)
{
    if (value != mDisplayStatus)
    {
        mDisplayStatus = value;
        emit displayExternalDeviceStatusChanged(value);
    }
    // Runs even when the status did not change, so each subscription ends with images worked out
    // from the values just set.
    CalculateBatteryImageStates();
}

void cMultiChannelInputStripBackEnd::SetPk(bool value)
{
    if (value != mPk)
    {
        mPk = value;
        emit externalDevicePkChanged(value);
    }
}

void cMultiChannelInputStripBackEnd::SetMute(bool value)
{
    if (value != mMute)
    {
        mMute = value;
        emit externalDeviceMuteChanged(value);
    }
}

void cMultiChannelInputStripBackEnd::SetRFLevel(float value)
{
    // An exact comparison is enough, as equal inputs convert to equal floats. Levels clamped to
    // the same end also count as no change: Shure levels of -60 and -50 both give 1, and the
    // second sends nothing.
    if (value != mRFLevel)
    {
        mRFLevel = value;
        emit externalDeviceRFLevelFloatChanged(value);
    }
}

void cMultiChannelInputStripBackEnd::SetBatteryBars(int value)
{
    if (value != mBatteryBars)
    {
        mBatteryBars = value;
        // The new count goes out before the images are worked out again, so a bars image that now
        // appears already has its number.
        emit externalDeviceBatteryBarsChanged(value);
        CalculateBatteryImageStates();
    }
}

void cMultiChannelInputStripBackEnd::SetConnected(bool value)
{
    if (value != mConnected)
    {
        mConnected = value;
        emit externalDeviceConnectedChanged(value);
        CalculateBatteryImageStates();
    }
}

void cMultiChannelInputStripBackEnd::SetBatteryType(UBYTE value)
{
    if (value != mBatteryType)
    {
        mBatteryType = value;
        CalculateBatteryImageStates();
    }
}

void cMultiChannelInputStripBackEnd::SetBatteryMins(UWORD value)
{
    if (value != mBatteryMins)
    {
        mBatteryMins = value;
        CalculateBatteryImageStates();
    }
}

// Has no signal of its own; a change is seen only through the images, where it decides between the
// bars and the external power image.
void cMultiChannelInputStripBackEnd::SetPowerSource(UBYTE value)
{
    if (value != mPowerSource)
    {
        mPowerSource = value;
        CalculateBatteryImageStates();
    }
}
