#pragma once

// The firmware images carried for expanders. The images here are
// placeholders of the carried sizes, made on first use from a seed per
// image; each row records the digest of its image as it was built, and an
// update writes only an image that still has that digest. Any thread: an
// image is made once under a static's guard and only read afterwards.
#include "Common/KessrinDeviceManager.h"
#include "JVNet/Core/Types.h"

namespace nKessrinFirmware
{
const UBYTE* KQ32Image();
const UBYTE* KQ1608Image();
const UBYTE* KQ1604Image();
const UBYTE* KQ012Image();
const UBYTE* KQHubImage();
const UBYTE* OW2412Image();
const UBYTE* PZ4816Image();
const UBYTE* KQ1608LEImage();
const UBYTE* KQ88LEImage();

// 64-bit FNV-1a of size bytes.
ULONGLONG Digest(const UBYTE* bytes, ULONG size);
// True when the row's image has the digest recorded for it.
bool MatchesRecordedDigest(const sAudioRackFirmware& row);
} // namespace nKessrinFirmware
