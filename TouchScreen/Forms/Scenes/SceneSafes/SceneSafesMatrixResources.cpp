#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesMatrixResources.h"

#include <QtGlobal>

// Outside any namespace: the resources' initialisers are global functions.
void InitialiseSceneSafesMatrixResources()
{
    static const bool initialised = [] {
        Q_INIT_RESOURCE(scenesafesgrid);
        Q_INIT_RESOURCE(scenesafesmatrix);
        return true;
    }();
    Q_UNUSED(initialised);
}
