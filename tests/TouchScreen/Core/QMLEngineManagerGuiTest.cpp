// The widget library's QML widget in a real X server: once the touch screen's
// engine manager exists, every such widget is built on its one engine and its
// pages see the root context properties the program sets there.
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "QtGUIComponents/Widgets/QQuickWidgetWithOwnContext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

namespace
{
TEST(cQMLEngineManagerGuiTest, QmlWidgetsShareTheManagersEngineUntilItGoes)
{
    EXPECT_EQ(cQQuickWidgetWithOwnContext::GetQmlEngine(), nullptr);
    cQMLEngineManager* const manager = cQMLEngineManager::Instance();
    manager->SetRootContextProperty("_inhibit", true);
    ASSERT_EQ(cQQuickWidgetWithOwnContext::GetQmlEngine(), manager->GetEngine());

    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("Page.qml"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick 2.15\nItem { width: 20; height: 20; property bool held: _inhibit }\n");
    file.close();
    {
        cQQuickWidgetWithOwnContext widget;
        EXPECT_EQ(widget.engine(), manager->GetEngine());
        widget.setSource(QUrl::fromLocalFile(page));
        ASSERT_NE(widget.rootObject(), nullptr);
        EXPECT_TRUE(widget.rootObject()->property("held").toBool());
    }
    // No widget made after shut-down may reach a deleted engine.
    cQMLEngineManager::DeleteInstance();
    EXPECT_EQ(cQQuickWidgetWithOwnContext::GetQmlEngine(), nullptr);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
