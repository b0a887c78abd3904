#pragma once

// One tap button's clock, shared by the delay panels that set their times by tapping: the time
// between two presses of the button becomes a delay time when it lies in the accepted range, an
// interval a little too long counting as the longest. The first press after the panel opens, or
// after the button's external controller lets go, only starts the clock; every later press
// measures from the one before it, with no averaging. Also the driver of a global tap button,
// which feeds the console-wide tap tempo instead of the unit's own times. GUI thread.
#include "JVNet/Core/Types.h"

#include <QtGlobal>

class cFXControlUnitBase;
class cJVCCFormat;
class cUserControl;
class cUserControlDriverWrapper;

class cFXTapTimer
{
public:
    // A measured interval this much above the longest time still counts, as the longest.
    static constexpr double kOverLongTolerance = 1.2;
    // The global tap tempo's time in ms.
    static constexpr UWORD kGlobalTapParameter = 0x1000;

    // A press at time (ms since the epoch, as the button reports it). True, with the time to set in
    // value, when the interval since the previous press lies in minimum..maximum after the
    // allowance; false for a first press and for an interval out of range, which only moves the
    // reference time.
    bool Press(qint64 time, UWORD minimum, UWORD maximum, UWORD& value);
    // The next press is a first one again.
    void Disarm() { mArmed = false; }
    bool IsArmed() const { return mArmed; }

    // The driver of a global tap button of panel on control: "AltControl number", in format, over
    // the global tempo's range, linked only by value to the global tap object (the StageBox's
    // "FX Global Tap Tempo"). Null, traced, when the name does not fit.
    static cUserControlDriverWrapper* CreateGlobalTapDriver(const cFXControlUnitBase& panel, cUserControl* control,
                                                            int number, const cJVCCFormat* format);

private:
    bool mArmed = false;
    qint64 mPrevious = 0;
};
