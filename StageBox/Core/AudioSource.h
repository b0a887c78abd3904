#pragma once

// The patchable-source type lives with the patch-bay queries that the surface shares.
#include "Common/StageBox/AudioSource.h"
