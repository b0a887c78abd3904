/*
 * Makes and caches the picture sets for rotary controls. The colour getters pass a fixed colour
 * number to Get, which returns the stored set or has the graphics factory paint the pictures for a
 * new one. SizeIndex guards each table lookup by size, so the cache and the size helpers agree on
 * what an unknown size means.
 */
#include "Common/TouchScreen/FXUnits/RotaryImages.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include "JVNet/Core/Trace.h"

#include <QString>

namespace
{
// The order must match the colour numbers used by the getters, from 0 for yellow to 7 for white.
const char* const kColourWords[cRotaryImages::kNumberOfColours] = {"YELLOW",  "RED",  "BLUE", "GREEN",
                                                                   "MAGENTA", "CYAN", "GREY", "WHITE"};

int Scaled(int design)
{
    // A design side of 35 at a scale of 1.5 is 52.5 and becomes 53.
    return qRound(design * cScreenScaling::GetScalingFactor());
}
} // namespace

cRotaryImages::cRotaryImages() = default;

cRotaryImages::~cRotaryImages() = default;

int cRotaryImages::SizeIndex(int size)
{
    if (size < 0 || size >= kNumberOfSizes)
    {
        DEBUG_ERR_TRACE("cRotaryImages: unknown standard rotary size %d, using size 0", size);
        return 0;
    }
    return size;
}

QSize cRotaryImages::GetStandardSize(cRotaryWidget::eStandardRotarySizes size)
{
    const int side = Scaled(kDesignSizes[SizeIndex(int(size))].mSide);
    return QSize(side, side);
}

QSize cRotaryImages::GetStandardOffset(cRotaryWidget::eStandardRotarySizes size)
{
    const int offset = Scaled(kDesignSizes[SizeIndex(int(size))].mOffset);
    return QSize(offset, offset);
}

sAffinePotImages* cRotaryImages::Get(int colour, cRotaryWidget::eStandardRotarySizes size)
{
    const int index = SizeIndex(int(size));
    // Sets lie colour by colour, six sizes each: red (1) at size 4 is entry 1 * 6 + 4 = 10. Only
    // the size is range-checked, so colour must be 0 to 7.
    std::unique_ptr<sAffinePotImages>& slot = mImageSets[size_t(colour * kNumberOfSizes + index)];
    if (slot != nullptr)
    {
        return slot.get();
    }
    // Uses the corrected index, so an unknown size is traced once and not again by the two size
    // helpers.
    const cRotaryWidget::eStandardRotarySizes known = cRotaryWidget::eStandardRotarySizes(index);
    const QSize side = GetStandardSize(known);
    const int offset = GetStandardOffset(known).width();
    using tFactory = cGraphicsFactoryInterface<cProjectGraphicsFactory>;
    const QString word = QLatin1String(kColourWords[colour]);
    auto images = std::make_unique<sAffinePotImages>();
    images->mOffImage = tFactory::GetImage<cProjectGraphicsFactory::Rotary>(side, word + QLatin1String("*OFF*"));
    images->mOnImage = tFactory::GetImage<cProjectGraphicsFactory::Rotary>(side, word + QLatin1String("*ON*"));
    images->mDisabledImage =
        tFactory::GetImage<cProjectGraphicsFactory::Rotary>(side, word + QLatin1String("*DISABLED*"));
    images->mKnobImage = tFactory::GetImage<cProjectGraphicsFactory::RotaryDial>(side, QStringLiteral("DEFAULT"));
    images->mSteps = kSteps;
    images->mKnobAngleOffset = kStartAngle;
    images->mInsetX = SWORD(offset);
    images->mInsetY = SWORD(offset);
    images->mStepAngle = kStepAngle;
    slot = std::move(images);
    return slot.get();
}
