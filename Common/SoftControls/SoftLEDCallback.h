#pragma once

// How a soft control lights its key: the key's owner (the surface soft-key
// manager, an IP-controller or GPIO manager) implements it and is called on
// the syscall thread; colour RGB_LED_OFF switches the LED off.
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/Types.h"

class cSoftLEDCallback
{
public:
    virtual ~cSoftLEDCallback() = default;
    virtual void SetLEDState(UWORD index, eRGBLEDColours colour) = 0;
};
