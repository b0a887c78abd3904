// The FX panels' named text styles: made once by Init from the table (family, size, weight,
// colour), scaled by the first factor only, with fonts of the base and project font managers.
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
using tFonts = cFXGUIFontManager;

TEST(cFXFontStylesTest, TheNamedStylesFollowTheTableAtTheFirstFactor)
{
    // The test program's start made the fonts at factor 1; a second Init changes nothing.
    ASSERT_TRUE(tFonts::HasInstance());
    cFXGUIFontManager* const fonts = tFonts::Instance();
    tFonts::Init(0.1f);
    EXPECT_EQ(tFonts::Instance(), fonts);

    const struct
    {
        const sFontStyle* mStyle;
        const char* mName;
        const char* mFamily;
        int mPoints;
        int mWeight;
        bool mItalic;
        QColor mColour;
    } rows[] = {
        {&fonts->mEchoSourceNameStyle, "mEchoSourceNameStyle", "ErasItcTEEMed", 14, QFont::Bold, false,
         QColor(206, 207, 206)},
        {&fonts->mSymphonicSourceNameStyle, "mSymphonicSourceNameStyle", "Handwriting", 34, QFont::Normal, false,
         QColor(0, 0, 0)},
        {&fonts->mSMRItalicTextStyle, "mSMRItalicTextStyle", "Swis721 LtCn BT", 22, QFont::Light, true,
         QColor(230, 230, 230)},
        {&fonts->mPhaserSourceNameStyle, "mPhaserSourceNameStyle", "Digital-7", 16, QFont::Normal, false,
         QColor(255, 0, 0)},
        {&fonts->mMultiBandCompValueStyle, "mMultiBandCompValueStyle", "Arial", 13, QFont::Normal, false,
         QColor(0, 0, 0)},
        {&fonts->mBucketBrigadeValueStyle, "mBucketBrigadeValueStyle", "Digital-7", 22, QFont::Normal, false,
         QColor(197, 0, 57)},
        {&fonts->mDimensionSourceNameStyle, "mDimensionSourceNameStyle", "Good Times", 15, QFont::Normal, false,
         QColor(255, 26, 43)},
    };
    for (const auto& row : rows)
    {
        ASSERT_NE(row.mStyle->mFont, nullptr) << row.mName;
        const QFont& font = row.mStyle->mFont->mFont;
        EXPECT_EQ(font.family(), QLatin1String(row.mFamily)) << row.mName;
        EXPECT_EQ(font.pointSize(), row.mPoints) << row.mName;
        EXPECT_EQ(font.weight(), row.mWeight) << row.mName;
        EXPECT_EQ(font.italic(), row.mItalic) << row.mName;
        EXPECT_EQ(*row.mStyle->mColour, row.mColour) << row.mName;
    }
    // All 75 in member order, each opaque and scaled by the rule.
    for (int index = 0; index < tFonts::kNumberOfNamedStyles; ++index)
    {
        const sFontStyle* const style = fonts->GetNamedStyle(index);
        ASSERT_NE(style, nullptr) << index;
        EXPECT_EQ(style->mColour->alpha(), 255) << tFonts::GetNamedStyleName(index);
        EXPECT_EQ(style->mFont->mFont.pointSize(), cFontManager::ScaledPointSize(tFonts::GetNamedStyleDesignSize(index), 1.0f))
            << tFonts::GetNamedStyleName(index);
    }
    EXPECT_EQ(fonts->GetNamedStyle(75), nullptr);
    EXPECT_EQ(fonts->GetNamedStyle(0), &fonts->mEchoSourceNameStyle);
    EXPECT_EQ(fonts->GetNamedStyle(74), &fonts->mDimensionSourceNameStyle);
}

// A font is the managers' when its record lies in one of their scaled-font arrays.
template <typename tFonts>
bool Holds(const tFonts& fonts, const sScaledFont* font)
{
    return font >= fonts.data() && font < fonts.data() + fonts.size();
}

TEST(cFXFontStylesTest, EveryStyleTakesItsFontFromTheTwoManagersAndSharesTheProjectStylesItEquals)
{
    cFXGUIFontManager* const fonts = tFonts::Instance();
    cFontManager* const base = cFontManager::Instance();
    cProjectFontManager* const project = cProjectFontManager::Instance();
    EXPECT_EQ(fonts->mFontManager, base);
    EXPECT_EQ(fonts->mProjectFontManager, project);
    int copies = 0;
    for (int index = 0; index < tFonts::kNumberOfNamedStyles; ++index)
    {
        const sFontStyle& style = *fonts->GetNamedStyle(index);
        const char* const name = tFonts::GetNamedStyleName(index);
        EXPECT_TRUE(Holds(base->mScaledFonts, style.mFont) || Holds(project->mScaledFonts, style.mFont)) << name;
        // Arial is the base manager's family; every other family is the project's.
        EXPECT_EQ(Holds(base->mScaledFonts, style.mFont), QLatin1String(tFonts::GetNamedStyleFamily(index)) ==
                                                              QLatin1String("Arial"))
            << name;
        bool equalsAProjectStyle = false;
        for (const sFontStyle& other : project->mStyles)
        {
            equalsAProjectStyle |= other.mFont == style.mFont && *other.mColour == *style.mColour;
        }
        // The project's style itself (colour pointer and all) wherever one is equal.
        EXPECT_EQ(fonts->IsProjectStyle(index), equalsAProjectStyle) << name;
        if (fonts->IsProjectStyle(index))
        {
            ++copies;
            bool shared = false;
            for (const sFontStyle& other : project->mStyles)
            {
                shared |= other == style;
            }
            EXPECT_TRUE(shared) << name;
        }
    }
    // Two styles of one font and colour are one style.
    EXPECT_EQ(fonts->mDynamicEQSwitchStyle, fonts->mDynamicEQValueStyle);
    EXPECT_EQ(fonts->mFlangerSourceNameStyle.mFont, fonts->mFlangerReceivePointStyle.mFont);
    std::printf("%d of the %d styles are the project font manager's\n", copies, tFonts::kNumberOfNamedStyles);
    EXPECT_GT(copies, 0);
}

TEST(cFXFontStylesTest, TheScaleRuleGivesDesignTimesFactorPlusTwoAndNeverBelowFour)
{
    const struct
    {
        int mDesign;
        float mFactor;
        int mPoints;
    } cases[] = {{12, 1.0f, 14}, {12, 0.5f, 8}, {12, 0.1f, 4}, {32, 0.1f, 5}, {9, 0.2f, 4}, {20, 0.75f, 17}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(cFontManager::ScaledPointSize(c.mDesign, c.mFactor), c.mPoints) << c.mDesign << " " << c.mFactor;
    }
}
} // namespace
