#pragma once

// The kinds of unit the controller simulator can stand in for, numbered as the units report
// themselves; the numbers between them are kinds it does not simulate.
enum eIPControllerType : int
{
    IP_CONTROLLER_TYPE_CY6 = 1,
    IP_CONTROLLER_TYPE_CY8 = 2,
    IP_CONTROLLER_TYPE_CY1 = 5,
    IP_CONTROLLER_TYPE_CYG8 = 7,
};
