// The tap-note selector in a real X server with real mouse input, on a set of its own whose note,
// unavailable and overlay pictures are plain colours in files of the test: the tempo's note limit
// after Init and through SetBPM, moves from the driver that change nothing, drags that follow the
// invert flag and the Control modifier and stop at the ends, the hidden cursor put back, a press
// while mouse control is suspended, the shared state map, and what each look paints.
#include "Common/TouchScreen/FXUnits/FXTapNoteWidget.h"
#include "Common/TouchScreen/FXUnits/FXTapNoteWidgetImages.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace
{
constexpr int kStates = cFXTapNoteWidgetImages::kNumberOfNotes;

QColor NoteColour(int note) { return QColor(20 + 10 * note, 200, 40); }
QColor UnavailableColour(int note) { return QColor(90, 90, 20 + 10 * note); }

// Counts the widget's paint events.
class cPaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            ++mPaints;
        }
        return false;
    }
    int mPaints = 0;
};

class cFXTapNoteWidgetTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mSet = MakeSet(true);
        mPlainSet = MakeSet(false);
        mWidget = new cFXTapNoteWidget(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK, mWindow);
        mWidget->setGeometry(20, 20, 40, 40);
        mWidget->Init(mSet.get(), false);
        mWidget->installEventFilter(&mCounter);
        ShowWindow(QSize(400, 300));
        RunEvents();
    }
    void TearDown() override
    {
        delete mWidget;
        mWidget = nullptr;
        cWidgetTest::TearDown();
    }

    QString Picture(const QString& name, QColor colour)
    {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = mFolder.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    std::unique_ptr<cFXTapNoteWidgetImages> MakeSet(bool invert)
    {
        QString notes[kStates];
        QString unavailable[kStates];
        for (int note = 0; note < kStates; ++note)
        {
            notes[note] = Picture(QString("note%1.png").arg(note), NoteColour(note));
            unavailable[note] = Picture(QString("unavailable%1.png").arg(note), UnavailableColour(note));
        }
        QImage overlay(40, 40, QImage::Format_ARGB32);
        overlay.fill(Qt::transparent);
        for (int x = 0; x < 40; ++x)
        {
            overlay.setPixel(x, 0, qRgb(255, 0, 0));
        }
        return std::make_unique<cFXTapNoteWidgetImages>(kStates, QPixmap::fromImage(overlay), notes, unavailable,
                                                        invert);
    }
    // The position of a note of the evenly spread map.
    static float At(int note) { return float(note) / float(kStates - 1); }
    int PaintsAfter(const std::function<void()>& action)
    {
        RunEvents();
        const int before = mCounter.mPaints;
        action();
        RunEvents();
        return mCounter.mPaints - before;
    }
    QColor Centre()
    {
        RunEvents();
        return mWidget->grab().toImage().pixelColor(20, 20);
    }
    // A drag by the offset from the widget's centre with real mouse events; the modifier on the moves.
    void Drag(QPoint offset, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint start(20, 20);
        MousePress(mWidget, start);
        QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, modifiers, InWindow(mWidget, start + offset));
        MouseRelease(mWidget, start + offset);
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cFXTapNoteWidgetImages> mSet;
    std::unique_ptr<cFXTapNoteWidgetImages> mPlainSet;
    cFXTapNoteWidget* mWidget = nullptr;
    cPaintCounter mCounter;
};

TEST_F(cFXTapNoteWidgetTest, AfterInitOnlyTheLongestNoteIsBeyondTheGlobalTempo)
{
    EXPECT_EQ(mWidget->GetBPM(), cFXTapUtility::GetGlobalBPMMax());
    EXPECT_EQ(mWidget->GetBPM(), 12000);
    // Made at the top: the dotted whole, shown but not yet judged.
    EXPECT_FLOAT_EQ(mWidget->GetPosition(), 1.0f);
    EXPECT_FALSE(mWidget->IsUnavailable());
    for (int note = 0; note < kStates; ++note)
    {
        mWidget->UpdateToPos(At(note));
        EXPECT_EQ(mWidget->GetCurrentNote(), note);
        EXPECT_EQ(mWidget->IsUnavailable(), note == 14) << note;
    }
    EXPECT_EQ(mWidget->sizeHint(), QSize(5, 5));
    EXPECT_EQ(mWidget->minimumSizeHint(), QSize(5, 5));
}

TEST_F(cFXTapNoteWidgetTest, TheTempoLimitsTheNotesAndRepaintsOnlyWhenTheLookChanges)
{
    mWidget->UpdateToPos(At(8));
    ASSERT_FALSE(mWidget->IsUnavailable());
    EXPECT_EQ(Centre(), NoteColour(8));
    struct sCase
    {
        UWORD mBPM;
        bool mUnavailable;
        int mPaints;
    };
    // 29: limit 7; 30: limit 8, still out and no repaint; 34: limit 9, in; 34 again: nothing.
    const sCase cases[] = {{29, true, 1}, {30, true, 0}, {34, false, 1}, {34, false, 0}, {33, true, 1},
                           {134, false, 1}, {12000, false, 0}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(PaintsAfter([&] { mWidget->SetBPM(c.mBPM); }), c.mPaints) << c.mBPM;
        EXPECT_EQ(mWidget->GetBPM(), c.mBPM);
        EXPECT_EQ(mWidget->IsUnavailable(), c.mUnavailable) << c.mBPM;
        EXPECT_EQ(Centre(), c.mUnavailable ? UnavailableColour(8) : NoteColour(8)) << c.mBPM;
    }
    // The note limits of the tempo table, from below.
    const std::pair<UWORD, int> limits[] = {{29, 7},  {30, 8},  {33, 8},  {34, 9},  {44, 9},   {45, 10},
                                            {59, 10}, {60, 11}, {66, 11}, {67, 12}, {88, 12},  {89, 13},
                                            {133, 13}, {134, 14}};
    for (const auto& [bpm, limit] : limits)
    {
        mWidget->SetBPM(bpm);
        mWidget->UpdateToPos(At(limit - 1));
        EXPECT_FALSE(mWidget->IsUnavailable()) << bpm;
        mWidget->UpdateToPos(At(limit));
        EXPECT_TRUE(mWidget->IsUnavailable()) << bpm;
    }
}

TEST_F(cFXTapNoteWidgetTest, AMoveWithinTheNoteNeitherRepaintsNorJudgesTheNoteAgain)
{
    mWidget->UpdateToPos(At(8));
    mWidget->SetBPM(29);
    ASSERT_TRUE(mWidget->IsUnavailable());
    // Within note 8's range.
    EXPECT_EQ(PaintsAfter([&] { mWidget->UpdateToPos(At(8) + 0.02f); }), 0);
    EXPECT_EQ(mWidget->GetCurrentNote(), 8);
    EXPECT_TRUE(mWidget->IsUnavailable());
    // To note 3: judged and repainted.
    EXPECT_EQ(PaintsAfter([&] { mWidget->UpdateToPos(At(3)); }), 1);
    EXPECT_FALSE(mWidget->IsUnavailable());
    EXPECT_EQ(Centre(), NoteColour(3));
    // The driver's move from another thread reaches the GUI thread's repaint.
    std::thread driver([this] { mWidget->UpdateToPos(At(10)); });
    driver.join();
    EXPECT_TRUE(WaitUntil([this] { return Centre() == UnavailableColour(10); }));
}

TEST_F(cFXTapNoteWidgetTest, DragsFollowTheInvertFlagAndControlAndStopAtTheEnds)
{
    struct sCase
    {
        bool mInvert;
        float mFrom;
        QPoint mOffset;
        Qt::KeyboardModifiers mModifiers;
        float mTo;
    };
    const sCase cases[] = {
        // 135 pixels right on an inverted set: half the range down; an eighth of that with Control.
        {true, 1.0f, QPoint(135, 0), Qt::NoModifier, 0.5f},
        {true, 1.0f, QPoint(135, 0), Qt::ControlModifier, 1.0f - 0.0625f},
        // Up on an inverted set lowers too; right and down by the same cancel.
        {true, 0.5f, QPoint(0, -27), Qt::NoModifier, 0.4f},
        {true, 0.5f, QPoint(27, 27), Qt::NoModifier, 0.5f},
        // A plain set: right and up raise.
        {false, 0.0f, QPoint(54, 0), Qt::NoModifier, 0.2f},
        {false, 0.0f, QPoint(0, -27), Qt::NoModifier, 0.1f},
        // Beyond the ends: held at them.
        {true, 0.25f, QPoint(400, 0), Qt::NoModifier, 0.0f},
        {false, 0.75f, QPoint(400, 0), Qt::NoModifier, 1.0f},
    };
    for (const sCase& c : cases)
    {
        mWidget->Init(c.mInvert ? mSet.get() : mPlainSet.get(), false);
        mWidget->UpdateToPos(c.mFrom);
        QSignalSpy changes(mWidget, &cUserControl::PositionChanged);
        Drag(c.mOffset, c.mModifiers);
        EXPECT_NEAR(mWidget->GetPosition(), c.mTo, 1e-5) << c.mOffset.x() << "," << c.mOffset.y();
        EXPECT_EQ(changes.count(), c.mTo == c.mFrom ? 0 : 1) << c.mOffset.x() << "," << c.mOffset.y();
        if (!changes.isEmpty())
        {
            EXPECT_NEAR(changes.last().at(0).toFloat(), c.mTo, 1e-5);
        }
    }
    // At an end already: a move further sends nothing.
    mWidget->Init(mSet.get(), false);
    mWidget->UpdateToPos(1.0f);
    QSignalSpy changes(mWidget, &cUserControl::PositionChanged);
    Drag(QPoint(-50, 0));
    EXPECT_FLOAT_EQ(mWidget->GetPosition(), 1.0f);
    EXPECT_EQ(changes.count(), 0);
    // A move without the left button is no drag.
    QTest::mouseMove(Window(), InWindow(mWidget, QPoint(30, 30)));
    EXPECT_FLOAT_EQ(mWidget->GetPosition(), 1.0f);
}

TEST_F(cFXTapNoteWidgetTest, AMouseDragHidesTheCursorAndPutsItBackWhereItStarted)
{
    const QPoint home = mWindow->mapToGlobal(QPoint(5, 5));
    QCursor::setPos(home);
    ASSERT_TRUE(WaitUntil([&] { return QCursor::pos() == home; }));
    QSignalSpy pressed(mWidget, &cFXTapNoteWidget::Pressed);
    QSignalSpy released(mWidget, &cFXTapNoteWidget::Released);
    QSignalSpy dragging(mWidget, &cUserControl::DraggingChanged);
    MousePress(mWidget, QPoint(20, 20));
    EXPECT_EQ(mWidget->cursor().shape(), Qt::BlankCursor);
    EXPECT_TRUE(mWidget->IsDragging());
    EXPECT_EQ(pressed.count(), 1);
    // The pointer wanders off meanwhile.
    QCursor::setPos(home + QPoint(150, 90));
    MouseMove(mWidget, QPoint(60, 20));
    MouseRelease(mWidget, QPoint(60, 20));
    EXPECT_TRUE(WaitUntil([&] { return QCursor::pos() == home; })) << QCursor::pos().x() << "," << QCursor::pos().y();
    EXPECT_NE(mWidget->cursor().shape(), Qt::BlankCursor);
    EXPECT_FALSE(mWidget->IsDragging());
    EXPECT_EQ(released.count(), 1);
    ASSERT_EQ(dragging.count(), 2);
    EXPECT_TRUE(dragging.at(0).at(0).toBool());
    EXPECT_FALSE(dragging.at(1).at(0).toBool());

    // Mouse moves turned off: the cursor stays as it is and nothing moves.
    mWidget->SetMouseMoveControlEnabled(false);
    const float before = mWidget->GetPosition();
    MousePress(mWidget, QPoint(20, 20));
    EXPECT_NE(mWidget->cursor().shape(), Qt::BlankCursor);
    MouseMove(mWidget, QPoint(90, 20));
    MouseRelease(mWidget, QPoint(90, 20));
    EXPECT_FLOAT_EQ(mWidget->GetPosition(), before);
    EXPECT_EQ(pressed.count(), 2);
}

TEST_F(cFXTapNoteWidgetTest, WithMouseControlSuspendedAPressTogglesTheExternalLinkAndDoesNotDrag)
{
    mWidget->SetMouseControlSuspended(true);
    mWidget->UpdateToPos(0.5f);
    QSignalSpy toggles(mWidget, &cUserControl::ToggleConnection);
    QSignalSpy pressed(mWidget, &cFXTapNoteWidget::Pressed);
    MousePress(mWidget, QPoint(20, 20));
    EXPECT_FALSE(mWidget->IsDragging());
    EXPECT_EQ(toggles.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
    MouseMove(mWidget, QPoint(100, 20));
    MouseRelease(mWidget, QPoint(100, 20));
    EXPECT_FLOAT_EQ(mWidget->GetPosition(), 0.5f);
    // Forced mouse control drags all the same, without toggling.
    mWidget->SetMouseControlForced(true);
    Drag(QPoint(27, 0));
    EXPECT_NEAR(mWidget->GetPosition(), 0.4f, 1e-5);
    EXPECT_EQ(toggles.count(), 1);
    // Only the left button presses.
    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, InWindow(mWidget, QPoint(20, 20)));
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, InWindow(mWidget, QPoint(20, 20)));
    EXPECT_EQ(pressed.count(), 2);
}

TEST_F(cFXTapNoteWidgetTest, TheStateMapIsTheSetsAndEachLookPaintsItsPicture)
{
    auto* const sibling = new cFXTapNoteWidget({}, mWindow);
    sibling->setGeometry(80, 20, 40, 40);
    sibling->Init(mSet.get(), false);
    sibling->show();
    // Steps of 16 over 0x8000 .. 0x8000 + 16 * 14: state i at i / 14 either way; a wider range of 28
    // steps puts state i at i / 28 for both widgets of the set.
    const sJVFXParameterType wide{eJVFXParameterType(0), "Note", 0x8000, UWORD(0x8000 + 16 * 28),
                                  eJVFXParameterFormat(4)};
    mWidget->SetStateMapForLinearOffsetParam(wide);
    EXPECT_FLOAT_EQ(mSet->GetStateValue(1), 1.0f / 28.0f);
    sibling->UpdateToPos(2.0f / 28.0f);
    EXPECT_EQ(sibling->GetCurrentNote(), 2);
    EXPECT_EQ(mPlainSet->GetStateValue(1), 1.0f / 14.0f);
    // The pictures load once and stay in the set for both.
    mWidget->UpdateToPos(2.0f / 28.0f);
    EXPECT_EQ(Centre(), NoteColour(2));
    EXPECT_EQ(sibling->grab().toImage().pixelColor(20, 20), NoteColour(2));
    EXPECT_FALSE(mSet->NotePixmap(2, false).isNull());
    // Shown as linked to the external control: the overlay's red top row over the note.
    mWidget->DisplayAsConnectedToExternalControl();
    RunEvents();
    const QImage linked = mWidget->grab().toImage();
    EXPECT_EQ(linked.pixelColor(20, 0), QColor(255, 0, 0));
    EXPECT_EQ(linked.pixelColor(20, 20), NoteColour(2));
    mWidget->DisplayAsDisconnectedFromExternalControl();
    RunEvents();
    EXPECT_EQ(mWidget->grab().toImage().pixelColor(20, 0), NoteColour(2));
    // Init clears the shown link without a signal.
    mWidget->DisplayAsConnectedToExternalControl();
    QSignalSpy shown(mWidget, &cUserControl::DisplayAsConnected);
    mWidget->Init(mSet.get(), true);
    EXPECT_FALSE(mWidget->IsDisplayedAsConnected());
    EXPECT_EQ(shown.count(), 0);
    // Fixed to the overlay's size when asked.
    EXPECT_EQ(mWidget->size(), QSize(40, 40));
    EXPECT_EQ(mWidget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    delete sibling;
}

TEST_F(cFXTapNoteWidgetTest, AWidgetWithoutASetPaintsNothing)
{
    auto* const bare = new cFXTapNoteWidget({}, mWindow);
    bare->setGeometry(150, 20, 40, 40);
    bare->show();
    RunEvents();
    EXPECT_EQ(DrawnPixels(bare->grab().toImage()), 0);
    EXPECT_EQ(bare->GetCurrentNote(), 0);
    EXPECT_TRUE(bare->CurrentPicture().isNull());
    // Moved and dragged all the same, without a set to map it.
    bare->UpdateToPos(0.3f);
    EXPECT_EQ(DrawnPixels(bare->grab().toImage()), 0);
    EXPECT_GT(DrawnPixels(mWidget->grab().toImage()), 1500);
    // A set of a count beyond one byte is held to 255 states, traced.
    TakeErrors();
    cFXTapNoteWidgetImages big(300, QPixmap(), nullptr, nullptr, false);
    EXPECT_EQ(big.GetNumberOfStates(), 255);
    EXPECT_NE(TakeErrors().find("300 states"), std::string::npos);
    delete bare;
}
} // namespace
