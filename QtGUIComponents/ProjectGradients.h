#pragma once

// The product's named gradient fills, shared by the painters: each function
// gives the same fill for the life of the program, built on its first call
// (thread-safe). Any thread.
#include "QtGUIComponents/FillStyle.h"

class cProjectGradients
{
public:
    static const sFillStyle& FS_SilverGradent();
    static const sFillStyle& FS_Grey_Blue();
    static const sFillStyle& FS_Outset();
    static const sFillStyle& FS_Inset();
    static const sFillStyle& FS_ButtonGreyOutline();
    static const sFillStyle& FS_KeyboardButton();
    static const sFillStyle& FS_YellowRotary();
    static const sFillStyle& FS_RedRotary();
    static const sFillStyle& FS_GreenRotary();
    static const sFillStyle& FS_WhiteRotary();
    static const sFillStyle& FS_BlueRotary();
    static const sFillStyle& FS_MagentaRotary();
    static const sFillStyle& FS_CyanRotary();
};
