#pragma once

// What the linear and delta user-control drivers share: reading a control's
// position as a controller value and moving the control to a value. Runs on
// the syscall thread (ticks and network values) apart from Attach, which the
// drivers' constructors call on the GUI thread. A null control reads as the
// minimum and ignores moves.
#include "JVNet/Core/Types.h"

class cContinuousControllerDriver;
class cUserControl;

namespace UserControlReading
{
// Gives the control its range and the driver's name.
void Attach(cUserControl* control, const char* name, UWORD minimum, UWORD maximum, bool levelType);
UBYTE Touched(const cUserControl* control);
// Level-type encoded.
UWORD Value(const cContinuousControllerDriver& driver, const cUserControl* control);
// Takes the wire form.
void MoveTo(const cContinuousControllerDriver& driver, cUserControl* control, UWORD value);
// What Value gives once MoveTo has put the control at value, worked out from the value: the GUI
// thread may move the control between the move and a read, and that move must not pass for the
// received value. A null control reads as it always does.
UWORD ValueAfterMoveTo(const cContinuousControllerDriver& driver, const cUserControl* control, UWORD value);
void SetRange(cUserControl* control, UWORD minimum, UWORD maximum, bool levelType);

// Where a driver's control was, and its value, when the tick last read it or a received value
// last moved it. A control elsewhere holds a move of its own that no tick has sent yet: that value
// received again before the tick (the engine telling every subscriber of a set that changed
// nothing, an echo of what the tick sent) leaves it, and the tick sends it, where writing over it
// would lose the user's touch. Any other value (a peer's change, a new link's current value) is
// taken, as the switch drivers take theirs (UnsentChange.h). Until the first read or received
// value nothing is known: a control's first value from the network moves it whatever its maker
// set it to, as it always did.
class cKnownPosition
{
public:
    // Value, from one read of the position, which it notes.
    UWORD Read(const cContinuousControllerDriver& driver, const cUserControl* control);
    // MoveTo, unless the control holds a move of its own and the value is the one before it.
    void Receive(const cContinuousControllerDriver& driver, cUserControl* control, UWORD value);

private:
    float mPosition = 0.0f;
    UWORD mValue = 0;
    bool mKnown = false;
};
} // namespace UserControlReading
