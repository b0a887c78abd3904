#pragma once

// The object list model lives in the widget library, which the tab model needs it in; this path
// stays for the touch screen's users.
#include "QtGUIComponents/QQmlObjectListModel.h"
