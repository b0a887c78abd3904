// Help bubbles in the X server: sizes and places, arrow positions, the drawing, real presses in read
// mode, the edit handles dragged by the mouse, the tag selector, the text taken from the edit box
// and the images a text names.
#include "tests/QtGUIComponents/HelpTestSupport.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/HelpBubble.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

namespace
{
class HelpBubbleTest : public cHelpTest
{
protected:
    // A bubble on the test window, which stands for the viewer.
    cHelpBubble* MakeBubble(int x, int y, int targetX, int targetY, const QString& text, bool editable,
                            const QString& tag = QStringLiteral("LeftScreen"))
    {
        return new cHelpBubble(tag, x, y, targetX, targetY, text, editable, mWindow);
    }
    static QSize Measured(const QString& plain)
    {
        const QFontMetrics metrics(cFontManager::Instance()->mScaledFonts[cFontManager::kStandardFontSlot].mFont);
        return metrics.size(0, plain);
    }
};

TEST_F(HelpBubbleTest, ChoosesTheArrowPositionFromWhereTheTargetLies)
{
    // The box (100, 100), 200 by 100: centre (200, 150).
    const QRect box(100, 100, 200, 100);
    struct sCase
    {
        QPoint mTarget;
        int mPosition;
    };
    const sCase cases[] = {
        {{150, 150}, -1},  // inside: a plain rounded box
        {{150, 50}, 0},    // above, left part
        {{100, 40}, 0},    // straight above the top-left corner
        {{200, 40}, 0},    // above the centre: row 0 is tested first
        {{250, 50}, 1},    // above, right part
        {{400, 120}, 2},   // right, upper part
        {{400, 150}, 2},   // right, at the middle height
        {{400, 180}, 3},   // right, lower part
        {{250, 260}, 4},   // below, right part
        {{150, 260}, 5},   // below, left part
        {{20, 180}, 6},    // left, lower part
        {{20, 120}, 7},    // left, upper part
        {{350, 20}, 1},    // beyond the top-right corner, above the diagonal
        {{350, 95}, 2},    // beyond the top-right corner, below the diagonal
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mTarget.x() << "," << c.mTarget.y());
        EXPECT_EQ(cHelpBubble::ChooseArrowPosition(box, c.mTarget), c.mPosition);
    }
}

TEST_F(HelpBubbleTest, SizesTheBoxToItsTextAndCoversBoxAndTarget)
{
    ShowWindow(QSize(600, 500));
    cHelpBubble* const bubble = MakeBubble(100, 200, 101, 380, QStringLiteral("First<br />Second"), false);
    EXPECT_EQ(bubble->GetBoxWidth(), -1);
    bubble->setVisible(true);
    bubble->SetShown(true);
    const QSize text = Measured(QStringLiteral("First\nSecond"));
    EXPECT_EQ(bubble->GetBoxWidth(), text.width() + 18);
    EXPECT_EQ(bubble->GetBoxHeight(), text.height() + 18);
    const int right = 100 + bubble->GetBoxWidth();
    EXPECT_EQ(bubble->geometry(), QRect(QPoint(99, 199), QPoint(right, 380)));
    EXPECT_EQ(bubble->GetTouchArea()->geometry().translated(bubble->pos()),
              QRect(100, 200, bubble->GetBoxWidth(), bubble->GetBoxHeight()));
    EXPECT_EQ(bubble->GetTextEdit()->geometry().translated(bubble->pos()),
              QRect(105, 205, text.width() + 8, text.height() + 8));
    EXPECT_EQ(bubble->GetArrowPosition(), 5);
}

TEST_F(HelpBubbleTest, MeasuresHeadingsAndEntitiesAsTheTextBoxShowsThem)
{
    const QFontMetrics metrics(cFontManager::Instance()->mScaledFonts[cFontManager::kStandardFontSlot].mFont);
    struct sCase
    {
        const char* mText;
        const char* mMeasured;
        bool mHeading;
    };
    const sCase cases[] = {
        {"<h2>Title</h2>Body text", "Body text", true},
        {"a&nbsp;b", "alb", false},
        {"x &amp; y", "x &amp; y", false},
        {"<table><tr><td><b>One</b></td></tr><tr><td>Two</td></tr></table>", "One\nTwo\n", false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mText);
        cHelpBubble bubble(QStringLiteral("T"), 10, 10, 10, 10, QString::fromUtf8(c.mText), false, mWindow);
        bubble.CalculateBubbleSizes();
        const QSize text = Measured(QString::fromUtf8(c.mMeasured));
        const int extra = c.mHeading ? int(2.5 * metrics.size(0, QStringLiteral("A")).height()) : 0;
        EXPECT_EQ(bubble.GetBoxWidth(), text.width() + 18);
        EXPECT_EQ(bubble.GetBoxHeight(), text.height() + extra + 18);
    }
}

TEST_F(HelpBubbleTest, DrawsAYellowBoxWithItsArrowToTheTarget)
{
    ShowWindow(QSize(600, 500));
    cHelpBubble* const withArrow = MakeBubble(100, 100, 150, 400, QStringLiteral("Arrow"), false);
    cHelpBubble* const plain = MakeBubble(350, 100, 360, 110, QStringLiteral("Plain"), false);
    for (cHelpBubble* bubble : {withArrow, plain})
    {
        bubble->setVisible(true);
        bubble->SetShown(true);
    }
    RunEvents();
    const QImage image = mWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The fill: yellow at alpha 230 over the black window, inside each box below its text.
    const auto isFill = [&](QPoint p) {
        const QColor colour = image.pixelColor(p);
        return colour.red() > 200 && colour.green() > 200 && colour.blue() < 40;
    };
    EXPECT_TRUE(isFill(QPoint(103 + 4, 100 + withArrow->GetBoxHeight() - 4)));
    EXPECT_TRUE(isFill(QPoint(353 + 4, 100 + plain->GetBoxHeight() - 4)));
    // The outline: black, where box and window differ.
    EXPECT_EQ(image.pixelColor(100 + withArrow->GetBoxWidth() / 2, 100), QColor(0, 0, 0));
    // The arrow reaches down towards its target; the plain box has nothing below it.
    const int arrowY = 100 + withArrow->GetBoxHeight() + (400 - 100 - withArrow->GetBoxHeight()) / 2;
    int drawn = 0;
    for (int x = 100; x < 100 + withArrow->GetBoxWidth(); ++x)
    {
        drawn += isFill(QPoint(x, arrowY)) ? 1 : 0;
    }
    EXPECT_GT(drawn, 0);
    for (int x = 350; x < 350 + plain->GetBoxWidth(); ++x)
    {
        ASSERT_EQ(image.pixelColor(x, 100 + plain->GetBoxHeight() + 6), QColor(0, 0, 0)) << x;
    }
}

TEST_F(HelpBubbleTest, TheTextBoxShowsTheFillThroughItWithoutAFrameOnceShown)
{
    ShowWindow(QSize(600, 500));
    // Shown as the viewer shows a bubble, and as the editor shows a new one.
    cHelpBubble* const read = MakeBubble(100, 100, 110, 110, QStringLiteral("A long line of help text"), false);
    cHelpBubble* const edited = MakeBubble(100, 300, 110, 310, QStringLiteral("A long line of help text"), true);
    read->setVisible(true);
    read->SetShown(true);
    edited->CalculateBubbleSizes();
    edited->show();
    RunEvents();
    const QImage image = mWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (cHelpBubble* bubble : {read, edited})
    {
        const QTextEdit* const box = bubble->findChild<QTextEdit*>();
        ASSERT_NE(nullptr, box);
        const QRect inWindow(box->mapTo(mWindow, QPoint(0, 0)), box->size());
        ASSERT_GT(inWindow.width(), 4);
        ASSERT_GT(inWindow.height(), 4);
        // The box's right edge, where a frame would be drawn, past the text: its middle and its
        // lower corner (an edited bubble's handles and delete button sit on the upper corners).
        for (const QPoint p : {QPoint(inWindow.right(), inWindow.center().y()), inWindow.bottomRight()})
        {
            const QColor colour = image.pixelColor(p);
            EXPECT_TRUE(colour.red() > 200 && colour.green() > 200 && colour.blue() < 40)
                << p.x() << "," << p.y() << " " << qPrintable(colour.name());
        }
    }
}

TEST_F(HelpBubbleTest, APressOnTheBoxClosesItOnceInReadMode)
{
    ShowWindow(QSize(600, 500));
    cHelpBubble* const bubble = MakeBubble(100, 100, 150, 300, QStringLiteral("Touch me"), false);
    QSignalSpy shown(bubble, &cHelpBubble::ShownChanged);
    bubble->setVisible(true);
    bubble->SetShown(true);
    RunEvents();
    ASSERT_EQ(shown.count(), 1);
    EXPECT_TRUE(bubble->GetTextEdit()->toPlainText().contains(QStringLiteral("Touch me")));
    // What lies behind the bubble hears no press that closes it; once it is gone, presses reach it.
    cPressCounter behind;
    mWindow->installEventFilter(&behind);
    MouseClick(mWindow, QPoint(110, 110));
    RunEvents();
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(bubble->IsShown());
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown.at(1).at(0).toBool(), false);
    EXPECT_EQ(behind.mPresses, 0);
    MouseClick(mWindow, QPoint(110, 110));
    RunEvents();
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(behind.mPresses, 1);
}

TEST_F(HelpBubbleTest, EditHandlesSitAtTheBoxCornerTheTargetAndBelowTheBox)
{
    ShowWindow(QSize(800, 600));
    cHelpBubble* const bubble = MakeBubble(200, 150, 500, 400, QStringLiteral("Edit"), true);
    bubble->setVisible(true);
    bubble->SetShown(true);
    const int w = bubble->GetBoxWidth();
    const int h = bubble->GetBoxHeight();
    const QPoint at = bubble->pos();
    EXPECT_EQ(bubble->GetMoveHandle()->geometry().translated(at), QRect(QPoint(180, 130), QPoint(219, 169)));
    EXPECT_EQ(bubble->GetTargetHandle()->geometry().translated(at), QRect(QPoint(480, 380), QPoint(519, 419)));
    EXPECT_EQ(bubble->GetTagSelector()->geometry().translated(at), QRect(200, 150 + h + 5, w, 20));
    EXPECT_EQ(bubble->GetDeleteButton()->geometry().translated(at),
              QRect(QPoint(200 + w - 20, 130), QPoint(200 + w + 19, 169)));
    const QList<QWidget*> expected = {bubble->GetMoveHandle(), bubble->GetTargetHandle(), bubble->GetTagSelector(),
                                      bubble->GetDeleteButton(), bubble->GetTextEdit()};
    EXPECT_EQ(bubble->GetEditWidgets(), expected);

    cHelpBubble reader(QStringLiteral("T"), 1, 1, 1, 1, QStringLiteral("x"), false, mWindow);
    EXPECT_EQ(reader.GetMoveHandle(), nullptr);
    EXPECT_TRUE(reader.GetEditWidgets().isEmpty());
}

TEST_F(HelpBubbleTest, DraggingTheMoveHandleMovesTheBoxAndMarksItChangedAtEachMove)
{
    ShowWindow(QSize(800, 600));
    cHelpBubble* const bubble = MakeBubble(100, 100, 400, 150, QStringLiteral("Drag"), true);
    bubble->setVisible(true);
    bubble->SetShown(true);
    for (QWidget* widget : bubble->GetEditWidgets())
    {
        widget->show();
    }
    RunEvents();
    ASSERT_EQ(bubble->GetArrowPosition(), 3);
    QSignalSpy dirty(bubble, &cHelpBubble::DirtyChanged);
    MousePress(mWindow, QPoint(100, 100));
    MouseMove(mWindow, QPoint(200, 150));
    MouseMove(mWindow, QPoint(300, 200));
    MouseRelease(mWindow, QPoint(300, 200));
    RunEvents();
    EXPECT_EQ(bubble->GetX(), 300);
    EXPECT_EQ(bubble->GetY(), 200);
    // The target (400, 150) now lies above the box's right part.
    EXPECT_EQ(bubble->GetArrowPosition(), 1);
    EXPECT_EQ(dirty.count(), 2);

    // The target handle moves the target.
    MousePress(mWindow, QPoint(400, 150));
    MouseMove(mWindow, QPoint(600, 250));
    MouseRelease(mWindow, QPoint(600, 250));
    RunEvents();
    EXPECT_EQ(bubble->GetTargetX(), 600);
    EXPECT_EQ(bubble->GetTargetY(), 250);
    EXPECT_EQ(bubble->GetX(), 300);
}

TEST_F(HelpBubbleTest, TheTagSelectorChangesTheTagOnlyForAnotherEntry)
{
    cHelpBubble bubble(QStringLiteral("Page"), 10, 10, 10, 10, QStringLiteral("x"), true, mWindow);
    QSignalSpy tag(&bubble, &cHelpBubble::TagChanged);
    QSignalSpy dirty(&bubble, &cHelpBubble::DirtyChanged);
    bubble.SetHelpTags({QStringLiteral("LeftScreen"), QStringLiteral("Page"), QStringLiteral("Other")});
    EXPECT_EQ(bubble.GetTagSelector()->currentText(), QStringLiteral("Page"));
    EXPECT_EQ(tag.count() + dirty.count(), 0);
    bubble.GetTagSelector()->setCurrentIndex(1);
    EXPECT_EQ(tag.count() + dirty.count(), 0);
    bubble.GetTagSelector()->setCurrentIndex(2);
    EXPECT_EQ(bubble.GetTag(), QStringLiteral("Other"));
    EXPECT_EQ(tag.count(), 1);
    EXPECT_EQ(dirty.count(), 1);
    // Refilling never changes the tag, even when it is not among the entries.
    bubble.SetHelpTags({QStringLiteral("LeftScreen")});
    EXPECT_EQ(bubble.GetTag(), QStringLiteral("Other"));
    EXPECT_EQ(tag.count(), 1);
}

TEST_F(HelpBubbleTest, TakesTheEditedTextAsPlainTagsButNotTheFirstFilling)
{
    cHelpBubble bubble(QStringLiteral("T"), 10, 10, 10, 10, QStringLiteral("<b>Bold</b> start"), true, mWindow);
    QSignalSpy dirty(&bubble, &cHelpBubble::DirtyChanged);
    bubble.SetShown(true);
    // Putting the text into the box is no edit.
    EXPECT_EQ(dirty.count(), 0);
    EXPECT_EQ(bubble.GetText(), QStringLiteral("<b>Bold</b> start"));
    bubble.GetTextEdit()->setHtml(QStringLiteral("<b>New</b> a &lt; b &amp; c<br />next"));
    EXPECT_EQ(dirty.count(), 1);
    EXPECT_EQ(bubble.GetText(), QStringLiteral("<b>New</b> a < b & c<br />next"));
}

TEST_F(HelpBubbleTest, RegistersTheImagesItsTextNamesAndReadsOnlyTheProgramsOwn)
{
    cHelpBubble bubble(QStringLiteral("T"), 10, 10, 10, 10,
                       QStringLiteral("<img src=\":ICON_BELL\" /> and <img src=\"::ICON:_HPASS\" /> "
                                      "<img src=\"qrc:/Buttons/MainLRConfigFader.png\" /> "
                                      "<img src=\"xxx/etc/hostname\" /> <img src='/etc/hostname' />"),
                       false, mWindow);
    QTextDocument* const document = bubble.GetTextEdit()->document();
    const QImage bell = document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral(":ICON_BELL"))).value<QImage>();
    EXPECT_EQ(bell.size(), QSize(14, 14));
    // Every colon goes: the style and the registered name differ from the source.
    EXPECT_FALSE(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral(":ICON_HPASS")))
                     .value<QImage>()
                     .isNull());
    // Past its first three characters the source is a resource path.
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/Buttons/MainLRConfigFader.png")));
    EXPECT_FALSE(resource.value<QImage>().isNull());
    // A file elsewhere on the disk is never read; the text shows no picture.
    EXPECT_TRUE(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("xxx/etc/hostname")))
                    .value<QImage>()
                    .isNull());
    // Nor is a source the bubble did not register, which a plain text box would read from the disk.
    const QVariant unregistered = document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("/etc/hostname")));
    EXPECT_NE(unregistered.type(), QVariant::ByteArray);
    EXPECT_LE(unregistered.value<QImage>().width(), 1);
    EXPECT_NE(TakeErrors().find("Image file is not among the program's resources: \"/etc/hostname\""),
              std::string::npos);
}
} // namespace
