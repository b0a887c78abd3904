// The custom metering client's models read by a small QML page in a real X
// server: the four views, their rows' spacers and channels, and the dirty
// flag that a move made from QML raises and reset() clears.
#include "tests/TouchScreen/Core/CustomMeteringClientSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

using namespace nCustomMeteringTest;

namespace
{
class cCustomMeteringQmlGuiTest : public cCustomMeteringClientFixture
{
protected:
    std::string Summary(QObject* page)
    {
        QVariant text;
        QMetaObject::invokeMethod(page, "summary", Q_RETURN_ARG(QVariant, text));
        return text.toString().toStdString();
    }
};

TEST_F(cCustomMeteringQmlGuiTest, ThePageReadsTheViewsRowsAndDirtyFlag)
{
    mManager->Inform(0x1003, Bytes({2, 2, 1, 1, 0, 0, 1, 12, 3}));
    Settle();
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("client", mClient.get());
    QQmlComponent component(&engine, QUrl::fromLocalFile(CUSTOM_METER_VIEWS_QML));
    std::unique_ptr<QObject> page(component.create());
    ASSERT_NE(page, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(page->property("viewCount").toInt(), 4);
    EXPECT_EQ(Summary(page.get()), std::string("SC|,|,|,CS|C"));

    QMetaObject::invokeMethod(page.get(), "moveFirstToEnd", Q_ARG(QVariant, 3));
    Settle();
    EXPECT_EQ(Summary(page.get()), std::string("SC|,|,|,SC|C*"));
    QMetaObject::invokeMethod(page.get(), "resetView", Q_ARG(QVariant, 3));
    Settle();
    EXPECT_EQ(Summary(page.get()), std::string("SC|,|,|,CS|C"));
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
