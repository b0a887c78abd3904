/*
 * Builds the manual model whose false third argument selects the exponential release.
 */
#include "StageBox/Core/CompressorModel.h"

namespace nCompressorModels
{
const cCompressorModel& ManualRMS()
{
    static const cCompressorManualModel model(0xA0000, 0x90000, false);
    return model;
}
} // namespace nCompressorModels
