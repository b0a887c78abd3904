// The output, tie-line and virtual sound-check patch matrix pages in the editor's window in a real X
// server, reached as a user reaches them: an offline run, the screen's I/O tab (id 3), and the I/O
// screen's "Outputs", "Tie Lines" and "Virtual SoundCheck" tabs. Taps and drags by mouse and touch go through the real patching model
// to the in-process engine's "Channel Mapper", whose answer moves the cells; each page's confirmation
// popup asks with its own text and patches on "Reassign". The virtual sound-check range's rotaries,
// turned by touch, move the engine's range as a peer over the network sees it, and show the peer's.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixColumnHeaderRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRowHeaderRegion.h"
#include "TouchScreen/Forms/IO/QuickOutputMatrix.h"
#include "TouchScreen/Forms/IO/QuickTieLineMatrix.h"
#include "TouchScreen/Forms/IO/QuickVirtualSoundCheckMatrix.h"
#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <cstdio>

namespace
{
using nEditorWindowItems::Named;

// The instance is asked for at each use, so the tests keep no holder pointer of their own from one
// run to the next.
cUIManagerHolder* Holder()
{
    return cUIManagerHolder::Instance();
}

// The tests use a socket's position in this list as its place in the grid: local[0] is expected
// under column 0 and, on the tie-line page, inputs[1] in row 1.
QList<cSocket*> Sockets(cSocket::eSocketLocation location, cSocket::eDirection direction)
{
    return Holder()->GetSocketManager()->SocketList(location, direction);
}

// The index counts from 0 and is narrowed to UBYTE, so callers must stay within that type's range.
cChannel* Input(int index)
{
    return Holder()->GetChannelManager()->GetChannel(INPUT_CHANNEL, UBYTE(index));
}

// Each test starts on the I/O screen that SetUp reaches, then calls ShowPage, which fills mPage
// and mMatrix. The tap, drag, popup and patch mode helpers all read one of these two, so none of
// them may be used before ShowPage has returned a matrix.
class cIOMatrixPagesTest : public cOfflineLeftScreenTest
{
protected:
    void SetUp() override
    {
        cOfflineLeftScreenTest::SetUp();
        // A function-local static makes one touch device for the whole process. Every test of the
        // fixture shares it, instead of registering another one at each SetUp.
        static QTouchDevice* const device = QTest::createTouchDevice();
        mTouch = device;
        cUserInterfaceDialog* left = nullptr;
        RunOfflineToTheLeftScreen(left, mScreen);
        // A failed ASSERT inside the called helper returns only from that helper. Without this
        // check SetUp would go on with a screen that may still be null.
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_TRUE(Click(Named(mScreen, "tab3")));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "ioScreen") != nullptr; }));
        mPreferences = Holder()->GetPreferences();
        ASSERT_NE(mPreferences, nullptr);
        // The starting state lets a plain tap patch at once: no question before a reassignment and
        // no need to hold patch mode. ShowPage waits until the matrix reports the same state
        // before it hands the matrix out.
        SetPreference("ioConfirmReassign", false);
        SetPreference("ioAssignMode", false);
        SetPreference("ioRadioMode", true);
        mPatching = Holder()->GetAudioSendReceivePointManager();
    }

    // The I/O screen's tab shows its matrix page, as a click on the tab does; the matrix once built.
    template <class tMatrix>
    tMatrix* ShowPage(int tab, const char* pageName, const char* matrixName)
    {
        // ASSERT macros can't be used in a function that returns a value, so failures here are
        // recorded with EXPECT and answered with null. Callers must check the returned pointer
        // themselves.
        EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "ioScreen") != nullptr; }));
        QQuickItem* const io = Named(mScreen, "ioScreen");
        EXPECT_NE(io, nullptr);
        if (io == nullptr)
        {
            return nullptr;
        }
        EXPECT_TRUE(Click(Named(io, QStringLiteral("ioTab%1").arg(tab))));
        EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, matrixName) != nullptr; })) << tab;
        mPage = Named(mScreen, pageName);
        // The cast gives null both for an item that was not found and for one of another class, so
        // the single null check below covers both cases.
        auto* const matrix = qobject_cast<tMatrix*>(Named(mScreen, matrixName));
        EXPECT_TRUE(mPage != nullptr && matrix != nullptr) << tab;
        if (matrix == nullptr)
        {
            return nullptr;
        }
        // The item can be found by name before it has finished building. Its cell size and
        // position are only used once it is initialised and visible, as At turns them into places
        // to tap.
        EXPECT_TRUE(WaitUntil([&] { return matrix->Initialised() && matrix->isVisible(); }));
        // The matrix follows the preferences with a delay of its own, so reading them back in
        // SetPreference is not enough. A tap made too early could meet the old settings.
        EXPECT_TRUE(WaitUntil([&] { return !matrix->warnReassign() && matrix->mayAssign() && matrix->radioMode(); }));
        // Must be set before WaitRegionsSettled, which searches the children of mMatrix.
        mMatrix = matrix;
        EXPECT_TRUE(WaitRegionsSettled());
        // The run's stored preferences may arrive after the test's own: set again once they have.
        SetPreference("ioAssignMode", false);
        SetPreference("ioConfirmReassign", false);
        EXPECT_TRUE(WaitUntil([&] { return matrix->mayAssign() && !matrix->warnReassign(); }));
        return matrix;
    }

    // Writes the preference by its property name and waits until it reads back as written. This
    // says nothing about the matrix yet, so a test that depends on the new value also waits for
    // the matrix's own flag, such as warnReassign(). A timeout ends only this helper, not the
    // calling test.
    void SetPreference(const char* name, bool value)
    {
        mPreferences->setProperty(name, value);
        ASSERT_TRUE(WaitUntil([&] { return mPreferences->property(name).toBool() == value; })) << name;
    }

    // Settled means that no visible cSubSurface below the matrix has an opacity under 1. Hidden
    // regions are skipped, since a region of an unselected tab may stay transparent and would hold
    // up the wait. With no such region the answer is true at once.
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

    // Gives the scene point at the middle of a cell, with zoom and scrolling applied by
    // mapToScene. With a cell size of 40, At(2, 0) starts from the matrix point (100, 20). The
    // arguments are doubles so that a drag can also pass through points between two cell centres.
    QPoint At(double column, double row) const
    {
        const double cell = mMatrix->cellSize();
        return mMatrix->mapToScene(QPointF((column + 0.5) * cell, (row + 0.5) * cell)).toPoint();
    }

    // The column comes first, then the row. The click goes to the window and not to the matrix
    // item, so it finds its target through the normal event delivery, and whatever lies on top of
    // the cell gets it.
    void TapByMouse(int column, int row) { QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, At(column, row)); }

    // The points are cells, not pixels: x is the column and y the row. The finger stays down at
    // the end, so a test can look at the highlighted run before it calls Release. From (0, 2) to
    // (3, 2) the six moves pass columns 0.5, 1, 1.5, 2, 2.5 and 3.
    void DragByTouch(QPoint from, QPoint to)
    {
        // The temporary event sequence sends its event when it is destroyed at the end of the
        // statement, so each statement is one separate touch event. Point id 0 is the same in
        // press, move and release, which makes them one finger.
        QTest::touchEvent(&Window(), mTouch).press(0, At(from.x(), from.y()), static_cast<QWidget*>(&Window()));
        constexpr int kSteps = 6;
        for (int step = 1; step <= kSteps; ++step)
        {
            const double column = from.x() + (to.x() - from.x()) * step / double(kSteps);
            const double row = from.y() + (to.y() - from.y()) * step / double(kSteps);
            QTest::touchEvent(&Window(), mTouch).move(0, At(column, row), static_cast<QWidget*>(&Window()));
        }
    }
    // Ends the touch begun by DragByTouch. Pass the cell where the drag ended, otherwise the
    // finger lifts somewhere else than it was last seen.
    void Release(QPoint at)
    {
        QTest::touchEvent(&Window(), mTouch).release(0, At(at.x(), at.y()), static_cast<QWidget*>(&Window()));
    }

    // Patch mode needs both the ioAssignMode preference and the page's assignMode. The preference
    // is switched on even for held == false, so a test that lets go of patch mode must also set
    // ioAssignMode back to false before plain taps patch again.
    void HoldPatchMode(bool held)
    {
        SetPreference("ioAssignMode", true);
        mPage->setProperty("assignMode", held);
        ASSERT_TRUE(WaitUntil([&] { return mMatrix->dragAssignActive() == held; }));
    }

    // The popup's parts are looked up inside mPage at each call, so they belong to the page shown
    // last by ShowPage and not to another page with items of the same names.
    QQuickItem* Popup() const { return Named(mPage, "confirmPopup"); }
    QString PopupText() const { return Named(mPage, "confirmText")->property("text").toString(); }
    bool Reassign() { return Click(Named(mPage, "confirmReassignButton")); }

    // An output is unpatched by giving it the muted send point as its source, after which it
    // counts as not assigned. All requests go out in the first loop and the second waits for the
    // answers, so the test begins from empty sockets whatever the offline run had patched.
    void UnpatchOutputs(cSocket::eSocketLocation location)
    {
        for (cSocket* socket : Sockets(location, cSocket::Output))
        {
            cQuickOutputMatrix::SetOutputSource(socket, mPatching->GetMutedSendPoint());
        }
        for (cSocket* socket : Sockets(location, cSocket::Output))
        {
            ASSERT_TRUE(WaitUntil([&] { return !socket->Assigned(); })) << qPrintable(socket->GetName());
        }
    }

    // The page's frame shows more than a blank page.
    void ExpectDrawn(const char* name)
    {
        QImage frame;
        ASSERT_TRUE(Frame(frame));
        frame.save(EditorTestFolder() + "/" + name);
        // With IO_MATRIX_SHOTS set, a second copy of the picture goes to the folder it names. That
        // folder must exist already, as QImage::save makes none.
        if (qEnvironmentVariableIsSet("IO_MATRIX_SHOTS"))
        {
            frame.save(qEnvironmentVariable("IO_MATRIX_SHOTS") + "/" + name);
        }
        // The count needs at least nine different colours, so a page filled with one colour fails.
        // The conversion to RGB32 leaves the alpha channel out of the comparison.
        EXPECT_GT(nImageContent::DistinctColours(frame.convertToFormat(QImage::Format_RGB32)), 8) << name;
    }

    // None of these objects is deleted here. mPage and mMatrix stay null until ShowPage runs and
    // then point to the page it showed last.
    QQuickItem* mScreen = nullptr;
    QQuickItem* mPage = nullptr;
    cQuickMatrix* mMatrix = nullptr;
    cPreferencesManagerClient* mPreferences = nullptr;
    cAudioSendReceivePointManager* mPatching = nullptr;
    QTouchDevice* mTouch = nullptr;
};

// One output socket is taken through the whole life of a patch: a first tap, a second tap that
// must be confirmed, and a run that takes it over along with its neighbours. The steps build on
// each other, so their order matters.
TEST_F(cIOMatrixPagesTest, TheOutputPagePatchesByTapAndRunAndAsksBeforeTakingASocket)
{
    auto* const matrix = ShowPage<cQuickOutputMatrix>(0, "outputPatchingMatrixPage",
                                                      "QuickOutputMatrix");
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(mPage->property("helpTag").toString(), QString("IO-Outputs"));
    EXPECT_EQ(mPage->property("patchMatrixType").toInt(), int(OUTPUT_PATCHING_MATRIX));
    for (const char* tab : {"tab_Mix Out", "tab_Ip Direct Out", "tab_Rack FX", "tab_PAFL", "tab_Local", "tab_ZY", "tab_USB"})
    {
        EXPECT_NE(Named(mPage, tab), nullptr) << tab;
    }
    // The sockets must be free first. Otherwise the first tap might change an existing patch, and
    // the later check that local[3] is unassigned would prove nothing.
    UnpatchOutputs(cSocket::LOC_LOCAL);
    const QList<cSocket*> local = Sockets(cSocket::LOC_LOCAL, cSocket::Output);
    // The run is to fill three sockets, and the fourth shows where it stops.
    ASSERT_GE(local.size(), 4);
    const cPatchingMatrixRowHeaderRegion* const mixOut = matrix->RowHeaderRegion(PATCH_GROUP_MIX_OUT);
    ASSERT_NE(mixOut, nullptr);
    ASSERT_GE(mixOut->RowCount(), 3);
    cIORow* const row0 = mixOut->RowFromRowNumber(0);
    cIORow* const row1 = mixOut->RowFromRowNumber(1);
    cIORow* const row2 = mixOut->RowFromRowNumber(2);

    // A tap patches the row's mix to the socket; the cell shows on that row once the engine answers.
    TapByMouse(0, 0);
    ASSERT_TRUE(WaitUntil([&] { return matrix->CrosspointAssigned(row0, local[0]); }));
    cIOCell* const cell = matrix->CellOf(local[0]);
    ASSERT_TRUE(WaitUntil([&] { return cell->isVisible(); }));
    // The cell's position is in the matrix's own coordinates, so row 0 and column 0 give exactly 0
    // whatever the zoom.
    EXPECT_DOUBLE_EQ(cell->y(), 0.0);
    EXPECT_DOUBLE_EQ(cell->x(), 0.0);

    // With ioConfirmReassign a tap on the used socket asks with the socket's and the row's names.
    SetPreference("ioConfirmReassign", true);
    // The tap must wait for the matrix itself to know the new setting; before that it would patch
    // without a question.
    ASSERT_TRUE(WaitUntil([&] { return matrix->warnReassign(); }));
    TapByMouse(0, 1);
    ASSERT_TRUE(WaitUntil([&] { return Popup()->isVisible(); }));
    // The expected text is built while the old patch still stands, because the description of the
    // socket's assignments changes once "Reassign" is pressed. On this page the row appears with
    // its short name and then its name in quotes.
    EXPECT_EQ(PopupText(), local[0]->GetName() + " is already assigned to " + local[0]->GetAssignmentsDescription() +
                               "!\nDo you want to reassign it to " + row1->ShortName() + " (\"" + row1->name() + "\")?");
    EXPECT_EQ(Named(mPage, "confirmTitle")->property("text").toString(), QString("Reassignment"));
    ASSERT_TRUE(Reassign());
    ASSERT_TRUE(WaitUntil([&] { return matrix->CrosspointAssigned(row1, local[0]); }));
    // The cell belongs to the socket, so a reassignment moves the same cell object instead of
    // making a second one. Going from row 0 to row 1 puts its y at one cell size.
    ASSERT_TRUE(WaitUntil([&] { return cell->y() == matrix->cellSize(); }));
    EXPECT_FALSE(Popup()->isVisible());
    SetPreference("ioConfirmReassign", false);
    ASSERT_TRUE(WaitUntil([&] { return !matrix->warnReassign(); }));

    // A run to the right in patch mode spreads one source over three sockets, highlighted as mono.
    HoldPatchMode(true);
    // The finger ends in the middle of column 3, yet the expected run is three sockets, columns 0
    // to 2. The check on local[3] after the release holds the same limit.
    DragByTouch(QPoint(0, 2), QPoint(3, 2));
    ASSERT_TRUE(WaitUntil([&] { return matrix->HighlighterCount() == 3; }));
    for (QQuickItem* highlighter : matrix->Highlighters())
    {
        EXPECT_FALSE(highlighter->property("stereo").toBool());
        EXPECT_TRUE(highlighter->property("assign").toBool());
    }
    // The picture is taken while the finger is still down, as the highlighters belong to the
    // unfinished drag.
    ExpectDrawn("io-output-run.png");
    // Socket 0 moves from row 1 to row 2 here without a question, because ioConfirmReassign was
    // switched off before the drag.
    Release(QPoint(3, 2));
    ASSERT_TRUE(WaitUntil([&] {
        return matrix->CrosspointAssigned(row2, local[0]) && matrix->CrosspointAssigned(row2, local[1]) &&
               matrix->CrosspointAssigned(row2, local[2]);
    }));
    EXPECT_FALSE(local[3]->Assigned());
    HoldPatchMode(false);
    SetPreference("ioAssignMode", false);

    // The I/O page's USB request presses socket tab 5.
    ASSERT_TRUE(QMetaObject::invokeMethod(mPage, "selectUSBSubTab"));
    EXPECT_EQ(matrix->CurrentSocketTab(), 5);
    EXPECT_TRUE(matrix->ColumnHeaderRegion(cSocket::LOC_USB)->Active());
    // Changing the socket tab brings in other regions, so the picture waits until they are fully
    // opaque.
    ASSERT_TRUE(WaitRegionsSettled());
    ExpectDrawn("io-output-matrix.png");
}

// On this page columns are output sockets and rows are input sockets, so a tap ties an input
// straight to an output without a channel between them.
TEST_F(cIOMatrixPagesTest, TheTieLinePageTiesByTapAndAsksWithTheInputsName)
{
    auto* const matrix = ShowPage<cQuickTieLineMatrix>(2, "tieLinePatchingMatrixPage",
                                                       "QuickTieLineMatrix");
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(mPage->property("helpTag").toString(), QString("IO-TieLines"));
    for (const char* tab : {"tab_Local", "tab_Ulvrin", "tab_I/O Port 1", "tab_ZY"})
    {
        EXPECT_NE(Named(mPage, tab), nullptr) << tab;
    }
    UnpatchOutputs(cSocket::LOC_LOCAL);
    const QList<cSocket*> outputs = Sockets(cSocket::LOC_LOCAL, cSocket::Output);
    const QList<cSocket*> inputs = Sockets(cSocket::LOC_LOCAL, cSocket::Input);
    ASSERT_TRUE(outputs.size() >= 2 && inputs.size() >= 2);

    // Row headers two cells wide: the grid starts two cells right of the zoom area.
    const QQuickItem* const gridArea = matrix->parentItem();
    ASSERT_NE(gridArea, nullptr);
    // The grid's offset is measured after zooming while cellSize() is not, hence the factor. A
    // cell size of 40 and a zoom of 1.5 give 120.
    EXPECT_DOUBLE_EQ(gridArea->x(), 2 * matrix->cellSize() * mPage->property("zoomFactor").toDouble());

    // Column 1 and row 0 differ on purpose: if the two were swapped, output 0 would be tied to
    // input 1 and the wait below would fail.
    TapByMouse(1, 0);
    ASSERT_TRUE(WaitUntil([&] { return outputs[1]->GetTieLineSocket() == inputs[0]; }));
    cIOCell* const cell = matrix->CellOf(outputs[1]);
    ASSERT_TRUE(WaitUntil([&] { return cell->isVisible(); }));
    // The cell is found through the output, and socket2() is the input at the other end of the tie
    // line.
    EXPECT_EQ(cell->socket2(), inputs[0]);
    EXPECT_DOUBLE_EQ(cell->x(), matrix->cellSize());

    SetPreference("ioConfirmReassign", true);
    ASSERT_TRUE(WaitUntil([&] { return matrix->warnReassign(); }));
    // This is the same output one row further down. It already has a tie line to input 0, so the
    // page has to ask.
    TapByMouse(1, 1);
    ASSERT_TRUE(WaitUntil([&] { return Popup()->isVisible(); }));
    cIORow* const row1 = matrix->SocketRowHeaderRegion(cSocket::LOC_LOCAL)->RowFromRowNumber(1);
    ASSERT_NE(row1, nullptr);
    // Here the row appears by its name alone, without the short name and quotes used on the
    // outputs page.
    EXPECT_EQ(PopupText(), outputs[1]->GetName() + " is already assigned to " + outputs[1]->GetAssignmentsDescription() +
                               "!\nDo you want to reassign it to " + row1->name() + "?");
    ASSERT_TRUE(Reassign());
    ASSERT_TRUE(WaitUntil([&] { return outputs[1]->GetTieLineSocket() == inputs[1]; }));
    ASSERT_TRUE(WaitUntil([&] { return cell->y() == matrix->cellSize(); }));
    SetPreference("ioConfirmReassign", false);
    ExpectDrawn("io-tie-line-matrix.png");
}

// A second client of the engine serves as the witness: it sees whether a turn of a rotary reached
// the engine, and it changes the range itself to see whether the page follows.
TEST_F(cIOMatrixPagesTest, TheSoundCheckRangesRotariesTurnedByTouchMoveTheEnginesRangeAndShowAPeers)
{
    ASSERT_NE((ShowPage<cQuickVirtualSoundCheckMatrix>(3, "virtualSoundcheckPatchingMatrixPage",
                                                       "cQuickVirtualSoundCheckMatrix")),
              nullptr);
    char mapper[64];
    // The engine's object carries the stage box prefix in its name, so the name has to be put
    // together at run time.
    std::snprintf(mapper, sizeof(mapper), "%sChannel Mapper", cUIManagerHolder::GetStageBoxPrefix().c_str());
    constexpr UWORD kStart = 0x1002;
    constexpr UWORD kEnd = 0x1003;
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(mapper, {kStart, kEnd})) << peer.Dump();
    // Reads a 16-bit value with the high byte first: the bytes 0x01 and 0x2C give 300. Fewer than
    // two bytes give -1, which fails the checks for a value above 0. The casts to uchar keep bytes
    // from 0x80 upwards from turning negative.
    const auto word = [](const QByteArray& bytes) {
        return bytes.size() >= 2 ? int((uchar(bytes[0]) << 8) | uchar(bytes[1])) : -1;
    };
    // Each bound is named as the matrix's rows name the input channels.
    const auto channel = [](int number) { return QStringLiteral("Ip") + QString::number(number); };
    cVirtualSoundCheckRangeNetObject* const range = Holder()->GetVirtualSoundCheckRange();
    ASSERT_NE(range, nullptr);
    const struct
    {
        const char* mControl;
        UWORD mParameter;
        // The values are sent in the order of the table, and 9 and 100 leave the start below the
        // end.
        int mPeersValue;
    } controls[] = {{"Start", kStart, 9}, {"End", kEnd, 100}};
    for (const auto& control : controls)
    {
        QQuickItem* const dial = Named(mPage, QString(control.mControl) + " Rotary");
        QQuickItem* const value = Named(mPage, QString(control.mControl) + " Value");
        ASSERT_TRUE(dial != nullptr && value != nullptr) << control.mControl;
        ASSERT_TRUE(WaitUntil([&] { return dial->isEnabled() && dial->isVisible(); })) << control.mControl;
        // The turn is judged against this value, so it must be read before the first touch.
        const int before = word(peer.Last(mapper, control.mParameter));
        ASSERT_GT(before, 0) << control.mControl;
        EXPECT_TRUE(WaitUntil([&] { return value->property("text").toString() == channel(before); }))
            << control.mControl << ": " << value->property("text").toString().toStdString();

        // From the bottom of its travel round to the top right.
        const QPointF centre(dial->width() / 2, dial->height() / 2);
        // Scene y grows downwards, so minus x and plus y is the lower left. On a dial 90 wide and
        // high the finger goes from (15, 75) to (75, 15), through the centre.
        const QPoint from = dial->mapToScene(centre + QPointF(-dial->width() / 3, dial->height() / 3)).toPoint();
        const QPoint to = dial->mapToScene(centre + QPointF(dial->width() / 3, -dial->height() / 3)).toPoint();
        QWidget* const window = static_cast<QWidget*>(&Window());
        QTest::touchEvent(&Window(), mTouch).press(0, from, window);
        for (int step = 1; step <= 8; ++step)
        {
            // Multiplying before dividing keeps the rounding small, and step 8 lands exactly on
            // the end point.
            QTest::touchEvent(&Window(), mTouch).move(0, from + (to - from) * step / 8, window);
        }
        QTest::touchEvent(&Window(), mTouch).release(0, to, window);
        EXPECT_TRUE(WaitUntil([&] {
            // No exact result is expected, only a valid value that differs from the old one. The
            // page must show the same number as the peer received, which ties both ends together.
            const int now = word(peer.Last(mapper, control.mParameter));
            return now > 0 && now != before && value->property("text").toString() == channel(now);
        })) << control.mControl << ": the engine's value stays " << before << ", the page shows "
            << value->property("text").toString().toStdString();

        // The value is split the way word() reads it, high byte first: 100 is sent as 0x00, 0x64.
        peer.SendBytes(mapper, control.mParameter,
                       QByteArray(1, char(control.mPeersValue >> 8)).append(char(control.mPeersValue & 0xFF)));
        EXPECT_TRUE(WaitUntil([&] {
            return value->property("text").toString() == channel(control.mPeersValue);
        })) << control.mControl << ": " << value->property("text").toString().toStdString();
        // The text on the page and the screen's range object are checked separately, as either
        // could follow the peer without the other.
        EXPECT_TRUE(WaitUntil([&] {
            return control.mParameter == kStart ? range->GetStart() == control.mPeersValue
                                                : range->GetEnd() == control.mPeersValue;
        })) << control.mControl << ": the screen's range " << range->GetStart() << " to " << range->GetEnd();
    }
    ExpectDrawn("io-virtual-soundcheck-range.png");
}

// On this page a cell belongs to a row, that is an input channel, and not to a socket. A new patch
// therefore moves the cell sideways along its row.
TEST_F(cIOMatrixPagesTest, TheVirtualSoundCheckPageListsTheAssignmentsAPatchBreaks)
{
    auto* const matrix = ShowPage<cQuickVirtualSoundCheckMatrix>(3, "virtualSoundcheckPatchingMatrixPage",
                                                                 "cQuickVirtualSoundCheckMatrix");
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(mPage->property("helpTag").toString(), QString("IO-VirtualSoundcheck"));
    // No tab bars on this page.
    EXPECT_FALSE(Named(mPage, "socketTabs")->isVisible());
    EXPECT_FALSE(Named(mPage, "channelTabs")->isVisible());
    const QList<cSocket*> sockets = Sockets(cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Input);
    // The taps use columns 2 and 3, so at least four sockets are needed.
    ASSERT_GE(sockets.size(), 4);
    for (int input = 0; input < 2; ++input)
    {
        // The muted send point as source means no virtual input, as with the outputs. The wait
        // comes after both requests.
        Input(input)->SetVirtualInputSource(mPatching->GetMutedSendPoint(), mPatching->GetMutedSendPoint());
    }
    ASSERT_TRUE(WaitUntil([&] { return !Input(0)->HasVirtualInputAssigned() && !Input(1)->HasVirtualInputAssigned(); }));
    cIORow* row0 = nullptr;
    // The cells are keyed by row, so the row is found by the channel behind it and not by a
    // number. The taps below then expect this row at the top of the grid.
    for (auto entry = matrix->Cells().cbegin(); entry != matrix->Cells().cend(); ++entry)
    {
        if (entry.key()->raw() == Input(0))
        {
            row0 = entry.key();
        }
    }
    ASSERT_NE(row0, nullptr);

    TapByMouse(2, 0);
    ASSERT_TRUE(WaitUntil([&] { return Input(0)->GetVirtualInputSource() == sockets[2]->GetSendPoint(); }));
    ASSERT_TRUE(WaitUntil([&] { return matrix->CellOf(row0)->isVisible(); }));

    SetPreference("ioConfirmReassign", true);
    ASSERT_TRUE(WaitUntil([&] { return matrix->warnReassign(); }));
    // The row already has socket 2 as its source, so choosing socket 3 would replace that patch
    // and the page asks.
    TapByMouse(3, 0);
    ASSERT_TRUE(WaitUntil([&] { return Popup()->isVisible(); }));
    // The row's own patch; a line for the channel the socket feeds too, when it feeds one.
    QStringList lines{row0->ShortName() + QString::fromUtf8(" \u2194 ") + row0->AssignmentString()};
    // Whether socket 3 feeds a channel depends on the state the offline run left, so the expected
    // text has one line or two.
    if (sockets[3]->Assigned() && sockets[3]->GetChannel() != nullptr)
    {
        lines.append(sockets[3]->GetChannel()->ShortName() + QString::fromUtf8(" \u2194 ") + sockets[3]->GetName());
    }
    EXPECT_EQ(PopupText(), QString("This assignment will break the following existing assignments:\n%1\n\nDo you want "
                                   "to reassign?")
                               .arg(lines.join("\n")))
        << qPrintable(PopupText());
    ASSERT_TRUE(Reassign());
    ASSERT_TRUE(WaitUntil([&] { return Input(0)->GetVirtualInputSource() == sockets[3]->GetSendPoint(); }));
    // The cell that stood in column 2 must now be at three cell sizes, in the same row.
    ASSERT_TRUE(WaitUntil([&] { return matrix->CellOf(row0)->x() == 3 * matrix->cellSize(); }));
    SetPreference("ioConfirmReassign", false);
    ExpectDrawn("io-virtual-soundcheck-matrix.png");
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
