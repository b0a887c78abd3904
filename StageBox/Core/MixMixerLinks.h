#pragma once

// What the engine's DCA, ganging and MIDI objects call on the mix mixer. They
// live in the core library, below the mix mixer's own, so they reach it only
// through this interface, which is complete in this header. The mix mixer
// implements it; syscall thread only.
#include "JVNet/Core/Types.h"

class cStageBoxMIDIManager;
struct sMixerConfigurationSettings;

class cMixMixerLinks
{
public:
    virtual ~cMixMixerLinks() = default;

    virtual const sMixerConfigurationSettings& GetMixerConfiguration() const = 0;

    // The DCA object's pushes and questions.
    virtual void SetDCAGroupGain(UBYTE dca, SWORD level) = 0;
    virtual void SetDCAGroupMute(UBYTE dca, bool mute) = 0;
    virtual void SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on) = 0;
    virtual void SetOutputAFLMode(bool afl, UBYTE paflBus) = 0;
    virtual void SetInputAFLMode(bool afl, UBYTE paflBus) = 0;
    virtual void CancelPAFLs(UBYTE paflBus, bool force, bool recompute) = 0;
    virtual void StashAndClearMixPAFLS(UBYTE paflBus) = 0;
    virtual void RestoreMixPAFLS(UBYTE paflBus) = 0;
    virtual void SetDefaultMainPAFL(UBYTE paflBus, bool on) = 0;
    virtual void SoloInPlaceStateChanged() = 0;
    virtual bool GetGlobalPAFLActive(UBYTE paflBus) const = 0;
    virtual bool GetGroupPAFLActive(UBYTE paflBus) const = 0;
    virtual bool GetGlobalSIPActive() const = 0;

    // The ganging object: the gang's first member's settings onto another member.
    virtual void SyncMainGain(UBYTE master, UBYTE member) = 0;
    virtual void SyncMainMute(UBYTE master, UBYTE member) = 0;
    virtual void SyncImageControl1(UBYTE master, UBYTE member) = 0;
    virtual void SyncImageControl2(UBYTE master, UBYTE member) = 0;
    virtual void SyncMainDivergence(UBYTE master, UBYTE member) = 0;
    virtual void SyncMainRouting(UBYTE master, UBYTE member) = 0;
    virtual void SyncMatrix(UBYTE master, UBYTE member) = 0;
    virtual void SyncAuxPans(UBYTE master, UBYTE member) = 0;
    virtual void SyncMatrixPans(UBYTE master, UBYTE member) = 0;

    // Attached by the MIDI manager's constructor; none before.
    cStageBoxMIDIManager* mMIDIManager = nullptr;
};
