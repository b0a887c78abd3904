#include "Common/SceneManager.h"

UWORD gCrossFadeTimeInFrames = 0;
