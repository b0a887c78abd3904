// One finger per gesture: real touch sequences through the window's touch screen.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <QTouchDevice>
#include <qpa/qwindowsysteminterface.h>

#include <string>
#include <vector>

namespace
{
// Records the gestures it sees as "B x,y", "U x,y", "E x,y".
class cGestureRecorder : public cSingleTouchWidget
{
public:
    explicit cGestureRecorder(QWidget* parent) : cSingleTouchWidget(parent) {}
    void BeginGesture(QPoint point) override { Record('B', point); }
    void UpdateGesture(QPoint point) override { Record('U', point); }
    void EndGesture(QPoint point) override { Record('E', point); }

    std::vector<std::string> mGestures;

private:
    void Record(char kind, QPoint point)
    {
        mGestures.push_back(std::string(1, kind) + " " + std::to_string(point.x()) + "," + std::to_string(point.y()));
    }
};

class SingleTouchTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mRecorder = new cGestureRecorder(mWindow);
        mRecorder->setGeometry(50, 40, 200, 100);
        ShowWindow();
    }
    QTest::QTouchEventSequence Touch() { return QTest::touchEvent(Window(), WidgetTestTouchDevice()); }
    QPoint At(int x, int y) const { return InWindow(mRecorder, QPoint(x, y)); }
    std::vector<std::string> Take()
    {
        RunEvents();
        std::vector<std::string> gestures;
        gestures.swap(mRecorder->mGestures);
        return gestures;
    }

    cGestureRecorder* mRecorder = nullptr;
};

using tGestures = std::vector<std::string>;

TEST_F(SingleTouchTest, OneFingerIsFollowedFromBeginToEnd)
{
    Touch().press(0, At(10, 20), Window());
    Touch().move(0, At(30, 25), Window());
    Touch().release(0, At(35, 26), Window());
    EXPECT_EQ(Take(), (tGestures{"B 10,20", "U 30,25", "E 35,26"}));
}

TEST_F(SingleTouchTest, SecondFingerIsIgnoredUntilItLiftsEvenAfterTheFirstHasLifted)
{
    Touch().press(0, At(10, 10), Window());
    Touch().move(0, At(10, 10), Window()).press(1, At(100, 50), Window());
    Touch().move(0, At(12, 10), Window()).move(1, At(110, 50), Window());
    // The first finger lifts while the second stays down: an update at the lifting point, no end.
    Touch().release(0, At(14, 10), Window()).move(1, At(110, 50), Window());
    Touch().move(1, At(120, 50), Window());
    Touch().release(1, At(125, 50), Window());
    // The event that brings the second finger carries the first as it stands.
    EXPECT_EQ(Take(), (tGestures{"B 10,10", "U 10,10", "U 12,10", "U 14,10"}));

    // Once both are up, a new finger owns the next gesture.
    Touch().press(2, At(60, 60), Window());
    Touch().release(2, At(61, 60), Window());
    EXPECT_EQ(Take(), (tGestures{"B 60,60", "E 61,60"}));
}

TEST_F(SingleTouchTest, TouchCancelEndsNothing)
{
    Touch().press(0, At(10, 10), Window());
    Touch().move(0, At(20, 10), Window());
    QWindowSystemInterface::handleTouchCancelEvent(Window(), WidgetTestTouchDevice());
    QCoreApplication::processEvents();
    EXPECT_EQ(Take(), (tGestures{"B 10,10", "U 20,10"}));
}

TEST_F(SingleTouchTest, DisabledWidgetTakesNoGesture)
{
    mRecorder->setEnabled(false);
    Touch().press(0, At(10, 10), Window());
    Touch().release(0, At(10, 10), Window());
    EXPECT_EQ(Take(), tGestures{});
}

TEST_F(SingleTouchTest, MouseEventsAreNotTurnedIntoGestures)
{
    MousePress(mRecorder, QPoint(5, 5));
    MouseRelease(mRecorder, QPoint(5, 5));
    EXPECT_EQ(Take(), tGestures{});
}
} // namespace
