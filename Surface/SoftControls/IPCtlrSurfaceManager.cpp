/*
 * Sets up the manager in a fixed order, with helpers and factories first, then the layers and then
 * the controls, and takes it down starting with the controls.
 */
#include "Surface/SoftControls/IPCtlrSurfaceManager.h"

#include "Common/SoftControls/SoftControlAssignmentHelpers.h"

cIPCtlrSurfaceManager::cIPCtlrSurfaceManager(const char* name, eIPControllerManagerType managerType, UWORD index,
                                             bool inhibit, cNonVolatileStorageManager& storage,
                                             UWORD numberOfParameters, cSoftControlAssignmentHelpers* helpers,
                                             cIPCtlrSoftControlFactory* controlFactory,
                                             const cSoftSettingFactoryBase* settingFactory, const char* enginePrefix)
    : cIPCtlrManager(name, kPrefix, enginePrefix, managerType, index, inhibit, storage, numberOfParameters)
{
    SetHelpersAndFactories(helpers, controlFactory, settingFactory);
    if (helpers != nullptr)
    {
        helpers->AddShortFXListener(this);
    }
    SetupLayers(storage);
    InitSoftControls();
    InitSoftContinuousControllers();
}

cIPCtlrSurfaceManager::~cIPCtlrSurfaceManager()
{
    // The controls go first, while the manager is still a listener of the helpers and still
    // registered.
    DeleteSoftControls();
    // Mirrors the test in the constructor: without helpers no listener was added.
    if (GetAssignmentHelpers() != nullptr)
    {
        GetAssignmentHelpers()->RemoveShortFXListener(this);
    }
    Unregister();
}
