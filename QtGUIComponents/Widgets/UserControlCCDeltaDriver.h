#pragma once

// The driver between a user control and a continuous controller with delta:
// reads and moves the control as the linear driver does, and turns deltas
// from the network (a hardware encoder) into steps with acceleration. The
// control is not owned. Made and deleted under the message-poll lock; the
// reads run on the tick and the writes on message delivery, both on the
// syscall thread.
#include "QtGUIComponents/Widgets/UserControlReading.h"

#include "JVNet/Core/ContinuousControllerWithDeltaDriver.h"

class cUserControl;

class cUserControlCCDeltaDriver : public cContinuousControllerWithDeltaDriver
{
public:
    static constexpr UWORD kLargeRangeThreshold = 136;
    static constexpr UBYTE kMaxCountsPerStep = 10;

    cUserControlCCDeltaDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum, bool levelType,
                              bool createNetObject);

    UBYTE ReadControllerTouched() override;
    UWORD ReadControllerValue() override;
    void WriteControllerValue(UWORD value) override;
    // The read for the value written, not a second read: the GUI thread may have moved the control since.
    UWORD WriteAndReadBackControllerValue(UWORD value) override;
    void WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType) override;
    // The control reports no movement of its own.
    SWORD ReadControllerDelta() override { return 0; }
    void WriteControllerDelta(SWORD delta) override;

    void ApplyDeltaForSmallRange(UWORD range, SWORD delta);
    void ApplyDeltaForLargeRange(double range, SWORD delta);
    void ApplyRawModifierInt(SWORD delta, unsigned step);
    // The step of one delta on a large range.
    static unsigned LargeRangeStep(double range, SWORD delta);

    SWORD GetDeltaRemainder() const { return mDeltaRemainder; }
    cUserControl* GetUserControl() const { return mUserControl; }

protected:
    cUserControl* mUserControl;

private:
    UWORD mLargeRangeThreshold = kLargeRangeThreshold;
    UBYTE mMaxCountsPerStep = kMaxCountsPerStep;
    SWORD mDeltaRemainder = 0;
    UserControlReading::cKnownPosition mKnown;
};
