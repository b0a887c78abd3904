#pragma once

// The interface lives with the unit button it serves.
#include "Common/TouchScreen/FXUnits/FXUnitParent.h"
