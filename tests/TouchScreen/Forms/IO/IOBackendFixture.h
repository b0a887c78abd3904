#pragma once

// The I/O page's back ends beside the in-process engine: the holder's real sockets, the left
// screen's control data, and what the engine's objects hear of the drivers' links (the number of
// subscribers to one of their parameters). GUI thread; the engine runs on the syscall thread.
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/TouchScreen/Forms/IO/IOFixture.h"

#include <string>

class cIOBackendFixture : public cIOFixture
{
protected:
    void SetUp() override
    {
        cIOFixture::SetUp();
        // As the application does once: the back ends' types for properties, spies and QML.
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        mControlData = cControlData(new cControlData::cControlDataInternal(
            nullptr, cControlData::tControlFlags(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK), nTouchScreen::Left,
            nullptr, nullptr));
        mRightControlData = cControlData(new cControlData::cControlDataInternal(
            nullptr, cControlData::tControlFlags(), nTouchScreen::Right, nullptr, nullptr));
    }
    void TearDown() override
    {
        mControlData.DestroyControlData();
        mRightControlData.DestroyControlData();
        cIOFixture::TearDown();
    }

    // Subscribers to the engine object's parameter, -1 without such an object.
    static int Subscribers(const std::string& object, UWORD parameter)
    {
        cSyscallMessagesPollLocker pollLock;
        const cNetObject* const found = nVXBoxTest::FindLocal(object);
        return found != nullptr ? int(found->GetNumberOfInformListItems(parameter)) : -1;
    }
    // Once the builder has made the links queued so far.
    static bool Linked() { return BuilderSettled(); }

    cSocket* Socket(cSocket::eSocketLocation location, cSocket::eDirection direction, int row) const
    {
        return mSockets->GetSocket(location, direction, row);
    }

    // The left screen's, with the hardware-rotary flag; the right screen's without flags, for a
    // second set of drivers beside the first.
    cControlData mControlData;
    cControlData mRightControlData;
};
