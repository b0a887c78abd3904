#pragma once

// One surface encoder as a continuous controller: it takes the movement its
// USB driver counted for its input, adds movement × step to its value
// (clamped to its range) and reports both the value and, in the delta variant,
// the movement itself. Made and owned by the rotary USB driver under the
// message-poll lock; read on every action tick and written by messages, on
// the syscall thread. No lock: the movement counters are atomic.
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/ContinuousControllerWithDeltaDriver.h"
#include "JVNet/Core/Types.h"

class cRotaryUSBDriver;

namespace nRotarySteps
{
// The value change per detent for a range: about 3/256 of it, 1 to 256.
UWORD StepFor(UWORD range);
// value + delta × step, clamped to minimum .. maximum.
UWORD Apply(UWORD value, SWORD delta, UWORD step, UWORD minimum, UWORD maximum);
} // namespace nRotarySteps

class cRotaryWithDeltaDriver : public cContinuousControllerWithDeltaDriver
{
public:
    cRotaryWithDeltaDriver(const char* name, UWORD minimum, UWORD maximum, cRotaryUSBDriver* driver,
                           UBYTE deltaIndex, bool enabled);

    UBYTE ReadControllerTouched() override;
    UWORD ReadControllerValue() override;
    void WriteControllerValue(UWORD value) override;
    void WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType) override;
    SWORD ReadControllerDelta() override;
    // The network's deltas move nothing here.
    void WriteControllerDelta(SWORD) override {}

    void CalculateRotaryScaleFactor();
    void SetEnabled(bool enabled);

    UWORD GetStep() const { return mStep; }
    UWORD GetValue() const { return mValue; }
    UBYTE GetDeltaIndex() const { return mDeltaIndex; }

private:
    cRotaryUSBDriver* mDriver;
    UBYTE mDeltaIndex;
    SBYTE mLastDelta = 0;
    UWORD mValue = 0;
    UWORD mStep = 1;
    bool mEnabled;
    UBYTE mMoved = 0;
};

// The variant without a delta method: it takes the movement as it reads the value.
class cRotaryDriver : public cContinuousControllerDriver
{
public:
    cRotaryDriver(const char* name, UWORD minimum, UWORD maximum, cRotaryUSBDriver* driver, UBYTE deltaIndex,
                  bool enabled, UBYTE extra);

    UBYTE ReadControllerTouched() override { return 0; }
    UWORD ReadControllerValue() override;
    void WriteControllerValue(UWORD value) override;
    void WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType) override;

    void CalculateRotaryScaleFactor();
    void SetEnabled(bool enabled);

    UWORD GetStep() const { return mStep; }
    UBYTE GetExtra() const { return mExtra; }

private:
    cRotaryUSBDriver* mDriver;
    UBYTE mDeltaIndex;
    UWORD mValue = 0;
    UWORD mStep = 1;
    UBYTE mExtra;
    bool mEnabled;
};
