#pragma once

// What the external-device registry fixtures share: a screen that links to any slot or registry
// parameter and records what it hears, a panel that sends (so that what it sends reaches the
// screen too), the registry's signals noted as text, and a restart over the same storage file.
// The registry itself and how its signals are noted are the derived fixture's.
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace nEngineNeighbourTest
{
class cDeviceRegistryFixture : public cEngineNeighbourFixture
{
public:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        MakeScreen();
        MakeRegistry();
    }

    // The screen links and listens; the panel sends, so that what it sends reaches the screen too.
    void MakeScreen()
    {
        mScreen = &Make<cRecordingObject>("Test Screen", 0);
        mScreen->mPassToBase = false;
        mPanel = &Make<cRecordingObject>("Test Panel", 0);
        mPanel->mPassToBase = false;
    }

    // Makes the registry over mStorage and notes its signals in mSignals.
    virtual void MakeRegistry() = 0;

    // The registry and slots go; the storage file stays, and a new registry reads it back.
    void Restart()
    {
        CloseStorage();
        OpenStorage();
        MakeScreen();
        MakeRegistry();
    }

    std::vector<std::string> TakeSignals()
    {
        std::vector<std::string> taken;
        taken.swap(mSignals);
        return taken;
    }

    // Links the screen to parameters of a publisher, under the same numbers.
    void Listen(const cNetObject& publisher, std::initializer_list<UWORD> parameters)
    {
        for (UWORD parameter : parameters)
        {
            Subscribe(publisher, 0, mScreen->GetHandle(), parameter, parameter);
        }
        mScreen->mReceived.clear();
    }
    void ListenAll(const cNetObject& publisher)
    {
        for (UWORD p = 0; p < publisher.GetNumberOfParameters(); ++p)
        {
            Subscribe(publisher, 0, mScreen->GetHandle(), UWORD(PARAMETER_BASE + p), UWORD(PARAMETER_BASE + p));
        }
        mScreen->mReceived.clear();
    }

    void SendTo(const cNetObject& object, UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(0, mPanel->GetHandle(), object.GetHandle(), method, data);
    }

    cRecordingObject* mScreen = nullptr;
    cRecordingObject* mPanel = nullptr;
    std::vector<std::string> mSignals;
};
} // namespace nEngineNeighbourTest
