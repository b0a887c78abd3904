#pragma once

// The dynamics image catalogue moved beside the dynamics widgets; this name stays for the forms
// that still include it here.
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"
