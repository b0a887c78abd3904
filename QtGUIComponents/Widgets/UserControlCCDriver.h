#pragma once

// The driver between a user control and a continuous controller: the tick
// (syscall thread) reads the control's position as a value of the range, and
// values from the network move the control. The control is not owned; it
// outlives the driver (its wrapper deletes the driver when the control
// announces its deletion). Made and deleted under the message-poll lock.
#include "JVNet/Core/ContinuousControllerDriver.h"

class cUserControl;

class cUserControlCCDriver : public cContinuousControllerDriver
{
public:
    cUserControlCCDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum, bool levelType);

    // Syscall thread (the tick).
    UBYTE ReadControllerTouched() override;
    UWORD ReadControllerValue() override;
    // Syscall thread (network values).
    void WriteControllerValue(UWORD value) override;
    void WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType) override;

    cUserControl* GetUserControl() const { return mUserControl; }

protected:
    cUserControl* mUserControl;
};
