#pragma once

// What the painter-path back ends' tests share: the process's trace recorder, which the test main
// installs as the event logger.
#include "tests/Support/RecordingEventLogger.h"

cRecordingEventLogger& PathBackEndsErrors();
