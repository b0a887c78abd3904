/*
 * Keeps the FX rack's per-unit controls linked to the engine parameters that each unit's patch
 * points at. Every unit has four lists of issued commands: send, return, current mix and
 * insert-in. The Create methods read the patch and configuration afresh through the callbacks in
 * mWorld, fill a list and issue it; RemoveLinks replays a list as removals and empties it. The
 * change handlers pair the two, removing before creating, for just the lists that depend on what
 * changed. Only the surface PAFL and the current mix are remembered between calls.
 */
#include "TouchScreen/Forms/FX/FXRackLinks.h"

#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

namespace
{
// Mix-output and mix insert-send kinds share the order of these strip types.
constexpr eChannelStripType kMixSourceStrips[] = {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, MONO_AUX_CHANNEL,
                                                  STEREO_AUX_CHANNEL, MAIN_CHANNEL,         MONO_MATRIX_CHANNEL,
                                                  STEREO_MATRIX_CHANNEL};

// Mix-channel input targets 20 to 29; right-hand sides get no links (NO_CHANNEL).
constexpr eChannelStripType kMixTargetStrips[] = {MONO_GROUP_CHANNEL,  STEREO_GROUP_CHANNEL, NO_CHANNEL,
                                                  MONO_AUX_CHANNEL,    STEREO_AUX_CHANNEL,   NO_CHANNEL,
                                                  MAIN_CHANNEL,        MONO_MATRIX_CHANNEL,  STEREO_MATRIX_CHANNEL,
                                                  NO_CHANNEL};

// The kind minus the first of its range is used directly as an index into kMixSourceStrips, so
// both ranges must stay consecutive, seven long and in the table's order.
constexpr UBYTE kFirstMixOutput = SOURCE_MONO_GROUP;
constexpr UBYTE kLastMixOutput = SOURCE_STEREO_MATRIX;
constexpr UBYTE kFirstMixInsertSend = SOURCE_MONO_GROUP_INSERT_SEND;
constexpr UBYTE kLastMixInsertSend = SOURCE_STEREO_MATRIX_INSERT_SEND;
constexpr UBYTE kTargetInputChannel = 5;
constexpr UBYTE kTargetFXReturn = 9;
constexpr UBYTE kFirstMixTarget = 20;
constexpr UBYTE kLastMixTarget = 29;

// Kind 23 gives index 3, a mono aux. A right-hand side such as 22, or a kind outside 20 to 29,
// gives NO_CHANNEL, and the callers go on to test the FX return and input kinds.
eChannelStripType MixTargetStrip(UBYTE kind)
{
    return kind >= kFirstMixTarget && kind <= kLastMixTarget ? kMixTargetStrips[kind - kFirstMixTarget] : NO_CHANNEL;
}

// The mono and stereo group entries of kMixTargetStrips.
bool IsGroupTarget(UBYTE kind)
{
    return kind == 20 || kind == 21;
}

// Taking the array by reference keeps its real size for sizeof. A path as long as the field is
// refused too, since the terminator needs a byte, and the field is then left as it was.
bool CopyPath(char (&field)[sParameterLinkingCommand::kPathLength], const std::string& path)
{
    if (path.size() >= sizeof(field))
    {
        DEBUG_ERR_TRACE("Link path too long (%zu characters): %.40s...", path.size(), path.c_str());
        return false;
    }
    std::memcpy(field, path.c_str(), path.size() + 1);
    return true;
}
} // namespace

// The default issuer looks up the system builder on each call, so the object may be made before
// the builder exists. No links are made here; that starts with CreateAll.
cFXRackLinks::cFXRackLinks(sWorld world)
    : mWorld(std::move(world)),
      mIssuer([](const sParameterLinkingCommand& command, bool bidirectional) {
          return gSystemBuilder != nullptr && gSystemBuilder->AddLinkCommandToList(command, bidirectional);
      })
{
    // One missing callback turns off all link creation, because the Create methods call them
    // without further checks.
    mComplete = mWorld.mEnginePrefix && mWorld.mMixerConfiguration && mWorld.mInputConfiguration &&
                mWorld.mUnitPatch && mWorld.mDriverName;
    if (!mComplete)
        DEBUG_ERR_TRACE("FX rack links made without all of their sources: no links will be made");
}

// Called first by each Create method; the range test protects the index into mUnits.
bool cFXRackLinks::CanCreate(UBYTE unit) const
{
    if (unit >= kNumberOfUnits)
    {
        DEBUG_ERR_TRACE("No FX unit %d", int(unit));
        return false;
    }
    return mComplete;
}

// Meant for empty lists, as it removes nothing. Current-mix links are not part of it: they come
// with the first MixChannelChanged.
void cFXRackLinks::CreateAll()
{
    for (UBYTE unit = 0; unit < kNumberOfUnits; ++unit)
    {
        CreateDynamicSendAssignments(unit);
        CreateDynamicReturnAssignments(unit);
        CreateInsertInAssignments(unit);
    }
}

// Only stores the number and relinks nothing, so it belongs before CreateAll. Later changes go
// through SurfacePAFLChanged.
void cFXRackLinks::SetInitialSurfacePAFL(UBYTE pafl)
{
    if (pafl >= sMixerConfigurationSettings::kMaximumNumberOfPAFLs)
    {
        DEBUG_ERR_TRACE("Unhandled surface PAFL number: %d", int(pafl));
        return;
    }
    mSurfacePAFL = pafl;
}

// Issues the list and leaves the commands in it, as the record that RemoveLinks later works from.
void cFXRackLinks::MakeLinks(QList<sParameterLinkingCommand>* list)
{
    for (const sParameterLinkingCommand& command : *list)
        mIssuer(command, command.mBidirectional);
}

// Removes exactly what was issued, from the stored commands. It does not consult the patch or
// configuration, which may already have changed by now. The list ends empty, as the Create methods
// expect.
void cFXRackLinks::RemoveLinks(QList<sParameterLinkingCommand>* list)
{
    while (!list->isEmpty())
    {
        sParameterLinkingCommand command = list->takeFirst();
        command.mRemove = true;
        mIssuer(command, command.mBidirectional);
    }
}

// Formats without a conversion, such as "Mix Mixer", ignore the number; callers pass 0 there.
std::string cFXRackLinks::EngineObject(const char* format, int number) const
{
    char name[sParameterLinkingCommand::kPathLength];
    std::snprintf(name, sizeof(name), format, number);
    return mWorld.mEnginePrefix() + name;
}

// Adds a two-way link between an engine parameter and a unit's driver, without issuing it. If
// either path is too long nothing is added, so no half-filled command reaches the list.
bool cFXRackLinks::AppendDriverLink(QList<sParameterLinkingCommand>* list, const std::string& source,
                                    UWORD parameter, UBYTE unit, eDriver driver) const
{
    sParameterLinkingCommand command;
    command.mSourceParameter = parameter;
    command.mDestinationParameter = kDriverParameter;
    command.mSync = true;
    command.mBidirectional = true;
    if (!CopyPath(command.mSourcePath, source) || !CopyPath(command.mDestinationPath, mWorld.mDriverName(unit, driver)))
        return false;
    list->append(command);
    return true;
}

// Inputs count from 0 and pair up as 0/1, 2/3 and so on: 4 and 5 are both pair 2. An input past
// the last pair counts as mono.
bool cFXRackLinks::IsInputPairStereo(const sInputConfigurationSettings& inputs, UWORD input) const
{
    const UWORD pair = UWORD(input / 2);
    return pair < sInputConfigurationSettings::kNumberOfInputPairs && inputs.mIsStereo[pair];
}

// Links the unit's send controls according to the kind of source patched to it. The list must be
// empty on entry, since MakeLinks issues everything in it. Sources of other kinds leave the
// controls unlinked.
void cFXRackLinks::CreateDynamicSendAssignments(UBYTE unit)
{
    if (!CanCreate(unit))
        return;
    QList<sParameterLinkingCommand>* const list = &mUnits[unit].mSend;
    if (!list->isEmpty())
        DEBUG_ERR_TRACE("CreateDynamicSendAssignments called for FXUnit:%d but the QList was not empty", int(unit));
    const sUnitPatch patch = mWorld.mUnitPatch(unit);
    if (!patch.mHasSource)
        return;
    const UBYTE kind = patch.mSource.mSourceType;
    const UWORD n = patch.mSource.mSourceNumber;
    const UWORD p = mSurfacePAFL;
    if (kind >= kFirstMixOutput && kind <= kLastMixOutput)
    {
        const sMixerConfigurationSettings mixer = mWorld.mMixerConfiguration();
        const UBYTE m = mixer.GetNumberOfMixChannel(kMixSourceStrips[kind - kFirstMixOutput], UBYTE(n));
        // The test on n matters because the lookup above took it as a UBYTE: 256 would have become
        // 0 and found another strip's mix.
        if (n > 255 || m == sMixerConfigurationSettings::kNoMixNumber)
            return;
        const std::string source = EngineObject("Mix Mixer", 0);
        // Faders and mutes take one parameter per mix, PAFLs two. For m = 3 and PAFL 1 that is
        // fader 0x1C43, PAFL 0x8077 and mute 0x1C7B.
        AppendDriverLink(list, source, UWORD(0x1C40 + m), unit, SEND_FADER);
        AppendDriverLink(list, source, UWORD(0x8070 + 2 * m + p), unit, SEND_PAFL);
        AppendDriverLink(list, source, UWORD(0x1C78 + m), unit, SEND_MUTE);
    }
    else if (kind == SOURCE_FX_SEND)
    {
        // The unit's own number: an FX send feeds the unit of its number, mono or stereo.
        const std::string source = EngineObject("FX Send Mixer", 0);
        // For unit 2 and PAFL 0: fader 0x1002, PAFL 0x1024, mute 0x1012.
        AppendDriverLink(list, source, UWORD(0x1000 + unit), unit, SEND_FADER);
        AppendDriverLink(list, source, UWORD(0x1020 + 2 * unit + p), unit, SEND_PAFL);
        AppendDriverLink(list, source, UWORD(0x1010 + unit), unit, SEND_MUTE);
    }
    else if (kind == SOURCE_INPUT_DIRECT_OUT)
    {
        // A direct output links the fader only; PAFL and mute get no link. Inputs count from 0 but
        // their object names from 1, so n = 4 is "Input Channel 05".
        if (!IsInputPairStereo(mWorld.mInputConfiguration(), n))
        {
            AppendDriverLink(list, EngineObject("Direct Output, Input Channel %02d", n + 1), 0x1001, unit, SEND_FADER);
        }
        else
        {
            // The fader shows the pair's left output and sets both.
            const int left = (n & ~1) + 1;
            // Clearing the lowest bit finds the left input from either side: n = 4 and n = 5 both
            // give 05 here, and 06 for the second link.
            AppendDriverLink(list, EngineObject("Direct Output, Input Channel %02d", left), 0x1001, unit, SEND_FADER);
            // Filled in by hand because the driver is the source here, while AppendDriverLink
            // always makes it the destination.
            sParameterLinkingCommand second;
            second.mSourceParameter = kDriverParameter;
            second.mDestinationParameter = 0x1001;
            if (CopyPath(second.mSourcePath, mWorld.mDriverName(unit, SEND_FADER)) &&
                CopyPath(second.mDestinationPath, EngineObject("Direct Output, Input Channel %02d", left + 1)))
                list->append(second);
        }
    }
    MakeLinks(list);
}

// Counterpart of the send side, chosen by the patch's target. A target that is neither a left or
// mono mix strip, an FX return nor an input channel gets no links.
void cFXRackLinks::CreateDynamicReturnAssignments(UBYTE unit)
{
    if (!CanCreate(unit))
        return;
    QList<sParameterLinkingCommand>* const list = &mUnits[unit].mReturn;
    if (!list->isEmpty())
        DEBUG_ERR_TRACE("CreateDynamicReturnAssignments called for FXUnit:%d but the QList was not empty", int(unit));
    const sUnitPatch patch = mWorld.mUnitPatch(unit);
    if (!patch.mHasTarget)
        return;
    const UBYTE kind = patch.mTarget.mTargetType;
    const UWORD n = patch.mTarget.mTargetNumber;
    const UWORD p = mSurfacePAFL;
    const eChannelStripType strip = MixTargetStrip(kind);
    if (strip != NO_CHANNEL)
    {
        const sMixerConfigurationSettings mixer = mWorld.mMixerConfiguration();
        const UBYTE m = mixer.GetNumberOfMixChannel(strip, UBYTE(n));
        // As on the send side, a number above 255 must not pass as the strip its low byte names.
        if (n > 255 || m == sMixerConfigurationSettings::kNoMixNumber)
            return;
        const std::string source = EngineObject("Mix Mixer", 0);
        AppendDriverLink(list, source, UWORD(0x1C40 + m), unit, RETURN_FADER);
        AppendDriverLink(list, source, UWORD(0x8070 + 2 * m + p), unit, RETURN_PAFL);
        AppendDriverLink(list, source, UWORD(0x1C78 + m), unit, RETURN_MUTE);
    }
    else if (kind == kTargetFXReturn)
    {
        const std::string source = EngineObject("FX Return Mixer", 0);
        // Addressed by the unit's own number, not by the target's. Unit 3 with PAFL 1 uses fader
        // 0x1706, PAFL 0x184D and mute 0x1766.
        AppendDriverLink(list, source, UWORD(0x1700 + 2 * unit), unit, RETURN_FADER);
        AppendDriverLink(list, source, UWORD(0x1840 + 4 * unit + p), unit, RETURN_PAFL);
        AppendDriverLink(list, source, UWORD(0x1760 + 2 * unit), unit, RETURN_MUTE);
    }
    else if (kind == kTargetInputChannel)
    {
        const std::string source = EngineObject("Input Mixer", 0);
        // The target number counts inputs from 0, so n = 4 uses fader 0x2504 and mute 0x2624.
        AppendDriverLink(list, source, UWORD(0x2500 + n), unit, RETURN_FADER);
        AppendDriverLink(list, source, UWORD(0x28C0 + 2 * n + p), unit, RETURN_PAFL);
        AppendDriverLink(list, source, UWORD(0x2620 + n), unit, RETURN_MUTE);
    }
    MakeLinks(list);
}

// Compares enumerators as a range, so it depends on the order of eChannelStripType from
// MONO_AUX_CHANNEL to STEREO_FX_SEND_CHANNEL. A right-hand side is refused even when its type
// fits.
bool cFXRackLinks::IsCurrentMixChannelTypeRelivantForFXSendLevel() const
{
    const eChannelStripType type = mCurrentMix.mKey.mChannelStripType;
    return mCurrentMix.mSet && !mCurrentMix.mRightHandSide && type >= MONO_AUX_CHANNEL &&
           type <= STEREO_FX_SEND_CHANNEL;
}

// Links one control per unit: the level from the place the unit returns to into the currently
// selected mix. Targets other than groups, FX returns and input channels have no such link.
void cFXRackLinks::CreateCurrentMixSendAssignments(UBYTE unit)
{
    if (!CanCreate(unit))
        return;
    QList<sParameterLinkingCommand>* const list = &mUnits[unit].mCurrentMix;
    if (!list->isEmpty())
        DEBUG_ERR_TRACE("CreateCurrentMixSendAssignments called for FXUnit:%d but the QList was not empty", int(unit));
    if (!IsCurrentMixChannelTypeRelivantForFXSendLevel())
        return;
    const sUnitPatch patch = mWorld.mUnitPatch(unit);
    if (!patch.mHasTarget)
        return;
    const UBYTE kind = patch.mTarget.mTargetType;
    const UWORD n = patch.mTarget.mTargetNumber;
    const sMixerConfigurationSettings mixer = mWorld.mMixerConfiguration();
    if (IsGroupTarget(kind))
    {
        const UBYTE m = mixer.GetNumberOfMixChannel(MixTargetStrip(kind), UBYTE(n));
        // For a group the mix is found by its mix-channel number, while the two branches below use
        // its bus number. The two lookups are not interchangeable.
        const UBYTE b = mixer.GetNumberOfMixChannel(mCurrentMix.mKey);
        if (n > 255 || m == sMixerConfigurationSettings::kNoMixNumber || b == sMixerConfigurationSettings::kNoMixNumber)
            return;
        // A table with 56 entries per group mix: m = 2 and b = 5 give 0x36F0 + 112 + 5 = 0x3765.
        AppendDriverLink(list, EngineObject("Mix Mixer", 0), UWORD(0x36F0 + 56 * m + b), unit, CURRENT_MIX_SEND_LEVEL);
    }
    else if (kind == kTargetFXReturn)
    {
        const UBYTE b = mixer.GetBusNumberForMix(mCurrentMix.mKey);
        // Here a unit takes 112 entries, so unit 1 with b = 5 gives 0x2E35.
        AppendDriverLink(list, EngineObject("FX Return Mixer", 0), UWORD(0x2DC0 + 112 * unit + b), unit,
                         CURRENT_MIX_SEND_LEVEL);
    }
    else if (kind == kTargetInputChannel)
    {
        const UBYTE b = mixer.GetBusNumberForMix(mCurrentMix.mKey);
        // 56 entries per input: n = 3 with b = 5 gives 0x6940 + 168 + 5 = 0x69ED.
        AppendDriverLink(list, EngineObject("Input Mixer", 0), UWORD(0x6940 + 56 * n + b), unit,
                         CURRENT_MIX_SEND_LEVEL);
    }
    MakeLinks(list);
}

// Returns the path of the insert that a source belongs to, or an empty string when it is no insert
// send, its strip does not exist, or stereoTest rules it out.
std::string cFXRackLinks::InsertIntermediate(const sAudioSource& source, const sMixerConfigurationSettings& mixer,
                                             const sInputConfigurationSettings& inputs, bool stereoTest) const
{
    const UBYTE kind = source.mSourceType;
    const UWORD n = source.mSourceNumber;
    if (kind >= kFirstMixInsertSend && kind <= kLastMixInsertSend)
    {
        if (n > 255)
            return std::string();
        const eChannelStripType strip = kMixSourceStrips[kind - kFirstMixInsertSend];
        // Main strips have a validity check of their own; the other types are asked for by type
        // and number.
        const bool known = strip == MAIN_CHANNEL ? mixer.IsMainChannelStripNumberValid(UBYTE(n))
                                                 : mixer.DoesMixChannelExist(strip, UBYTE(n));
        const UBYTE m = mixer.GetNumberOfMixChannel(strip, UBYTE(n));
        if (!known || m == sMixerConfigurationSettings::kNoMixNumber)
            return std::string();
        return EngineObject("Insert, Mix Channel %02d - Intermediate", m + 1);
    }
    if (kind != SOURCE_INPUT_INSERT_SEND_1 && kind != SOURCE_INPUT_INSERT_SEND_2)
        return std::string();
    // The right input of a stereo pair is the left one's insert.
    if (stereoTest && (n & 1) != 0 && IsInputPairStereo(inputs, n))
        return std::string();
    return EngineObject(kind == SOURCE_INPUT_INSERT_SEND_1 ? "Insert 1, Input Channel %02d - Intermediate"
                                                           : "Insert 2, Input Channel %02d - Intermediate",
                        n + 1);
}

// Links up to two insert-in switches. Both come from the source side of the patch, so a change of
// target does not affect them.
void cFXRackLinks::CreateInsertInAssignments(UBYTE unit)
{
    if (!CanCreate(unit))
        return;
    QList<sParameterLinkingCommand>* const list = &mUnits[unit].mInsertIn;
    if (!list->isEmpty())
        DEBUG_ERR_TRACE("CreateInsertInAssignments called for FXUnit:%d but the QList was not empty", int(unit));
    const sUnitPatch patch = mWorld.mUnitPatch(unit);
    const sMixerConfigurationSettings mixer = mWorld.mMixerConfiguration();
    const sInputConfigurationSettings inputs = mWorld.mInputConfiguration();
    if (patch.mHasSource)
    {
        const std::string path = InsertIntermediate(patch.mSource, mixer, inputs, true);
        if (!path.empty())
            AppendDriverLink(list, path, 0x1001, unit, FIRST_INSERT_IN);
    }
    // The second switch is used only by a dual mono insert. It skips the stereo test, so the right
    // input of a pair keeps its own insert here.
    if (patch.mDualMonoInsert && patch.mHasSecondSource)
    {
        const std::string path = InsertIntermediate(patch.mSecondSource, mixer, inputs, false);
        if (!path.empty())
            AppendDriverLink(list, path, 0x1001, unit, SECOND_INSERT_IN);
    }
    MakeLinks(list);
}

// Indexes mUnits before any range check, so the caller must have checked the unit.
void cFXRackLinks::RecreateCurrentMix(UBYTE unit)
{
    RemoveLinks(&mUnits[unit].mCurrentMix);
    if (IsCurrentMixChannelTypeRelivantForFXSendLevel())
        CreateCurrentMixSendAssignments(unit);
}

// For a change of the unit's source, which feeds the send and insert-in lists. Call it once the
// patch reports the new source, because the Create methods read it back.
void cFXRackLinks::ReceivePointUpdated(UBYTE unit)
{
    // Checked here as well as in CanCreate, since RemoveLinks uses the index first.
    if (unit >= kNumberOfUnits)
    {
        DEBUG_ERR_TRACE("No FX unit %d", int(unit));
        return;
    }
    RemoveLinks(&mUnits[unit].mSend);
    CreateDynamicSendAssignments(unit);
    RemoveLinks(&mUnits[unit].mInsertIn);
    CreateInsertInAssignments(unit);
}

// For a change of the unit's target, which feeds the return and current-mix lists.
void cFXRackLinks::SendPointUpdated(UBYTE unit)
{
    if (unit >= kNumberOfUnits)
    {
        DEBUG_ERR_TRACE("No FX unit %d", int(unit));
        return;
    }
    RemoveLinks(&mUnits[unit].mReturn);
    CreateDynamicReturnAssignments(unit);
    RecreateCurrentMix(unit);
}

// Mix and bus numbers, and which strips exist, come from the mixer configuration, and all four
// lists can depend on them.
void cFXRackLinks::MixerConfigurationChanged()
{
    for (UBYTE unit = 0; unit < kNumberOfUnits; ++unit)
    {
        RemoveLinks(&mUnits[unit].mSend);
        CreateDynamicSendAssignments(unit);
        RemoveLinks(&mUnits[unit].mReturn);
        CreateDynamicReturnAssignments(unit);
        RecreateCurrentMix(unit);
        // Removed, not just forgotten: a link left to an intermediate that still exists would keep
        // driving the switch from an insert the unit no longer has.
        RemoveLinks(&mUnits[unit].mInsertIn);
        CreateInsertInAssignments(unit);
    }
}

// Only the send and insert-in lists ask whether an input pair is stereo, so the other two stay as
// they are.
void cFXRackLinks::InputConfigurationChanged()
{
    for (UBYTE unit = 0; unit < kNumberOfUnits; ++unit)
    {
        RemoveLinks(&mUnits[unit].mSend);
        CreateDynamicSendAssignments(unit);
        RemoveLinks(&mUnits[unit].mInsertIn);
        CreateInsertInAssignments(unit);
    }
}

// Moves the PAFL links to another surface PAFL. An unchanged or out-of-range number leaves all
// links in place.
void cFXRackLinks::SurfacePAFLChanged(UBYTE pafl)
{
    if (pafl == mSurfacePAFL)
        return;
    if (pafl >= sMixerConfigurationSettings::kMaximumNumberOfPAFLs)
    {
        DEBUG_ERR_TRACE("Unhandled surface PAFL number: %d", int(pafl));
        return;
    }
    // The PAFL number is part of parameters in the send and return lists only. Their fader and
    // mute links are remade too, as a list is removed as a whole.
    for (sUnitLists& lists : mUnits)
    {
        RemoveLinks(&lists.mSend);
        RemoveLinks(&lists.mReturn);
    }
    // Must be set before the loop below, because the Create methods take the number from this
    // member.
    mSurfacePAFL = pafl;
    for (UBYTE unit = 0; unit < kNumberOfUnits; ++unit)
    {
        CreateDynamicSendAssignments(unit);
        CreateDynamicReturnAssignments(unit);
    }
}

// Returns whether the selection changed, which is also true when the new mix gets no links.
bool cFXRackLinks::MixChannelChanged(const sCurrentMix& mix)
{
    // Two unset mixes count as equal whatever their keys hold; key and side matter only when a mix
    // is set.
    const bool same = mix.mSet == mCurrentMix.mSet &&
                      (!mix.mSet || (IsSameStripKey(mix.mKey, mCurrentMix.mKey) &&
                                     mix.mRightHandSide == mCurrentMix.mRightHandSide));
    if (same)
        return false;
    // The old links go for every unit, even if the new mix turns out not to be relevant; otherwise
    // the level controls would go on acting on the previous mix.
    for (sUnitLists& lists : mUnits)
        RemoveLinks(&lists.mCurrentMix);
    mCurrentMix = mix;
    if (IsCurrentMixChannelTypeRelivantForFXSendLevel())
    {
        for (UBYTE unit = 0; unit < kNumberOfUnits; ++unit)
            CreateCurrentMixSendAssignments(unit);
    }
    return true;
}
