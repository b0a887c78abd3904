#pragma once

// The UI manager holder's start-up phases for the tests that make a holder of their own: the
// holder gives the managers a phase makes (the user profiles at the enquiry; the channels, the
// sockets and the rest at the login) only once that phase ran. With no unit reached and none of
// the application's clients, as a program between its connection's steps. GUI thread.
#include "Common/Discovery.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>

#include <memory>

namespace nHolderPhases
{
// The enquiry: the user profiles, the roles and the scene and show clients.
inline void Enquire(cUIManagerHolder* holder = cUIManagerHolder::Instance())
{
    if (holder != nullptr && !holder->HasUserProfileManager())
    {
        holder->InitialEnquiryComplete();
    }
}

// The enquiry if it has not run, then the login: every other manager, the channels and sockets
// among them; the queued calls the login posted are run.
inline void LogIn(cUIManagerHolder* holder = cUIManagerHolder::Instance())
{
    if (holder == nullptr)
    {
        return;
    }
    Enquire(holder);
    holder->InitialUserLoginComplete(nullptr, nullptr);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A channel manager of the test's own, given to the holder as its property write gives one: for
// the tests that want the channels without the login's other managers and their links. Made as
// the login makes the holder's: with its patching manager and the configurations the stage-box
// discovery object holds (the defaults without one). Taken back from the holder and deleted with
// this object, which goes before the holder.
class cGivenChannelManager
{
public:
    explicit cGivenChannelManager(cUIManagerHolder* holder = cUIManagerHolder::Instance()) : mHolder(holder)
    {
        sMixerConfigurationSettings mixer;
        sInputConfigurationSettings inputs;
        cDiscovery* const discovery = cDiscovery::Instance();
        if (const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
                discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr))
        {
            mixer = stageBox->GetMixerConfiguration();
            inputs = stageBox->GetInputConfiguration();
        }
        cAudioSendReceivePointManager* const patching =
            holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
        {
            cSyscallMessagesPollLocker pollLock;
            mChannels = std::make_unique<cChannelManager>(patching, mixer, inputs, nullptr);
        }
        if (holder != nullptr)
        {
            holder->setProperty("channelManager", QVariant::fromValue(mChannels.get()));
        }
    }
    ~cGivenChannelManager()
    {
        if (mHolder != nullptr && mHolder->GetChannelManager() == mChannels.get())
        {
            mHolder->setProperty("channelManager", QVariant::fromValue(static_cast<cChannelManager*>(nullptr)));
        }
        cSyscallMessagesPollLocker pollLock;
        mChannels.reset();
    }
    cGivenChannelManager(const cGivenChannelManager&) = delete;
    cGivenChannelManager& operator=(const cGivenChannelManager&) = delete;

    cChannelManager* get() const { return mChannels.get(); }

private:
    QPointer<cUIManagerHolder> mHolder;
    std::unique_ptr<cChannelManager> mChannels;
};
} // namespace nHolderPhases
