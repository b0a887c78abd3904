/*
 * Presents one receiver channel as Qt properties of a list row. They come in two kinds: texts
 * stored in the row, and readings fetched from the mirror each time they are read. For the
 * readings, the row keeps only the last announced values, which its setters compare against. The
 * creator constructs the row and then calls InitialiseStateAndConnections once, after which the
 * slots named after the mirror's signals keep it current.
 */
#pragma once

// The RF device list's row for one receiver channel (0 to 3) of one receiver-registry slot
// mirror: node, name, "Rx%1:%2" channel text, assigned socket and status, following the mirror's
// signals, and battery, power, RF, meter, mute, clip and frequency values read live from it. Made
// and owned by the browser on the GUI thread; the mirror is the manager's, held guarded. Sends
// nothing. No lock.
#include "Common/TouchScreen/UIManagers/ExternalRFDeviceChannelHolderBase.h"

#include <QPointer>

class cUIExternalDevice;

class cExternalDeviceChannelHolder : public cExternalRFDeviceChannelHolderBase
{
    Q_OBJECT
    Q_PROPERTY(int batteryBars READ GetBatteryBars WRITE setBatteryBars NOTIFY batteryBarsChanged)
    Q_PROPERTY(int batteryType READ GetBatteryType WRITE setBatteryType NOTIFY batteryTypeChanged)
    Q_PROPERTY(int batteryMins READ GetBatteryMins WRITE setBatteryMins NOTIFY batteryMinsChanged)
    Q_PROPERTY(QString powerStateText READ GetPowerStateText WRITE setPowerStateText NOTIFY powerStateTextChanged)
    Q_PROPERTY(QString frequencyDescription READ GetFrequencyDescription WRITE setFrequencyDescription NOTIFY
                   frequencyDescriptionChanged)
    Q_PROPERTY(int rfLevel READ GetRFLevel WRITE setRFLevel NOTIFY rfLevelChanged)
    Q_PROPERTY(int rmsAudioLevel READ GetRMSAudioLevel WRITE setRMSAudioLevel NOTIFY rmsAudioLevelChanged)
    Q_PROPERTY(int peakAudioLevel READ GetPeakAudioLevel WRITE setPeakAudioLevel NOTIFY peakAudioLevelChanged)
    Q_PROPERTY(bool muteState READ GetMuteState WRITE setMuteState NOTIFY muteStateChanged)
    Q_PROPERTY(bool clipState READ GetClipState WRITE setClipState NOTIFY clipStateChanged)
public:
    // Only stores its arguments; device may be null, and the row then stays "Offline" with
    // fallback readings.
    cExternalDeviceChannelHolder(QObject* parent, const cUIExternalDevice* device, UBYTE externalDeviceIndex,
                                 UBYTE channelIndex);
    ~cExternalDeviceChannelHolder() override;

    void InitialiseStateAndConnections() override;
    void UpdateControls();
    // Works the text out without storing or announcing it; RecomputePowerState does both.
    QString CreatePowerStateText() const;
    // Null once the mirror has been destroyed, so test the result before each use.
    const cUIExternalDevice* externalDevice() const { return mDevice; }

    // Live from the device; a gone device reads as no reading.
    int GetBatteryBars() const;
    int GetBatteryType() const;
    // Returns raw minutes, so 0xFFFE and 0xFFFF can appear here and are not times.
    int GetBatteryMins() const;
    int GetRFLevel() const;
    int GetRMSAudioLevel() const;
    int GetPeakAudioLevel() const;
    bool GetMuteState() const;
    bool GetClipState() const;
    // Unlike the getters above, this and the frequency text return the row's stored copy, which
    // changes only through the setters.
    const QString& GetPowerStateText() const { return mPowerStateText; }
    const QString& GetFrequencyDescription() const { return mFrequencyText; }

public slots:
    void setDeviceName(QString name);
    void setChannelDescription(QString description);
    void setAudioSourceDescription(QString description);
    void setDeviceStatus(bool status);
    void setPowerStateText(QString text);
    void setFrequencyDescription(QString text);
    void setBatteryBars(int bars);
    void setBatteryType(int type);
    void setBatteryMins(int minutes);
    void setRFLevel(int level);
    void setRMSAudioLevel(int level);
    void setPeakAudioLevel(int level);
    void setMuteState(bool mute);
    void setClipState(bool clip);
    // Keeps the flag and the "Online" or "Offline" text in step.
    void setConnected(bool connected);

    void DeviceNameChanged(QString DeviceName);
    void NodeNameChanged(QString NodeName);
    void ConnectedChanged(UBYTE ExternalDeviceIndex, bool Connected);
    void AudioSourceChanged(UBYTE ExternalDeviceIndex, UBYTE ChannelIndex, sAudioSource AudioSource);
    void ChannelNameChanged(UBYTE ChannelIndex, QString ChannelName);
    // Connected but deliberately without effect: validity changes nothing the row shows.
    void ChannelValidityChanged(UBYTE, bool) {}
    void BatteryBarsChanged(UBYTE ChannelIndex, UBYTE);
    void BatteryTypeChanged(UBYTE ChannelIndex, UBYTE);
    void BatteryMinsChanged(UBYTE ChannelIndex, UWORD Minutes);
    void PowerSourceChanged(UBYTE ChannelIndex, UBYTE);
    // The level slots announce nothing, so rfLevelChanged and its two meter counterparts come only
    // from the setters. A reader gets the current level by calling the getter.
    void RFLevelChanged(UBYTE, SWORD) {}
    void RMSAudioLevelChanged(UBYTE, SLONG) {}
    void PeakAudioLevelChanged(UBYTE, SLONG) {}
    // Gain has no property in this row.
    void GainChanged(UBYTE, SBYTE) {}
    void MuteChanged(UBYTE ChannelIndex, UBYTE Mute);
    void ClipChanged(UBYTE ChannelIndex, UBYTE Clip);
    void FreqChanged(UBYTE ChannelIndex, ULONG Freq);
    void LocateChanged(bool) {}

signals:
    void batteryBarsChanged(int bars);
    void batteryTypeChanged(int type);
    void batteryMinsChanged(int minutes);
    void powerStateTextChanged(QString text);
    void rfLevelChanged(int level);
    void rmsAudioLevelChanged(int level);
    void peakAudioLevelChanged(int level);
    void muteStateChanged(bool mute);
    void clipStateChanged(bool clip);
    void frequencyDescriptionChanged(QString text);

private:
    void RecomputePowerState();

    // QPointer becomes null when the mirror is destroyed, which is what the null tests in the
    // getters rely on.
    QPointer<const cUIExternalDevice> mDevice;
    QString mPowerStateText;
    QString mFrequencyText;
    // Only decide whether a setter announces; a first write of any value announces.
    int mLastBatteryBars = -1;
    // -1 lies outside the UBYTE and UWORD ranges of the mirror's values, so it cannot equal a real
    // type, count or time.
    int mLastBatteryType = -1;
    int mLastBatteryMins = -1;
    // Levels can be negative, so -1 would be a possible reading here; the largest int is far above
    // any SWORD level.
    int mLastRFLevel = 0x7FFFFFFF;
    int mLastRMSLevel = 0x7FFFFFFF;
    int mLastPeakLevel = 0x7FFFFFFF;
    // Starts at what GetMuteState gives without a mirror, so true is the first value that differs.
    bool mLastMute = false;
    bool mLastClip = false;
};
