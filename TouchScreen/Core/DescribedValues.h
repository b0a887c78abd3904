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
    {PLAYBACK_MODE_PLAY_SINGLE, "Play Single"},
    {PLAYBACK_MODE_PLAY_ALL, "Play All"},
    {PLAYBACK_MODE_REPEAT_SINGLE, "Repeat Single"},
    {PLAYBACK_MODE_REPEAT_ALL, "Repeat All"},
};

inline constexpr sDescribedValue<cTalkbackSettingsBackend::eSourceSelection> TALKBACK_SOURCE_SELECTION_DESCRIPTIONS[] = {
    {cTalkbackSettingsBackend::UNASSIGN_SELECTION, "Unassigned"},
    {cTalkbackSettingsBackend::LOCAL_INPUT_SOCKET_SELECTION, "Local Input"},
    {cTalkbackSettingsBackend::USB_SELECTION, "USB"},
    {cTalkbackSettingsBackend::PZ_SELECTION, "Ulvrin"},
    {cTalkbackSettingsBackend::IO_PORT_1_SELECTION, "IO Port 1"},
    {cTalkbackSettingsBackend::IO_PORT_2_SELECTION, "IO Port 2"},
    {cTalkbackSettingsBackend::RACK_FX_SELECTION, "Rack FX"},
};

inline constexpr sDescribedValue<eClockSource> CLOCK_SOURCE_DESCRIPTIONS[] = {
    {CLOCK_SOURCE_INTERNAL, "Internal (96kHz)"},
    {CLOCK_SOURCE_IO_PORT_1, "I/O Port 1"},
    {CLOCK_SOURCE_IO_PORT_2, "I/O Port 2"},
    {CLOCK_SOURCE_BNC, "Ext BNC (96kHz only)"},
    {CLOCK_SOURCE_ULVRIN_PORT, "Ulvrin"},
};

inline constexpr sDescribedValue<eWordClockOut> WORD_CLOCK_OUT_DESCRIPTIONS[] = {
    {WORD_CLOCK_OUT_OFF, "Off"},
    {WORD_CLOCK_OUT_44K1, "44.1kHz"},
    {WORD_CLOCK_OUT_48K, "48kHz"},
    {WORD_CLOCK_OUT_96K, "96kHz"},
};

inline constexpr sDescribedValue<eAESSampleRate> AES_SAMPLE_RATE_DESCRIPTIONS[] = {
    {AES_SAMPLE_RATE_44K1_SRC, "44.1kHz (SRC Enabled)"},
    {AES_SAMPLE_RATE_48K_SRC, "48kHz (SRC Enabled)"},
    {AES_SAMPLE_RATE_96K_BYPASS, "96kHz (SRC Bypass)"},
};

// "L C R +" (6) is defined before "5.1 Surround" (5).
inline constexpr sDescribedValue<nMixerConfig::eMainMixMode> MAIN_MIX_MODE_DESCRIPTIONS[] = {
    {nMixerConfig::NONE, "None"},
    {nMixerConfig::LR, "LR"},
    {nMixerConfig::LRM_SUM, "LR+MSum"},
    {nMixerConfig::LRM, "LR+M"},
    {nMixerConfig::LCR, "L C R"},
    {nMixerConfig::LCR_PLUS, "L C R +"},
    {nMixerConfig::SURR_5P1, "5.1 Surround"},
};
