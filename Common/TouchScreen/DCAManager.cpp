/*
 * Sorts channels into member types and works out the number of the engine parameter that assigns a
 * member to an owner. One constant table leads from a strip type to its member type, another from
 * a member type to its label, strip types and count. GetRoutingInfo starts from two channels:
 * Translate gives the member type, the owner's type and number give the owner kind, and
 * RoutingParameter does the arithmetic on a third set of constants. Nothing is kept between calls,
 * so they may come in any order.
 */
#include "Common/TouchScreen/DCAManager.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Trace.h"

#include <iterator>

namespace
{
// One member type: its label, its strip types (NO_CHANNEL ends the list) and how many members it has.
struct sMemberTypeRow
{
    const char* mDescription;
    eChannelStripType mStripTypes[2];
    int mCount;
};
// Indexed by eMemberType, so the rows must stay in the order of the enum; the assertion below
// checks only how many there are. Row 6, the mono main, has no label and no strip types but still
// counts one member.
constexpr sMemberTypeRow kMemberTypes[] = {
    {"Input", {INPUT_CHANNEL, NO_CHANNEL}, 96},
    {"FX Return", {FX_RETURN_CHANNEL, NO_CHANNEL}, 32},
    {"Group", {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL}, 56},
    {"Aux", {MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL}, 56},
    {"FX Send", {MONO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL}, 56},
    {"Main", {MAIN_CHANNEL, NO_CHANNEL}, 1},
    {"", {NO_CHANNEL, NO_CHANNEL}, 1},
    {"Matrix", {MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL}, 56},
};
static_assert(std::size(kMemberTypes) == cDCAManager::INVALID_MEMBER_TYPE, "one row per valid member type");

// The member type of each strip type 0 to 11; a main is stereo or mono by its channel.
constexpr cDCAManager::eMemberType kMemberTypeOfStrip[] = {
    cDCAManager::INVALID_MEMBER_TYPE, cDCAManager::INPUT_MEMBERS,   cDCAManager::GROUP_MEMBERS,
    cDCAManager::GROUP_MEMBERS,       cDCAManager::AUX_MEMBERS,     cDCAManager::AUX_MEMBERS,
    cDCAManager::FX_SEND_MEMBERS,     cDCAManager::FX_SEND_MEMBERS, cDCAManager::STEREO_MAIN_MEMBER,
    cDCAManager::MATRIX_MEMBERS,      cDCAManager::MATRIX_MEMBERS,  cDCAManager::FX_RETURN_MEMBERS,
};
static_assert(std::size(kMemberTypeOfStrip) == FX_RETURN_CHANNEL + 1, "strip types 0 to 11");

// The assignment parameters: a base per owner kind and the member's and owner's steps in the
// per-DCA column (kind 0); kinds 1 and 2 step by the member alone.
struct sRoutingRow
{
    ULONG mBase[3];
    ULONG mMemberStep;
    ULONG mOwnerStep;
};
constexpr sRoutingRow kInputRouting = {{0x9340, 0x9CA0, 0x9D00}, 24, 1};
constexpr sRoutingRow kFXReturnRouting = {{0x3BC0, 0x3EE0, 0x3F00}, 24, 1};
constexpr sRoutingRow kFXSendRouting = {{0x1060, 0x11F0, 0x1200}, 1, 16};
constexpr sRoutingRow kMixRouting = {{0x8150, 0x86E2, 0x871A}, 1, 56};

// Groups, auxes, mains and matrices share the default row, so group 2 and aux 2 get the same
// parameter number for the same owner. The number means something only together with the member's
// engine object.
const sRoutingRow& RoutingRowOf(cDCAManager::eMemberType type)
{
    switch (type)
    {
    case cDCAManager::INPUT_MEMBERS:
        return kInputRouting;
    case cDCAManager::FX_RETURN_MEMBERS:
        return kFXReturnRouting;
    case cDCAManager::FX_SEND_MEMBERS:
        return kFXSendRouting;
    default:
        return kMixRouting;
    }
}

bool IsValid(cDCAManager::eMemberType type)
{
    // The cast lets a negative value forced into the enum be refused before it indexes a table.
    return int(type) >= 0 && type < cDCAManager::INVALID_MEMBER_TYPE;
}
} // namespace

cDCAManager::eMemberType cDCAManager::Translate(eChannelStripType stripType, bool stereo)
{
    if (stripType < NO_CHANNEL || stripType >= SLONG(std::size(kMemberTypeOfStrip)))
    {
        return INVALID_MEMBER_TYPE;
    }
    const eMemberType type = kMemberTypeOfStrip[stripType];
    // The table holds the stereo main for both kinds of main; the flag matters for that entry
    // alone.
    return type == STEREO_MAIN_MEMBER && !stereo ? MONO_MAIN_MEMBER : type;
}

cDCAManager::eMemberType cDCAManager::Translate(const cChannel* channel)
{
    if (channel == nullptr)
    {
        return INVALID_MEMBER_TYPE;
    }
    return Translate(channel->GetChannelStripType(), channel->IsStereo());
}

QVector<eChannelStripType> cDCAManager::ChannelTypeToStripType(eMemberType type)
{
    QVector<eChannelStripType> types;
    if (!IsValid(type))
    {
        return types;
    }
    for (const eChannelStripType stripType : kMemberTypes[type].mStripTypes)
    {
        if (stripType != NO_CHANNEL)
        {
            types.append(stripType);
        }
    }
    return types;
}

int cDCAManager::GetChannelTypeCount(eMemberType type)
{
    if (!IsValid(type))
    {
        DEBUG_ERR_TRACE("%s", kInvalidTrace);
        return 0;
    }
    return kMemberTypes[type].mCount;
}

QString cDCAManager::DescribeMemberType(eMemberType type)
{
    // The empty label of row 6 gives an empty string that is not null, an invalid type a null one,
    // so callers should test with isEmpty().
    return IsValid(type) ? QString::fromLatin1(kMemberTypes[type].mDescription) : QString();
}

QVector<cDCAManager::eMemberType> cDCAManager::GetRelevantChannelTypesDCA()
{
    return {INPUT_MEMBERS, FX_RETURN_MEMBERS, GROUP_MEMBERS, AUX_MEMBERS, FX_SEND_MEMBERS, STEREO_MAIN_MEMBER,
            MATRIX_MEMBERS};
}

QVector<cDCAManager::eMemberType> cDCAManager::GetRelevantChannelTypesSIP()
{
    return {INPUT_MEMBERS, FX_RETURN_MEMBERS, GROUP_MEMBERS};
}

UWORD cDCAManager::RoutingParameter(eMemberType type, UBYTE member, UBYTE ownerKind, UBYTE owner)
{
    if (!IsValid(type) || ownerKind > 2)
    {
        DEBUG_ERR_TRACE("%s", kInvalidTrace);
        return 0;
    }
    // For member 2 and owner 3 of kind 0, an input gives 0x9340 + 24 * 2 + 3 = 0x9373 and an FX
    // send 0x1060 + 2 + 16 * 3 = 0x1092.
    const sRoutingRow& row = RoutingRowOf(type);
    if (ownerKind != 0)
    {
        // The owner number plays no part here: input member 5 with kind 1 gives 0x9CA0 + 5 =
        // 0x9CA5.
        return UWORD(row.mBase[ownerKind] + member);
    }
    // The low 16 bits of the sum.
    return UWORD(row.mBase[0] + row.mMemberStep * member + row.mOwnerStep * owner);
}

UWORD cDCAManager::GetRoutingInfo(const cChannel* member, const cChannel* owner)
{
    const eMemberType type = Translate(member);
    // Translate turns a null member into INVALID_MEMBER_TYPE, so this test also covers the calls
    // on member below.
    if (type == INVALID_MEMBER_TYPE || owner == nullptr)
    {
        DEBUG_ERR_TRACE("%s", kInvalidTrace);
        return 0;
    }
    const cChannel::eChannelType ownerType = owner->GetChannelType();
    const UBYTE ownerNumber = owner->GetChannelNumber();
    UBYTE ownerKind = ownerNumber == 0 ? 1 : 2;
    if (ownerType == cChannel::DCA_CHANNEL || ownerType == cChannel::MUTE_GROUP_CHANNEL)
    {
        ownerKind = 0;
    }
    // FX sends count by their FX unit, mono sends first.
    const UBYTE memberNumber = type == FX_SEND_MEMBERS ? member->GetFXUnitNumber() : member->GetChannelNumber();
    return RoutingParameter(type, memberNumber, ownerKind, ownerNumber);
}
