// The list rows (scene, library, show, sources and clock sources) painted into images and the
// table header in a real table in the X server, with the icons' sizes read from the graphics log.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/ClockSourcesListItem.h"
#include "QtGUIComponents/Widgets/CustomHeader.h"
#include "QtGUIComponents/Widgets/LibraryListWidgetPainter.h"
#include "QtGUIComponents/Widgets/SceneHeaderListWidgetPainter.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/ShowListWidgetPainter.h"
#include "QtGUIComponents/Widgets/SourcesListItem.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace
{
// Fixture for rows painted straight into images, so no window is opened. IconRequests changes two
// things that belong to the whole process, the scaling factor and an environment variable, and
// both must be back in their first state before the next test builds its fixture.
class ListRowsTest : public cWidgetTest
{
protected:
    // Repeats the clean-up of IconRequests, because googletest runs TearDown even when a test body
    // ended early.
    void TearDown() override
    {
        qunsetenv("OSTRAND_GRAPHICS_LOG");
        cScreenScaling::SetScalingFactor(mScale);
        cWidgetTest::TearDown();
    }
    // The row painted white on a transparent image of the size.
    static QImage Paint(cAbstractListItem& item, QSize size = QSize(400, 40))
    {
        QImage image(size, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so without this fill the pixel counts would include
        // leftovers of memory.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::white);
        // QRect counts its last pixel as inside, so a 400 x 40 image gives a row that ends at
        // (399, 39).
        QRect rect(QPoint(0, 0), size);
        item.CustomPaint(painter, rect);
        return image;
    }
    // The icon requests ("size<TAB>style") logged while painting the row at the scale.
    QStringList IconRequests(cAbstractListItem& item, double scale)
    {
        EXPECT_TRUE(mFolder.isValid());
        const QString log = StartGraphicsLogIn(mFolder.path());
        // The scale changes after the row was built and just before it paints. The sizes found in
        // the log therefore show the factor read while painting, not one stored by the row's
        // constructor.
        cScreenScaling::SetScalingFactor(scale);
        Paint(item);
        cScreenScaling::SetScalingFactor(mScale);
        qunsetenv("OSTRAND_GRAPHICS_LOG");
        QStringList lines = GraphicsLogLines(log, QStringLiteral("Icon"));
        for (QString& line : lines)
        {
            // Cuts the four letters of "Icon" and the separator after them, which leaves a text
            // such as "25x24", a tab and "LOCK_LIST" for the exact comparisons.
            line.remove(0, 5);
        }
        return lines;
    }

    // Read when the fixture object is built, before a test can change the factor. googletest
    // builds a new fixture for each test, so this value is right as long as the test before it put
    // the factor back.
    const double mScale = cScreenScaling::GetScalingFactor();
    // One folder serves all calls in a test, and it is deleted with the fixture. The tests compare
    // complete lists, so they rely on every call returning the lines of its own painting alone.
    QTemporaryDir mFolder;
};

// ---------------------------------------------------------------- scene rows

cSceneHeader Header(const char* name, bool data, bool locked, bool filters, UWORD crossFade, bool embedded)
{
    // Sets just the fields the scene row tests vary; the others keep what the cSceneHeader
    // constructor gives them.
    cSceneHeader header;
    header.mName = name;
    header.mHasData = data;
    header.mLocked = locked;
    header.mHasFilters = filters;
    header.mCrossFadeTime = crossFade;
    header.mHasEmbeddedRecalls = embedded;
    return header;
}

// The row takes a number counted from 0 and shows it counted from 1, so 499 reads "500)". The
// umlaut in the third case proves that the name's bytes are read as UTF-8.
TEST_F(ListRowsTest, SceneRowDescribesItselfByNumberFromOneAndName)
{
    const struct
    {
        UWORD mNumber;
        const char* mName;
        const char* mDescription;
    } cases[] = {{0, "Intro", "1)  Intro"}, {499, "Finale", "500)  Finale"}, {9, "Sänger", "10)  Sänger"}};
    for (const auto& test : cases)
    {
        cSceneHeaderListWidgetPainter row(test.mNumber, Header(test.mName, false, false, false, 0, false), nullptr);
        EXPECT_EQ(row.GetDescription(), QString::fromUtf8(test.mDescription));
        EXPECT_FALSE(row.WantsNoBackground());
    }
}

// An icon keeps its cell even if its neighbours are missing. Cells count from the right: data is
// in cell 1, the lock in cell 2 and the embedded recall in cell 5, with the filter and the
// cross-fade in the two between. By the lambda's formula cell 1 covers x 366 to 390 and cell 5
// covers x 266 to 290.
TEST_F(ListRowsTest, SceneRowIconsKeepTheirCellsFromTheRight)
{
    // At scale 1 in a 400 x 40 row, (0, 0) - (399, 39): the text area is (10, 8) - (391, 31), cells 25
    // wide (its height and one) and 24 high.
    const auto cell = [](int k) { return QRect(QPoint(391 - k * 25, 8), QPoint(391 - (k - 1) * 25 - 1, 31)); };
    const struct
    {
        const char* mWhat;
        cSceneHeader mHeader;
        // Entry k - 1 belongs to cell k, so the list reads from the right edge of the row towards
        // the left.
        bool mDrawn[5];
    } cases[] = {
        {"all", Header("All", true, true, true, 256, true), {true, true, true, true, true}},
        {"locked without data: the lock alone, in cell 2", Header("Lock", false, true, false, 0, false),
         {false, true, false, false, false}},
        {"a cross-fade time of 0 draws no cross-fade", Header("Fade", true, false, false, 0, true),
         {true, false, false, false, true}},
        {"none", Header("None", false, false, false, 0, false), {false, false, false, false, false}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        cSceneHeaderListWidgetPainter row(3, test.mHeader, nullptr);
        const QImage image = Paint(row);
        for (int k = 1; k <= 5; ++k)
        {
            // Asks whether the cell holds drawn pixels at all, not which icon they form. The
            // icons' names are checked through the graphics log in the next test.
            EXPECT_EQ(DrawnPixels(image.copy(cell(k))) > 0, test.mDrawn[k - 1]) << "cell " << k;
        }
        // The text at the left.
        EXPECT_GT(DrawnPixels(image.copy(QRect(10, 8, 60, 24))), 0);
    }
}

// All five icons are due by the header, and the two flags take away the tick and the cross-fade.
// The rest must be requested in order from the right, at the cell size of 25 x 24.
TEST_F(ListRowsTest, SceneRowShowFlagsHideTheirIcons)
{
    // The flags are changed on the finished row, so they have to be read during painting.
    cSceneHeaderListWidgetPainter row(0, Header("All", true, true, true, 256, true), nullptr);
    row.mShowTick = false;
    row.mShowCrossFade = false;
    EXPECT_EQ(IconRequests(row, 1.0),
              QStringList({"25x24\tLOCK_LIST", "25x24\tFILTER_LIST", "25x24\tEMBEDDED_RECALL_LIST"}));
}

// ---------------------------------------------------------------- library and show rows

TEST_F(ListRowsTest, LocationIconsTruncateInTheLibraryRowAndRoundInTheShowRow)
{
    // A factor of 1.33 tells the two roundings apart: 20 x 1.33 = 26.6, which becomes 26 when cut
    // and 27 when rounded. At 1.0 and 1.5 the products are whole numbers and both rows agree.
    const struct
    {
        double mScale;
        const char* mLibrary;
        const char* mShow;
    } cases[] = {{1.0, "20x20", "20x20"}, {1.5, "30x30", "30x30"}, {1.33, "26x26", "27x27"}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mScale);
        cLibraryListWidgetPainter library(sLibraryKey(QStringLiteral("Vox"), nLibrary::LOCAL_LIBRARIES,
                                                      nLibrary::TYPE_GATE),
                                          true);
        cShowListWidgetPainter show(sShowKey(QStringLiteral("Gig"), SHOW_LOCATION_USB, 1, QString()));
        // Comparing the whole list also proves that a row asks for one icon and no more. The
        // library row shows its type as well, and that adds no request.
        EXPECT_EQ(IconRequests(library, test.mScale), QStringList(QString::fromLatin1(test.mLibrary) + "\tUSER"));
        EXPECT_EQ(IconRequests(show, test.mScale), QStringList(QString::fromLatin1(test.mShow) + "\tUSB"));
    }
}

// Without a valid location a row must still be readable: the icon is left out, and the name is
// still drawn.
TEST_F(ListRowsTest, RowsOfAnInvalidLocationDrawTheNameAndNoIcon)
{
    cLibraryListWidgetPainter library(sLibraryKey(QStringLiteral("Vox"), nLibrary::INVALID_LIBRARY_LOCATION,
                                                  nLibrary::TYPE_GATE),
                                      false);
    cShowListWidgetPainter show(sShowKey(QStringLiteral("Gig"), SHOW_LOCATION_NONE, 1, QString()));
    EXPECT_EQ(IconRequests(library, 1.0), QStringList());
    EXPECT_EQ(IconRequests(show, 1.0), QStringList());
    // The strip from x 30 to 129 starts to the right of the row's edge, where a 20 pixel location
    // icon would be, so what is counted there is the name.
    EXPECT_GT(DrawnPixels(Paint(library).copy(QRect(30, 0, 100, 40))), 0);
    EXPECT_GT(DrawnPixels(Paint(show).copy(QRect(30, 0, 100, 40))), 0);
    EXPECT_EQ(library.GetDescription(), QStringLiteral("Vox"));
    EXPECT_EQ(show.GetDescription(), QStringLiteral("Gig"));
}

TEST_F(ListRowsTest, LibraryRowShowsItsTypeAtTheRightOnlyWhenAsked)
{
    // Both rows share this key, so a difference between their images can come from the flag alone.
    const sLibraryKey key(QStringLiteral("Vox"), nLibrary::FACTORY_LIBRARIES, nLibrary::TYPE_COMP);
    cLibraryListWidgetPainter typed(key, true);
    cLibraryListWidgetPainter plain(key, false);
    // The alias sits in (324, 0) - (395, 39).
    const QRect alias(324, 0, 72, 40);
    EXPECT_GT(DrawnPixels(Paint(typed).copy(alias)), 0);
    // Demands no pixel at all, which works because "Vox" is too short to reach x 324. A longer
    // name here could run into the strip and break the check.
    EXPECT_EQ(DrawnPixels(Paint(plain).copy(alias)), 0);
}

// A comparison by character code would put "Drums" first, since 'D' (68) comes before 'b' (98).
// The names go in exactly reversed, so a sort that does nothing fails too.
TEST_F(ListRowsTest, RowsSortByNameWhateverTheLetterCase)
{
    // The vectors own the rows, while the lists below hold plain pointers in the form the two
    // compare functions take. Sorting moves these pointers and leaves the owners alone.
    std::vector<std::unique_ptr<cLibraryListWidgetPainter>> libraries;
    std::vector<std::unique_ptr<cShowListWidgetPainter>> shows;
    for (const char* name : {"vocals", "Drums", "bass"})
    {
        libraries.emplace_back(new cLibraryListWidgetPainter(
            sLibraryKey(QString::fromLatin1(name), nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_GATE), false));
        shows.emplace_back(new cShowListWidgetPainter(
            sShowKey(QString::fromLatin1(name), SHOW_LOCATION_USER, 1, QString())));
    }
    QList<cLibraryListWidgetPainter*> libraryRows;
    QList<cShowListWidgetPainter*> showRows;
    for (size_t i = 0; i < libraries.size(); ++i)
    {
        libraryRows << libraries[i].get();
        showRows << shows[i].get();
    }
    std::sort(libraryRows.begin(), libraryRows.end(), cLibraryListWidgetPainter::CaseInsensitiveLibraryCompare);
    std::sort(showRows.begin(), showRows.end(), cShowListWidgetPainter::CaseInsensitiveShowCompare);
    QStringList libraryNames;
    QStringList showNames;
    for (int i = 0; i < 3; ++i)
    {
        libraryNames << libraryRows[i]->GetDescription();
        showNames << showRows[i]->GetDescription();
    }
    EXPECT_EQ(libraryNames, QStringList({"bass", "Drums", "vocals"}));
    EXPECT_EQ(showNames, QStringList({"bass", "Drums", "vocals"}));
}

// ---------------------------------------------------------------- source rows

TEST_F(ListRowsTest, SourceAndClockRowsNameTheirValuesAndNothingOutsideTheTable)
{
    // Position i belongs to sourceValues[i]. The last two texts are empty because 7 and -1 lie
    // outside the table of names, one past its end and one before its start.
    const QStringList sources = {"Unassigned", "Local Sockets", "I/O Port 1", "I/O Port 2", "Ulvrin", "Rack FX",
                                 "Wistro",     "",              ""};
    const int sourceValues[] = {0, 1, 2, 3, 4, 5, 6, 7, -1};
    for (int i = 0; i < 9; ++i)
    {
        cSourcesListItem row(eSourceSelection(sourceValues[i]), nullptr);
        EXPECT_EQ(row.GetDescription(), sources[i]) << sourceValues[i];
        // The value comes back unchanged even when it has no name, so an empty description does
        // not mean that the row lost its source.
        EXPECT_EQ(row.GetSource(), sourceValues[i]);
    }
    // Same pattern for the clocks: values 0 to 4 have names, 5 and -1 have none.
    const QStringList clocks = {"Internal (96kHz)", "I/O Port 1", "I/O Port 2", "Ext BNC (96kHz only)", "Ulvrin",
                                "",                 ""};
    const int clockValues[] = {0, 1, 2, 3, 4, 5, -1};
    for (int i = 0; i < 7; ++i)
    {
        cClockSourcesListItem row(eClockSource(clockValues[i]), nullptr);
        EXPECT_EQ(row.GetDescription(), clocks[i]) << clockValues[i];
        EXPECT_EQ(row.GetSource(), clockValues[i]);
    }
}

// ---------------------------------------------------------------- the header

class CustomHeaderTest : public cWidgetTest
{
protected:
    // The header replaces the table's own before the model is set, so QTableView hands the model
    // to this header. The window is shown last, when sections and sizes already exist.
    void SetUp() override
    {
        cWidgetTest::SetUp();
        // A plain red square lets one pixel tell the icon from the button face.
        mIcon = QPixmap(10, 10);
        mIcon.fill(Qt::red);
        mModel = new QStandardItemModel(3, 3, mWindow);
        // Header data is a list of caption and icon flag. The three sections cover the flag "0",
        // the flag "1" and a list with no second entry.
        mModel->setHeaderData(0, Qt::Horizontal, QStringList({"Level", "0"}));
        mModel->setHeaderData(1, Qt::Horizontal, QStringList({"Level", "1"}));
        mModel->setHeaderData(2, Qt::Horizontal, QStringList({"Name"}));
        mTable = new QTableView(mWindow);
        mTable->setGeometry(0, 0, 400, 200);
        mHeader = new cCustomHeader(mIcon, cFontManager::Instance()->mStyle12White, Qt::Horizontal, mTable);
        mTable->setHorizontalHeader(mHeader);
        mTable->setModel(mModel);
        ShowWindow();
    }
    // The header as drawn.
    QImage Grab()
    {
        // Lets pending layout and paint events run first, so the image shows the settled header.
        RunEvents();
        return mHeader->grab().toImage();
    }

    QPixmap mIcon;
    QStandardItemModel* mModel = nullptr;
    QTableView* mTable = nullptr;
    cCustomHeader* mHeader = nullptr;
};

// The cell size sets the section size along the header and the fixed extent across it. A
// horizontal header takes its height from the cell and a vertical one its width.
TEST_F(CustomHeaderTest, SectionsHaveTheFixedCellSize)
{
    for (int section = 0; section < 3; ++section)
    {
        EXPECT_EQ(mHeader->sectionSize(section), 110);
    }
    mHeader->SetFixedCellSize(QSize(90, 30));
    EXPECT_EQ(mHeader->height(), 30);
    // Equal minimum and maximum leave no room for a section to be resized.
    EXPECT_EQ(mHeader->minimumSectionSize(), 90);
    EXPECT_EQ(mHeader->maximumSectionSize(), 90);
    // A column added later must take the new 90 too, not the 110 the header began with.
    mModel->insertColumn(3);
    EXPECT_EQ(mHeader->sectionSize(3), 90);

    cCustomHeader vertical(mIcon, cFontManager::Instance()->mStyle12White, Qt::Vertical, nullptr);
    QStandardItemModel rows(4, 1);
    vertical.setModel(&rows);
    // Down the side a section is a row, so the default here is 40, against 110 across.
    EXPECT_EQ(vertical.sectionSize(0), 40);
    vertical.SetFixedCellSize(QSize(70, 25));
    EXPECT_EQ(vertical.width(), 70);
}

TEST_F(CustomHeaderTest, LeftPressOnASectionReportsItAndNothingElseDoes)
{
    QSignalSpy clicked(mHeader, &cCustomHeader::HeaderClicked);
    // mX is a position in the header's viewport and -1 means that no signal is expected. Sections
    // are 110 wide: 5 falls in section 0, 150 in section 1, and 350 lies past the last section,
    // which ends at 329.
    const struct
    {
        Qt::MouseButton mButton;
        int mX;
        int mIndex;
    } cases[] = {{Qt::LeftButton, 150, 1}, {Qt::LeftButton, 5, 0}, {Qt::RightButton, 150, -1},
                 {Qt::LeftButton, 350, -1}};
    for (const auto& test : cases)
    {
        // The click goes to the window and is passed down by Qt to the widget at that point, as a
        // real one would be.
        QTest::mouseClick(Window(), test.mButton, Qt::NoModifier, InWindow(mHeader->viewport(), QPoint(test.mX, 10)));
        if (test.mIndex < 0)
        {
            EXPECT_EQ(clicked.count(), 0) << test.mX;
        }
        else
        {
            // Must stop the test on failure, because takeFirst on an empty list is not allowed.
            ASSERT_EQ(clicked.count(), 1) << test.mX;
            EXPECT_EQ(clicked.takeFirst().at(0).toInt(), test.mIndex);
        }
        clicked.clear();
    }
    // Neither selected nor sorted.
    EXPECT_TRUE(mTable->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(CustomHeaderTest, SectionsDrawAButtonFaceWithoutATraceAndTheIconOnlyWhenFlagged)
{
    const QImage first = Grab();
    // Paints a second time for the sake of the error check below; the image itself is not needed.
    Grab();
    // Its face is drawn, and it has a drawing: no trace for the style on any paint.
    EXPECT_EQ(TakeErrors(), "");
    const int middle = first.height() / 2;
    // Leaves out a border of 2 pixels, so x 2 to 107 of the first section is the face and caption.
    EXPECT_GT(DrawnPixels(first.copy(QRect(2, 2, 106, first.height() - 4))), 0);
    // Section 1 (x 110 to 219) shows the red icon at its left edge, centred; section 0 none.
    const QRect icon(110 + 4, middle - 5, 10, 10);
    // The icon starts 4 pixels into its section, so the probe hits x 118. The same offset gives x
    // 9 in section 0, where the flag "0" must count as no icon although a second entry is present.
    EXPECT_EQ(first.pixelColor(icon.center()), QColor(Qt::red));
    EXPECT_NE(first.pixelColor(QPoint(4 + 5, middle)), QColor(Qt::red));
    // A caption alone shows no icon either.
    EXPECT_NE(first.pixelColor(QPoint(220 + 4 + 5, middle)), QColor(Qt::red));
}
} // namespace
