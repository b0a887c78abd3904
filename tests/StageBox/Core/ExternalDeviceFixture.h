#pragma once

// Shared by the external-device tests: the registry with its 50 slots made
// under the message-poll lock over the engine's storage file, a screen that
// links to any slot or registry parameter and records what it hears, and the
// registry's signals counted as they are emitted (on the test's thread, where
// the test also plays the worker by calling the registry's operations).
#include "tests/StageBox/Core/DeviceRegistryFixture.h"

#include "StageBox/Core/ExternalDevice.h"
#include "StageBox/Core/ExternalDeviceManager.h"

#include <QObject>

#include <map>
#include <string>
#include <vector>

namespace nExternalDeviceTest
{
using namespace nEngineNeighbourTest;

inline QByteArray Text(const char* text)
{
    return QByteArray(text, int(strlen(text)) + 1);
}

inline QByteArray Source(UBYTE type, UWORD number)
{
    return Bytes({type}) + Word(number);
}

class cExternalDeviceFixture : public cDeviceRegistryFixture
{
public:
    void MakeRegistry() override
    {
        mRegistry = &Make<cExternalDeviceManager>(*mStorage);
        mSignals.clear();
        cExternalDeviceManager* r = mRegistry;
        QObject::connect(r, &cExternalDeviceManager::DeviceLocateRequested,
                         [this](QString name, bool on) { Note("locate " + name.toStdString() + (on ? " on" : " off")); });
        QObject::connect(r, &cExternalDeviceManager::DeviceSetGainRequested, [this](QString name, UBYTE c, SBYTE g) {
            Note("gain " + name.toStdString() + " " + std::to_string(c) + " " + std::to_string(g));
        });
        QObject::connect(r, &cExternalDeviceManager::DeviceSetMuteRequested, [this](QString name, UBYTE c, UBYTE m) {
            Note("mute " + name.toStdString() + " " + std::to_string(c) + " " + std::to_string(m));
        });
        QObject::connect(r, &cExternalDeviceManager::DeviceSetAudioSourceRequested,
                         [this](QString name, UBYTE c, sAudioSource s) {
                             Note("source " + name.toStdString() + " " + std::to_string(c) + " " +
                                  std::to_string(s.mSourceType) + ":" + std::to_string(s.mSourceNumber));
                         });
        QObject::connect(r, &cExternalDeviceManager::DeviceSetAllAudioSourceRequested,
                         [this](QString name, UBYTE category, UBYTE count, UBYTE mode, sAudioSource s0,
                                sAudioSource s1, sAudioSource s2, sAudioSource s3) {
                             std::string text = "all " + name.toStdString() + " " + std::to_string(category) + " " +
                                                std::to_string(count) + " " + std::to_string(mode);
                             for (const sAudioSource& s : {s0, s1, s2, s3})
                             {
                                 text += " " + std::to_string(s.mSourceType) + ":" + std::to_string(s.mSourceNumber);
                             }
                             Note(text);
                         });
        QObject::connect(r, &cExternalDeviceManager::ClearAllUnconnectedAndMutedDevices, [this] { Note("clear"); });
        QObject::connect(r, &cExternalDeviceManager::UnassignAllUnconnectedChannels,
                         [this] { Note("unassign unconnected"); });
        QObject::connect(r, &cExternalDeviceManager::UnassignAllChannels, [this] { Note("unassign all"); });
        QObject::connect(r, &cExternalDeviceManager::RequestingFullStatusUpdate,
                         [this](QString name) { Note("full " + name.toStdString()); });
        QObject::connect(r, &cExternalDeviceManager::SetShureSystemActive,
                         [this](bool on) { Note(on ? "active on" : "active off"); });
    }

    void Note(const std::string& text) { mSignals.push_back(text); }
    cExternalDevice& Slot(int number) { return mRegistry->GetSlot(number - 1); }

    // What the screen heard since the last call: parameter messages only, from the given publisher.
    std::vector<sReceivedMessage> Heard(const cNetObject& publisher)
    {
        std::vector<sReceivedMessage> heard;
        for (const sReceivedMessage& m : Parameters(*mScreen))
        {
            if (m.mSource == publisher.GetHandle())
            {
                heard.push_back(m);
            }
        }
        mScreen->mReceived.clear();
        return heard;
    }
    // The screen's messages from a publisher as "method=hex" words, in order.
    std::string HeardText(const cNetObject& publisher)
    {
        std::string text;
        for (const sReceivedMessage& m : Heard(publisher))
        {
            char word[16];
            snprintf(word, sizeof(word), "%s%04X=", text.empty() ? "" : " ", m.mMethod);
            text += word + std::string(m.mData.toHex().constData());
        }
        return text;
    }
    // Registers a device as the receiver side would, connected or not, and applies the slot messages.
    bool Discover(const char* name, DevCategory_t category = DEV_CATEGORY_ULXD, bool connected = false)
    {
        const bool taken = mRegistry->DeviceDiscovered(name, category, connected, true);
        DeliverAll();
        return taken;
    }
    // The slot number (1 to 50) that holds a node name, 0 for none.
    int SlotOf(const char* name)
    {
        for (int number = 1; number <= cExternalDeviceManager::kNumberOfSlots; ++number)
        {
            if (strcmp(Slot(number).GetNodeName(), name) == 0)
            {
                return number;
            }
        }
        return 0;
    }

    cExternalDeviceManager* mRegistry = nullptr;
};
} // namespace nExternalDeviceTest
