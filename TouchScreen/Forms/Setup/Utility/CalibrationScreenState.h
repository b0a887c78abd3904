#pragma once

// The calibration page's screens, known to QML as CalibrationScreenState.
#include <QObject>

namespace nCalibrationScreenState
{
Q_NAMESPACE
enum eState : int
{
    HOME = 0,
    CHOOSE_BANK = 1,
    CHOOSE_MODE = 2,
    EXIT_OPTIONS = 3,
    SELECT_FADER = 4,
    TOUCH_CAL_P1 = 5,
    TOUCH_CAL_P2 = 6,
    SET_TOUCH_CAL = 7,
    ALIGNMENT_CAL = 8,
    PID_PWM_CAL = 9,
    NUMBER_OF_SCREEN_STATES = 10,
};
Q_ENUM_NS(eState)
} // namespace nCalibrationScreenState
