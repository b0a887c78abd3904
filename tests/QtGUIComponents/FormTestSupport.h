#pragma once

// Shared by the form, pop-up and blocking tests: a form on its holder in the
// test window, a probe external-controller manager in the form's control
// data, and a form that records the pop-up answers it is given.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "JVNet/Core/EventLoggerInterface.h"

#include <utility>
#include <vector>

// Records the widgets it is asked to let go; binds without links.
class cProbeExternalManager : public cExternalControllerManagerBase
{
public:
    const char* GetExternalControlNetObjectName() override { return "Probe Rotary"; }
    void InitialEnquiryComplete() override {}
    void DisconnectWidget(QObject* widget) override
    {
        mDisconnected.push_back(widget);
        cExternalControllerManagerBase::DisconnectWidget(widget);
    }
    std::vector<QObject*> mDisconnected;
};

class cRecordingForm : public cFormBase
{
public:
    using cFormBase::cFormBase;
    void ActionPopupResult(cPopupMessage* popup, eMessageResult result) override
    {
        mResults.emplace_back(popup, result);
    }
    std::vector<std::pair<cPopupMessage*, eMessageResult>> mResults;
};

class cFormTest : public cWidgetTest
{
protected:
    static constexpr int kWidth = 1160;
    static constexpr int kHeight = 892;

    void SetUp() override
    {
        cWidgetTest::SetUp();
        cEventLoggerInterface::SetInstance(&WidgetTestErrors());
        mManager = new cProbeExternalManager();
        mControlData = cControlData(new cControlData::cControlDataInternal(
            mManager, {}, nTouchScreen::Left, nullptr, nullptr));
        mForm = new cRecordingForm(mControlData, nullptr);
        mForm->setObjectName(QStringLiteral("ProbeForm"));
        mHolder = new cFormHolder(mControlData, mForm, QSize(kWidth, kHeight));
        mHolder->setParent(mWindow);
        mHolder->setFixedSize(kWidth, kHeight);
    }
    void TearDown() override
    {
        cWidgetTest::TearDown();
        mControlData.DestroyControlData();
    }
    // The holder shown in the window, as its owner shows it.
    void ShowForm()
    {
        ShowWindow(QSize(kWidth, kHeight));
        mHolder->AboutToShowForm();
        mHolder->show();
        RunEvents();
    }
    // The widgets of the holder that are visible at a point of the holder, the top one first.
    QWidget* TopWidgetAt(QPoint point) const { return mHolder->childAt(point); }

    cProbeExternalManager* mManager = nullptr;
    cControlData mControlData;
    cRecordingForm* mForm = nullptr;
    cFormHolder* mHolder = nullptr;
};
