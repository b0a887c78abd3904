/*
 * Turns constant tables into the fonts and text styles that widgets draw with. The constructor
 * makes the design fonts, scales them into a second array in a slightly different order, then
 * resolves each style record to a pointer to a scaled font and a pointer to a colour. Those
 * pointers lead into this manager, cFontManager and static or theme colours, so a style owns
 * nothing. Init registers the font substitutes and makes cFontManager before the constructor runs,
 * and Cleanup takes the two managers down in reverse.
 */
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ColourPalette.h"

#include "QtGUIComponents/HeaderConstants.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"

#include <QStringList>
#include <QtGlobal>

#include <cstddef>

namespace
{
// QFont's own default for the weight argument: a negative weight makes a font of normal weight, so
// weight() on the finished font no longer reads -1.
constexpr int kNormal = -1;
constexpr int kLight = 25;
constexpr int kDemiBold = 63;
constexpr int kBold = 75;

struct sDesignFont
{
    const char* mFamily;
    int mPointSize;
    int mWeight;
    bool mItalic;
};

// A record's position is its design index, which kScaledFrom and the P records of kStyles use as a
// bare number. A font put in the middle shifts all later indexes, and both tables would have to be
// renumbered with it.
constexpr sDesignFont kDesignFonts[] = {
    {ARIAL_NARROW_FONT_FAMILY.latin1(), 7, kBold, false},
    {ARIAL_NARROW_FONT_FAMILY.latin1(), 8, kBold, false},
    {ARIAL_NARROW_FONT_FAMILY.latin1(), 10, kBold, false},
    {ARIAL_NARROW_FONT_FAMILY.latin1(), 12, kBold, false},
    {ARIAL_ROUNDED_FONT_FAMILY.latin1(), 7, kNormal, false},
    {ARIAL_BLACK_FONT_FAMILY.latin1(), 10, kNormal, false},
    {MS_SHELL_DLG_FONT_FAMILY.latin1(), 9, kNormal, false},
    {MS_SHELL_DLG_FONT_FAMILY.latin1(), 11, kNormal, false},
    {MS_SHELL_DLG_FONT_FAMILY.latin1(), 13, kNormal, false},
    {SWISS_CONDENSED_FONT_FAMILY.latin1(), 11, kNormal, false},
    {SWISS_CONDENSED_FONT_FAMILY.latin1(), 12, kNormal, false},
    {SWISS_CONDENSED_FONT_FAMILY.latin1(), 13, kNormal, false},
    {SWISS_CONDENSED_FONT_FAMILY.latin1(), 14, kNormal, false},
    {SWISS_CONDENSED_FONT_FAMILY.latin1(), 16, kNormal, false},
    {SWISS_CONDENSED_FONT_FAMILY.latin1(), 18, kNormal, false},
    {SWISS_CONDENSED_FONT_FAMILY.latin1(), 20, kNormal, false},
    {SWISS_CONDENSED_FONT_FAMILY.latin1(), 20, kLight, true},
    {ERAS_ITC_FONT_FAMILY.latin1(), 16, kNormal, false},
    {ERAS_ITC_FONT_FAMILY.latin1(), 10, kBold, false},
    {ERAS_ITC_FONT_FAMILY.latin1(), 12, kBold, false},
    {ERAS_MEDIUM_FONT_FAMILY.latin1(), 10, kBold, false},
    {ERAS_MEDIUM_FONT_FAMILY.latin1(), 16, kBold, false},
    {HANDWRITING_FONT_FAMILY.latin1(), 20, kNormal, false},
    {HANDWRITING_FONT_FAMILY.latin1(), 24, kNormal, false},
    {HANDWRITING_FONT_FAMILY.latin1(), 28, kNormal, false},
    {HANDWRITING_FONT_FAMILY.latin1(), 32, kNormal, false},
    {GOOD_TIMES_FONT_FAMILY.latin1(), 11, kNormal, false},
    {GOOD_TIMES_FONT_FAMILY.latin1(), 13, kNormal, false},
    {GOOD_TIMES_FONT_FAMILY.latin1(), 14, kNormal, false},
    {GOOD_TIMES_FONT_FAMILY.latin1(), 16, kNormal, false},
    {GOOD_TIMES_FONT_FAMILY.latin1(), 18, kNormal, false},
    {ORDNER_INVERTED_FONT_FAMILY.latin1(), 9, kNormal, false},
    {ORDNER_INVERTED_FONT_FAMILY.latin1(), 10, kNormal, false},
    {ORDNER_INVERTED_FONT_FAMILY.latin1(), 13, kNormal, false},
    {ORDNER_INVERTED_FONT_FAMILY.latin1(), 14, kNormal, false},
    {ORDNER_INVERTED_FONT_FAMILY.latin1(), 16, kNormal, false},
    {MICROGRAMMA_FONT_FAMILY.latin1(), 10, kNormal, false},
    {DIGITAL_7_FONT_FAMILY.latin1(), 14, kNormal, false},
    {DIGITAL_7_FONT_FAMILY.latin1(), 15, kNormal, false},
    {DIGITAL_7_FONT_FAMILY.latin1(), 20, kNormal, false},
    {DIGITAL_7_MONO_FONT_FAMILY.latin1(), 36, kNormal, false},
    {RAAVI_FONT_FAMILY.latin1(), 7, kBold, false},
    {RAAVI_FONT_FAMILY.latin1(), 8, kBold, false},
    {BRADLEY_HAND_FONT_FAMILY.latin1(), 18, kBold, false},
    {EXO_2_FONT_FAMILY.latin1(), 8, kBold, false},
    {EXO_2_FONT_FAMILY.latin1(), 11, kBold, false},
    {EXO_2_FONT_FAMILY.latin1(), 12, kBold, false},
    {EXO_2_FONT_FAMILY.latin1(), 15, kBold, false},
    {EXO_2_FONT_FAMILY.latin1(), 6, kDemiBold, false},
    {EXO_2_FONT_FAMILY.latin1(), 7, kDemiBold, false},
    {EXO_2_FONT_FAMILY.latin1(), 8, kDemiBold, false},
    {EXO_2_FONT_FAMILY.latin1(), 10, kDemiBold, false},
    {EXO_2_FONT_FAMILY.latin1(), 12, kDemiBold, false},
    {EXO_2_FONT_FAMILY.latin1(), 13, kDemiBold, false},
};
static_assert(sizeof(kDesignFonts) / sizeof(kDesignFonts[0]) == cProjectFontManager::kNumberOfFonts,
              "one record per design font");

// The design font each scaled entry is made from: one for one, but the last three are turned.
constexpr int kScaledFrom[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                               18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                               36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52, 53, 51};
// Only the count is checked here. Each design index must also occur exactly once: a repeated one
// leaves another design font with no scaled entry, and ScaledEntryOf answers null for that font.
static_assert(sizeof(kScaledFrom) / sizeof(kScaledFrom[0]) == cProjectFontManager::kNumberOfFonts,
              "one design font per scaled entry");

// The free families the design families are drawn in.
struct sSubstitution
{
    const char* mFamily;
    // In order of preference; a null place is skipped. Arial Narrow falls back to Liberation Sans
    // where the narrow cut is not installed.
    const char* mSubstitutes[2];
};

// One row serves all sizes and weights of its family, since Qt substitutes by family name. A new
// family in kDesignFonts needs its row here as well.
constexpr sSubstitution kSubstitutions[] = {
    {DEFAULT_FONT_FAMILY.latin1(), {"Liberation Sans", nullptr}},
    {ARIAL_NARROW_FONT_FAMILY.latin1(), {"Liberation Sans Narrow", "Liberation Sans"}},
    {ARIAL_ROUNDED_FONT_FAMILY.latin1(), {"Liberation Sans", nullptr}},
    {ARIAL_BLACK_FONT_FAMILY.latin1(), {"Liberation Sans", nullptr}},
    {DIGITAL_7_FONT_FAMILY.latin1(), {"DSEG7 Classic", nullptr}},
    {DIGITAL_7_MONO_FONT_FAMILY.latin1(), {"DSEG7 Classic", nullptr}},
    {HANDWRITING_FONT_FAMILY.latin1(), {"DkgHandwriting", nullptr}},
    {BRADLEY_HAND_FONT_FAMILY.latin1(), {"DkgHandwriting", nullptr}},
    {MS_SHELL_DLG_FONT_FAMILY.latin1(), {"DejaVu Sans", nullptr}},
    {SWISS_CONDENSED_FONT_FAMILY.latin1(), {"DejaVu Sans", nullptr}},
    {ERAS_ITC_FONT_FAMILY.latin1(), {"DejaVu Sans", nullptr}},
    {ERAS_MEDIUM_FONT_FAMILY.latin1(), {"DejaVu Sans", nullptr}},
    {GOOD_TIMES_FONT_FAMILY.latin1(), {"DejaVu Sans", nullptr}},
    {ORDNER_INVERTED_FONT_FAMILY.latin1(), {"DejaVu Sans", nullptr}},
    {MICROGRAMMA_FONT_FAMILY.latin1(), {"DejaVu Sans", nullptr}},
    {RAAVI_FONT_FAMILY.latin1(), {"DejaVu Sans", nullptr}},
    {EXO_2_FONT_FAMILY.latin1(), {"DejaVu Sans", nullptr}},
};

// The text colours of the styles. The addresses are what the styles share.
enum eStyleColour : UBYTE
{
    // Each enumerator is the position of its value in kStyleColourValues, so a new colour goes
    // into both at the same place. The assertion below the values catches a wrong count, not a
    // wrong order.
    GREY_29,
    DARK_35,
    GREY_30,
    GREY_50,
    GREY_80,
    GREY_100,
    GREY_120,
    GREY_130,
    GREY_153,
    GREY_180,
    GREY_190,
    LIGHT_209,
    GREY_225,
    GREY_230,
    GREY_235,
    SLATE_88,
    WHITE,
    BLACK,
    ACCENT,
    GOLD_225,
    RED,
    ORANGE,
    YELLOW_249,
    BLUE_75,
    GREEN,
    GREEN_57,
    RED_255_30,
    YELLOW_255_255,
    GREEN_32_255,
    CYAN_0_204,
    SAGE_182,
    GREEN_48,
    // The colours above take 0 to 31, so this is 32, the first number past the table. The theme's
    // marker shares it and therefore must not be used as an index.
    NUMBER_OF_STYLE_COLOURS,
    // Not a constant: the theme's virtual sound-check colour.
    THEME_VIRTUAL_SOUND_CHECK = NUMBER_OF_STYLE_COLOURS,
};

// The shared widget and graphics-factory colours where a style takes one of those.
constexpr QColor kStyleColourValues[] = {
    WIDGET_COLOURS[3],           ColourOf(qRgb(35, 31, 32)),    ColourOf(qRgb(30, 30, 30)),
    ColourOf(qRgb(50, 50, 50)),  ColourOf(qRgb(80, 80, 80)),    ColourOf(qRgb(100, 100, 100)),
    ColourOf(qRgb(120, 120, 120)), ColourOf(qRgb(130, 130, 130)), WIDGET_COLOURS[9],
    ColourOf(qRgb(180, 180, 180)), ColourOf(qRgb(190, 190, 190)), WIDGET_COLOURS[4],
    WIDGET_COLOURS[5],           ColourOf(qRgb(230, 230, 230)), ColourOf(qRgb(235, 235, 235)),
    ColourOf(qRgb(88, 89, 91)),  WIDGET_COLOURS[7],             ColourOf(qRgb(0, 0, 0)),
    ColourOf(qRgb(0, 255, 180)), ColourOf(qRgb(225, 200, 0)),   ColourOf(qRgb(255, 0, 0)),
    ColourOf(qRgb(255, 165, 0)), ColourOf(GRAPHICS_FACTORY_RGBA[50]), ColourOf(qRgb(75, 75, 230)),
    ColourOf(qRgb(0, 255, 0)),   ColourOf(GRAPHICS_FACTORY_RGBA[52]), ColourOf(qRgb(255, 30, 30)),
    ColourOf(qRgb(255, 255, 32)), ColourOf(qRgb(32, 255, 32)),  ColourOf(qRgb(0, 204, 255)),
    ColourOf(qRgb(182, 214, 194)), ColourOf(qRgb(48, 247, 2)),
};
static_assert(sizeof(kStyleColourValues) / sizeof(kStyleColourValues[0]) == NUMBER_OF_STYLE_COLOURS,
              "one value per style colour");

// Hands out the address of the one shared copy of a colour, valid until the program ends. The
// number is not checked and has to be below NUMBER_OF_STYLE_COLOURS, so a colour from a style
// record goes through StyleColourOrTheme.
const QColor* StyleColour(int colour)
{
    static const std::array<QColor, NUMBER_OF_STYLE_COLOURS> colours = [] {
        std::array<QColor, NUMBER_OF_STYLE_COLOURS> made;
        for (size_t index = 0; index < made.size(); ++index)
        {
            made[index] = kStyleColourValues[index];
        }
        return made;
    }();
    return &colours[size_t(colour)];
}

// Where a style's font comes from: an Arial font of cFontManager by size and weight, or a design font here.
enum eStyleFont : UBYTE
{
    ARIAL,
    ARIAL_BOLD,
    PROJECT,
};

struct sStyleRecord
{
    eStyleFont mSource;
    // Point size for the Arial fonts, design index for the project's.
    UBYTE mFont;
    UBYTE mColour;
};

// The number is narrowed to UBYTE, here and in the two helpers below, so sizes and indexes must
// not exceed 255.
constexpr sStyleRecord A(int points, UBYTE colour)
{
    return {ARIAL, UBYTE(points), colour};
}
constexpr sStyleRecord AB(int points, UBYTE colour)
{
    return {ARIAL_BOLD, UBYTE(points), colour};
}
// Takes a design index, not a scaled one: P(52, BLACK) means design font 52, which sits in scaled
// entry 51.
constexpr sStyleRecord P(int design, UBYTE colour)
{
    return {PROJECT, UBYTE(design), colour};
}

// The position is the style number that GetFontStyle takes, so inserting or dropping a record
// renumbers those after it. Repeats have to stay for the same reason: 111 and 112 are both the
// white 14-point Arial that 31 already gives. An Arial record needs a size and weight that
// cFontManager holds, or its style ends up without a font.
constexpr sStyleRecord kStyles[] = {
    // 0 to 20: Arial in greys.
    A(10, GREY_29), A(10, DARK_35), A(10, GREY_80), A(10, GREY_130), A(10, LIGHT_209), A(11, GREY_80),
    A(12, GREY_29), A(12, GREY_80), A(12, GREY_100), A(12, LIGHT_209), A(13, GREY_30), A(14, GREY_30),
    A(14, GREY_80), A(14, LIGHT_209), A(15, GREY_30), A(15, GREY_80), A(16, GREY_30), A(16, GREY_80),
    A(16, LIGHT_209), A(18, GREY_30), A(18, LIGHT_209),
    // 21 to 37: white.
    A(6, WHITE), A(7, WHITE), A(8, WHITE), A(9, WHITE), A(10, WHITE), AB(10, WHITE), A(11, WHITE), A(12, WHITE),
    AB(12, WHITE), A(13, WHITE), A(14, WHITE), AB(14, WHITE), A(15, WHITE), A(16, WHITE), A(18, WHITE),
    A(20, WHITE), A(24, WHITE),
    // 38 to 49.
    A(12, ACCENT), A(10, LIGHT_209), A(12, LIGHT_209), A(13, LIGHT_209), A(14, LIGHT_209), A(16, LIGHT_209),
    A(20, LIGHT_209), A(7, GOLD_225), A(9, GOLD_225), A(10, GOLD_225), A(12, GOLD_225), A(13, GOLD_225),
    // 50 to 69.
    A(7, GREY_153), A(8, GREY_153), A(10, GREY_153), A(12, GREY_153), A(13, GREY_153), A(14, GREY_153),
    A(16, GREY_153), A(18, GREY_153), A(8, GREY_180), A(10, GREY_180), A(12, GREY_180), A(14, GREY_180),
    A(16, GREY_180), A(8, GREY_225), A(10, GREY_225), A(12, GREY_225), A(13, GREY_225), A(14, GREY_225),
    A(12, DARK_35), A(13, DARK_35),
    // 70 to 80: black.
    A(6, BLACK), A(7, BLACK), A(9, BLACK), A(10, BLACK), A(11, BLACK), A(12, BLACK), A(14, BLACK), A(15, BLACK),
    A(16, BLACK), A(18, BLACK), AB(16, BLACK),
    // 81 to 96: signal colours.
    A(10, RED), A(12, RED), AB(12, RED), A(16, RED), A(20, RED), A(10, ORANGE), A(12, ORANGE),
    AB(10, YELLOW_249), AB(12, YELLOW_249), AB(10, BLUE_75), AB(12, BLUE_75), A(10, GREEN), A(12, GREEN),
    AB(10, GREEN_57), AB(12, GREEN_57), A(12, THEME_VIRTUAL_SOUND_CHECK),
    // 97 to 105: Arial Narrow, Rounded and Black.
    P(0, WHITE), P(1, WHITE), P(1, BLACK), P(2, GREY_50), P(3, GREY_50), P(3, GREY_235), P(4, GREY_29),
    P(5, WHITE), P(5, GREY_29),
    // 106 to 127.
    AB(8, RED_255_30), AB(8, YELLOW_255_255), AB(8, GREEN_32_255), AB(16, ACCENT), AB(16, GREY_153),
    A(14, WHITE), A(14, WHITE), A(14, SLATE_88), A(16, WHITE), A(16, WHITE), A(16, GREY_153), A(16, WHITE),
    A(16, WHITE), A(16, GREY_153), A(10, WHITE), A(10, WHITE), A(10, GREY_153), AB(8, WHITE), AB(8, GREY_180),
    AB(9, WHITE), A(12, WHITE), A(10, WHITE),
    // 128 to 136: MS Shell Dlg 2, Raavi, Bradley Hand.
    P(6, GREY_29), P(7, GREY_29), P(7, WHITE), P(7, GREY_120), P(8, WHITE), P(8, GREY_120), P(41, CYAN_0_204),
    P(42, CYAN_0_204), P(43, GREY_29),
    // 137 to 148: Exo 2 bold, then demi-bold.
    P(44, WHITE), P(45, WHITE), P(45, BLACK), P(46, WHITE), P(47, WHITE), P(48, BLACK), P(49, WHITE),
    P(50, BLACK), P(50, WHITE), P(52, BLACK), P(53, WHITE), P(51, SAGE_182),
    // 149: Digital-7 Mono.
    P(40, CYAN_0_204),
    // 150 to 159: Swis721 LtCn BT.
    P(9, GREY_230), P(10, GREY_190), P(10, GREY_230), P(12, GREY_230), P(13, GREY_230), P(13, GREY_190),
    P(14, GREY_230), P(15, GREY_230), P(16, GREY_230), P(15, GREEN_48),
};
static_assert(sizeof(kStyles) / sizeof(kStyles[0]) == cProjectFontManager::kNumberOfStyles, "one record per style");

// Null before Init and again after Cleanup, the two functions that change it.
cProjectFontManager* gProjectFontManager = nullptr;

// Registers the substitutes with Qt for the whole application. Init calls it before either manager
// makes its fonts, so that the first lookup of a design family already finds its substitute.
void InsertSubstitutions()
{
    for (const sSubstitution& substitution : kSubstitutions)
    {
        QStringList substitutes;
        for (const char* family : substitution.mSubstitutes)
        {
            if (family != nullptr)
            {
                substitutes.append(QString::fromLatin1(family));
            }
        }
        // Qt adds each substitute once, so a second start changes nothing.
        QFont::insertSubstitutions(QString::fromLatin1(substitution.mFamily), substitutes);
    }
}

// The Arial slot of cFontManager of that size and weight.
constexpr int kSwitchLabelPoints = 12;

// Searches mFonts of cFontManager for the exact size and weight and returns the scaled entry at
// the same slot, which stays cFontManager's property. Without a match it returns null, and the
// constructor stores that null in the style as it is.
sScaledFont* ArialEntry(cFontManager& fonts, int points, bool bold)
{
    const int weight = bold ? QFont::Bold : QFont::Normal;
    for (int slot = 0; slot < cFontManager::kNumberOfFonts; ++slot)
    {
        const QFont& font = fonts.mFonts[size_t(slot)];
        if (font.pointSize() == points && font.weight() == weight)
        {
            return &fonts.mScaledFonts[size_t(slot)];
        }
    }
    DEBUG_ERR_TRACE("No Arial font of %d points, bold %d", points, int(bold));
    return nullptr;
}

// Picks the colour's address once, when the style is made. With a theme, the style points at the
// theme's own member and so follows a later change of its value; a theme made afterwards is not
// picked up, as the style keeps the fallback's address.
const QColor* StyleColourOrTheme(UBYTE colour)
{
    if (colour != THEME_VIRTUAL_SOUND_CHECK)
    {
        return StyleColour(colour);
    }
    if (gThemeColours != nullptr)
    {
        return &gThemeColours->virtualSoundCheckColour;
    }
    // Fonts made without a theme (the fonts alone) keep the base theme's colour.
    static const QColor fallback = cThemeColours().virtualSoundCheckColour;
    // The fallback is static because the style keeps this address after the call returns.
    return &fallback;
}
} // namespace

// Takes cFontManager's instance first, so that manager must already exist. The styles point into
// this object's own mScaledFonts, so a copy of the manager would carry styles that still refer to
// the original.
cProjectFontManager::cProjectFontManager(float scale) : mFontManager(cFontManager::Instance())
{
    for (int index = 0; index < kNumberOfFonts; ++index)
    {
        const sDesignFont& design = kDesignFonts[index];
        mFonts[size_t(index)] =
            QFont(QString::fromLatin1(design.mFamily), design.mPointSize, design.mWeight, design.mItalic);
    }
    for (int index = 0; index < kNumberOfFonts; ++index)
    {
        // The index runs over the scaled entries: entry 51 takes design font 52, entry 52 takes 53
        // and entry 53 takes 51; below 51 both numbers agree.
        const QFont& design = mFonts[size_t(kScaledFrom[index])];
        mScaledFonts[size_t(index)].mFont =
            QFont(design.family(), cFontManager::ScaledPointSize(design.pointSize(), scale), design.weight(),
                  design.italic());
    }
    for (int index = 0; index < kNumberOfStyles; ++index)
    {
        const sStyleRecord& record = kStyles[index];
        // The record's number is a design index or a point size, depending on its source. P(51,
        // SAGE_182) resolves to scaled entry 53, while A(10, RED) looks for the regular 10-point
        // Arial in cFontManager.
        sScaledFont* const font = record.mSource == PROJECT
                                      ? ScaledEntryOf(record.mFont)
                                      : ArialEntry(*mFontManager, record.mFont, record.mSource == ARIAL_BOLD);
        mStyles[size_t(index)] = sFontStyle{font, StyleColourOrTheme(record.mColour)};
    }
    // A momentary switch lights while held and a latching one stays lit: their labels are bold, a
    // latching one's dark on its lit face; a plain switch's label is regular; disabled ones grey.
    sScaledFont* const bold = ArialEntry(*mFontManager, kSwitchLabelPoints, true);
    sScaledFont* const regular = ArialEntry(*mFontManager, kSwitchLabelPoints, false);
    const sFontStyle disabled{bold, StyleColour(GREY_120)};
    mMomentaryButtonStyles = {sFontStyle{bold, StyleColour(WHITE)}, sFontStyle{bold, StyleColour(WHITE)}, disabled};
    mLatchingButtonStyles = {sFontStyle{bold, StyleColour(WHITE)}, sFontStyle{bold, StyleColour(BLACK)}, disabled};
    mPlainButtonStyles = {sFontStyle{regular, StyleColour(WHITE)}, sFontStyle{regular, StyleColour(WHITE)},
                          sFontStyle{regular, StyleColour(GREY_120)}};
}

// Looks kScaledFrom up in reverse: design font 51 is found at position 53, so the result is the
// address of mScaledFonts[53]. An index outside 0 to 53 matches nothing and gives null without a
// trace.
sScaledFont* cProjectFontManager::ScaledEntryOf(int designIndex)
{
    for (int index = 0; index < kNumberOfFonts; ++index)
    {
        if (kScaledFrom[index] == designIndex)
        {
            return &mScaledFonts[size_t(index)];
        }
    }
    return nullptr;
}

// The scale counts on the first call alone. To change it, Cleanup has to run first, which
// invalidates the fonts already handed out.
void cProjectFontManager::Init(float scale)
{
    if (gProjectFontManager != nullptr)
    {
        return;
    }
    InsertSubstitutions();
    // Must precede the constructor, which asks for cFontManager's instance and searches its fonts.
    cFontManager::Init(scale);
    gProjectFontManager = new cProjectFontManager(scale);
}

cProjectFontManager* cProjectFontManager::Instance()
{
    if (gProjectFontManager == nullptr)
    {
        qFatal("%s: Cannot use fonts before Init in main e.g. globals", __FILE__);
    }
    return gProjectFontManager;
}

bool cProjectFontManager::HasInstance()
{
    return gProjectFontManager != nullptr;
}

void cProjectFontManager::Cleanup()
{
    if (gProjectFontManager == nullptr)
    {
        return;
    }
    // The styles hold pointers into cFontManager, so this manager goes before it. Styles and font
    // pointers that callers still keep are dangling from here on.
    delete gProjectFontManager;
    gProjectFontManager = nullptr;
    cFontManager::Cleanup();
}

// Takes the position in mScaledFonts, not the design index: 51 gives the entry made from design
// font 52. ScaledEntryOf starts from a design font instead. The entry stays the manager's
// property.
sScaledFont* cProjectFontManager::GetScaledFont(int index)
{
    if (index < 0 || index >= kNumberOfFonts)
    {
        DEBUG_ERR_TRACE("Font index %d out of range", index);
        return nullptr;
    }
    return &mScaledFonts[size_t(index)];
}

// Returns a copy of two pointers, valid no longer than the fonts and colours behind them. A caller
// has to allow for a null font, which a bad number yields.
sFontStyle cProjectFontManager::GetFontStyle(int index) const
{
    if (index < 0 || index >= kNumberOfStyles)
    {
        DEBUG_ERR_TRACE("Font style index %d out of range", index);
        return sFontStyle();
    }
    return mStyles[size_t(index)];
}
