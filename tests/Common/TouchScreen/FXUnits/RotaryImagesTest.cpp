// The rotary image catalogue: sizes and offsets at three screen scales, one set per colour and
// size, the styles it asks the graphics factory for, and the holder's catalogue made on first use.
#include "Common/TouchScreen/FXUnits/RotaryImages.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <QTemporaryDir>

#include <set>

namespace
{
// Checks the catalogue through the pointers it returns, the sizes of the images behind them and
// the lines the graphics log gains while sets are painted. A set is painted when its colour and
// size are first asked for, and later calls return the same pointer, so the screen scale has to be
// set before that first request. The scale and the log's environment variable are process-wide
// state shared by the tests. TearDown puts both back, because the tests that never set a scale
// expect sizes for 1.0.
class RotaryImagesTest : public cWidgetTest
{
protected:
    void TearDown() override
    {
        cScreenScaling::SetScalingFactor(1.0);
        qunsetenv("OSTRAND_GRAPHICS_LOG");
        cWidgetTest::TearDown();
    }
};

using eSize = cRotaryWidget::eStandardRotarySizes;

TEST_F(RotaryImagesTest, SetsTakeTheScaledSizeAndOffsetOfTheirSize)
{
    struct sCase
    {
        double mScale;
        int mSize;
        int mSide;
        int mOffset;
    };
    // Scaled sides and offsets round to nearest with halves going up: 35 * 1.25 = 43.75 gives 44,
    // 35 * 1.5 = 52.5 gives 53, and the offset 3 * 1.5 = 4.5 gives 5. Truncation would give 43, 52
    // and 4.
    const sCase cases[] = {
        {1.0, 0, 40, 0},  {1.0, 1, 80, 0},   {1.0, 2, 40, 0},  {1.0, 3, 35, 0},  {1.0, 4, 24, 0},
        {1.0, 5, 35, 3},  {1.25, 0, 50, 0},  {1.25, 1, 100, 0}, {1.25, 3, 44, 0}, {1.25, 4, 30, 0},
        {1.25, 5, 44, 4}, {1.5, 1, 120, 0},  {1.5, 2, 60, 0},  {1.5, 4, 36, 0},  {1.5, 5, 53, 5},
    };
    for (const sCase& entry : cases)
    {
        cScreenScaling::SetScalingFactor(entry.mScale);
        const eSize size = eSize(entry.mSize);
        EXPECT_EQ(cRotaryImages::GetStandardSize(size), QSize(entry.mSide, entry.mSide))
            << entry.mScale << " size " << entry.mSize;
        EXPECT_EQ(cRotaryImages::GetStandardOffset(size), QSize(entry.mOffset, entry.mOffset))
            << entry.mScale << " size " << entry.mSize;
        // Each case needs a fresh catalogue: a shared one would hand back size 1 as painted at 1.0
        // when the 1.25 case asks for it.
        cRotaryImages catalogue;
        const sAffinePotImages* const images = catalogue.GetCyanRotary(size);
        ASSERT_NE(images, nullptr);
        for (const QImage* image : {&images->mOffImage, &images->mOnImage, &images->mDisabledImage,
                                    &images->mKnobImage})
        {
            EXPECT_EQ(image->size(), QSize(entry.mSide, entry.mSide)) << entry.mScale << " size " << entry.mSize;
        }
        EXPECT_EQ(images->mInsetX, entry.mOffset);
        EXPECT_EQ(images->mInsetY, entry.mOffset);
        // These three stay the same at every size and scale; only the images and insets scale.
        EXPECT_EQ(images->mSteps, 135);
        EXPECT_EQ(images->mKnobAngleOffset, 225);
        EXPECT_EQ(images->mStepAngle, 2);
        // The scale is read once: the set keeps the size it was built with.
        cScreenScaling::SetScalingFactor(2.0);
        EXPECT_EQ(catalogue.GetCyanRotary(size), images);
        EXPECT_EQ(images->mOffImage.width(), entry.mSide);
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(RotaryImagesTest, EachColourAndSizeHasOneSetPaintedFromItsStyles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Logging starts before the first getter call, since the exact counts below need every paint
    // request.
    const QString log = StartGraphicsLogIn(folder.path());
    cRotaryImages catalogue;
    using tGetter = sAffinePotImages* (cRotaryImages::*)(eSize);
    const std::pair<tGetter, const char*> colours[] = {
        {&cRotaryImages::GetYellowRotary, "YELLOW"},   {&cRotaryImages::GetRedRotary, "RED"},
        {&cRotaryImages::GetBlueRotary, "BLUE"},       {&cRotaryImages::GetGreenRotary, "GREEN"},
        {&cRotaryImages::GetMagentaRotary, "MAGENTA"}, {&cRotaryImages::GetCyanRotary, "CYAN"},
        {&cRotaryImages::GetGreyRotary, "GREY"},       {&cRotaryImages::GetWhiteRotary, "WHITE"},
    };
    std::set<const sAffinePotImages*> sets;
    for (const auto& [getter, word] : colours)
    {
        for (int size = 0; size < cRotaryImages::kNumberOfSizes; ++size)
        {
            const sAffinePotImages* const images = (catalogue.*getter)(eSize(size));
            // The repeated call must also paint nothing, or the log totals below would be
            // exceeded.
            EXPECT_EQ((catalogue.*getter)(eSize(size)), images) << word << " " << size;
            EXPECT_FALSE(images->mOnImage.isNull()) << word << " " << size;
            sets.insert(images);
        }
    }
    EXPECT_EQ(sets.size(), 48u);
    // Size 0 looks like size 2 but has a slot of its own.
    EXPECT_NE(catalogue.GetGreyRotary(eSize(0)), catalogue.GetGreyRotary(eSize(2)));
    EXPECT_EQ(catalogue.GetGreyRotary(eSize(0))->mOffImage.size(), QSize(40, 40));

    QStringList expected;
    for (const auto& [getter, word] : colours)
    {
        for (const char* state : {"*OFF*", "*ON*", "*DISABLED*"})
        {
            expected << QStringLiteral("Rotary\t40x40\t%1%2").arg(QLatin1String(word), QLatin1String(state));
        }
    }
    QStringList asked = GraphicsLogLines(log, QStringLiteral("Rotary"));
    // Sizes 0 and 2 are both 40x40 at scale 1.0, so each expected line is logged twice. The total
    // below reads the log again and counts the repeats.
    asked.removeDuplicates();
    for (const QString& line : expected)
    {
        EXPECT_TRUE(asked.contains(line)) << line.toStdString();
    }
    // Six sizes of three looks for eight colours, every one once.
    EXPECT_EQ(GraphicsLogLines(log, QStringLiteral("Rotary")).size(), 8 * 6 * 3);
    // One dial is painted per set, not per look, which gives 48 beside the 144 backgrounds, and
    // its style does not depend on the colour.
    const QStringList dials = GraphicsLogLines(log, QStringLiteral("RotaryDial"));
    EXPECT_EQ(dials.size(), 8 * 6);
    for (const QString& line : dials)
    {
        EXPECT_TRUE(line.endsWith(QLatin1String("\tDEFAULT"))) << line.toStdString();
    }
}

TEST_F(RotaryImagesTest, AnUnknownSizeIsTracedAndTakesSizeZero)
{
    cRotaryImages catalogue;
    // Valid sizes run from 0 to 5, so 6 is the first one out of range.
    const sAffinePotImages* const images = catalogue.GetRedRotary(eSize(6));
    EXPECT_EQ(WidgetTestErrors().Count("unknown standard rotary size 6"), 1);
    // The same pointer shows that the fallback shares size 0's slot instead of painting another
    // set.
    EXPECT_EQ(images, catalogue.GetRedRotary(eSize(0)));
    EXPECT_EQ(images->mOffImage.size(), QSize(40, 40));
    // The static lookup traces for itself; using 7 keeps its count apart from the trace for 6.
    EXPECT_EQ(cRotaryImages::GetStandardOffset(eSize(7)), QSize(0, 0));
    EXPECT_EQ(WidgetTestErrors().Count("unknown standard rotary size 7"), 1);
}

TEST_F(RotaryImagesTest, TheHolderMakesItsCatalogueOnFirstUseAndRemakesItForANewScale)
{
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cRotaryImages* const catalogue = holder->GetRotaryImages();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(holder->GetRotaryImages(), catalogue);
    EXPECT_EQ(catalogue->GetGreyRotary(eSize(2))->mOffImage.size(), QSize(40, 40));
    cScreenScaling::SetScalingFactor(1.5);
    // A new scale alone does not touch a painted set, so the side is still 40.
    EXPECT_EQ(holder->GetRotaryImages()->GetGreyRotary(eSize(2))->mOffImage.size(), QSize(40, 40));
    // Dropping the caches is what lets the new scale in: 40 * 1.5 = 60. The holder is asked for
    // its catalogue again afterwards, not read through the earlier pointer.
    holder->RecreateImageCaches();
    EXPECT_EQ(holder->GetRotaryImages()->GetGreyRotary(eSize(2))->mOffImage.size(), QSize(60, 60));
    // The holder is a single shared instance, so it is deleted here to keep a catalogue painted at
    // 1.5 from reaching later tests.
    cUIManagerHolder::DeleteInstance();
    RunEvents();
}
} // namespace
