// The drag source as the drag-and-drop framework's widgets start, and the tab as its groups take
// it: what each constructor leaves in place.
#include "QtGUIComponents/Widgets/DragSource.h"
#include "QtGUIComponents/Widgets/Tab.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

// The font cache and the offscreen platform keep what they allocate until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}

namespace
{
// Widgets want the widget application, made once for the program.
void EnsureWidgetApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "QtGUIComponentsDragSourceTabTest";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

class cPlainDragSource : public cDragSource
{
public:
    using cDragSource::cDragSource;
    QWidget* CreateDraggableWidget(QPoint) const override { return nullptr; }
};

TEST(DragSourceTabTest, ADragSourceAcceptsTouchWithItsNamingFlagsClearAndFollowsItsParent)
{
    EnsureWidgetApplication();
    QPointer<cPlainDragSource> source;
    {
        QWidget parent;
        source = new cPlainDragSource(&parent);
        EXPECT_TRUE(source->testAttribute(Qt::WA_AcceptTouchEvents));
        EXPECT_FALSE(source->Squishable);
        EXPECT_FALSE(source->SquishNominalParent);
        EXPECT_FALSE(source->DynamicWidget);
        EXPECT_TRUE(source->DynamicBaseName.isEmpty());
        EXPECT_EQ(source->parentWidget(), &parent);
        EXPECT_EQ(source->DragThreshold(), 10);
        EXPECT_TRUE(source->IsDraggable());
    }
    EXPECT_TRUE(source.isNull());
}

TEST(DragSourceTabTest, ATabIsNamedByItsLabelAndTabUntilItsCreatorRenamesIt)
{
    // The icon is a pixmap.
    EnsureWidgetApplication();
    struct sCase
    {
        const char* mLabel;
        const char* mName;
    };
    const sCase cases[] = {{"Gate", "GateTab"}, {"", "Tab"}, {"Mix 1-8", "Mix 1-8Tab"}};
    for (const sCase& c : cases)
    {
        cTab tab(QString::fromUtf8(c.mLabel), nullptr);
        EXPECT_EQ(tab.objectName(), QString::fromUtf8(c.mName)) << c.mLabel;
        EXPECT_EQ(tab.parent(), nullptr);
        EXPECT_EQ(tab.GetLabel(), QString::fromUtf8(c.mLabel));
        EXPECT_TRUE(tab.GetIcon().isNull());
        EXPECT_EQ(tab.GetLinkedObject(), nullptr);
        EXPECT_TRUE(tab.IsVisible());
        EXPECT_TRUE(tab.GetOwners().isEmpty());
        EXPECT_TRUE(tab.TabCanClose());
        // A new label leaves the name as it was made.
        tab.SetLabel(QStringLiteral("Other"));
        EXPECT_EQ(tab.objectName(), QString::fromUtf8(c.mName));
    }
    cTab range(QStringLiteral("1-8"), nullptr);
    range.setObjectName(QStringLiteral("Input Channel Range Tab %1").arg(1));
    EXPECT_EQ(range.objectName(), QStringLiteral("Input Channel Range Tab 1"));
}
} // namespace
