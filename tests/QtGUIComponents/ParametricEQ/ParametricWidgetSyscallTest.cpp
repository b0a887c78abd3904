// The EQ graph with a running syscall thread, as the program runs it: engine messages reach the
// drivers, and through them the band setters, on that thread, and its ticks read the bands, while
// the user drags and the widget paints on the GUI thread.
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/SyscallThreadFixture.h"

#include "QtGUIComponents/Widgets/CurveData.h"
#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/Widgets/HPFWidgetDriver.h"
#include "QtGUIComponents/Widgets/PEQBand.h"
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/Widgets/ParametricWidgetDriver.h"

#include "JVNet/Core/Convert.h"

namespace
{
class ParametricWidgetSyscallTest : public nSyscallTest::cSyscallThreadFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::cSyscallThreadFixture::SetUp();
        mWindow = new QWidget();
        mWindow->resize(560, 300);
        mWidget = new cParametricWidget(cControlData(), mWindow);
        mWidget->setGeometry(20, 20, 500, 250);
        mWidget->Init("EQ Graph Syscall PEQ", cParametricWidget::ePEQModes(0), "EQ Graph Syscall HPF",
                      "EQ Graph Syscall LPF");
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow));
    }
    void TearDown() override
    {
        // The widget takes the poll lock to delete its drivers while the syscall thread runs.
        delete mWindow;
        mWindow = nullptr;
        QCoreApplication::processEvents();
        nSyscallTest::cSyscallThreadFixture::TearDown();
    }
    void Post(const cNetObject& driver, UWORD method, std::vector<UBYTE> data)
    {
        cJVNetMessage message = nSyscallTest::MakeMessage(driver.GetHandle(), method, data);
        SyscallSendMessage(message);
    }
    QPoint At(QPoint point) const { return mWidget->mapTo(mWindow, point); }

    QWidget* mWindow = nullptr;
    cParametricWidget* mWidget = nullptr;
};

TEST_F(ParametricWidgetSyscallTest, EngineMessagesAndTicksMeetTheUsersDrags)
{
    cParametricWidgetDriver& peq = *mWidget->GetPEQDriver();
    cHPFWidgetDriver& hpf = *mWidget->GetHPFDriver();
    mWidget->SetFreq(1, 30000);
    SyscallSetStartTicks(true);
    for (int round = 0; round < 200; ++round)
    {
        const UBYTE band = UBYTE(round % 4);
        const UWORD gain = GainToUWORD(SWORD(round * 29 % 7000 - 3500));
        Post(peq, UWORD(0x1005 + band), {UBYTE(gain >> 8), UBYTE(gain)});
        Post(peq, UWORD(0x1009 + band), {UBYTE(0x60 + round % 0x40), UBYTE(round)});
        Post(peq, UWORD(0x100D + band), {UBYTE(round % 30), 0});
        Post(peq, UWORD(0x1011 + band), {UBYTE(round % 9)});
        Post(peq, UWORD(0x1019 + band), {UBYTE(round % 2)});
        Post(peq, 0x1000, {UBYTE(round % 2)});
        Post(peq, 0x1002, {UBYTE(0x50 + round % 0x30), 0});
        Post(hpf, 0x1001, {UBYTE(0x30 + round % 0x40), 0});
        Post(hpf, 0x1002, {UBYTE(round % 4)});
        const QPoint handle(mWidget->GetPEQBand(1)->mHandleX, mWidget->GetPEQBand(1)->mHandleY);
        QTest::mousePress(mWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, At(handle));
        QTest::mouseMove(mWindow->windowHandle(), At(handle + QPoint(round % 2 == 0 ? 6 : -6, 4)));
        QTest::mouseRelease(mWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, At(handle));
        mWidget->repaint();
        QCoreApplication::processEvents();
    }
    SyscallSetStartTicks(false);
    ASSERT_TRUE(Flush());
    // The last values the engine sent stand where no drag came after them.
    Post(peq, 0x1005 + 3, {0x85, 0x00});
    Post(hpf, 0x1002, {nPEQ::HPF_BESSEL_18_DB});
    ASSERT_TRUE(Flush());
    EXPECT_EQ(mWidget->GetGraphGain(3), 0x0500);
    EXPECT_EQ(mWidget->GetHPFType(), nPEQ::HPF_BESSEL_18_DB);
    QCoreApplication::processEvents();
    mWidget->repaint();
}
} // namespace
