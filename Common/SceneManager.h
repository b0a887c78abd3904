#pragma once

// The scene manager is still to come. Until it does, this holds what the engine
// already shares with it: the cross-fade length of the last scene recall, which
// the mixers' gain and pan cross-fades read.
#include "JVNet/Core/Types.h"

// Frames of 20 ms over which a recalled scene's levels and pans move; 0 means
// at once. A scene recall sets it, a scene-store update sets it to 0. Read and
// written on the syscall thread only.
extern UWORD gCrossFadeTimeInFrames;
