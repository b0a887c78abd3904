#pragma once

// The project's helpers that derive switch looks from the up images of a set,
// and the words shown for a channel-strip type. GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QString>

class cSwitchImages;

class cProjectUIUtility
{
public:
    cProjectUIUtility() = delete;

    // The down image of every state: the up image shrunk by factor, centred.
    static void SetDownPixmapsFromUpPixmaps(cSwitchImages* images, float factor);
    // The disabled image of every state: the up image greyed and dimmed.
    static void SetDisabledPixmapsFromUpPixmaps(cSwitchImages* images);

    // The translated short name of a strip type ("Ip", "Grp", ...); with stereoPrefix a stereo mix
    // type leads with the short stereo prefix. Empty for a type without strips.
    static QString GetChannelTypeShortName(eChannelStripType type, bool stereoPrefix);
    static QString GetChannelTypeShortStereoPrefix();

    // Tables of choices that stepping controls show, the tracking of the configurations behind the
    // input and main tables, and the main-mix descriptions. Init makes the records and CleanUp frees
    // them (GUI thread, from the UI manager holder); every getter is null outside them. The values
    // and texts live in static arrays that outlive the records, read on the GUI thread only: the
    // configuration operations compute on their own thread and write the arrays on the GUI thread.
    static void Init();
    static void CleanUp();
    // Syscall thread (any thread): the input or mixer configuration, copied from the stage-box
    // discovery object under its lock, gives new texts; they reach the arrays queued on the GUI
    // thread (at once when called there), ahead of anything queued there afterwards. No record and no
    // count changes, so a bound control shows the new texts at its next redraw.
    static void InputConfigurationChanged();
    static void MixerConfigurationChanged();
    static void MixerConfigurationChanged(const sMixerConfigurationSettings& configuration);

    // Its `struct` declares the table type of Widgets/UserControlDataRepresenter.h for all of them.
    static const struct sRepresentedData* GetDefaultRepresentedData();
    static const sRepresentedData* GetStereoRepresentedData();
    static const sRepresentedData* GetExpStereoRepresentedData();
    static const sRepresentedData* GetFXUnitRepresentedData();
    static const sRepresentedData* GetFXUnitInputRepresentedData();
    static const sRepresentedData* GetFXUnitOutputRepresentedData();
    static const sRepresentedData* GetFXUnitOutputStereoRepresentedData();
    static const sRepresentedData* GetDynamicsUnitMonoRepresentedData();
    static const sRepresentedData* GetDynamicsUnitStereoRepresentedData();
    static const sRepresentedData* GetMuteGroupChannelRepresentedData();
    static const sRepresentedData* GetPEQWidthRepresentedData();
    static const sRepresentedData* GetEmbeddedPatchRecallDelayRepresentedData();
    static const sRepresentedData* GetCompressorStandardRatioRepresentedData();
    static const sRepresentedData* GetCompressor16TRatioRepresentedData();
    static const sRepresentedData* GetCompressor16TVURatioRepresentedData();
    static const sRepresentedData* GetCompressorOptoRatioRepresentedData();
    static const sRepresentedData* GetCompressorBusRatioRepresentedData();
    static const sRepresentedData* GetCompressorBusAttackRepresentedData();
    static const sRepresentedData* GetCompressorBusReleaseRepresentedData();
    static const sRepresentedData* GetStereoWidthRepresentedData();
    static const sRepresentedData* GetSceneNumberRepresentedData();
    static const sRepresentedData* GetMIDIChannelRepresentedData();
    static const sRepresentedData* GetZoneNumberRepresentedData();
    static const sRepresentedData* GetAMMNumberRepersentedData();
    static const sRepresentedData* GetMonoInputRepresentedData();
    static const sRepresentedData* GetMonoMainRepresentedData();
    // The strips of a type: inputs and mains follow the configurations; null for the PAFL types
    // and, with a trace, for a type outside 0 to 17.
    static const sRepresentedData* GetRepresentedData(eChannelStripType type);
    // By the compressor models' numbering (engine and surface alike): 2 opto, 3 16T, 4 16T VU; every
    // other model has the standard ratios.
    static const sRepresentedData* GetCompressorRatioRepresentedData(int compressType);
    // 0, with a trace, for a type from the PAFL ones up.
    static UBYTE GetMaximumNumberOfChannelStripType(eChannelStripType type);
    // The translated "L" or "R" of a stereo channel's side; empty for a mono one.
    static QString GetStereoSideShortSuffix(bool stereo, bool left);
    // Main bus 0 to 5: the bus alone ("Main (L)") or the channel it belongs to ("Main (LR)");
    // "Unknown Main", with a trace, for another bus.
    static QString GetMainChannelAudioDescription(UBYTE mainBus);
    static QString GetMainChannelTypeDescription(UBYTE mainBus);
};
