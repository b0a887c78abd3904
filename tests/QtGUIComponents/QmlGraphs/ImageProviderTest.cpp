// The factory's images for QML: every rule of the id table by the painter, size and style the
// graphics request log shows, asked on a loader thread as the QML engine asks; the sizes handed
// back; the unknown id's magenta and its trace; and a QML page whose panel and button come
// through "image://graphicsfactory/", grabbed at the painters' colours.
#include "tests/QtGUIComponents/QmlGraphs/QmlGraphsTestSupport.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/QMLFactoryImageProvider.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <thread>

namespace
{
// How an image shows over the page's black.
QImage OnBlack(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_ARGB32);
    flat.fill(Qt::black);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
}

struct sRequest
{
    QImage mImage;
    QSize mSize;
};

class cImageProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        mLog = mFolder.filePath(QStringLiteral("graphics.log"));
        qputenv("OSTRAND_GRAPHICS_LOG", QFile::encodeName(mLog));
        tProjectGraphicsFactory::Instance()->ClearCache();
        cEventLoggerInterface::SetInstance(&QmlGraphsTestErrors());
        QmlGraphsTestErrors().Clear();
    }
    void TearDown() override { qunsetenv("OSTRAND_GRAPHICS_LOG"); }

    // On a thread of its own, as the engine's image loader calls it; the size starts at 7 x 7.
    sRequest Request(const QString& id, QSize requested)
    {
        sRequest result{QImage(), QSize(7, 7)};
        std::thread loader([&] { result.mImage = mProvider.requestImage(id, &result.mSize, requested); });
        loader.join();
        return result;
    }
    // The first request the painters logged since the last call, or "".
    QString TakeFirstLogLine()
    {
        QFile file(mLog);
        QString first;
        if (file.open(QIODevice::ReadOnly))
        {
            first = QString::fromUtf8(file.readLine()).trimmed();
            file.close();
            file.remove();
        }
        return first;
    }

    QTemporaryDir mFolder;
    QString mLog;
    cQMLFactoryImageProvider mProvider;
};

struct sRuleCase
{
    const char* mId;
    QSize mRequested;
    // "painter<TAB>WxH<TAB>style" of the first request, or "" when no painter is asked.
    const char* mLogged;
};

const sRuleCase kRuleCases[] = {
    {"ICON_TICK_LIST", {24, 24}, "Icon\t24x24\tICON_TICK_LIST"},
    {"CELL_STEREO_SELECTED", {30, 20}, "Cell\t30x20\tCELL_STEREO_SELECTED"},
    {"CELL_SELECTED", {30, 20}, "Cell\t30x20\tCELL_SELECTED"},
    {"SLIDER_ANY", {200, 100}, "ListboxSlider\t40x20\tSLIDER_ANY"},
    {"METER_BORDERED_BACKGROUND Mono", {20, 100}, "MeterBorderedBackground\t20x100\t Mono"},
    {"TINY_GR_METER", {6, 50}, "MeterGradient\t6x50\tTINY_GR_METER"},
    {"X_TINY_GREY_GR_METER", {6, 50}, "MeterGradient\t6x50\tX_TINY_GREY_GR_METER"},
    {"TINY_METER_STYLE", {6, 50}, "MeterGradient\t6x50\tTINY_METER_STYLE"},
    {"PEAK_HOLD_PEAK_BAND_METER", {6, 50}, "MeterGradient\t6x50\tPEAK_HOLD_PEAK_BAND_METER"},
    {"A_PEAK_HOLD_METER", {6, 50}, "MeterGradient\t6x50\tA_PEAK_HOLD_METER"},
    {"BUTTON_GR_METER", {8, 60}, "ScaledMeter\t8x60\tBUTTON_GR_METER"},
    {"METER_STYLE_DEFAULT", {8, 60}, "ScaledMeter\t8x60\tMETER_STYLE_DEFAULT"},
    {"HISTOGRAM", {8, 60}, "ScaledMeter\t8x60\tHISTOGRAM"},
    {"GREY_HISTOGRAM", {8, 60}, "ScaledMeter\t8x60\tGREY_HISTOGRAM"},
    {"METER_STEREO_STYLE_DEFAULT", {8, 60}, "ScaledStereoMeter\t8x60\tMETER_STEREO_STYLE_DEFAULT"},
    {"METER_SCALE LEFT", {20, 60}, "SeparateMeterScale\t20x60\tMETER_SCALE LEFT"},
    {"BUTTON_SYSTEM_STATUS_PANEL_BUTTON_", {80, 40}, "Button\t80x40\tSYSTEM_STATUS_PANEL_BUTTON_"},
    {"TAB_MAIN", {80, 30}, "TabBackground\t80x30\tTAB_MAIN"},
    {"ROTARY_DIAL *ON*", {40, 40}, "RotaryDial\t40x40\tROTARY_DIAL *ON*"},
    {"ROTARY_TRACK", {40, 40}, "Rotary\t40x40\tROTARY_TRACK"},
    {"VALUE_ACTIVE", {60, 20}, "ValueWidgetBase\t60x20\tVALUE_ACTIVE"},
    {"PANEL_DEFAULT", {60, 20}, "Panel\t60x20\tPANEL_DEFAULT"},
    {"PAN_ACTIVE", {60, 20}, "PanWidgetBase\t60x20\tPAN_ACTIVE"},
    {"LIST_SELECTION_HANDLE", {20, 20}, "ListSelectionWidgetHandle\t20x20\tLIST_SELECTION_HANDLE"},
    {"LIST_SELECTION", {80, 20}, "ListSelectionWidgetBase\t80x20\tLIST_SELECTION"},
    {"LIST_ITEM_SELECTED", {80, 20}, "ListboxItemBackground\t80x20\tLIST_ITEM_SELECTED"},
    {"LIST_BOX_BACKGROUND", {80, 20}, "ListboxBackground\t80x20\tLIST_BOX_BACKGROUND"},
    {"FX_BUTTON_LOGO_OFF", {20, 20}, "Icon\t20x20\tFX_BUTTON_LOGO_OFF"},
    {"COPY_INDICATOR_ICON", {20, 20}, "Icon\t20x20\tCOPY_INDICATOR_ICON"},
    {"PASTE_INDICATOR_ICON", {20, 20}, "Icon\t20x20\tPASTE_INDICATOR_ICON"},
    {"RESET_INDICATOR_ICON", {20, 20}, "Icon\t20x20\tRESET_INDICATOR_ICON"},
    {"WHITE_LOCK", {20, 20}, "Icon\t20x20\tWHITE_LOCK"},
    {"LISTEN_INDICATOR_ICON", {20, 20}, "Icon\t20x20\tLISTEN_INDICATOR_ICON"},
    {"FADER_STYLE_DEFAULT KNOB", {30, 50}, "FaderKnob\t30x50\tFADER_STYLE_DEFAULT KNOB"},
    {"FADER_STYLE_DEFAULT BACKGROUND", {30, 50}, "FaderBackground\t30x50\tFADER_STYLE_DEFAULT BACKGROUND"},
    {"FADER_STYLE_DEFAULT", {30, 50}, ""},
    {"EDITOR_ARROW UP", {12, 12}, "EditorArrow\t12x12\tEDITOR_ARROW UP"},
    {"GLOW_EFFECT ROTARY", {40, 40}, "SelectionGlow\t40x40\tGLOW_EFFECT ROTARY"},
    {"LED_GREEN *ON*", {10, 10}, "LED\t10x10\tLED_GREEN *ON*"},
    {"RADIO_BUTTON", {16, 16}, "RadioButton\t16x16\tRADIO_BUTTON"},
    {"PROGRESS_BAR_BACKGROUND", {100, 10}, "ProgressBarBackground\t100x10\tPROGRESS_BAR_BACKGROUND"},
    {"PROGRESS_BAR", {100, 10}, "ProgressBar\t100x10\tPROGRESS_BAR"},
    {"PAGER_DOT OFF", {10, 10}, "FlickablePagerDot\t10x10\tPAGER_DOT OFF"},
    {"SONOGRAM_GRADIENT", {1, 201}, "SonogramGradient\t1x201\tSONOGRAM_GRADIENT"},
    // "BI_" passes even no size on to the painter.
    {"BI_SONOGRAM_GRADIENT", QSize(), "SonogramGradient\t-1x-1\tSONOGRAM_GRADIENT"},
    {"GEQ_RTA_PEAK", {4, 4}, ""},
};
} // namespace

TEST_F(cImageProviderTest, EachRuleAsksItsPainterForTheStyleAndSizeItNames)
{
    for (const sRuleCase& rule : kRuleCases)
    {
        SCOPED_TRACE(rule.mId);
        const sRequest result = Request(QString::fromLatin1(rule.mId), rule.mRequested);
        EXPECT_EQ(TakeFirstLogLine().toStdString(), std::string(rule.mLogged));
        EXPECT_EQ(result.mSize, result.mImage.size());
    }
    EXPECT_EQ(QmlGraphsTestErrors().CountErrors("Unhandled style in cQMLFactoryImageProvider: FADER_STYLE_DEFAULT"),
              0);
}

TEST_F(cImageProviderTest, SizesOutsideTheTableFollowTheirRows)
{
    // The slider is drawn at 40 x 20 whatever is asked, and the size says so.
    const sRequest slider = Request(QStringLiteral("SLIDER"), QSize(200, 100));
    EXPECT_EQ(slider.mSize, slider.mImage.size());
    EXPECT_EQ(TakeFirstLogLine(), QStringLiteral("ListboxSlider\t40x20\tSLIDER"));
    // An invalid size without "BI_" is an empty image, with the size left as it was and no painter.
    const sRequest empty = Request(QStringLiteral("LIST_ITEM"), QSize(0, 40));
    EXPECT_TRUE(empty.mImage.isNull());
    EXPECT_EQ(empty.mSize, QSize(7, 7));
    EXPECT_EQ(TakeFirstLogLine(), QString());
    // A fader style with neither knob nor background: empty, and the size becomes 0 x 0.
    const sRequest fader = Request(QStringLiteral("FADER_STYLE_DEFAULT"), QSize(30, 50));
    EXPECT_TRUE(fader.mImage.isNull());
    EXPECT_EQ(fader.mSize, QSize(0, 0));
}

TEST_F(cImageProviderTest, RTABarsAreFilledWithoutAPainter)
{
    struct sCase
    {
        const char* mId;
        QRgb mPixel;
    };
    // "INACTIVE" is tested first; Qt's transparent on a format without alpha is opaque black.
    const sCase cases[] = {
        {"GEQ_RTA_PEAK_INACTIVE", 0xFF000000},
        {"GEQ_RTA_PEAK", 0xFFFF0000},
        {"X_GEQ_RTA", 0xFF00FF00},
    };
    for (const sCase& rtaCase : cases)
    {
        SCOPED_TRACE(rtaCase.mId);
        const sRequest result = Request(QString::fromLatin1(rtaCase.mId), QSize(5, 3));
        ASSERT_EQ(result.mImage.size(), QSize(5, 3));
        EXPECT_EQ(result.mImage.format(), QImage::Format_RGB32);
        EXPECT_EQ(result.mImage.pixel(4, 2), rtaCase.mPixel);
        EXPECT_EQ(result.mSize, QSize(5, 3));
    }
    EXPECT_EQ(TakeFirstLogLine(), QString());
}

TEST_F(cImageProviderTest, UnknownIdGivesMagentaOfTheRequestedSizeAndOneTrace)
{
    const sRequest result = Request(QStringLiteral("NO_SUCH_STYLE"), QSize(9, 4));
    ASSERT_EQ(result.mImage.size(), QSize(9, 4));
    EXPECT_EQ(result.mImage.pixel(0, 0), 0xFFFF00FFu);
    EXPECT_EQ(result.mImage.pixel(8, 3), 0xFFFF00FFu);
    EXPECT_EQ(result.mSize, QSize(9, 4));
    EXPECT_EQ(QmlGraphsTestErrors().CountErrors("Unhandled style in cQMLFactoryImageProvider: NO_SUCH_STYLE"), 1);
    // Case counts: a lower-case key matches nothing.
    Request(QStringLiteral("icon_tick"), QSize(9, 4));
    EXPECT_EQ(QmlGraphsTestErrors().CountErrors("Unhandled style in cQMLFactoryImageProvider: icon_tick"), 1);
}

TEST_F(cImageProviderTest, InstallsOnceUnderItsName)
{
    QQmlEngine engine;
    cQMLFactoryImageProvider::InstallOn(&engine);
    QQmlImageProviderBase* const first = engine.imageProvider(QStringLiteral("graphicsfactory"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->flags() & QQmlImageProviderBase::ForceAsynchronousImageLoading,
              QQmlImageProviderBase::ForceAsynchronousImageLoading);
    cQMLFactoryImageProvider::InstallOn(&engine);
    EXPECT_EQ(engine.imageProvider(QStringLiteral("graphicsfactory")), first);
    cQMLFactoryImageProvider::InstallOn(nullptr);
}

// A page as the touch screen writes one: a panel and a button through the provider, loaded
// asynchronously on the engine's threads and drawn in a real window.
TEST_F(cImageProviderTest, PageShowsThePaintersImages)
{
    const QSize panelSize(120, 60);
    const QSize buttonSize(100, 40);
    const QImage panel = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Panel>(panelSize,
                                                                                           QStringLiteral("PANEL_DEFAULT"));
    const QImage button = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::ButtonPixmap>(
        buttonSize, QStringLiteral("MOMENTARY_GREEN"));
    ASSERT_FALSE(panel.isNull());
    ASSERT_FALSE(button.isNull());

    QQuickView view;
    cQMLFactoryImageProvider::InstallOn(view.engine());
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("Page.qml"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick 2.12\n"
               "Rectangle {\n"
               "  width: 300; height: 100; color: \"black\"\n"
               "  property bool ready: panel.status === Image.Ready && button.status === Image.Ready\n"
               "  Image { id: panel; x: 0; y: 0; sourceSize: Qt.size(120, 60)\n"
               "          source: \"image://graphicsfactory/PANEL_DEFAULT\" }\n"
               "  Image { id: button; x: 150; y: 0; sourceSize: Qt.size(100, 40)\n"
               "          source: \"image://graphicsfactory/BUTTON_MOMENTARY_GREEN\" }\n"
               "}\n");
    file.close();
    view.setSource(QUrl::fromLocalFile(page));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QQuickItem* const root = view.rootObject();
    ASSERT_TRUE(QTest::qWaitFor([root] { return root->property("ready").toBool(); }, 10000));
    const QPoint panelPoint(panelSize.width() / 2, panelSize.height() / 4);
    const QPoint buttonPoint(buttonSize.width() / 2, buttonSize.height() / 2);
    const QRgb panelColour = OnBlack(panel).pixel(panelPoint);
    const QRgb buttonColour = OnBlack(button).pixel(buttonPoint);
    // The images reach the scene graph a frame or two after they are ready.
    QImage grab;
    const bool drawn = QTest::qWaitFor(
        [&] {
            grab = view.grabWindow().convertToFormat(QImage::Format_ARGB32);
            return Near(grab.pixel(panelPoint), panelColour) &&
                   Near(grab.pixel(buttonPoint + QPoint(150, 0)), buttonColour);
        },
        10000);
    EXPECT_TRUE(drawn) << std::hex << grab.pixel(panelPoint) << " for " << panelColour << ", "
                       << grab.pixel(buttonPoint + QPoint(150, 0)) << " for " << buttonColour;
    // Something was painted: the two colours are not the page's black.
    EXPECT_NE(buttonColour & 0xFFFFFF, 0u);
}
