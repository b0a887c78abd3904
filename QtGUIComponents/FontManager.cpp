/*
 * Builds two parallel sets of fonts from one table: reference fonts at the table's sizes and
 * copies sized by the factor. The ready-made styles point into the scaled set, so neither they nor
 * copies of them may be used after Cleanup. Init has to come before Instance.
 */
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/HeaderConstants.h"

#include <QFontMetrics>
#include <QtGlobal>

#include <cmath>

namespace
{
struct sFontRecord
{
    int mPointSize;
    int mWeight;
};

// A record's position is its slot number: kStandardFontSlot, 15, picks {12, -1}, and a record
// inserted before it would shift that choice.
constexpr sFontRecord kFontTable[cFontManager::kNumberOfFonts] = {
    {6, -1},  {6, 75},  {7, -1},  {7, 75},  {8, -1},  {8, 75},  {8, 63},  {8, 75},  {9, -1},  {9, 75},
    {10, -1}, {10, 75}, {10, 75}, {10, 87}, {11, -1}, {12, -1}, {12, 75}, {12, 87}, {13, -1}, {14, -1},
    {14, 75}, {15, -1}, {16, -1}, {16, 75}, {18, -1}, {20, -1}, {20, 75}, {24, 75}, {24, -1},
};
static_assert(sizeof(kFontTable) / sizeof(kFontTable[0]) == cFontManager::kNumberOfFonts, "one record per slot");

const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kBlack(0, 0, 0);

cFontManager* gFontManager = nullptr;
} // namespace

void sScaledFont::ValidateMetrics()
{
    // The cache does not notice a changed mFont; whoever replaces the font must also clear
    // mMetricsValid.
    if (mMetricsValid)
    {
        return;
    }
    const QFontMetrics metrics(mFont);
    mAscent = metrics.ascent();
    mDescent = metrics.descent();
    mHeight = mAscent + mDescent + 1;
    mMetricsValid = true;
}

int cFontManager::ScaledPointSize(int pointSize, float factor)
{
    // The 2 is added after scaling: 12 points become 14 at factor 1 and 20 at factor 1.5, while 6
    // points at 0.25 give 3.5 and are raised to 4.
    const float value = float(pointSize) * factor + 2.0f;
    return value > 4.0f ? int(std::trunc(value)) : 4;
}

cFontManager::cFontManager(float factor)
{
    const QString family = DEFAULT_FONT_FAMILY;
    for (int slot = 0; slot < kNumberOfFonts; ++slot)
    {
        mFonts[size_t(slot)] = QFont(family, kFontTable[slot].mPointSize, kFontTable[slot].mWeight, false);
        const QFont& reference = mFonts[size_t(slot)];
        QFont scaled(reference.family(), ScaledPointSize(reference.pointSize(), factor), reference.weight(),
                     reference.style() != QFont::StyleNormal);
        mScaledFonts[size_t(slot)].mFont = scaled;
    }
    // The array lives inside the manager, so this address holds as long as the manager does.
    sScaledFont* const standard = &mScaledFonts[kStandardFontSlot];
    mStyle12White = sFontStyle{standard, &kWhite};
    mStyle12Grey = sFontStyle{standard, &kGrey};
    mStyle12Black = sFontStyle{standard, &kBlack};
    mListboxSelectedStyle = mStyle12White;
    mListboxNormalStyle = mStyle12White;
    mListboxTouchedStyle = mStyle12Black;
    mSwitchLabelStyle = mStyle12White;
}

void cFontManager::Init(float factor)
{
    if (gFontManager == nullptr)
    {
        gFontManager = new cFontManager(factor);
    }
}

cFontManager* cFontManager::Instance()
{
    if (gFontManager == nullptr)
    {
        qFatal("%s: Cannot use fonts before Init in main e.g. globals", __FILE__);
    }
    return gFontManager;
}

bool cFontManager::HasInstance()
{
    return gFontManager != nullptr;
}

void cFontManager::Cleanup()
{
    // Deleting null does nothing, so this may run without Init or twice; the reset lets a later
    // Init build a new manager.
    delete gFontManager;
    gFontManager = nullptr;
}
