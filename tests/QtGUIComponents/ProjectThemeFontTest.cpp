// The project's theme palette and its fonts: the colours the project theme puts in, the design
// fonts and their scaled entries, the font styles by number, the free families the designs are
// drawn in, and text really drawn in them in the X server.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include <QFontInfo>
#include <QLabel>
#include <QMetaProperty>

#include <set>

namespace
{
using ProjectThemeFontTest = cWidgetTest;

// The value of a gadget's member (or of a plain property when member is null), read as QML reads it.
QVariant ThemeValue(const QObject& theme, const char* group, const char* member)
{
    // property() hands back a copy of the group in a QVariant. A name the theme lacks gives an
    // invalid QVariant, so a misspelt group surfaces as a failed comparison and not as a crash.
    const QVariant value = theme.property(group);
    // A null member means the group name is itself the whole property, as with mainThemeColour, so
    // the value goes back unopened.
    if (member == nullptr)
    {
        return value;
    }
    // The variant's own type id leads to the meta-object of the gadget class, so one helper can
    // read grGraphActive, ledColours and the other groups without naming their types. An invalid
    // variant or a type without a meta-object gives null here.
    const QMetaObject* const meta = QMetaType::metaObjectForType(value.userType());
    if (meta == nullptr)
    {
        return QVariant();
    }
    // indexOfProperty gives -1 for an unknown member, which must not reach property().
    // readOnGadget reads straight from the memory inside value, so value has to stay alive until
    // the read is done.
    const int index = meta->indexOfProperty(member);
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(value.constData());
}

// Reads the palette through the property system, by name, so a renamed or unregistered property
// fails here even if the C++ field still holds the right colour.
TEST_F(ProjectThemeFontTest, TheProjectThemeHoldsThePaletteOfItsTable)
{
    struct sCase
    {
        const char* mGroup;
        // Null when mGroup is a plain property and not a gadget.
        const char* mMember;
        QVariant mValue;
    };
    const QColor accent(0, 255, 180);
    // Colours with a fourth number carry an alpha. The overwriteColour row goes through
    // darker(130), which divides the brightness by 1.3 and takes red 255 to about 196; QColor
    // keeps 16 bits per channel, so a rounded literal of 196 could compare unequal.
    const sCase cases[] = {
        {"grGraphActive", "mainLineColour", accent},
        {"grGraphActive", "mainLineWidth", 2.0},
        {"grGraphActive", "fillColourTop", QColor(0, 116, 116, 160)},
        {"grGraphActive", "fillColourBottom", QColor(0, 32, 32, 160)},
        {"grGraphBypassed", "mainLineColour", QColor(128, 130, 133)},
        {"grGraphBypassed", "mainLineWidth", 2.0},
        {"grGraphBypassed", "fillColourTop", QColor(83, 83, 83, 160)},
        {"grGraphBypassed", "fillColourBottom", QColor(32, 32, 32, 160)},
        {"peqGraphActive", "overviewColour", QColor(255, 255, 120, 180)},
        {"peqGraphActive", "hpfBandColour", QColor(60, 230, 60)},
        {"peqGraphActive", "lpfBandColour", QColor(230, 230, 25)},
        {"peqGraphActive", "sideChainLPFBandColour", QColor(230, 25, 25)},
        {"peqGraphActive", "lfBandColour", QColor(255, 70, 255)},
        {"peqGraphActive", "lmBandColour", QColor(50, 190, 190)},
        {"peqGraphActive", "hmBandColour", QColor(50, 100, 190)},
        {"peqGraphActive", "hfBandColour", QColor(250, 60, 60)},
        {"peqGraphActive", "neqLF1BandColour", QColor(109, 0, 123)},
        {"peqGraphActive", "neqLF4BandColour", QColor(160, 0, 0)},
        {"peqGraphActive", "neqMD2BandColour", QColor(0, 164, 0)},
        {"peqGraphActive", "neqHF3BandColour", QColor(59, 224, 255)},
        {"peqGraphActive", "neqHF4BandColour", QColor(255, 44, 0)},
        {"graphLine", "scaleMajor", QColor(80, 80, 80)},
        {"graphLine", "scaleMinor", QColor(60, 60, 60)},
        {"rotaryColours", "tickColour", QColor(50, 50, 50)},
        {"rotaryColours", "arcColour", accent},
        {"mainThemeColour", nullptr, accent},
        {"peqZeroLineColour", nullptr, QColor(130, 130, 130)},
        {"blockingLayerColour", nullptr, QColor(50, 50, 50, 200)},
        {"panIndicatorColour", nullptr, accent},
        {"routingPostColour", nullptr, QColor(230, 55, 124)},
        {"routingPreColour", nullptr, QColor(0, 230, 0)},
        {"ledColours", "off", QColor(100, 100, 100)},
        {"ledColours", "red", QColor(200, 0, 0)},
        {"ledColours", "green", QColor(0, 200, 0)},
        {"ledColours", "yellow", QColor(200, 200, 0)},
        {"ledColours", "blue", QColor(0, 100, 200)},
        {"ledColours", "magenta", QColor(200, 0, 200)},
        {"ledColours", "cyan", QColor(0, 200, 200)},
        {"ledColours", "white", QColor(220, 220, 220)},
        {"listItem", "defaultBorderColour", QColor(102, 102, 102)},
        {"listItem", "selectedBorderColour", accent},
        {"listItem", "selectedSpecialNextColour", QColor(241, 148, 41)},
        {"listItem", "selectedNextColour", QColor(249, 237, 50)},
        {"listItem", "selectedColour", QColor(0, 77, 54)},
        {"listItem", "nextColour", QColor(57, 181, 74)},
        {"listItem", "holdColour", accent},
        {"listItem", "inactiveColour", QColor(60, 60, 60)},
        {"listItem", "overwriteColour", QColor(255, 0, 0).darker(130)},
        {"listItem", "unselectedColour", QColor(0, 0, 0)},
        {"listItem", "inactiveBorderColour", QColor(88, 89, 91)},
        {"listItem", "recallProgressColour", QColor(104, 162, 67, 160)},
        {"copyColour", nullptr, QColor(119, 219, 108, 178)},
        {"pasteColour", nullptr, QColor(0, 174, 239, 178)},
        {"resetColour", nullptr, QColor(255, 98, 79, 178)},
        {"listenColour", nullptr, QColor(255, 150, 0, 178)},
        {"bankViewColours", "masterSectionBackground", QColor(37, 48, 48)},
        {"bankViewColours", "stripBackground", QColor(0, 0, 0)},
        {"bankViewColours", "selectedStripBackground", QColor(0, 150, 100)},
        {"bankViewColours", "stripBorder", QColor(40, 40, 40)},
        {"bankViewColours", "geqFaderFlip", QColor(255, 0, 0)},
        {"ammColours", "amm1", QColor(255, 74, 0)},
        {"ammColours", "amm2", QColor(197, 255, 139)},
        {"ammColours", "amm3", QColor(206, 0, 174)},
        {"ammColours", "amm4", QColor(227, 199, 0)},
        {"productName", nullptr, QStringLiteral("Tarquel")},
    };
    const cProjectThemeColours theme;
    for (const sCase& entry : cases)
    {
        // The message replaces a null member by an empty string, so a failing plain property
        // prints as "mainThemeColour." with nothing after the dot.
        EXPECT_EQ(ThemeValue(theme, entry.mGroup, entry.mMember), entry.mValue)
            << entry.mGroup << "." << (entry.mMember != nullptr ? entry.mMember : "");
    }
    // When bypassed, the sampled bands and the overview share one grey, unlike the active group,
    // where each has its own colour. The expected colour is wrapped in a QVariant to match what
    // ThemeValue returns.
    for (const char* member : {"overviewColour", "hpfBandColour", "neqMD1BandColour", "neqHF4BandColour"})
    {
        EXPECT_EQ(ThemeValue(theme, "peqGraphBypassed", member), QVariant(QColor(127, 127, 127))) << member;
    }

    // What the project leaves keeps the base's value, the highlight colour too.
    const cThemeColours base;
    // theme and base are two separate local objects, so this compares what their constructors set
    // and does not depend on the theme the program has installed.
    for (const char* property : {"tftActiveColour", "virtualSoundCheckColour", "formBackgroundColour", "rtaColours",
                                 "scaleFactor", "editorScaleFactor", "majorSpacing", "minorSpacing", "panelGap",
                                 "maxRoutingBarWidth", "ioCellSize"})
    {
        EXPECT_EQ(theme.property(property), base.property(property)) << property;
    }
    // The first check pins the actual colour, the second ties it to the base. A change to the base
    // colour alone therefore breaks the first check and leaves the second passing.
    EXPECT_EQ(theme.highlightColour, QColor(247, 173, 52));
    EXPECT_EQ(theme.highlightColour, base.highlightColour);
    // The project adds no property of its own.
    EXPECT_EQ(cProjectThemeColours::staticMetaObject.propertyCount(), cThemeColours::staticMetaObject.propertyCount());
}

// Checks the two layers of the project's fonts: mFonts holds the designs at their drawn sizes,
// mScaledFonts what is made from them for the current scale. The sizes expected here hold only
// while the chain was made at scale 1.
TEST_F(ProjectThemeFontTest, DesignFontsAndTheirScaledEntriesFollowTheTable)
{
    struct sDesign
    {
        // Index into mFonts, the design fonts, which is not the same numbering as mScaledFonts for
        // the last three entries.
        int mIndex;
        const char* mFamily;
        // Size before scaling; the scaled entry is larger by the fixed 2 points.
        int mPoints;
        int mWeight;
        bool mItalic;
    };
    // Qt's weights: 50 normal, 25 light, 63 demi-bold, 75 bold.
    const sDesign designs[] = {
        {0, "Arial Narrow", 7, 75, false},   {3, "Arial Narrow", 12, 75, false},
        {4, "Arial Rounded MT Bold", 7, 50, false}, {5, "Arial Black", 10, 50, false},
        {8, "MS Shell Dlg 2", 13, 50, false}, {9, "Swis721 LtCn BT", 11, 50, false},
        {16, "Swis721 LtCn BT", 20, 25, true}, {17, "ErasItcTEEMed", 16, 50, false},
        {19, "ErasItcTEEMed", 12, 75, false}, {21, "Eras Medium ITC", 16, 75, false},
        {25, "Handwriting", 32, 50, false},  {30, "Good Times", 18, 50, false},
        {31, "GF Ordner Inverted", 9, 50, false}, {36, "MicrogrammaDEEBolExt", 10, 50, false},
        {39, "Digital-7", 20, 50, false},    {40, "Digital-7 Mono", 36, 50, false},
        {42, "Raavi", 8, 75, false},         {43, "Bradley Hand ITC TT", 18, 75, false},
        {47, "Exo 2", 15, 75, false},        {48, "Exo 2", 6, 63, false},
        {53, "Exo 2", 13, 63, false},
    };
    // Instance() needs an earlier Init and stops the program without one. The project's manager
    // keeps a link to the base manager, and that link must be the one shared instance.
    cProjectFontManager* const fonts = cProjectFontManager::Instance();
    EXPECT_EQ(fonts->mFontManager, cFontManager::Instance());
    for (const sDesign& entry : designs)
    {
        const QFont& design = fonts->mFonts[size_t(entry.mIndex)];
        EXPECT_EQ(design.family(), QString::fromLatin1(entry.mFamily)) << entry.mIndex;
        EXPECT_EQ(design.pointSize(), entry.mPoints) << entry.mIndex;
        EXPECT_EQ(design.weight(), entry.mWeight) << entry.mIndex;
        EXPECT_EQ(design.italic(), entry.mItalic) << entry.mIndex;
    }
    // Made at scale 1: two points larger; the last three from design fonts 52, 53 and 51.
    for (int index = 0; index < cProjectFontManager::kNumberOfFonts; ++index)
    {
        // Entries 0 to 50 map to the design of the same number, then 51 takes 52, 52 takes 53 and
        // 53 takes 51. For example, design 53 is 13 points, so scaled entry 52 has 15. Anyone
        // adding a design font has to keep this shift in mind.
        const int from = index < 51 ? index : (index == 51 ? 52 : index == 52 ? 53 : 51);
        const QFont& design = fonts->mFonts[size_t(from)];
        const QFont& scaled = fonts->GetScaledFont(index)->mFont;
        // The size is points times scale plus 2, so at scale 1 only the 2 remains as difference.
        // Family, weight and slant must pass through unchanged.
        EXPECT_EQ(scaled.pointSize(), design.pointSize() + 2) << index;
        EXPECT_EQ(scaled.family(), design.family()) << index;
        EXPECT_EQ(scaled.weight(), design.weight()) << index;
        EXPECT_EQ(scaled.italic(), design.italic()) << index;
        // Fetching the entry with GetScaledFont just above does not set the flag: looking a font
        // up leaves its metrics unmeasured.
        EXPECT_FALSE(fonts->mScaledFonts[size_t(index)].mMetricsValid) << index;
    }
    EXPECT_EQ(fonts->mScaledFonts[0].mFont.pointSize(), 9) << "Arial Narrow 7 at scale 1";
    EXPECT_EQ(fonts->mScaledFonts[53].mFont.pointSize(), 12) << "Exo 2 10 demi-bold";
    // 2 x 0.5 + 2 gives 3, which is raised to the smallest allowed size of 4. The next case, 36 x
    // 0.5 + 2 = 20, lies above the floor and stays as computed.
    EXPECT_EQ(cFontManager::ScaledPointSize(2, 0.5f), 4) << "the floor, not 3";
    EXPECT_EQ(cFontManager::ScaledPointSize(36, 0.5f), 20);

    // A bad index: the trace and no font.
    TakeErrors();
    // One index below the range and the first one past its end. The errors were drained just
    // before, so what is collected afterwards comes from these two calls.
    EXPECT_EQ(fonts->GetScaledFont(-1), nullptr);
    EXPECT_EQ(fonts->GetScaledFont(cProjectFontManager::kNumberOfFonts), nullptr);
    const std::string errors = TakeErrors();
    EXPECT_NE(errors.find("Font index -1 out of range"), std::string::npos) << errors;
    // The text holds the number 54 itself, so it also pins kNumberOfFonts and must be changed
    // together with it.
    EXPECT_NE(errors.find("Font index 54 out of range"), std::string::npos) << errors;
}

// A style is a pair of pointers, one to a scaled font entry and one to a colour. The table checks
// which entry each style points at, and then the colour behind the second pointer.
TEST_F(ProjectThemeFontTest, StylesByNumberPairTheirFontsWithTheirColours)
{
    cProjectFontManager* const fonts = cProjectFontManager::Instance();
    cFontManager* const arial = cFontManager::Instance();
    // Styles draw on two managers: the base one with its Arial slots and the project's own. The
    // same entry number means a different font in each.
    enum eSource
    {
        ARIAL,
        PROJECT,
    };
    struct sCase
    {
        int mStyle;
        // Decides which manager's mScaledFonts mEntry is looked up in.
        eSource mSource;
        // The slot of cFontManager or the scaled entry of the project's fonts.
        int mEntry;
        QColor mColour;
    };
    const QColor white(255, 255, 255);
    // Entries are scaled entry numbers and not design numbers. Style 146 names entry 51, which is
    // made from design font 52, and style 148 names entry 53, made from design 51.
    const sCase cases[] = {
        {0, ARIAL, 10, QColor(29, 29, 29)},       {4, ARIAL, 10, QColor(209, 211, 212)},
        {5, ARIAL, 14, QColor(80, 80, 80)},       {20, ARIAL, 24, QColor(209, 211, 212)},
        {21, ARIAL, 0, white},                    {26, ARIAL, 11, white},
        {29, ARIAL, 16, white},                   {37, ARIAL, 28, white},
        {38, ARIAL, 15, QColor(0, 255, 180)},     {49, ARIAL, 18, QColor(225, 200, 0)},
        {57, ARIAL, 24, QColor(153, 153, 153)},   {67, ARIAL, 19, QColor(225, 225, 225)},
        {79, ARIAL, 24, QColor(0, 0, 0)},         {80, ARIAL, 23, QColor(0, 0, 0)},
        {83, ARIAL, 16, QColor(255, 0, 0)},       {87, ARIAL, 15, QColor(255, 165, 0)},
        {91, ARIAL, 16, QColor(75, 75, 230)},     {95, ARIAL, 16, QColor(57, 181, 74)},
        {97, PROJECT, 0, white},                  {99, PROJECT, 1, QColor(0, 0, 0)},
        {102, PROJECT, 3, QColor(235, 235, 235)}, {103, PROJECT, 4, QColor(29, 29, 29)},
        {105, PROJECT, 5, QColor(29, 29, 29)},    {108, ARIAL, 5, QColor(32, 255, 32)},
        {109, ARIAL, 23, QColor(0, 255, 180)},    {113, ARIAL, 19, QColor(88, 89, 91)},
        {124, ARIAL, 5, QColor(180, 180, 180)},   {125, ARIAL, 9, white},
        {131, PROJECT, 7, QColor(120, 120, 120)}, {135, PROJECT, 42, QColor(0, 204, 255)},
        {136, PROJECT, 43, QColor(29, 29, 29)},   {139, PROJECT, 45, QColor(0, 0, 0)},
        {142, PROJECT, 48, QColor(0, 0, 0)},      {146, PROJECT, 51, QColor(0, 0, 0)},
        {147, PROJECT, 52, white},                {148, PROJECT, 53, QColor(182, 214, 194)},
        {149, PROJECT, 40, QColor(0, 204, 255)},  {150, PROJECT, 9, QColor(230, 230, 230)},
        {158, PROJECT, 16, QColor(230, 230, 230)}, {159, PROJECT, 15, QColor(48, 247, 2)},
    };
    for (const sCase& entry : cases)
    {
        const sFontStyle style = fonts->GetFontStyle(entry.mStyle);
        // The address of the entry is taken, not a copy, because the check below compares
        // pointers. Two entries that happen to hold equal fonts are still told apart.
        const sScaledFont* const expected = entry.mSource == ARIAL ? &arial->mScaledFonts[size_t(entry.mEntry)]
                                                                   : &fonts->mScaledFonts[size_t(entry.mEntry)];
        EXPECT_EQ(style.mFont, expected) << entry.mStyle;
        // Must be an ASSERT: the next line dereferences the pointer, and an EXPECT would carry on
        // into a null one.
        ASSERT_NE(style.mColour, nullptr) << entry.mStyle;
        EXPECT_EQ(*style.mColour, entry.mColour) << entry.mStyle;
    }
    // Copies share the font entry and the colour constant.
    EXPECT_EQ(fonts->GetFontStyle(111), fonts->GetFontStyle(31));
    EXPECT_EQ(fonts->GetFontStyle(112), fonts->GetFontStyle(31));
    // Only the colour is compared here, so the two styles may use different fonts. Style 21 is
    // white in the table above, hence style 114 is too.
    EXPECT_EQ(fonts->GetFontStyle(114).mColour, fonts->GetFontStyle(21).mColour);
    // One style follows the theme itself.
    EXPECT_EQ(fonts->GetFontStyle(96).mColour, &gThemeColours->virtualSoundCheckColour);
    // The check above compares addresses, so a later change to that theme field shows up in style
    // 96 with no update of the style table. Its font is Arial slot 15, shared with styles 38 and
    // 87.
    EXPECT_EQ(fonts->GetFontStyle(96).mFont, &arial->mScaledFonts[15]);
    // Every style has a font and a colour.
    for (int index = 0; index < cProjectFontManager::kNumberOfStyles; ++index)
    {
        // Reads the style table directly, so a slot that was never filled shows up by its own
        // number.
        EXPECT_NE(fonts->mStyles[size_t(index)].mFont, nullptr) << index;
        EXPECT_NE(fonts->mStyles[size_t(index)].mColour, nullptr) << index;
    }

    // A bad number: the trace and the empty style the widgets draw in their own font.
    TakeErrors();
    // Just below the range, the first number past its end, and one far outside.
    for (const int bad : {-1, cProjectFontManager::kNumberOfStyles, 100000})
    {
        EXPECT_EQ(fonts->GetFontStyle(bad), sFontStyle()) << bad;
    }
    const std::string errors = TakeErrors();
    // The 160 in the second text pins kNumberOfStyles, so adding a style means changing it here as
    // well.
    for (const char* trace : {"Font style index -1 out of range", "Font style index 160 out of range",
                              "Font style index 100000 out of range"})
    {
        EXPECT_NE(errors.find(trace), std::string::npos) << trace << " in " << errors;
    }
}

// QFontInfo reports the font that is really used, where QFont only repeats the name asked for. The
// test therefore depends on the free faces being available on the machine that runs it.
TEST_F(ProjectThemeFontTest, DesignFamiliesAreDrawnInTheFreeFaces)
{
    struct sCase
    {
        const char* mDesign;
        const char* mDrawn;
    };
    // Several designs share one face: Arial Black and Arial Rounded MT Bold both end up in
    // Liberation Sans, so they cannot be told apart by family once drawn.
    const sCase cases[] = {
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Arial Rounded MT Bold", "Liberation Sans"},
        {"Arial Black", "Liberation Sans"},
        {"Digital-7", "DSEG7 Classic"},
        {"Digital-7 Mono", "DSEG7 Classic"},
        {"Handwriting", "DkgHandwriting"},
        {"Bradley Hand ITC TT", "DkgHandwriting"},
        {"MS Shell Dlg 2", "DejaVu Sans"},
        {"Swis721 LtCn BT", "DejaVu Sans"},
        {"ErasItcTEEMed", "DejaVu Sans"},
        {"Eras Medium ITC", "DejaVu Sans"},
        {"Good Times", "DejaVu Sans"},
        {"GF Ordner Inverted", "DejaVu Sans"},
        {"MicrogrammaDEEBolExt", "DejaVu Sans"},
        {"Raavi", "DejaVu Sans"},
        {"Exo 2", "DejaVu Sans"},
    };
    const cProjectFontManager* const fonts = cProjectFontManager::Instance();
    std::set<QString> designs;
    // Collects each family the design fonts name, once, so that the loop below can strike off
    // those the table covers.
    for (const QFont& font : fonts->mFonts)
    {
        designs.insert(font.family());
    }
    for (const sCase& entry : cases)
    {
        const QString design = QString::fromLatin1(entry.mDesign);
        // Erasing a name that is not in the set does nothing, so the table may hold more families
        // than the designs use, but not fewer.
        designs.erase(design);
        EXPECT_EQ(QFontInfo(QFont(design, 12)).family(), QString::fromLatin1(entry.mDrawn)) << entry.mDesign;
    }
    // Anything left is a family some design font uses without a row in the table. A design font in
    // a new family fails here until its row is added.
    EXPECT_TRUE(designs.empty()) << "a design family without its free face";
    // The scaled entries resolve the same way and keep their sizes and weights.
    const QFontInfo sevenSegment(fonts->mScaledFonts[40].mFont);
    // Entry 40 is Digital-7 Mono at 36 points, so 36 + 2 = 38 is expected to survive the change of
    // face.
    EXPECT_EQ(sevenSegment.family(), QStringLiteral("DSEG7 Classic"));
    EXPECT_EQ(sevenSegment.pointSize(), 38);
    const QFontInfo narrow(fonts->mScaledFonts[3].mFont);
    EXPECT_EQ(narrow.family(), QStringLiteral("Liberation Sans Narrow"));
    // Design 3 has weight 75, and the narrow face must still come out bold after the replacement.
    EXPECT_TRUE(narrow.bold());
    EXPECT_EQ(QFontInfo(cFontManager::Instance()->mScaledFonts[15].mFont).family(), QStringLiteral("Liberation Sans"));
}

// Goes one step further than the family names: renders labels and looks at the pixels, which
// catches a face that resolves but draws nothing or draws like another.
TEST_F(ProjectThemeFontTest, TextDrawnInEachFaceShowsAndTheFacesDiffer)
{
    const cProjectFontManager* const fonts = cProjectFontManager::Instance();
    // Seven-segment, handwriting, DejaVu and narrow Liberation: the same text, white on black.
    const int entries[] = {40, 25, 47, 3};
    std::vector<QLabel*> labels;
    for (size_t index = 0; index < std::size(entries); ++index)
    {
        // The window is the parent and owns the label, so the vector only borrows the pointers and
        // nothing is deleted here.
        QLabel* const label = new QLabel(QStringLiteral("8808"), mWindow);
        label->setFont(fonts->mScaledFonts[size_t(entries[index])].mFont);
        // Fixed colours make brightness a measure of text: what is bright belongs to a glyph,
        // whatever the theme or desktop palette.
        label->setStyleSheet(QStringLiteral("QLabel { color: white; background: black; }"));
        // Rows of 70 pixels at y = 0, 70, 140 and 210 fill the window's height of 280 exactly
        // without overlapping.
        label->setGeometry(0, int(index) * 70, 300, 70);
        labels.push_back(label);
    }
    // Has to come after the labels are made, since a child added to a window that is already
    // visible stays hidden until it is shown itself.
    ShowWindow(QSize(300, 280));
    std::vector<QImage> shots;
    for (QLabel* label : labels)
    {
        // One common format, so that the later image comparison is about pixels and not about how
        // a grab happens to be stored.
        const QImage shot = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Text is drawn: a good share of bright pixels, but far from all.
        int bright = 0;
        for (int y = 0; y < shot.height(); ++y)
        {
            for (int x = 0; x < shot.width(); ++x)
            {
                // qGray runs from 0 to 255, so smoothed glyph edges count only when they are
                // nearer to white than to black.
                bright += qGray(shot.pixel(x, y)) > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(bright, 100) << label->font().family().toStdString();
        // Half of a 300 x 70 label is 10500 pixels. A label filled with white would pass the lower
        // limit but fail this one.
        EXPECT_LT(bright, shot.width() * shot.height() / 2) << label->font().family().toStdString();
        shots.push_back(shot);
    }
    // Four faces draw four different images of the same text.
    for (size_t first = 0; first < shots.size(); ++first)
    {
        // Starting after first compares each pair once, six pairs for four faces, and never an
        // image with itself.
        for (size_t second = first + 1; second < shots.size(); ++second)
        {
            EXPECT_NE(shots[first], shots[second]) << first << " and " << second;
        }
    }
}

// Takes the shared font managers apart and rebuilds them, so the order of steps matters and the
// chain has to be whole again at the end.
TEST_F(ProjectThemeFontTest, TheChainKeepsItsFirstFontsAndCleansOnlyWhatItMade)
{
    cProjectFontManager* const fonts = cProjectFontManager::Instance();
    cFontManager* const arial = cFontManager::Instance();
    // A second Init with another scale keeps the first fonts.
    cProjectFontManager::Init(0.5f);
    EXPECT_EQ(cProjectFontManager::Instance(), fonts);
    EXPECT_EQ(cFontManager::Instance(), arial);
    // 9 points is the size for scale 1. Had the second Init taken effect, it would be 5.
    EXPECT_EQ(fonts->mScaledFonts[0].mFont.pointSize(), 9);

    // Cleaned, both links go; a Cleanup without Init leaves the base font manager alone.
    cProjectFontManager::Cleanup();
    // HasInstance is asked because Instance would stop the program at this point. From here on,
    // the fonts and arial pointers taken above are stale and must not be followed.
    EXPECT_FALSE(cProjectFontManager::HasInstance());
    EXPECT_FALSE(cFontManager::HasInstance());
    // A base manager made on its own, not by the project's Init. The project's Cleanup that
    // follows finds no project instance and must leave it standing, at the same address.
    cFontManager::Init(1.0f);
    cFontManager* const alone = cFontManager::Instance();
    cProjectFontManager::Cleanup();
    EXPECT_TRUE(cFontManager::HasInstance());
    EXPECT_EQ(cFontManager::Instance(), alone);

    // A new chain at 0.5 takes the base made before it; the floor of 4 points holds.
    cFontManager::Cleanup();
    // With no base manager left, the project's Init makes one at its own scale; the base size
    // checked below, 5 and not 8, shows that the 0.5 was passed on.
    cProjectFontManager::Init(0.5f);
    const cProjectFontManager* const half = cProjectFontManager::Instance();
    EXPECT_EQ(half->mFontManager, cFontManager::Instance());
    // 7 x 0.5 + 2 is 5.5, and the fraction is dropped.
    EXPECT_EQ(half->mScaledFonts[0].mFont.pointSize(), 5) << "7 x 0.5 + 2";
    EXPECT_EQ(half->mScaledFonts[40].mFont.pointSize(), 20) << "36 x 0.5 + 2";
    EXPECT_EQ(cFontManager::Instance()->mScaledFonts[0].mFont.pointSize(), 5) << "6 x 0.5 + 2";
    cProjectFontManager::Cleanup();
    // Puts back a chain at scale 1, the scale the size checks in the other tests count on. The
    // Cleanup before it is needed, because Init keeps fonts that already exist.
    cProjectFontManager::Init(1.0f);
}

// Guards the order of calls at start-up: asking for the fonts with no Init behind it must end the
// program with a clear message instead of returning null.
TEST_F(ProjectThemeFontTest, FontsUsedBeforeInitStopTheProgram)
{
    // In this style the child process runs the test binary anew up to the death statement, instead
    // of continuing from a bare fork, which is unreliable once a process has several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, so its Cleanup does not touch the fonts of the test
    // process. Cleanup comes first because a chain already exists and Instance would otherwise
    // succeed. The last argument is a pattern matched against the child's error output, covering
    // both the source file's name and the message.
    EXPECT_DEATH(
        {
            cProjectFontManager::Cleanup();
            cProjectFontManager::Instance();
        },
        "ProjectFontManager.cpp.*Cannot use fonts before Init in main e.g. globals");
}
} // namespace
