// The stack of a form area: order across and within layers, blocking entries asked to close by
// a press on their dimmed panel, removal, the base widget and refused layers.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"

#include <QSignalSpy>

namespace
{
class LayeredWidgetLayoutTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mLayout = new cLayeredWidgetLayout(QRect(0, 0, 400, 300), mWindow);
        ShowWindow();
    }
    QWidget* Coloured(const char* name, QColor colour)
    {
        cColouredWidget* const widget = new cColouredWidget(nullptr, colour);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
    // The window's children from the bottom of the stack to the top.
    QStringList Stack() const
    {
        QStringList names;
        for (QObject* child : mWindow->children())
        {
            QWidget* const widget = qobject_cast<QWidget*>(child);
            if (widget != nullptr && widget->isVisible())
            {
                names << widget->objectName();
            }
        }
        return names;
    }

    cLayeredWidgetLayout* mLayout = nullptr;
};

TEST_F(LayeredWidgetLayoutTest, HigherLayersStayAboveAndLaterEntriesAboveEarlierOnes)
{
    mLayout->AddToLayer({Coloured("Top", Qt::red), QRect(0, 0, 50, 50), 5, false});
    mLayout->AddToLayer({Coloured("First", Qt::green), QRect(0, 0, 50, 50), 2, false});
    mLayout->AddToLayer({Coloured("Second", Qt::blue), QRect(10, 10, 50, 50), 2, false});
    mLayout->SetBaseWidget(Coloured("Base", Qt::gray));
    EXPECT_EQ(Stack(), QStringList({"Base", "First", "Second", "Top"}));
    EXPECT_EQ(mLayout->count(), 4);
    EXPECT_EQ(mLayout->itemAt(0)->widget()->objectName(), QStringLiteral("Base"));
    EXPECT_EQ(mLayout->itemAt(3)->widget()->objectName(), QStringLiteral("Top"));
    EXPECT_EQ(mLayout->itemAt(4), nullptr);
    RunEvents();
    // What shows at the shared corner is the later entry of layer 2 under layer 5.
    const QImage image = mWindow->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(55, 55), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(200, 200), QColor(Qt::gray));
}

TEST_F(LayeredWidgetLayoutTest, SetBaseWidgetTwiceReplacesTheFirst)
{
    QWidget* const first = Coloured("FirstBase", Qt::gray);
    QWidget* const second = Coloured("SecondBase", Qt::darkGray);
    mLayout->SetBaseWidget(first);
    mLayout->SetBaseWidget(second);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(mLayout->GetLayerWidgets(0), QList<QWidget*>({second}));
}

TEST_F(LayeredWidgetLayoutTest, BlockingEntryIsAskedToCloseByAPressOutsideIt)
{
    cTrelonStyledPanel* const entry = new cTrelonStyledPanel();
    entry->setObjectName(QStringLiteral("Dialog"));
    mLayout->AddToLayer({Coloured("Base", Qt::gray), QRect(0, 0, 400, 300), 0, false});
    mLayout->AddToLayer({entry, QRect(100, 100, 100, 80), 10, true});
    ASSERT_EQ(mLayout->count(), 2);
    QWidget* const panel = mLayout->itemAt(1)->widget();
    EXPECT_EQ(panel->objectName(), QStringLiteral("BlockingLayerWidget for Dialog"));
    EXPECT_EQ(entry->parentWidget(), panel);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(static_cast<cColouredWidget*>(panel)->GetAlpha(), 170);

    QSignalSpy closeRequests(entry, &cTrelonStyledPanel::ExternalCloseWasRequest);
    MouseClick(mWindow, QPoint(30, 250));
    RunEvents();
    ASSERT_EQ(closeRequests.count(), 1);
    EXPECT_EQ(closeRequests.first().first().toPoint(), QPoint(30, 250));
    // A press on the entry itself is the entry's own, by mouse or by touch, even where the entry
    // leaves it unhandled and it falls through to the panel.
    MouseClick(entry, QPoint(10, 10));
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, InWindow(entry, QPoint(20, 20)), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, InWindow(entry, QPoint(20, 20)), Window());
    RunEvents();
    EXPECT_EQ(closeRequests.count(), 1);
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(1, QPoint(350, 20), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(1, QPoint(350, 20), Window());
    RunEvents();
    ASSERT_EQ(closeRequests.count(), 2);
    EXPECT_EQ(closeRequests.last().first().toPoint(), QPoint(350, 20));

    QPointer<QWidget> watched(panel);
    mLayout->RemoveFromLayer(entry);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(entry->parentWidget(), mWindow);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(mLayout->count(), 1);
    // Removing it again changes nothing.
    mLayout->RemoveFromLayer(entry);
    EXPECT_EQ(mLayout->count(), 1);
}

// Entries deleted by their owners, plain and blocking, leave the stack and take their panels with
// them; a stack whose window goes with a blocking entry on it ends cleanly (ASan would see a
// panel deleted twice).
TEST_F(LayeredWidgetLayoutTest, DeletedEntriesLeaveTheStackAndTakeTheirPanels)
{
    mLayout->SetBaseWidget(Coloured("Base", Qt::gray));
    QWidget* const plain = Coloured("Plain", Qt::red);
    cTrelonStyledPanel* const dialog = new cTrelonStyledPanel();
    dialog->setObjectName(QStringLiteral("Dialog"));
    mLayout->AddToLayer({plain, QRect(0, 0, 50, 50), 5, false});
    mLayout->AddToLayer({dialog, QRect(100, 100, 100, 80), 10, true});
    ASSERT_EQ(mLayout->count(), 3);
    QPointer<QWidget> panel(mLayout->itemAt(2)->widget());
    ASSERT_FALSE(panel.isNull());

    delete plain;
    delete dialog;
    RunEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mLayout->GetLayerWidgets(5).isEmpty());
    EXPECT_TRUE(mLayout->GetLayerWidgets(10).isEmpty());
    EXPECT_EQ(mLayout->count(), 1);
    EXPECT_TRUE(panel.isNull()) << "no dimmed panel is left over the form";
    // The stack goes on working.
    mLayout->AddToLayer({Coloured("Later", Qt::blue), QRect(0, 0, 50, 50), 5, false});
    EXPECT_EQ(Stack(), QStringList({"Base", "Later"}));

    // A window deleted with a blocking entry on its stack.
    QWidget* const window = new QWidget();
    cLayeredWidgetLayout* const layout = new cLayeredWidgetLayout(QRect(0, 0, 100, 100), window);
    cTrelonStyledPanel* const popup = new cTrelonStyledPanel();
    layout->AddToLayer({popup, QRect(10, 10, 50, 50), 13, true});
    window->show();
    RunEvents();
    delete window;
    RunEvents();
}

TEST_F(LayeredWidgetLayoutTest, LayersOutsideTheStackAreRefusedWithATrace)
{
    QWidget* const widget = Coloured("Stray", Qt::yellow);
    widget->setParent(mWindow);
    const int layers[] = {-1, 18, 255};
    for (int layer : layers)
    {
        EXPECT_FALSE(mLayout->AddToLayer({widget, QRect(0, 0, 10, 10), layer, false}));
        EXPECT_NE(TakeErrors().find("AddToLayer refused"), std::string::npos) << layer;
    }
    EXPECT_EQ(mLayout->count(), 0);
    EXPECT_TRUE(mLayout->AddToLayer({widget, QRect(0, 0, 10, 10), 17, false}));
    EXPECT_EQ(mLayout->count(), 1);
}
} // namespace
