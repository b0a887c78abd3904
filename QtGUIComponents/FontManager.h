#pragma once

// The fonts of the QWidget side of the interface: 29 reference fonts, the same
// fonts scaled for the screen, and three ready-made 12-point styles that share
// the standard font. Made once by the graphics start-up (Init) and deleted at
// shut-down (Cleanup). GUI thread only: the metric caches fill without a lock.
#include <QColor>
#include <QFont>

#include <array>

// One scaled font with the metrics its readers cache on first use. The font is
// the first member, so a pointer to the record is a pointer to the font.
struct sScaledFont
{
    QFont mFont;
    bool mMetricsValid = false;
    int mAscent = 0;
    int mDescent = 0;
    int mHeight = 0;

    // Fills the cache on first use.
    void ValidateMetrics();
};

// A text style as the widgets copy it: the font entry and the text colour, both shared.
struct sFontStyle
{
    sScaledFont* mFont = nullptr;
    const QColor* mColour = nullptr;

    bool operator==(const sFontStyle& other) const { return mFont == other.mFont && mColour == other.mColour; }
    bool operator!=(const sFontStyle& other) const { return !(*this == other); }
};

class cFontManager
{
public:
    static constexpr int kNumberOfFonts = 29;
    // The slot of the 12-point standard font the three styles share.
    static constexpr int kStandardFontSlot = 15;

    // Makes the manager for the factor; a second Init keeps the first.
    static void Init(float factor);
    // Stops the program when called before Init: fonts are a start-up matter.
    static cFontManager* Instance();
    static bool HasInstance();
    static void Cleanup();

    // The point size the scaled slot gets for the factor, never below 4.
    static int ScaledPointSize(int pointSize, float factor);

    std::array<QFont, kNumberOfFonts> mFonts;
    std::array<sScaledFont, kNumberOfFonts> mScaledFonts;
    sFontStyle mStyle12White;
    sFontStyle mStyle12Grey;
    sFontStyle mStyle12Black;
    // The defaults of controls built without a style.
    sFontStyle mListboxSelectedStyle;
    sFontStyle mListboxNormalStyle;
    sFontStyle mListboxTouchedStyle;
    sFontStyle mSwitchLabelStyle;

private:
    explicit cFontManager(float factor);
};
