#pragma once

// The surface's manager of one IP controller: the controller manager with the
// display prefix "Surface", the surface's shared assignment helpers and
// factories, and the surface's metering repeater. It hears of FX short send
// and return changes through the helpers. Made and deleted by the surface's
// holder under the message-poll lock; syscall thread.
#include "Common/SoftControls/IPCtlrManager.h"

class cIPCtlrSoftControlFactory;
class cNonVolatileStorageManager;
class cSoftControlAssignmentHelpers;
class cSoftSettingFactoryBase;

class cIPCtlrSurfaceManager : public cIPCtlrManager
{
public:
    static constexpr const char* kPrefix = "Surface";
    static constexpr const char* kMeteringRepeaterName = "Metering Repeater";

    // The helpers and factories are the holder's and outlive the manager; helpers may be null.
    cIPCtlrSurfaceManager(const char* name, eIPControllerManagerType managerType, UWORD index, bool inhibit,
                          cNonVolatileStorageManager& storage, UWORD numberOfParameters,
                          cSoftControlAssignmentHelpers* helpers, cIPCtlrSoftControlFactory* controlFactory,
                          const cSoftSettingFactoryBase* settingFactory, const char* enginePrefix = "");
    ~cIPCtlrSurfaceManager() override;

    const char* GetMeteringRepeaterName() const override { return kMeteringRepeaterName; }
};
