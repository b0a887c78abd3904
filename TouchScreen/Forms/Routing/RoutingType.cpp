#include "TouchScreen/Forms/Routing/RoutingType.h"

// The enumeration's meta object comes with this file's moc.
