// The FX return grid's cells against the FX return section: 32 blocks of 422
// flags, one per FX return leg, of which the 12 FX returns own blocks 2n (left
// leg) and 2n + 1 (right leg), both paired with the same cells of the
// return's row. The per-mix flags are placed by the mix's bus number, so
// every position that no mix of the configuration uses has no cell.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesSectionWalkers.h"

using namespace nSafeTypes;

namespace nSafesRecordMapping
{
namespace
{
constexpr UBYTE kNumberOfFXReturns = 12;
constexpr ULONG kBlockSize = 422;
constexpr UBYTE kNumberOfBuses = 56;
constexpr UBYTE kNumberOfDCAs = 16;
constexpr UBYTE kNumberOfMuteGroups = 8;

// The routed kinds in walk order: strip type, first flag, the on, send and pan columns (pan none for a
// mono kind), and whether the kind's flags come as triples per bus.
struct sRoute
{
    eChannelStripType mType;
    ULONG mFirst;
    eFXReturnColumn mOn;
    eFXReturnColumn mSend;
    eFXReturnColumn mPan;
    bool mTriple;
};
constexpr eFXReturnColumn kNone = eFXReturnColumn(-1);
constexpr sRoute kRoutes[] = {
    {MONO_GROUP_CHANNEL, 3, FX_RETURN_GROUP_ONS, kNone, kNone, false},
    {STEREO_GROUP_CHANNEL, 3, FX_RETURN_STEREO_GROUP_ONS, kNone, kNone, false},
    {MONO_AUX_CHANNEL, 59, FX_RETURN_AUX_ONS, FX_RETURN_AUX_SENDS, kNone, true},
    {STEREO_AUX_CHANNEL, 59, FX_RETURN_STEREO_AUX_ONS, FX_RETURN_STEREO_AUX_SENDS, FX_RETURN_STEREO_AUX_PANS, true},
    {MONO_FX_SEND_CHANNEL, 59, FX_RETURN_FX_ONS, FX_RETURN_FX_SENDS, kNone, true},
    {STEREO_FX_SEND_CHANNEL, 59, FX_RETURN_STEREO_FX_ONS, FX_RETURN_STEREO_FX_SENDS, FX_RETURN_STEREO_FX_PANS, true},
    {MONO_MATRIX_CHANNEL, 227, FX_RETURN_MATRIX_ONS, FX_RETURN_MATRIX_SENDS, kNone, true},
    {STEREO_MATRIX_CHANNEL, 227, FX_RETURN_STEREO_MATRIX_ONS, FX_RETURN_STEREO_MATRIX_SENDS,
     FX_RETURN_STEREO_MATRIX_PANS, true},
};
} // namespace

void WalkFXReturnSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit)
{
    for (UBYTE n = 0; n < kNumberOfFXReturns; ++n)
    {
        for (ULONG k = 2u * n; k <= 2u * n + 1; ++k)
        {
            const ULONG start = kBlockSize * k;
            const auto flag = [&](eFXReturnColumn column, UBYTE columnIndex, ULONG position) {
                visit(sCellFlag{FX_RETURN_SAFES, UBYTE(column), columnIndex, UBYTE(FX_RETURN_CHANNEL_ROW), n,
                                start + position});
            };
            flag(FX_RETURN_GAIN, 0, 0);
            flag(FX_RETURN_MUTE, 0, 1);
            flag(FX_RETURN_IMAGE_CONTROLS, 0, 2);
            for (const sRoute& route : kRoutes)
            {
                const UBYTE count = configuration.GetNumberOfChannels(route.mType);
                for (UBYTE m = 0; m < count; ++m)
                {
                    const UBYTE bus = UBYTE(configuration.GetBusNumberForMix(route.mType, m));
                    // A bus past the configuration's 56 would reach into the next flags; none pairs.
                    if (bus >= kNumberOfBuses)
                    {
                        continue;
                    }
                    if (!route.mTriple)
                    {
                        flag(route.mOn, m, route.mFirst + bus);
                        continue;
                    }
                    flag(route.mOn, m, route.mFirst + 3u * bus);
                    flag(route.mSend, m, route.mFirst + 3u * bus + 1);
                    if (route.mPan != kNone)
                    {
                        flag(route.mPan, m, route.mFirst + 3u * bus + 2);
                    }
                }
            }
            flag(FX_RETURN_MAIN, 0, 395);
            flag(FX_RETURN_ENGINEER_ONS, 0, 396);
            for (UBYTE d = 0; d < kNumberOfDCAs; ++d)
            {
                flag(FX_RETURN_DCA, d, 397 + d);
            }
            for (UBYTE g = 0; g < kNumberOfMuteGroups; ++g)
            {
                flag(FX_RETURN_MUTE_GROUP, g, 413 + g);
            }
            flag(FX_RETURN_NAME_AND_COLOUR, 0, 421);
        }
    }
}
} // namespace nSafesRecordMapping
