#pragma once

// The lazy slots moved to the UI managers, beside the holder that keeps most of them; this
// name stays only until the dialog and the holder include the new one.
#include "Common/TouchScreen/UIManagers/Lazy.h"
