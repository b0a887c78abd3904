/*
 * Maps channel strip types to their patch groupings and audio source type through one constant
 * table, and names groupings for display. The three type lookups go through RowOf, so they agree
 * on how unknown types are treated.
 */
#include "TouchScreen/Forms/IO/IORow.h"

#include <array>

namespace
{
// Per strip type 0 to 14; types past the table take the row of type 0 (no channel).
struct sStripTypeRow
{
    ePatchScreenGroupings mInputDestination;
    ePatchScreenGroupings mOutputSource;
    eAudioSourceType mSource;
};
constexpr ePatchScreenGroupings kIn = PATCH_GROUP_INPUT_CHANNELS;
constexpr ePatchScreenGroupings kMixIn = PATCH_GROUP_MIX_EXT_IN;
constexpr ePatchScreenGroupings kNoIn = PATCH_GROUP_INPUT_NONE;
constexpr ePatchScreenGroupings kDirect = PATCH_GROUP_INPUT_DIRECT_OUT;
constexpr ePatchScreenGroupings kMixOut = PATCH_GROUP_MIX_OUT;
constexpr ePatchScreenGroupings kPAFL = PATCH_GROUP_PAFL_OUT;
constexpr ePatchScreenGroupings kNone = PATCH_GROUP_NONE;
// The index is the strip type's numeric value, so the rows must stay in enum order. Swapping two
// rows would still compile but would patch the wrong group.
constexpr std::array<sStripTypeRow, 15> kStripTypes = {{
    {kNoIn, kNone, eAudioSourceType(17)},    // no channel
    {kIn, kDirect, eAudioSourceType(4)},     // input
    {kMixIn, kMixOut, eAudioSourceType(9)},  // mono group
    {kMixIn, kMixOut, eAudioSourceType(10)}, // stereo group
    {kMixIn, kMixOut, eAudioSourceType(11)}, // mono aux
    {kMixIn, kMixOut, eAudioSourceType(12)}, // stereo aux
    {kNoIn, kNone, eAudioSourceType(17)},    // mono FX send
    {kNoIn, kNone, eAudioSourceType(17)},    // stereo FX send
    {kMixIn, kMixOut, eAudioSourceType(13)}, // main
    {kMixIn, kMixOut, eAudioSourceType(14)}, // mono matrix
    {kMixIn, kMixOut, eAudioSourceType(15)}, // stereo matrix
    {kNoIn, kNone, eAudioSourceType(17)},    // FX return
    {kNoIn, kNone, eAudioSourceType(17)},    // DCA
    {kNoIn, kPAFL, eAudioSourceType(27)},    // mono wedge
    {kNoIn, kPAFL, eAudioSourceType(30)},    // stereo IEM
}};
// Catches a missing or extra row at compile time; it cannot see a wrong order.
static_assert(kStripTypes.size() == STEREO_IEM_CHANNEL + 1, "one row per strip type up to the IEMs");

const sStripTypeRow& RowOf(eChannelStripType type)
{
    // Type 8 (main) gives kMixIn, kMixOut and source 13. Zero, negative values and anything above
    // STEREO_IEM_CHANNEL give row 0, so the index never leaves the table.
    return type > NO_CHANNEL && type <= STEREO_IEM_CHANNEL ? kStripTypes[size_t(type)] : kStripTypes[0];
}
} // namespace

QString cIORow::GetChannelTypeName(ePatchScreenGroupings grouping)
{
    switch (grouping)
    {
    case PATCH_GROUP_INPUT_CHANNELS:
        return tr("Input Channels");
    case PATCH_GROUP_MIX_EXT_IN:
        return tr("Mix Ext In");
    // Both PAFL directions share one label, so the text alone does not tell input from output.
    case PATCH_GROUP_PAFL_EXT_IN:
    case PATCH_GROUP_PAFL_OUT:
        return tr("PAFL");
    case PATCH_GROUP_MIX_OUT:
        return tr("Mix Out");
    case PATCH_GROUP_RACK_FX:
        return tr("Rack FX");
    case PATCH_GROUP_INPUT_DIRECT_OUT:
        return tr("Ip Direct Out");
    case PATCH_GROUP_SOCKET_SOURCE:
        return tr("Socket Source");
    default:
        // Groupings without a label, including PATCH_GROUP_NONE and PATCH_GROUP_INPUT_NONE, give
        // an empty string.
        return QString();
    }
}

ePatchScreenGroupings cIORow::GetInputPatchDestinationType(eChannelStripType type)
{
    // Wedges and IEMs have no input destination although they do have an output source, so the two
    // lookups can differ in whether a type is patchable.
    return RowOf(type).mInputDestination;
}

ePatchScreenGroupings cIORow::GetOutputPatchSourceType(eChannelStripType type)
{
    return RowOf(type).mOutputSource;
}

eAudioSourceType cIORow::TranslateChannelStripTypeToAudioSourceType(eChannelStripType type)
{
    // Types that are no source of their own, such as FX sends and DCAs, share the source value of
    // row 0.
    return RowOf(type).mSource;
}
