#pragma once

// A continuous controller with delta that sends a value only once the control
// has come to rest: 50 ticks (one second) after the last change, once, and
// never while it keeps moving; the touched state goes out at once. Syscall
// thread only; owned by its driver, made and deleted under the message-poll lock.
#include "JVNet/Core/ContinuousControllerWithDelta.h"

class cDelayedContinuousControllerWithDelta : public cContinuousControllerWithDelta
{
public:
    static constexpr UWORD kSettleTicks = 50;

    cDelayedContinuousControllerWithDelta(const char* name, cContinuousControllerWithDeltaDriver* driver,
                                          UWORD numberOfParameters = kNumberOfParameters);

    void ActionTick() override;
    // A value or range from the network overtakes a change still settling: the control shows it,
    // and the position it left is not sent after it.
    void EntrypointMessage(cJVNetMessage& message) override;

    UWORD GetSettleCountdown() const { return mSettleCountdown; }

private:
    UWORD mSettleCountdown = 0;
};
