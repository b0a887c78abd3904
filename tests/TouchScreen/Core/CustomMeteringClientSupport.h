#pragma once

// Shared by the custom metering client tests: a scripted "Custom Metering
// Manager Name" that answers a link with the view it holds, informs a new
// one to its subscribers and records what the client sends it; the client
// on a real registry and system builder, with the touch screen's real
// channel model for the strips' channels (inputs, FX returns and DCAs: the
// strip types that need no mixer configuration).
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"
#include "tests/Support/RecordedMessages.h"

#include <QCoreApplication>

#include <map>
#include <memory>

namespace nCustomMeteringTest
{
class cScriptedManager : public cRecordingObject
{
public:
    cScriptedManager() : cRecordingObject(cCustomMeteringManagerClient::kManagerName, 8) { mPassToBase = false; }
    // The client's sets arrive below the parameters; only they are recorded, nothing answers them.

    void EntrypointMessage(cJVNetMessage& message) override
    {
        cRecordingObject::EntrypointMessage(message);
        if (message.mMethod < cCustomMeteringManagerClient::kFirstSetMethod)
        {
            cNetObject::EntrypointMessage(message);
        }
    }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        const auto view = mViews.find(sourceMethod);
        if (view == mViews.end())
        {
            return;
        }
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(view->second.constData()),
                                       UWORD(view->second.size()));
        SyscallSendMessage(message);
    }
    void Inform(UWORD method, const QByteArray& payload)
    {
        mViews[method] = payload;
        cJVNetMessage message;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(payload.constData()), UWORD(payload.size()));
        InformOtherObjects(message);
    }
    // What the client sent on a set method, in order.
    std::vector<QByteArray> Sets(UWORD method) const
    {
        std::vector<QByteArray> sets;
        for (const sReceivedMessage& received : mReceived)
        {
            if (received.mMethod == method)
            {
                sets.push_back(received.mData);
            }
        }
        return sets;
    }

    std::map<UWORD, QByteArray> mViews;
};

class cCustomMeteringClientFixture : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mManager = std::make_unique<cScriptedManager>();
        // View 0 as the manager holds it: one row of a spacer and input 5.
        mManager->mViews[0x1000] = Bytes({1, 2, 0, 0, 1, 5});
        mChannels = std::make_unique<cChannelManager>(nullptr, sMixerConfigurationSettings(),
                                                      sInputConfigurationSettings(), nullptr);
        cChannelManager* const channels = mChannels.get();
        mClient = std::make_unique<cCustomMeteringManagerClient>(
            nullptr, [channels](sChannelStripKey key) { return channels->GetChannel(key); });
        Settle();
    }
    void TearDown() override
    {
        mClient->DestroyDrivers();
        mClient.reset();
        mChannels.reset();
        mManager.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The message thread's deliveries and the GUI thread's queued calls, until both are quiet.
    void Settle()
    {
        for (int round = 0; round < 20; ++round)
        {
            DeliverAll();
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<cScriptedManager> mManager;
    std::unique_ptr<cChannelManager> mChannels;
    std::unique_ptr<cCustomMeteringManagerClient> mClient;
};
} // namespace nCustomMeteringTest
