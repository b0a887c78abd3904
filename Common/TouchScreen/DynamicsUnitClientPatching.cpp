// The dynamics unit client as a parent in the patching model: its points, the tasks that free it,
// the check that it stands as a proper insert, and the link to the insert switch of its channel.
#include "Common/TouchScreen/DynamicsUnitClient.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
// The configurations of the stage box the touch screen follows; defaults without one.
struct sStageBoxConfigurations
{
    sMixerConfigurationSettings mMixer;
};

sStageBoxConfigurations StageBoxConfigurations()
{
    sStageBoxConfigurations configurations;
    const cDiscovery* const discovery = cDiscovery::Instance();
    // dynamic_cast passes a null pointer through, so the single test below covers no discovery, no
    // stage box object and an object of another class.
    const auto* const stageBox = discovery != nullptr
                                     ? dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
                                           discovery->GetStageBoxDiscoveryObject())
                                     : nullptr;
    if (stageBox != nullptr)
    {
        configurations.mMixer = stageBox->GetMixerConfiguration();
    }
    return configurations;
}

// As the patching model has it: the channel model's input configuration.
bool InputPairStereo(const cAudioSendReceivePointManager* manager, UWORD channel)
{
    // Channels 2k and 2k + 1 share a pair: 6 and 7 both give pair 3. The bound is tested on the
    // wide value, before the cast to UBYTE could wrap it.
    const UWORD pair = UWORD(channel / 2);
    return manager != nullptr && pair < sIPStereoConfigurationData::kNumberOfInputPairs &&
           manager->IsInputPairStereo(UBYTE(pair));
}

// The bus of a main strip, and whether it is stereo and its left leg.
bool MainStereo(const sMixerConfigurationSettings& mixer, UWORD strip, bool* left = nullptr)
{
    // Tested before narrowing, as strip 256 would otherwise be taken for strip 0.
    if (strip > 0xFF || !mixer.IsMainChannelStripNumberValid(UBYTE(strip)))
    {
        return false;
    }
    const UBYTE bus = mixer.GetBusNumberForMix(MAIN_CHANNEL, UBYTE(strip));
    if (!mixer.IsMixChannelStereo(bus))
    {
        return false;
    }
    // Written only for a stereo bus; on the mono and invalid paths the caller's value stays as it
    // was.
    if (left != nullptr)
    {
        *left = mixer.IsMixChannelStereoLHS(bus);
    }
    return true;
}

bool IsInsertReturn(UBYTE targetType)
{
    // The second half is a range test, so it relies on the order of the enum: a target type placed
    // between these two ends would count as an insert return.
    return targetType == TARGET_INPUT_INSERT_A_RETURN || targetType == TARGET_INPUT_INSERT_B_RETURN ||
           (targetType >= TARGET_MONO_GROUP_INSERT_RETURN && targetType <= TARGET_STEREO_MATRIX_INSERT_RETURN_RIGHT);
}

// Target types whose two legs are numbered one apart.
bool LegsNumberedApart(UBYTE targetType)
{
    // The stereo group, aux and matrix returns are left out because their legs share one number
    // and differ in type; RightReturnOf and LeftReturnOf deal with those.
    switch (targetType)
    {
    case TARGET_INPUT_INSERT_A_RETURN:
    case TARGET_INPUT_INSERT_B_RETURN:
    case TARGET_FX_RETURN_INPUT:
    case TARGET_MONO_GROUP_INSERT_RETURN:
    case TARGET_MONO_AUX_INSERT_RETURN:
    case TARGET_MAIN_INSERT_RETURN:
    case TARGET_MONO_MATRIX_INSERT_RETURN:
        return true;
    default:
        return false;
    }
}

// The right-leg return type that goes with a left-leg one, 0 for none.
UBYTE RightReturnOf(UBYTE leftType)
{
    switch (leftType)
    {
    case TARGET_STEREO_GROUP_INSERT_RETURN_LEFT:
        return TARGET_STEREO_GROUP_INSERT_RETURN_RIGHT;
    case TARGET_STEREO_AUX_INSERT_RETURN_LEFT:
        return TARGET_STEREO_AUX_INSERT_RETURN_RIGHT;
    case TARGET_STEREO_MATRIX_INSERT_RETURN_LEFT:
        return TARGET_STEREO_MATRIX_INSERT_RETURN_RIGHT;
    default:
        return 0;
    }
}

UBYTE LeftReturnOf(UBYTE rightType)
{
    // The inverse of RightReturnOf. The two tables must list the same pairs, or the left and right
    // units of an insert would judge it differently.
    switch (rightType)
    {
    case TARGET_STEREO_GROUP_INSERT_RETURN_RIGHT:
        return TARGET_STEREO_GROUP_INSERT_RETURN_LEFT;
    case TARGET_STEREO_AUX_INSERT_RETURN_RIGHT:
        return TARGET_STEREO_AUX_INSERT_RETURN_LEFT;
    case TARGET_STEREO_MATRIX_INSERT_RETURN_RIGHT:
        return TARGET_STEREO_MATRIX_INSERT_RETURN_LEFT;
    default:
        return 0;
    }
}

// What a unit is patched to: the source feeding its input and the first target its output feeds.
struct sUnitPatch
{
    // Tells a patch that could not be read from one that is empty; the other defaults are the same
    // as for a free unit and cannot show the difference.
    bool mKnown = false;
    UBYTE mSourceType = SOURCE_MUTED_CHANNEL;
    UWORD mSourceNumber = 0;
    UBYTE mTargetType = TARGET_NONE;
    UWORD mTargetNumber = 0;
};

sUnitPatch PatchOf(const cDynamicsUnitClient* unit)
{
    sUnitPatch patch;
    if (unit == nullptr)
    {
        return patch;
    }
    const sAudioSource* const source = unit->GetAudioSourceForFirstAudioReceivePoint();
    const sAudioTarget* const target = unit->GetAudioTargetForAudioSendPoint();
    // Both ends are needed for a judgement, so a unit with only one readable end is reported as
    // unknown.
    if (source == nullptr || target == nullptr)
    {
        return patch;
    }
    patch.mKnown = true;
    // The values are copied, so the result stays usable after the patching model changes the
    // points it was read from.
    patch.mSourceType = source->mSourceType;
    patch.mSourceNumber = source->mSourceNumber;
    patch.mTargetType = target->mTargetType;
    patch.mTargetNumber = target->mTargetNumber;
    return patch;
}
} // namespace

// ---------------------------------------------------------------- points

cAudioReceivePoint* cDynamicsUnitClient::GetAudioReceivePoint(UBYTE index) const
{
    const QList<cAudioReceivePoint*> points = GetClaimedReceivePoints();
    // Also catches a unit that has claimed no input at all, where index 0 is already past the end.
    if (index >= points.size())
    {
        DEBUG_ERR_TRACE("GetAudioReceivePoint(DynamicsTargetIndex:%d) out of range", int(index));
        return nullptr;
    }
    return points[index];
}

cAudioSendPoint* cDynamicsUnitClient::GetSendPointForFirstAudioReceivePoint() const
{
    const cAudioReceivePoint* const point = GetFirstAudioReceivePoint();
    return point != nullptr ? point->GetSendPoint() : nullptr;
}

const sAudioSource* cDynamicsUnitClient::GetAudioSourceForFirstAudioReceivePoint() const
{
    const cAudioSendPoint* const point = GetSendPointForFirstAudioReceivePoint();
    // Points into the send point itself, so it must not be kept beyond that point's life or across
    // a repatch. A missing point earlier in the chain comes through as null.
    return point != nullptr ? &point->GetSource() : nullptr;
}

cAudioSendPoint* cDynamicsUnitClient::GetAudioSendPoint() const
{
    const QList<cAudioSendPoint*> points = GetClaimedSendPoints();
    if (points.isEmpty())
    {
        DEBUG_ERR_TRACE("GecAudioSendPoint() was empty!");
        return nullptr;
    }
    return points.first();
}

cAudioReceivePoint* cDynamicsUnitClient::GetReceivePointForAudioSendPoint() const
{
    const cAudioSendPoint* const point = GetAudioSendPoint();
    return point != nullptr ? point->GetFirstReceivePoint() : nullptr;
}

const sAudioTarget* cDynamicsUnitClient::GetAudioTargetForAudioSendPoint() const
{
    const cAudioReceivePoint* const point = GetReceivePointForAudioSendPoint();
    return point != nullptr ? &point->GetTarget() : nullptr;
}

bool cDynamicsUnitClient::IsFree() const
{
    const sAudioSource* const source = GetAudioSourceForFirstAudioReceivePoint();
    // A missing source counts as not free, so FindFirstFreeUnit never offers a unit whose input
    // point is absent. The output is not looked at.
    return source != nullptr && source->mSourceType == SOURCE_MUTED_CHANNEL && source->mSourceNumber == 0;
}

void cDynamicsUnitClient::PrintSendReceivePoints() const
{
    DEBUG_ERR_TRACE("Wistro: %d", int(mUnit));
    PrintReceivePoints();
    PrintSendPoints();
}

// ---------------------------------------------------------------- tasks

QList<sAudioPatchTask> cDynamicsUnitClient::CreateFullyUnassignTasks() const
{
    // Covers both sides of the unit: whatever feeds its input and whatever its output feeds.
    return CreateUnassignReceivePointTasks() + CreateUnassignSendPointTasks();
}

QList<sAudioPatchTask> cDynamicsUnitClient::CreateUnassignInsertReturnTasks() const
{
    QList<sAudioPatchTask> tasks;
    for (const cAudioSendPoint* const output : GetClaimedSendPoints())
    {
        for (cAudioReceivePoint* const fed : output->GetReceivePoints())
        {
            // Takes only insert returns from the output. Other targets it feeds keep their patch,
            // and so does the unit's input.
            if (fed != nullptr && IsInsertReturn(fed->GetTarget().mTargetType))
            {
                sAudioPatchTask task;
                task.mKind = sAudioPatchTask::UNASSIGN_RECEIVE_POINT;
                task.mReceivePoint = fed;
                tasks.append(task);
            }
        }
    }
    return tasks;
}

void cDynamicsUnitClient::FullyUnassign()
{
    if (mManager != nullptr)
    {
        // Input and output are handed over in a single call, so that they are undone as one
        // operation.
        mManager->PerformTasks(CreateFullyUnassignTasks());
    }
}

// ---------------------------------------------------------------- validation

bool cDynamicsUnitClient::StereoLegStands(bool left, UBYTE st, UWORD sn, UBYTE tt, UWORD tn) const
{
    const sUnitPatch partner = PatchOf(mPairedUnit);
    // The left leg has to sit on the even unit and the right leg on the odd one, and both must
    // come from the same kind of send. A right leg on unit 4 fails here whatever its partner
    // holds.
    if (!partner.mKnown || (mUnit % 2 == 0) != left || partner.mSourceType != st)
    {
        return false;
    }
    if (left)
    {
        // Source numbers run on from left to right: with source 6 on this unit, the partner must
        // have source 7.
        if (partner.mSourceNumber != sn + 1)
        {
            return false;
        }
        // Where the legs have separate return types they share one number: if the left unit feeds
        // the left return of group 3, the partner must feed the right return of group 3.
        if (RightReturnOf(tt) != 0)
        {
            return partner.mTargetType == RightReturnOf(tt) && partner.mTargetNumber == tn;
        }
        // Here the type is shared and the number moves on: target 6 on this unit needs target 7 on
        // the partner. A target type in neither scheme fails.
        return LegsNumberedApart(tt) && partner.mTargetType == tt && partner.mTargetNumber == tn + 1;
    }
    // The same conditions seen from the odd unit, so either partner reaches the same verdict on a
    // pair.
    if (sn != partner.mSourceNumber + 1)
    {
        return false;
    }
    if (LeftReturnOf(tt) != 0)
    {
        return partner.mTargetType == LeftReturnOf(tt) && partner.mTargetNumber == tn;
    }
    return LegsNumberedApart(tt) && partner.mTargetType == tt && tn == partner.mTargetNumber + 1;
}

bool cDynamicsUnitClient::PartnerHoldsStereo() const
{
    const sUnitPatch partner = PatchOf(mPairedUnit);
    if (!partner.mKnown)
    {
        // An unreadable partner is left alone, since nothing can be said about what it holds.
        return false;
    }
    // Three send types are stereo by themselves. Input and main sends use one type for mono and
    // stereo, so for these the present configuration decides.
    switch (partner.mSourceType)
    {
    case SOURCE_STEREO_GROUP_INSERT_SEND:
    case SOURCE_STEREO_AUX_INSERT_SEND:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
        return true;
    case SOURCE_INPUT_INSERT_SEND_1:
    case SOURCE_INPUT_INSERT_SEND_2:
        return InputPairStereo(mManager, partner.mSourceNumber);
    case SOURCE_MAIN_INSERT_SEND:
        return MainStereo(StageBoxConfigurations().mMixer, partner.mSourceNumber);
    default:
        return false;
    }
}

void cDynamicsUnitClient::ValidateAllChanges()
{
    // Both the receive and the send callback come here, as an insert is proper only when its two
    // ends agree. Undoing a patch may bring another call; a unit left with the muted source and no
    // target passes as valid, which ends the chain.
    const sUnitPatch patch = PatchOf(this);
    if (!patch.mKnown || mManager == nullptr)
    {
        DEBUG_ERR_TRACE("Dynamics unit %d has no patch points to validate", int(mUnit));
        return;
    }
    const UBYTE st = patch.mSourceType;
    const UWORD sn = patch.mSourceNumber;
    const UBYTE tt = patch.mTargetType;
    const UWORD tn = patch.mTargetNumber;
    bool valid = false;
    bool stereo = false;
    // Parity gives the leg for input, group, aux and matrix sends. Main strips overwrite it below,
    // where the mixer configuration says which strip is the left one.
    bool left = sn % 2 == 0;
    switch (st)
    {
    case SOURCE_INPUT_INSERT_SEND_1:
    case SOURCE_INPUT_INSERT_SEND_2:
        // Send 1 belongs to return A and send 2 to return B, on the same channel: send 1 of
        // channel 5 going to return B of channel 5 is undone.
        valid = tt == (st == SOURCE_INPUT_INSERT_SEND_1 ? TARGET_INPUT_INSERT_A_RETURN : TARGET_INPUT_INSERT_B_RETURN) &&
                tn == sn;
        // Pairing matters only when this unit's own ends match; a mismatch is undone without
        // asking about stereo.
        stereo = valid && InputPairStereo(mManager, sn);
        break;
    case SOURCE_MUTED_CHANNEL:
        // A unit fed by nothing must feed nothing either. An output left patched after its input
        // was cleared is therefore undone.
        valid = tt == TARGET_NONE;
        break;
    case SOURCE_MONO_GROUP_INSERT_SEND:
        valid = tt == TARGET_MONO_GROUP_INSERT_RETURN && tn == sn;
        break;
    case SOURCE_MONO_AUX_INSERT_SEND:
        valid = tt == TARGET_MONO_AUX_INSERT_RETURN && tn == sn;
        break;
    case SOURCE_MONO_MATRIX_INSERT_SEND:
        valid = tt == TARGET_MONO_MATRIX_INSERT_RETURN && tn == sn;
        break;
    case SOURCE_STEREO_GROUP_INSERT_SEND:
    case SOURCE_STEREO_AUX_INSERT_SEND:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
    {
        const UBYTE leftType = st == SOURCE_STEREO_GROUP_INSERT_SEND ? TARGET_STEREO_GROUP_INSERT_RETURN_LEFT
                               : st == SOURCE_STEREO_AUX_INSERT_SEND ? TARGET_STEREO_AUX_INSERT_RETURN_LEFT
                                                                     : TARGET_STEREO_MATRIX_INSERT_RETURN_LEFT;
        // Sends count legs while returns count stereo buses, hence the halving: source 7 is the
        // right leg of bus 3, so the target must be the right return with number 3.
        valid = tt == (left ? leftType : RightReturnOf(leftType)) && tn == sn / 2;
        stereo = valid;
        break;
    }
    case SOURCE_MAIN_INSERT_SEND:
        valid = tt == TARGET_MAIN_INSERT_RETURN && tn == sn;
        stereo = valid && MainStereo(StageBoxConfigurations().mMixer, sn, &left);
        break;
    default:
        // Sources 7..16 and any other are no insert sends.
        valid = false;
        break;
    }

    QList<sAudioPatchTask> tasks;
    // A mono insert is judged on its own ends alone. A stereo one also needs the partner to carry
    // the matching leg.
    if (!valid || (stereo && !StereoLegStands(left, st, sn, tt, tn)))
    {
        tasks = CreateFullyUnassignTasks();
        // A stereo insert needs both units: free the partner in the same operation. Freed later, the
        // channel would first mirror its left return onto this unit's output again, and this unit and
        // the channel would undo each other without end.
        if (mPairedUnit != nullptr && PartnerHoldsStereo())
        {
            tasks += mPairedUnit->CreateFullyUnassignTasks();
        }
    }
    else if (!stereo && mPairedUnit != nullptr && PartnerHoldsStereo())
    {
        // A mono or free unit leaves its partner no stereo insert to stand half.
        tasks = mPairedUnit->CreateFullyUnassignTasks();
    }
    // A patch that stands starts no patching operation, so validating it again changes nothing.
    if (!tasks.isEmpty())
    {
        mManager->PerformTasks(tasks);
    }
}

// ---------------------------------------------------------------- insert switch

void cDynamicsUnitClient::UpdateReceivePoint()
{
    // The order matters: removals for the old channel are queued first, and
    // CreateInsertInAssignment expects to find the list empty.
    RemoveInsertInLinks();
    CreateInsertInAssignment();
}

std::string cDynamicsUnitClient::InsertIntermediateFor(const cAudioSendPoint& source) const
{
    const UBYTE type = source.GetSource().mSourceType;
    const sChannelStripKey key = source.GetChannelStripKey();
    const std::string prefix = nDiscoveryPrefixes::StageBox();
    char name[sParameterLinkingCommand::kPathLength];
    // A range test again, so it depends on the send types lying between these two ends in the
    // enum.
    if (type >= SOURCE_MONO_GROUP_INSERT_SEND && type <= SOURCE_STEREO_MATRIX_INSERT_SEND)
    {
        const sMixerConfigurationSettings mixer = StageBoxConfigurations().mMixer;
        // Main strips have their own validity check; the other mix strips are looked up by their
        // whole key.
        const bool exists = key.mChannelStripType == MAIN_CHANNEL
                                ? mixer.IsMainChannelStripNumberValid(key.mChannelStripTypeNumber)
                                : mixer.DoesMixChannelExist(key);
        if (!exists)
        {
            // The patch may name a strip that the present configuration does not have. The empty
            // name makes the caller create no link.
            return std::string();
        }
        // The number is the strip's place among the mix channels, not its number within its own
        // type, and is shown from one: place 0 gives "Mix Channel 01".
        std::snprintf(name, sizeof(name), "%sInsert, Mix Channel %02d - Intermediate", prefix.c_str(),
                      int(mixer.GetNumberOfMixChannel(key)) + 1);
        return name;
    }
    if (type == SOURCE_INPUT_INSERT_SEND_1 || type == SOURCE_INPUT_INSERT_SEND_2)
    {
        // With channels 4 and 5 as a stereo pair, 4 gives "Input Channel 05" and 5 gives no name;
        // as two mono channels each gives its own.
        const UBYTE number = key.mChannelStripTypeNumber;
        // The right leg of a stereo input follows its left leg's switch.
        if (number % 2 == 1 && InputPairStereo(mManager, number))
        {
            return std::string();
        }
        std::snprintf(name, sizeof(name), "%sInsert %d, Input Channel %02d - Intermediate", prefix.c_str(),
                      type == SOURCE_INPUT_INSERT_SEND_1 ? 1 : 2, int(number) + 1);
        return name;
    }
    // The muted source and sends of other kinds have no insert switch to follow.
    return std::string();
}

void cDynamicsUnitClient::CreateInsertInAssignment()
{
    // Only traced, not stopped: commands still in the list are queued again with the new one, so
    // callers remove or clear them first.
    if (!mInsertInLinks.isEmpty())
    {
        DEBUG_ERR_TRACE("CreateInsertInAssignment called for DynamicsUnit:%d but the QList was not empty",
                        int(mUnit));
    }
    const cAudioSendPoint* const source = GetSendPointForFirstAudioReceivePoint();
    if (source != nullptr)
    {
        const std::string intermediate = InsertIntermediateFor(*source);
        if (!intermediate.empty())
        {
            mInsertInLinks.append(CreateInsertLinkingCommand(intermediate.c_str()));
        }
    }
    // The command stays in the list even when there is no builder to queue it, so GetInsertInLinks
    // still reports it.
    if (gSystemBuilder == nullptr)
    {
        return;
    }
    for (const sParameterLinkingCommand& command : mInsertInLinks)
    {
        gSystemBuilder->AddLinkCommandToList(command, command.mBidirectional);
    }
}

sParameterLinkingCommand cDynamicsUnitClient::CreateInsertLinkingCommand(const char* source) const
{
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source != nullptr ? source : "");
    command.mSourceParameter = kInsertSwitchMethod;
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
    // The switch therefore arrives in EntrypointMessage as kInsertInMethod and ends in
    // SetInsertIn, which inverts it.
    command.mDestinationParameter = kInsertInMethod;
    // Linked with sync, like the type and the side chain, the other states the client mirrors.
    command.mSync = true;
    return command;
}

void cDynamicsUnitClient::RemoveInsertInLinks()
{
    while (!mInsertInLinks.isEmpty())
    {
        // The removal reuses the stored command instead of building the name anew: by now the
        // input may be fed by another channel, and the paths would not match the link that was
        // made.
        sParameterLinkingCommand command = mInsertInLinks.takeFirst();
        command.mRemove = true;
        // The entry is already off the list, so the loop ends and the list is empty even without a
        // builder.
        if (gSystemBuilder != nullptr)
        {
            gSystemBuilder->AddLinkCommandToList(command, command.mBidirectional);
        }
    }
}

void cDynamicsUnitClient::ClearInsertInLinks()
{
    // Queues no removals, unlike RemoveInsertInLinks, so the names held in the list are lost and
    // these links can no longer be removed from here.
    mInsertInLinks.clear();
}

QList<sParameterLinkingCommand> cDynamicsUnitClient::GetInsertInLinks() const
{
    return mInsertInLinks;
}
