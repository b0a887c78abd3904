// The parametric EQ graph in the X server: real mouse and touch input through the window in every
// layout, band values set from another thread while the user drags, and what it draws read from
// grabs. Its drivers run over a real registry in ParametricWidgetDriverTest.cpp.
#include "tests/QtGUIComponents/ParametricEQ/ParametricWidgetFixture.h"

#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/Widgets/LPFBand.h"
#include "QtGUIComponents/Widgets/PEQBand.h"
#include "QtGUIComponents/qml/PEQGraph.h"

#include "AES-Standards/GainConvert.h"

#include <QSignalSpy>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using ParametricWidgetTest = cParametricWidgetFixture;

// Compares channel by channel and ignores alpha; the tolerance is inclusive. Grey 90 with
// tolerance 12 takes each channel from 78 to 102, and one channel outside that is enough to fail.
bool Near(QRgb pixel, const QColor& colour, int tolerance)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// How many pixels of rect lie within tolerance of colour.
int CountNear(const QImage& image, QRect rect, const QColor& colour, int tolerance = 40)
{
    int count = 0;
    // Clipped to the image so that pixel() is never asked for a point outside it. A rectangle
    // wholly outside becomes empty, the loops do not run and the count is 0, so a check for zero
    // pixels needs a rectangle known to lie on the graph.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            count += Near(image.pixel(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

// Brighter than grey: label text.
int BrightPixels(const QImage& image, QRect rect)
{
    int count = 0;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            // The grid's grey 90 stays well below 160, but the silver border, at about 168, would
            // count as text. Callers therefore keep their rectangles at least two pixels in from
            // the edge.
            count += qGray(image.pixel(x, y)) > 160 ? 1 : 0;
        }
    }
    return count;
}

// A square with the centre pixel in its middle: half = 10 gives 21 x 21 pixels.
QRect Around(QPoint centre, int half)
{
    return QRect(centre.x() - half, centre.y() - half, 2 * half + 1, 2 * half + 1);
}

TEST_F(ParametricWidgetTest, NearestHandleWithinReachIsTakenAndFarPressesTakeNothing)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    widget->SetFreq(1, 30000);
    // Bands 1 and 2 are set well apart so that a press 20 pixels to the right of band 1 is still
    // nearest to band 1.
    widget->SetFreq(2, 45000);
    QSignalSpy selected(widget, &cParametricWidget::PEQBandSelected);
    const QPoint band1 = Handle(widget->GetPEQBand(1));
    MousePress(widget, band1 + QPoint(20, 0));
    MouseRelease(widget, band1 + QPoint(20, 0));
    EXPECT_EQ(widget->GetSelectedBand(), 1);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<SBYTE>(), 1);

    // 32 pixels from every handle's square: nothing, and no signal.
    const QPoint far(band1.x() + 8 + 32, 240);
    // Checks the test's own premise: if a changed layout put some handle nearer than 32 pixels to
    // this point, the press below would prove nothing about reach.
    for (int i = 0; i < widget->GetNumberOfBands(); ++i)
    {
        ASSERT_GE(cUIUtility::GetLocationDelta(far, widget->GetRect(Handle(widget->GetPEQBand(i)))), 32);
    }
    // This press also drops the selection of band 1 made above. The spy stays at 1, so clearing
    // the selection is not announced through PEQBandSelected.
    MousePress(widget, far);
    EXPECT_EQ(widget->GetSelectedBand(), cParametricWidget::SELECTED_NONE);
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(ParametricWidgetTest, EqualDistancesGoToTheEarlierCandidate)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    widget->SetFreq(1, 34000);
    widget->SetFreq(2, 34000);
    // Both bands have the same frequency word and untouched gains, so 30 pixels below one handle
    // is just as far from the other. Aiming at band 2 and getting band 1 shows that the order of
    // the candidates decides, not the handle the test aimed at.
    MousePress(widget, Handle(widget->GetPEQBand(2)) + QPoint(0, 30));
    EXPECT_EQ(widget->GetSelectedBand(), 1);

    // The filters come before the bands, the HPF before the LPF.
    cParametricWidget* const all = Make(cParametricWidget::ePEQModes(0));
    QSignalSpy hpf(all, &cParametricWidget::HPFBandSelected);
    // HPF, LPF and band 1 share one frequency word, so their handles compete for the same press.
    all->SetHPFFreq(30000);
    all->SetLPFFreq(30000);
    all->SetFreq(1, 30000);
    MousePress(all, Handle(all->GetPreampHPFBand()));
    EXPECT_EQ(all->GetSelectedBand(), cParametricWidget::SELECTED_HPF);
    EXPECT_EQ(hpf.count(), 1);
    // A hidden HPF is no candidate.
    all->GetPreampHPFBand()->SetVisible(false);
    // With the HPF out, the LPF still has to win over band 1, which has the same frequency word.
    MousePress(all, Handle(all->GetPreampLPFBand()));
    EXPECT_EQ(all->GetSelectedBand(), cParametricWidget::SELECTED_LPF);
}

TEST_F(ParametricWidgetTest, DragMovesFrequencyAndGainAndStopsAtTheRangesEdges)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    QSignalSpy frequency(widget, &cParametricWidget::FrequencyChanged);
    QSignalSpy gain(widget, &cParametricWidget::GainChanged);
    widget->SetFreq(1, 30000);
    // Drops whatever SetFreq signalled, so that the zero expected at the end speaks for the drag
    // alone.
    frequency.clear();
    const QPoint start = Handle(widget->GetPEQBand(1));
    // A press a little off the centre keeps that offset through the drag.
    MousePress(widget, start + QPoint(3, 2));
    // The pointer goes from (3, 2) to (-37, -48) relative to the handle's start, a move of (-40,
    // -50). The handle must move by exactly that; without the kept offset it would jump to the
    // pointer and end 3 and 2 pixels off.
    MouseMove(widget, start + QPoint(3 - 40, 2 - 50));
    const cPEQGraph& graph = *widget->GetGraph();
    EXPECT_EQ(Handle(widget->GetPEQBand(1)), start + QPoint(-40, -50));
    EXPECT_EQ(widget->GetGraphFreq(1), graph.GetFreqFromGraphPos(UWORD(start.x() - 40)));
    // Gain words are in 1/256 dB, and the graph's fractional value is cut towards zero, not
    // rounded, before it is compared.
    EXPECT_EQ(widget->GetGraphGain(1), SWORD(std::trunc(graph.GetGainFromGraphPos(UWORD(start.y() - 50)))));
    EXPECT_GT(widget->GetGraphGain(1), 0);

    // Beyond the band's range: held at its edges, 1 kHz and +15 dB.
    MouseMove(widget, QPoint(widget->width() - 2, 2));
    // The pointer is in the top right corner, so both values are held at once: 15 dB is 15 * 256 =
    // 3840.
    EXPECT_EQ(widget->GetGraphFreq(1), 36707);
    EXPECT_EQ(widget->GetGraphGain(1), 3840);
    EXPECT_EQ(Handle(widget->GetPEQBand(1)).x(), int(widget->GetPEQBand(1)->mFreqMaxX));
    // The opposite corner, still in the same drag: reaching the lower edges shows that the hold at
    // the upper ones did not stop the band from following the pointer.
    MouseMove(widget, QPoint(1, widget->height() - 2));
    EXPECT_EQ(widget->GetGraphFreq(1), 14420);
    EXPECT_EQ(widget->GetGraphGain(1), -3840);
    MouseRelease(widget, QPoint(1, widget->height() - 2));
    // Drags write the band; the driver tells the engine, the widget signals nothing.
    EXPECT_EQ(frequency.count(), 0);
    EXPECT_EQ(gain.count(), 0);
    EXPECT_EQ(widget->GetSelectedBand(), 1);
}

TEST_F(ParametricWidgetTest, TouchDragsLikeTheMouse)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    widget->SetFreq(2, 45000);
    const QPoint start = Handle(widget->GetPEQBand(2));
    // Each Touch() is a temporary that sends its points when it is destroyed at the end of the
    // statement, so press, move and release arrive as three separate events.
    Touch().press(0, InWindow(widget, start), Window());
    Touch().move(0, InWindow(widget, start + QPoint(25, 30)), Window());
    Touch().release(0, InWindow(widget, start + QPoint(25, 30)), Window());
    RunEvents();
    EXPECT_EQ(widget->GetSelectedBand(), 2);
    EXPECT_EQ(Handle(widget->GetPEQBand(2)), start + QPoint(25, 30));
    // Rows grow downwards, so 30 pixels down is a cut, and 25 pixels to the right is a higher
    // frequency.
    EXPECT_LT(widget->GetGraphGain(2), 0);
    EXPECT_GT(widget->GetGraphFreq(2), 45000);
}

TEST_F(ParametricWidgetTest, TypesWithoutGainMoveOnlyAlongTheAxis)
{
    cParametricWidget* const widget = Make(cParametricWidget::TWO_BAND_FILTERS);
    widget->SetFreq(0, 30000);
    widget->SetFreq(1, 45000);
    // Gain words covered by one pixel row, in spite of the name: a scale of 2 pixels per dB would
    // give 128.
    const double pixelDB = 256.0 / widget->GetGraph()->GetPixelsPerDB();
    for (UBYTE type : {nPEQ::HPASS, nPEQ::LOW_CONTOUR})
    {
        widget->SetEQType(0, type);
        // Read again in each round, after the type is set: the first round leaves the handle 30
        // pixels further left, and the type itself may change the gain.
        const QPoint start = Handle(widget->GetPEQBand(0));
        const SWORD gainBefore = widget->GetGraphGain(0);
        MousePress(widget, start);
        // The 60 pixels upwards must be ignored while the 30 to the left are followed.
        MouseMove(widget, start + QPoint(-30, -60));
        MouseRelease(widget, start + QPoint(-30, -60));
        EXPECT_EQ(Handle(widget->GetPEQBand(0)), start + QPoint(-30, 0)) << int(type);
        // The gain follows the unmoved handle's row: at most a pixel's worth from where the type put it.
        EXPECT_LE(std::abs(widget->GetGraphGain(0) - gainBefore), pixelDB) << int(type);
    }
}

TEST_F(ParametricWidgetTest, BandPassHandleTakesAnyPressAndTravelsFiftyHertzToTwelveKilohertz)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    QSignalSpy bandPass(widget, &cParametricWidget::BandPassSelected);
    widget->SetBandPass(true);
    // SetBandPass only queues the change: the mode is still off on return and comes on once the
    // events have run. Input sent before RunEvents would meet the old mode.
    EXPECT_FALSE(widget->IsBandPassMode());
    RunEvents();
    ASSERT_TRUE(widget->IsBandPassMode());
    MousePress(widget, QPoint(5, 5));
    EXPECT_EQ(widget->GetSelectedBand(), cParametricWidget::SELECTED_BAND_PASS);
    EXPECT_EQ(bandPass.count(), 1);
    const QPoint handle = widget->GetBandPassHandle();
    // The offset from the press is kept: a move of 40 pixels takes the word 40 columns on.
    MouseMove(widget, QPoint(45, 5));
    const UWORD moved = widget->GetGraph()->GetFreqFromGraphPos(UWORD(handle.x() + 40));
    EXPECT_EQ(widget->GetBandPassFreq(), moved);
    // The handle's column is worked out again from the stored word, so it is compared through the
    // same conversion and not with handle.x() + 40, from which rounding could part it.
    EXPECT_EQ(widget->GetBandPassHandle().x(), int(widget->GetGraphPosFromFreq(moved)));
    // Band 3 carries the band-pass frequency too, and the two must not drift apart during a drag.
    EXPECT_EQ(widget->GetPEQBand(3)->mBandPassFreq, widget->GetBandPassFreq());
    // The press at x = 5 fixed the offset at handle.x() - 5, so this pointer asks for column (5 -
    // handle.x() - 30) + (handle.x() - 5) = -30. That is left of the graph, and the word is held
    // at the 50 Hz end.
    MouseMove(widget, QPoint(5 - handle.x() - 30, 5));
    EXPECT_EQ(widget->GetBandPassFreq(), 16791);
    // By the same sum this asks for column width + 55, past the right edge, and gives the 12 kHz
    // end.
    MouseMove(widget, QPoint(widget->width() + 60 - handle.x(), 5));
    EXPECT_EQ(widget->GetBandPassFreq(), 53226);
    // Within the widget but past 12 kHz: no change.
    MouseMove(widget, QPoint(widget->width() - 3 + 5 - handle.x(), 5));
    EXPECT_EQ(widget->GetBandPassFreq(), 53226);
    MouseRelease(widget, QPoint(5, 5));

    widget->SetBandPass(false);
    // Leaving the mode is queued as well, and it takes the band-pass selection with it.
    RunEvents();
    EXPECT_FALSE(widget->IsBandPassMode());
    EXPECT_EQ(widget->GetSelectedBand(), cParametricWidget::SELECTED_NONE);
}

TEST_F(ParametricWidgetTest, LoneFilterIsTakenWhereverThePressLands)
{
    struct sCase
    {
        cParametricWidget::ePEQModes mode;
        SWORD selection;
    };
    const sCase cases[] = {{cParametricWidget::HPF_ONLY, cParametricWidget::SELECTED_HPF},
                           {cParametricWidget::HPF_AT_TOP, cParametricWidget::SELECTED_HPF},
                           {cParametricWidget::LPF_ONLY, cParametricWidget::SELECTED_LPF},
                           {cParametricWidget::LPF_AT_TOP, cParametricWidget::SELECTED_LPF}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        cParametricWidget* const widget = Make(c.mode);
        // The two getters return different pointer types, and the conditional operator needs one
        // common type, hence the casts to the base.
        cPFBand* const band = c.selection == cParametricWidget::SELECTED_HPF
                                  ? static_cast<cPFBand*>(widget->GetPreampHPFBand())
                                  : static_cast<cPFBand*>(widget->GetPreampLPFBand());
        band->SetPFFreq(30000);
        // The word was set on the band itself, not through the widget, so the layout is run again
        // before the handle's place is read.
        widget->InitBasedOnSize();
        const QPoint start = Handle(band);
        // The bottom right corner, far from the handle in the middle of the axis: with one filter
        // alone there is no limit on reach.
        MousePress(widget, QPoint(widget->width() - 5, widget->height() - 5));
        EXPECT_EQ(widget->GetSelectedBand(), c.selection);
        // The pointer moves 20 pixels left and almost the whole height up; only the 20 may show in
        // the handle.
        MouseMove(widget, QPoint(widget->width() - 25, 5));
        MouseRelease(widget, QPoint(widget->width() - 25, 5));
        // Along the 0 dB line only; the frequency is the handle's, within the band's range.
        EXPECT_EQ(Handle(band), start + QPoint(-20, 0));
        EXPECT_EQ(band->GetGraphFreq(), widget->GetGraph()->GetFreqFromGraphPos(band));
        EXPECT_EQ(band->mHandleY, int(widget->GetGraph()->GetGraphPosFromGain(0.0)));
    }
    // With both filters the nearer one is taken.
    cParametricWidget* const both = Make(cParametricWidget::HPF_AND_LPF);
    both->SetHPFFreq(20000);
    both->SetLPFFreq(50000);
    // 20 pixels off the handle, but far nearer to it than to the other filter, so distance decides
    // here and not the HPF's place as first candidate.
    MousePress(both, Handle(both->GetPreampLPFBand()) + QPoint(0, 20));
    EXPECT_EQ(both->GetSelectedBand(), cParametricWidget::SELECTED_LPF);
    MousePress(both, Handle(both->GetPreampHPFBand()) + QPoint(0, 20));
    EXPECT_EQ(both->GetSelectedBand(), cParametricWidget::SELECTED_HPF);
}

TEST_F(ParametricWidgetTest, OneBandLayoutHoldsItsOwnGainRange)
{
    cParametricWidget* const widget = Make(cParametricWidget::ONE_BAND_HIGH_PASS);
    // The layout's only type is the high-pass, which has no gain: make it a bell to drag it up and down.
    widget->SetEQType(0, nPEQ::BELL);
    widget->SetFreq(0, 30000);
    const QPoint start = Handle(widget->GetPEQBand(0));
    MousePress(widget, start);
    MouseMove(widget, QPoint(start.x(), 1));
    // This layout runs from +5 dB to -20 dB, where the four-band one holds 15 dB either way. Row 1
    // asks for more than +5 dB and gets 5 * 256 = 1280.
    EXPECT_EQ(widget->GetGraphGain(0), 5 * 256);
    MouseMove(widget, QPoint(start.x(), widget->height() - 1));
    EXPECT_EQ(widget->GetGraphGain(0), -20 * 256);
    MouseRelease(widget, QPoint(start.x(), widget->height() - 1));
}

TEST_F(ParametricWidgetTest, InputIsIgnoredBeforeInitAndWhileDisabled)
{
    // Shown, but without its Init call: the press must be harmless on a graph that has not been
    // set up.
    cParametricWidget* const bare = Make(cParametricWidget::FOUR_BAND_PEQ, false);
    MousePress(bare, QPoint(100, 100));
    EXPECT_EQ(bare->GetSelectedBand(), cParametricWidget::SELECTED_NONE);

    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    widget->SetFreq(1, 30000);
    widget->setEnabled(false);
    const QPoint start = Handle(widget->GetPEQBand(1));
    MousePress(widget, start);
    // Mouse and touch reach the widget as different events, so each has to be refused on its own.
    Touch().press(0, InWindow(widget, start), Window());
    Touch().release(0, InWindow(widget, start), Window());
    RunEvents();
    EXPECT_EQ(widget->GetSelectedBand(), cParametricWidget::SELECTED_NONE);
}

TEST_F(ParametricWidgetTest, BandValuesFromAnotherThreadMeetTheUsersDrags)
{
    cParametricWidget* const widget = Make(cParametricWidget::ePEQModes(0));
    widget->SetFreq(1, 30000);
    widget->SetFillSeparateCurves(true);
    std::atomic<bool> done{false};
    // The lambda holds the test's locals by reference, so the thread must be joined before the
    // test returns. Nothing between here and the join may leave early, which is why the loop below
    // has no ASSERT.
    std::thread engine([&] {
        for (int i = 0; i < 3000; ++i)
        {
            const UBYTE band = UBYTE(i % 4);
            // Sweeps from -3840 to 3839, the whole 15 dB either way, in steps that jump about, so
            // band 1's handle keeps moving under the user's drag.
            widget->SetGain(band, SWORD((i * 37) % 7680 - 3840));
            widget->SetFreq(band, UWORD(14000 + (i * 131) % 40000));
            widget->SetWidthIndex(band, UWORD((i * 97) % 6400));
            widget->SetEQType(band, UBYTE(i % 8));
            widget->SetBandBypass(band, UBYTE(i % 3 == 0));
            // The upper edge wanders between 40000 and 55999 while frequencies up to 53999 are
            // written, so values also meet a range that changes under them.
            widget->SetFreqRange(band, 10699, UWORD(40000 + i % 16000));
            widget->SetBandPassFreq(UWORD(20000 + i % 30000));
            widget->SetBypass(i % 2 == 0);
            widget->SetHPFFreq(UWORD(11000 + i % 30000));
            widget->SetHPFType(nPEQ::eHighPassType(i % 4));
            widget->SetHPFBypass(UBYTE(i % 5 == 0));
            widget->SetLPFFreq(UWORD(30000 + i % 26000));
            widget->SetLPFBypass(UBYTE(i % 7 == 0));
            // The remainder takes the sign of -i, so the lower edge runs from 0 down to -255, just
            // under 1 dB.
            widget->GetPreampHPFBand()->SetGainRange(SWORD(-i % 256), 0);
        }
        done = true;
    });
    int drags = 0;
    // Goes on until the thread has finished, and for at least 20 drags if it finishes quickly.
    while (!done || drags < 20)
    {
        // The thread may move the handle between this read and the press, so a drag can miss band
        // 1. That is why nothing is compared inside the loop.
        const QPoint start = Handle(widget->GetPEQBand(1));
        MousePress(widget, start);
        MouseMove(widget, start + QPoint(drags % 2 == 0 ? 7 : -7, drags % 3 == 0 ? 5 : -5));
        MouseRelease(widget, start);
        widget->repaint();
        RunEvents();
        ++drags;
    }
    engine.join();
    RunEvents();
    // Both threads wrote band 1, so its last value is open; it is set afresh to prove that the
    // band still works. Its last range came from i = 2997 and ends at 42997, so 33000 is not held
    // back.
    widget->SetGain(1, 1280);
    widget->SetFreq(1, 33000);
    EXPECT_EQ(widget->GetGraphGain(1), 1280);
    EXPECT_EQ(widget->GetGraphFreq(1), 33000);
    // 1280 / 256 = 5 dB: the handle must stand where the scale puts the two words just set.
    EXPECT_EQ(Handle(widget->GetPEQBand(1)),
              QPoint(int(widget->GetGraphPosFromFreq(33000)), int(widget->GetGraphPosFromGain(5.0))));
    // 2999 is the thread's last i, so its final writes were type 2999 % 4 = 3 and LPF word 30000 +
    // 2999 = 32999.
    EXPECT_EQ(widget->GetHPFType(), nPEQ::eHighPassType(2999 % 4));
    EXPECT_EQ(widget->GetLPFGraphFreq(), UWORD(30000 + 2999 % 26000));
}

// ---------------------------------------------------------------- looks

// The pixel columns and rows of the grid's lines and labels, as the scale draws them.
struct sGridPlaces
{
    int m500Hz;
    int m1kHz;
    int mMinus12DB;
    // The column of 750 Hz, which no vertical line crosses: a pixel there shows either the
    // background or a horizontal line.
    int mClearColumn;
};

sGridPlaces GridPlaces(const cParametricWidget& widget)
{
    const cPEQGraph& graph = *widget.GetGraph();
    // Cut to whole numbers because they are used as pixel indices; taking them from the graph's
    // own scale keeps the checks valid if the size changes.
    return sGridPlaces{int(graph.GetGraphPosFromFreq(FreqToUWORD(500.0f))),
                       int(graph.GetGraphPosFromFreq(FreqToUWORD(1000.0f))), int(graph.GetGraphPosFromGain(-12.0)),
                       int(graph.GetGraphPosFromFreq(FreqToUWORD(750.0f)))};
}

TEST_F(ParametricWidgetTest, FourBandScreenshotShowsBackgroundGridDecadesAndHandles)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    // Spread over the axis so that the square searched around one handle does not take in another
    // band's ring.
    const UWORD freqs[] = {21398, 30000, 45000, 52000};
    for (UBYTE band = 0; band < 4; ++band)
    {
        widget->SetFreq(band, freqs[band]);
    }
    // -1500 / 256 is about -5.9 dB, so the curve stays above the -12 dB line and the rows below it
    // are free for the grid checks.
    widget->SetGain(2, -1500);
    const QImage shot = Grab(widget);
    const sGridPlaces grid = GridPlaces(*widget);
    const int belowCurves = grid.mMinus12DB + 15;

    // The silver border at the edge, the dark graph background between the lines.
    EXPECT_TRUE(Near(shot.pixel(0, widget->height() / 2), QColor(167, 169, 172), 10));
    EXPECT_TRUE(Near(shot.pixel(widget->width() / 2, 0), QColor(230, 230, 230), 10));
    EXPECT_TRUE(Near(shot.pixel(grid.mClearColumn, belowCurves), QColor(11, 11, 11), 6));
    // Minor (500 Hz) and decade (1 kHz) lines in the grid colour, and the -12 dB line.
    EXPECT_TRUE(Near(shot.pixel(grid.m500Hz, belowCurves), QColor(90, 90, 90), 12));
    EXPECT_TRUE(Near(shot.pixel(grid.m1kHz, belowCurves), QColor(90, 90, 90), 12));
    EXPECT_TRUE(Near(shot.pixel(grid.mClearColumn, grid.mMinus12DB), QColor(90, 90, 90), 12));
    // Every band's handle ring in its colour, and the dB labels on the left.
    const QColor colours[] = {QColor(255, 70, 255), QColor(50, 190, 190), QColor(50, 100, 190), QColor(250, 60, 60)};
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_GT(CountNear(shot, Around(Handle(widget->GetPEQBand(band)), 10), colours[band]), 10) << band;
    }
    EXPECT_GT(BrightPixels(shot, QRect(3, grid.mMinus12DB - 5, 15, 10)), 5);
    // The combined curve's outline dips where band 2 cuts.
    const QPoint cut = Handle(widget->GetPEQBand(2));
    // The strip is only 12 rows high and lies at the cut's depth, so a curve left flat at 0 dB
    // would not reach it.
    EXPECT_GT(CountNear(shot, QRect(cut.x() - 30, cut.y() - 6, 60, 12), QColor(255, 255, 120), 60), 20);

    // Disabled: no handles and no dB labels; the frequency labels only when asked for.
    widget->setEnabled(false);
    const QImage disabled = Grab(widget);
    for (int band = 0; band < 4; ++band)
    {
        // Not one pixel may match here, so the tolerance is tighter than in the check for the
        // rings above.
        EXPECT_EQ(CountNear(disabled, Around(Handle(widget->GetPEQBand(band)), 10), colours[band], 30), 0) << band;
    }
    EXPECT_EQ(BrightPixels(disabled, QRect(3, grid.mMinus12DB - 5, 15, 10)), 0);
    const QRect freqLabels(2, widget->height() - 13, widget->width() - 4, 10);
    EXPECT_EQ(BrightPixels(disabled, freqLabels), 0);
    widget->SetAlwaysLabelAxes(true);
    EXPECT_GT(BrightPixels(Grab(widget), freqLabels), 10);
    // The enabled graph had these labels without being asked. This also shows that the rectangle
    // is the right one, so the zero for the disabled graph means something.
    EXPECT_GT(BrightPixels(shot, freqLabels), 10);
}

TEST_F(ParametricWidgetTest, DimmedMinorLinesKeepDecadesAndTheZeroLine)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    widget->DimMinorGridLines(true);
    const QImage shot = Grab(widget);
    const sGridPlaces grid = GridPlaces(*widget);
    const int row = grid.mMinus12DB + 15;
    // darker(200) halves the brightness, so 29 becomes about 14, far from the 90 of a line that is
    // not dimmed.
    EXPECT_TRUE(Near(shot.pixel(grid.m500Hz, row), QColor(29, 29, 29).darker(200), 4));
    EXPECT_TRUE(Near(shot.pixel(grid.m1kHz, row), QColor(90, 90, 90), 12));
    EXPECT_TRUE(Near(shot.pixel(grid.mClearColumn, grid.mMinus12DB), QColor(29, 29, 29).darker(200), 4));
}

TEST_F(ParametricWidgetTest, HiddenGridShowsBorderAndBackgroundOnly)
{
    // Above the 0 dB line of a filter layout the grid has only vertical lines: none once hidden.
    cParametricWidget* const widget = Make(cParametricWidget::HPF_ONLY);
    // Starts inside the border and ends several rows above the 0 dB line, so neither the border
    // nor that line is counted.
    const QRect aboveCurve(2, 2, widget->width() - 4, int(widget->GetGraph()->YOrigin()) - 8);
    // Counted first with the grid on: without this the later check would also pass on a graph that
    // never drew lines here.
    EXPECT_GT(CountNear(Grab(widget), aboveCurve, QColor(90, 90, 90), 12), 50);
    widget->HideAllGridLines(true);
    // Disabling takes away the handle and labels, which could otherwise put other colours into the
    // area.
    widget->setEnabled(false);
    const QImage shot = Grab(widget);
    // With tolerance 0 every pixel must be exactly the background, and the count reaches width
    // times height only if none differs.
    EXPECT_EQ(CountNear(shot, aboveCurve, QColor(11, 11, 11), 0), aboveCurve.width() * aboveCurve.height());
    EXPECT_TRUE(Near(shot.pixel(0, widget->height() / 2), QColor(167, 169, 172), 10));
}

TEST_F(ParametricWidgetTest, BypassedBandsLeaveTheCombinedCurveFlat)
{
    cParametricWidget* const widget = Make(cParametricWidget::FOUR_BAND_PEQ);
    for (UBYTE band = 0; band < 4; ++band)
    {
        // 2000 is about 7.8 dB on every band, so a single bypass that failed would lift the curve
        // clearly off zero.
        widget->SetGain(band, 2000);
        widget->SetBandBypass(band, 1);
    }
    // The picture is thrown away; the grab is there to make the widget paint, which brings the
    // combined curve up to date before it is read.
    Grab(widget);
    for (int i = 0; i < widget->GetGraph()->GetWidth(); ++i)
    {
        ASSERT_DOUBLE_EQ(widget->GetOverviewDB()[i], 0.0) << i;
    }
    widget->SetFreq(1, 30000);
    widget->SetBandBypass(1, 0);
    Grab(widget);
    // Band 1 alone is active now, so at its own column the curve should come close to its 2000 /
    // 256 = 7.8 dB. The column is taken from the frequency read back from the band.
    EXPECT_GT(widget->GetOverviewDB()[int(widget->GetGraphPosFromFreq(widget->GetGraphFreq(1)))], 7.0);
    // A bad index is traced, and the combined curve is still brought up to date.
    widget->SetBandBypass(9, 0);
    EXPECT_NE(mErrors.Take().find("Band out of range!"), std::string::npos);
}
} // namespace
