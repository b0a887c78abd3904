#pragma once

// The driver between a user control and a continuous controller: the tick
// (syscall thread) reads the control's position as a value of the range, and
// values from the network move the control. The control is not owned; it
// outlives the driver (its wrapper deletes the driver when the control
// announces its deletion). Made and deleted under the message-poll lock.
// Its net object's tick reads the control only when something it reads may
// have changed (a control's position or dragging, a message, a range); while
// nothing has, the registry's tick pass does not even call it, so idle
// controls cost the tick one look at a counter they share.
#include "QtGUIComponents/Widgets/UserControlReading.h"

#include "JVNet/Core/ContinuousControllerDriver.h"

#include <atomic>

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
    // The read for the value written, not a second read: the GUI thread may have moved the control since.
    UWORD WriteAndReadBackControllerValue(UWORD value) override;
    void WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType) override;

    cUserControl* GetUserControl() const { return mUserControl; }

protected:
    // The next tick reads the control even if no control changed.
    void RequestRead();

    cUserControl* mUserControl;

private:
    UserControlReading::cKnownPosition mKnown;
};
