#pragma once

// The network face of an input's gate, "Gate, Input Channel %02d -
// Intermediate": it keeps the last value seen of each gate parameter as it
// travels, passes every value on to its own subscribers and leaves all
// checking to the gate, which it reaches by two-way links (the type only
// one-way, from the gate). A stereo pair's intermediate reaches only the
// left input's gate, which copies into its partner. Created and deleted by
// the audio core under the message-poll lock; syscall thread only; no lock.
// It queues its links when built and unregisters itself when deleted.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <string>

class cGateIntermediate : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 14;

    cGateIntermediate(const char* name, const char* gateName);
    ~cGateIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    const std::string& GetObjectName() const { return mObjectName; }
    // The kept value of a parameter (0x1000..0x100D) as it travels, widened; 0 for one it does not keep.
    ULONG GetValue(UWORD method) const;

private:
    void CreateAssignments(const char* gateName);
    // Where a parameter's kept value lies; null for one not kept.
    ULONG* Slot(UWORD method);
    static bool IsByte(UWORD method);

    std::string mObjectName;
    ULONG mGateType = 0;
    ULONG mAttack = 0;
    ULONG mReleaseType = 1;
    ULONG mRelease = 0;
    ULONG mTimingSelection = 2;
    ULONG mHold = 0;
    ULONG mThreshold = 0;
    ULONG mUpperThreshold = 0;
    ULONG mLowerThreshold = 0;
    ULONG mDepth = 0;
    ULONG mIn = 0;
};
