#pragma once

// The engine settings that the setup pages offer as lists of English texts,
// each value with its description. A page builds its list from the values it
// wants, in its own order, and may leave some out (the audio-sync page shows
// the external word clock second; the mixer-configuration page leaves out
// "5.1 Surround"). The metering pick-off points are in
// Common/PickOffPointDescriptions.h, below the meter table that names by
// them. Constant data built at compile time, one copy in the program; any
// thread.
#include "Common/Misc/DescribedValue.h"
#include "Common/PlaybackMessages.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "StageBox/Core/AESConfigurator.h"
#include "StageBox/Core/ClockSourceSelector.h"
#include "StageBox/Core/WordClockOutSelector.h"
#include "TouchScreen/Forms/Setup/Talkback/TalkbackSettingsBackend.h"

inline constexpr sDescribedValue<eUSBAudioPlaybackMode> USB_AUDIO_PLAYBACK_MODE_DESCRIPTIONS[] = {
    {PLAYBACK_MODE_PLAY_SINGLE, QLatin1String("Play Single")},
    {PLAYBACK_MODE_PLAY_ALL, QLatin1String("Play All")},
    {PLAYBACK_MODE_REPEAT_SINGLE, QLatin1String("Repeat Single")},
    {PLAYBACK_MODE_REPEAT_ALL, QLatin1String("Repeat All")},
};

inline constexpr sDescribedValue<cTalkbackSettingsBackend::eSourceSelection> TALKBACK_SOURCE_SELECTION_DESCRIPTIONS[] = {
    {cTalkbackSettingsBackend::UNASSIGN_SELECTION, QLatin1String("Unassigned")},
    {cTalkbackSettingsBackend::LOCAL_INPUT_SOCKET_SELECTION, QLatin1String("Local Input")},
    {cTalkbackSettingsBackend::USB_SELECTION, QLatin1String("USB")},
    {cTalkbackSettingsBackend::PZ_SELECTION, QLatin1String("Ulvrin")},
    {cTalkbackSettingsBackend::IO_PORT_1_SELECTION, QLatin1String("IO Port 1")},
    {cTalkbackSettingsBackend::IO_PORT_2_SELECTION, QLatin1String("IO Port 2")},
    {cTalkbackSettingsBackend::RACK_FX_SELECTION, QLatin1String("Rack FX")},
};

inline constexpr sDescribedValue<eClockSource> CLOCK_SOURCE_DESCRIPTIONS[] = {
    {CLOCK_SOURCE_INTERNAL, QLatin1String("Internal (96kHz)")},
    {CLOCK_SOURCE_IO_PORT_1, QLatin1String("I/O Port 1")},
    {CLOCK_SOURCE_IO_PORT_2, QLatin1String("I/O Port 2")},
    {CLOCK_SOURCE_BNC, QLatin1String("Ext BNC (96kHz only)")},
    {CLOCK_SOURCE_ULVRIN_PORT, QLatin1String("Ulvrin")},
};

inline constexpr sDescribedValue<eWordClockOut> WORD_CLOCK_OUT_DESCRIPTIONS[] = {
    {WORD_CLOCK_OUT_OFF, QLatin1String("Off")},
    {WORD_CLOCK_OUT_44K1, QLatin1String("44.1kHz")},
    {WORD_CLOCK_OUT_48K, QLatin1String("48kHz")},
    {WORD_CLOCK_OUT_96K, QLatin1String("96kHz")},
};

inline constexpr sDescribedValue<eAESSampleRate> AES_SAMPLE_RATE_DESCRIPTIONS[] = {
    {AES_SAMPLE_RATE_44K1_SRC, QLatin1String("44.1kHz (SRC Enabled)")},
    {AES_SAMPLE_RATE_48K_SRC, QLatin1String("48kHz (SRC Enabled)")},
    {AES_SAMPLE_RATE_96K_BYPASS, QLatin1String("96kHz (SRC Bypass)")},
};

// "L C R +" (6) is defined before "5.1 Surround" (5).
inline constexpr sDescribedValue<nMixerConfig::eMainMixMode> MAIN_MIX_MODE_DESCRIPTIONS[] = {
    {nMixerConfig::NONE, QLatin1String("None")},
    {nMixerConfig::LR, QLatin1String("LR")},
    {nMixerConfig::LRM_SUM, QLatin1String("LR+MSum")},
    {nMixerConfig::LRM, QLatin1String("LR+M")},
    {nMixerConfig::LCR, QLatin1String("L C R")},
    {nMixerConfig::LCR_PLUS, QLatin1String("L C R +")},
    {nMixerConfig::SURR_5P1, QLatin1String("5.1 Surround")},
};
