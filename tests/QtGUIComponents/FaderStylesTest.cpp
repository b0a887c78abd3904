// Fader skins on real faders in the X server: the graphic EQ skins' caps from the image manager at
// the sizes their resources give, their amber stripes and how bypass and dragging show them, the
// painted and editor skins asked of the factory's painters (read from the graphics log), the
// disabled look, the scale, and unknown names refused with their traces.
#include "QtGUIComponents/Widgets/FaderStyleNames.h"
#include "QtGUIComponents/Widgets/FaderStyles.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/ImageContent.h"

#include <QTemporaryDir>

#include <cmath>

#include <vector>

namespace
{
// One expected skin at scale 1. The cap's size is not listed, because the test reads it from
// mResource with NamedSize, so a new row needs a resource whose name gives its true size.
struct sImageSkin
{
    const char* mStyle;
    const char* mResource;
    // A width of 0 means the skin has no stripe; the test then expects the knob's centre not to
    // look amber.
    int mStripeWidth;
    int mStripeHeight;
    // Chooses the alpha that KnobMismatches blends with, 255 when true and 200 when false.
    bool mOpaque;
    // When true, disabling the fader must leave the pixels in the knob's place exactly as they
    // were. When false, more than half the cap's area has to change and the amber must go.
    bool mShownWhenDisabled;
};

const sImageSkin kImageSkins[] = {
    {"SIMPLE_OVERVIEW_FADER", ":/Faders/Fader_GEQ_Overview_9x4.png", 0, 0, false, true},
    {"PLASTIC_ALIEN_FADER", ":/Faders/Fader_GEQ_FCS960_21x33.png", 0, 0, false, false},
    {"PLASTIC_ALIEN_OVERVIEW_FADER", ":/Faders/Fader_GEQ_FCS960_7x12.png", 0, 0, false, true},
    {"BACK_IN_BLACK_FADER", ":/Faders/Fader_GEQ_dbx2231_21x40.png", 21, 4, false, false},
    {"BACK_IN_BLACK_EDITOR_FADER", ":/Faders/Fader_GEQ_dbx2231_14x27.png", 14, 3, false, false},
    {"BACK_IN_BLACK_OVERVIEW_FADER", ":/Faders/Fader_GEQ_dbx2231_9x16.png", 9, 2, false, true},
    {"BRUSHED_ALU_FADER", ":/Faders/Fader_GEQ_DN360_21x40.png", 10, 4, false, false},
    {"BRUSHED_ALU_EDITOR_FADER", ":/Faders/Fader_GEQ_DN360_14x27.png", 6, 3, false, false},
    {"BRUSHED_ALU_OVERVIEW_FADER", ":/Faders/Fader_GEQ_DN360_9x16.png", 5, 2, false, true},
    {"MINORITY_REPORT_FADER", ":/Faders/Fader_GEQ_MinorityReport_21x30.png", 15, 2, true, false},
    {"MINORITY_REPORT_EDITOR_FADER", ":/Faders/Fader_GEQ_MinorityReport_14x20.png", 12, 2, true, false},
    {"MINORITY_REPORT_OVERVIEW_FADER", ":/Faders/Fader_GEQ_MinorityReport_9x16.png", 5, 2, true, true},
    {"BAD_SCIENCE_FADER", ":/Faders/Fader_GEQ_BadScience_21x40.png", 19, 4, false, false},
    {"BAD_SCIENCE_EDITOR_FADER", ":/Faders/Fader_GEQ_BadScience_14x27.png", 15, 3, false, false},
    {"BAD_SCIENCE_OVERVIEW_FADER", ":/Faders/Fader_GEQ_BadScience_9x16.png", 7, 2, false, true},
};

// How many pixels of a knob pixmap differ from the cap centred on it with, where stripe is, the amber
// stripe filled over it (opaque, or at alpha 200); an empty stripe expects the cap alone.
int KnobMismatches(const QImage& knob, const QImage& cap, QRect stripe, bool opaque)
{
    // Both halves are integer divisions, so odd and even widths round separately: a 39 pixel knob
    // with a 14 pixel cap gives 19 - 7 = 12.
    const int capLeft = knob.width() / 2 - cap.width() / 2;
    int mismatches = 0;
    for (int y = 0; y < knob.height(); ++y)
    {
        for (int x = 0; x < knob.width(); ++x)
        {
            // The cap is shifted sideways but not down, which holds because callers first assert
            // that the knob is as high as the cap.
            const QPoint inCap(x - capLeft, y);
            // Outside the cap the knob must be fully transparent, so anything drawn beside it
            // counts as a mismatch.
            QColor expected = cap.rect().contains(inCap) ? cap.pixelColor(inCap) : QColor(0, 0, 0, 0);
            if (stripe.contains(x, y))
            {
                const int alpha = opaque ? 255 : 200;
                // Ordinary source-over blending in integers. At alpha 200 over an opaque grey of
                // 100, outA is 200 + 55 = 255 and the colour becomes (221, 178, 21). Over a
                // transparent pixel outA stays 200 and the amber keeps its full colour, which
                // matters where a stripe reaches past its cap.
                const int outA = alpha + expected.alpha() * (255 - alpha) / 255;
                const auto mix = [&](int amber, int under) {
                    return outA == 0 ? 0 : (amber * alpha + under * expected.alpha() * (255 - alpha) / 255) / outA;
                };
                // The lambda reads expected by reference, but the new colour is complete before it
                // is assigned, so the three channels are mixed from the same old pixel.
                expected = QColor(mix(255, expected.red()), mix(200, expected.green()), mix(0, expected.blue()), outA);
            }
            const QColor actual = knob.pixelColor(x, y);
            // Two fully transparent pixels match whatever their colour channels hold. Otherwise
            // each channel may differ by up to 3, which leaves room for the painter rounding
            // differently from the integer arithmetic above.
            const bool same = (actual.alpha() == 0 && expected.alpha() == 0) ||
                              (qAbs(actual.red() - expected.red()) <= 3 && qAbs(actual.green() - expected.green()) <= 3 &&
                               qAbs(actual.blue() - expected.blue()) <= 3 && qAbs(actual.alpha() - expected.alpha()) <= 3);
            mismatches += same ? 0 : 1;
        }
    }
    return mismatches;
}

// Amber over any cap: strongly red, a middling green, hardly any blue.
bool LooksAmber(QRgb pixel)
{
    // The limits allow for the translucent stripe taking on some of the cap's colour: plain amber
    // (255, 200, 0) passes, and so does (221, 178, 21), its blend over mid-grey.
    return qRed(pixel) > 200 && qGreen(pixel) > 140 && qGreen(pixel) < 215 && qBlue(pixel) < 100;
}

// The stripe's rectangle on a knob pixmap of that size, as the skin places it.
QRect StripeRect(QSize knob, int width, int height)
{
    // The cast cuts off the fraction after the subtraction: a 39x40 knob with a 19x4 stripe gives
    // (10, 18), and a 10 pixel wide stripe starts at 14, from 14.5. A 0x0 stripe gives an empty
    // rectangle that contains no point, so KnobMismatches then compares with the cap alone.
    return QRect(int(0.5 * knob.width() - 0.5 * width), int(0.5 * knob.height() - 0.5 * height), width, height);
}

// Gives each test a window to put faders in and a graphics log in a temporary folder. Tests check
// skins in two ways: by the pixels of the knob or of a grab, and by the lines the painters leave
// in the log.
class FaderStylesTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ShowWindow(QSize(700, 400));
        ASSERT_TRUE(mFolder.isValid());
        mLog = StartGraphicsLogIn(mFolder.path());
    }
    void TearDown() override
    {
        // The environment variable and the scale belong to the process, not to the fixture. Left
        // set, they would reach the next test, the variable outliving the temporary folder.
        qunsetenv("OSTRAND_GRAPHICS_LOG");
        cScreenScaling::SetScalingFactor(1.0);
        cWidgetTest::TearDown();
    }
    // The window is the parent and deletes the fader, so tests delete one themselves just where
    // its end matters. With the default width of 40 the cap skins make a knob 39 pixels wide.
    cFaderWidget* Fader(int width = 40, int height = 240, int x = 20)
    {
        auto* const fader = new cFaderWidget({}, mWindow);
        fader->setGeometry(x, 10, width, height);
        fader->show();
        RunEvents();
        return fader;
    }
    static QImage Knob(cFaderWidget* fader)
    {
        // Reads the pixmap as it is now and runs no events, unlike Grab, so a change that takes
        // effect through the event loop needs RunEvents first.
        return fader->GetFaderImageData()->mKnobPixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static QImage Grab(QWidget* widget)
    {
        // Pending changes are handled before the widget is rendered, otherwise the image could
        // show the previous state.
        RunEvents();
        return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // The log grows through the whole test, so callers look at the last line or compare counts
    // taken before and after a step.
    QStringList Requests(const char* painter) const { return GraphicsLogLines(mLog, QLatin1String(painter)); }

    QTemporaryDir mFolder;
    QString mLog;
};

TEST_F(FaderStylesTest, EveryCapSkinSizesTheKnobFromItsImageAndStripesItsCentre)
{
    int x = 10;
    for (const sImageSkin& skin : kImageSkins)
    {
        SCOPED_TRACE(skin.mStyle);
        cFaderWidget* const fader = Fader(40, 240, x);
        // Faders are 40 wide, so this leaves a gap of 2 pixels. The fifteenth starts at 10 + 14 *
        // 42 = 598 and still fits the 700 pixel window.
        x += 42;
        cFaderStyles::SetFaderStyle(fader, QLatin1String(skin.mStyle));
        RunEvents();
        EXPECT_EQ(TakeErrors(), "");
        const QSize named = nImageContent::NamedSize(skin.mResource);
        const QImage cap = cFaderStyles::GetFaderImage(QLatin1String(skin.mStyle));
        EXPECT_EQ(cap.size(), named);
        EXPECT_TRUE(nImageContent::HasMoreThanOneColour(cap));
        EXPECT_EQ(int(fader->GetKnobHeight()), named.height());
        // The knob's height is taken off the fader's: a cap 40 high leaves a travel of 200.
        EXPECT_EQ(fader->GetTravel(), 240 - named.height());
        EXPECT_FALSE(fader->GetFaderImageData()->mClipTrackUnderKnob);
        // The cap centred on a knob one pixel narrower than the fader, the stripe across its middle.
        const QImage knob = Knob(fader);
        ASSERT_EQ(knob.size(), QSize(39, named.height()));
        const QRect stripe = StripeRect(knob.size(), skin.mStripeWidth, skin.mStripeHeight);
        EXPECT_EQ(KnobMismatches(knob, cap, stripe, skin.mOpaque), 0);
        // The column just left of the cap has to be empty: a 21 pixel cap starts at 19 - 10 = 9,
        // so column 8 is probed.
        EXPECT_EQ(qAlpha(knob.pixel(19 - named.width() / 2 - 1, 0)), 0);

        // On screen at the knob's place (the top: the fader starts there), and with the fader disabled.
        const QImage shown = Grab(fader);
        const QRect place = fader->GetFaderBounds();
        EXPECT_EQ(place.top(), 0);
        // Half the cap's area is a loose lower bound that tolerates transparent corners: a 21x40
        // cap needs more than 420 drawn pixels.
        EXPECT_GT(DrawnPixels(shown.copy(place)), named.width() * named.height() / 2);
        EXPECT_EQ(LooksAmber(shown.pixel(place.center())), skin.mStripeWidth != 0);
        fader->setEnabled(false);
        const QImage disabled = Grab(fader);
        // Counts differences within the knob's place alone, so a disabled look elsewhere on the
        // fader has no influence.
        int changed = 0;
        for (int row = place.top(); row <= place.bottom(); ++row)
        {
            for (int column = place.left(); column <= place.right(); ++column)
            {
                changed += disabled.pixel(column, row) != shown.pixel(column, row) ? 1 : 0;
            }
        }
        if (skin.mShownWhenDisabled)
        {
            EXPECT_EQ(changed, 0);
        }
        else
        {
            EXPECT_GT(changed, named.width() * named.height() / 2);
            EXPECT_FALSE(LooksAmber(disabled.pixel(place.center())));
        }
    }
}

TEST_F(FaderStylesTest, CapsAndStripesFollowTheScreenScale)
{
    struct sCase
    {
        double mScale;
        const char* mStyle;
        QSize mCap;
        QSize mStripe;
        bool mOpaque;
    };
    // Expected sizes show two roundings: caps round halves up, stripes cut them off. At 0.5 a
    // 21x40 cap becomes 11x20 while its 21x4 stripe becomes 10x2. At 1.5 a 14x27 cap becomes 21x41
    // and its 15x3 stripe 22x4, one pixel wider than the cap, so a column of amber lies on
    // transparent ground.
    const sCase cases[] = {
        {0.5, "MINORITY_REPORT_OVERVIEW_FADER", QSize(5, 8), QSize(2, 1), true},
        {0.5, "BACK_IN_BLACK_FADER", QSize(11, 20), QSize(10, 2), false},
        {1.5, "BAD_SCIENCE_EDITOR_FADER", QSize(21, 41), QSize(22, 4), false},
        {2.0, "BACK_IN_BLACK_FADER", QSize(42, 80), QSize(42, 8), false},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(std::string(row.mStyle) + " at " + std::to_string(row.mScale));
        // Set before the fader is made and skinned, so that its cap, knob and stripe are made at
        // this scale.
        cScreenScaling::SetScalingFactor(row.mScale);
        cFaderWidget* const fader = Fader(60, 300);
        cFaderStyles::SetFaderStyle(fader, QLatin1String(row.mStyle));
        RunEvents();
        const QImage cap = cFaderStyles::GetFaderImage(QLatin1String(row.mStyle));
        EXPECT_EQ(cap.size(), row.mCap);
        EXPECT_EQ(int(fader->GetKnobHeight()), row.mCap.height());
        const QImage knob = Knob(fader);
        ASSERT_EQ(knob.size(), QSize(59, row.mCap.height()));
        const QRect stripe = StripeRect(knob.size(), row.mStripe.width(), row.mStripe.height());
        EXPECT_EQ(KnobMismatches(knob, cap, stripe, row.mOpaque), 0);
        // The counter-check: compared without a stripe the same knob must fail, which shows that
        // the tolerance in KnobMismatches cannot hide a missing stripe.
        EXPECT_NE(KnobMismatches(knob, cap, QRect(), row.mOpaque), 0);
        EXPECT_TRUE(LooksAmber(Grab(fader).pixel(fader->GetFaderBounds().center())));
        // Ends the fader before the next row changes the scale, so none made at an earlier scale
        // lives on into it.
        delete fader;
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(FaderStylesTest, ABypassedFaderShowsItsStripeOnlyWhileDraggedWithTheMouseAllowed)
{
    cFaderWidget* const fader = Fader();
    cFaderStyles::SetFaderStyle(fader, nFaderStyleNames::BAD_SCIENCE_FADER);
    fader->SetBypassed(true);
    RunEvents();
    const QImage cap = cFaderStyles::GetFaderImage(nFaderStyleNames::BAD_SCIENCE_FADER);
    // Worked out for the 39 pixel knob of a 40 pixel fader and the 40 pixel high cap, which puts
    // the stripe at (10, 18).
    const QRect stripe = StripeRect(QSize(39, 40), 19, 4);
    EXPECT_EQ(KnobMismatches(Knob(fader), cap, QRect(), false), 0);
    const QPoint onKnob(20, fader->GetFaderBounds().center().y());
    MousePress(fader, onKnob);
    EXPECT_TRUE(fader->IsGestureActive());
    EXPECT_EQ(KnobMismatches(Knob(fader), cap, stripe, false), 0);
    EXPECT_TRUE(LooksAmber(Grab(fader).pixel(fader->GetFaderBounds().center())));
    MouseRelease(fader, onKnob);
    EXPECT_EQ(KnobMismatches(Knob(fader), cap, QRect(), false), 0);
    // Dragged while the mouse may not move it: still plain; forced, striped again.
    fader->SetMouseControlSuspended(true);
    MousePress(fader, onKnob);
    // The gesture does start although the mouse is suspended, so the missing stripe below comes
    // from the suspension and not from a press that was ignored.
    EXPECT_TRUE(fader->IsGestureActive());
    EXPECT_EQ(KnobMismatches(Knob(fader), cap, QRect(), false), 0);
    MouseRelease(fader, onKnob);
    // The suspension is not lifted first, so the stripe's return shows that forcing overrides it.
    fader->SetMouseControlForced(true);
    MousePress(fader, onKnob);
    EXPECT_EQ(KnobMismatches(Knob(fader), cap, stripe, false), 0);
    MouseRelease(fader, onKnob);
    // Not bypassed, the stripe is always there.
    fader->SetBypassed(false);
    RunEvents();
    EXPECT_EQ(KnobMismatches(Knob(fader), cap, stripe, false), 0);
    EXPECT_FALSE(fader->IsGestureActive());
}

TEST_F(FaderStylesTest, PaintedSkinsAskTheKnobPainterForTheirStateAndEditorSkinsForTheirWholeName)
{
    cFaderWidget* const fader = Fader(40, 240);
    // Read before any skin is set: it gives the size expected in the log and later shows that the
    // painted skin left the height alone.
    const int knobHeight = fader->GetKnobHeight();
    const QString size = QStringLiteral("40x%1").arg(knobHeight);
    cFaderStyles::SetFaderStyle(fader, nFaderStyleNames::FADER_STYLE_FX);
    RunEvents();
    // A log line is painter, size and request, parted by tabs. The painted knob is asked for at
    // the fader's full width of 40, where the cap skins make theirs 39 wide.
    EXPECT_EQ(Requests("FaderKnob").last(), QStringLiteral("FaderKnob\t%1\tFADER_STYLE_FX ACTIVE").arg(size));
    // Knob and slot have separate states: the knob's follows bypass and dragging, the slot's
    // follows the link to the external control. That is why one is ACTIVE and the other INACTIVE
    // here.
    EXPECT_EQ(Requests("FaderSlot").last(), QStringLiteral("FaderSlot\t40x240\tFADER_STYLE_FX INACTIVE"));
    EXPECT_EQ(int(fader->GetKnobHeight()), knobHeight) << "a painted skin keeps the fader's knob height";
    EXPECT_GT(DrawnPixels(Grab(fader).copy(fader->GetFaderBounds())), 0);

    fader->SetBypassed(true);
    RunEvents();
    EXPECT_EQ(Requests("FaderKnob").last(), QStringLiteral("FaderKnob\t%1\tFADER_STYLE_FX INACTIVE").arg(size));
    const QPoint onKnob(20, fader->GetFaderBounds().center().y());
    MousePress(fader, onKnob);
    EXPECT_EQ(Requests("FaderKnob").last(), QStringLiteral("FaderKnob\t%1\tFADER_STYLE_FX HIGHLIGHTED").arg(size));
    MouseRelease(fader, onKnob);
    fader->SetBypassed(false);

    // Shown as linked to the hardware control, the slot is the active one.
    fader->DisplayAsConnectedToExternalControl();
    fader->RequestUpdate();
    RunEvents();
    EXPECT_EQ(Requests("FaderSlot").last(), QStringLiteral("FaderSlot\t40x240\tFADER_STYLE_FX ACTIVE"));
    // Undone before the editor skin is tried, whose slot is expected to be INACTIVE.
    fader->DisplayAsDisconnectedFromExternalControl();

    const QString editor = nFaderStyleNames::FADER_STYLE_EDITOR_FADER + QStringLiteral("_WIDE");
    cFaderStyles::SetFaderStyle(fader, editor);
    // Bypassed on purpose: the editor knob is still requested by its bare name, with no state
    // word, while the slot request does carry one.
    fader->SetBypassed(true);
    RunEvents();
    EXPECT_EQ(Requests("FaderKnob").last(), QStringLiteral("FaderKnob\t%1\t%2").arg(size, editor));
    EXPECT_EQ(Requests("FaderSlot").last(), QStringLiteral("FaderSlot\t40x240\t%1 INACTIVE").arg(editor));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(FaderStylesTest, TheSameSkinTwiceKeepsOneImageDataAndChangesNothing)
{
    cFaderWidget* const fader = Fader();
    cFaderImageData* const plain = fader->GetFaderImageData();
    cFaderStyles::SetFaderStyle(fader, nFaderStyleNames::BRUSHED_ALU_FADER);
    RunEvents();
    cFaderImageData* const styles = fader->GetFaderImageData();
    // Setting a skin replaces the fader's image data object, so a pointer taken before the first
    // skin must not be used as the current one afterwards.
    ASSERT_NE(styles, plain);
    ASSERT_NE(dynamic_cast<cFaderStyles*>(styles), nullptr);
    // Qt gives a pixmap a new cache key when its content changes, so an equal key later means that
    // the knob was not rebuilt. The count of slot requests covers the track in the same way.
    const qint64 knob = styles->mKnobPixmap.cacheKey();
    const int requests = Requests("FaderSlot").size();
    cFaderStyles::SetFaderStyle(fader, nFaderStyleNames::BRUSHED_ALU_FADER);
    RunEvents();
    EXPECT_EQ(fader->GetFaderImageData(), styles);
    EXPECT_EQ(styles->mKnobPixmap.cacheKey(), knob);
    EXPECT_EQ(Requests("FaderSlot").size(), requests);
    // Another skin changes the same image data.
    cFaderStyles::SetFaderStyle(fader, nFaderStyleNames::PLASTIC_ALIEN_FADER);
    RunEvents();
    EXPECT_EQ(fader->GetFaderImageData(), styles);
    EXPECT_EQ(static_cast<cFaderStyles*>(styles)->GetStyle(), nFaderStyleNames::PLASTIC_ALIEN_FADER);
    EXPECT_EQ(int(fader->GetKnobHeight()), 33);
}

TEST_F(FaderStylesTest, AnUnknownSkinIsTracedKeepsTheKnobHeightAndDrawsNoKnob)
{
    cFaderWidget* const fader = Fader();
    cFaderStyles::SetFaderStyle(fader, nFaderStyleNames::BACK_IN_BLACK_FADER);
    RunEvents();
    ASSERT_EQ(int(fader->GetKnobHeight()), 40);
    const int knobRequests = Requests("FaderKnob").size();
    // Empties the collected errors so that the total checked below counts the unknown skin alone.
    TakeErrors();
    cFaderStyles::SetFaderStyle(fader, QStringLiteral("CHROME_FADER"));
    RunEvents();
    // The total is read before TakeErrors, which empties what has been collected.
    EXPECT_EQ(WidgetTestErrors().Total(), 1);
    EXPECT_NE(TakeErrors().find("Unhandled skin: CHROME_FADER"), std::string::npos);
    EXPECT_EQ(int(fader->GetKnobHeight()), 40);
    // The next rebuild finds no cap for the name, and the slot painter is asked for it.
    fader->resize(40, 200);
    RunEvents();
    const std::string traces = TakeErrors();
    EXPECT_NE(traces.find("No image for this fader style"), std::string::npos) << traces;
    EXPECT_NE(traces.find("Unhandled style: CHROME_FADER"), std::string::npos) << traces;
    EXPECT_TRUE(fader->GetFaderImageData()->mKnobPixmap.isNull());
    // No cap means no knob pixmap, and the knob painter is not asked for a substitute either.
    EXPECT_EQ(Requests("FaderKnob").size(), knobRequests);
    EXPECT_EQ(Requests("FaderSlot").last(), QStringLiteral("FaderSlot\t40x200\tCHROME_FADER INACTIVE"));
    EXPECT_TRUE(cFaderStyles::GetFaderImage(QStringLiteral("CHROME_FADER")).isNull());
    // A painted skin's name with a state word is no skin of its own.
    cFaderStyles::SetFaderStyle(fader, QStringLiteral("FADER_STYLE_DEFAULT ACTIVE"));
    EXPECT_NE(TakeErrors().find("Unhandled skin: FADER_STYLE_DEFAULT ACTIVE"), std::string::npos);
    // Back to a known skin, all is drawn again; no fader at all is traced and left alone.
    cFaderStyles::SetFaderStyle(fader, nFaderStyleNames::BACK_IN_BLACK_FADER);
    RunEvents();
    EXPECT_FALSE(fader->GetFaderImageData()->mKnobPixmap.isNull());
    cFaderStyles::SetFaderStyle(nullptr, nFaderStyleNames::BACK_IN_BLACK_FADER);
    EXPECT_NE(TakeErrors().find("No fader for style BACK_IN_BLACK_FADER"), std::string::npos);
}
// Faders of one size and skin show the same track and knob: they hold one of each between them and
// draw alike; a fader of another height holds a track of its own.
TEST_F(FaderStylesTest, FadersOfOneSizeAndSkinShareTheirTrackAndKnob)
{
    // Memory is compared with this starting value, because pixmaps held from elsewhere may already
    // be counted.
    const qint64 before = nSharedPixmaps::HeldBytes();
    std::vector<cFaderWidget*> faders;
    for (int i = 0; i < 3; ++i)
    {
        faders.push_back(Fader(44, 240, 20 + i * 60));
        cFaderStyles::SetFaderStyle(faders.back(), nFaderStyleNames::FADER_STYLE_FX);
        // The same position puts the knobs in the same place, without which the grabs could not be
        // equal pixel for pixel.
        faders.back()->UpdateToPos(0.4f);
    }
    RunEvents();
    // What three faders hold together. The equal cache keys below show that this is a single track
    // and knob.
    const qint64 oneSet = nSharedPixmaps::HeldBytes() - before;
    EXPECT_GT(oneSet, 0);
    const QImage first = Grab(faders[0]);
    for (cFaderWidget* const fader : faders)
    {
        EXPECT_EQ(fader->GetFaderImageData()->mTrackPixmap.cacheKey(),
                  faders[0]->GetFaderImageData()->mTrackPixmap.cacheKey());
        EXPECT_EQ(fader->GetFaderImageData()->mKnobPixmap.cacheKey(),
                  faders[0]->GetFaderImageData()->mKnobPixmap.cacheKey());
        EXPECT_EQ(Grab(fader), first);
    }
    cFaderWidget* const taller = Fader(44, 300, 220);
    cFaderStyles::SetFaderStyle(taller, nFaderStyleNames::FADER_STYLE_FX);
    RunEvents();
    EXPECT_NE(taller->GetFaderImageData()->mTrackPixmap.cacheKey(),
              faders[0]->GetFaderImageData()->mTrackPixmap.cacheKey());
    EXPECT_GT(nSharedPixmaps::HeldBytes() - before, oneSet);
    delete taller;
    // Deleting the taller fader frees what it alone held, while the set shared by the other three
    // stays.
    EXPECT_EQ(nSharedPixmaps::HeldBytes() - before, oneSet);
    qDeleteAll(faders);
    // With the last holder gone the shared pixmaps are released too, so the store keeps nothing
    // alive by itself.
    EXPECT_EQ(nSharedPixmaps::HeldBytes(), before);
}

} // namespace
