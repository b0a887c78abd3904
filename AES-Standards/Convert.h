#pragma once

// The boolean byte of message payloads lives with the messages, in the layer
// below, which reads it itself; this header keeps its name for the layers
// above.
#include "JVNet/Core/Convert.h"
