// The routing page's editable copy of the follow-main-pan settings.
#include "TouchScreen/Forms/Routing/RoutingFormBackend.h"

void cRoutingFormBackend::ConstructFollowPan()
{
}

void cRoutingFormBackend::RepopulateFollowPanSettings()
{
}
