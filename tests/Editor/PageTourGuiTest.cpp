// Every page of the editor's screens, reached as a user reaches it and judged as a user sees it.
// For each console size the editor runs offline from the connection page's "Run Offline" button
// and the show-recall question's "Continue"; then, on each screen, every main tab, every tab and
// sub-tab under it and every page a button of a screen's top row opens is pressed by a real click.
// Each page fails when it shows only its tab's name, a text shown lies outside the page's area, is
// cut by a clipping item or runs past its box, a label is elided, a label of a hosted widget form
// runs past its box or is cut by a widget around it, a value control prints its
// driver's bare word, or QML warns while it is made. With OSTRAND_PAGE_SHOTS=<folder> each page's
// screen is saved there as <unit>-<screen>-<tab>[-<sub-tab>...].png (<unit>-own-scaling-... at
// the program's own scale).
//
// The pages still to be built, and pages whose faults are mended on branches not merged yet, are
// listed below with their reasons: they are visited and shot, their faults are reported as
// expected, and a listed page that shows no fault fails the run, so that the list stays true.
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QUrl>

#include <iterator>
#include <vector>
#include <memory>

namespace
{
using nEditorWindowItems::Item;
using nPageTour::sListedPage;

// Pages no part of the design describes, or whose page later work builds: each shows its tab's
// name alone. The README's list of pages not built is this list.
// Every page is built now: the list is kept for a page to come, empty.
const std::vector<sListedPage> kPagesNotBuilt;

class cPageTourTest : public nPageTour::cPageTour
{
protected:
    cPageTourTest() { mListed = kPagesNotBuilt; }
};

// The tour hears what QML warns: a value control given no format, on a page made in the editor's
// engine, prints its trace, which fails the page it is on.
TEST_F(cPageTourTest, AValueControlWithoutAFormatWarnsThePage)
{
    mWarnings.Take();
    QQmlComponent component(Window().engine());
    component.setData(R"(import QtQuick 2.15
                         import "qrc:/qml/Trelon"
                         Item {
                             objectName: "tourProbePage"
                             ValueControl {
                                 label: "Probe Gain"
                                 driver: QtObject {
                                     property int networkValue: 5
                                     property int min: 0
                                     property int max: 10
                                 }
                             }
                         })",
                      QUrl(QStringLiteral("qrc:/tourProbe.qml")));
    std::unique_ptr<QObject> page(component.create());
    ASSERT_NE(page, nullptr) << component.errorString().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !mWarnings.Take().filter(QStringLiteral("Probe Gain")).isEmpty(); }));
}

// The pictures' writer writes what it is given, whole, and names a picture it could not write
// rather than leaving a page without its picture unsaid.
TEST(cShotWriterTest, WritesEachPictureAndNamesOneItCouldNotWrite)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 30));
    image.setPixel(5, 7, qRgb(0, 0, 255));
    nPageTour::cShotWriter writer;
    writer.Write(image, folder.filePath(QStringLiteral("page.png")));
    writer.Write(image, folder.filePath(QStringLiteral("no-such-folder/page.png")));
    const QStringList failures = writer.Finish();
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failures.front().contains(QLatin1String("no-such-folder/page.png"))) << failures.front().toStdString();
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32), image);
}

TEST_F(cPageTourTest, TarquelLeftScreen)
{
    Tour("runOfflineButton", "tarquel", "left");
}

TEST_F(cPageTourTest, TarquelRightScreen)
{
    Tour("runOfflineButton", "tarquel", "right");
}

// The half-size console has the left screen alone.
TEST_F(cPageTourTest, TarquelPocraLeftScreen)
{
    Tour("runOfflineSoloButton", "tarquel-pocra", "left");
    EXPECT_FALSE(Item(Window(), "rightScreenPage")->isVisible());
}
} // namespace
