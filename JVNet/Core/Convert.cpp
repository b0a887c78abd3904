#include "JVNet/Core/Convert.h"

#include "JVNet/Core/Trace.h"

// Booleans travel as one byte; a reader takes any non-zero byte as true so
// that a peer which sets other bits still switches the setting on, but says
// so, because such a byte usually means the payload's layout is misread.

UBYTE BoolToUBYTE(bool value)
{
    return value ? 1 : 0;
}

bool UBYTEToBool(UBYTE value)
{
    if (value == 0)
    {
        return false;
    }
    if (value == 1)
    {
        return true;
    }

    DEBUG_ERR_TRACE("Bad conversion to boolean for UBYTE with value 0x%X", static_cast<unsigned>(value));
    return true;
}

SWORD UWORDToGain(UWORD value)
{
    if (value == 0)
    {
        return kGainOff;
    }
    return static_cast<SWORD>(static_cast<int>(value) - 0x8000);
}

UWORD GainToUWORD(SWORD gain)
{
    if (gain == kGainOff)
    {
        return 0;
    }
    return static_cast<UWORD>(static_cast<int>(gain) + 0x8000);
}
