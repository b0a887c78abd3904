#include "Common/TouchScreenMeteringRepeater.h"

cTouchScreenMeteringRepeater::cTouchScreenMeteringRepeater(const char* name, cNonVolatileStorageManager& storage)
    : cMeteringRepeater(name, &storage, kNumberOfParameters)
{
}

cTouchScreenMeteringRepeater::~cTouchScreenMeteringRepeater() = default;
