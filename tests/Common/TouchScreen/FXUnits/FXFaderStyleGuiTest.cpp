// The FX fader skin on a real fader: the scale marks pixel by pixel from either table, the knob
// picture squeezed to the fader's width, one image set per fader, and an unknown skin traced and
// left alone.
#include "Common/TouchScreen/FXUnits/FXFaderStyles.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Each test puts a fader in the fixture's window, gives it a skin through SetFaderStyle, and then
// reads the result from the fader's image data, where the track and knob pictures are kept. The
// scale is checked against the same style table the skin draws from, looked up again pixel by
// pixel. Events are run between setting a style and reading its pictures. The tests end by taking
// the error log, so an unexpected trace fails them too.
class cFXFaderStyleTest : public cWidgetTest
{
protected:
    cFaderWidget* MakeFader(QSize size)
    {
        auto* const fader = new cFaderWidget({}, mWindow);
        fader->setGeometry(QRect(QPoint(10, 10), size));
        fader->SetFaderKnobHeight(29);
        return fader;
    }
};

// Which table row covers a pixel: normal marks 1..23 and 33..56, wide ones 0..23 and 33..57.
QColor Expected(const cFXFaderStyles::sFXStyle& table, int x, int y)
{
    // Starts fully transparent, which is the answer for a pixel no rect covers. Bounds are half
    // open: x 1 with width 23 covers 1 to 23 and not 24. The loop does not stop at a hit, so where
    // rects overlap the later row wins, as it would when painting in table order.
    QColor colour(0, 0, 0, 0);
    for (UWORD index = 0; index < table.count; ++index)
    {
        const cFXFaderStyles::sColouredRect& rect = table.rects[index];
        if (x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height)
        {
            colour = rect.colour;
        }
    }
    return colour;
}

TEST_F(cFXFaderStyleTest, EachStylesScaleIsItsMarksPixelByPixel)
{
    // There are twice as many rects as marks because a left and a right piece share one row: 20
    // rects make 10 marked rows, 34 make 17.
    const struct
    {
        cFXFaderStyles::eFXFaderStyle mStyle;
        int mHeight;
        int mRects;
        int mMarks;
    } cases[] = {{cFXFaderStyles::FX_FADER_STYLE_0, 97, 20, 10}, {cFXFaderStyles::FX_FADER_STYLE_1, 173, 34, 17}};
    const QColor grey(230, 230, 230);
    const QColor white(255, 255, 255);
    for (const auto& c : cases)
    {
        const cFXFaderStyles::sFXStyle& table = cFXFaderStyles::GetStyleTable(c.mStyle);
        EXPECT_EQ(table.width, 58);
        EXPECT_EQ(table.height, c.mHeight);
        EXPECT_EQ(table.count, c.mRects);
        cFaderWidget* const fader = MakeFader(QSize(58, c.mHeight));
        cFXFaderStyles::SetFaderStyle(fader, c.mStyle);
        RunEvents();
        const QImage scale = fader->GetFaderImageData()->mTrackPixmap.toImage();
        ASSERT_EQ(scale.size(), QSize(58, c.mHeight));
        int markRows = 0;
        for (int y = 0; y < scale.height(); ++y)
        {
            bool any = false;
            for (int x = 0; x < scale.width(); ++x)
            {
                const QColor pixel = scale.pixelColor(x, y);
                const QColor expected = Expected(table, x, y);
                ASSERT_EQ(pixel.alpha(), expected.alpha()) << int(c.mStyle) << " at " << x << "," << y;
                // Colour is compared only where the table paints. A transparent pixel has no
                // meaningful colour, so its alpha alone decides.
                if (expected.alpha() != 0)
                {
                    ASSERT_EQ(pixel.rgb(), expected.rgb()) << int(c.mStyle) << " at " << x << "," << y;
                    any = true;
                }
            }
            markRows += any ? 1 : 0;
        }
        EXPECT_EQ(markRows, c.mMarks);
        // The slot between the marks stays clear, and a wide mark reaches one pixel further out.
        EXPECT_EQ(scale.pixelColor(28, 13).alpha(), 0);
        EXPECT_EQ(scale.pixelColor(0, 13), white);
        EXPECT_EQ(scale.pixelColor(0, 12).alpha(), 0);
        EXPECT_EQ(scale.pixelColor(1, 12), grey);
        EXPECT_EQ(scale.pixelColor(57, 13), white);
        EXPECT_EQ(scale.pixelColor(57, 14).alpha(), 0);
        delete fader;
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cFXFaderStyleTest, AFaderTwentyNinePixelsWideSqueezesTheKnobAndStretchesTheScale)
{
    ShowWindow();
    cFaderWidget* const fader = MakeFader(QSize(29, 200));
    cFXFaderStyles::SetFaderStyle(fader, cFXFaderStyles::FX_FADER_STYLE_0);
    fader->show();
    RunEvents();
    const QPixmap& knob = fader->GetFaderImageData()->mKnobPixmap;
    EXPECT_EQ(knob.size(), QSize(29, cFXImages::kFaderKnobHeight));
    // The expected knob is squeezed from the catalogue's picture in the same way, without keeping
    // its proportions. Both sides go to one pixel format before column 14, the middle of 0 to 28,
    // is read.
    const QImage expected =
        cFXImages::Current().GetPitchDoublerFaderImage().scaled(29, cFXImages::kFaderKnobHeight).convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(knob.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied).pixelColor(14, 14),
              expected.pixelColor(14, 14));
    // Drawn: the scale's white marks are on screen, stretched over the fader's 200 rows.
    const QImage shot = fader->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(29, 200));
    int whiteRows = 0;
    // Column 0 is enough: 58 scale columns on 29 screen columns is two to one, and the white marks
    // start at scale column 0. How many rows a stretched mark fills is left open, so the count
    // only has to be above zero.
    for (int y = 0; y < shot.height(); ++y)
    {
        whiteRows += shot.pixelColor(0, y) == QColor(255, 255, 255) ? 1 : 0;
    }
    EXPECT_GT(whiteRows, 0);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cFXFaderStyleTest, OneImageSetPerFaderAndAnUnknownSkinLeavesItAsItWas)
{
    cFaderWidget* const fader = MakeFader(QSize(58, 173));
    cFXFaderStyles::SetFaderStyle(fader, cFXFaderStyles::FX_FADER_STYLE_0);
    cFaderImageData* const set = fader->GetFaderImageData();
    cFXFaderStyles::SetFaderStyle(fader, cFXFaderStyles::FX_FADER_STYLE_0);
    EXPECT_EQ(fader->GetFaderImageData(), set);
    RunEvents();
    // The track picture takes its height from the style table, 97, even though this fader is 173
    // high.
    EXPECT_EQ(set->mTrackPixmap.height(), 97);

    cFXFaderStyles::SetFaderStyle(fader, cFXFaderStyles::FX_FADER_STYLE_1);
    EXPECT_EQ(fader->GetFaderImageData(), set) << "the same set changes its style";
    RunEvents();
    EXPECT_EQ(set->mTrackPixmap.height(), 173);
    // A pixmap's cache key changes when its contents are replaced or painted on, so equal keys
    // later prove that neither picture was touched.
    const qint64 track = set->mTrackPixmap.cacheKey();
    const qint64 knob = set->mKnobPixmap.cacheKey();
    EXPECT_EQ(TakeErrors(), "");

    // The cast holds only because SetFaderStyle installed this set. It gives access to SetStyle,
    // which is called here with 2, one past the two styles tested above.
    auto* const styles = static_cast<cFXFaderStyles*>(set);
    styles->SetStyle(cFXFaderStyles::eFXFaderStyle(2));
    EXPECT_NE(TakeErrors().find("Unhandled skin"), std::string::npos);
    styles->CreateBackground();
    EXPECT_NE(TakeErrors().find("Unhandled skin"), std::string::npos);
    EXPECT_EQ(set->mTrackPixmap.cacheKey(), track);
    EXPECT_EQ(set->mKnobPixmap.cacheKey(), knob);
    delete fader;
}

TEST_F(cFXFaderStyleTest, TheKnobShowsTheSelectedPictureWhileLinkedToTheExternalController)
{
    cFaderWidget* const fader = MakeFader(QSize(52, 173));
    cFXFaderStyles::SetFaderStyle(fader, cFXFaderStyles::FX_FADER_STYLE_1);
    RunEvents();
    const QImage plain = fader->GetFaderImageData()->mKnobPixmap.toImage();
    fader->DisplayAsConnectedToExternalControl();
    ASSERT_TRUE(fader->IsDisplayedAsConnected());
    // The knob is rebuilt by a direct call, so the linked picture can be read without running
    // events first.
    fader->GetFaderImageData()->CreateFader();
    const QImage linked = fader->GetFaderImageData()->mKnobPixmap.toImage();
    EXPECT_NE(plain, linked);
    EXPECT_EQ(linked.convertToFormat(QImage::Format_ARGB32),
              cFXImages::Current().GetPitchDoublerFaderTFTImage().convertToFormat(QImage::Format_ARGB32));
    delete fader;
}
} // namespace
