#pragma once

// Where a channel's multi-channel main image lives: its mixer object and the
// parameter bases of its surround, LCR-mode, divergence, LFE and non-LFE
// controls, one parameter per channel from each base. The 5.1 and LCR+ cells
// link their controls to these. Constant tables; any thread.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/MixTypes.h"

#include <QList>
#include <QStringList>

class cChannel;

struct sRoutingImageParameters
{
    UWORD mSurroundX = 0;
    UWORD mSurroundY = 0;
    UWORD mLCRMode = 0;
    UWORD mDivergence = 0;
    UWORD mLFE = 0;
    UWORD mNonLFE = 0;
};

namespace nRoutingImage
{
// The parameters of the channel's image (bases plus its index in its mixer), and its mixer's name;
// false for a strip type without an image (then nothing is linked).
bool Find(const cChannel* channel, sRoutingImageParameters& parameters, const char*& object);
// The LCR-mode list's rows.
QStringList LCRModeTexts();
QList<eLCRMode> LCRModeValues();
} // namespace nRoutingImage
