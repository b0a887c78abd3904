#pragma once

// The image sets of the pots, one per colour and standard size, painted by the
// project graphics factory at the screen scale on first request and kept until
// the catalogue goes (the holder deletes it when the image caches are remade).
// Callers keep the pointers and never delete them; a rotary showing a set must
// not outlive the catalogue. GUI thread; no lock.
#include "QtGUIComponents/Widgets/RotaryWidget.h"

#include <QSize>

#include <array>
#include <memory>

class cRotaryImages
{
public:
    static constexpr int kNumberOfColours = 8;
    static constexpr int kNumberOfSizes = 6;
    // The design side and offset of each size value, at a scale of 1; an unknown size takes row 0.
    struct sDesignSize
    {
        int mSide;
        int mOffset;
    };
    static constexpr sDesignSize kDesignSizes[kNumberOfSizes] = {{40, 0}, {80, 0}, {40, 0},
                                                                 {35, 0}, {24, 0}, {35, 3}};
    // The knob turns 225 + 2 * (135 * position) degrees.
    static constexpr UWORD kSteps = 135;
    static constexpr SWORD kStartAngle = 225;
    static constexpr SWORD kStepAngle = 2;

    cRotaryImages();
    ~cRotaryImages();
    cRotaryImages(const cRotaryImages&) = delete;
    cRotaryImages& operator=(const cRotaryImages&) = delete;

    sAffinePotImages* GetYellowRotary(cRotaryWidget::eStandardRotarySizes size) { return Get(0, size); }
    sAffinePotImages* GetRedRotary(cRotaryWidget::eStandardRotarySizes size) { return Get(1, size); }
    sAffinePotImages* GetBlueRotary(cRotaryWidget::eStandardRotarySizes size) { return Get(2, size); }
    sAffinePotImages* GetGreenRotary(cRotaryWidget::eStandardRotarySizes size) { return Get(3, size); }
    sAffinePotImages* GetMagentaRotary(cRotaryWidget::eStandardRotarySizes size) { return Get(4, size); }
    sAffinePotImages* GetCyanRotary(cRotaryWidget::eStandardRotarySizes size) { return Get(5, size); }
    sAffinePotImages* GetGreyRotary(cRotaryWidget::eStandardRotarySizes size) { return Get(6, size); }
    sAffinePotImages* GetWhiteRotary(cRotaryWidget::eStandardRotarySizes size) { return Get(7, size); }

    // The scaled side (d, d) and offset (o, o) of a size, rounded as qRound does.
    static QSize GetStandardSize(cRotaryWidget::eStandardRotarySizes size);
    static QSize GetStandardOffset(cRotaryWidget::eStandardRotarySizes size);

private:
    // A size outside 0 to 5 is traced and taken as size 0, slot and design alike.
    static int SizeIndex(int size);
    sAffinePotImages* Get(int colour, cRotaryWidget::eStandardRotarySizes size);

    std::array<std::unique_ptr<sAffinePotImages>, kNumberOfColours * kNumberOfSizes> mImageSets;
};
