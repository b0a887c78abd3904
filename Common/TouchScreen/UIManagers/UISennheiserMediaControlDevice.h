#pragma once

// The touch screen's mirror of one engine media-control device slot ("Sennheiser Media Control
// Device %03d"): identity, assignment, live values and the channel names shown for it, and the
// three requests (full state, mute, gain step). Reports arrive on the syscall thread, where the
// entry point only decodes and emits a Private signal; the Set slots store on the GUI thread and
// announce a change. Made, owned and deleted by cUISennheiserMediaControlManager on the GUI
// thread, under the message-poll lock; no lock of its own.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "JVNet/Core/NetObject.h"

#include <QObject>
#include <QString>

class cUISennheiserMediaControlDevice : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kEngineNameFormat = "Sennheiser Media Control Device %03d";
    static constexpr UWORD kNumberOfParameters = 20;
    enum eParameter : UWORD
    {
        kInitId = 0x1000,
        kDeviceType = 0x1001,
        kDeviceTypeValid = 0x1002,
        kConnected = 0x1003,
        kRequestState = 0x1004,
        kDeviceName = 0x1005,
        kFrequency = 0x1006,
        kMute = 0x1007,
        kGain = 0x1008,
        kBattery = 0x1009,
        kRFLevel = 0x100A,
        kStereoMode = 0x100B,
        kSetMuteRequest = 0x100C,
        kGainStepRequest = 0x100D,
        kSourceMeter = 0x100E,
        kTargetLeftMeter = 0x100F,
        kTargetRightMeter = 0x1010,
        kAudioSource = 0x1011,
        kAudioTargetLeft = 0x1012,
        kAudioTargetRight = 0x1013,
    };
    enum eGainDelta : UBYTE
    {
        NO_CHANGE = 0,
        STEP_UP = 1,
        STEP_DOWN = 2,
    };
    // No meter report yet: the value of the lowest byte a device sends (-50 dB), below the audio
    // meter's scale, so an unreported meter shows empty rather than almost full.
    static constexpr SLONG kNoMeter = -12750;

    // Registers the net object (the caller holds the message-poll lock) and queues the links.
    cUISennheiserMediaControlDevice(UBYTE deviceIndex, const char* name);
    ~cUISennheiserMediaControlDevice() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void CreateLinks();
    // Unregisters under the message-poll lock; again, nothing.
    void DestroyDrivers();
    void PrintDiagnostics() const {}

    // The byte of a meter report as the stored level: 0.5 dB steps from -50 dB, times 255.
    static SLONG MeterLevel(UBYTE value);

    UBYTE GetDeviceIndex() const { return mDeviceIndex; }
    const QString& GetInitId() const { return mInitId; }
    const QString& NodeName() const { return mNodeName; }
    const QString& DeviceName() const { return mDeviceName; }
    const QString& SourceChannelName() const { return mSourceChannelName; }
    // Empty above 1.
    QString TargetChannelName(UBYTE index) const { return index < 2 ? mTargetChannelNames[index] : QString(); }
    UWORD GetDeviceType() const { return mDeviceType; }
    bool IsDeviceTypeValid() const { return mDeviceTypeValid; }
    bool IsReceiverLayout() const { return mReceiverLayout; }
    bool IsConnected() const { return mConnected; }
    sAudioSource GetAudioSource() const { return mAudioSource; }
    sAudioTarget GetAudioTargetLeft() const { return mAudioTargetLeft; }
    sAudioTarget GetAudioTargetRight() const { return mAudioTargetRight; }
    UBYTE GetBatteryPercentage() const { return mBatteryPercentage; }
    SWORD GetRFLevel() const { return mRFLevel; }
    SBYTE GetGain() const { return mGain; }
    UBYTE GetMute() const { return mMute; }
    ULONG GetFreq() const { return mFrequency; }
    UBYTE GetStereoMode() const { return mStereoMode; }
    SLONG GetSourcePeak() const { return mSourcePeak; }
    SLONG GetSourcePeakhold() const { return mSourcePeakhold; }
    UBYTE GetClip() const { return mSourceClip; }
    SLONG GetLeftPeak() const { return mLeftPeak; }
    SLONG GetLeftPeakhold() const { return mLeftPeakhold; }
    UBYTE GetLeftClip() const { return mLeftClip; }
    SLONG GetRightPeak() const { return mRightPeak; }
    SLONG GetRightPeakhold() const { return mRightPeakhold; }
    UBYTE GetRightClip() const { return mRightClip; }

    // GUI thread; the engine slot answers through the links.
    void PostRequestState();
    void PostMute(UBYTE mute);
    void PostGainDelta(eGainDelta delta);
    void PostLocateOn(bool) {}
    bool MuteSupported() const { return true; }

public slots:
    void SetInitId(QString id);
    void SetDeviceType(UWORD type);
    void SetDeviceTypeValid(UBYTE valid);
    void SetConnected(bool connected);
    void SetAudioSource(sAudioSource source);
    void SetAudioTargetLeft(sAudioTarget target);
    void SetAudioTargetRight(sAudioTarget target);
    void SetDeviceName(QString name);
    void SetGain(SBYTE gain);
    void SetMute(UBYTE mute);
    void SetFreq(ULONG frequency);
    void SetStereoMode(UBYTE stereo);
    void SetBatteryPercentage(UBYTE percentage);
    void SetRFLevel(UBYTE level);
    void SetAudioSourcePeakLevel(UBYTE value);
    void SetAudioSourcePeakholdLevel(UBYTE value);
    void SetAudioSourceClip(UBYTE clip);
    void SetAudioTargetLeftPeakLevel(UBYTE value);
    void SetAudioTargetLeftPeakholdLevel(UBYTE value);
    void SetAudioTargetLeftClip(UBYTE clip);
    void SetAudioTargetRightPeakLevel(UBYTE value);
    void SetAudioTargetRightPeakholdLevel(UBYTE value);
    void SetAudioTargetRightClip(UBYTE clip);
    void SetSourceChannelName(QString name);
    void SetTargetChannelName(UBYTE index, QString name);

signals:
    void InitIdChangedSignal(UBYTE ExternalDeviceIndex, QString DeviceInitId);
    void NodeNameChanged(QString NodeName);
    void ConnectedChanged(UBYTE ExternalDeviceIndex, bool GetConnected);
    void DeviceTypeChanged();
    void DeviceTypeValidChanged(UBYTE ExternalDeviceIndex);
    void DeviceNameChanged(QString DeviceName);
    void SourceChannelNameChanged(UBYTE ChannelIndex, QString ChannelName);
    void TargetChannelNameChanged(UBYTE ChannelIndex, QString ChannelName);
    void AudioSourceChanged(UBYTE ExternalDeviceIndex, UBYTE ChannelIndex, sAudioSource AudioSource);
    void AudioTargetLeftChanged(UBYTE ExternalDeviceIndex, sAudioTarget AudioTarget);
    void AudioTargetRightChanged(UBYTE ExternalDeviceIndex, sAudioTarget AudioTarget);
    void AudioTargetStereoModeChanged(UBYTE IsStereo);
    void BatteryPercentageChanged(UBYTE BatteryPercentage);
    void RFLevelChanged(SWORD RFLevel);
    void GainChanged(SBYTE Gain);
    void MuteChangedSignal(UBYTE Mute);
    void FreqChanged(ULONG Freq);
    void AudioSourcePeakChanged(SLONG AudioPeak);
    void AudioSourcePeakholdChanged(SLONG AudioPeakhold);
    void AudioTargetLeftPeakChanged(SLONG AudioPeak);
    void AudioTargetLeftPeakholdChanged(SLONG AudioPeakhold);
    void AudioTargetRightPeakChanged(SLONG AudioPeak);
    void AudioTargetRightPeakholdChanged(SLONG AudioPeakhold);
    void AudioSourceClipChanged(UBYTE Clip);
    void AudioTargetLeftClipChanged(UBYTE Clip);
    void AudioTargetRightClipChanged(UBYTE Clip);

    void PrivateInitIdUpdated(QString);
    void PrivateDeviceTypeUpdated(UWORD);
    void PrivateDeviceTypeValidUpdated(UBYTE);
    void PrivateConnectedUpdated(bool);
    void PrivateAudioSourceUpdated(sAudioSource);
    void PrivateAudioTargetLeftUpdated(sAudioTarget);
    void PrivateAudioTargetRightUpdated(sAudioTarget);
    void PrivateDeviceNameUpdated(QString);
    void PrivateGainUpdated(SBYTE);
    void PrivateMuteUpdated(UBYTE);
    void PrivateFrequencyUpdated(ULONG);
    void PrivateStereoModeUpdate(UBYTE);
    void PrivateBatteryPercentageUpdated(UBYTE);
    void PrivateRFLevelUpdated(UBYTE);
    void PrivateSourceAudioPeakLevelUpdated(UBYTE);
    void PrivateSourceAudioPeakholdLevelUpdated(UBYTE);
    void PrivateSourceAudioClip(UBYTE);
    void PrivateTargetLeftAudioPeakLevelUpdated(UBYTE);
    void PrivateTargetLeftAudioPeakholdLevelUpdated(UBYTE);
    void PrivateTargetLeftAudioClip(UBYTE);
    void PrivateTargetRightAudioPeakLevelUpdated(UBYTE);
    void PrivateTargetRightAudioPeakholdLevelUpdated(UBYTE);
    void PrivateTargetRightAudioClip(UBYTE);

private:
    void ConnectPrivateSignals();
    // Syscall thread: the identity and assignment reports, then the live values; false for a
    // method neither knows.
    bool HandleIdentity(const cJVNetMessage& message);
    bool HandleLiveValue(const cJVNetMessage& message);
    void RebuildChannelNames();
    // Converts, stores and announces a meter byte.
    void StoreMeter(SLONG& field, UBYTE value, void (cUISennheiserMediaControlDevice::*changed)(SLONG));

    const UBYTE mDeviceIndex;
    QString mInitId;
    QString mNodeName;
    UWORD mDeviceType = 0;
    bool mDeviceTypeValid = true;
    bool mReceiverLayout = true;
    bool mConnected = false;
    QString mDeviceName;
    QString mSourceChannelName;
    QString mTargetChannelNames[2];
    sAudioSource mAudioSource;
    sAudioTarget mAudioTargetLeft{0, 0};
    sAudioTarget mAudioTargetRight{0, 0};
    UBYTE mBatteryPercentage = 255;
    SWORD mRFLevel = -120;
    SBYTE mGain = -24;
    UBYTE mMute = 0;
    ULONG mFrequency = 0xFFFFFFFF;
    UBYTE mStereoMode = 0;
    SLONG mSourcePeak = kNoMeter;
    SLONG mSourcePeakhold = kNoMeter;
    UBYTE mSourceClip = 0;
    SLONG mLeftPeak = kNoMeter;
    SLONG mLeftPeakhold = kNoMeter;
    UBYTE mLeftClip = 0;
    SLONG mRightPeak = kNoMeter;
    SLONG mRightPeakhold = kNoMeter;
    UBYTE mRightClip = 0;
};
