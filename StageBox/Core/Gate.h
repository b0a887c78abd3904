#pragma once

// Model object of one input's gate, "Gate, Input Channel %02d": for now its
// name, parameters, recall-filter flag (which its owner sets directly) and
// its place in a stereo pair - partner, leader and follower - with the
// calls that depend on it; the gate's settings, ramps and words are still to
// come. The left (even) input of a stereo pair leads and the right one
// follows, ignoring resets. An audio object, so its informing can be
// switched off. Syscall thread only; owned by its cGateDriver.
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cGateDriver;
class cNonVolatileStorageManager;

class cGate : public cProcessingBlockStandIn<cAudioObject, cGateDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 14;

    cGate(UBYTE index, const char* name, cGateDriver* driver, cNonVolatileStorageManager& storage);

    // The partner is set once: a second call is traced and changes nothing (false).
    bool SetPairedUnit(cGate* partner);
    // Nothing unless the stereo flag changes; a leader given copyToPartner copies its settings to the partner.
    void SetStereoMode(bool stereo, bool copyToPartner);
    // Writes every setting; a leader writes them into its partner first.
    void PushAllUnitSettings();
    // Back to the first gate type's defaults; a follower ignores it.
    void Reset();

    bool IsLeft() const { return mLeft; }
    bool IsStereo() const { return mStereo; }
    bool IsLeader() const { return mLeader; }
    bool IsFollower() const { return mFollower; }
    // Until the first PushAllUnitSettings.
    bool IsInitial() const { return mInitial; }
    cGate* GetPartner() const { return mPartner; }

private:
    bool mLeft;
    bool mStereo = false;
    bool mLeader = false;
    bool mFollower = false;
    bool mInitial = true;
    cGate* mPartner = nullptr;
};
