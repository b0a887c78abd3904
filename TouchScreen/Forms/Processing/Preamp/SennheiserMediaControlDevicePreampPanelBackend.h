/*
 * Presents one subscribed media-control device to the page as read-only Qt properties. Texts,
 * flags and battery figures are cached in fields and refreshed through the update methods and
 * slots, while the names, device type and type validity are read from the device on demand. Button
 * presses come in through the invokable methods. The device pointer and its index are stored
 * separately, so code that changes the subscription must set both.
 */
#pragma once

// The preamp page's RF panel and detail pop-up for a media-control device: finds the device
// (lowest index) whose audio source is the selected channel's input socket, follows it (names,
// channel text, battery, RF level, audio peaks, mute, clip, frequency, gain) and sends the page's
// gain, mute and unassign requests. Made without a parent by cRFInfoPanelBackend, which drives
// it and deletes it after DestroyDrivers. GUI thread only: the mirrors' signals arrive there
// already. The manager and the subscribed device are the holder's, held guarded. No lock.
#include "Common/TouchScreen/UIManagers/ExternalRFDeviceChannelHolderBase.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlDevice.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"

#include <QObject>
#include <QPointer>
#include <QString>

// These types appear here only as pointers or inside QPointer, so declarations are enough; code
// that creates or uses the objects needs their full headers.
class cAudioSendPoint;
class cChannel;
class cQtSignalSlotMeterDriver;
class cUISennheiserMediaControlManager;

// QObject has to stay the first base class, as moc requires when a class inherits from several.
class cSennheiserMediaControlDevicePreampPanelBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(eExternalRFDeviceTypes externalRFDeviceType READ GetExternalRFDeviceType CONSTANT)
    Q_PROPERTY(bool isDeviceTypeValid READ IsDeviceTypeValid NOTIFY isDeviceTypeValidChanged)
    Q_PROPERTY(bool isAssociated READ IsAssociated NOTIFY isAssociatedChanged)
    Q_PROPERTY(bool isConnected READ IsConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(QString nodeName READ GetNodeName NOTIFY nodeNameChanged)
    Q_PROPERTY(QString deviceName READ GetDeviceName NOTIFY deviceNameChanged)
    Q_PROPERTY(int deviceType READ GetDeviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(QString channelDescription READ GetChannelDescription NOTIFY channelDescriptionChanged)
    Q_PROPERTY(bool associatedChannelIsInput READ GetAssociatedChannelIsInput NOTIFY associatedChannelIsInputChanged)
    Q_PROPERTY(bool sennheiserSystemEnabled READ GetSystemEnabled NOTIFY sennheiserSystemEnabledChanged)
    Q_PROPERTY(bool audioSourceIsValidInput READ GetAudioSourceIsValidInput NOTIFY audioSourceIsValidInputChanged)
    Q_PROPERTY(QString audioSourceDescription READ GetAudioSourceDescription NOTIFY audioSourceDescriptionChanged)
    Q_PROPERTY(bool muteState READ GetMuteState NOTIFY muteStateChanged)
    Q_PROPERTY(bool clipState READ GetClipState NOTIFY clipStateChanged)
    Q_PROPERTY(int batteryPercentage READ GetBatteryPercentage NOTIFY batteryPercentageChanged)
    Q_PROPERTY(int batteryBars READ GetBatteryBars NOTIFY batteryBarsChanged)
    Q_PROPERTY(QString powerStateText READ GetPowerStateText NOTIFY powerStateTextChanged)
    Q_PROPERTY(cQtSignalSlotMeterDriver* rfMeterDriver READ GetRFMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* audioMeterDriver READ GetAudioMeterDriver CONSTANT)
    Q_PROPERTY(QString frequencyText READ GetFrequencyText NOTIFY frequencyTextChanged)
    Q_PROPERTY(QString gainText READ GetGainText NOTIFY gainTextChanged)
public:
    // The index that stands for no device. It takes the top value of a UBYTE, which leaves 0 to
    // 254 for real devices.
    static constexpr UBYTE kNone = 255;

    cSennheiserMediaControlDevicePreampPanelBackend(const cControlData& controlData, QObject* preampForm);
    ~cSennheiserMediaControlDevicePreampPanelBackend() override;

    eExternalRFDeviceTypes GetExternalRFDeviceType() const { return EXTERNAL_RF_DEVICE_SENNHEISER_MEDIA_CONTROL; }
    // The null test comes first, so without a device this is false and nothing is dereferenced. No
    // copy is cached: replacing mDevice changes this answer, both names and the device type at
    // once, and bindings learn of it only when the matching signals are emitted.
    bool IsDeviceTypeValid() const { return !mDevice.isNull() && mDevice->IsDeviceTypeValid(); }
    bool IsAssociated() const { return mIsAssociated; }
    bool IsConnected() const { return mIsConnected; }
    QString GetNodeName() const { return mDevice.isNull() ? QString() : mDevice->NodeName(); }
    QString GetDeviceName() const { return mDevice.isNull() ? QString() : mDevice->DeviceName(); }
    // With no device this gives 0 while isDeviceTypeValid gives false, so a reader should take the
    // two together and not rely on the number alone.
    int GetDeviceType() const { return mDevice.isNull() ? 0 : int(mDevice->GetDeviceType()); }
    const QString& GetChannelDescription() const { return mChannelDescription; }
    bool GetAssociatedChannelIsInput() const { return mAssociatedChannelIsInput; }
    bool GetSystemEnabled() const { return mSystemEnabled; }
    bool GetAudioSourceIsValidInput() const { return mAudioSourceIsValidInput; }
    const QString& GetAudioSourceDescription() const { return mAudioSourceDescription; }
    bool GetMuteState() const { return mMuteState; }
    bool GetClipState() const { return mClipState; }
    int GetBatteryPercentage() const { return mBatteryPercentage; }
    // By the rounding of BatteryBarsOf, 9 percent gives 0.95 and so 0 bars, 10 percent gives 1, 50
    // percent gives 3, and 90 percent already gives the full 5.
    int GetBatteryBars() const { return mBatteryBars; }
    const QString& GetPowerStateText() const { return mPowerStateText; }
    // Both meter properties are declared CONSTANT, so a binding that has read null is not told of
    // a driver made later; the drivers must exist before the page reads them.
    cQtSignalSlotMeterDriver* GetRFMeterDriver() const { return mRFMeter; }
    cQtSignalSlotMeterDriver* GetAudioMeterDriver() const { return mAudioMeter; }
    const QString& GetFrequencyText() const { return mFrequencyText; }
    const QString& GetGainText() const { return mGainText; }
    // Hands out a bare pointer from the guarded one. It may be null, and a caller that keeps it
    // loses the guard, so fetch it again for each use.
    cUISennheiserMediaControlDevice* GetSubscribedDevice() const { return mDevice; }
    UBYTE GetSubscribedDeviceIndex() const { return mDeviceIndex; }

    void SetChannelSource(cAudioSendPoint* point);
    // The device is an argument, so a caller can name the outgoing device and then the incoming
    // one, whatever mDevice holds at that moment.
    void Subscribe(bool subscribe, cUISennheiserMediaControlDevice* device);
    void UpdateControls();
    void UpdateBattery();
    // Being const, this only composes and returns the text; storing it in mPowerStateText and
    // announcing the change are left to the caller.
    QString CreatePowerStateText() const;
    void SetAudioSourceDescription(QString text);
    void SetIsConnected(bool connected);
    void SetIsAssociated(bool associated);
    void SetAssociatedChannelIsInput(bool input);
    void SetUISennheiserMediaControlDevice(cUISennheiserMediaControlDevice* device);
    // Stores the number alone: no signal is sent and mDevice is neither checked nor changed.
    void SetUISennheiserMediaControlDeviceIndex(const UBYTE& index) { mDeviceIndex = index; }
    // Takes a step, not an absolute gain, so the caller does not need to know the present value.
    void SetRelativeGain(cUISennheiserMediaControlDevice::eGainDelta delta);
    void UpdateAudioMeter();
    // Static, so the answer rests on the given selection alone and not on the panel's device or
    // channel.
    static bool IsAudioSourceValidInput(cPreampFormBackend::eSourceSelection selection);
    // trunc(percentage x 5 / 100 + 0.5) in single precision; 255 (unknown) gives 13, no image.
    static int BatteryBarsOf(int percentage);
    static QString FrequencyText(ULONG kiloHertz);
    void CreateDrivers();
    void DestroyDrivers();
    void ConfigControls(bool) {}
    void SetHelp() {}
    void UnSetHelp() {}

    Q_INVOKABLE void closeButtonPressed() {}
    Q_INVOKABLE void associatePressed();
    Q_INVOKABLE void unassignButtonPressed();
    Q_INVOKABLE void gainUpButtonPressed();
    Q_INVOKABLE void gainDownButtonPressed();
    Q_INVOKABLE void muteButtonPressed();

public slots:
    void ChannelAudioSourceTypeChanged(cPreampFormBackend::eSourceSelection selection);
    void ChannelAudioSourceIndexChanged(int) {}
    void HandleChannelChange(cChannel* channel);

    void ChannelNameChanged(UBYTE, QString name);
    void BatteryPercentageChanged();
    void RFLevelChanged(SWORD level);
    void AudioPeakLevelChanged(SWORD peak);
    void AudioPeakholdChanged(SWORD hold);
    void MuteChanged(UBYTE mute);
    void ClipChanged(UBYTE clip);
    void DeviceTypeChanged();
    void DeviceTypeValidChanged(UBYTE);
    void ConnectedChanged(UBYTE, bool connected);
    void FreqChanged(ULONG frequency);
    void GainChanged(SBYTE gain);

    void AudioSourceChanged(int, int, sAudioSource);
    void ShowRFInfo() {}
    void HandleSennheiserSystemEnabledChanged(bool enabled);

    // The mirrors report mute and clip as UBYTE, while the properties and their signals are bool;
    // the number is reduced to a flag on this side.
    void SetMuteState(UBYTE mute);
    void SetClipState(UBYTE clip);

signals:
    // Carries no value, because the property is computed on reading; receivers call the getter
    // again.
    void isDeviceTypeValidChanged();
    void isAssociatedChanged(bool associated);
    void isConnectedChanged(bool connected);
    void nodeNameChanged(QString name);
    void deviceNameChanged(QString name);
    void deviceTypeChanged();
    void channelDescriptionChanged(QString text);
    void associatedChannelIsInputChanged(bool input);
    void sennheiserSystemEnabledChanged(bool enabled);
    void audioSourceIsValidInputChanged(bool valid);
    void audioSourceDescriptionChanged(QString text);
    void muteStateChanged(bool mute);
    void clipStateChanged(bool clip);
    void batteryPercentageChanged(int percentage);
    void batteryBarsChanged(int bars);
    void powerStateTextChanged(QString text);
    void frequencyTextChanged(QString text);
    void gainTextChanged(QString text);
    // No property names this as its notifier, so bindings do not react to it; it has to be
    // connected to explicitly.
    void deviceAssociatedSocketChanged();

private:
    void RebuildChannelDescription();
    void FeedRFMeter(SWORD level);
    bool MayControl(const char* what) const;

    QPointer<cUISennheiserMediaControlManager> mManager;
    QPointer<cUISennheiserMediaControlDevice> mDevice;
    // A destroyed device clears mDevice by itself, but this number stays until it is set again.
    // Test the pointer, not the index, to learn whether a device is there.
    UBYTE mDeviceIndex = kNone;
    // Guarded like the device: the send point belongs to others and reads as null once it has been
    // destroyed.
    QPointer<cAudioSendPoint> mChannelSource;
    QString mChannelName;
    QString mChannelDescription;
    QString mDeviceTypeText = QStringLiteral("Rx");
    bool mSystemEnabled = false;
    bool mIsConnected = false;
    bool mIsAssociated = false;
    bool mAudioSourceIsValidInput = false;
    bool mAssociatedChannelIsInput = false;
    bool mMuteState = false;
    bool mClipState = false;
    // Starts at 0, which differs from the 255 that marks an unknown charge: before the first
    // update the panel reads as empty, not as unknown.
    int mBatteryPercentage = 0;
    int mBatteryBars = 0;
    QString mPowerStateText;
    // Peak and hold arrive through separate slots, so the latest of each is kept here for
    // UpdateAudioMeter, which takes no arguments. Both start at the no-reading value.
    SWORD mAudioPeak = SWORD(cUISennheiserMediaControlDevice::kNoMeter);
    SWORD mAudioPeakhold = SWORD(cUISennheiserMediaControlDevice::kNoMeter);
    cQtSignalSlotMeterDriver* mRFMeter = nullptr;
    cQtSignalSlotMeterDriver* mAudioMeter = nullptr;
    QString mAudioSourceDescription;
    QString mFrequencyText;
    QString mGainText;
};
