#include "Surface/Core/Strips/StripUnusedChannel.h"

cStripUnusedChannel::cStripUnusedChannel(const char* name, UWORD parameters, sChannelStripKey key,
                                         cBankSwitcherManager* manager, const sStripEngine& engine)
    : cChannelStripControl(name, parameters, false, key, manager, engine)
{
}
