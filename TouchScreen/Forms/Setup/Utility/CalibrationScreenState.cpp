#include "TouchScreen/Forms/Setup/Utility/CalibrationScreenState.h"

// The enumeration's meta-object is made here, beside its header.
