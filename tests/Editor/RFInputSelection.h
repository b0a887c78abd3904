#pragma once

// For the editor tests of the RF pages: the holder's two receiver mirrors and the third input,
// selected on a screen, with the socket it is patched from.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

struct sRFInputSelection
{
    cUIExternalDeviceManager* mShure = nullptr;
    cUISennheiserMediaControlManager* mMedia = nullptr;
    cChannel* mInput = nullptr;
    sAudioSource mSocket;
};

// GUI thread; a fatal failure when a mirror or the input is missing or the screen does not select it.
inline void SelectTheThirdInput(cUserInterfaceDialog* screen, sRFInputSelection& selection)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    selection.mShure = qobject_cast<cUIExternalDeviceManager*>(holder->externalDeviceManager());
    selection.mMedia = qobject_cast<cUISennheiserMediaControlManager*>(holder->sennheiserMediaControlManager());
    ASSERT_NE(selection.mShure, nullptr);
    ASSERT_NE(selection.mMedia, nullptr);
    sChannelStripKey key;
    key.mChannelStripType = INPUT_CHANNEL;
    key.mChannelStripTypeNumber = 2;
    selection.mInput = holder->GetChannelManager()->GetChannel(key);
    ASSERT_NE(selection.mInput, nullptr);
    ASSERT_NE(selection.mInput->GetInputSource(), nullptr);
    selection.mSocket = selection.mInput->GetInputSource()->GetSource();
    screen->RequestChannelChange(selection.mInput);
    ASSERT_TRUE(WaitUntil([&] { return screen->GetSelectedChannel() == selection.mInput; }));
}
