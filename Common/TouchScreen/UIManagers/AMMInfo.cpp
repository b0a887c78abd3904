/*
 * Stores the bypass flag, then signals it, only on a change.
 */
#include "Common/TouchScreen/UIManagers/AMMInfo.h"

void cAMMInfo::setBypass(bool Bypass)
{
    if (Bypass != mBypass)
    {
        mBypass = Bypass;
        emit bypassChanged(Bypass);
    }
}
