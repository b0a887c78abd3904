#include "TouchScreen/Forms/Setup/SetupAssignStripTypes.h"

#include <QtGlobal>

// Outside the namespace: the resource initialiser is a global function.
static void LoadSetupAssignPages()
{
    Q_INIT_RESOURCE(talkbackpages);
    Q_INIT_RESOURCE(siggenpages);
}

namespace nSetupAssign
{
void EnsurePageResources()
{
    static const bool loaded = [] {
        LoadSetupAssignPages();
        return true;
    }();
    Q_UNUSED(loaded);
}
} // namespace nSetupAssign
