// The input patch matrix in the editor's window in a real X server, reached as a user reaches it: an
// offline run and the screen's I/O tab. Taps and drags, by touch and by mouse, go through the real
// patching model to the in-process engine's "Channel Mapper", whose answer comes back as the rows'
// AssignedChanged and moves the cells; tabs, radio mode, layout, the index mapping, configuration
// changes, the confirmation popup and the permission are driven on the same page.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/QuickInputMatrix.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace
{
using nEditorWindowItems::Named;

cChannel* Input(int index)
{
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, UBYTE(index));
}

cSocket* LocalInput(int index)
{
    return cUIManagerHolder::Instance()->GetSocketManager()->GetSocket(cSocket::LOC_LOCAL, cSocket::Input, index);
}

bool PatchedTo(int input, int socket)
{
    const cChannel* channel = Input(input);
    const cSocket* source = LocalInput(socket);
    return channel != nullptr && source != nullptr && channel->GetInputSource() == source->GetSendPoint();
}

// Keeps the traces of a stretch of the test, then gives the program's logger back.
class cTraceCapture
{
public:
    cTraceCapture() : mPrevious(cEventLoggerInterface::Instance()) { cEventLoggerInterface::SetInstance(&mLog); }
    ~cTraceCapture() { cEventLoggerInterface::SetInstance(mPrevious); }
    cRecordingEventLogger mLog;

private:
    cEventLoggerInterface* mPrevious;
};

class cIOPatchingTest : public cOfflineLeftScreenTest
{
protected:
    void SetUp() override
    {
        cOfflineLeftScreenTest::SetUp();
        // One device for the run: Qt keeps every touch device it is told of until the end.
        static QTouchDevice* const device = QTest::createTouchDevice();
        mTouch = device;
        cUserInterfaceDialog* left = nullptr;
        RunOfflineToTheLeftScreen(left, mScreen);
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_TRUE(Click(Named(mScreen, "tab3")));
        // The I/O screen opens on its outputs: the inputs are its "Inputs" tab.
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "ioTab1") != nullptr; }));
        ASSERT_TRUE(Click(Named(mScreen, "ioTab1")));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "QuickInputMatrix") != nullptr; }));
        mPage = Named(mScreen, "inputPatchingMatrixPage");
        mMatrix = qobject_cast<cQuickInputMatrix*>(Named(mScreen, "QuickInputMatrix"));
        ASSERT_NE(mMatrix, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return mMatrix->Initialised() && mMatrix->isVisible(); }));
        mPreferences = cUIManagerHolder::Instance()->GetPreferences();
        ASSERT_NE(mPreferences, nullptr);
        // The preferences live in the run's data folder, from one test to the next.
        SetPreference("ioConfirmReassign", false);
        SetPreference("ioAssignMode", false);
        SetPreference("ioRadioMode", true);
        ASSERT_TRUE(WaitUntil([&] { return !mMatrix->warnReassign() && mMatrix->mayAssign() && mMatrix->radioMode(); }));
        // Every input mono (the run's data folder keeps the configuration from test to test) and
        // every local input unpatched, so that each test knows what a tap does.
        auto* const stageBox =
            dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
        ASSERT_NE(stageBox, nullptr);
        sInputConfigurationSettings inputs = stageBox->GetInputConfiguration();
        if (std::any_of(std::begin(inputs.mIsStereo), std::end(inputs.mIsStereo), [](bool stereo) { return stereo; }))
        {
            std::fill(std::begin(inputs.mIsStereo), std::end(inputs.mIsStereo), false);
            stageBox->SendInputConfigurationSetMessage(&inputs, false);
            ASSERT_TRUE(WaitUntil([&] { return !Input(0)->IsStereo() && !Input(2)->IsStereo(); }, 30000));
            ASSERT_TRUE(WaitUntil([&] {
                return std::none_of(mMatrix->Cells().keyBegin(), mMatrix->Cells().keyEnd(), [](const cIORow* row) {
                    return row->Grouping() == PATCH_GROUP_INPUT_CHANNELS && row->Stereo();
                });
            }, 30000));
        }
        for (int input = 0; input < 8; ++input)
        {
            Input(input)->SetInputSource(cUIManagerHolder::Instance()->GetAudioSendReceivePointManager()->GetMutedSendPoint(),
                                         cUIManagerHolder::Instance()->GetAudioSendReceivePointManager()->GetMutedSendPoint());
        }
        ASSERT_TRUE(WaitUntil([&] { return !Input(0)->HasInputAssigned() && !Input(7)->HasInputAssigned(); }));
        ASSERT_TRUE(WaitRegionsSettled());
    }

    void SetPreference(const char* name, bool value)
    {
        mPreferences->setProperty(name, value);
        ASSERT_TRUE(WaitUntil([&] { return mPreferences->property(name).toBool() == value; })) << name;
    }

    // The 300 ms fades have ended: no region is half shown.
    bool WaitRegionsSettled()
    {
        return WaitUntil([&] {
            for (QQuickItem* region : mMatrix->findChildren<QQuickItem*>())
            {
                if (region->inherits("cSubSurface") && region->isVisible() && region->opacity() < 1.0)
                {
                    return false;
                }
            }
            return true;
        });
    }

    // The window point at the middle of a cell of the grid.
    QPoint At(double column, double row) const
    {
        const double cell = mMatrix->cellSize();
        return mMatrix->mapToScene(QPointF((column + 0.5) * cell, (row + 0.5) * cell)).toPoint();
    }

    void TapByMouse(int column, int row) { QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, At(column, row)); }

    void TapByTouch(int column, int row)
    {
        QTest::touchEvent(&Window(), mTouch).press(0, At(column, row), static_cast<QWidget*>(&Window()));
        QTest::touchEvent(&Window(), mTouch).release(0, At(column, row), static_cast<QWidget*>(&Window()));
    }

    // A drag from one cell to another, in steps, by touch.
    void DragByTouch(QPoint from, QPoint to, bool release = true)
    {
        QTest::touchEvent(&Window(), mTouch).press(0, At(from.x(), from.y()), static_cast<QWidget*>(&Window()));
        constexpr int kSteps = 6;
        for (int step = 1; step <= kSteps; ++step)
        {
            const double column = from.x() + (to.x() - from.x()) * step / double(kSteps);
            const double row = from.y() + (to.y() - from.y()) * step / double(kSteps);
            QTest::touchEvent(&Window(), mTouch).move(0, At(column, row), static_cast<QWidget*>(&Window()));
        }
        if (release)
        {
            QTest::touchEvent(&Window(), mTouch).release(0, At(to.x(), to.y()), static_cast<QWidget*>(&Window()));
        }
    }

    // Patch mode as Shift held in the editor, with drag-assign on by the preference.
    void HoldPatchMode(bool held)
    {
        SetPreference("ioAssignMode", true);
        mPage->setProperty("assignMode", held);
        ASSERT_TRUE(WaitUntil([&] { return mMatrix->dragAssignActive() == held; }));
    }

    QQuickItem* Popup() const { return Named(mPage, "confirmPopup"); }
    QString PopupText() const { return Named(mPage, "confirmText")->property("text").toString(); }

    QQuickItem* mScreen = nullptr;
    QQuickItem* mPage = nullptr;
    cQuickInputMatrix* mMatrix = nullptr;
    cPreferencesManagerClient* mPreferences = nullptr;
    QTouchDevice* mTouch = nullptr;
};

QObject* HeaderOf(const cQuickInputMatrix* matrix, cSocket::eSocketLocation location)
{
    return reinterpret_cast<QObject*>(matrix->ColumnHeaderRegion(location));
}

// ---------------------------------------------------------------- building, tabs and layout

TEST_F(cIOPatchingTest, BuildsTabsLaysOutGroupsAndMapsIndexesOverTheVisibleOnes)
{
    // The tab bars: five socket locations and two row groups, ids in order.
    const QStringList socketNames{"Local", "Ulvrin", "I/O Port 1", "I/O Port 2", "USB"};
    ASSERT_EQ(mMatrix->socketTabModel()->count(), socketNames.size());
    for (int tab = 0; tab < socketNames.size(); ++tab)
    {
        EXPECT_EQ(mMatrix->socketTabModel()->at(tab)->name(), socketNames.at(tab));
        EXPECT_EQ(mMatrix->socketTabModel()->at(tab)->tabId(), tab);
    }
    ASSERT_EQ(mMatrix->channelTabModel()->count(), 2);
    EXPECT_EQ(mMatrix->channelTabModel()->at(0)->name(), QString("Input Channels"));
    EXPECT_EQ(mMatrix->channelTabModel()->at(1)->name(), QString("Mix Ext In"));
    EXPECT_EQ(mMatrix->type(), INPUT_PATCHING_MATRIX);
    EXPECT_EQ(mMatrix->objectName(), QString("QuickInputMatrix"));

    // After building only the first tab of each bar is active; the grid is that one group wide.
    QObject* const local = HeaderOf(mMatrix, cSocket::LOC_LOCAL);
    QObject* const ulvrin = HeaderOf(mMatrix, cSocket::LOC_PZ);
    QObject* const port1 = HeaderOf(mMatrix, cSocket::LOC_IO_PORT_1);
    ASSERT_TRUE(local != nullptr && ulvrin != nullptr && port1 != nullptr);
    EXPECT_TRUE(local->property("Active").toBool());
    EXPECT_FALSE(ulvrin->property("Active").toBool());
    const double localWidth = local->property("width").toDouble();
    EXPECT_GT(localWidth, 0.0);
    EXPECT_DOUBLE_EQ(mMatrix->width(), localWidth);
    EXPECT_DOUBLE_EQ(mMatrix->implicitWidth(), localWidth + mMatrix->cellSize());
    const int localColumns = int(localWidth / mMatrix->cellSize());
    EXPECT_EQ(mMatrix->ColumnToSocket(0), LocalInput(0));
    EXPECT_EQ(mMatrix->ColumnToSocket(localColumns), nullptr);
    EXPECT_EQ(mMatrix->ColumnToSocket(-1), nullptr);

    // Radio mode: the second tab replaces the first with one relayout.
    ASSERT_TRUE(mMatrix->radioMode());
    mMatrix->socketLocationTabActivated(1, true);
    EXPECT_FALSE(local->property("Active").toBool());
    EXPECT_TRUE(ulvrin->property("Active").toBool());
    EXPECT_EQ(mMatrix->CurrentSocketTab(), 1);
    EXPECT_DOUBLE_EQ(mMatrix->width(), ulvrin->property("width").toDouble());

    // Outside radio mode groups stand side by side in tab order; the colour flips after each active
    // one only.
    mMatrix->setRadioMode(false);
    mMatrix->socketLocationTabActivated(2, true);
    mMatrix->socketLocationTabActivated(0, true);
    mMatrix->socketLocationTabActivated(1, false);
    ASSERT_TRUE(WaitRegionsSettled());
    struct sColour
    {
        cSocket::eSocketLocation mLocation;
        bool mAlternate;
    };
    for (const sColour& expected : {sColour{cSocket::LOC_LOCAL, false}, sColour{cSocket::LOC_PZ, true},
                                    sColour{cSocket::LOC_IO_PORT_1, true}})
    {
        EXPECT_EQ(HeaderOf(mMatrix, expected.mLocation)->property("alternateColour").toBool(), expected.mAlternate)
            << expected.mLocation;
    }
    EXPECT_DOUBLE_EQ(port1->property("x").toDouble(), localWidth);
    EXPECT_DOUBLE_EQ(ulvrin->property("x").toDouble(), localWidth);
    EXPECT_DOUBLE_EQ(mMatrix->width(), localWidth + port1->property("width").toDouble());
    // Once the inactive group has faded out, the column past the first group is the second's first.
    EXPECT_EQ(mMatrix->ColumnToSocket(localColumns),
              cUIManagerHolder::Instance()->GetSocketManager()->GetSocket(cSocket::LOC_IO_PORT_1, cSocket::Input, 0));
    mMatrix->socketLocationTabActivated(1, true);
    ASSERT_TRUE(WaitRegionsSettled());
    for (const sColour& expected : {sColour{cSocket::LOC_LOCAL, false}, sColour{cSocket::LOC_PZ, true},
                                    sColour{cSocket::LOC_IO_PORT_1, false}})
    {
        EXPECT_EQ(HeaderOf(mMatrix, expected.mLocation)->property("alternateColour").toBool(), expected.mAlternate)
            << expected.mLocation;
    }

    // Radio mode back on with three active tabs keeps the first in tab order.
    mMatrix->setRadioMode(true);
    EXPECT_TRUE(local->property("Active").toBool());
    EXPECT_FALSE(ulvrin->property("Active").toBool());
    EXPECT_FALSE(port1->property("Active").toBool());
    EXPECT_EQ(mMatrix->CurrentSocketTab(), 0);
    ASSERT_TRUE(WaitRegionsSettled());
    EXPECT_DOUBLE_EQ(mMatrix->width(), localWidth);

    // An unknown tab id is location 0's or group 0's: no region, nothing breaks.
    mMatrix->socketLocationTabActivated(42, true, true);
    EXPECT_TRUE(local->property("Active").toBool());

    // The page shows drawn content.
    QImage frame;
    ASSERT_TRUE(Frame(frame));
    frame.save(EditorTestFolder() + "/io-input-matrix.png");
}

// ---------------------------------------------------------------- patching by taps

TEST_F(cIOPatchingTest, TapsPatchThroughTheEngineAndTheCellsFollow)
{
    // A mouse tap on (socket 3, input 1) patches it; the engine's answer moves the row's cell there.
    TapByMouse(2, 0);
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(0, 2); }));
    cIORow* row = nullptr;
    for (auto entry = mMatrix->Cells().cbegin(); entry != mMatrix->Cells().cend(); ++entry)
    {
        if (entry.key()->raw() == Input(0))
        {
            row = entry.key();
        }
    }
    ASSERT_NE(row, nullptr);
    cIOCell* const cell = mMatrix->CellOf(row);
    ASSERT_TRUE(WaitUntil([&] { return cell->isVisible(); }));
    EXPECT_DOUBLE_EQ(cell->x(), 2 * mMatrix->cellSize());
    EXPECT_DOUBLE_EQ(cell->y(), 0.0);
    EXPECT_EQ(cell->parentItem(), reinterpret_cast<QQuickItem*>(mMatrix->CellRegion(cSocket::LOC_LOCAL,
                                                                                    PATCH_GROUP_INPUT_CHANNELS)));
    // The same tap by touch unpatches: the cell is hidden and goes back to the matrix.
    TapByTouch(2, 0);
    ASSERT_TRUE(WaitUntil([&] { return !Input(0)->HasInputAssigned(); }));
    ASSERT_TRUE(WaitUntil([&] { return !cell->isVisible(); }));
    EXPECT_EQ(cell->parentItem(), mMatrix);

    // Patched to a socket of an inactive location, the cell lies in that location's hidden region;
    // activating the tab shows it at the socket's column.
    ASSERT_TRUE(mMatrix->AssignForSquish(INPUT_CHANNEL, 1, cSocket::LOC_IO_PORT_1, 3, true));
    ASSERT_TRUE(WaitUntil([&] { return Input(1)->HasInputAssigned(); }));
    cIOCell* second = nullptr;
    for (auto entry = mMatrix->Cells().cbegin(); entry != mMatrix->Cells().cend(); ++entry)
    {
        if (entry.key()->raw() == Input(1))
        {
            second = entry.value();
        }
    }
    ASSERT_NE(second, nullptr);
    QQuickItem* const port1 =
        reinterpret_cast<QQuickItem*>(mMatrix->CellRegion(cSocket::LOC_IO_PORT_1, PATCH_GROUP_INPUT_CHANNELS));
    ASSERT_TRUE(WaitUntil([&] { return second->parentItem() == port1; }));
    EXPECT_FALSE(port1->isVisible());
    EXPECT_DOUBLE_EQ(second->x(), 3 * mMatrix->cellSize());
    mMatrix->socketLocationTabActivated(2, true);
    ASSERT_TRUE(WaitRegionsSettled());
    EXPECT_TRUE(port1->isVisible());
    EXPECT_TRUE(second->isVisible());

    // Scripted patches: out of range answers false and changes nothing; the same patch twice is true.
    struct sScripted
    {
        uint mType, mIndex, mLocation, mSocket;
        bool mAnswer;
    };
    for (const sScripted& call : {sScripted{1, 96, 1, 0, false}, sScripted{18, 0, 1, 0, false},
                                  sScripted{1, 0, cSocket::LOC_ZY, 0, false}, sScripted{1, 0, 1, 100000, false},
                                  sScripted{1, 0, 9, 0, false}, sScripted{1, 0, 1, 0, true}, sScripted{1, 0, 1, 0, true}})
    {
        EXPECT_EQ(mMatrix->AssignForSquish(call.mType, call.mIndex, call.mLocation, call.mSocket, true), call.mAnswer)
            << call.mType << " " << call.mIndex << " " << call.mLocation << " " << call.mSocket;
    }
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(0, 0); }));
}

TEST_F(cIOPatchingTest, AReassignmentAsksFirstAndALateAnswerAfterARebuildPatchesNothing)
{
    ASSERT_TRUE(mMatrix->AssignForSquish(INPUT_CHANNEL, 0, cSocket::LOC_LOCAL, 0, true));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(0, 0) && mMatrix->CellOf(mMatrix->Cells().firstKey()) != nullptr; }));

    // Without the preference a tap elsewhere on the row takes the channel over at once.
    TapByMouse(1, 0);
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(0, 1); }));

    // With it the page asks in its own words; "Reassign" patches.
    SetPreference("ioConfirmReassign", true);
    TapByMouse(4, 0);
    ASSERT_TRUE(WaitUntil([&] { return Popup()->isVisible(); }));
    EXPECT_EQ(Named(mPage, "confirmTitle")->property("text").toString(), QString("Reassignment"));
    EXPECT_EQ(PopupText(), Input(0)->ShortName() + " is already assigned to " +
                               LocalInput(1)->GetSendPoint()->GetDescription() + "!\nDo you want to reassign it to " +
                               LocalInput(4)->GetName() + "?");
    QImage asking;
    ASSERT_TRUE(Frame(asking));
    asking.save(EditorTestFolder() + "/io-confirm-reassign.png");
    EXPECT_FALSE(PatchedTo(0, 4));
    ASSERT_TRUE(Click(Named(mPage, "confirmReassignButton")));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(0, 4); }));
    EXPECT_FALSE(Popup()->isVisible());

    // "Cancel" leaves it.
    TapByMouse(5, 0);
    ASSERT_TRUE(WaitUntil([&] { return Popup()->isVisible(); }));
    ASSERT_TRUE(Click(Named(mPage, "confirmCancelButton")));
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_TRUE(PatchedTo(0, 4));

    // Asked, then the rows are rebuilt by a configuration change: the popup closes, and its answer
    // given late (as QML still could) names a freed row and patches nothing.
    TapByMouse(6, 0);
    ASSERT_TRUE(WaitUntil([&] { return Popup()->isVisible(); }));
    const QVariant staleRow = Popup()->property("row");
    QPointer<QObject> stale(staleRow.value<QObject*>());
    ASSERT_FALSE(stale.isNull());
    const int freeBefore = mMatrix->FreeCellCount();
    const int cells = mMatrix->Cells().size();
    mMatrix->inputConfigurationChanged();
    EXPECT_FALSE(Popup()->isVisible());
    // The pool hands the same cells out again.
    EXPECT_EQ(mMatrix->Cells().size(), cells);
    EXPECT_EQ(mMatrix->FreeCellCount(), freeBefore);
    {
        cTraceCapture traces;
        QMetaObject::invokeMethod(mMatrix, "assign", Q_ARG(cIORow*, static_cast<cIORow*>(stale.data())),
                                  Q_ARG(cSocket*, LocalInput(6)), Q_ARG(bool, true));
        EXPECT_TRUE(WaitUntil([&] { return stale.isNull(); }));
        QMetaObject::invokeMethod(mMatrix, "assign", Q_ARG(cIORow*, static_cast<cIORow*>(stale.data())),
                                  Q_ARG(cSocket*, LocalInput(6)), Q_ARG(bool, true));
        EXPECT_GE(traces.mLog.Count("assign of a row or socket the matrix does not hold"), 1U);
    }
    EXPECT_TRUE(PatchedTo(0, 4));

    // A run over patched rows asks once, listing each: "Reassign" carries out the pending pairs.
    HoldPatchMode(true);
    ASSERT_TRUE(mMatrix->AssignForSquish(INPUT_CHANNEL, 1, cSocket::LOC_LOCAL, 0, true));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(1, 0); }));
    DragByTouch(QPoint(8, 0), QPoint(8, 3));
    ASSERT_TRUE(WaitUntil([&] { return Popup()->isVisible(); }));
    EXPECT_TRUE(PopupText().startsWith("Some of these channels are already assigned to something.\nDo you want to "
                                       "reassign them?\nExisting Assignments:\n"))
        << PopupText().toStdString();
    EXPECT_TRUE(PopupText().contains(Input(0)->ShortName() + " is assigned to "));
    EXPECT_TRUE(PopupText().contains(Input(1)->ShortName() + " is assigned to "));
    EXPECT_EQ(mMatrix->PendingAssignments().size(), 3);
    ASSERT_TRUE(Click(Named(mPage, "confirmReassignButton")));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(0, 8) && PatchedTo(1, 8) && PatchedTo(2, 8); }));
    EXPECT_TRUE(mMatrix->PendingAssignments().isEmpty());
    HoldPatchMode(false);
}

// ---------------------------------------------------------------- drags and highlights

TEST_F(cIOPatchingTest, DragsMarkRunsWithHighlightsAndPatchOrUnpatchThemAll)
{
    HoldPatchMode(true);
    // Straight down from row 2 to row 6 over mono rows: rows 2 to 5 of the column, in green.
    DragByTouch(QPoint(3, 2), QPoint(3, 6), false);
    // The window hands compressed moves over at its next frame.
    const QList<cQuickMatrix::tCrosspoint> expected{{2, 3}, {3, 3}, {4, 3}, {5, 3}};
    ASSERT_TRUE(WaitUntil([&] { return mMatrix->Crosspoints() == expected; }));
    ASSERT_EQ(mMatrix->HighlighterCount(), 4);
    EXPECT_EQ(mMatrix->Highlighters().first()->property("assign").toBool(), true);
    EXPECT_EQ(mMatrix->Highlighters().first()->property("color").value<QColor>(), QColor("#6000ff00"));
    QImage green;
    ASSERT_TRUE(Frame(green));
    green.save(EditorTestFolder() + "/io-run-green.png");
    QTest::touchEvent(&Window(), mTouch).release(0, At(3, 6), static_cast<QWidget*>(&Window()));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(2, 3) && PatchedTo(3, 3) && PatchedTo(4, 3) && PatchedTo(5, 3); }));
    EXPECT_FALSE(PatchedTo(6, 3));
    EXPECT_EQ(mMatrix->HighlighterCount(), 0);
    EXPECT_EQ(mMatrix->DragTouchId(), cQuickMatrix::kNoDragTouch);

    // The same run again is all patched: red, and releasing unpatches all of it.
    DragByTouch(QPoint(3, 2), QPoint(3, 6), false);
    ASSERT_TRUE(WaitUntil([&] { return mMatrix->Crosspoints() == expected; }));
    ASSERT_EQ(mMatrix->HighlighterCount(), 4);
    EXPECT_FALSE(mMatrix->Highlighters().first()->property("assign").toBool());
    EXPECT_EQ(mMatrix->Highlighters().first()->property("color").value<QColor>(), QColor("#60ff0000"));
    QImage red;
    ASSERT_TRUE(Frame(red));
    red.save(EditorTestFolder() + "/io-run-red.png");
    EXPECT_NE(red, green);
    QTest::touchEvent(&Window(), mTouch).release(0, At(3, 6), static_cast<QWidget*>(&Window()));
    ASSERT_TRUE(WaitUntil([&] { return !Input(2)->HasInputAssigned() && !Input(5)->HasInputAssigned(); }));

    // A cancelled touch removes the highlights and patches nothing.
    DragByTouch(QPoint(1, 0), QPoint(1, 3), false);
    ASSERT_TRUE(WaitUntil([&] { return mMatrix->HighlighterCount() == 3; }));
    QTouchEvent cancel(QEvent::TouchCancel, mTouch);
    QCoreApplication::sendEvent(mMatrix, &cancel);
    EXPECT_EQ(mMatrix->HighlighterCount(), 0);
    EXPECT_TRUE(mMatrix->Crosspoints().isEmpty());
    QTest::touchEvent(&Window(), mTouch).release(0, At(1, 3), static_cast<QWidget*>(&Window()));
    QTest::qWait(0);
    EXPECT_FALSE(Input(0)->HasInputAssigned());
    EXPECT_FALSE(Input(1)->HasInputAssigned());

    // The direction rule of the input matrix, from straight down towards the right (angle × 8 / π).
    struct sDirection
    {
        int mRows, mColumns;
        cQuickMatrix::eDragDirection mDirection;
    };
    for (const sDirection& drag : {sDirection{100, 36, cQuickMatrix::DOWN}, sDirection{100, 58, cQuickMatrix::DOWN_RIGHT},
                                   sDirection{-17, 98, cQuickMatrix::UP_RIGHT}, sDirection{-98, 17, cQuickMatrix::UP},
                                   sDirection{-17, -98, cQuickMatrix::UP_LEFT}, sDirection{0, 0, cQuickMatrix::DOWN},
                                   sDirection{10, -10, cQuickMatrix::DOWN_LEFT}, sDirection{0, 10, cQuickMatrix::DOWN_RIGHT},
                                   sDirection{0, -10, cQuickMatrix::DOWN_LEFT}, sDirection{-10, -30, cQuickMatrix::UP_LEFT}})
    {
        EXPECT_EQ(mMatrix->GetDirectionFromEndPoints(0, 0, drag.mRows, drag.mColumns), drag.mDirection)
            << drag.mRows << " " << drag.mColumns;
    }
    // Range rules and the runs the input matrix never makes: left and right give none.
    EXPECT_TRUE(mMatrix->ConstructDiagonal(0, 0, 0, 5).isEmpty() ||
                mMatrix->GetDirectionFromEndPoints(0, 0, 0, 5) != cQuickMatrix::RIGHT);
    EXPECT_TRUE(cQuickMatrix::RowInRange(10, 7, cQuickMatrix::UP));
    EXPECT_FALSE(cQuickMatrix::RowInRange(7, 7, cQuickMatrix::UP));
    EXPECT_TRUE(cQuickMatrix::ColumnInRange(3, 5, cQuickMatrix::RIGHT));
    EXPECT_FALSE(cQuickMatrix::ColumnInRange(5, 5, cQuickMatrix::DOWN_RIGHT));
    EXPECT_TRUE(cQuickMatrix::ColumnInRange(4, 5, cQuickMatrix::DOWN));
    // Up from row 10 to row 7 covers rows 10, 9 and 8.
    const QList<cQuickMatrix::tCrosspoint> up = mMatrix->ConstructDiagonal(10, 4, 7, 4);
    EXPECT_EQ(up, (QList<cQuickMatrix::tCrosspoint>{{10, 4}, {9, 4}, {8, 4}}));

    // Without drag-assign a drag is a tap on the run's first crosspoint, with no highlights.
    HoldPatchMode(false);
    mPage->setProperty("assignMode", true);
    SetPreference("ioAssignMode", false);
    ASSERT_TRUE(WaitUntil([&] { return !mMatrix->dragAssignActive() && mMatrix->mayAssign(); }));
    DragByTouch(QPoint(6, 3), QPoint(6, 6), false);
    ASSERT_TRUE(WaitUntil([&] { return mMatrix->Crosspoints().size() == 3; }));
    EXPECT_EQ(mMatrix->HighlighterCount(), 0);
    QTest::touchEvent(&Window(), mTouch).release(0, At(6, 6), static_cast<QWidget*>(&Window()));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(3, 6); }));
    EXPECT_FALSE(Input(4)->HasInputAssigned());
    mPage->setProperty("assignMode", false);

    // Consecutive mouse gestures carry the two mouse ids in turn.
    const int before = mMatrix->MousePointId();
    TapByMouse(0, 7);
    EXPECT_NE(mMatrix->MousePointId(), before);
    TapByMouse(0, 7);
    EXPECT_EQ(mMatrix->MousePointId(), before);
}

// The inputs reopened from another screen and the run dragged at once, before the page has settled,
// as a user drags who has just opened it: the first drag patches its run and the next one unpatches
// it, each as drags do once the page has long been open.
TEST_F(cIOPatchingTest, TheFirstDragAfterTheInputsOpenActsAsTheLaterOnesDo)
{
    SetPreference("ioAssignMode", true);
    const QList<cQuickMatrix::tCrosspoint> expected{{2, 3}, {3, 3}, {4, 3}, {5, 3}};
    for (const bool patch : {true, false})
    {
        SCOPED_TRACE(patch ? "patch" : "unpatch");
        ASSERT_TRUE(Click(Named(mScreen, "tab0")));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "QuickInputMatrix") == nullptr ||
                                           !Named(mScreen, "QuickInputMatrix")->isVisible(); }));
        ASSERT_TRUE(Click(Named(mScreen, "tab3")));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "ioTab1") != nullptr; }));
        ASSERT_TRUE(Click(Named(mScreen, "ioTab1")));
        ASSERT_TRUE(WaitUntil([&] {
            auto* const matrix = qobject_cast<cQuickInputMatrix*>(Named(mScreen, "QuickInputMatrix"));
            return matrix != nullptr && matrix->Initialised() && matrix->isVisible();
        }));
        mPage = Named(mScreen, "inputPatchingMatrixPage");
        mMatrix = qobject_cast<cQuickInputMatrix*>(Named(mScreen, "QuickInputMatrix"));
        // Shift held as the page opens.
        mPage->setProperty("assignMode", true);
        ASSERT_TRUE(WaitUntil([&] { return mMatrix->dragAssignActive(); }));
        DragByTouch(QPoint(3, 2), QPoint(3, 6), false);
        ASSERT_TRUE(WaitUntil([&] { return mMatrix->Crosspoints() == expected; }));
        EXPECT_EQ(mMatrix->HighlighterCount(), 4);
        QTest::touchEvent(&Window(), mTouch).release(0, At(3, 6), static_cast<QWidget*>(&Window()));
        if (patch)
        {
            EXPECT_TRUE(WaitUntil([&] { return PatchedTo(2, 3) && PatchedTo(3, 3) && PatchedTo(4, 3) && PatchedTo(5, 3); }));
        }
        else
        {
            EXPECT_TRUE(WaitUntil([&] { return !Input(2)->HasInputAssigned() && !Input(5)->HasInputAssigned(); }));
        }
        EXPECT_FALSE(Input(6)->HasInputAssigned());
        mPage->setProperty("assignMode", false);
    }
}

TEST_F(cIOPatchingTest, RunsOverStereoRowsStepOverSocketPairs)
{
    // Inputs 1/2 and 3/4 become stereo pairs: the rows are rebuilt, one row per pair.
    auto* const stageBox =
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    ASSERT_NE(stageBox, nullptr);
    sInputConfigurationSettings inputs = stageBox->GetInputConfiguration();
    inputs.mIsStereo[0] = true;
    inputs.mIsStereo[1] = true;
    stageBox->SendInputConfigurationSetMessage(&inputs, false);
    ASSERT_TRUE(WaitUntil([&] { return Input(0)->IsStereo() && Input(2)->IsStereo(); }, 30000));
    ASSERT_TRUE(WaitUntil([&] {
        const cIORow* row = mMatrix->Cells().isEmpty() ? nullptr : mMatrix->Cells().firstKey();
        return row != nullptr && mMatrix->Cells().size() > 2 &&
               std::any_of(mMatrix->Cells().keyBegin(), mMatrix->Cells().keyEnd(),
                           [](const cIORow* r) { return r->raw() == Input(0) && r->Stereo(); });
    }, 30000));
    ASSERT_TRUE(WaitRegionsSettled());

    // A tap on the right socket of a pair patches the pair from its left socket; again unpatches.
    TapByMouse(3, 0);
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(0, 2) && PatchedTo(1, 3); }));
    cIOCell* cell = nullptr;
    for (auto entry = mMatrix->Cells().cbegin(); entry != mMatrix->Cells().cend(); ++entry)
    {
        if (entry.key()->raw() == Input(0))
        {
            cell = entry.value();
        }
    }
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return cell->isVisible(); }));
    EXPECT_DOUBLE_EQ(cell->width(), 2 * mMatrix->cellSize());
    EXPECT_DOUBLE_EQ(cell->x(), 2 * mMatrix->cellSize());
    EXPECT_EQ(mMatrix->lookupAssignmentString(Input(0)),
              QString("Left: %1\nRight: %2")
                  .arg(LocalInput(2)->GetSendPoint()->GetDescription(), LocalInput(3)->GetSendPoint()->GetDescription()));
    TapByMouse(3, 0);
    ASSERT_TRUE(WaitUntil([&] { return !Input(0)->HasInputAssigned(); }));

    // Down and right over the two stereo rows from a pair's left socket: two columns per row, then
    // one over the mono row that follows.
    HoldPatchMode(true);
    DragByTouch(QPoint(0, 0), QPoint(5, 3), false);
    ASSERT_TRUE(WaitUntil([&] {
        return mMatrix->Crosspoints() == QList<cQuickMatrix::tCrosspoint>{{0, 0}, {1, 2}, {2, 4}};
    })) << mMatrix->Crosspoints().size();
    ASSERT_EQ(mMatrix->HighlighterCount(), 3);
    EXPECT_TRUE(mMatrix->Highlighters().at(0)->property("stereo").toBool());
    EXPECT_FALSE(mMatrix->Highlighters().at(2)->property("stereo").toBool());
    QImage stereo;
    ASSERT_TRUE(Frame(stereo));
    stereo.save(EditorTestFolder() + "/io-run-stereo.png");
    QTest::touchEvent(&Window(), mTouch).release(0, At(5, 3), static_cast<QWidget*>(&Window()));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(0, 0) && PatchedTo(2, 2) && PatchedTo(4, 4); }));
    EXPECT_TRUE(PatchedTo(1, 1));
    EXPECT_TRUE(PatchedTo(3, 3));
    HoldPatchMode(false);
}

// ---------------------------------------------------------------- permission

TEST_F(cIOPatchingTest, WithoutThePermissionNothingIsPatchedAndWhatWasPendingGoes)
{
    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    ASSERT_TRUE(mMatrix->havePermission());

    // Another permission leaves the matrix alone.
    profiles->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, false);
    EXPECT_TRUE(mMatrix->havePermission());
    profiles->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, true);

    // A run asked about, then the permission goes: the pending pairs go with it.
    SetPreference("ioConfirmReassign", true);
    ASSERT_TRUE(mMatrix->AssignForSquish(INPUT_CHANNEL, 0, cSocket::LOC_LOCAL, 0, true));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(0, 0); }));
    HoldPatchMode(true);
    DragByTouch(QPoint(5, 0), QPoint(5, 2));
    ASSERT_TRUE(WaitUntil([&] { return Popup()->isVisible(); }));
    EXPECT_EQ(mMatrix->PendingAssignments().size(), 2);
    QSignalSpy lost(mMatrix, &cQuickMatrix::havePermissionChanged);
    profiles->SetCurrentUserPermission(nPermissions::INPUT_SOURCE, false);
    ASSERT_EQ(lost.count(), 1);
    EXPECT_FALSE(lost.first().first().toBool());
    EXPECT_TRUE(mMatrix->PendingAssignments().isEmpty());
    EXPECT_FALSE(Popup()->isVisible());

    {
        cTraceCapture traces;
        mMatrix->assignMultiple();
        QMetaObject::invokeMethod(mMatrix, "assign", Q_ARG(cIORow*, mMatrix->Cells().firstKey()),
                                  Q_ARG(cSocket*, LocalInput(3)), Q_ARG(bool, true));
        mMatrix->requestAssign(mMatrix->Cells().firstKey(), LocalInput(3), true);
        mMatrix->requestAssignMultiple({{mMatrix->Cells().firstKey(), LocalInput(3)}}, true);
        EXPECT_FALSE(mMatrix->AssignForSquish(INPUT_CHANNEL, 2, cSocket::LOC_LOCAL, 2, true));
        EXPECT_GE(traces.mLog.Count("refused, the user may not patch in this matrix"), 5U);
    }
    // Taps do nothing either.
    TapByMouse(7, 4);
    QTest::qWait(200);
    EXPECT_TRUE(PatchedTo(0, 0));
    EXPECT_FALSE(Input(2)->HasInputAssigned());
    EXPECT_FALSE(Input(4)->HasInputAssigned());

    profiles->SetCurrentUserPermission(nPermissions::INPUT_SOURCE, true);
    ASSERT_EQ(lost.count(), 2);
    EXPECT_TRUE(mMatrix->AssignForSquish(INPUT_CHANNEL, 2, cSocket::LOC_LOCAL, 2, true));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(2, 2); }));
    HoldPatchMode(false);
}

// ---------------------------------------------------------------- bad input

TEST_F(cIOPatchingTest, FXSendLookupsAreTracedWordForWord)
{
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    const auto findFXSend = [&] {
        for (cChannel* channel : channels->GetAllChannels())
        {
            if (channel != nullptr && channel->IsFXSend() && channel->IsValid())
            {
                return channel;
            }
        }
        return static_cast<cChannel*>(nullptr);
    };
    // A console with FX sends: the mixer configuration gets two mono ones when it has none.
    auto* const stageBox =
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    ASSERT_NE(stageBox, nullptr);
    if (findFXSend() == nullptr)
    {
        sMixerConfigurationSettings mixer = stageBox->GetMixerConfiguration();
        mixer.mNumberOfMonoFXSends = 2;
        mixer.UpdateCache();
        stageBox->SendMixerConfigurationSetMessage(&mixer, false);
        EXPECT_TRUE(WaitUntil([&] { return findFXSend() != nullptr; }, 30000));
    }
    cChannel* const fxSend = findFXSend();
    if (fxSend == nullptr)
    {
        GTEST_SKIP() << "the offline console has no FX send";
    }
    cTraceCapture traces;
    mMatrix->lookupChannelAssignment(fxSend);
    mMatrix->lookupAssignmentString(fxSend);
    mMatrix->CrosspointAssigned(fxSend, LocalInput(0));
    const bool hadSource = fxSend->HasInputAssigned();
    for (const char* text : {"cQuickInputMatrix:CrosspointAssigned incorectly asking an FX for GetInputSource"})
    {
        EXPECT_EQ(traces.mLog.Count(text), 1U) << text;
    }
    if (hadSource)
    {
        EXPECT_EQ(traces.mLog.Count("cQuickInputMatrix:lookupChannelAssignment incorectly asking an FX for GetInputSource"),
                  1U);
        EXPECT_EQ(traces.mLog.Count("cQuickInputMatrix:lookupAssignmentString incorectly asking an FX for GetInputSource"),
                  1U);
    }
    // A scripted patch of an FX send is refused.
    EXPECT_FALSE(mMatrix->AssignForSquish(fxSend->GetChannelStripType(), fxSend->GetKey().mChannelStripTypeNumber,
                                          cSocket::LOC_LOCAL, 0, !mMatrix->CrosspointAssigned(fxSend, LocalInput(0))));
}
} // namespace

// ---------------------------------------------------------------- real pointer

namespace
{
// Runs xdotool on the test's X server; false when it fails or is missing.
bool XDoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QStringList MoveToNative(QPoint global)
{
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}
} // namespace

TEST_F(cIOPatchingTest, RealPointerDragsWithShiftHeldPatchARun)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !XDoTool({QStringLiteral("version")}))
    {
        GTEST_SKIP() << "no X server with xdotool";
    }
    Window().activateWindow();
    Window().raise();
    ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() != nullptr; }));
    const auto global = [&](double column, double row) { return Window().mapToGlobal(At(column, row)); };
    // xdotool works in the X server's pixels, Qt in its own when it scales.
    const double ratio = Window().devicePixelRatioF();
    const auto native = [&](QPoint logical) { return QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio)); };

    // A plain click toggles one crosspoint: outside patch mode a tap still patches. The stored
    // preferences may arrive after the test's own setting: it is made again once they have.
    SetPreference("ioAssignMode", false);
    ASSERT_TRUE(WaitUntil([&] { return mMatrix->mayAssign(); }));
    ASSERT_TRUE(XDoTool(MoveToNative(native(global(1, 1)))));
    ASSERT_TRUE(WaitUntil([&] { return (QCursor::pos() - global(1, 1)).manhattanLength() <= 2; }))
        << QCursor::pos().x() << "," << QCursor::pos().y() << " for " << global(1, 1).x() << "," << global(1, 1).y();
    ASSERT_TRUE(XDoTool({"click", "1"}));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(1, 1); })) << [&] {
        std::string state;
        for (int i = 0; i < 4; ++i)
        {
            state += std::to_string(Input(i)->HasInputAssigned()) + " ";
        }
        return state + " zoom " + std::to_string(mPage->property("zoomFactor").toDouble()) + " may " +
               std::to_string(mMatrix->mayAssign()) + " cross " + std::to_string(mMatrix->Crosspoints().size());
    }();

    // With drag-assign on, Shift held, a real drag down column 5 from row 0 to row 4 patches rows 0 to 3.
    SetPreference("ioConfirmReassign", false);
    ASSERT_TRUE(WaitUntil([&] { return !mMatrix->warnReassign(); }));
    SetPreference("ioAssignMode", true);
    ASSERT_TRUE(WaitUntil([&] { return !mMatrix->mayAssign(); }));
    ASSERT_TRUE(XDoTool(MoveToNative(native(global(5, 0))) + QStringList{"keydown", "shift"} +
                        MoveToNative(native(global(5, 0.2)))));
    ASSERT_TRUE(WaitUntil([&] { return mMatrix->dragAssignActive(); }));
    ASSERT_TRUE(XDoTool({"mousedown", "1"}));
    for (int step = 1; step <= 8; ++step)
    {
        ASSERT_TRUE(XDoTool(MoveToNative(native(global(5, step * 0.5)))));
    }
    ASSERT_TRUE(WaitUntil([&] { return mMatrix->HighlighterCount() == 4; }));
    QImage highlighted;
    ASSERT_TRUE(Frame(highlighted));
    highlighted.save(EditorTestFolder() + "/io-real-pointer-run.png");
    ASSERT_TRUE(XDoTool(QStringList{"mouseup", "1", "keyup", "shift"} + MoveToNative(native(global(6, 6)))));
    ASSERT_TRUE(WaitUntil([&] { return PatchedTo(0, 5) && PatchedTo(1, 5) && PatchedTo(2, 5) && PatchedTo(3, 5); }));
    EXPECT_FALSE(PatchedTo(4, 5));
    ASSERT_TRUE(WaitUntil([&] { return !mMatrix->dragAssignActive(); }));
    EXPECT_EQ(mMatrix->HighlighterCount(), 0);
}

// The same with the mouse: the inputs reopened, and a real drag with Shift held made at once, with no
// click before it, patches the run and the next one unpatches it.
TEST_F(cIOPatchingTest, TheFirstRealPointerDragAfterTheInputsOpenActsAsTheLaterOnesDo)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !XDoTool({QStringLiteral("version")}))
    {
        GTEST_SKIP() << "no X server with xdotool";
    }
    Window().activateWindow();
    Window().raise();
    ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() != nullptr; }));
    const double ratio = Window().devicePixelRatioF();
    const auto native = [&](double column, double row) {
        const QPoint global = Window().mapToGlobal(At(column, row));
        return QPoint(qRound(global.x() * ratio), qRound(global.y() * ratio));
    };
    SetPreference("ioAssignMode", true);
    for (const bool patch : {true, false})
    {
        SCOPED_TRACE(patch ? "patch" : "unpatch");
        ASSERT_TRUE(Click(Named(mScreen, "tab0")));
        ASSERT_TRUE(Click(Named(mScreen, "tab3")));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "ioTab1") != nullptr; }));
        ASSERT_TRUE(Click(Named(mScreen, "ioTab1")));
        ASSERT_TRUE(WaitUntil([&] {
            auto* const matrix = qobject_cast<cQuickInputMatrix*>(Named(mScreen, "QuickInputMatrix"));
            return matrix != nullptr && matrix->Initialised() && matrix->isVisible();
        }));
        mPage = Named(mScreen, "inputPatchingMatrixPage");
        mMatrix = qobject_cast<cQuickInputMatrix*>(Named(mScreen, "QuickInputMatrix"));
        ASSERT_TRUE(XDoTool(MoveToNative(native(5, 0)) + QStringList{"keydown", "shift"} + MoveToNative(native(5, 0.2))));
        ASSERT_TRUE(WaitUntil([&] { return mMatrix->dragAssignActive(); }));
        ASSERT_TRUE(XDoTool({"mousedown", "1"}));
        for (int step = 1; step <= 8; ++step)
        {
            ASSERT_TRUE(XDoTool(MoveToNative(native(5, step * 0.5))));
        }
        EXPECT_TRUE(WaitUntil([&] { return mMatrix->HighlighterCount() == 4; })) << mMatrix->HighlighterCount();
        ASSERT_TRUE(XDoTool(QStringList{"mouseup", "1", "keyup", "shift"} + MoveToNative(native(6, 6))));
        if (patch)
        {
            EXPECT_TRUE(WaitUntil([&] { return PatchedTo(0, 5) && PatchedTo(1, 5) && PatchedTo(2, 5) && PatchedTo(3, 5); }));
        }
        else
        {
            EXPECT_TRUE(WaitUntil([&] { return !Input(0)->HasInputAssigned() && !Input(3)->HasInputAssigned(); }));
        }
        EXPECT_FALSE(Input(4)->HasInputAssigned());
        ASSERT_TRUE(WaitUntil([&] { return !mMatrix->dragAssignActive(); }));
    }
}

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
