#pragma once

// The FX DSP program images the FX engine loads into an FX unit: 50 images
// of one channel's 1024 program words, each a run of instruction words
// followed by zero words, paired by program type for sub-channels 0 and 1.
// Pairs share images (the reverbs, type 1, the short option-off program), so
// pointers, not copies, are handed out. Built once, on first use, and never
// changed: readable from any thread.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAControlBus.h"

namespace nFXProgramImages
{
constexpr UWORD kImageWords = 1024;
constexpr UBYTE kNumberOfImages = 50;
constexpr UBYTE kNumberOfProgramTypes = 28;
constexpr UBYTE kMemoryScrubProgramType = 25;
constexpr UBYTE kIntermediateScrubProgramType = 26;

struct sImagePair
{
    const FPGAControlBus::sDataWord* mSubChannel0;
    const FPGAControlBus::sDataWord* mSubChannel1;
};

// The pair of a program type; option false gives types 10 and 20 the short program. A type
// above 27 gets type 0's pair (the loader reports it).
sImagePair GetImagePair(UBYTE programType, bool option);
sImagePair GetMemoryScrubPair();
sImagePair GetIntermediateScrubPair();

// Image n (0-49) of the set, and the length of its instruction run.
const FPGAControlBus::sDataWord* GetImage(UBYTE image);
UWORD GetRunLength(UBYTE image);
} // namespace nFXProgramImages
