#pragma once

// Reading a pan message, shared by the mixers whose channels pan into the mix
// buses: a failure is traced with the mixer's name and leaves the outputs alone
// except frames.
#include "JVNet/Core/Types.h"

class cJVNetMessage;

namespace nMixerPanMessages
{
// The target position and glide frames: one word, or the current position, target and frames words.
bool ReadPanMessage(const cJVNetMessage& message, const char* name, UBYTE& position, UWORD& frames);
// A position on the pan tables.
bool ReadPosition(const cJVNetMessage& message, const char* name, UWORD value, UBYTE& position);
} // namespace nMixerPanMessages
