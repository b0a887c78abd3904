#include "StageBox/Core/FXGlobalTapTempo.h"

cFXGlobalTapTempo::cFXGlobalTapTempo(cFPGAMonitorProc* monitorProcessor, const char* name,
                                     cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, false, false), mMonitorProcessor(monitorProcessor)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStored.Get<STORED_MS>().Write(kDefaultGlobalMs);
        mStored.Get<STORED_SWITCH>() = 0;
        mStored.WriteGuards();
    }
}

cFXGlobalTapTempo::~cFXGlobalTapTempo()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
