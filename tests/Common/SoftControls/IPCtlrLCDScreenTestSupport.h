#pragma once

// Shared by the IP-controller screen tests: a screen manager linked through
// the real registry and system builder to a stand-in of the unit's screen
// object that keeps every parameter message it gets, an owner that says which
// channels exist, and key controls of a chosen setting. Delivered on the
// test's thread; ticks are driven by the test.
#include "Common/SoftControls/IPCtlrLCDScreenManager.h"
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nLCDScreenTest
{
using tBytes = std::vector<UBYTE>;
// One screen parameter message: parameter number and data.
using tSent = std::pair<UWORD, tBytes>;

inline tBytes Text(const std::string& text)
{
    tBytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

inline tBytes Concat(tBytes head, const tBytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The unit's screen object as the mixer sees it: 13 parameters, each message kept.
class cScreenRecorder : public cNetObject
{
public:
    explicit cScreenRecorder(const char* name) : cNetObject(name, nIPCtlrLCDScreen::kNumberOfScreenParameters) {}
    ~cScreenRecorder() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        const UBYTE* data = message.GetDataBuffer();
        mSent.emplace_back(UWORD(message.mMethod - PARAMETER_BASE), tBytes(data, data + message.GetLength()));
    }
    std::vector<tSent> Take()
    {
        std::vector<tSent> sent;
        sent.swap(mSent);
        return sent;
    }
    std::vector<tSent> mSent;
};

class cOwner : public cIPCtlrLCDScreenOwner
{
public:
    bool ChannelExists(sChannelStripKey key) const override
    {
        return mExisting.count({int(key.mChannelStripType), int(key.mChannelStripTypeNumber)}) != 0;
    }
    std::set<std::pair<int, int>> mExisting;
};

inline sChannelStripKey Key(int type, int number)
{
    return sChannelStripKey{eChannelStripType(type), UBYTE(number)};
}

inline cIPCtlrContinuousControllerSetting CC(nIPCtlrContinuousController::eFunction function,
                                             sChannelStripKey key = sChannelStripKey())
{
    return cIPCtlrContinuousControllerSetting(function, key);
}

class cLCDScreenFixture : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mUnit = std::make_unique<cScreenRecorder>(cIPCtlrLCDScreenManager::UnitScreenName(0).c_str());
        mManager = std::make_unique<cIPCtlrLCDScreenManager>(
            cIPCtlrLCDScreenManager::ManagerName("Surface CY6 - 01", 0).c_str(), &mOwner);
        mManager->LinkToLCDScreen(mUnit->GetName());
        MakeLinks();
    }
    void TearDown() override
    {
        mKeys.clear();
        mManager.reset();
        mUnit.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    static void MakeLinks()
    {
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }

    // What the unit got while action ran.
    template <typename tAction>
    std::vector<tSent> Sent(tAction&& action)
    {
        DeliverAll();
        mUnit->Take();
        action();
        DeliverAll();
        return mUnit->Take();
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }

    const cSoftControl* MakeKey(const cSoftSetting& setting)
    {
        mKeys.push_back(std::make_unique<cSoftControl>(("Test Key " + std::to_string(mKeys.size())).c_str(),
                                                       &setting, UWORD(mKeys.size()), false, nullptr));
        return mKeys.back().get();
    }
    const cSoftControl* Mute(eRGBLEDColours colour = RGB_LED_RED)
    {
        return MakeKey(cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, Key(1, 0), colour));
    }

    cOwner mOwner;
    std::unique_ptr<cScreenRecorder> mUnit;
    std::unique_ptr<cIPCtlrLCDScreenManager> mManager;
    std::vector<std::unique_ptr<cSoftControl>> mKeys;
};
} // namespace nLCDScreenTest
