// The patch matrices' header regions, cell regions and crosspoint cells on a real QML page in a
// real X server, over the holder's real models beside the in-process engine: what each header
// holds for each kind of matrix, cells pooled or deleted on configuration changes, header files
// with errors, the cell styles, the textures shared per window and released with it, and a
// screenshot with the regions drawn.
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Forms/IO/FXUnitIORow.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IOCellTextures.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixChannelRowHeaderRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixColumnHeaderRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRackFXRowHeaderRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixSocketRowHeaderRegion.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/QmlPageView.h"
#include "tests/TouchScreen/Forms/IO/IOFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Cell edge in pixels. The regions take it as an argument, and SetUp stores it as an int in
// cIOScreenCellSize for items that take no size, such as cIOCell. Keep it a whole number: the cast
// then loses nothing, and positions like column * kCell can be compared exactly.
constexpr double kCell = 40.0;

// The page has three surfaces laid out like a matrix screen: column headers along the top from x
// 200, row headers down the left from y 80, and the grid where they meet. The top strip's 80
// pixels are two cells of 40, a title row and a socket row. SetUp finds the surfaces by
// objectName, and the screenshot test adds the same 200 and 80 to its pixel positions, so a change
// here has to be made there too.
const QByteArray kPage = R"(import QtQuick 2.12
Rectangle {
    width: 1400; height: 900
    color: "#101010"
    Item { objectName: "columnSurface"; x: 200; y: 0; width: 1200; height: 80 }
    Item { objectName: "rowSurface"; x: 0; y: 80; width: 200; height: 820 }
    Item { objectName: "grid"; x: 200; y: 80; width: 1200; height: 820 }
}
)";

// Records the critical messages while it lives.
class cCriticalLog
{
public:
    // Only one log may live at a time, because the handler finds its object through the single
    // static pointer. The handler is installed before sLog is set, so it has to cope with a null
    // sLog.
    cCriticalLog() : mPrevious(qInstallMessageHandler(&Handler)) { sLog = this; }
    ~cCriticalLog()
    {
        // The earlier handler goes back first, so later messages no longer reach this object while
        // the pointer is being cleared.
        qInstallMessageHandler(mPrevious);
        sLog = nullptr;
    }
    QStringList mCriticals;

private:
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Messages of other types are dropped while a log lives, and recorded ones are not passed
        // on to mPrevious either.
        if (sLog != nullptr && type == QtCriticalMsg)
        {
            sLog->mCriticals.append(text);
        }
    }
    QtMessageHandler mPrevious;
    // Qt's message handler is a plain function pointer with no user data, so the current log has
    // to be reachable statically.
    static inline cCriticalLog* sLog = nullptr;
};

// Adds a shown QML page, a mode driver and a known cell size to the base fixture's models. Regions
// made by a test are handed to Keep, which lets TearDown destroy them before the page they sit on
// and the driver they were given.
class cIORegionsGuiTest : public cIOFixture
{
protected:
    void SetUp() override
    {
        cIOFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked here before anything is built on its models.
        if (HasFatalFailure())
        {
            return;
        }
        // The size is a static shared by the whole process, so the old value is kept for TearDown
        // to put back.
        mSavedCellSize = cIOScreenCellSize::mIOScreenCellSize;
        cIOScreenCellSize::mIOScreenCellSize = int(kCell);
        {
            // The driver is both constructed and destroyed with the message poll locked. The inner
            // scope ends the lock before the page is loaded.
            cSyscallMessagesPollLocker pollLock;
            mMode = new cQtIntegerSwitchDriver(nullptr, "IO Regions Test Mode", 50, false);
        }
        mView = std::make_unique<QQuickView>();
        ASSERT_TRUE(ShowQmlPage(*mView, mFolder, QStringLiteral("RegionsPage.qml"), kPage));
        mColumns = mView->rootObject()->findChild<QQuickItem*>(QStringLiteral("columnSurface"));
        mRows = mView->rootObject()->findChild<QQuickItem*>(QStringLiteral("rowSurface"));
        mGrid = mView->rootObject()->findChild<QQuickItem*>(QStringLiteral("grid"));
        // The tests use these pointers without checking them. A fatal failure here makes
        // GoogleTest skip the test body but still run TearDown.
        ASSERT_TRUE(mColumns != nullptr && mRows != nullptr && mGrid != nullptr);
    }
    void TearDown() override
    {
        // Regions go before the view. They sit under page items, and an item deletes its QObject
        // children, so a page destroyed first could take items that mRegions still owns.
        mRegions.clear();
        mView.reset();
        // Lets pending deletions finish while the mode driver still exists, since regions and
        // cells were given a pointer to it.
        Settle();
        // Null when the base SetUp failed, because TearDown runs even then.
        if (mMode != nullptr)
        {
            cSyscallMessagesPollLocker pollLock;
            mMode->DestroyDriver();
            delete mMode;
        }
        cIOScreenCellSize::mIOScreenCellSize = mSavedCellSize;
        cIOFixture::TearDown();
    }

    // Takes ownership for the length of the test and returns the same pointer with its own type,
    // so a test can create and use a region in one expression.
    template <class tRegion>
    tRegion* Keep(tRegion* region)
    {
        mRegions.emplace_back(region);
        return region;
    }

    // The items under a region that hold a property (titles), once the replaced ones are gone.
    static QList<QQuickItem*> ItemsWith(const QQuickItem* region, const char* property)
    {
        Settle();
        QList<QQuickItem*> items;
        // Only direct children are looked at, so an item nested inside a cell is not counted as a
        // cell or title of the region.
        for (QQuickItem* child : region->childItems())
        {
            // An item without the property gives an invalid QVariant. One that declares it gives a
            // valid one even when the value is 0, null or an empty string.
            if (child->property(property).isValid())
            {
                items.append(child);
            }
        }
        return items;
    }

    bool WaitForFrames(int frames)
    {
        // The spy is connected before the first update is requested, so the frame that request
        // produces cannot be missed.
        QSignalSpy swapped(mView.get(), &QQuickWindow::frameSwapped);
        mView->update();
        return WaitUntil([&] {
            // An idle scene draws nothing more by itself, so every poll that finds too few frames
            // asks for another. With frames at 2, the update above brings the first swap, the next
            // poll sees a count of 1 and requests the second.
            if (swapped.count() > 0 && swapped.count() < frames)
            {
                mView->update();
            }
            return swapped.count() >= frames;
        });
    }

    // TearDown writes this initial value back if SetUp returned before saving the real one.
    int mSavedCellSize = 80;
    cQtIntegerSwitchDriver* mMode = nullptr;
    QTemporaryDir mFolder;
    std::unique_ptr<QQuickView> mView;
    QQuickItem* mColumns = nullptr;
    QQuickItem* mRows = nullptr;
    QQuickItem* mGrid = nullptr;
    std::vector<std::unique_ptr<QQuickItem>> mRegions;
};

TEST_F(cIORegionsGuiTest, ColumnHeadersHoldOneCellPerSocketUnderTheirLocationsTitle)
{
    struct sCase
    {
        ePatchingMatrixType mType;
        cSocket::eSocketLocation mLocation;
        cSocket::eDirection mDirection;
        const char* mSuffix;
    };
    // The direction is the one the header is expected to choose by itself from the matrix type:
    // inputs for the input and sound-check matrices, outputs for the output and tie-line ones. The
    // last two cases have no suffix because their titles are the bare location name.
    const sCase cases[] = {
        {INPUT_PATCHING_MATRIX, cSocket::LOC_LOCAL, cSocket::Input, " Inputs"},
        {OUTPUT_PATCHING_MATRIX, cSocket::LOC_LOCAL, cSocket::Output, " Outputs"},
        {TIE_LINE_PATCHING_MATRIX, cSocket::LOC_IO_PORT_1, cSocket::Output, " Outputs"},
        {VIRTUAL_SOUNDCHECK_PATCHING_MATRIX, cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Input, ""},
        {INPUT_PATCHING_MATRIX, cSocket::LOC_USB, cSocket::Input, ""},
    };
    for (const sCase& c : cases)
    {
        auto* header = Keep(new cPatchingMatrixColumnHeaderRegion(kCell, c.mLocation, c.mType, mMode, mColumns));
        header->CreateCells();
        const QList<cSocket*> sockets = mSockets->SocketList(c.mLocation, c.mDirection);
        // Fatal, because the loop below indexes both the header and the list by the same column.
        ASSERT_EQ(header->SocketCount(), sockets.size()) << c.mType;
        for (int column = 0; column < sockets.size(); ++column)
        {
            QQuickItem* const cell = header->headerItem(sockets[column]);
            ASSERT_NE(cell, nullptr) << column;
            EXPECT_EQ(cell->property("backend").value<QObject*>(), sockets[column]);
            EXPECT_EQ(cell->x(), column * kCell);
            // The title takes the first cell row and the socket cells the second, which is why the
            // header is two cells high whatever its socket count. Eight sockets would give 320 by
            // 80.
            EXPECT_EQ(cell->y(), kCell);
            EXPECT_EQ(cell->property("virtual").toBool(), c.mType == VIRTUAL_SOUNDCHECK_PATCHING_MATRIX);
            EXPECT_EQ(header->SocketAt(column), sockets[column]);
        }
        EXPECT_EQ(header->size(), QSizeF(sockets.size() * kCell, 2 * kCell));
        const QList<QQuickItem*> titles = ItemsWith(header, "titleText");
        ASSERT_EQ(titles.size(), 1);
        EXPECT_EQ(titles[0]->property("titleText").toString(),
                  cSocket::GetLocationName(c.mLocation) + QLatin1String(c.mSuffix));
        EXPECT_EQ(titles[0]->property("widthInCells").toInt(), sockets.size());
        // No socket outside the location's columns, and no left socket before the first.
        EXPECT_EQ(header->SocketAt(-1), nullptr);
        EXPECT_EQ(header->SocketAt(sockets.size()), nullptr);
        // A location may have no sockets at all, so the pair checks run only where there is a
        // first, and then a second, socket.
        if (!sockets.isEmpty())
        {
            EXPECT_EQ(header->PairLeftSocket(sockets[0]), nullptr);
        }
        if (sockets.size() > 1)
        {
            // The left partner is simply the socket one column to the left, so it exists for
            // column 1 but not for column 0.
            EXPECT_EQ(header->PairLeftSocket(sockets[1]), sockets[0]);
        }
    }
}

TEST_F(cIORegionsGuiTest, ARebuiltColumnHeaderReusesItsCellsAndKeepsOneTitle)
{
    auto* header =
        Keep(new cPatchingMatrixColumnHeaderRegion(kCell, cSocket::LOC_LOCAL, INPUT_PATCHING_MATRIX, mMode, mColumns));
    header->CreateCells();
    QSet<QQuickItem*> first;
    for (int column = 0; column < header->SocketCount(); ++column)
    {
        // The header has not been shown, so it is the first headerItem call that makes the cells.
        // Without this loop CleanupCells would have nothing to put in the pool.
        first.insert(header->headerItem(header->SocketAt(column)));
    }
    header->CleanupCells();
    EXPECT_EQ(header->PooledCellCount(), first.size());
    header->CreateCells();
    Settle();
    QSet<QQuickItem*> second;
    for (int column = 0; column < header->SocketCount(); ++column)
    {
        // Asking for the cells is again what fetches them, this time from the pool, so the pool
        // count below may only be checked after this loop.
        second.insert(header->headerItem(header->SocketAt(column)));
    }
    // Compared as sets: the same items must come back, but a pooled cell may serve another column
    // than before.
    EXPECT_EQ(first, second);
    EXPECT_EQ(header->PooledCellCount(), 0);
    EXPECT_EQ(ItemsWith(header, "titleText").size(), 1);
}

// A matrix holds a column header per location and shows one or a few: a header makes its socket
// cells as it is first shown, or as one is asked for, with its size and title from the start.
TEST_F(cIORegionsGuiTest, AColumnHeaderMakesItsSocketCellsAsItIsFirstShown)
{
    // Counts socket cells, which have a "column" property while the title does not. isVisible is
    // false under a hidden parent, so this gives a useful number only once the header itself is
    // shown.
    const auto shownCells = [](const QQuickItem* region) {
        int count = 0;
        for (const QQuickItem* item : ItemsWith(region, "column"))
        {
            count += item->isVisible() ? 1 : 0;
        }
        return count;
    };
    auto* header =
        Keep(new cPatchingMatrixColumnHeaderRegion(kCell, cSocket::LOC_LOCAL, INPUT_PATCHING_MATRIX, mMode, mColumns));
    header->CreateCells();
    ASSERT_GT(header->SocketCount(), 0);
    // Looked up through the child items on purpose, since headerItem would make the very cells
    // whose absence is being checked.
    EXPECT_TRUE(ItemsWith(header, "column").isEmpty()) << "no cells while not shown";
    EXPECT_EQ(header->size(), QSizeF(header->SocketCount() * kCell, 2 * kCell));
    EXPECT_EQ(ItemsWith(header, "titleText").size(), 1);

    header->Show();
    EXPECT_EQ(shownCells(header), header->SocketCount());
    for (int column = 0; column < header->SocketCount(); ++column)
    {
        QQuickItem* const cell = header->headerItem(header->SocketAt(column));
        ASSERT_NE(cell, nullptr) << column;
        EXPECT_EQ(cell->property("column").toInt(), column);
    }
    // Shown, a rebuild makes them at once, from the pool.
    header->CreateCells();
    EXPECT_EQ(shownCells(header), header->SocketCount());
    EXPECT_EQ(header->PooledCellCount(), 0);

    // Made active (its tab chosen) before it fades in, or asked for a cell, a header makes them too.
    auto* chosen =
        Keep(new cPatchingMatrixColumnHeaderRegion(kCell, cSocket::LOC_LOCAL, OUTPUT_PATCHING_MATRIX, mMode, mColumns));
    chosen->CreateCells();
    ASSERT_GT(chosen->SocketCount(), 0);
    // The header is chosen but not shown, so the next check counts the items whether visible or
    // not instead of using shownCells.
    chosen->setActive(true);
    EXPECT_EQ(ItemsWith(chosen, "column").size(), chosen->SocketCount());
    auto* asked =
        Keep(new cPatchingMatrixColumnHeaderRegion(kCell, cSocket::LOC_LOCAL, INPUT_PATCHING_MATRIX, mMode, mColumns));
    asked->CreateCells();
    ASSERT_GT(asked->SocketCount(), 0);
    // Asking for one socket's cell makes the cells of all the header's sockets, as the count below
    // shows.
    EXPECT_NE(asked->headerItem(asked->SocketAt(0)), nullptr);
    EXPECT_EQ(ItemsWith(asked, "column").size(), asked->SocketCount());
}

TEST_F(cIORegionsGuiTest, AChannelGroupsRowHeaderMakesItsCellsAsItIsFirstShownOrChosen)
{
    // A row cell is the item with a "vsModeDriver"; counted without asking the header for its cells.
    const auto rowCells = [](const QQuickItem* region) { return ItemsWith(region, "vsModeDriver"); };
    struct sCase
    {
        const char* mHow;
        std::function<void(cPatchingMatrixRowHeaderRegion*)> mReveal;
    };
    // Three separate ways to make the cells appear. Each runs on a new header, because a header
    // that has made its cells once can no longer show what triggers them.
    const sCase cases[] = {
        {"shown", [](cPatchingMatrixRowHeaderRegion* header) { header->Show(); }},
        // Its tab chosen before it fades in.
        {"chosen", [](cPatchingMatrixRowHeaderRegion* header) { header->setActive(true); }},
        {"asked for its cells", [](cPatchingMatrixRowHeaderRegion* header) { (void)header->CellsInUse(); }},
    };
    for (const sCase& c : cases)
    {
        auto* header = Keep(new cPatchingMatrixChannelRowHeaderRegion(kCell, PATCH_GROUP_INPUT_CHANNELS,
                                                                      INPUT_PATCHING_MATRIX, mMode, mRows));
        header->CreateCells();
        ASSERT_GT(header->RowCount(), 2) << c.mHow;
        EXPECT_TRUE(rowCells(header).isEmpty()) << "no cells while neither shown nor chosen, before " << c.mHow;
        // The rows, the title and the size are there at once: the matrix lays its groups out by them.
        EXPECT_NE(header->RowFromRowNumber(0), nullptr) << c.mHow;
        EXPECT_EQ(ItemsWith(header, "titleText").size(), 1) << c.mHow;
        EXPECT_GT(header->height(), 0) << c.mHow;

        // The children are read before CellsInUse is called below, because that call makes the
        // cells too and would hide a reveal that did nothing.
        c.mReveal(header);
        const QList<QQuickItem*> made = rowCells(header);
        ASSERT_EQ(made.size(), header->RowCount()) << c.mHow;
        EXPECT_EQ(header->CellsInUse(), made) << c.mHow;
        EXPECT_EQ(made.first()->property("backend").value<QObject*>(), header->RowFromRowNumber(0)) << c.mHow;
        // Once: hidden and shown or chosen again, it makes no more.
        header->Hide();
        header->Show();
        header->setActive(false);
        header->setActive(true);
        EXPECT_EQ(rowCells(header).size(), header->RowCount()) << c.mHow;
    }
    // Shown, a rebuild makes them at once, from the pool.
    auto* shown = Keep(new cPatchingMatrixChannelRowHeaderRegion(kCell, PATCH_GROUP_INPUT_CHANNELS,
                                                                 INPUT_PATCHING_MATRIX, mMode, mRows));
    // The reverse order of the cases above: shown while it still has no rows, then built. The
    // cells must then come straight from CreateCells.
    shown->Show();
    shown->CreateCells();
    const int rows = shown->RowCount();
    ASSERT_EQ(rowCells(shown).size(), rows);
    // The change sends the cells through the pool and back. An empty pool with the same number of
    // children means that none was left behind and none was made in excess.
    shown->InputConfigurationChanged();
    EXPECT_EQ(rowCells(shown).size(), rows);
    EXPECT_EQ(shown->PooledCellCount(), 0);
}

TEST_F(cIORegionsGuiTest, AHeaderFileWithErrorsIsReportedAndMakesNoCells)
{
    QFile broken(mFolder.filePath(QStringLiteral("BrokenHeaderCell.qml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A string given to an int property and a value for an undeclared property are both QML
    // errors, so the component cannot be created although the file exists and its import is good.
    broken.write("import QtQuick 2.12\nItem { property int column: \"not a number\" ; nonsense: 3 }\n");
    // Closing flushes the text to disk before the QML engine opens the file by its path.
    broken.close();
    // Installed before the header is constructed, so a report is caught whether the file is loaded
    // at once or when cells are first wanted.
    cCriticalLog log;
    // This constructor takes the URL of the cell's QML file and no location, which is why the
    // location is set separately before the cells are created.
    auto* header = Keep(new cPatchingMatrixColumnHeaderRegion(QUrl::fromLocalFile(broken.fileName()),
                                                              INPUT_PATCHING_MATRIX, mMode, mColumns, kCell));
    header->setSocketLocation(cSocket::LOC_LOCAL);
    header->CreateCells();
    ASSERT_GT(header->SocketCount(), 0);
    for (int column = 0; column < header->SocketCount(); ++column)
    {
        // Each call asks for the cells again, so this loop is also what gives a repeated report
        // the chance to show up in the count below.
        EXPECT_EQ(header->headerItem(header->SocketAt(column)), nullptr);
    }
    ASSERT_FALSE(log.mCriticals.isEmpty());
    EXPECT_TRUE(log.mCriticals.first().contains(QLatin1String("BrokenHeaderCell.qml"))) <<
        log.mCriticals.first().toStdString();
    // Reported once for the file, not once per socket; the region keeps its size and title.
    EXPECT_EQ(log.mCriticals.size(), 1);
    EXPECT_EQ(header->size(), QSizeF(header->SocketCount() * kCell, 2 * kCell));
    EXPECT_EQ(ItemsWith(header, "titleText").size(), 1);
}

TEST_F(cIORegionsGuiTest, AHeaderOutsideAnyPageMakesNoCellsAndSaysSoOnce)
{
    cCriticalLog log;
    // With no parent item there is no page from which the header could get a QML engine.
    auto* header = Keep(new cPatchingMatrixChannelRowHeaderRegion(kCell, PATCH_GROUP_INPUT_CHANNELS,
                                                                  INPUT_PATCHING_MATRIX, mMode, nullptr));
    header->CreateCells();
    EXPECT_GT(header->RowCount(), 0);
    EXPECT_TRUE(header->CellsInUse().isEmpty());
    // The title needs the engine as well, so it is absent here, unlike with a broken cell file,
    // where only the cells fail. The rows are plain objects and exist in both cases.
    EXPECT_TRUE(ItemsWith(header, "titleText").isEmpty());
    ASSERT_EQ(log.mCriticals.size(), 1);
    EXPECT_TRUE(log.mCriticals.first().contains(QLatin1String("No QML engine")));
    // Placed under the page later, it builds its cells.
    header->setParentItem(mRows);
    // The configuration change makes the header try again now that an engine can be found. The log
    // must still hold one message afterwards.
    header->InputConfigurationChanged();
    EXPECT_EQ(header->CellsInUse().size(), header->RowCount());
    EXPECT_EQ(log.mCriticals.size(), 1);
}

TEST_F(cIORegionsGuiTest, AStereoInputsRightLegSharesTheNextRowsPlace)
{
    // Joins inputs 0 and 1 into a stereo pair, with Input(1) as the right leg looked up at the end
    // of the test.
    PairInputs({0});
    struct sCase
    {
        ePatchingMatrixType mType;
        ePatchScreenGroupings mGroup;
    };
    const sCase cases[] = {{INPUT_PATCHING_MATRIX, PATCH_GROUP_INPUT_CHANNELS},
                           {OUTPUT_PATCHING_MATRIX, PATCH_GROUP_INPUT_DIRECT_OUT}};
    for (const sCase& c : cases)
    {
        auto* header = Keep(new cPatchingMatrixChannelRowHeaderRegion(kCell, c.mGroup, c.mType, mMode, mRows));
        header->CreateCells();
        ASSERT_GT(header->RowCount(), 2);
        ASSERT_EQ(header->CellsInUse().size(), header->RowCount());
        // The place is the cell position a row is drawn at, counted separately from its index
        // because a hidden row uses up no place in the input matrix.
        int place = 0;
        for (int index = 0; index < header->RowCount(); ++index)
        {
            cIORow* const row = header->RowFromRowNumber(index);
            QQuickItem* const cell = header->CellsInUse().at(index);
            EXPECT_EQ(cell->property("backend").value<QObject*>(), row);
            EXPECT_EQ(cell->property("row").toInt(), place) << index;
            EXPECT_EQ(cell->y(), place * kCell);
            EXPECT_EQ(cell->x(), kCell);
            EXPECT_EQ(cell->property("output").toBool(), c.mType == OUTPUT_PATCHING_MATRIX);
            EXPECT_EQ(header->RowNumberFromRow(row), index);
            EXPECT_EQ(header->RowFromData(row->raw()), row);
            // A hidden row takes no place of its own in the input matrix, so the next row lands on
            // it: visible, hidden, visible, visible gives places 0, 1, 1, 2 and a height of 3
            // cells. In the output matrix each row counts, giving 0, 1, 2, 3 and a height of 4.
            place += row->Visible() || c.mType == OUTPUT_PATCHING_MATRIX ? 1 : 0;
        }
        // The height follows the places used, not the row count. The row cells start one cell in
        // from the left of a header three cells wide.
        EXPECT_EQ(header->size(), QSizeF(3 * kCell, place * kCell));
        const QList<QQuickItem*> titles = ItemsWith(header, "titleText");
        ASSERT_EQ(titles.size(), 1);
        EXPECT_EQ(titles[0]->property("titleText").toString(), cIORow::GetChannelTypeName(c.mGroup));
        EXPECT_EQ(titles[0]->property("heightInCells").toInt(), place);
        // Row numbers outside the header and objects it does not wrap give no row.
        EXPECT_EQ(header->RowFromRowNumber(-1), nullptr);
        EXPECT_EQ(header->RowFromRowNumber(header->RowCount()), nullptr);
        EXPECT_EQ(header->RowFromData(mSockets), nullptr);
        EXPECT_EQ(header->RowNumberFromRow(nullptr), -1);
    }
    // Where the right leg is one of the input matrix's rows, it sits on its successor's place.
    auto* output = Keep(new cPatchingMatrixChannelRowHeaderRegion(kCell, PATCH_GROUP_INPUT_DIRECT_OUT,
                                                                  OUTPUT_PATCHING_MATRIX, mMode, mRows));
    output->CreateCells();
    const cIORow* const right = output->RowFromData(Input(1));
    ASSERT_NE(right, nullptr);
    // The right leg reports itself as not visible in the output matrix too, although it has a
    // place there. That is why the place count above also looks at the matrix type.
    EXPECT_FALSE(right->Visible());
}

TEST_F(cIORegionsGuiTest, AMixerConfigurationChangeKeepsTheMixHeadersCellsForItsNewRowsWhileAnInputChangePoolsThem)
{
    auto* mixes = Keep(
        new cPatchingMatrixChannelRowHeaderRegion(kCell, PATCH_GROUP_MIX_OUT, OUTPUT_PATCHING_MATRIX, mMode, mRows));
    auto* inputs = Keep(new cPatchingMatrixChannelRowHeaderRegion(kCell, PATCH_GROUP_INPUT_CHANNELS,
                                                                  INPUT_PATCHING_MATRIX, mMode, mRows));
    // Shown, as on its tab, so that a cell's visibility is its own.
    mixes->setVisible(true);
    mixes->CreateCells();
    inputs->CreateCells();
    ASSERT_FALSE(mixes->CellsInUse().isEmpty());
    ASSERT_FALSE(inputs->CellsInUse().isEmpty());
    // A copy of the list, so it still names the old cells in their old order after the header has
    // changed its own.
    const QList<QQuickItem*> oldMixCells = mixes->CellsInUse();
    const QList<QQuickItem*> oldMixTitles = ItemsWith(mixes, "titleText");
    ASSERT_EQ(oldMixTitles.size(), 1);
    // Guarded pointers turn null when their row is deleted, which lets the test see the deletion
    // without touching freed memory.
    std::vector<QPointer<cIORow>> oldMixRows(mixes->Rows().begin(), mixes->Rows().end());
    const QList<QQuickItem*> oldInputCells = inputs->CellsInUse();

    // Each header hears only the change its group depends on.
    mixes->InputConfigurationChanged();
    // Deliberately crossed: the mix header is told of an input change and the input header of a
    // mixer change, and neither may react.
    inputs->MixerConfigurationChanged();
    EXPECT_EQ(inputs->CellsInUse(), oldInputCells);

    mixes->MixerConfigurationChanged();
    inputs->InputConfigurationChanged();
    // The replaced rows must really be gone before their guarded pointers are checked.
    Settle();
    // The rows are new; the same count of them keeps every cell and the title, each in its place.
    for (const QPointer<cIORow>& row : oldMixRows)
    {
        EXPECT_EQ(row, nullptr);
    }
    // Compared as a list, so order counts: each mix cell stays at its own index. The input cells
    // further down are compared as a set, because a trip through the pool may change their order.
    EXPECT_EQ(mixes->CellsInUse(), oldMixCells);
    EXPECT_EQ(ItemsWith(mixes, "titleText"), oldMixTitles);
    EXPECT_EQ(mixes->PooledCellCount(), 0);
    for (int index = 0; index < mixes->CellsInUse().size(); ++index)
    {
        QQuickItem* const cell = mixes->CellsInUse().at(index);
        // The kept cells must now point at the new rows, since the rows they showed before have
        // been deleted.
        EXPECT_EQ(cell->property("backend").value<QObject*>(), mixes->RowFromRowNumber(index));
        EXPECT_EQ(cell->y(), index * kCell);
        EXPECT_TRUE(cell->isVisible());
    }
    // The input header took its cells back from the pool.
    EXPECT_EQ(QSet<QQuickItem*>(inputs->CellsInUse().begin(), inputs->CellsInUse().end()),
              QSet<QQuickItem*>(oldInputCells.begin(), oldInputCells.end()));
    EXPECT_EQ(inputs->PooledCellCount(), 0);

    // A second change and a rebuild from the pool still find only live cells.
    mixes->MixerConfigurationChanged();
    // Sends the cells that the mixer change kept through the pool. A deleted cell left in the pool
    // would come back here as a dangling pointer.
    mixes->CleanupCells();
    mixes->CreateCells();
    Settle();
    EXPECT_EQ(mixes->CellsInUse().size(), mixes->RowCount());
    EXPECT_EQ(QSet<QQuickItem*>(mixes->CellsInUse().begin(), mixes->CellsInUse().end()),
              QSet<QQuickItem*>(oldMixCells.begin(), oldMixCells.end()));
}

TEST_F(cIORegionsGuiTest, AKeptMixHeaderCellShowsItsNewRowsNameAfterAMixerConfigurationChange)
{
    auto* mixes = Keep(
        new cPatchingMatrixChannelRowHeaderRegion(kCell, PATCH_GROUP_MIX_OUT, OUTPUT_PATCHING_MATRIX, mMode, mRows));
    mixes->CreateCells();
    const QList<QQuickItem*> oldCells = mixes->CellsInUse();
    QStringList oldNames;
    for (const cIORow* row : mixes->Rows())
    {
        // The short name and the part together form the text a row's cell shows. They are copied
        // now because these rows are deleted by the change.
        oldNames.append(row->ShortName() + row->part());
    }
    // One mono group fewer and one mono aux more: as many rows, other channels on some of them.
    sMixerConfigurationSettings other = mMixer;
    // One less here and one more below leave the number of mixes as it was, so each cell is kept
    // and only its content can change. This needs a starting configuration with at least one mono
    // group. The casts are there because the arithmetic is done in int.
    other.mNumberOfMonoGroups = UBYTE(mMixer.mNumberOfMonoGroups - 1);
    other.mNumberOfMonoAuxes = UBYTE(mMixer.mNumberOfMonoAuxes + 1);
    // Must follow the edits to the counts and come before the channels are set up from this
    // configuration.
    other.UpdateCache();
    ChannelsFollow(other);
    // Moving the channels does not tell the header anything by itself. It rebuilds its rows when
    // this is called.
    mixes->MixerConfigurationChanged();
    Settle();
    ASSERT_EQ(mixes->RowCount(), oldNames.size());
    EXPECT_EQ(mixes->CellsInUse(), oldCells);
    QStringList newNames;
    for (int index = 0; index < mixes->RowCount(); ++index)
    {
        const cIORow* const row = mixes->RowFromRowNumber(index);
        const QString name = row->ShortName() + row->part();
        newNames.append(name);
        QStringList texts;
        // Searches at any depth, since the label may be nested in the cell. Children without a
        // text property only add an empty string.
        for (const QQuickItem* child : mixes->CellsInUse().at(index)->findChildren<QQuickItem*>())
        {
            texts.append(child->property("text").toString());
        }
        EXPECT_TRUE(texts.contains(name)) << qPrintable(name) << " not in " << qPrintable(texts.join(QStringLiteral(",")));
    }
    // Guards the loop above: if the names had not changed, a cell still showing its old row's text
    // would have passed.
    EXPECT_NE(newNames, oldNames);
}

TEST_F(cIORegionsGuiTest, AMixerConfigurationChangeMakesOnlyTheExtraHeaderCellsAndDeletesOnlyTheSurplus)
{
    auto* mixes = Keep(
        new cPatchingMatrixChannelRowHeaderRegion(kCell, PATCH_GROUP_MIX_OUT, OUTPUT_PATCHING_MATRIX, mMode, mRows));
    // Shown, as on its tab, so that a cell's visibility is its own.
    mixes->setVisible(true);
    mixes->CreateCells();
    const QList<QQuickItem*> full = mixes->CellsInUse();
    // Guarded copies of the same cells. The plain pointers in the list above dangle once the
    // surplus is deleted and may then only be compared, never followed.
    std::vector<QPointer<QQuickItem>> watched(full.begin(), full.end());

    ChannelsFollow(Configuration(1, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::eMainMixMode(0)));
    mixes->MixerConfigurationChanged();
    Settle();
    const int fewer = mixes->RowCount();
    ASSERT_GT(fewer, 0);
    // The test needs a surplus to delete, so a configuration that gave as many rows as before
    // would make the rest meaningless.
    ASSERT_LT(fewer, full.size());
    // The first cells stay, in order, and the surplus is cut from the end. Going from 10 rows to 4
    // would keep cells 0 to 3 and delete 4 to 9.
    EXPECT_EQ(mixes->CellsInUse(), full.mid(0, fewer));
    // The surplus is deleted, not pooled: a later build cannot hand out a deleted cell.
    for (int index = fewer; index < int(watched.size()); ++index)
    {
        EXPECT_EQ(watched.at(size_t(index)), nullptr);
    }
    EXPECT_EQ(mixes->PooledCellCount(), 0);
    EXPECT_EQ(mixes->height(), fewer * kCell);

    ChannelsFollow(mMixer);
    mixes->MixerConfigurationChanged();
    Settle();
    ASSERT_EQ(mixes->RowCount(), full.size());
    // Only the cells that survived the shrink can be compared with the old list. Those after them
    // are new items, even if one happens to get a freed address.
    EXPECT_EQ(mixes->CellsInUse().mid(0, fewer), full.mid(0, fewer));
    for (int index = 0; index < mixes->RowCount(); ++index)
    {
        QQuickItem* const cell = mixes->CellsInUse().at(index);
        EXPECT_EQ(cell->property("backend").value<QObject*>(), mixes->RowFromRowNumber(index));
        EXPECT_EQ(cell->y(), index * kCell);
        EXPECT_TRUE(cell->isVisible());
    }
    EXPECT_EQ(ItemsWith(mixes, "titleText").size(), 1);
    EXPECT_EQ(mixes->height(), full.size() * kCell);
}

TEST_F(cIORegionsGuiTest, TheRackFXHeaderHas24RowsUnderOneCellPerUnit)
{
    auto* header = Keep(
        new cPatchingMatrixRackFXRowHeaderRegion(kCell, PATCH_GROUP_RACK_FX, OUTPUT_PATCHING_MATRIX, mMode, mRows));
    header->CreateCells();
    ASSERT_EQ(header->RowCount(), 24);
    // Each unit has two rows but a single cell two cells high, so here CellsInUse is indexed by
    // unit and not by row as in the channel headers.
    ASSERT_EQ(header->CellsInUse().size(), 12);
    for (int unit = 0; unit < 12; ++unit)
    {
        QQuickItem* const cell = header->CellsInUse().at(unit);
        auto* const backend = qobject_cast<cFXUnitIORow*>(cell->property("backend").value<QObject*>());
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(backend->Output(), 1);
        // A cell is backed by the second of its unit's two rows, the one whose Output() is 1. For
        // unit 3 that is row 7, with the cell at y 240 and its "row" property at 3, counted in
        // units.
        EXPECT_EQ(backend, header->RowFromRowNumber(2 * unit + 1));
        EXPECT_EQ(cell->y(), unit * 2 * kCell);
        EXPECT_EQ(cell->property("row").toInt(), unit);
    }
    for (int index = 0; index < 24; ++index)
    {
        EXPECT_EQ(header->RowNumberFromRow(header->RowFromRowNumber(index)), index);
    }
    // The rows wrap something other than the unit itself, so looking one up by its FX unit finds
    // nothing.
    EXPECT_EQ(header->RowFromData(mHolder->GetFXRack()->GetFXUnit(0)), nullptr);
    EXPECT_EQ(header->size(), QSizeF(3 * kCell, 24 * kCell));
    EXPECT_TRUE(ItemsWith(header, "titleText").isEmpty());
}

TEST_F(cIORegionsGuiTest, ASocketRowHeaderListsALocationsInputs)
{
    struct sCase
    {
        cSocket::eSocketLocation mLocation;
        const char* mSuffix;
    };
    const sCase cases[] = {{cSocket::LOC_LOCAL, " Inputs"}, {cSocket::LOC_USB, ""}};
    for (const sCase& c : cases)
    {
        auto* header =
            Keep(new cPatchingMatrixSocketRowHeaderRegion(kCell, c.mLocation, TIE_LINE_PATCHING_MATRIX, mMode, mRows));
        header->CreateCells();
        // In a tie-line matrix the rows are the input sockets, while its columns are the output
        // sockets.
        const QList<cSocket*> sockets = mSockets->SocketList(c.mLocation, cSocket::Input);
        ASSERT_EQ(header->RowCount(), sockets.size());
        EXPECT_EQ(header->channelType(), PATCH_GROUP_SOCKET_SOURCE);
        for (int index = 0; index < sockets.size(); ++index)
        {
            cIORow* const row = header->RowFromData(sockets[index]);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->raw(), sockets[index]);
            // The row number equals the socket's own index in its location, so the header keeps
            // the order of the socket list.
            EXPECT_EQ(header->RowNumberFromRow(row), sockets[index]->GetSocketIndex());
            // The cell is backed by the socket itself, not by the wrapping row as in the channel
            // headers.
            EXPECT_EQ(header->CellsInUse().at(index)->property("backend").value<QObject*>(), sockets[index]);
        }
        const QList<QQuickItem*> titles = ItemsWith(header, "titleText");
        ASSERT_EQ(titles.size(), 1);
        EXPECT_EQ(titles[0]->property("titleText").toString(),
                  cSocket::GetLocationName(c.mLocation) + QLatin1String(c.mSuffix));
        // An object that is no socket, and that the header therefore cannot wrap, gives no row.
        EXPECT_EQ(header->RowFromData(mView.get()), nullptr);
    }
}

TEST_F(cIORegionsGuiTest, ACellRegionIsOneTiledItemAsLargeAsItsSocketsAndRows)
{
    // The last argument is the location of the row sockets. NUMBER_OF_SOCKET_LOCATIONS stands in
    // where the rows are channels and have no such location.
    auto* inputs = Keep(new cPatchingMatrixRegion(kCell, cSocket::LOC_LOCAL, PATCH_GROUP_INPUT_CHANNELS,
                                                  INPUT_PATCHING_MATRIX, mMode, cSocket::NUMBER_OF_SOCKET_LOCATIONS));
    inputs->setParentItem(mGrid);
    const int localInputs = mSockets->SocketList(cSocket::LOC_LOCAL, cSocket::Input).size();
    const int rows = cPatchingMatrixRegion::GetRowCountForTab(PATCH_GROUP_INPUT_CHANNELS, INPUT_PATCHING_MATRIX,
                                                              cSocket::NUMBER_OF_SOCKET_LOCATIONS);
    // The size is already right before CreateCells, so a matrix can be laid out without building
    // its regions.
    EXPECT_EQ(inputs->size(), QSizeF(localInputs * kCell, rows * kCell));
    EXPECT_FALSE(inputs->isVisible());
    inputs->CreateCells();
    // The second call must add nothing: the region keeps one background item, which draws the
    // whole grid from its cell size.
    inputs->CreateCells();
    ASSERT_NE(inputs->Background(), nullptr);
    EXPECT_EQ(inputs->childItems().size(), 1);
    EXPECT_EQ(inputs->Background()->property("cellSize").toDouble(), kCell);

    // A tie-line region: the output sockets of its location by the input sockets of its rows' one.
    auto* ties = Keep(new cPatchingMatrixRegion(kCell, cSocket::LOC_LOCAL, PATCH_GROUP_SOCKET_SOURCE,
                                                TIE_LINE_PATCHING_MATRIX, mMode, cSocket::LOC_USB));
    EXPECT_EQ(ties->GetSocketCount(), mSockets->SocketList(cSocket::LOC_LOCAL, cSocket::Output).size());
    EXPECT_EQ(ties->GetRowCount(), mSockets->SocketList(cSocket::LOC_USB, cSocket::Input).size());

    // Fewer mixes: the mix region follows a mixer change, the input region does not.
    auto* mixes = Keep(new cPatchingMatrixRegion(kCell, cSocket::LOC_LOCAL, PATCH_GROUP_MIX_OUT,
                                                 OUTPUT_PATCHING_MATRIX, mMode, cSocket::NUMBER_OF_SOCKET_LOCATIONS));
    const QSizeF before = mixes->size();
    ChannelsFollow(Configuration(1, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::eMainMixMode(0)));
    // Read after the channels have changed but before the region is told, so the comparison below
    // covers only the notification.
    const QSizeF inputSize = inputs->size();
    inputs->MixerConfigurationChanged();
    mixes->MixerConfigurationChanged();
    EXPECT_EQ(inputs->size(), inputSize);
    // This region was given neither a parent nor cells, yet its size still follows the mixer.
    EXPECT_LT(mixes->size().height(), before.height());
    EXPECT_EQ(mixes->size().height(),
              cPatchingMatrixRegion::GetRowCountForTab(PATCH_GROUP_MIX_OUT, OUTPUT_PATCHING_MATRIX,
                                                       cSocket::NUMBER_OF_SOCKET_LOCATIONS) *
                  kCell);
}

// Needs no page or fixture, because StyleName works from its four flags alone.
TEST(IOCellStyleTest, EveryStateCombinationNamesItsStyle)
{
    struct sCase
    {
        bool mStereo;
        bool mInvalid;
        bool mVS;
        bool mVSRecord;
        const char* mStyle;
    };
    // The name is built in a fixed order: stereo, then invalid, then one sound-check mark. When
    // both marks are set, VS wins over VSRECORD, as in the fourth row.
    const sCase cases[] = {
        {false, false, false, false, "CELL"},
        {false, false, true, false, "CELL_VS"},
        {false, false, false, true, "CELL_VSRECORD"},
        {false, false, true, true, "CELL_VS"},
        {false, true, false, false, "CELL_INVALID"},
        {false, true, true, false, "CELL_INVALID_VS"},
        {false, true, false, true, "CELL_INVALID_VSRECORD"},
        {true, false, false, false, "CELL_STEREO"},
        {true, false, true, false, "CELL_STEREO_VS"},
        {true, false, false, true, "CELL_STEREO_VSRECORD"},
        {true, true, false, false, "CELL_STEREO_INVALID"},
        {true, true, true, false, "CELL_STEREO_INVALID_VS"},
        {true, true, false, true, "CELL_STEREO_INVALID_VSRECORD"},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cIOCell::StyleName(c.mStereo, c.mInvalid, c.mVS, c.mVSRecord), QLatin1String(c.mStyle));
    }
}

TEST_F(cIORegionsGuiTest, ACellShowsItsSocketsStateAndItsWidthFollowsStereo)
{
    const QList<cSocket*> sockets = mSockets->SocketList(cSocket::LOC_LOCAL, cSocket::Input);
    const QList<cSocket*> outputs = mSockets->SocketList(cSocket::LOC_IO_PORT_1, cSocket::Output);
    ASSERT_GE(sockets.size(), 2);
    ASSERT_FALSE(outputs.isEmpty());
    // The cell is given no size. It takes the one SetUp stored in cIOScreenCellSize, so it comes
    // out at 40 by 40.
    auto* cell = Keep(new cIOCell(mMode, mGrid));
    EXPECT_EQ(cell->size(), QSizeF(kCell, kCell));
    cell->setColumn(3);
    cell->setRow(2);
    EXPECT_EQ(cell->position(), QPointF(3 * kCell, 2 * kCell));
    QSignalSpy invalid(cell, &cIOCell::invalidChanged);
    QSignalSpy socketSet(cell, &cIOCell::socketChanged);
    cell->setSocket(sockets[0]);
    // Setting the same socket again must not signal, so the count below stays at 1.
    cell->setSocket(sockets[0]);
    EXPECT_EQ(socketSet.count(), 1);
    // Set explicitly, so the first style does not depend on the state the models start in.
    sockets[0]->setExists(true);
    EXPECT_EQ(cell->CurrentStyle(), QStringLiteral("CELL"));

    cell->SetStereo(true);
    // A stereo cell covers two columns, 80 pixels here, and shrinks back to one when
    // SetStereo(false) follows.
    EXPECT_EQ(cell->width(), 2 * kCell);
    EXPECT_EQ(cell->CurrentStyle(), QStringLiteral("CELL_STEREO"));
    sockets[0]->setExists(false);
    EXPECT_TRUE(cell->invalid());
    // Exactly one signal so far: the socket going away caused it, and making the cell stereo did
    // not. The signal carries the new state as its first argument.
    ASSERT_EQ(invalid.count(), 1);
    EXPECT_TRUE(invalid.last().at(0).toBool());
    EXPECT_EQ(cell->CurrentStyle(), QStringLiteral("CELL_STEREO_INVALID"));
    cell->SetStereo(false);
    EXPECT_EQ(cell->width(), kCell);
    EXPECT_EQ(cell->CurrentStyle(), QStringLiteral("CELL_INVALID"));
    sockets[0]->setExists(true);
    EXPECT_FALSE(cell->invalid());

    // A second socket that is not there makes the cell invalid too.
    cell->setSocket2(sockets[1]);
    sockets[1]->setExists(false);
    EXPECT_EQ(cell->CurrentStyle(), QStringLiteral("CELL_INVALID"));
    // Put back because this stays the cell's second socket for the rest of the test and would make
    // each later style an invalid one.
    sockets[1]->setExists(true);

    // Record sends are marked only while the mode records.
    cell->setSocket(outputs[0]);
    outputs[0]->setExists(true);
    outputs[0]->setVirtualRecordSendActive(true);
    EXPECT_EQ(cell->CurrentStyle(), QStringLiteral("CELL"));
    // Connected before the value is set. The driver's change may arrive later, so the test waits
    // for the signal before reading the style.
    QSignalSpy mode(mMode, &cQtIntegerSwitchDriver::ValueChanged);
    mMode->setValue(cIOCell::kVSRecordMode);
    ASSERT_TRUE(WaitUntil([&] { return mode.count() > 0; }));
    EXPECT_EQ(cell->CurrentStyle(), QStringLiteral("CELL_VSRECORD"));
    // Sound-check mode marks cells by their channel's virtual input, not by record sends.
    mMode->setValue(cIOCell::kVSSoundCheckMode);
    // The same spy still holds the signal from record mode, so the second change is a count above
    // 1.
    ASSERT_TRUE(WaitUntil([&] { return mode.count() > 1; }));
    cell->setChannel(Input(0));
    // The expected style is taken from the channel's own flag, whichever way it stands. The record
    // send is still active here, so a cell that went by it would show the wrong mark.
    EXPECT_EQ(cell->CurrentStyle(), Input(0)->virtualInputActive() ? QStringLiteral("CELL_VS") : QStringLiteral("CELL"));
    outputs[0]->setVirtualRecordSendActive(false);
}

TEST_F(cIORegionsGuiTest, CellTexturesAreSharedPerWindowAndGoWithItsSceneGraph)
{
    const QList<cSocket*> sockets = mSockets->SocketList(cSocket::LOC_LOCAL, cSocket::Input);
    ASSERT_GE(sockets.size(), 8);
    std::vector<cIOCell*> cells;
    // Two rows of eight cells, placed two columns apart so that a stereo cell has room for its
    // double width. Cell 9, for example, is at column 2, row 1, is stereo and shares socket 1 with
    // cell 1.
    for (int i = 0; i < 16; ++i)
    {
        auto* cell = Keep(new cIOCell(mMode, mGrid));
        cell->setColumn(2 * (i % 8));
        cell->setRow(i / 8);
        cell->SetStereo(i % 2 == 1);
        cell->setSocket(sockets[i % 8]);
        cells.push_back(cell);
    }
    for (cSocket* socket : sockets)
    {
        socket->setExists(true);
    }
    ASSERT_TRUE(WaitForFrames(2));
    // Taken now because mView is empty by the time of the last count.
    QQuickWindow* const window = mView.get();
    // Sixteen cells but two looks, mono and stereo, both valid, so two textures are shared among
    // them all.
    EXPECT_EQ(cIOCellTextures::Count(window), 2);
    int afterFirstToggle = 0;
    for (int round = 0; round < 6; ++round)
    {
        for (int i = 0; i < 8; ++i)
        {
            // Even rounds make the sockets invalid and odd ones valid again, so after rounds 0 and
            // 1 each cell has been painted in both states.
            sockets[i]->setExists(round % 2 == 1);
        }
        ASSERT_TRUE(WaitForFrames(2));
        // By now all four looks have been drawn. The remaining rounds only repeat them, so a
        // higher count at the end would mean that textures pile up with each repaint.
        if (round == 1)
        {
            afterFirstToggle = cIOCellTextures::Count(window);
        }
    }
    // Mono and stereo, valid and invalid: four, however often the cells repaint.
    EXPECT_EQ(afterFirstToggle, 4);
    EXPECT_EQ(cIOCellTextures::Count(window), 4);

    // The same order as in TearDown: cells first, then the window. TearDown then finds both
    // already empty and does nothing more for them.
    mRegions.clear();
    mView.reset();
    Settle();
    EXPECT_EQ(cIOCellTextures::Count(window), 0);
    // No texture may remain under another window either.
    EXPECT_EQ(cIOCellTextures::TotalCount(), 0);
}

TEST_F(cIORegionsGuiTest, TheHeadersAndCellsAreDrawn)
{
    auto* columns =
        Keep(new cPatchingMatrixColumnHeaderRegion(kCell, cSocket::LOC_LOCAL, INPUT_PATCHING_MATRIX, mMode, mColumns));
    columns->CreateCells();
    columns->Show();
    auto* rows = Keep(new cPatchingMatrixChannelRowHeaderRegion(kCell, PATCH_GROUP_INPUT_CHANNELS,
                                                                INPUT_PATCHING_MATRIX, mMode, mRows));
    rows->CreateCells();
    rows->Show();
    auto* region = Keep(new cPatchingMatrixRegion(kCell, cSocket::LOC_LOCAL, PATCH_GROUP_INPUT_CHANNELS,
                                                  INPUT_PATCHING_MATRIX, mMode, cSocket::NUMBER_OF_SOCKET_LOCATIONS));
    region->setParentItem(mGrid);
    region->CreateCells();
    region->Show();
    // Owned by the test, drawn on the region.
    auto* cell = Keep(new cIOCell(mMode, mGrid));
    // Changes only the visual parent. QObject ownership is not moved to the region, so destroying
    // the region does not delete the cell that mRegions holds.
    cell->setParentItem(region);
    cell->setColumn(1);
    cell->setRow(1);
    ASSERT_TRUE(WaitForFrames(2));
    // In this format each pixel reads as fully opaque, so it can be compared directly with a qRgb
    // value.
    const QImage shot = mView->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    // The same colour as the page's background in kPage. A pixel that still has it was not painted
    // by any item.
    const QRgb page = qRgb(0x10, 0x10, 0x10);
    // An empty crosspoint of the tiled region, the drawn cell and a socket's header cell.
    EXPECT_NE(shot.pixel(200 + int(kCell * 3.5), 80 + int(kCell * 0.5)), page);
    // The middle of column 1, row 1, at pixel 260, 140, where the single cell was put. The line
    // above reads the middle of column 3, row 0, at pixel 340, 100, which has no cell of its own.
    EXPECT_NE(shot.pixel(200 + int(kCell * 1.5), 80 + int(kCell * 1.5)), page);
    // Pixel 204, 60: halfway down the header's second row, where the socket cells are, and close
    // to the left edge of column 0.
    EXPECT_NE(shot.pixel(200 + int(kCell * 0.1), int(kCell * 0.5) + int(kCell)), page);
    // The cell has to look different from the bare grid. Otherwise the checks above would pass
    // with only the tiled background drawn.
    EXPECT_NE(shot.pixel(200 + int(kCell * 1.5), 80 + int(kCell * 1.5)),
              shot.pixel(200 + int(kCell * 3.5), 80 + int(kCell * 0.5)));
    // When the variable is set, its value is used as the file path for saving the screenshot. It
    // has no effect on the result of the test.
    if (qEnvironmentVariableIsSet("IO_REGIONS_SHOT"))
    {
        shot.save(qEnvironmentVariable("IO_REGIONS_SHOT"));
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The test has its own main because the application object must exist before any window is
    // made and outlive them all.
    QApplication application(argc, argv);
    // The cell styles are painted with the program's theme and fonts, made at its start.
    cProjectFontManager::Init(1.0f);
    gThemeColours = new cProjectThemeColours();
    ::testing::InitGoogleTest(&argc, argv);
    // The result is kept so that the theme and fonts can be released before returning, while the
    // application object still exists.
    const int result = RUN_ALL_TESTS();
    delete gThemeColours;
    // Cleared so that nothing running after the tests can follow the global to a deleted theme.
    gThemeColours = nullptr;
    cProjectFontManager::Cleanup();
    return result;
}
