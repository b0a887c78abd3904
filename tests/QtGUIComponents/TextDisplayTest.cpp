// Text displays: QLabel's sizing, drawing only on change, the opacity rule, baselines of a value
// and its units, the names of labelled components, and labels that shrink a long text to fit.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/OutlinedTextDisplay.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A style holds a pointer to its colour and not a copy, so this one lives at file scope and
// outlasts the displays made with it.
const QColor kWhite(255, 255, 255);

class TextDisplayTest : public cWidgetTest
{
protected:
    sFontStyle Style(int slot, const QColor* colour = &kWhite) const
    {
        return sFontStyle{&cFontManager::Instance()->mScaledFonts[size_t(slot)], colour};
    }
};

TEST_F(TextDisplayTest, SizeHintsAreThoseOfALabelWithTheSameText)
{
    // A real QLabel gives the expected sizes, so the test holds no pixel numbers that depend on
    // the fonts at hand. The texts with a line break and a tab check that these are measured alike
    // as well.
    const char* const texts[] = {"Gain", "Input 12", "-12.5 dB", "Two\nLines", "\tTab"};
    for (const char* text : texts)
    {
        cTextDisplay display(QString::fromLatin1(text), Style(15));
        QLabel label(QString::fromLatin1(text));
        label.setFont(cFontManager::Instance()->mScaledFonts[15].mFont);
        EXPECT_EQ(display.sizeHint(), label.sizeHint()) << text;
    }
    // A margin and an indent grow the hint as they grow a label's.
    cTextDisplay display(QStringLiteral("Gain"), Style(15));
    const QSize plain = display.sizeHint();
    display.SetMargin(3);
    // A margin of 3 counts on both sides, 6 more in width and in height. With left and top
    // alignment the indent of 4 is added once in each direction, hence 6 + 4 = 10 below.
    EXPECT_EQ(display.sizeHint(), plain + QSize(6, 6));
    display.SetAlignment(Qt::AlignLeft | Qt::AlignTop);
    display.SetIndent(4);
    EXPECT_EQ(display.sizeHint(), plain + QSize(10, 10));
    EXPECT_EQ(display.Alignment(), Qt::AlignLeft | Qt::AlignTop);
}

// A label on end hints the box its text needs turned, in the spaced font it draws on end: sized to
// its hint, a channel's number or name runs down it whole, across no more than one line.
TEST_F(TextDisplayTest, ALabelOnEndHintsTheTurnedBoxItsTextNeeds)
{
    for (const char* text : {"1", "20", "Vocal Left"})
    {
        SCOPED_TRACE(text);
        cTextDisplay display(QString::fromLatin1(text), Style(15));
        display.SetTextOrientation(Qt::Vertical);
        QFont spaced = display.DrawnFont();
        // The metrics need the same extra pixel between letters as the text drawn on end; without
        // it the advance would come out short and the height check would ask too little.
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        const QFontMetrics metrics(spaced);
        const QSize hint = display.sizeHint();
        // One line across, the whole text down.
        EXPECT_LT(hint.width(), 2 * metrics.lineSpacing()) << hint.width();
        EXPECT_GE(hint.height(), metrics.horizontalAdvance(QString::fromLatin1(text)) - 1) << hint.height();
        display.resize(hint);
        // Width and height trade places because the text is laid out along the display's height: a
        // document area 20 wide and 90 high gives a box of 90 by 20.
        const QRect down(0, 0, display.DocumentRect().height(), display.DocumentRect().width());
        EXPECT_TRUE(down.contains(metrics.boundingRect(down, int(Qt::AlignCenter | Qt::TextWordWrap),
                                                       display.GetText())));
    }
}

TEST_F(TextDisplayTest, TextIsDrawnInTheStyleColourAndTheActiveColourWhileActive)
{
    cTextDisplay* const display = new cTextDisplay(QStringLiteral("MMMM"), Style(27), mWindow);
    display->SetBackground(QColor(0, 0, 0));
    display->SetBorderColour(QColor(0, 0, 0));
    display->setGeometry(10, 10, 120, 40);
    ShowWindow();
    const QImage inactive = display->grab().toImage();
    EXPECT_GT(MeanBrightness(inactive), 20.0);
    // White text on black: some pixels are white, none orange.
    const auto countOrange = [](const QImage& image) {
        int orange = 0;
        for (int y = 0; y < image.height(); ++y)
        {
            for (int x = 0; x < image.width(); ++x)
            {
                const QColor c = image.pixelColor(x, y);
                // The ranges take in the active colour (255, 160, 0) and leave out white, whose
                // green and blue are too high. Pixels blended at the edges of letters may miss
                // them, so the test asks for just more than 10.
                orange += (c.red() > 200 && c.green() > 120 && c.green() < 200 && c.blue() < 60) ? 1 : 0;
            }
        }
        return orange;
    };
    EXPECT_EQ(countOrange(inactive), 0);
    QSignalSpy visuals(display, &cTextDisplay::UpdateVisuals);
    display->SetActiveColour(QColor(255, 160, 0));
    EXPECT_EQ(visuals.count(), 0);
    display->SetActive(true);
    EXPECT_EQ(visuals.count(), 1);
    EXPECT_GT(countOrange(display->grab().toImage()), 10);
}

// Thousands of displays are made: none is connected to itself, yet each is redrawn on a change
// before anything watching it hears of the change, and is shown or hidden later on its own thread
// when asked from another.
class cTextDisplayProbe : public cTextDisplay
{
public:
    using cTextDisplay::cTextDisplay;
    // QObject::receivers() is protected, so a subclass has to pass it on. It counts the receivers
    // connected to the named signal.
    int Receivers(const char* signal) const { return receivers(signal); }
};

TEST_F(TextDisplayTest, ADisplayNotConnectedToItselfIsRedrawnBeforeItsWatchersHear)
{
    cTextDisplayProbe* const display = new cTextDisplayProbe(QStringLiteral("Gain"), Style(15), mWindow);
    EXPECT_EQ(display->Receivers(SIGNAL(UpdateVisuals())), 0);
    EXPECT_EQ(display->Receivers(SIGNAL(CallSetVisible(bool))), 0);
    display->SetBackground(QColor(0, 0, 0));
    display->SetBorderColour(QColor(0, 0, 0));
    display->setGeometry(10, 10, 120, 40);
    ShowWindow();
    display->grab();
    ASSERT_FALSE(display->IsPixmapDirty());

    std::vector<bool> dirtyWhenHeard;
    // The slot notes the dirty mark at the moment of the signal. True means the display had marked
    // itself for redrawing before it sent UpdateVisuals; two changes give two such entries.
    QObject::connect(display, &cTextDisplay::UpdateVisuals, display,
                     [display, &dirtyWhenHeard] { dirtyWhenHeard.push_back(display->IsPixmapDirty()); });
    display->SetText(QStringLiteral("Trim"));
    display->SetActive(true);
    EXPECT_EQ(dirtyWhenHeard, std::vector<bool>({true, true}));
    const double before = MeanBrightness(display->grab().toImage());
    display->SetText(QString());
    EXPECT_LT(MeanBrightness(display->grab().toImage()), before);

    QSignalSpy asked(display, &cTextDisplay::CallSetVisible);
    // The main thread waits for the worker and handles no events meanwhile, so the request cannot
    // take effect before processEvents; that is why the display is still visible once the worker
    // has ended.
    std::unique_ptr<QThread> worker(QThread::create([display] { display->ThreadSafeSetVisible(false); }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_TRUE(display->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(display->isVisible());
    ASSERT_EQ(asked.count(), 1);
    EXPECT_FALSE(asked.at(0).at(0).toBool());
}

// A shrinking label draws a text too long for its box (too wide for one line, too tall wrapped)
// smaller, at the largest size at which it lies whole in the box, down to the smallest size; a text
// that fits, and every text of a label that does not shrink, keeps the style's size.
TEST_F(TextDisplayTest, AShrinkingLabelDrawsALongTextSmallerUntilItFits)
{
    struct sCase
    {
        const char* mText;
        QSize mBox;
        bool mShrink;
        bool mSmaller;
        bool mSmallest;
    };
    // The same text and box appear with shrinking on and off, so the smaller font must come from
    // the setting. "Two\nLines" has width to spare at 120, but its two lines are too tall for 22.
    // The box of 12 by 6 drives the text down to the smallest size.
    const sCase cases[] = {
        {"Gain", {120, 40}, true, false, false},
        {"Bus Unavailable", {90, 22}, true, true, false},
        {"Bus Unavailable", {90, 22}, false, false, false},
        {"Two\nLines", {120, 22}, true, true, false},
        {"Reflection/Decay Level", {12, 6}, true, true, true},
    };
    const int styleSize = Style(15).mFont->mFont.pointSize();
    for (const sCase& item : cases)
    {
        SCOPED_TRACE(std::string(item.mText) + (item.mShrink ? ", shrinking" : ""));
        cTextDisplay display(QString::fromLatin1(item.mText), Style(15));
        display.SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        display.resize(item.mBox);
        display.SetShrinkToFit(item.mShrink);
        const QFont drawn = display.DrawnFont();
        if (item.mSmallest)
        {
            // At the smallest size the text may still stick out of its box, so the fit is not
            // checked for this case.
            EXPECT_EQ(drawn.pointSize(), cTextDisplay::kSmallestShrunkPointSize);
            continue;
        }
        EXPECT_EQ(drawn.pointSize() < styleSize, item.mSmaller) << drawn.pointSize() << " of " << styleSize;
        if (!item.mShrink)
        {
            continue;
        }
        // The measuring uses the alignment set above plus word wrap; other flags could break the
        // lines elsewhere and give another size.
        const int flags = int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap);
        const QRect box = display.DocumentRect();
        const QRect needed = QFontMetrics(drawn).boundingRect(box, flags, display.GetText());
        EXPECT_LE(needed.width(), box.width());
        EXPECT_LE(needed.height(), box.height());
        // Asked of shrunk texts alone: a text that fits at the style's size keeps it, even if a
        // larger size would fit too.
        if (item.mSmaller)
        {
            // One point larger it would not fit.
            QFont larger = drawn;
            larger.setPointSize(drawn.pointSize() + 1);
            const QRect over = QFontMetrics(larger).boundingRect(box, flags, display.GetText());
            EXPECT_TRUE(over.width() > box.width() || over.height() > box.height());
        }
    }
}

TEST_F(TextDisplayTest, EmptyTextDrawsOnlyTheBackgroundAndZeroSizeDrawsNothing)
{
    cTextDisplay* const display = new cTextDisplay(QString(), Style(15), mWindow);
    display->SetBackground(QColor(200, 10, 10));
    display->SetBorderColour(QColor(200, 10, 10));
    display->setGeometry(0, 0, 40, 20);
    cTextDisplay* const flat = new cTextDisplay(QStringLiteral("Hidden"), Style(15), mWindow);
    // A width of 0 leaves no area to draw, so a new text does not mark the display dirty and
    // CreatePixmap returns a null pixmap.
    flat->setGeometry(0, 30, 0, 20);
    ShowWindow();
    const QImage image = display->grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 10), QColor(200, 10, 10));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(200, 10, 10));
    flat->SetText(QStringLiteral("Still hidden"));
    EXPECT_FALSE(flat->IsPixmapDirty());
    EXPECT_TRUE(flat->CreatePixmap().isNull());
}

TEST_F(TextDisplayTest, OpaqueOnlyWithOpaqueColoursAndSquareCorners)
{
    struct sCase
    {
        int mBackgroundAlpha;
        int mBorderAlpha;
        int mRadius;
        bool mOpaque;
    };
    // The first combination is opaque, and each further case changes a single value of it: corner
    // radius 1, background alpha 254, border alpha 0. One such change is enough to lose the opaque
    // mark.
    const sCase cases[] = {{255, 255, 0, true}, {255, 255, 1, false}, {254, 255, 0, false}, {255, 0, 0, false}};
    for (const sCase& entry : cases)
    {
        cTextDisplay display(QStringLiteral("x"), Style(15));
        display.SetBackground(QColor(10, 10, 10, entry.mBackgroundAlpha));
        display.SetBorderColour(QColor(10, 10, 10, entry.mBorderAlpha));
        display.SetCornerRadius(entry.mRadius);
        // WA_OpaquePaintEvent tells Qt that the widget paints its whole area, so Qt does not clear
        // what lies beneath. Set with a translucent colour or a round corner, it could leave stale
        // pixels there.
        EXPECT_EQ(display.testAttribute(Qt::WA_OpaquePaintEvent), entry.mOpaque)
            << entry.mBackgroundAlpha << " " << entry.mBorderAlpha << " " << entry.mRadius;
    }
}

TEST_F(TextDisplayTest, ValueAndUnitsShareOneBaselineTheLargerCentred)
{
    cTwinTextWidget* const twin = new cTwinTextWidget(Style(27), Style(4), mWindow);
    twin->GetValueDisplay()->SetText(QStringLiteral("-12.5"));
    twin->GetUnitsDisplay()->SetText(QStringLiteral("dB"));
    twin->setGeometry(0, 0, 300, 100);
    ShowWindow();
    cTextDisplay* const value = twin->GetValueDisplay();
    cTextDisplay* const units = twin->GetUnitsDisplay();
    // The checks below rely on the value having the larger ascent: it is the one centred, and the
    // units are moved down to its baseline. Ascents of 30 and 12 would put the units 18 lower.
    ASSERT_GT(value->GetAscent(), units->GetAscent());
    EXPECT_EQ(value->y() + value->GetAscent(), units->y() + units->GetAscent());
    EXPECT_EQ(value->y(), (100 - value->sizeHint().height()) / 2);
    EXPECT_EQ(units->x(), value->x() + value->width());
    // The two are centred as one block: widths of 80 and 20 in 300 start at (300 - 100) / 2 = 100,
    // with the units at 180.
    EXPECT_EQ(value->x(), (300 - value->width() - units->width()) / 2);

    struct sCase
    {
        cUIUtility::eAlignment mAlignment;
        int mFirstX;
    };
    const int w1 = value->sizeHint().width();
    const int w2 = units->sizeHint().width();
    // For widths of 80 and 20 in an area 200 wide that begins at 5, the value starts at 5, 55 or
    // 105. The number 3 matches no alignment: the texts are then placed from 0, not from 5, and
    // one error is traced.
    const sCase cases[] = {{cUIUtility::ALIGN_LEFT, 5},
                           {cUIUtility::ALIGN_CENTRE, 5 + (200 - w1 - w2) / 2},
                           {cUIUtility::ALIGN_RIGHT, 5 + 200 - w1 - w2},
                           {cUIUtility::eAlignment(3), 0}};
    for (const sCase& entry : cases)
    {
        TakeErrors();
        cUIUtility::LayoutTwinTextDisplays(QRect(5, 0, 200, 100), value, units, entry.mAlignment);
        EXPECT_EQ(value->x(), entry.mFirstX) << int(entry.mAlignment);
        EXPECT_EQ(units->x(), entry.mFirstX + w1);
        EXPECT_EQ(WidgetTestErrors().Count("Unhandled enum value"), entry.mAlignment == 3 ? 1 : 0);
    }
}

TEST_F(TextDisplayTest, TheSameTextAgainIsNeitherLaidOutNorDrawnAgain)
{
    // A value's units come again with every value: a gain drag sends "dB" each step.
    cTwinTextWidget* const twin = new cTwinTextWidget(Style(27), Style(4), mWindow);
    twin->GetValueDisplay()->SetText(QStringLiteral("-12.5"));
    twin->GetUnitsDisplay()->SetText(QStringLiteral("dB"));
    twin->setGeometry(0, 0, 300, 100);
    ShowWindow();
    // Lets the first paints finish before the counter is installed, so that they are not taken for
    // repaints.
    RunEvents();
    struct sPaints : QObject
    {
        int mCount = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            mCount += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } paints;
    cTextDisplay* const units = twin->GetUnitsDisplay();
    cTextDisplay* const value = twin->GetValueDisplay();
    units->installEventFilter(&paints);
    QSignalSpy unitsVisuals(units, &cTextDisplay::UpdateVisuals);
    QSignalSpy valueVisuals(value, &cTextDisplay::UpdateVisuals);
    const QPoint unitsAt = units->pos();
    units->SetText(QStringLiteral("dB"));
    value->SetText(QStringLiteral("-12.5"));
    RunEvents();
    EXPECT_EQ(unitsVisuals.count(), 0);
    EXPECT_EQ(valueVisuals.count(), 0);
    EXPECT_EQ(paints.mCount, 0);
    // A new text still is: measured, laid out beside its units and drawn.
    value->SetText(QStringLiteral("-3.5"));
    units->SetText(QStringLiteral("dB"));
    RunEvents();
    EXPECT_EQ(valueVisuals.count(), 1);
    EXPECT_EQ(unitsVisuals.count(), 0);
    EXPECT_EQ(value->GetText(), QStringLiteral("-3.5"));
    EXPECT_EQ(units->x(), value->x() + value->width());
    EXPECT_NE(units->pos(), unitsAt);
    units->SetText(QStringLiteral("ms"));
    RunEvents();
    EXPECT_EQ(unitsVisuals.count(), 1);
    EXPECT_GE(paints.mCount, 1);
    EXPECT_EQ(units->GetText(), QStringLiteral("ms"));
}

TEST_F(TextDisplayTest, LabelledComponentIsNamedAfterItsLabelText)
{
    QWidget* const component = new QWidget();
    // The line break drops out of the name, so "Main\nGain" becomes MainGain, and the label adds
    // "Label", by which findChild can tell it from the component. The component also gets a new
    // parent here, so it is deleted together with labelled.
    cLabeledComponent labelled(QStringLiteral("Main\nGain"), Style(15), component, mWindow);
    EXPECT_EQ(labelled.objectName(), QStringLiteral("MainGain"));
    EXPECT_EQ(component->objectName(), QStringLiteral("MainGain"));
    EXPECT_EQ(component->parentWidget(), &labelled);
    cTextDisplay* const label = labelled.findChild<cTextDisplay*>(QStringLiteral("MainGainLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), QStringLiteral("Main\nGain"));

    // The label on top, the component below it after the spacing.
    component->setMinimumSize(50, 30);
    labelled.resize(labelled.sizeHint());
    // No events are run here, so the layout is applied by hand; without this the positions might
    // not yet follow the new size.
    labelled.layout()->activate();
    EXPECT_EQ(component->y(), label->height() + 2);
    // A label 18 high gives 18 + 2 + 30 = 50; the width is that of the wider of the two and not
    // their sum.
    EXPECT_EQ(labelled.sizeHint().height(), label->minimumSizeHint().height() + 2 + component->minimumHeight());
    EXPECT_EQ(labelled.sizeHint().width(), qMax(label->minimumSizeHint().width(), component->minimumWidth()));
}

TEST_F(TextDisplayTest, OutlinedAndTurnedTextsAreDrawn)
{
    cOutlinedTextDisplay* const outlined = new cOutlinedTextDisplay(QStringLiteral("Mute"), Style(27), mWindow);
    outlined->setGeometry(0, 0, 150, 60);
    cTextDisplay* const turned = new cTextDisplay(QStringLiteral("Aux"), Style(27), mWindow);
    turned->SetTextOrientation(Qt::Vertical);
    turned->setGeometry(200, 0, 50, 150);
    ShowWindow();
    // The bounds are low because the exact number of pixels depends on the font and its rendering;
    // they prove that a text was drawn.
    EXPECT_GT(DrawnPixels(outlined->grab().toImage()), 50);
    const QImage image = turned->grab().toImage();
    EXPECT_GT(DrawnPixels(image), 30);
    // Turned on end, the text runs down the display: more of it in the upper half than beside it.
    EXPECT_GT(DrawnPixels(image.copy(0, 0, 50, 75)), 0);
}
} // namespace
