#pragma once

// The monitor outputs, net object "Monitor Mixer": level and mute of the
// wedge and IEM outputs, the PFL trim of each PAFL bus and the dimming of the
// PAFL buses while talkback is on, kept in non-volatile storage (talkback
// itself is not kept). It learns talkback from the channel mapper through a
// link and is called by the DCA object. Syscall thread only (or engine
// construction under the message-poll lock); no lock. Its driver creates and
// deletes it.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <memory>

class cDCALevelsAndMutes;
class cMonitorMixerDriver;
class cNonVolatileStorageManager;

class cMonitorMixer : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 8;
    static constexpr UBYTE kNumberOfPAFLBuses = 2;
    static constexpr UWORD kBeginGuard = 21522;
    static constexpr UWORD kEndGuard = 64178;

    enum : UWORD
    {
        WEDGE_GAIN = 0x1000,
        WEDGE_MUTE = 0x1001,
        IEM_GAIN = 0x1002,
        IEM_MUTE = 0x1003,
        PFL_TRIM = 0x1004, // + PAFL bus
        DIM_PAFL_ON_TALKBACK = 0x1006,
        TALKBACK_ACTIVE = 0x1007,
    };

    // The channel mapper's talkback state, which reaches TALKBACK_ACTIVE.
    static constexpr UWORD kChannelMapperTalkbackParameter = 0x10BA;
    // The PFL trim is lowered by this (20 dB) while talkback dims the PAFL buses.
    static constexpr SWORD kTalkbackDim = 5120;

    // Only the driver makes one; dca may be null (no PFL trim applies then).
    cMonitorMixer(cMonitorMixerDriver* driver, cNonVolatileStorageManager& storage, cDCALevelsAndMutes* dca);
    ~cMonitorMixer() override;

    // Queues the link by which the channel mapper tells its talkback state, at once and on every
    // change; for its creator to call once the channel mapper exists.
    void CreateChannelMapperAssignments();

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Writes both output coefficients from the stored gains and mutes.
    void SetWedgeAndIEMGains();
    // Writes the bus's PFL trim coefficient again; a bus above 1 is ignored.
    void SetPFLTrim(UBYTE paflBus);
    // Each switch that is on unmutes its output, and one on alone mutes the other.
    void ControlMonitorChannels(bool wedgeOn, bool iemOn);
    // The six settings to their defaults; no coefficient is written.
    void Reset();

    SWORD GetWedgeGain() const;
    bool GetWedgeMute() const;
    SWORD GetIEMGain() const;
    bool GetIEMMute() const;
    // 0 for a bus above 1.
    SWORD GetPFLTrim(UBYTE paflBus) const;
    bool GetDimPAFLOnTalkback() const;
    bool GetTalkbackActive() const { return mTalkbackActive; }

private:
    // The stored block, item by item in this order, without padding.
    enum eStoredItem : size_t
    {
        STORED_BEGIN_GUARD = 0,
        STORED_WEDGE_GAIN = 2,
        STORED_WEDGE_MUTE = 4,
        STORED_IEM_GAIN = 5,
        STORED_IEM_MUTE = 7,
        STORED_PFL_TRIM = 8, // + 2 × PAFL bus
        STORED_DIM_PAFL_ON_TALKBACK = 12,
        STORED_END_GUARD = 13,
        STORED_SIZE = 15,
    };

    UWORD ReadWord(size_t item) const;
    void WriteWord(size_t item, UWORD value);
    bool ReadFlag(size_t item) const { return mStored[item] != 0; }
    void WriteFlag(size_t item, bool value) { mStored[item] = value ? 1 : 0; }

    // The coefficient of the output that a gain or mute method belongs to: the off gain when muted.
    void WriteOutput(UWORD method);
    // Unmutes (false) or mutes an output that is not so already and tells the subscribers.
    void ControlOutput(UWORD muteMethod, bool mute);
    // The gain in the message's first word, or false with a trace.
    bool ReadGain(const cJVNetMessage& message, SWORD& gain) const;
    bool ReadFlagPayload(const cJVNetMessage& message, bool& value) const;

    cMonitorMixerDriver* mDriver;
    cDCALevelsAndMutes* mDCA;
    bool mTalkbackActive = false;
    cJVNetMessage mMessage;
    UBYTE* mStored = nullptr;
    // In place of a block the storage could not give.
    std::unique_ptr<UBYTE[]> mUnkeptStorage;
};
