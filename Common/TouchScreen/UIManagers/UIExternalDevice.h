#pragma once

// The touch screen's mirror of one slot of the engine's receiver registry ("External Device
// %03d"): the receiver's names, family, connection and locate state, and four channels of
// assignment, battery, power, RF, audio level, gain, mute, clip and frequency; and the gain, mute
// and locate requests. Reports arrive on the syscall thread, where the entry point only decodes
// and emits a Private signal; the Set slots store on the GUI thread and announce a change. Made,
// owned and deleted by cUIExternalDeviceManager on the GUI thread, under the message-poll lock;
// no lock of its own.
#include "Common/StageBox/AudioSource.h"
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/Shure/ShureDeviceData.h"

#include <QObject>
#include <QString>

#include <array>

class cUIExternalDevice : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kEngineNameFormat = "External Device %03d";
    static constexpr UWORD kNumberOfParameters = 71;
    static constexpr int kChannels = 4;
    // This side's parameters; the engine slot's are the same up to kDeviceName and one higher
    // from kQuadversityMode on (its channel count is not mirrored). Per-channel ones add the channel.
    enum eParameter : UWORD
    {
        kNodeName = 0x1000,
        kDeviceCategory = 0x1001,
        kConnected = 0x1002,
        kLocate = 0x1003,
        kModelName = 0x1004,
        kDeviceName = 0x1005,
        kQuadversityMode = 0x1006,
        kAudioSource = 0x1007,
        kChannelValid = 0x100B,
        kChannelName = 0x100F,
        kBatteryBars = 0x1013,
        kRFLevel = 0x1017,
        kRMSAudioLevel = 0x101B,
        kPeakAudioLevel = 0x101F,
        kGain = 0x1023,
        kMute = 0x1027,
        kClip = 0x102B,
        kFreq = 0x102F,
        kSetGainRequest = 0x1033,
        kSetMuteRequest = 0x1037,
        kBatteryType = 0x103B,
        kBatteryMins = 0x103F,
        kPowerSource = 0x1043,
    };
    enum eGainDelta : UBYTE
    {
        NO_CHANGE = 0,
        STEP_UP = 1,
        STEP_DOWN = 2,
    };
    struct sChannel
    {
        sAudioSource mAudioSource;
        bool mValid = false;
        QString mName;
        UBYTE mBatteryBars = 255;
        UBYTE mBatteryType = 255;
        UWORD mBatteryMins = 0xFFFF;
        UBYTE mPowerSource = 255;
        SWORD mRFLevel = -120;
        SLONG mRMSAudioLevel = -90;
        SLONG mPeakAudioLevel = -90;
        SBYTE mGain = -18;
        UBYTE mMute = 0;
        UBYTE mClip = 0;
        ULONG mFreq = 0xFFFFFFFF;
    };

    // The slot's parameter for one of this side's.
    static UWORD EngineParameter(UWORD parameter) { return parameter < kQuadversityMode ? parameter : UWORD(parameter + 1); }
    // The family name shown for a receiver that reports no name of its own; empty for others.
    static QString FamilyName(DevCategory_t category);

    // Registers the net object (the caller holds the message-poll lock) and queues the links.
    cUIExternalDevice(UBYTE deviceIndex, const char* name);
    ~cUIExternalDevice() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // Unregisters under the message-poll lock; again, nothing.
    void DestroyDrivers();
    void PrintDiagnostics() const {}

    UBYTE GetDeviceIndex() const { return mDeviceIndex; }
    const QString& NodeName() const { return mNodeName; }
    DevCategory_t DeviceCategory() const { return mCategory; }
    const QString& ModelName() const { return mModelName; }
    // The shown name: the reported one, or the family name when none is reported.
    const QString& DeviceName() const { return mShownName; }
    bool IsConnected() const { return mConnected; }
    UBYTE QuadversityMode() const { return mQuadversityMode; }
    bool IsLocateOn() const { return mLocateOn; }
    UBYTE GetNumberOfChannels() const { return kChannels; }

    // A channel above 3 reads the values of a channel without a reading.
    sAudioSource AudioSource(UBYTE channel) const;
    QString ChannelName(UBYTE channel) const;
    bool IsChannelValid(UBYTE channel) const { return Channel(channel).mValid; }
    UBYTE BatteryBars(UBYTE channel) const { return Channel(channel).mBatteryBars; }
    UBYTE BatteryType(UBYTE channel) const { return Channel(channel).mBatteryType; }
    UWORD BatteryMins(UBYTE channel) const { return Channel(channel).mBatteryMins; }
    UBYTE PowerSource(UBYTE channel) const { return Channel(channel).mPowerSource; }
    SWORD RFLevel(UBYTE channel) const { return Channel(channel).mRFLevel; }
    SLONG RMSAudioLevel(UBYTE channel) const { return Channel(channel).mRMSAudioLevel; }
    SLONG PeakAudioLevel(UBYTE channel) const { return Channel(channel).mPeakAudioLevel; }
    SBYTE Gain(UBYTE channel) const { return Channel(channel).mGain; }
    UBYTE Mute(UBYTE channel) const;
    UBYTE Clip(UBYTE channel) const { return Channel(channel).mClip; }
    ULONG Freq(UBYTE channel) const { return Channel(channel).mFreq; }
    bool MuteSupported() const;

    // GUI thread; the stored values change only when the registry reports them back.
    void PostGainDelta(UBYTE channel, eGainDelta delta);
    void PostMute(UBYTE channel, UBYTE mute);
    void PostLocateOn(bool on);

public slots:
    void SetNodeName(QString name);
    void SetDeviceCategory(DevCategory_t category);
    void SetModelName(QString name);
    void SetDeviceName(QString name);
    void SetConnected(bool connected);
    void SetQuadversityMode(UBYTE mode);
    void SetLocateOn(bool on);
    void SetAudioSource(UBYTE channel, sAudioSource source);
    void SetChannelName(UBYTE channel, QString name);
    void SetChannelValidity(UBYTE channel, bool valid);
    void SetBatteryBars(UBYTE channel, UBYTE bars);
    void SetBatteryType(UBYTE channel, UBYTE type);
    void SetBatteryMins(UBYTE channel, UWORD minutes);
    void SetPowerSource(UBYTE channel, UBYTE source);
    void SetRFLevel(UBYTE channel, SWORD level);
    void SetRMSAudioLevel(UBYTE channel, SLONG level);
    void SetPeakAudioLevel(UBYTE channel, SLONG level);
    void SetGain(UBYTE channel, SBYTE gain);
    void SetMute(UBYTE channel, UBYTE mute);
    void SetClip(UBYTE channel, UBYTE clip);
    void SetFreq(UBYTE channel, ULONG frequency);
    void UpdateDeviceName();

signals:
    void NodeNameChanged(QString name);
    void DeviceCategoryChanged(DevCategory_t category);
    void ModelNameChanged(QString name);
    void DeviceNameChanged(QString name);
    void ConnectedChanged(UBYTE device, bool connected);
    void QuadversityModeChanged(UWORD device, UBYTE mode);
    void LocateChanged(bool on);
    void AudioSourceChanged(UBYTE device, UBYTE channel, sAudioSource source);
    void ChannelNameChanged(UBYTE channel, QString name);
    void ChannelValidityChanged(UBYTE channel, bool valid);
    void BatteryBarsChanged(UBYTE channel, UBYTE bars);
    void BatteryTypeChanged(UBYTE channel, UBYTE type);
    void BatteryMinsChanged(UBYTE channel, UWORD minutes);
    void PowerSourceChanged(UBYTE channel, UBYTE source);
    void RFLevelChanged(UBYTE channel, SWORD level);
    void RMSAudioLevelChanged(UBYTE channel, SLONG level);
    void PeakAudioLevelChanged(UBYTE channel, SLONG level);
    void GainChanged(UBYTE channel, SBYTE gain);
    void MuteChanged(UBYTE channel, UBYTE mute);
    void ClipChanged(UBYTE channel, UBYTE clip);
    void FreqChanged(UBYTE channel, ULONG frequency);

    void PrivateNodeNameUpdated(QString);
    void PrivateDeviceCategoryUpdated(DevCategory_t);
    void PrivateModelNameUpdated(QString);
    void PrivateDeviceNameUpdated(QString);
    void PrivateConnectedUpdated(bool);
    void PrivateQuadversityModeUpdated(UBYTE);
    void PrivateLocateUpdated(bool);
    void PrivateAudioSourceUpdated(UBYTE, sAudioSource);
    void PrivateChannelNameUpdated(UBYTE, QString);
    void PrivateChannelValidityUpdated(UBYTE, bool);
    void PrivateBatteryBarsUpdated(UBYTE, UBYTE);
    void PrivateBatteryTypeUpdated(UBYTE, UBYTE);
    void PrivateBatteryMinsUpdated(UBYTE, UWORD);
    void PrivatePowerSourceUpdated(UBYTE, UBYTE);
    void PrivateRFLevelUpdated(UBYTE, SWORD);
    void PrivateRMSAudioLevelUpdated(UBYTE, SLONG);
    void PrivatePeakAudioLevelUpdated(UBYTE, SLONG);
    void PrivateGainUpdated(UBYTE, SBYTE);
    void PrivateMuteUpdated(UBYTE, UBYTE);
    void PrivateClipUpdated(UBYTE, UBYTE);
    void PrivateFreqUpdated(UBYTE, ULONG);

private:
    void ConnectPrivateSignals();
    void QueueLinks();
    // Syscall thread: false for a method neither knows.
    bool HandleDeviceReport(cJVNetMessage& message);
    bool HandleChannelReport(const cJVNetMessage& message);
    const sChannel& Channel(UBYTE channel) const;
    sChannel* WritableChannel(UBYTE channel);

    const UBYTE mDeviceIndex;
    QString mNodeName;
    DevCategory_t mCategory = DEV_CATEGORY_NONE;
    QString mModelName;
    QString mReportedName;
    QString mShownName;
    bool mConnected = false;
    UBYTE mQuadversityMode = 0;
    bool mLocateOn = false;
    std::array<sChannel, kChannels> mChannels{};
};
