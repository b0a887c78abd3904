// The embedded fonts registered with Qt from the program's resources, and the
// touch-screen font manager's styles, own fonts and kept widget styles.
#include "TouchScreen/Core/ApplicationUtility.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Core/WidgetStyles.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QResource>
#include <QTemporaryDir>

#include <set>
#include <string>

namespace
{
// The program's font files in their loading order, with the family of the free face each holds.
struct sFontFile
{
    const char* mPath;
    const char* mFamily;
};

// Family names as the font files state them, which is what Qt reports; file names such as
// swiss.ttf play no part in it.
constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kMono = "DejaVu Sans Mono";
constexpr const char* kSerif = "DejaVu Serif";
constexpr const char* kLiberation = "Liberation Sans";

// The row order is part of the check: a row's index is compared with the same index in FontPaths
// and with the id Qt gives the font. A font added to the program needs its row at the same place
// here. Many neighbours share a family, so the family alone cannot tell them apart; the path
// comparison does that.
const sFontFile kFontFiles[] = {
    {":/Fonts/arial.ttf", kLiberation},
    {":/Fonts/arialbd.ttf", kLiberation},
    {":/Fonts/arialn.ttf", kLiberation},
    {":/Fonts/arialnb.ttf", kLiberation},
    {":/Fonts/arlrdbd.ttf", kLiberation},
    {":/Fonts/ariblk.ttf", kLiberation},
    {":/Fonts/swiss.ttf", kSans},
    {":/Fonts/swissb.ttf", kSans},
    {":/Fonts/swissi.ttf", kSans},
    {":/Fonts/swissbi.ttf", kSans},
    {":/Fonts/swissc.ttf", kSans},
    {":/Fonts/swisscb.ttf", kSans},
    {":/Fonts/swisscbi.ttf", kSans},
    {":/Fonts/swissci.ttf", kSans},
    {":/Fonts/swissck.ttf", kSans},
    {":/Fonts/swisscl.ttf", kSans},
    {":/Fonts/EE03014T.ttf", kSans},
    {":/Fonts/ERASMD.ttf", kSans},
    {":/Fonts/hndwr.ttf", kSerif},
    {":/Fonts/GOODTIME.ttf", kSans},
    {":/Fonts/DymoFontInvers.ttf", kMono},
    {":/Fonts/ME25096D.ttf", kSans},
    {":/Fonts/raavi.ttf", kSans},
    {":/Fonts/digital-7.ttf", kMono},
    {":/Fonts/digital7mono.ttf", kMono},
    {":/Fonts/UbuntuMono-Regular.ttf", kMono},
    {":/Fonts/Bradley_Hand_ITC_TT_Bold.ttf", kSerif},
    {":/Fonts/Exo2-SemiBold.otf", kSans},
    {":/Fonts/Exo2-Bold.otf", kSans},
};
// 29 rows at present, so the ids run from 0 to 28 and 29 is the first one without a font. Kept as
// an int because the counts it is compared with are signed.
constexpr int kNumberOfFontFiles = int(sizeof(kFontFiles) / sizeof(kFontFiles[0]));

// Registered fonts and the event logger are both shared by the whole process, so each test starts
// and ends with no program fonts registered, and has its own logger that records the errors.
class cFontsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mLogger);
        // Fonts left from elsewhere would shift Qt's numbering; the tests count on the first font
        // getting id 0.
        cApplicationUtility::UnRegisterFonts();
    }
    void TearDown() override
    {
        // Done while the recording logger is still installed. The logger pointer is cleared
        // afterwards, before mLogger is destroyed with the fixture, as it would otherwise point at
        // a dead object.
        cApplicationUtility::UnRegisterFonts();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    cRecordingEventLogger mLogger;
};

TEST_F(cFontsTest, TheProgramsFontsAreRegisteredInTheirOrderAndNoneFails)
{
    // An ASSERT, because the loop below indexes FontPaths up to this count and must not run past a
    // shorter list.
    ASSERT_EQ(cApplicationUtility::FontPaths().size(), kNumberOfFontFiles);
    for (int index = 0; index < kNumberOfFontFiles; ++index)
    {
        EXPECT_EQ(cApplicationUtility::FontPaths().at(index), QLatin1String(kFontFiles[index].mPath)) << index;
    }

    // The result is the number of fonts loaded by this call, not the total, which is why the
    // repeated call further down gives 0 while RegisteredFontCount stays at 29.
    EXPECT_EQ(cApplicationUtility::RegisterFonts(), kNumberOfFontFiles);
    EXPECT_EQ(mLogger.ErrorCount(), 0u);
    EXPECT_EQ(cApplicationUtility::RegisteredFontCount(), kNumberOfFontFiles);
    // Qt numbers the fonts as they are added: the family of each number tells which file came when.
    for (int id = 0; id < kNumberOfFontFiles; ++id)
    {
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{QLatin1String(kFontFiles[id].mFamily)})
            << kFontFiles[id].mPath;
    }
    // Id 29 has no family, so nothing was registered beyond the list.
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(kNumberOfFontFiles).isEmpty());

    // Once registered they are not registered again.
    EXPECT_EQ(cApplicationUtility::RegisterFonts(), 0);
    EXPECT_EQ(cApplicationUtility::RegisteredFontCount(), kNumberOfFontFiles);
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(kNumberOfFontFiles).isEmpty());

    // Taken back, and registered again after that, as a second start of the editor does.
    cApplicationUtility::UnRegisterFonts();
    EXPECT_EQ(cApplicationUtility::RegisteredFontCount(), 0);
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(0).isEmpty());
    EXPECT_EQ(cApplicationUtility::RegisterFonts(), kNumberOfFontFiles);
    // Id 0 is the first file's family again, so unregistering really freed the ids and the
    // numbering started afresh.
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(0), QStringList{QLatin1String(kLiberation)});
    EXPECT_EQ(mLogger.ErrorCount(), 0u);
}

TEST_F(cFontsTest, TheEmbeddedFacesAreTheFreeOnesInTheirStyles)
{
    cApplicationUtility::RegisterFonts();
    // The bold files hold bold faces: a bold Liberation Sans is there, drawn from the embedded file.
    QFontDatabase database;
    EXPECT_TRUE(database.styles(QLatin1String(kLiberation)).contains(QStringLiteral("Bold")));
    EXPECT_TRUE(database.isFixedPitch(QLatin1String(kMono)));
    // The first row, arial.ttf, is compared byte for byte with the system's installed Liberation
    // Sans. The test therefore needs that font package on the machine, with the same file that
    // went into the resources; an update of only one side makes it fail.
    QFile arial(QLatin1String(kFontFiles[0].mPath));
    ASSERT_TRUE(arial.open(QIODevice::ReadOnly));
    QFile source(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(arial.readAll(), source.readAll());
}

TEST_F(cFontsTest, AFileThatIsNoFontIsTracedAndTheNextOneStillLoads)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString broken = folder.filePath(QStringLiteral("broken.ttf"));
    {
        // The inner scope destroys the QFile, which flushes and closes it, so the text is on disk
        // before LoadFont reads the path.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a font");
    }
    const struct
    {
        // Three ways to fail, all with the same result and trace: a file that exists but holds no
        // font, a resource path that does not exist, and a missing file in a real folder.
        QString mPath;
    } cases[] = {{broken}, {QStringLiteral(":/Fonts/missing.ttf")}, {folder.filePath(QStringLiteral("none.otf"))}};
    for (const auto& c : cases)
    {
        // Cleared for each case, so that the count of exactly one error belongs to this path
        // alone.
        mLogger.Clear();
        EXPECT_EQ(cApplicationUtility::LoadFont(c.mPath), -1);
        const std::string trace = "Font could not be loaded. Path: \"" + c.mPath.toStdString() + "\"";
        EXPECT_EQ(mLogger.CountErrors(trace), 1) << trace;
        EXPECT_EQ(mLogger.ErrorCount(), 1u);
    }

    // A folder that holds more than the list: the list first, then the others by name, a broken one
    // traced and skipped.
    ASSERT_TRUE(QResource::registerResource(QStringLiteral(EXTRA_FONTS_RCC)));
    mLogger.Clear();
    // The failed loads above took no ids, so the list gets 0 to 28 and the one good extra font
    // gets 29. That makes 30 loaded; broken.ttf is not counted.
    EXPECT_EQ(cApplicationUtility::RegisterFonts(), kNumberOfFontFiles + 1);
    EXPECT_EQ(mLogger.CountErrors("Font could not be loaded. Path: \":/Fonts/broken.ttf\""), 1);
    EXPECT_EQ(mLogger.ErrorCount(), 1u);
    // Id 28 is still the list's last font, in sans, and the serif extra follows at 29. Had the
    // extra font been sorted in among the list, the ids would be shifted.
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(kNumberOfFontFiles - 1), QStringList{QLatin1String(kSans)});
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(kNumberOfFontFiles), QStringList{QLatin1String(kSerif)});
    // Qt returns true here only if nothing refers to the resource any more. It has to go, since
    // the extra files would change the count of 29 that other tests expect.
    EXPECT_TRUE(QResource::unregisterResource(QStringLiteral(EXTRA_FONTS_RCC)));
}

// ---------------------------------------------------------------- the touch-screen font manager

class cTouchScreenFontManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both cleanups are needed: the touch-screen manager's Cleanup does nothing without an
        // instance of its own, so a project font manager standing alone would survive it.
        cTouchScreenFontManager::Cleanup();
        cProjectFontManager::Cleanup();
        // The scaling factor is shared by the whole process and affects the sizes of the header
        // fonts, so a test that changes it must not pass it on to the next.
        cScreenScaling::SetScalingFactor(1.0);
    }
    void TearDown() override
    {
        cTouchScreenFontManager::Cleanup();
        cProjectFontManager::Cleanup();
        cScreenScaling::SetScalingFactor(1.0);
    }

    // Gives the address of an entry in the base manager's font array, so a test can tell that a
    // style uses that very font and not merely an equal one. It needs a living font manager, and
    // the pointer should not be kept past Cleanup.
    static const sScaledFont* BaseSlot(int slot) { return &cFontManager::Instance()->mScaledFonts[size_t(slot)]; }
};

// The caller puts the new style into one of the static pointers of cTabWidgetStyles, and Cleanup
// or Reset deletes it from there. The tests look only at whether the pointer is set, so the values
// passed here do not matter to them.
sTabWidgetStyle* NewTabStyle()
{
    return new sTabWidgetStyle(QStringLiteral("MAIN"), QString(), QString(), {}, {}, {}, 10, 2, 2, 0,
                               sTabWidgetStyle::kHorizontal, QStringLiteral("TRANSPARENT_PANE"), 0);
}

TEST_F(cTouchScreenFontManagerTest, ThereIsAnInstanceOnlyBetweenInitAndCleanup)
{
    EXPECT_EQ(cTouchScreenFontManager::Instance(), nullptr);
    // Without an instance Cleanup changes nothing, below or among the kept styles.
    cProjectFontManager::Init(1.0f);
    // Set while there is no touch-screen font manager, to show that the early return of Cleanup
    // covers the kept styles as well as the project manager.
    cTabWidgetStyles::mMainTabWidgetStyle = NewTabStyle();
    cTouchScreenFontManager::Cleanup();
    EXPECT_TRUE(cProjectFontManager::HasInstance());
    EXPECT_NE(cTabWidgetStyles::mMainTabWidgetStyle, nullptr);
    cProjectFontManager::Cleanup();

    cTouchScreenFontManager::Init(0.75f);
    ASSERT_NE(cTouchScreenFontManager::Instance(), nullptr);
    // 0.75 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(cTouchScreenFontManager::mStaticRunTimePointSizeAdjust, 0.75f);
    EXPECT_EQ(cTouchScreenFontManager::Instance()->GetScale(), 0.75f);
    cTouchScreenFontManager::Cleanup();
    EXPECT_EQ(cTouchScreenFontManager::Instance(), nullptr);
    EXPECT_FALSE(cProjectFontManager::HasInstance());
    // This is the style made in the first half of the test; with an instance present, Cleanup
    // deletes it and clears the pointer.
    EXPECT_EQ(cTabWidgetStyles::mMainTabWidgetStyle, nullptr);
    cTouchScreenFontManager::Cleanup();
    EXPECT_EQ(cTouchScreenFontManager::Instance(), nullptr);
}

TEST_F(cTouchScreenFontManagerTest, SharedStylesAreTheProjectsByRole)
{
    cTouchScreenFontManager::Init(1.0f);
    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    const cProjectFontManager* const project = cProjectFontManager::Instance();
    // Holds pairs of addresses, so two roles count as one entry only when they share both the font
    // object and the colour object.
    std::set<std::pair<const sScaledFont*, const QColor*>> distinct;
    // Casts plain numbers to roles, which relies on the shared roles being numbered from 0 without
    // gaps. A role put among them that is not taken from the project would fail the search below.
    for (int role = 0; role < cTouchScreenFontManager::NUMBER_OF_SHARED_STYLES; ++role)
    {
        const sFontStyle& style = fonts->GetStyle(cTouchScreenFontManager::eStyle(role));
        // Stops the test at a null font or colour, so an unfilled style cannot pass by matching an
        // equally empty project style.
        ASSERT_NE(style.mFont, nullptr) << role;
        ASSERT_NE(style.mColour, nullptr) << role;
        bool fromProject = false;
        for (int index = 0; index < cProjectFontManager::kNumberOfStyles && !fromProject; ++index)
        {
            fromProject = project->GetFontStyle(index) == style;
        }
        EXPECT_TRUE(fromProject) << role;
        distinct.emplace(style.mFont, style.mColour);
    }
    // Some project styles serve more than one role.
    EXPECT_LT(distinct.size(), size_t(cTouchScreenFontManager::NUMBER_OF_SHARED_STYLES));

    // What the widget framework takes from here: Arial 16 in white, 14 and 10 in light grey, 9 in white.
    const QColor white(255, 255, 255);
    const QColor lightGrey(209, 211, 212);
    const struct
    {
        cTouchScreenFontManager::eStyle mRole;
        // An index into the base font array, not a size: slot 22 holds the 16, 19 the 14, 10 the
        // 10 and 8 the 9.
        int mSlot;
        QColor mColour;
    } uses[] = {
        {cTouchScreenFontManager::HIGHLIGHT_LABEL, 22, white},
        {cTouchScreenFontManager::BLOCK_DRAG_MESSAGE, 19, lightGrey},
        {cTouchScreenFontManager::ROTARY_ASSIGN_NAME, 19, lightGrey},
        {cTouchScreenFontManager::ROTARY_ASSIGN_TYPE, 10, lightGrey},
        {cTouchScreenFontManager::SOCKET_STATUS, 8, white},
    };
    for (const auto& use : uses)
    {
        const sFontStyle& style = fonts->GetStyle(use.mRole);
        // The font is compared by address, since it must be the base manager's own; the colour is
        // compared by value, because the expected one is a local object.
        EXPECT_EQ(style.mFont, BaseSlot(use.mSlot)) << use.mRole;
        EXPECT_EQ(*style.mColour, use.mColour) << use.mRole;
    }

    // The list styles stay the widget library's.
    EXPECT_EQ(fonts->mListSelectedStyle, cFontManager::Instance()->mListboxSelectedStyle);
    EXPECT_EQ(fonts->mListTouchedStyle, cFontManager::Instance()->mListboxTouchedStyle);
    EXPECT_EQ(fonts->mListInactiveStyle, cFontManager::Instance()->mStyle12Grey);
}

TEST_F(cTouchScreenFontManagerTest, TextEntryStylesPairBaseFontsWithOneColour)
{
    cTouchScreenFontManager::Init(1.0f);
    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    const sFontStyle& entry = fonts->GetStyle(cTouchScreenFontManager::TEXT_EDIT);
    const sFontStyle& small = fonts->GetStyle(cTouchScreenFontManager::SMALL_TEXT_EDIT);
    EXPECT_EQ(entry.mFont, BaseSlot(cFontManager::kStandardFontSlot));
    EXPECT_EQ(small.mFont, BaseSlot(10));
    // Checked first, because two null pointers would also pass the comparison that follows. That
    // one compares addresses: both entry styles point at a single colour object, so a change to it
    // shows in both.
    ASSERT_NE(entry.mColour, nullptr);
    EXPECT_EQ(entry.mColour, small.mColour);
}

TEST_F(cTouchScreenFontManagerTest, OwnHeaderFontsAreBoldArialOfTwentyPixelsAtTheDrawingScale)
{
    for (const double scale : {1.0, 1.5, 0.68})
    {
        // Has to come before Init, which creates the header fonts at the scale then in force.
        cScreenScaling::SetScalingFactor(scale);
        cTouchScreenFontManager::Init(1.0f);
        const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
        const sFontStyle& grey = fonts->GetStyle(cTouchScreenFontManager::HEADER_GREY);
        const sFontStyle& black = fonts->GetStyle(cTouchScreenFontManager::HEADER_BLACK);
        ASSERT_NE(grey.mFont, nullptr);
        ASSERT_NE(black.mFont, nullptr);
        EXPECT_NE(grey.mFont, black.mFont) << "a font each";
        for (const sFontStyle* style : {&grey, &black})
        {
            EXPECT_EQ(style->mFont->mFont.family(), QStringLiteral("Arial"));
            EXPECT_EQ(style->mFont->mFont.weight(), QFont::Bold);
            // The size is cut off, not rounded: 1.0 gives 20 and 1.5 gives 30, but 0.68 gives 13.6
            // and so 13, where rounding would give 14.
            EXPECT_EQ(style->mFont->mFont.pixelSize(), int(20 * scale)) << scale;
        }
        EXPECT_EQ(*grey.mColour, QColor(153, 153, 153));
        EXPECT_EQ(*black.mColour, QColor(0, 0, 0));
        // Ends the round, so that the next Init builds the fonts anew at the next scale.
        cTouchScreenFontManager::Cleanup();
    }
}

TEST_F(cTouchScreenFontManagerTest, CleanupDeletesEveryKeptWidgetStyleSoThatTheNextUserMakesItAgain)
{
    cTouchScreenFontManager::Init(1.0f);
    // Addresses of the static pointers, not the styles themselves, so the test can fill a pointer
    // and later see it cleared. A new kept style needs an entry here to be covered.
    sTabWidgetStyle** const tabs[] = {
        &cTabWidgetStyles::mFreeTabWidgetStyle,           &cTabWidgetStyles::mFreeFixedWidthTabWidgetStyle,
        &cTabWidgetStyles::mTitleTabWidgetStyle,          &cTabWidgetStyles::mGangingTitleTabWidgetStyle,
        &cTabWidgetStyles::mMainTabWidgetStyle,           &cTabWidgetStyles::mSubTabWidgetStyle,
        &cTabWidgetStyles::mMainFixedWidthTabWidgetStyle, &cTabWidgetStyles::mTopEdgeTabWidgetStyle,
        &cTabWidgetStyles::mLeftEdgeTabWidgetStyle,       &cTabWidgetStyles::mGangingLeftEdgeTabWidgetStyle,
        &cTabWidgetStyles::mTopEdgeShortTabWidgetStyle,   &cTabWidgetStyles::mBottomEdgeShortTabWidgetStyle,
        &cTabWidgetStyles::mAMMTabWidgetStyle,
    };
    sChannelStripWidgetStyle** const strips[] = {
        &cChannelStripWidgetStyles::mDefaultChannelStripWidgetStyle,
        &cChannelStripWidgetStyles::mAMMChannelStripWidgetStyle,
        &cChannelStripWidgetStyles::mUSBAudioChannelStripWidgetStyle,
        &cChannelStripWidgetStyles::mGangMemberChannelStripWidgetStyle,
        &cChannelStripWidgetStyles::mChannelStripWithMetersChannelStripWidgetStyle,
        &cChannelStripWidgetStyles::mStripLayoutTargetSlotChannelStripWidgetStyle,
    };
    // Every other one made: the missing ones are left alone; the made ones would leak if not deleted.
    for (size_t index = 0; index < sizeof(tabs) / sizeof(tabs[0]); index += 2)
    {
        *tabs[index] = NewTabStyle();
    }
    // Starts at 1 where the tabs start at 0, so strips 1, 3 and 5 of six are made, and tabs 0, 2
    // up to 12 of thirteen.
    for (size_t index = 1; index < sizeof(strips) / sizeof(strips[0]); index += 2)
    {
        *strips[index] = new sChannelStripWidgetStyle();
    }
    cTouchScreenFontManager::Cleanup();
    for (sTabWidgetStyle** const style : tabs)
    {
        // The pointer must be null and not just its style deleted: a leftover address would look
        // like a style that is already made.
        EXPECT_EQ(*style, nullptr);
    }
    for (sChannelStripWidgetStyle** const style : strips)
    {
        EXPECT_EQ(*style, nullptr);
    }

    // Reset alone does the same, and twice is nothing.
    cChannelStripWidgetStyles::mAMMChannelStripWidgetStyle = new sChannelStripWidgetStyle();
    cTabWidgetStyles::mAMMTabWidgetStyle = NewTabStyle();
    // No font manager exists at this point, so Reset works without one. The second pair of calls
    // meets null pointers and must not delete the same style twice.
    cChannelStripWidgetStyles::Reset();
    cTabWidgetStyles::Reset();
    cChannelStripWidgetStyles::Reset();
    cTabWidgetStyles::Reset();
    EXPECT_EQ(cChannelStripWidgetStyles::mAMMChannelStripWidgetStyle, nullptr);
    EXPECT_EQ(cTabWidgetStyles::mAMMTabWidgetStyle, nullptr);
}
} // namespace
