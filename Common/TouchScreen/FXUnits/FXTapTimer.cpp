/*
 * Turns the gaps between button presses into delay times, and builds the driver for buttons that
 * set the console's tempo instead. Press keeps the clock's state per button; the driver factory is
 * static and uses none of it.
 */
#include "Common/TouchScreen/FXUnits/FXTapTimer.h"

#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include <string>

bool cFXTapTimer::Press(qint64 time, UWORD minimum, UWORD maximum, UWORD& value)
{
    if (!mArmed)
    {
        mArmed = true;
        mPrevious = time;
        return false;
    }
    // 64-bit: presses minutes apart, or a clock set back, only fall outside the range.
    qint64 interval = time - mPrevious;
    // Moved before the range checks, so a rejected press still starts the next interval. With a
    // range of 10 to 1000, presses at 5000, 5500, 6650 and 7900 give no value, 500, 1000 (1150 is
    // within the 1200 allowance) and no value.
    mPrevious = time;
    if (interval > qint64(maximum) && double(interval) <= double(maximum) * kOverLongTolerance)
    {
        interval = maximum;
    }
    if (interval < qint64(minimum) || interval > qint64(maximum))
    {
        return false;
    }
    // The cast can't overflow, as interval is at most maximum here. On every false return value is
    // left untouched.
    value = UWORD(interval);
    return true;
}

cUserControlDriverWrapper* cFXTapTimer::CreateGlobalTapDriver(const cFXControlUnitBase& panel, cUserControl* control,
                                                              int number, const cJVCCFormat* format)
{
    char name[cFXControlUnitBase::kNameLength];
    if (!panel.FormatDriverName(name, "AltControl", number))
    {
        return nullptr;
    }
    auto* const driver = new cUserControlDriverWrapper(format, control, name, cFXTapUtility::GetGlobalMsMin(),
                                                       cFXTapUtility::GetGlobalMsMax(), false,
                                                       panel.GetExternalControllerManager(), cUserControl::DELTA);
    // Not through the screen's prefix: there is one tempo for the whole console.
    const std::string global = cUIManagerHolder::GetStageBoxPrefix() + "FX Global Tap Tempo";
    driver->Link(global.c_str(), kGlobalTapParameter, 0, true);
    return driver;
}
