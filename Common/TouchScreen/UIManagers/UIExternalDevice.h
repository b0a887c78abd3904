#pragma once

// The touch-screen view of one wireless receiver of the first make (several channels each): per
// channel its validity, battery, RF level, mute, clip and power state, and whether the receiver is
// connected. This much is what the overview strips read; the receiver browser fills it in. The
// setters store and announce a changed value. GUI thread only; no lock.
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QVector>

class cUIExternalDevice : public QObject
{
    Q_OBJECT
public:
    struct sChannelState
    {
        bool mValid = false;
        UBYTE mBatteryBars = 255;
        SWORD mRFLevel = -90;
        UBYTE mMute = 0;
        UBYTE mClip = 0;
        UBYTE mBatteryType = 255;
        UWORD mBatteryMins = 0xFFFF;
        UBYTE mPowerSource = 255;
    };

    cUIExternalDevice(UBYTE channels, QObject* parent);

    UBYTE GetNumberOfChannels() const { return UBYTE(mChannels.size()); }
    // A channel index past the last reads the empty state.
    bool IsChannelValid(UBYTE channel) const { return State(channel).mValid; }
    UBYTE BatteryBars(UBYTE channel) const { return State(channel).mBatteryBars; }
    SWORD RFLevel(UBYTE channel) const { return State(channel).mRFLevel; }
    UBYTE Mute(UBYTE channel) const { return State(channel).mMute; }
    UBYTE Clip(UBYTE channel) const { return State(channel).mClip; }
    UBYTE BatteryType(UBYTE channel) const { return State(channel).mBatteryType; }
    UWORD BatteryMins(UBYTE channel) const { return State(channel).mBatteryMins; }
    UBYTE PowerSource(UBYTE channel) const { return State(channel).mPowerSource; }
    bool IsConnected() const { return mConnected; }

    // A channel index past the last is dropped.
    void SetChannelValid(UBYTE channel, bool valid);
    void SetBatteryBars(UBYTE channel, UBYTE bars);
    void SetRFLevel(UBYTE channel, SWORD level);
    void SetMute(UBYTE channel, UBYTE mute);
    void SetClip(UBYTE channel, UBYTE clip);
    void SetBatteryType(UBYTE channel, UBYTE type);
    void SetBatteryMins(UBYTE channel, UWORD minutes);
    void SetPowerSource(UBYTE channel, UBYTE source);
    void SetConnected(bool connected);

signals:
    void ChannelValidityChanged(UBYTE channel, bool valid);
    void BatteryBarsChanged(UBYTE channel, UBYTE bars);
    void RFLevelChanged(UBYTE channel, SWORD level);
    void MuteChanged(UBYTE channel, UBYTE mute);
    void ClipChanged(UBYTE channel, UBYTE clip);
    void BatteryTypeChanged(UBYTE channel, UBYTE type);
    void BatteryMinsChanged(UBYTE channel, UWORD minutes);
    void PowerSourceChanged(UBYTE channel, UBYTE source);
    void ConnectedChanged(UBYTE channel, bool connected);

private:
    const sChannelState& State(UBYTE channel) const;
    sChannelState* Writable(UBYTE channel);

    QVector<sChannelState> mChannels;
    bool mConnected = false;
};
