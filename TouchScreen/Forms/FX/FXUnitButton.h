#pragma once

// The unit button lives with the FX widgets.
#include "Common/TouchScreen/FXUnits/FXUnitButton.h"
