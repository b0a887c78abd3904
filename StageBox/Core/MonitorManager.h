#pragma once

// The listen sources, net object "Monitor Manager": for each PAFL bus, which
// processing point of which channel, FX unit or dynamics band is heard in
// place of the ordinary PAFL mix. A change mutes the bus's ordinary feed in
// every mixer at once and switches the hardware listen on the fourth tick.
// A source taken is passed to every subscriber, its sender included.
// The touch screen's listen pages, the FX manager and the audio core reach
// it. Syscall thread only (or engine construction under the message-poll
// lock); no lock. Its driver creates and deletes it.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/AudioChannelType.h"

#include <QObject>

class cFXMixerDriver;
class cFXSendMixerDriver;
class cInputMixer;
class cMixMixer;
class cMonitorManagerDriver;

namespace nMonitor
{
// Known to Qt's meta-object system, so QML names the points.
Q_NAMESPACE

// Where a listen picks the signal off, named as the listen pages show them.
enum eSourcePoint : ULONG
{
    SOURCE_POINT_NONE = 0,
    SOURCE_POINT_HPF = 1,
    SOURCE_POINT_LPF = 2,
    SOURCE_POINT_PREAMP = 3,
    SOURCE_POINT_TRIM = 4,
    SOURCE_POINT_GATE_SCF = 5,
    SOURCE_POINT_GATE = 6,
    SOURCE_POINT_INSERT_RET = 7,
    SOURCE_POINT_PEQ = 8,
    SOURCE_POINT_NEQ = 9,
    SOURCE_POINT_COMP_SCF = 10,
    SOURCE_POINT_COMP = 11,
    SOURCE_POINT_PT_1 = 12, // FX points 1-4
    SOURCE_POINT_PT_2 = 13,
    SOURCE_POINT_PT_3 = 14,
    SOURCE_POINT_PT_4 = 15,
    SOURCE_POINT_MBC_BAND_1 = 16, // multiband compressor bands 1-4
    SOURCE_POINT_MBC_BAND_2 = 17,
    SOURCE_POINT_MBC_BAND_3 = 18,
    SOURCE_POINT_MBC_BAND_4 = 19,
    SOURCE_POINT_DYNEQ_BAND_1 = 20, // dynamic EQ bands 1-4
    SOURCE_POINT_DYNEQ_BAND_2 = 21,
    SOURCE_POINT_DYNEQ_BAND_3 = 22,
    SOURCE_POINT_DYNEQ_BAND_4 = 23,
};
Q_ENUM_NS(eSourcePoint)
// Outside the enumeration, so QML sees each point under one name.
constexpr ULONG SOURCE_POINT_LAST = SOURCE_POINT_DYNEQ_BAND_4;

inline bool IsChannelPoint(ULONG point)
{
    return point >= SOURCE_POINT_HPF && point <= SOURCE_POINT_COMP;
}
inline bool IsFXPoint(ULONG point)
{
    return point >= SOURCE_POINT_PT_1 && point <= SOURCE_POINT_PT_4;
}
inline bool IsDynamicsPoint(ULONG point)
{
    return point >= SOURCE_POINT_MBC_BAND_1 && point <= SOURCE_POINT_DYNEQ_BAND_4;
}
} // namespace nMonitor

class cMonitorManager : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UBYTE kNumberOfPAFLBuses = 2;
    static constexpr UBYTE kNumberOfFXUnits = 16;
    // The listen source of PAFL bus b is parameter LISTEN_SOURCE + b.
    static constexpr UWORD LISTEN_SOURCE = 0x1000;
    // Ticks from a change to the hardware listen, counted down before it is due.
    static constexpr UBYTE kWaitTicks = 3;

    enum eApplyState : ULONG
    {
        APPLY_IDLE = 0,
        APPLY_WAITING = 1,
        APPLY_DUE = 2,
    };

    // The listen of one PAFL bus.
    struct sListenSource
    {
        nMonitor::eSourcePoint mPoint;
        eAudioChannelType mType;
        UBYTE mLeft;
        UBYTE mRight;
        UBYTE mFXUnit;
        eApplyState mState;
        UBYTE mWaitCount;
    };

    // Only the driver makes one; any of the mixers may be absent.
    cMonitorManager(cMonitorManagerDriver* driver, cInputMixer* inputMixer, cFXMixerDriver* fxReturnMixerDriver,
                    cMixMixer* mixMixer, cFXSendMixerDriver* fxSendMixerDriver);
    ~cMonitorManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // The delayed programming of each bus's listen.
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Applies a listen-source payload to the bus; false, with a trace and
    // nothing changed, for a payload that is not one.
    bool NewMonitorSourceMessage(const cJVNetMessage& message, UBYTE paflBus);
    // true when the bus's listen changed (its feeds are then muted or
    // unmuted and the hardware follows on the fourth tick).
    bool NewMonitorSource(UBYTE paflBus, nMonitor::eSourcePoint point, eAudioChannelType type, UBYTE left,
                          UBYTE right, UBYTE fxUnit);
    // Both buses back to no listen; the subscribers hear of each that changed.
    void ClearAllMonitorSource();
    // When the bus listens to exactly that FX unit and point, its listen goes back to none.
    void ClearFXMonitorListen(UBYTE fxUnit, nMonitor::eSourcePoint point, UBYTE paflBus);

    // The listen of a bus; bus 0's for a bus above 1.
    const sListenSource& GetListenSource(UBYTE paflBus) const
    {
        return mListen[paflBus < kNumberOfPAFLBuses ? paflBus : 0];
    }

private:
    // The payload of the bus's listen source: 1, 4, 2 or 3 bytes by its point.
    void PackListenSource(UBYTE paflBus, cJVNetMessage& message) const;
    // A point-0 payload on the bus's parameter, as if nobody had sent it.
    void PrepareNoListenMessage(UBYTE paflBus);
    void MutePAFLFeeds(UBYTE paflBus, bool mute);

    cMonitorManagerDriver* mDriver;
    cInputMixer* mInputMixer;
    cFXMixerDriver* mFXReturnMixerDriver;
    cMixMixer* mMixMixer;
    cFXSendMixerDriver* mFXSendMixerDriver;
    cJVNetMessage mMessage;
    sListenSource mListen[kNumberOfPAFLBuses];
};
