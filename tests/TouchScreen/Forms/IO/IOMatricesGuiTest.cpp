// The output, tie-line and virtual sound-check patch matrices on a real QML page in a real X server,
// over the holder's real socket, channel, FX-unit and PAFL models beside the in-process engine: every
// patch goes through the real patching model to the engine's channel mapper, and the cells move when
// the sockets (SocketAudioChanged) or the rows (AssignedChanged) hear its answer. Tabs, directions,
// crosspoint tests, stereo pairs, the confirmation lines, the scripted slots, the permission and the
// traces are driven on the same pages.
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Forms/IO/ChannelIORow.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixColumnHeaderRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRowHeaderRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixSocketRowHeaderRegion.h"
#include "TouchScreen/Forms/IO/QuickOutputMatrix.h"
#include "TouchScreen/Forms/IO/QuickTieLineMatrix.h"
#include "TouchScreen/Forms/IO/QuickVirtualSoundCheckMatrix.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/QmlPageView.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/TouchScreen/Forms/IO/IOFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace
{
constexpr double kCell = 40.0;

// The page: header surfaces, the matrix under test and a "confirmPopup" that records what it is
// asked. %1 is the matrix's QML type, %2 the popup's single-confirmation function.
const char* const kPage = R"(import QtQuick 2.12
import Trelon 1.0
Rectangle {
    width: 1600; height: 1000
    color: "#101010"
    Item { id: columns; objectName: "columnSurface"; x: 200; y: 0; width: 1400; height: 80 }
    Item { id: rows; objectName: "rowSurface"; x: 0; y: 80; width: 200; height: 920 }
    Item {
        x: 200; y: 80; width: 1400; height: 920
        clip: true
        %1 {
            id: matrix
            cellSize: 40
            columnHeaderSurface: columns
            rowHeaderSurface: rows
        }
    }
    Item {
        id: confirmPopup
        objectName: "confirmPopup"
        property int singles: 0
        property int multiples: 0
        property int cancels: 0
        property string text: ""
        property var row: null
        property var socket: null
        %2
        function showMultipleConfirmationMessage(message) { multiples += 1; text = message }
        function cancelConfirmation() { cancels += 1 }
    }
}
)";
const char* const kTwoArgumentPopup =
    "function showConfirmationMessage(channel, target) { singles += 1; row = channel; socket = target }";
const char* const kThreeArgumentPopup = "function showConfirmationMessage(message, channel, target) "
                                        "{ singles += 1; text = message; row = channel; socket = target }";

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

class cIOMatricesGuiTest : public cIOFixture
{
protected:
    void SetUp() override
    {
        cIOFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mSavedCellSize = cIOScreenCellSize::mIOScreenCellSize;
        cIOScreenCellSize::mIOScreenCellSize = int(kCell);
        {
            cSyscallMessagesPollLocker pollLock;
            mMode = new cQtIntegerSwitchDriver(nullptr, "IO Matrices Test Mode", 50, false);
        }
        mPatching = mHolder->GetAudioSendReceivePointManager();
        mProfiles = mHolder->GetUserProfileManager();
        ASSERT_NE(mPatching, nullptr);
        ASSERT_NE(mProfiles, nullptr);
        for (auto permission : {nPermissions::OUTPUT_INSERT_FX_ROUTING, nPermissions::VIRTUAL_SOUNDCHECK})
        {
            mProfiles->SetCurrentUserPermission(permission, true);
        }
    }
    void TearDown() override
    {
        mView.reset();
        Settle();
        if (mMode != nullptr)
        {
            cSyscallMessagesPollLocker pollLock;
            mMode->DestroyDriver();
            delete mMode;
        }
        cIOScreenCellSize::mIOScreenCellSize = mSavedCellSize;
        cIOFixture::TearDown();
    }

    // Shows the page with a matrix of the type and builds it as the real pages do once complete.
    template <class tMatrix>
    tMatrix* ShowMatrix(const char* type, const char* popup = kTwoArgumentPopup)
    {
        mView = std::make_unique<QQuickView>();
        mView->resize(1600, 1000);
        const QByteArray page = QString::fromLatin1(kPage).arg(QLatin1String(type), QLatin1String(popup)).toUtf8();
        EXPECT_TRUE(ShowQmlPage(*mView, mFolder, QStringLiteral("MatrixPage.qml"), page));
        auto* const matrix = mView->rootObject()->findChild<tMatrix*>();
        EXPECT_NE(matrix, nullptr);
        if (matrix != nullptr)
        {
            matrix->setVSModeDriver(mMode);
            matrix->updateChildren();
            EXPECT_TRUE(RegionsSettled(matrix));
        }
        return matrix;
    }

    QObject* Popup() const { return mView->rootObject()->findChild<QObject*>(QStringLiteral("confirmPopup")); }

    // The 300 ms fades have ended: no region is half shown.
    static bool RegionsSettled(const QQuickItem* matrix)
    {
        return WaitUntil([&] {
            for (QQuickItem* region : matrix->findChildren<QQuickItem*>())
            {
                if (region->inherits("cSubSurface") && region->isVisible() && region->opacity() < 1.0)
                {
                    return false;
                }
            }
            return true;
        });
    }

    // The point of the window at the middle of a cell of the matrix's grid.
    static QPoint At(const QQuickItem* matrix, double column, double row)
    {
        return matrix->mapToScene(QPointF((column + 0.5) * kCell, (row + 0.5) * kCell)).toPoint();
    }

    void TouchDown(const QQuickItem* matrix, double column, double row)
    {
        static QTouchDevice* const device = QTest::createTouchDevice();
        mTouch = device;
        QTest::touchEvent(mView.get(), mTouch).press(0, At(matrix, column, row), mView.get());
    }
    void TouchMove(const QQuickItem* matrix, double column, double row)
    {
        QTest::touchEvent(mView.get(), mTouch).move(0, At(matrix, column, row), mView.get());
    }
    void TouchUp(const QQuickItem* matrix, double column, double row)
    {
        QTest::touchEvent(mView.get(), mTouch).release(0, At(matrix, column, row), mView.get());
    }

    void SetConfirmReassign(bool on)
    {
        QObject* const preferences = mHolder->preferences();
        ASSERT_NE(preferences, nullptr);
        preferences->setProperty("ioConfirmReassign", on);
        ASSERT_TRUE(WaitUntil([&] { return preferences->property("ioConfirmReassign").toBool() == on; }));
    }

    QList<cSocket*> Outputs(cSocket::eSocketLocation location) const
    {
        return mSockets->SocketList(location, cSocket::Output);
    }

    cChannel* FirstChannel(const std::function<bool(const cChannel*)>& wanted) const
    {
        for (cChannel* channel : mChannels->GetAllChannels())
        {
            if (channel != nullptr && channel->IsValid() && wanted(channel))
            {
                return channel;
            }
        }
        return nullptr;
    }

    // The first mono mix output that can feed an output socket.
    cChannel* MonoMix() const
    {
        return FirstChannel([](const cChannel* c) {
            return c->isMixOutput() && !c->IsStereo() && !c->IsFXSend() &&
                   cIORow::GetOutputPatchSourceType(c->GetChannelStripType()) == PATCH_GROUP_MIX_OUT;
        });
    }

    // Unpatches the output sockets of the locations.
    void UnpatchOutputs(std::initializer_list<cSocket::eSocketLocation> locations)
    {
        for (cSocket::eSocketLocation location : locations)
        {
            for (cSocket* socket : Outputs(location))
            {
                cQuickOutputMatrix::SetOutputSource(socket, mPatching->GetMutedSendPoint());
            }
        }
        for (cSocket::eSocketLocation location : locations)
        {
            for (cSocket* socket : Outputs(location))
            {
                ASSERT_TRUE(WaitUntil([&] { return !socket->Assigned(); })) << qPrintable(socket->GetName());
            }
        }
    }

    int mSavedCellSize = 80;
    cQtIntegerSwitchDriver* mMode = nullptr;
    cAudioSendReceivePointManager* mPatching = nullptr;
    cUIUserProfileManager* mProfiles = nullptr;
    QTemporaryDir mFolder;
    std::unique_ptr<QQuickView> mView;
    QTouchDevice* mTouch = nullptr;
};

QStringList TabNames(const cQuickMatrix::tTabModel* model)
{
    QStringList names;
    for (int tab = 0; tab < model->count(); ++tab)
    {
        EXPECT_EQ(model->at(tab)->tabId(), tab);
        names.append(model->at(tab)->name());
    }
    return names;
}

// The direction of a drag of (rows, columns) cells from its start, for each matrix's table.
struct sDrag
{
    int mRows;
    int mColumns;
    cQuickMatrix::eDragDirection mDirection;
};

// ---------------------------------------------------------------- output matrix

TEST_F(cIOMatricesGuiTest, OutputCellsFollowEachSocketsSourceThroughTheEngine)
{
    auto* const matrix = ShowMatrix<cQuickOutputMatrix>("OutputMatrix");
    ASSERT_NE(matrix, nullptr);
    UnpatchOutputs({cSocket::LOC_LOCAL});
    EXPECT_EQ(matrix->type(), OUTPUT_PATCHING_MATRIX);
    EXPECT_EQ(matrix->objectName(), QString("QuickOutputMatrix"));
    EXPECT_EQ(matrix->Permission(), nPermissions::OUTPUT_INSERT_FX_ROUTING);
    EXPECT_EQ(TabNames(matrix->channelTabModel()), (QStringList{"Mix Out", "Ip Direct Out", "Rack FX", "PAFL"}));
    EXPECT_EQ(TabNames(matrix->socketTabModel()),
              (QStringList{"Local", "Ulvrin", "ZY", "I/O Port 1", "I/O Port 2", "USB"}));

    // One cell for every output socket of every tab, patched or not, at the socket's column.
    int sockets = 0;
    for (cSocket::eSocketLocation location : matrix->SocketTabs())
    {
        const QList<cSocket*> outputs = Outputs(location);
        for (int k = 0; k < outputs.size(); ++k)
        {
            cIOCell* const cell = matrix->CellOf(outputs[k]);
            ASSERT_NE(cell, nullptr) << qPrintable(outputs[k]->GetName());
            EXPECT_DOUBLE_EQ(cell->x(), k * kCell);
        }
        sockets += outputs.size();
    }
    EXPECT_EQ(matrix->Cells().size(), sockets);
    const QList<cSocket*> local = Outputs(cSocket::LOC_LOCAL);
    ASSERT_GE(local.size(), 4);
    EXPECT_FALSE(matrix->CellOf(local[0])->isVisible());

    // The main mix onto the first local output by number: the cell moves to the main's row.
    const cPatchingMatrixRowHeaderRegion* const mixOut = matrix->RowHeaderRegion(PATCH_GROUP_MIX_OUT);
    ASSERT_NE(mixOut, nullptr);
    cChannel* const main = MonoMix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(matrix->AssignForSquish(uint(main->GetChannelStripType()), main->GetKey().mChannelStripTypeNumber,
                                        cSocket::LOC_LOCAL, 0, true));
    cIOCell* const first = matrix->CellOf(local[0]);
    cIORow* const mainRow = mixOut->RowFromData(main);
    ASSERT_NE(mainRow, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return first->isVisible() && matrix->lookupSocketAssignment(local[0]) == mainRow; }));
    EXPECT_DOUBLE_EQ(first->y(), mixOut->RowNumberFromRow(mainRow) * kCell);
    EXPECT_EQ(first->parentItem(), matrix->CellRegion(cSocket::LOC_LOCAL, PATCH_GROUP_MIX_OUT));
    EXPECT_EQ(first->socket(), local[0]);
    EXPECT_TRUE(matrix->CrosspointAssigned(mainRow, local[0]));
    EXPECT_EQ(matrix->lookupRowAssignment(mainRow), nullptr);
    EXPECT_EQ(matrix->lookupChannelAssignment(main), nullptr);

    // Another source moves the same cell: no second cell for the socket.
    cChannel* const rightLeg =
        FirstChannel([](const cChannel* c) { return c->isMixOutput() && c->IsStereo() && !c->LeftHandSide() && !c->IsFXSend(); });
    ASSERT_NE(rightLeg, nullptr);
    cIORow* const rightRow = mixOut->RowFromData(rightLeg);
    ASSERT_NE(rightRow, nullptr);
    matrix->assign(rightRow, local[0], true);
    ASSERT_TRUE(WaitUntil([&] { return matrix->lookupSocketAssignment(local[0]) == rightRow; }));
    // A socket fed by a stereo mix's right leg shows on the right leg's row.
    EXPECT_DOUBLE_EQ(first->y(), mixOut->RowNumberFromRow(rightRow) * kCell);
    EXPECT_NE(mixOut->RowNumberFromRow(rightRow), mixOut->RowNumberFromRow(mixOut->RowFromData(rightLeg->GetPairedChannel())));
    EXPECT_EQ(matrix->CellOf(local[0]), first);
    EXPECT_FALSE(matrix->CrosspointAssigned(mainRow, local[0]));

    // Unpatching gives the socket the no-source point; the cell goes when the socket says so.
    matrix->assign(rightRow, local[0], false);
    ASSERT_TRUE(WaitUntil([&] { return !local[0]->Assigned() && !first->isVisible(); }));
    EXPECT_EQ(first->parentItem(), matrix);

    // Output 1 of the rack FX unit with index 3 shows on Rack FX row 7.
    const cPatchingMatrixRowHeaderRegion* const rack = matrix->RowHeaderRegion(PATCH_GROUP_RACK_FX);
    ASSERT_NE(rack, nullptr);
    ASSERT_EQ(rack->RowCount(), 24);
    // The rack's units claim their outputs as the patching model's parents, as a loaded rack does.
    cFXUnit* const unit = qobject_cast<cFXUnit*>(rack->RowFromRowNumber(7)->raw());
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->GetIndex(), 3);
    unit->ClaimChildSource(25, 6, mPatching, false);
    unit->ClaimChildSource(25, 7, mPatching, false);
    ASSERT_TRUE(matrix->AssignRackFXForSquish(7, cSocket::LOC_LOCAL, 1, true));
    cIOCell* const second = matrix->CellOf(local[1]);
    ASSERT_TRUE(WaitUntil([&] { return second->parentItem() == matrix->CellRegion(cSocket::LOC_LOCAL, PATCH_GROUP_RACK_FX); }))
        << local[1]->GetAudioPointParentType() << " " << (local[1]->GetFXUnit() != nullptr) << " "
        << qPrintable(local[1]->GetAssignmentsDescription()) << " "
        << (local[1]->GetReceivePoint()->GetSendPoint() != nullptr ? int(local[1]->GetReceivePoint()->GetSendPoint()->GetSource().mSourceType) : -1)
        << " " << (mPatching->GetSendPoint(25, 7) != nullptr);
    EXPECT_DOUBLE_EQ(second->y(), 7 * kCell);
    EXPECT_EQ(matrix->lookupSocketAssignment(local[1]), rack->RowFromRowNumber(7));
    EXPECT_TRUE(matrix->CrosspointAssigned(rack->RowFromRowNumber(7), local[1]));
    EXPECT_FALSE(matrix->CrosspointAssigned(rack->RowFromRowNumber(6), local[1]));
    EXPECT_FALSE(matrix->CrosspointAssigned(mainRow, local[1]));

    // A PAFL bus with its tab inactive: the cell lies in the hidden PAFL region and shows as soon as
    // the tab is, without a rebuild.
    ASSERT_TRUE(matrix->AssignPAFLOutForSquish(0, cSocket::LOC_LOCAL, 2, true));
    cIOCell* const third = matrix->CellOf(local[2]);
    cPatchingMatrixRegion* const pafl = matrix->CellRegion(cSocket::LOC_LOCAL, PATCH_GROUP_PAFL_OUT);
    ASSERT_TRUE(WaitUntil([&] { return third->parentItem() == pafl; }));
    EXPECT_FALSE(pafl->isVisible());
    EXPECT_FALSE(third->isVisible());
    matrix->channelTypeTabActivated(3, true);
    ASSERT_TRUE(RegionsSettled(matrix));
    EXPECT_TRUE(third->isVisible());
    EXPECT_TRUE(third->isVisible() && pafl->isVisible());
    EXPECT_EQ(matrix->CurrentChannelTab(), 3);

    // A socket fed by an FX send has no row here: the trace names the socket and the channel's type.
    cChannel* const fxSend = FirstChannel([](const cChannel* c) { return c->IsFXSend() && c->LeftHandSide(); });
    ASSERT_NE(fxSend, nullptr);
    {
        cTraceCapture traces;
        cAudioSendPoint* fxOutput = nullptr;
        for (cAudioSendPoint* point : fxSend->GetClaimedSendPoints())
        {
            if (point != nullptr && point->GetSource().mSourceType == SOURCE_FX_SEND && fxOutput == nullptr)
            {
                fxOutput = point;
            }
        }
        ASSERT_NE(fxOutput, nullptr);
        ASSERT_TRUE(cQuickOutputMatrix::SetOutputSource(local[3], fxOutput));
        ASSERT_TRUE(WaitUntil([&] { return local[3]->GetChannel() == fxSend; }));
        Settle();
        const std::string expected = "lookupSocketAssignment failed for " + local[3]->GetName().toStdString() +
                                     ", assignment was: " + fxSend->GetChannelTypeShortName().toStdString();
        EXPECT_GE(traces.mLog.Count(expected), 1U) << expected;
        EXPECT_FALSE(matrix->CellOf(local[3])->isVisible());
    }

    // A mixer configuration change rebuilds the cells from the pool and finds the patches again.
    const int pooled = matrix->FreeCellCount();
    matrix->mixerConfigurationChanged();
    EXPECT_EQ(matrix->Cells().size(), sockets);
    EXPECT_EQ(matrix->FreeCellCount(), pooled);
    EXPECT_EQ(matrix->CellOf(local[1])->parentItem(), matrix->CellRegion(cSocket::LOC_LOCAL, PATCH_GROUP_RACK_FX));

    QImage shot = mView->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(nImageContent::DistinctColours(shot.convertToFormat(QImage::Format_RGB32)), 4);
}

TEST_F(cIOMatricesGuiTest, OutputDirectionsScriptedSlotsAndConfirmationLines)
{
    auto* const matrix = ShowMatrix<cQuickOutputMatrix>("OutputMatrix");
    ASSERT_NE(matrix, nullptr);
    UnpatchOutputs({cSocket::LOC_LOCAL});

    // Never straight up or down: one source over a run of sockets, or consecutive sources diagonally.
    for (const sDrag& drag : {sDrag{1, 0, cQuickMatrix::DOWN_LEFT}, sDrag{0, 1, cQuickMatrix::RIGHT},
                              sDrag{-1, 0, cQuickMatrix::UP_RIGHT}, sDrag{0, -1, cQuickMatrix::LEFT},
                              sDrag{1, 1, cQuickMatrix::DOWN_RIGHT}, sDrag{1, -1, cQuickMatrix::DOWN_LEFT},
                              sDrag{-1, -1, cQuickMatrix::UP_LEFT}, sDrag{-1, 1, cQuickMatrix::UP_RIGHT},
                              sDrag{10, 24, cQuickMatrix::DOWN_RIGHT}, sDrag{10, 25, cQuickMatrix::RIGHT}})
    {
        EXPECT_EQ(matrix->GetDirectionFromEndPoints(0, 0, drag.mRows, drag.mColumns), drag.mDirection)
            << drag.mRows << "," << drag.mColumns;
    }
    EXPECT_TRUE(matrix->ConstructDiagonal(0, 0, 5, 0).isEmpty() ||
                matrix->GetDirectionFromEndPoints(0, 0, 5, 0) != cQuickMatrix::DOWN);
    // Right along one row: columns 0, 1 and 2, never the current cell.
    EXPECT_EQ(matrix->ConstructDiagonal(0, 0, 0, 3), (QList<cQuickMatrix::tCrosspoint>{{0, 0}, {0, 1}, {0, 2}}));

    // The scripted slots refuse every argument out of range and patch nothing then.
    const int localOutputs = Outputs(cSocket::LOC_LOCAL).size();
    const cChannel* const mix = MonoMix();
    ASSERT_NE(mix, nullptr);
    const uint mixType = uint(mix->GetChannelStripType());
    const uint mixNumber = mix->GetKey().mChannelStripTypeNumber;
    struct sRefused
    {
        const char* mWhat;
        std::function<bool()> mCall;
    };
    const sRefused refused[] = {
        {"input 96", [&] { return matrix->AssignForSquish(INPUT_CHANNEL, 96, cSocket::LOC_LOCAL, 0, true); }},
        {"no type", [&] { return matrix->AssignForSquish(NO_CHANNEL, 0, cSocket::LOC_LOCAL, 0, true); }},
        {"FX send", [&] { return matrix->AssignForSquish(MONO_FX_SEND_CHANNEL, 0, cSocket::LOC_LOCAL, 0, true); }},
        {"FX return", [&] { return matrix->AssignForSquish(FX_RETURN_CHANNEL, 0, cSocket::LOC_LOCAL, 0, true); }},
        {"DCA", [&] { return matrix->AssignForSquish(DCA_CHANNEL, 0, cSocket::LOC_LOCAL, 0, true); }},
        {"MIDI", [&] { return matrix->AssignForSquish(MIDI_CHANNEL, 0, cSocket::LOC_LOCAL, 0, true); }},
        {"missing group", [&] { return matrix->AssignForSquish(MONO_GROUP_CHANNEL, 200, cSocket::LOC_LOCAL, 0, true); }},
        {"index = count", [&] { return matrix->AssignForSquish(mixType, mixNumber, cSocket::LOC_LOCAL, uint(localOutputs), true); }},
        {"bad location", [&] { return matrix->AssignForSquish(mixType, mixNumber, 99, 0, true); }},
        {"PAFL 2", [&] { return matrix->AssignPAFLOutForSquish(2, cSocket::LOC_LOCAL, 0, true); }},
        {"rack FX 32", [&] { return matrix->AssignRackFXForSquish(32, cSocket::LOC_LOCAL, 0, true); }},
        {"rack FX index", [&] { return matrix->AssignRackFXForSquish(0, cSocket::LOC_LOCAL, uint(localOutputs), true); }},
    };
    for (const sRefused& call : refused)
    {
        EXPECT_FALSE(call.mCall()) << call.mWhat;
    }
    Settle();
    for (cSocket* socket : Outputs(cSocket::LOC_LOCAL))
    {
        EXPECT_FALSE(socket->Assigned()) << qPrintable(socket->GetName());
    }
    // The input's direct output by number, then unpatched by number.
    ASSERT_TRUE(matrix->AssignForSquish(INPUT_CHANNEL, 0, cSocket::LOC_LOCAL, 0, true));
    cSocket* const socket = Outputs(cSocket::LOC_LOCAL).at(0);
    ASSERT_TRUE(WaitUntil([&] { return socket->GetChannel() == Input(0); }));
    EXPECT_EQ(matrix->lookupSocketAssignment(socket)->Grouping(), PATCH_GROUP_INPUT_DIRECT_OUT);
    ASSERT_TRUE(matrix->AssignForSquish(INPUT_CHANNEL, 0, cSocket::LOC_LOCAL, 0, false));
    ASSERT_TRUE(WaitUntil([&] { return !socket->Assigned(); }));

    // With ioConfirmReassign, a tap on a socket that has a source asks first, a free one patches at once.
    SetConfirmReassign(true);
    QObject* const popup = Popup();
    ASSERT_NE(popup, nullptr);
    cIORow* const row0 = matrix->RowHeaderRegion(PATCH_GROUP_MIX_OUT)->RowFromRowNumber(0);
    cIORow* const row1 = matrix->RowHeaderRegion(PATCH_GROUP_MIX_OUT)->RowFromRowNumber(1);
    ASSERT_TRUE(row0 != nullptr && row1 != nullptr);
    matrix->requestAssign(row0, socket, true);
    ASSERT_TRUE(WaitUntil([&] { return matrix->CrosspointAssigned(row0, socket); }));
    EXPECT_EQ(popup->property("singles").toInt(), 0);
    matrix->requestAssign(row1, socket, true);
    EXPECT_EQ(popup->property("singles").toInt(), 1);
    EXPECT_EQ(popup->property("row").value<QObject*>(), row1);
    Settle();
    EXPECT_TRUE(matrix->CrosspointAssigned(row0, socket));

    // A run over used sockets lists each of them; the pairs wait for the answer, and go with the
    // permission.
    cSocket* const next = Outputs(cSocket::LOC_LOCAL).at(1);
    matrix->assign(row1, next, true);
    ASSERT_TRUE(WaitUntil([&] { return matrix->CrosspointAssigned(row1, next); }));
    matrix->setDragAssignActive(true);
    TouchDown(matrix, 0, 2);
    TouchMove(matrix, 1, 2);
    TouchMove(matrix, 2, 2);
    TouchMove(matrix, 3, 2);
    ASSERT_TRUE(WaitUntil([&] { return matrix->Crosspoints().size() == 3; }));
    EXPECT_EQ(matrix->HighlighterCount(), 3);
    TouchUp(matrix, 3, 2);
    ASSERT_TRUE(WaitUntil([&] { return popup->property("multiples").toInt() == 1; }));
    const QString text = popup->property("text").toString();
    EXPECT_TRUE(text.startsWith("Some of these channels are already assigned to something.\nDo you want to reassign "
                                "them?\nExisting Assignments:\n"))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(socket->GetName() + " is assigned to " + socket->GetAssignmentsDescription())) << qPrintable(text);
    EXPECT_TRUE(text.contains(next->GetName() + " is assigned to ")) << qPrintable(text);
    EXPECT_EQ(matrix->PendingAssignments().size(), 3);
    const int cancels = popup->property("cancels").toInt();
    mProfiles->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, false);
    EXPECT_FALSE(matrix->havePermission());
    EXPECT_TRUE(matrix->PendingAssignments().isEmpty());
    EXPECT_EQ(popup->property("cancels").toInt(), cancels + 1);
    {
        cTraceCapture traces;
        matrix->assignMultiple();
        matrix->assign(row0, Outputs(cSocket::LOC_LOCAL).at(3), true);
        EXPECT_FALSE(matrix->AssignForSquish(INPUT_CHANNEL, 0, cSocket::LOC_LOCAL, 3, true));
        EXPECT_FALSE(matrix->AssignPAFLOutForSquish(0, cSocket::LOC_LOCAL, 3, true));
        EXPECT_FALSE(matrix->AssignRackFXForSquish(0, cSocket::LOC_LOCAL, 3, true));
        EXPECT_GE(traces.mLog.Count("refused, the user may not patch in this matrix"), 5U);
    }
    Settle();
    EXPECT_FALSE(Outputs(cSocket::LOC_LOCAL).at(3)->Assigned());
    EXPECT_TRUE(matrix->CrosspointAssigned(row0, socket));
    mProfiles->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, true);
    EXPECT_TRUE(matrix->havePermission());
    SetConfirmReassign(false);
}

// ---------------------------------------------------------------- tie-line matrix

TEST_F(cIOMatricesGuiTest, TieLineCellsSitOnTheFeedingInputSocketsRow)
{
    auto* const matrix = ShowMatrix<cQuickTieLineMatrix>("TieLineMatrix");
    ASSERT_NE(matrix, nullptr);
    UnpatchOutputs({cSocket::LOC_LOCAL});
    EXPECT_EQ(matrix->type(), TIE_LINE_PATCHING_MATRIX);
    EXPECT_EQ(matrix->objectName(), QString("QuickTieLineMatrix"));
    EXPECT_EQ(TabNames(matrix->channelTabModel()), (QStringList{"Local", "Ulvrin", "I/O Port 1", "I/O Port 2", "USB"}));
    EXPECT_EQ(TabNames(matrix->socketTabModel()),
              (QStringList{"Local", "Ulvrin", "ZY", "I/O Port 1", "I/O Port 2", "USB"}));
    EXPECT_EQ(matrix->channelTypesData(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(matrix->ChannelTabs().isEmpty());
    // Only the first tab of each bar is active; the grid is the one region wide and high.
    const cPatchingMatrixSocketRowHeaderRegion* const localRows = matrix->SocketRowHeaderRegion(cSocket::LOC_LOCAL);
    ASSERT_NE(localRows, nullptr);
    EXPECT_TRUE(localRows->Active());
    EXPECT_FALSE(matrix->SocketRowHeaderRegion(cSocket::LOC_PZ)->Active());
    EXPECT_DOUBLE_EQ(matrix->width(), matrix->ColumnHeaderRegion(cSocket::LOC_LOCAL)->width());
    EXPECT_DOUBLE_EQ(matrix->height(), localRows->height());
    EXPECT_TRUE(matrix->TieLineRegion(cSocket::LOC_LOCAL, cSocket::LOC_LOCAL)->isVisible());

    // Input socket 5 of a row location onto output position 2 of "Local": the cell sits in
    // [input location][Local] at row 5, column 2, carrying both sockets.
    const cSocket::eSocketLocation rowLocation =
        mSockets->SocketList(cSocket::LOC_IO_PORT_1, cSocket::Input).size() > 5 ? cSocket::LOC_IO_PORT_1
                                                                               : cSocket::LOC_LOCAL;
    const QList<cSocket*> inputs = mSockets->SocketList(rowLocation, cSocket::Input);
    ASSERT_GT(inputs.size(), 5);
    const QList<cSocket*> local = Outputs(cSocket::LOC_LOCAL);
    ASSERT_GT(local.size(), 3);
    ASSERT_TRUE(matrix->AssignForSquish(rowLocation, 5, cSocket::LOC_LOCAL, 2, true));
    cIOCell* const cell = matrix->CellOf(local[2]);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return cell->parentItem() == matrix->TieLineRegion(rowLocation, cSocket::LOC_LOCAL); }));
    EXPECT_DOUBLE_EQ(cell->x(), 2 * kCell);
    EXPECT_DOUBLE_EQ(cell->y(), 5 * kCell);
    EXPECT_EQ(cell->socket(), local[2]);
    EXPECT_EQ(cell->socket2(), inputs[5]);
    cIORow* const row = matrix->lookupSocketAssignment(local[2]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->raw(), inputs[5]);
    EXPECT_TRUE(matrix->CrosspointAssigned(row, local[2]));
    EXPECT_FALSE(matrix->CrosspointAssigned(row, local[1]));
    EXPECT_EQ(matrix->lookupRowAssignment(row), nullptr);

    // Index mapping over the visible row tab: row r of the "Local" tab is its input socket r.
    if (rowLocation == cSocket::LOC_LOCAL)
    {
        EXPECT_EQ(matrix->RowToChannel(5), row);
    }
    EXPECT_EQ(matrix->RowToChannel(-1), nullptr);
    EXPECT_EQ(matrix->RowToChannel(localRows->RowCount()), nullptr);

    // A mixer configuration change leaves the tie-line cells as they are.
    matrix->mixerConfigurationChanged();
    EXPECT_EQ(matrix->CellOf(local[2]), cell);
    EXPECT_EQ(cell->parentItem(), matrix->TieLineRegion(rowLocation, cSocket::LOC_LOCAL));

    // Patching a channel onto that output hides its tie-line cell.
    ASSERT_TRUE(cQuickOutputMatrix::SetOutputSource(local[2], mPatching->GetSendPoint(4, 0)));
    ASSERT_TRUE(WaitUntil([&] { return !cell->isVisible(); }));
    EXPECT_EQ(cell->parentItem(), matrix);
    EXPECT_EQ(matrix->lookupSocketAssignment(local[2]), nullptr);

    // An index equal to a list's count patches nothing.
    EXPECT_FALSE(matrix->AssignForSquish(rowLocation, uint(inputs.size()), cSocket::LOC_LOCAL, 0, true));
    EXPECT_FALSE(matrix->AssignForSquish(rowLocation, 0, cSocket::LOC_LOCAL, uint(local.size()), true));
    // Unassigning by number gives the output the no-source point.
    ASSERT_TRUE(matrix->AssignForSquish(rowLocation, 1, cSocket::LOC_LOCAL, 3, true));
    ASSERT_TRUE(WaitUntil([&] { return local[3]->TieLineAssigned(); }));
    ASSERT_TRUE(matrix->AssignForSquish(rowLocation, 1, cSocket::LOC_LOCAL, 3, false));
    ASSERT_TRUE(WaitUntil([&] { return !local[3]->Assigned() && !matrix->CellOf(local[3])->isVisible(); }));

    // The output matrix's direction table.
    for (const sDrag& drag : {sDrag{1, 0, cQuickMatrix::DOWN_LEFT}, sDrag{0, 1, cQuickMatrix::RIGHT},
                              sDrag{-1, 0, cQuickMatrix::UP_RIGHT}, sDrag{1, 1, cQuickMatrix::DOWN_RIGHT}})
    {
        EXPECT_EQ(matrix->GetDirectionFromEndPoints(0, 0, drag.mRows, drag.mColumns), drag.mDirection);
    }

    // A row tab pressed during a drag leaves it running; a column tab cancels it.
    TouchDown(matrix, 0, 0);
    TouchMove(matrix, 1, 1);
    TouchMove(matrix, 2, 2);
    ASSERT_TRUE(WaitUntil([&] { return !matrix->Crosspoints().isEmpty(); }));
    matrix->channelTypeTabActivated(0, true);
    EXPECT_FALSE(matrix->Crosspoints().isEmpty());
    matrix->socketLocationTabActivated(0, true);
    EXPECT_TRUE(matrix->Crosspoints().isEmpty());
    // The finger that stays down would resume the run: lifted while the matrix takes no touches.
    matrix->setMayAssign(false);
    TouchUp(matrix, 2, 2);
    matrix->setMayAssign(true);
    Settle();
    EXPECT_FALSE(local[0]->Assigned());

    // Radio mode: two row tabs side by side outside it, in tab order; turning it on keeps the first.
    matrix->setRadioMode(false);
    matrix->channelTypeTabActivated(2, true);
    ASSERT_TRUE(RegionsSettled(matrix));
    EXPECT_DOUBLE_EQ(matrix->SocketRowHeaderRegion(cSocket::LOC_IO_PORT_1)->y(), localRows->height());
    EXPECT_DOUBLE_EQ(matrix->height(), localRows->height() + matrix->SocketRowHeaderRegion(cSocket::LOC_IO_PORT_1)->height());
    EXPECT_TRUE(matrix->SocketRowHeaderRegion(cSocket::LOC_IO_PORT_1)->alternateColour());
    matrix->setRadioMode(true);
    EXPECT_TRUE(localRows->Active());
    EXPECT_FALSE(matrix->SocketRowHeaderRegion(cSocket::LOC_IO_PORT_1)->Active());
    // With no row tab active, radio mode makes tab 0 current without activating it.
    matrix->channelTypeTabActivated(3, true);
    EXPECT_EQ(matrix->CurrentChannelTab(), 3);
    EXPECT_FALSE(localRows->Active());
    matrix->setRadioMode(false);
    matrix->channelTypeTabActivated(3, false);
    matrix->setRadioMode(true);
    EXPECT_EQ(matrix->CurrentChannelTab(), 0);
    EXPECT_FALSE(localRows->Active());

    // Without the permission nothing is patched.
    mProfiles->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, false);
    {
        cTraceCapture traces;
        EXPECT_FALSE(matrix->AssignForSquish(rowLocation, 0, cSocket::LOC_LOCAL, 0, true));
        matrix->assign(row, local[0], true);
        EXPECT_EQ(traces.mLog.Count("refused, the user may not patch in this matrix"), 2U);
    }
    Settle();
    EXPECT_FALSE(local[0]->Assigned()) << local[0]->GetAudioPointParentType() << " "
                                       << qPrintable(local[0]->GetAssignmentsDescription());
    mProfiles->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, true);
}

// ---------------------------------------------------------------- virtual sound-check matrix

class cIOVirtualSoundCheckTest : public cIOMatricesGuiTest
{
protected:
    void SetUp() override
    {
        cIOMatricesGuiTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mVirtual = mSockets->SocketList(cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Input);
        ASSERT_GE(mVirtual.size(), 8);
        for (int input = 0; input < 8; ++input)
        {
            Input(input)->SetVirtualInputSource(mPatching->GetMutedSendPoint(), mPatching->GetMutedSendPoint());
        }
        ASSERT_TRUE(WaitUntil([&] { return !Input(0)->HasVirtualInputAssigned() && !Input(7)->HasVirtualInputAssigned(); }));
    }

    bool VirtualTo(int input, int socket) const
    {
        return Input(input)->GetVirtualInputSource() == mVirtual[socket]->GetSendPoint();
    }

    cIORow* RowOf(const cQuickVirtualSoundCheckMatrix* matrix, const cChannel* channel) const
    {
        for (auto entry = matrix->Cells().cbegin(); entry != matrix->Cells().cend(); ++entry)
        {
            if (entry.key()->raw() == channel)
            {
                return entry.key();
            }
        }
        return nullptr;
    }

    QList<cSocket*> mVirtual;
};

TEST_F(cIOVirtualSoundCheckTest, VirtualInputsMoveOneSocketAtATimeAndTheCellsFollow)
{
    PairInputs({0});
    auto* const matrix = ShowMatrix<cQuickVirtualSoundCheckMatrix>("VirtualSoundCheckMatrix", kThreeArgumentPopup);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->type(), VIRTUAL_SOUNDCHECK_PATCHING_MATRIX);
    EXPECT_EQ(matrix->objectName(), QString("cQuickVirtualSoundCheckMatrix"));
    EXPECT_EQ(matrix->Permission(), nPermissions::VIRTUAL_SOUNDCHECK);
    EXPECT_EQ(TabNames(matrix->channelTabModel()), QStringList{"Input Channels"});
    EXPECT_EQ(TabNames(matrix->socketTabModel()), QStringList{"Virtual SoundCheck"});
    ASSERT_TRUE(Input(0)->IsStereo());
    // One row per channel: the stereo pair's right leg has none.
    EXPECT_NE(RowOf(matrix, Input(0)), nullptr);
    EXPECT_EQ(RowOf(matrix, Input(1)), nullptr);
    cIORow* const stereo = RowOf(matrix, Input(0));
    cIORow* const mono = RowOf(matrix, Input(4));
    cIORow* const other = RowOf(matrix, Input(5));
    ASSERT_TRUE(stereo != nullptr && mono != nullptr && other != nullptr);

    // The stereo pair onto the right socket of a pair patches from the pair's left socket; the cell
    // is two cells wide and starts at the left socket's column.
    ASSERT_TRUE(mVirtual[3]->GetNumber() & 1U);
    matrix->assign(stereo, mVirtual[3], true);
    ASSERT_TRUE(WaitUntil([&] { return VirtualTo(0, 2); }));
    cIOCell* const stereoCell = matrix->CellOf(stereo);
    ASSERT_TRUE(WaitUntil([&] { return stereoCell->isVisible(); }));
    EXPECT_DOUBLE_EQ(stereoCell->x(), 2 * kCell);
    EXPECT_DOUBLE_EQ(stereoCell->width(), 2 * kCell);
    EXPECT_DOUBLE_EQ(stereoCell->y(), 0.0);
    EXPECT_EQ(stereoCell->parentItem(), matrix->CellRegion(cSocket::LOC_VIRTUAL_SOUND_CHECK, PATCH_GROUP_INPUT_CHANNELS));
    EXPECT_EQ(matrix->lookupChannelAssignment(Input(0)), mVirtual[2]);
    EXPECT_EQ(matrix->lookupRowAssignment(stereo), mVirtual[2]);
    EXPECT_TRUE(matrix->lookupAssignmentString(Input(0)).startsWith("Left: " + mVirtual[2]->GetSendPoint()->GetDescription() + "\nRight: "));

    // A socket given to a channel while it feeds another's virtual input moves: the other loses it.
    matrix->assign(mono, mVirtual[6], true);
    ASSERT_TRUE(WaitUntil([&] { return VirtualTo(4, 6) && matrix->CellOf(mono)->isVisible(); }));
    EXPECT_EQ(matrix->lookupAssignmentString(Input(4)), mVirtual[6]->GetSendPoint()->GetDescription());
    EXPECT_DOUBLE_EQ(matrix->CellOf(mono)->width(), kCell);
    matrix->assign(other, mVirtual[6], true);
    ASSERT_TRUE(WaitUntil([&] { return VirtualTo(5, 6) && !Input(4)->HasVirtualInputAssigned(); }));
    ASSERT_TRUE(WaitUntil([&] { return !matrix->CellOf(mono)->isVisible() && matrix->CellOf(other)->isVisible(); }));
    EXPECT_EQ(matrix->CellOf(mono)->parentItem(), matrix);

    // Pressing an assigned crosspoint again unassigns it.
    matrix->requestAssign(other, mVirtual[6], !matrix->CrosspointAssigned(other, mVirtual[6]));
    ASSERT_TRUE(WaitUntil([&] { return !Input(5)->HasVirtualInputAssigned() && !matrix->CellOf(other)->isVisible(); }));
    EXPECT_EQ(matrix->lookupAssignmentString(Input(5)), QString());

    // Scripted: by matrix row and column; out of range gives false.
    ASSERT_TRUE(matrix->AssignForSquish(5, 7, true));
    ASSERT_TRUE(WaitUntil([&] { return VirtualTo(6, 7); }));
    EXPECT_FALSE(matrix->AssignForSquish(uint(matrix->Cells().size()), 0, true));
    EXPECT_FALSE(matrix->AssignForSquish(0, uint(mVirtual.size()), true));
    EXPECT_FALSE(matrix->AssignForSquish(0xFFFFFFFFU, 0, true));

    // Only diagonals.
    // Straight left lands just inside -4 with the gesture's value of pi: down and left.
    for (const sDrag& drag : {sDrag{0, 1, cQuickMatrix::DOWN_RIGHT}, sDrag{1, 0, cQuickMatrix::DOWN_LEFT},
                              sDrag{-1, 0, cQuickMatrix::UP_RIGHT}, sDrag{0, -1, cQuickMatrix::DOWN_LEFT},
                              sDrag{-1, -2, cQuickMatrix::UP_LEFT},
                              sDrag{1, 1, cQuickMatrix::DOWN_RIGHT}, sDrag{1, -1, cQuickMatrix::DOWN_LEFT},
                              sDrag{-1, -1, cQuickMatrix::UP_LEFT}})
    {
        EXPECT_EQ(matrix->GetDirectionFromEndPoints(0, 0, drag.mRows, drag.mColumns), drag.mDirection)
            << drag.mRows << "," << drag.mColumns;
    }
    QImage shot = mView->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(nImageContent::DistinctColours(shot.convertToFormat(QImage::Format_RGB32)), 4);
}

TEST_F(cIOVirtualSoundCheckTest, AReassignmentListsWhatItBreaksAndNeedsThePermission)
{
    auto* const matrix = ShowMatrix<cQuickVirtualSoundCheckMatrix>("VirtualSoundCheckMatrix", kThreeArgumentPopup);
    ASSERT_NE(matrix, nullptr);
    QObject* const popup = Popup();
    ASSERT_NE(popup, nullptr);
    cIORow* const first = RowOf(matrix, Input(0));
    cIORow* const second = RowOf(matrix, Input(1));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    SetConfirmReassign(true);

    // Free row, free socket: at once.
    matrix->requestAssign(first, mVirtual[0], true);
    ASSERT_TRUE(WaitUntil([&] { return VirtualTo(0, 0) && first->Assigned(); }));
    EXPECT_EQ(popup->property("singles").toInt(), 0);
    // An assigned row asks first, with one line for its current patch.
    matrix->requestAssign(first, mVirtual[4], true);
    ASSERT_EQ(popup->property("singles").toInt(), 1);
    const QString arrow = QString::fromUtf8(" \u2194 ");
    EXPECT_EQ(popup->property("text").toString(),
              QString("This assignment will break the following existing assignments:\n%1\n\nDo you want to reassign?")
                  .arg(first->ShortName() + arrow + first->AssignmentString()));
    EXPECT_EQ(popup->property("row").value<QObject*>(), first);
    EXPECT_EQ(popup->property("socket").value<QObject*>(), mVirtual[4]);
    Settle();
    EXPECT_TRUE(VirtualTo(0, 0));
    // A used socket onto a free row names the channel it feeds.
    matrix->requestAssign(second, mVirtual[0], true);
    ASSERT_EQ(popup->property("singles").toInt(), 2);
    EXPECT_TRUE(popup->property("text").toString().contains(Input(0)->ShortName() + arrow + mVirtual[0]->GetName()))
        << qPrintable(popup->property("text").toString());
    // The page's "Reassign" then patches.
    matrix->assign(second, mVirtual[0], true);
    ASSERT_TRUE(WaitUntil([&] { return VirtualTo(1, 0) && !Input(0)->HasVirtualInputAssigned(); }));
    SetConfirmReassign(false);

    // The FX traces, word for word, for a channel that is no row here.
    cChannel* const fxSend = FirstChannel([](const cChannel* c) { return c->IsFXSend() && c->LeftHandSide(); });
    ASSERT_NE(fxSend, nullptr);
    {
        cTraceCapture traces;
        cChannelIORow fxRow(fxSend, VIRTUAL_SOUNDCHECK_PATCHING_MATRIX);
        matrix->lookupRowAssignment(&fxRow);
        matrix->lookupChannelAssignment(fxSend);
        matrix->lookupAssignmentString(fxSend);
        matrix->assign(&fxRow, mVirtual[1], true);
        matrix->CrosspointAssigned(fxSend, mVirtual[1]);
        for (const char* text :
             {"cQuickVirtualSoundCheckMatrix::lookupRowAssignment incorrectly asking an FX for GetInputSource",
              "cQuickVirtualSoundCheckMatrix::lookupChannelAssignment incorrectly asking an FX for GetInputSource",
              "cQuickVirtualSoundCheckMatrix::lookupAssignmentString incorrectly asking an FX for GetInputSource",
              "cQuickVirtualSoundCheckMatrix::assign incorrectly asking an FX for GetInputSource",
              "cQuickVirtualSoundCheckMatrix:CrosspointAssigned incorrectly asking an FX for GetInputSource"})
        {
            EXPECT_GE(traces.mLog.Count(text), 1U) << text;
        }
    }
    Settle();
    EXPECT_FALSE(mVirtual[1]->Assigned());

    // Without the permission nothing is patched, the request and the scripted slot included.
    mProfiles->SetCurrentUserPermission(nPermissions::VIRTUAL_SOUNDCHECK, false);
    EXPECT_FALSE(matrix->havePermission());
    {
        cTraceCapture traces;
        matrix->assign(first, mVirtual[5], true);
        matrix->requestAssign(first, mVirtual[5], true);
        EXPECT_FALSE(matrix->AssignForSquish(0, 5, true));
        EXPECT_EQ(traces.mLog.Count("refused, the user may not patch in this matrix"), 3U);
    }
    Settle();
    EXPECT_FALSE(Input(0)->HasVirtualInputAssigned());
    mProfiles->SetCurrentUserPermission(nPermissions::VIRTUAL_SOUNDCHECK, true);
}

TEST_F(cIOVirtualSoundCheckTest, AMonoChannelOnAStereoPairsRightSocketFreesThePair)
{
    PairInputs({0});
    auto* const matrix = ShowMatrix<cQuickVirtualSoundCheckMatrix>("VirtualSoundCheckMatrix", kThreeArgumentPopup);
    ASSERT_NE(matrix, nullptr);
    cIORow* const stereo = RowOf(matrix, Input(0));
    cIORow* const mono = RowOf(matrix, Input(4));
    ASSERT_TRUE(stereo != nullptr && mono != nullptr);
    // The pair on sockets 3 and 4 (of the list: positions 2 and 3), its right leg on the right socket.
    matrix->assign(stereo, mVirtual[2], true);
    ASSERT_TRUE(WaitUntil([&] { return VirtualTo(0, 2); }));
    if (!VirtualTo(1, 3))
    {
        mPatching->PerformTasks(Input(1)->CreateSetVirtualInputTask(mVirtual[3]->GetSendPoint()));
    }
    ASSERT_TRUE(WaitUntil([&] { return VirtualTo(1, 3); }));
    // A mono channel onto that right socket takes it and frees the pair's left socket too.
    matrix->assign(mono, mVirtual[3], true);
    ASSERT_TRUE(WaitUntil([&] { return VirtualTo(4, 3); }));
    ASSERT_TRUE(WaitUntil([&] { return !Input(0)->HasVirtualInputAssigned(); }));
    EXPECT_FALSE(mVirtual[2]->Assigned());
    ASSERT_TRUE(WaitUntil([&] { return !matrix->CellOf(stereo)->isVisible(); }));
}

TEST_F(cIOVirtualSoundCheckTest, APairAtTheListsEdgesPatchesNoSocketBeyondIt)
{
    PairInputs({0});
    auto* const matrix = ShowMatrix<cQuickVirtualSoundCheckMatrix>("VirtualSoundCheckMatrix", kThreeArgumentPopup);
    ASSERT_NE(matrix, nullptr);
    cIORow* const stereo = RowOf(matrix, Input(0));
    ASSERT_NE(stereo, nullptr);
    // The stereo pair on the last socket of the list: its pair partner would be past the end.
    cSocket* const last = mVirtual.last();
    const bool lastIsLeft = (last->GetNumber() & 1U) == 0;
    matrix->assign(stereo, last, true);
    if (lastIsLeft)
    {
        ASSERT_TRUE(WaitUntil([&] { return Input(0)->GetVirtualInputSource() == last->GetSendPoint(); }));
    }
    else
    {
        ASSERT_TRUE(WaitUntil([&] { return VirtualTo(0, mVirtual.size() - 2); }));
    }
    // Nothing else changed hands: the first sockets feed nothing.
    Settle();
    EXPECT_FALSE(mVirtual[0]->Assigned());
}
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    cProjectFontManager::Init(1.0f);
    gThemeColours = new cProjectThemeColours();
    // The highlights' file reads the theme.
    RegisterWidgetGraphicsQmlTypes();
    qmlRegisterType<cQuickOutputMatrix>("Trelon", 1, 0, "OutputMatrix");
    qmlRegisterType<cQuickTieLineMatrix>("Trelon", 1, 0, "TieLineMatrix");
    qmlRegisterType<cQuickVirtualSoundCheckMatrix>("Trelon", 1, 0, "VirtualSoundCheckMatrix");
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    delete gThemeColours;
    gThemeColours = nullptr;
    cProjectFontManager::Cleanup();
    return result;
}
