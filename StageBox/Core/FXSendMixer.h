#pragma once

// Stand-in for the FX send mixer, the master stage of the 16 FX sends. It
// holds what the monitor manager sets (whether each PAFL bus's feed from the
// sends is muted) and what the DCA object tells it: the groups' levels, mutes
// and PAFL switches, the output AFL modes and the solo-in-place changes, and
// it keeps, stashes, restores and cancels one PAFL flag per bus for the
// sends' own listens. The sends' levels, net object "FX Send Mixer" and the
// recomputation of the PAFL send levels come with the FX engine. Records
// itself with the DCA object while it lives. Syscall thread only; no lock.
// Its driver owns it.
#include "JVNet/Core/Types.h"

class cDCALevelsAndMutes;

class cFXSendMixer
{
public:
    static constexpr UBYTE kNumberOfPAFLBuses = 2;
    static constexpr UBYTE kNumberOfDCAs = 24;

    explicit cFXSendMixer(cDCALevelsAndMutes* dca = nullptr);
    virtual ~cFXSendMixer();

    cFXSendMixer(const cFXSendMixer&) = delete;
    cFXSendMixer& operator=(const cFXSendMixer&) = delete;

    // The mute of the sends' feed into a PAFL bus; another bus is ignored.
    void MutePAFLBuss(bool mute, UBYTE paflBus);
    bool GetPAFLBusMuted(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mPAFLBusMuted[paflBus]; }

    // ---- from the DCA object; a group or bus out of range is ignored
    void SetDCAGroupGain(UBYTE dca, SWORD level);
    void SetDCAGroupMute(UBYTE dca, bool mute);
    void SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on);
    // The sends' listens on the bus set aside and cleared, or brought back.
    void StashAndClearMixPAFLS(UBYTE paflBus);
    void RestoreMixPAFLS(UBYTE paflBus);
    bool GetGlobalPAFLActive(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mSendPAFL[paflBus]; }
    void CancelPAFLs(UBYTE paflBus, bool force);
    void SetAFLMode(bool afl, UBYTE paflBus);
    void SoloInPlaceStateChanged() { ++mSoloInPlaceChanges; }

    // A send listened to on the bus, as the sends' own switches will set it.
    void SetSendPAFL(UBYTE paflBus, bool on);

    SWORD GetDCALevel(UBYTE dca) const { return dca < kNumberOfDCAs ? mDCALevels[dca] : 0; }
    bool GetDCAMute(UBYTE dca) const { return dca < kNumberOfDCAs && mDCAMutes[dca]; }
    bool GetDCAPAFL(UBYTE dca, UBYTE paflBus) const
    {
        return dca < kNumberOfDCAs && paflBus < kNumberOfPAFLBuses && mDCAPAFL[dca][paflBus];
    }
    bool GetAFLMode(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mAFLMode[paflBus]; }
    bool GetStashedPAFL(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mStashedPAFL[paflBus]; }
    int GetSoloInPlaceChanges() const { return mSoloInPlaceChanges; }

private:
    cDCALevelsAndMutes* mDCA;
    bool mPAFLBusMuted[kNumberOfPAFLBuses] = {false, false};
    SWORD mDCALevels[kNumberOfDCAs] = {};
    bool mDCAMutes[kNumberOfDCAs] = {};
    bool mDCAPAFL[kNumberOfDCAs][kNumberOfPAFLBuses] = {};
    bool mAFLMode[kNumberOfPAFLBuses] = {false, false};
    bool mSendPAFL[kNumberOfPAFLBuses] = {false, false};
    bool mStashedPAFL[kNumberOfPAFLBuses] = {false, false};
    int mSoloInPlaceChanges = 0;
};
