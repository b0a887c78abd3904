#pragma once

// Shared by the EQ graph's widget and driver tests: a registry with the system builder (the
// widget's drivers register in it), a shown window in the X server with EQ graphs of any layout on
// it, real mouse and touch input through the window, and grabs of what a graph draws.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/CurveData.h"
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QImage>
#include <QPalette>

#include <string>

class cParametricWidgetFixture : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mWindow = new QWidget();
        mWindow->resize(560, 300);
        QPalette palette = mWindow->palette();
        palette.setColor(QPalette::Window, Qt::black);
        mWindow->setPalette(palette);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow));
    }
    void TearDown() override
    {
        delete mWindow;
        mWindow = nullptr;
        RunEvents();
        DeliverAll();
        cRegistryWithBuilderFixture::TearDown();
        // The fixture leaves no logger; the widget tests' recorder takes over again.
        cEventLoggerInterface::SetInstance(&WidgetTestErrors());
    }

    // A 500 x 250 graph of the layout on the window, set up with driver names of its own unless
    // init is false; earlier graphs are hidden behind it.
    cParametricWidget* Make(cParametricWidget::ePEQModes mode, bool init = true)
    {
        if (mWidget != nullptr)
        {
            mWidget->hide();
        }
        mWidget = new cParametricWidget(cControlData(), mWindow);
        mWidget->setGeometry(20, 20, 500, 250);
        const std::string prefix = "EQ Graph Test " + std::to_string(++mCount);
        mPEQName = prefix + " PEQ";
        mHPFName = prefix + " HPF";
        mLPFName = prefix + " LPF";
        if (init)
        {
            mWidget->Init(mPEQName.c_str(), mode, mHPFName.c_str(), mLPFName.c_str());
        }
        mWidget->show();
        RunEvents();
        return mWidget;
    }
    static QPoint Handle(const cCurveData* band) { return QPoint(band->mHandleX, band->mHandleY); }

    QWindow* Window() const { return mWindow->windowHandle(); }
    QPoint InWindow(QWidget* widget, QPoint point) const { return widget->mapTo(mWindow, point); }
    void MousePress(QWidget* widget, QPoint point)
    {
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(widget, point));
    }
    void MouseMove(QWidget* widget, QPoint point) { QTest::mouseMove(Window(), InWindow(widget, point)); }
    void MouseRelease(QWidget* widget, QPoint point)
    {
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(widget, point));
    }
    QTest::QTouchEventSequence Touch() { return QTest::touchEvent(Window(), WidgetTestTouchDevice()); }
    static void RunEvents()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // What the graph draws now, its queued changes run first.
    static QImage Grab(QWidget* widget)
    {
        RunEvents();
        return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    QWidget* mWindow = nullptr;
    cParametricWidget* mWidget = nullptr;
    int mCount = 0;
    std::string mPEQName;
    std::string mHPFName;
    std::string mLPFName;
};
