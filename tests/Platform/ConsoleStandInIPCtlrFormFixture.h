#pragma once

// The controller UI manager of this process and one of its forms (tForm, made with the manager and
// the screen's control data) against the console stand-in's surface over TCP 51321. The fixture
// makes both on the GUI thread, the manager under the message-poll lock, and takes them down form
// first; a form with drivers of its own releases them in the test's TearDown before this one's.
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "QtGUIComponents/ControlData.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

template <class tForm>
class cStandInIPCtlrFormFixture : public cStandInSurfaceClientFixture<cIPCtlrUIManager>
{
protected:
    void SetUp() override
    {
        cStandInSurfaceClientFixture<cIPCtlrUIManager>::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        {
            cSyscallMessagesPollLocker pollLock;
            this->mManager = std::make_unique<cIPCtlrUIManager>(false, mScreen, nullptr);
        }
        mForm = std::make_unique<tForm>(this->mManager.get(), mScreen, nullptr);
    }
    void TearDown() override
    {
        mForm.reset();
        if (this->mManager)
        {
            this->mManager->DestroyDrivers();
            this->mManager.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mScreen.DestroyControlData();
        cStandInSurfaceClientFixture<cIPCtlrUIManager>::TearDown();
    }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<tForm> mForm;
};
