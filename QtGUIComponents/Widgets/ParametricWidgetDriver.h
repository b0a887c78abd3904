#pragma once

// The net object that ties the EQ bands of a parametric EQ graph to the
// engine: one parameter per band value plus the EQ bypass and the band-pass
// mode and frequency. What arrives is stored in the driver's copy before it
// reaches the widget, and each action tick sends what the widget holds that
// differs from the copy, so a drag reaches the engine within a tick and an
// engine value is not echoed. Messages and ticks on the syscall thread;
// created and deleted by the widget under the message-poll lock.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"

#include <memory>

class cParametricWidget;

class cParametricWidgetDriver : public cNetObject
{
public:
    static constexpr UWORD kBypassMethod = 0x1000;
    static constexpr UWORD kBandPassMethod = 0x1001;
    static constexpr UWORD kBandPassFreqMethod = 0x1002;
    static constexpr UWORD kFirstBandMethod = 0x1005;
    // The band groups, each of one parameter a band, in method order from kFirstBandMethod.
    enum eGroup
    {
        GAIN_GROUP = 0,
        FREQ_GROUP,
        WIDTH_GROUP,
        TYPE_GROUP,
        Q_TYPE_GROUP,
        BYPASS_GROUP,
        FREQ_RANGE_GROUP,
        NUMBER_OF_GROUPS,
    };

    cParametricWidgetDriver(const char* name, UBYTE numberOfBands, cParametricWidget* widget);
    ~cParametricWidgetDriver() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    // Sends every copy once: per band gain, frequency, width and range, then the band-pass frequency.
    void ReSend();

    void SendGainMessage(UBYTE band);
    void SendFreqMessage(UBYTE band);
    void SendWidthIndexMessage(UBYTE band);
    void SendEQTypeMessage(UBYTE band);
    void SendFreqRangeMessage(UBYTE band);
    void SendBandPassFreqMessage();

    void NewGain(cJVNetMessage& message);
    void NewFreq(cJVNetMessage& message);
    void NewWidthIndex(cJVNetMessage& message);
    void NewEQType(cJVNetMessage& message);
    void NewQType(cJVNetMessage& message);
    void NewFreqRange(cJVNetMessage& message);
    void NewBandBypass(cJVNetMessage& message);

    // The first method of a group.
    UWORD GroupMethod(eGroup group) const { return mGroupMethods[group]; }
    UBYTE GetNumberOfBands() const { return mNumberOfBands; }

private:
    // The band a message of the group is for (the method's offset in the group, 8 bits).
    UBYTE BandOf(const cJVNetMessage& message, eGroup group) const;

    const UBYTE mNumberOfBands;
    UWORD mGroupMethods[NUMBER_OF_GROUPS];
    cParametricWidget* const mWidget;
    std::unique_ptr<SWORD[]> mGains;
    std::unique_ptr<UWORD[]> mFreqs;
    std::unique_ptr<UWORD[]> mWidthIndices;
    std::unique_ptr<UBYTE[]> mTypes;
    std::unique_ptr<UWORD[]> mFreqRangeMins;
    std::unique_ptr<UWORD[]> mFreqRangeMaxs;
    std::unique_ptr<UBYTE[]> mBandBypasses;
    UWORD mBandPassFreq;
    cJVNetMessage mMessage;
};
