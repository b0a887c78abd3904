#pragma once

// The project's helpers that derive switch looks from the up images of a set,
// and the words shown for a channel-strip type. GUI thread.
// Also the default colour of a strip type, the strip that a patch source or
// target belongs to (read from the stage-box discovery object), the names of
// the user permissions and soft-key functions, the screen colour of an LED
// colour (the theme's) and the hash of a typed password. No state of their
// own; the permission and soft-key names and the hash may be asked on any thread.
#include "Common/SoftSettings/SoftKeyTypes.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"

#include <QColor>
#include <QImage>
#include <QString>

class cSwitchImages;

// A text already translated for display.
using QStringTr = QString;

class cProjectUIUtility
{
public:
    cProjectUIUtility() = delete;

    // A pressed look: the up image moved right and down by half of what factor would shrink it,
    // unscaled, its far edges cut off. Any thread.
    static QImage CreateDownFromUp(QImage up, float factor);
    // A disabled look: the up image with a dark veil over wherever it has coverage. Any thread.
    static QImage CreateDisabledFromUp(const QImage& up);
    // The down image of every state, made from its up image by CreateDownFromUp.
    static void SetDownPixmapsFromUpPixmaps(cSwitchImages* images, float factor);
    // The disabled image of every state, made from its up image by CreateDisabledFromUp.
    static void SetDisabledPixmapsFromUpPixmaps(cSwitchImages* images);

    // The translated full name of a strip type ("Input", "Group", ...); with prefix a type that has
    // one leads with "Mono" or "Stereo". "Unused" for a type without strips.
    static QString GetChannelTypeFullName(eChannelStripType type, bool prefix);
    static QString GetChannelTypeFullMonoPrefix();
    static QString GetChannelTypeFullStereoPrefix();
    // The translated short name of a strip type ("Ip", "Grp", ...); with stereoPrefix a stereo mix
    // type leads with the short stereo prefix. Empty for a type without strips.
    static QString GetChannelTypeShortName(eChannelStripType type, bool stereoPrefix);
    // "Left" or "Right" for a side of a stereo channel, empty for a mono one.
    static QString GetStereoSideSuffix(bool stereo, bool left);
    // Off for a type without strips.
    static eRGBLEDColours GetChannelStripDefaultColour(eChannelStripType type);

    // The strip that feeds a source, or that a target feeds; (none, 0) for any other point.
    static sChannelStripKey GetChannelStripKeyForAudioSource(const sAudioSource& source);
    static sChannelStripKey GetChannelStripKeyForAudioTarget(const sAudioTarget& target);
    // Whether the current configuration has the strip; strips outside the mix buses always exist.
    static bool IsChannelStripKeyInCurrentConfig(sChannelStripKey key);
    // What the three above read: a copy of the stage-box discovery object's configuration, taken
    // under that object's lock, so that a configuration arriving meanwhile is never half seen.
    // No buses while there is no stage-box discovery object. GUI thread, where the object is replaced.
    static sMixerConfigurationSettings GetCurrentMixerConfiguration();

    // Translated afresh at each call; empty, with a trace, for a value that is no permission or
    // function.
    static QStringTr GetUserPermissionName(nPermissions::eUserPermissions permission);
    // Lines separated by line breaks.
    static QStringTr GetUserPermissionDescription(nPermissions::eUserPermissions permission);
    static QStringTr GetSoftkeyFunctionName(nSoftKey::eFunction function);

    // The theme's LED colour, off for any value past white; the reference follows the theme.
    // Without a theme, a black that nothing changes, after a trace.
    static const QColor& GetQColour(eRGBLEDColours colour);
    // The linear-light share (0 to 1) of a colour channel of 0 to 255.
    static double GetLuminancePartial(double channel);
    // The relative luminance, from 0 for black to 1 for white; alpha is ignored.
    static double GetLuminance(const QColor& colour);
    // The sonogram's colour for a level from 0 (black) through purple, blue, cyan, green and yellow
    // to 1 (red); outside that range the end colours.
    static QColor GetSonogramColour(double x);
    // Above 1 only when first is the lighter colour.
    static double GetContrastRatio(const QColor& first, const QColor& second);
    // The hash under which a typed password is kept and compared. False, with a trace and hash
    // untouched, for a password of more than 16 bytes in the local encoding.
    static bool EncryptPassword(const QString& password, ULONG& hash);
    // "USB Rec L", "USB Rec R", "USB Play L", and "USB Play R" for every other point.
    static QString GetUSBPlayRecDescription(int point);

    // "St", which a stereo mix type's short name takes.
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
