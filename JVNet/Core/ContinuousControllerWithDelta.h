#pragma once

// The net object of an endless encoder: a continuous controller that also
// sends the movement since the last tick as a signed delta (0x1004), every
// tick or, for a slow encoder, at most every second tick. Syscall thread
// only; created and deleted by its driver under the message-poll lock.
#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/Types.h"

class cContinuousControllerWithDeltaDriver;

class cContinuousControllerWithDelta : public cContinuousController
{
public:
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD kDeltaLength = 2;

    cContinuousControllerWithDelta(const char* name, cContinuousControllerWithDeltaDriver* driver,
                                   UWORD numberOfParameters = kNumberOfParameters);

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;

    void ContinuousControllerDelta(cJVNetMessage& message);
    void SetSlowDelta(bool slowDelta) { mSlowDelta = slowDelta; }
    bool GetSlowDelta() const { return mSlowDelta; }

private:
    void GenerateDelta();
    void InformObjectsOfNewControllerDelta(SWORD delta);
    cContinuousControllerWithDeltaDriver* DeltaDriver() const;

    bool mSlowDelta = false;
    SWORD mHeldDelta = 0;
    bool mDeltaHeld = false;
};
