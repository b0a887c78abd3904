#pragma once

// Shared by the media-control registry tests: the registry with its 50 slots
// made under the message-poll lock over the engine's storage file, a screen
// that links to any slot or registry parameter and records what it hears,
// and the registry's signals noted as they are emitted (on the test's thread,
// where a test also plays the worker and the interface manager).
#include "tests/StageBox/Core/DeviceRegistryFixture.h"

#include "StageBox/Core/SennheiserMediaControlDevice.h"
#include "StageBox/Core/SennheiserMediaControlManager.h"

#include <QObject>

#include <string>
#include <vector>

namespace nSennheiserMediaControlTest
{
using namespace nEngineNeighbourTest;

inline QByteArray Text(const std::string& text)
{
    return QByteArray(text.c_str(), int(text.size()) + 1);
}

// A registry command naming a device and an assignment: the init id in a 65-byte field, type, number.
inline QByteArray AssignmentRequest(const std::string& initId, UBYTE type, UWORD number)
{
    QByteArray field(65, '\0');
    memcpy(field.data(), initId.data(), std::min<size_t>(initId.size(), 64));
    return field + Bytes({type}) + Word(number);
}

class cSennheiserMediaControlFixture : public cDeviceRegistryFixture
{
public:
    typedef cSennheiserMediaControlManager tRegistry;
    typedef cSennheiserMediaControlDevice tSlot;

    void MakeRegistry() override
    {
        mRegistry = &Make<tRegistry>(*mStorage);
        mSignals.clear();
        tRegistry* r = mRegistry;
        auto note = [this](const std::string& text) { mSignals.push_back(text); };
        QObject::connect(r, &tRegistry::SennheiserMediaControlSystemEnableSignal,
                         [note](bool on) { note(on ? "enable on" : "enable off"); });
        QObject::connect(r, &tRegistry::AddNewDeviceRequestedSignal, [note](QString id) { note("add " + id.toStdString()); });
        QObject::connect(r, &tRegistry::RemoveDeviceRequestedSignal,
                         [note](QString id) { note("remove " + id.toStdString()); });
        QObject::connect(r, &tRegistry::RemoveAllDevicesRequestedSignal, [note] { note("remove all"); });
        QObject::connect(r, &tRegistry::DeviceSetGainRequestSignal,
                         [note](QString id, SBYTE step) { note("gain " + id.toStdString() + " " + std::to_string(step)); });
        QObject::connect(r, &tRegistry::DeviceSetMuteRequestSignal,
                         [note](QString id, UBYTE mute) { note("mute " + id.toStdString() + " " + std::to_string(mute)); });
        QObject::connect(r, &tRegistry::RequestDeviceStateUpdateSignal,
                         [note](QString id) { note("state " + id.toStdString()); });
        QObject::connect(r, &tRegistry::DeviceSetAudioSourceRequestedSignal, [note](QString id, sAudioSource s) {
            note("source " + id.toStdString() + " " + std::to_string(s.mSourceType) + ":" + std::to_string(s.mSourceNumber));
        });
        QObject::connect(r, &tRegistry::DeviceSetAudioTargetLeftRequestedSignal, [note](QString id, sAudioTarget t) {
            note("left " + id.toStdString() + " " + std::to_string(t.mTargetType) + ":" + std::to_string(t.mTargetNumber));
        });
        QObject::connect(r, &tRegistry::DeviceSetAudioTargetRightRequestedSignal, [note](QString id, sAudioTarget t) {
            note("right " + id.toStdString() + " " + std::to_string(t.mTargetType) + ":" +
                 std::to_string(t.mTargetNumber));
        });
        QObject::connect(r, &tRegistry::ClearAllUnconnectedAndMutedDevicesSignal, [note] { note("clear"); });
        QObject::connect(r, &tRegistry::UnassignAllUnconnectedChannelsSignal, [note] { note("unassign unconnected"); });
        QObject::connect(r, &tRegistry::UnassignAllChannelsSignal, [note] { note("unassign all"); });
        QObject::connect(r, &tRegistry::AvailableDeviceLibraryListRequestedSignal, [note] { note("types"); });
    }
    tSlot& Slot(int number) { return mRegistry->GetSlot(number - 1); }
    int SlotOf(const std::string& initId)
    {
        for (int number = 1; number <= tRegistry::kNumberOfSlots; ++number)
        {
            if (initId == Slot(number).GetInitId())
            {
                return number;
            }
        }
        return 0;
    }
    // What the screen heard from a publisher since the last call, as "method=hex" words.
    std::string HeardText(const cNetObject& publisher)
    {
        std::string text;
        for (const sReceivedMessage& m : Parameters(*mScreen))
        {
            if (m.mSource != publisher.GetHandle())
            {
                continue;
            }
            char word[16];
            snprintf(word, sizeof(word), "%s%04x=", text.empty() ? "" : " ", m.mMethod);
            text += word + std::string(m.mData.toHex().constData());
        }
        mScreen->mReceived.clear();
        return text;
    }
    // The interface manager's report of a new device, and its messages applied.
    void Register(const std::string& initId, bool connected = false,
                  eSennheiserMCDeviceType type = SENNHEISER_MC_EM_MIC_RECEIVER)
    {
        mRegistry->HandleDeviceAssignedUpdate(initId, type, connected, true);
        DeliverAll();
    }
    void Remove(const std::string& initId)
    {
        mRegistry->HandleDeviceRemovedUpdate(initId, true);
        DeliverAll();
    }
    static std::string Id(int n) { return "EM Mic Receiver,10.0.0." + std::to_string(n) + ",53212"; }

    tRegistry* mRegistry = nullptr;
};
} // namespace nSennheiserMediaControlTest
