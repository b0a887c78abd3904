/*
 * Provides the project's gradient fills, each built the first time its accessor is called and
 * returned by reference from then on. An accessor hands its colours as a sGradient to Make, which
 * picks the two-colour or three-colour sFillStyle constructor. The macro writes these accessors,
 * so a new fill takes one macro line here and a declaration in cProjectGradients.
 */
#include "QtGUIComponents/ProjectGradients.h"

namespace
{
struct sRgb
{
    int mRed;
    int mGreen;
    int mBlue;
};

constexpr sRgb kBlack{0, 0, 0};
// Stands for "no middle colour" and fits that place alone: as an end colour, -1 would give an
// invalid QColor.
constexpr sRgb kNone{-1, -1, -1};

// One named fill: its direction and two or three colours (the middle one at 0.5).
struct sGradient
{
    bool mHorizontal;
    sRgb mFirst;
    sRgb mMiddle;
    sRgb mLast;
};

QColor ColourOf(const sRgb& rgb)
{
    return QColor(rgb.mRed, rgb.mGreen, rgb.mBlue);
}

sFillStyle Make(const sGradient& gradient)
{
    // Testing red is enough, as no real colour has a negative part. Black (0, 0, 0) therefore
    // still counts as a middle colour.
    if (gradient.mMiddle.mRed < 0)
    {
        return sFillStyle(gradient.mHorizontal, ColourOf(gradient.mFirst), ColourOf(gradient.mLast));
    }
    return sFillStyle(gradient.mHorizontal, ColourOf(gradient.mFirst), ColourOf(gradient.mMiddle),
                      ColourOf(gradient.mLast));
}

constexpr bool kHorizontal = true;
constexpr bool kVertical = false;
} // namespace

// Each fill is its own static, built on first use.
#define OSTRAND_PROJECT_GRADIENT(name, direction, first, middle, last)                                               \
    const sFillStyle& cProjectGradients::name()                                                                      \
    {                                                                                                                \
        static const sFillStyle sFill = Make(sGradient{direction, first, middle, last});                             \
        return sFill;                                                                                                \
    }

// The parentheses around each sRgb are needed: the preprocessor would otherwise split the braces
// at their commas into separate arguments. kNone and kBlack contain no comma and go without.
OSTRAND_PROJECT_GRADIENT(FS_SilverGradent, kHorizontal, (sRgb{167, 169, 172}), (sRgb{230, 230, 230}),
                         (sRgb{167, 169, 172}))
OSTRAND_PROJECT_GRADIENT(FS_Grey_Blue, kHorizontal, (sRgb{42, 57, 61}), (sRgb{71, 81, 84}), (sRgb{42, 57, 61}))
OSTRAND_PROJECT_GRADIENT(FS_Outset, kVertical, (sRgb{149, 188, 227}), kNone, kBlack)
OSTRAND_PROJECT_GRADIENT(FS_Inset, kVertical, kBlack, kNone, (sRgb{149, 188, 227}))
OSTRAND_PROJECT_GRADIENT(FS_ButtonGreyOutline, kVertical, (sRgb{188, 190, 192}), kNone, (sRgb{128, 130, 133}))
OSTRAND_PROJECT_GRADIENT(FS_KeyboardButton, kVertical, (sRgb{224, 224, 224}), kNone, (sRgb{134, 145, 157}))
OSTRAND_PROJECT_GRADIENT(FS_YellowRotary, kVertical, (sRgb{251, 176, 64}), kNone, (sRgb{249, 237, 50}))
OSTRAND_PROJECT_GRADIENT(FS_RedRotary, kVertical, (sRgb{168, 30, 45}), kNone, (sRgb{236, 28, 36}))
OSTRAND_PROJECT_GRADIENT(FS_GreenRotary, kVertical, (sRgb{57, 181, 74}), kNone, (sRgb{140, 197, 64}))
OSTRAND_PROJECT_GRADIENT(FS_WhiteRotary, kVertical, (sRgb{230, 230, 230}), kNone, (sRgb{255, 255, 255}))
OSTRAND_PROJECT_GRADIENT(FS_BlueRotary, kVertical, (sRgb{45, 45, 110}), kNone, (sRgb{80, 80, 230}))
OSTRAND_PROJECT_GRADIENT(FS_MagentaRotary, kVertical, (sRgb{100, 45, 100}), kNone, (sRgb{200, 80, 200}))
OSTRAND_PROJECT_GRADIENT(FS_CyanRotary, kVertical, (sRgb{0, 110, 110}), kNone, (sRgb{0, 255, 255}))
