/*
 * Presents one receiver channel to the user interface as properties, change signals and invokable
 * button handlers. Names and connection state are read from the bound device at each call, while
 * the flags, battery values and texts are cached members whose setters signal only a real change.
 * The device pointer and its two indices form the binding and have to change together, since the
 * getters, slots and requests combine them. Slots receive signals for the whole device, so those
 * that update channel values compare the channel number first.
 */
#pragma once

// The preamp page's RF panel and detail pop-up for a receiver channel of the receiver registry:
// finds the first receiver channel (lowest slot, then lowest channel) assigned the selected
// channel's input source, follows it (names, connection, battery, RF, audio levels, mute, clip,
// frequency, gain) and sends the page's locate, gain, mute and unassign requests through the
// slot mirror. Made without a parent by cRFInfoPanelBackend, which drives it and deletes it after
// DestroyDrivers. GUI thread only: the mirrors' signals arrive there already. The manager and the
// bound mirror are the holder's, held guarded. No lock.
#include "Common/TouchScreen/UIManagers/ExternalRFDeviceChannelHolderBase.h"
#include "Common/TouchScreen/UIManagers/UIExternalDevice.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"

#include <QObject>
#include <QPointer>
#include <QString>

// Forward declarations are enough here for pointers; code that uses these classes' members needs
// their own headers.
class cAudioSendPoint;
class cChannel;
class cExternalDevicePreampPopupBackend;
class cQtSignalSlotMeterDriver;
class cUIExternalDeviceManager;

// QObject has to remain the first base class, because moc requires that under multiple
// inheritance.
class cExternalDevicePreampPanelBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(eExternalRFDeviceTypes externalRFDeviceType READ GetExternalRFDeviceType CONSTANT)
    Q_PROPERTY(bool isAssociated READ IsAssociated NOTIFY isAssociatedChanged)
    Q_PROPERTY(bool isConnected READ IsConnected WRITE setIsConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(QString nodeName READ GetNodeName WRITE setNodeName NOTIFY nodeNameChanged)
    Q_PROPERTY(QString modelName READ GetModelName WRITE setModelName NOTIFY modelNameChanged)
    Q_PROPERTY(QString deviceName READ GetDeviceName WRITE setDeviceName NOTIFY deviceNameChanged)
    Q_PROPERTY(bool associatedChannelIsInput READ GetAssociatedChannelIsInput WRITE setAssociatedChannelIsInput NOTIFY
                   associatedChannelIsInputChanged)
    Q_PROPERTY(bool externalDeviceDetectionEnabled READ GetExternalDeviceDetectionEnabled WRITE
                   setExternalDeviceDetectionEnabled NOTIFY externalDeviceDetectionEnabledChanged)
    Q_PROPERTY(QString channelName READ channelName WRITE setChannelName NOTIFY channelNameChanged)
    Q_PROPERTY(bool audioSourceIsValidInput READ GetAudioSourceIsValidInput WRITE setAudioSourceIsValidInput NOTIFY
                   audioSourceIsValidInputChanged)
    Q_PROPERTY(QString audioSourceDescription READ GetAudioSourceDescription WRITE setAudioSourceDescription NOTIFY
                   audioSourceDescriptionChanged)
    Q_PROPERTY(cExternalDevicePreampPopupBackend* externalDevicePreampPopupBackend READ GetPopupBackend CONSTANT)
    Q_PROPERTY(bool muteState READ GetMuteState WRITE setMuteState NOTIFY muteStateChanged)
    Q_PROPERTY(bool clipState READ GetClipState WRITE setClipState NOTIFY clipStateChanged)
    Q_PROPERTY(int powerSource READ GetPowerSource WRITE setPowerSource NOTIFY powerSourceChanged)
    Q_PROPERTY(int batteryType READ GetBatteryType WRITE setBatteryType NOTIFY batteryTypeChanged)
    Q_PROPERTY(int batteryBars READ GetBatteryBars WRITE setBatteryBars NOTIFY batteryBarsChanged)
    Q_PROPERTY(int batteryMins READ GetBatteryMins WRITE setBatteryMins NOTIFY batteryMinsChanged)
    Q_PROPERTY(QString powerStateText READ GetPowerStateText WRITE setPowerStateText NOTIFY powerStateTextChanged)
    Q_PROPERTY(cQtSignalSlotMeterDriver* externalDeviceRFMeterDriver READ GetRFMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* externalDeviceAudioMeterDriver READ GetAudioMeterDriver CONSTANT)
    Q_PROPERTY(QString frequencyText READ GetFrequencyText WRITE setFrequencyText NOTIFY frequencyTextChanged)
    Q_PROPERTY(QString gainText READ GetGainText WRITE setGainText NOTIFY gainTextChanged)
public:
    // Marks an unset device or channel index. It is also above the highest channel index that
    // CreatePowerStateText accepts, so an unbound panel gets an empty power text.
    static constexpr UBYTE kNone = 255;

    // Creates both meters and connects to the manager if there is one. No device is bound until a
    // source is set.
    cExternalDevicePreampPanelBackend(const cControlData& controlData, QObject* parent);
    ~cExternalDevicePreampPanelBackend() override;

    virtual void AboutToHideForm() {}

    // Called by the owner.
    void ChangeChannel(cChannel* channel);
    // Finds and binds the receiver channel for this source, or releases the current one. Null is
    // allowed, and calling it again with the same point repeats the lookup.
    void SetChannelSource(cAudioSendPoint* sendPoint);
    // Updates only the valid-input flag; the binding is left alone.
    void ChannelAudioSourceTypeChanged(cPreampFormBackend::eSourceSelection selection);
    void DestroyDrivers();

    // A constant, so it answers the same whether or not a device is bound.
    eExternalRFDeviceTypes GetExternalRFDeviceType() const { return EXTERNAL_RF_DEVICE_SHURE; }
    // A cached flag, unlike IsConnected: a receiver can be associated and yet not connected.
    bool IsAssociated() const { return mIsAssociated; }
    // With no device bound, this gives false and the name getters below give empty strings. They
    // stay usable after the device object is destroyed, because the guarded pointer is then null.
    bool IsConnected() const { return !mDevice.isNull() && mDevice->IsConnected(); }
    QString GetNodeName() const { return mDevice.isNull() ? QString() : mDevice->NodeName(); }
    QString GetModelName() const { return mDevice.isNull() ? QString() : mDevice->ModelName(); }
    QString GetDeviceName() const { return mDevice.isNull() ? QString() : mDevice->DeviceName(); }
    QString channelName() const;
    bool GetAssociatedChannelIsInput() const { return mAssociatedChannelIsInput; }
    bool GetExternalDeviceDetectionEnabled() const { return mDetectionEnabled; }
    bool GetAudioSourceIsValidInput() const { return mAudioSourceIsValidInput; }
    // Refers to the member itself, so the text seen through it changes with the next set; copy it
    // to keep a value.
    const QString& GetAudioSourceDescription() const { return mAudioSourceDescription; }
    // Not const because the first call creates the object.
    cExternalDevicePreampPopupBackend* GetPopupBackend();
    bool GetMuteState() const { return mMuteState; }
    bool GetClipState() const { return mClipState; }
    // The battery and power getters give the last values read while the device was connected, or
    // the defaults before the first reading.
    int GetPowerSource() const { return mPowerSource; }
    int GetBatteryType() const { return mBatteryType; }
    int GetBatteryBars() const { return mBatteryBars; }
    int GetBatteryMins() const { return mBatteryMins; }
    const QString& GetPowerStateText() const { return mPowerStateText; }
    cQtSignalSlotMeterDriver* GetRFMeterDriver() const { return mRFMeter; }
    cQtSignalSlotMeterDriver* GetAudioMeterDriver() const { return mAudioMeter; }
    const QString& GetFrequencyText() const { return mFrequencyText; }
    const QString& GetGainText() const { return mGainText; }
    // Null when nothing is bound or the device is gone; test it before use.
    cUIExternalDevice* GetBoundDevice() const { return mDevice; }
    UBYTE GetBoundDeviceIndex() const { return mDeviceIndex; }
    UBYTE GetBoundChannelIndex() const { return mChannelIndex; }

    // The derived ones announce the bound device's value and keep nothing.
    void setIsConnected(bool) { emit isConnectedChanged(IsConnected()); }
    void setNodeName(QString) { emit nodeNameChanged(GetNodeName()); }
    void setModelName(QString) { emit modelNameChanged(GetModelName()); }
    void setDeviceName(QString) { emit deviceNameChanged(GetDeviceName()); }
    void setChannelName(QString) { emit channelNameChanged(channelName()); }
    // From here on the setters store their argument, and writing an equal value emits nothing.
    void setAssociatedChannelIsInput(bool input);
    void setExternalDeviceDetectionEnabled(bool enabled);
    void setAudioSourceIsValidInput(bool valid);
    void setAudioSourceDescription(QString text);
    void setMuteState(bool mute);
    void setClipState(bool clip);
    void setPowerSource(int source);
    void setBatteryType(int type);
    void setBatteryBars(int bars);
    void setBatteryMins(int minutes);
    void setPowerStateText(QString text);
    void setFrequencyText(QString text);
    void setGainText(QString text);

    // Needs a bound device and the input preamp permission; otherwise nothing is sent.
    void SetRelativeGain(cUIExternalDevice::eGainDelta delta);
    // Changes the pointer without connecting or disconnecting any signal; Subscribe does both.
    // Null also resets the two indices.
    void setUIExternalDevice(cUIExternalDevice* device);
    // These two setters store the index and nothing more. The display does not follow until
    // UpdateControls runs.
    void setUIExternalDeviceIndex(const UBYTE& index) { mDeviceIndex = index; }
    void setUIExternalDeviceChannelIndex(const UBYTE& index) { mChannelIndex = index; }
    void SetIsAssociated(bool associated);
    static bool IsAudioSourceValidInput(cPreampFormBackend::eSourceSelection selection);
    // Sends the stored RMS and peak levels together, so both members must be current before the
    // call.
    void UpdateAudioMeter();
    void UpdateControls();
    // Ignored unless the channel is the bound one and the device is connected.
    void UpdateBattery(UBYTE channel);
    // Built from the cached members, not from the device, so those have to be set first.
    QString CreatePowerStateText() const;
    // Takes kilohertz and shows megahertz with three decimals; 0xFFFFFFFF gives a dashed
    // placeholder.
    static QString FrequencyText(ULONG kiloHertz);
    static QString GainText(SBYTE gain);

    void ConfigControls(bool) {}
    void ExternalDeviceValidChanged() {}
    void DisplayExternalDeviceAssociatePopup() {}
    void ExternalDeviceAssociatePreampPopupFormClosed() {}
    void DisplayDetailedPopup() {}
    void DetailedPopupClosed() {}
    void SetHelp() {}
    void UnSetHelp() {}
    void CloseDetailedPopup() {}
    void SetDetailedPopupVisible(bool) {}
    void UpdateToReceivePoint() {}
    void DisplayChannelName(QString) {}
    bool IsDetailedPopupVisible() const { return false; }
    bool IsDetailedPopupDisplayed() const { return false; }
    bool IsExternalDeviceAssociable(cAudioSendPoint*) const { return false; }

    // Asks the owning dialog to show the external devices configuration screen.
    Q_INVOKABLE void associatePressed();
    Q_INVOKABLE void locateButtonPressed();
    Q_INVOKABLE void unassignButtonPressed();
    Q_INVOKABLE void gainUpButtonPressed();
    Q_INVOKABLE void gainDownButtonPressed();
    // Requests the opposite of the device's present mute state; muteState itself is not set here.
    Q_INVOKABLE void muteButtonPressed();
    Q_INVOKABLE void closeButtonPressed() {}

public slots:
    // The parameters are unnamed because the lookup is repeated whichever receiver changed.
    void ExternalDeviceAudioSourceChanged(int, int, sAudioSource);
    void ShowRFInfo();
    void ShureSystemActiveUpdated(bool active);

    // The parameter types of the slots connected directly must stay convertible from those of the
    // device signals, or the connect calls in Subscribe no longer compile.
    void ConnectedChanged(UBYTE, bool);
    void NodeNameChanged(QString);
    void ModelNameChanged(QString);
    void DeviceNameChanged(QString);
    void ChannelValidityChanged(UBYTE, bool) {}
    void ChannelNameChanged(UBYTE channel, QString);
    void BatteryBarsChanged(UBYTE channel, UBYTE);
    void BatteryTypeChanged(UBYTE channel, UBYTE);
    void BatteryMinsChanged(UBYTE channel, UWORD);
    void PowerSourceChanged(UBYTE channel, UBYTE);
    void RFLevelChanged(UBYTE channel, SWORD level);
    // Takes a 16-bit level while the device signal carries a wider one; Subscribe connects this
    // and the peak slot through lambdas that clamp it.
    void RMSAudioLevelChanged(UBYTE channel, SWORD level);
    void PeakAudioLevelChanged(UBYTE channel, SWORD level);
    void MuteChanged(UBYTE channel, UBYTE mute);
    void ClipChanged(UBYTE channel, UBYTE clip);
    void FreqChanged(UBYTE channel, ULONG frequency);
    void GainChanged(UBYTE channel, SBYTE gain);

signals:
    // Carries the composed text with the "Rx" prefix, not the device's bare channel name.
    void channelNameChanged(QString name);
    void externalDeviceDetectionEnabledChanged(bool enabled);
    void muteStateChanged(bool mute);
    void isAssociatedChanged(bool associated);
    void clipStateChanged(bool clip);
    void powerStateTextChanged(QString text);
    void batteryBarsChanged(int bars);
    void powerSourceChanged(int source);
    void batteryTypeChanged(int type);
    void batteryMinsChanged(int minutes);
    void associatedChannelIsInputChanged(bool input);
    // The name and connection signals can repeat an unchanged value, because a full refresh emits
    // them without comparing.
    void nodeNameChanged(QString name);
    void modelNameChanged(QString name);
    void deviceNameChanged(QString name);
    void isConnectedChanged(bool connected);
    void audioSourceDescriptionChanged(QString text);
    void frequencyTextChanged(QString text);
    void gainTextChanged(QString text);
    void audioSourceIsValidInputChanged(bool valid);
    // Carries no value. Emitted after an assignment change has been looked up again, and when the
    // manager reports an update of the registered devices.
    void deviceAssociatedSocketChanged();

protected:
    // An enabled-state change refreshes the panel from the bound channel.
    bool event(QEvent* event) override;

private:
    void CreateUI();
    // True binds the given device and connects its signals; false releases the current one
    // whatever the second argument is.
    void Subscribe(bool subscribe, cUIExternalDevice* device);
    // A bound device and the current user's INPUT_PREAMP; a trace otherwise.
    bool MayControl(const char* what) const;

    // Guarded pointers turn null when their object is destroyed, which is why each use tests
    // isNull first.
    QPointer<cUIExternalDeviceManager> mManager;
    QPointer<cUIExternalDevice> mDevice;
    // Meaningful only together with mDevice. Both indices go back to kNone when the device is
    // released.
    UBYTE mDeviceIndex = kNone;
    UBYTE mChannelIndex = kNone;
    // Kept even when no receiver matches, so that a later assignment can still bind to it.
    QPointer<cAudioSendPoint> mChannelSource;
    // Starting levels, replaced by the first refresh of a bound channel. Kept as a pair because
    // the audio meter takes both values at once, while the device reports them in separate
    // signals.
    SWORD mRMSLevel = -90;
    SWORD mPeakLevel = -90;
    cQtSignalSlotMeterDriver* mRFMeter = nullptr;
    cQtSignalSlotMeterDriver* mAudioMeter = nullptr;
    // Stays null until GetPopupBackend is first called.
    cExternalDevicePreampPopupBackend* mPopup = nullptr;

    bool mIsAssociated = false;
    bool mAssociatedChannelIsInput = false;
    bool mDetectionEnabled = false;
    bool mAudioSourceIsValidInput = false;
    QString mAudioSourceDescription;
    bool mMuteState = false;
    bool mClipState = false;
    // 255 means no reading for these three and 0xFFFF no minutes. With these defaults neither
    // "EXT" nor a time would be shown, since 255 is neither a known source nor the run-time
    // battery type.
    int mPowerSource = 255;
    int mBatteryType = 255;
    int mBatteryBars = 255;
    int mBatteryMins = 0xFFFF;
    // Derived from the power and battery members above and rebuilt by UpdateBattery.
    QString mPowerStateText;
    QString mFrequencyText;
    QString mGainText;
};
