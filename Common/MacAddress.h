#pragma once

// A card's Ethernet address as six octets in order, first octet first.
#include "JVNet/Core/Types.h"

struct cMacAddress
{
    UBYTE mOctets[6] = {};
};
