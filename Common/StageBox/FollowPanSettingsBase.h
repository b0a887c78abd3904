#pragma once

// What the engine's follow-pan settings and their copies share: the list of
// stereo send buses whose send pans follow each channel's main pan, and its
// message form. Each object keeps its own list and works on it on the syscall
// thread; the base holds no list of its own.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <vector>

class cJVNetMessage;

// One stereo aux, stereo FX send or stereo matrix bus and how its send pans follow.
struct sFollowPanSetting
{
    sChannelStripKey mChannelStripKey;
    bool mFollow = false;
    // The followed pan is mirrored.
    bool mInvert = false;
};

class cFollowPanSettingsBase : public cNetObject
{
public:
    typedef std::vector<sFollowPanSetting> containerType;

    static constexpr UWORD kBytesPerSetting = 4;

    cFollowPanSettingsBase(const char* name, UWORD numberOfParameters);

    // Four bytes an entry: strip type, number, follow, invert.
    static void PackJVNetMessage(cJVNetMessage& message, const containerType& settings);
    // A length that is not a multiple of four is refused and leaves the list as
    // it was; entries of type 0 are dropped, of an unknown type traced and dropped.
    static bool UnpackJVNetMessage(containerType& settings, const cJVNetMessage& message);
};
