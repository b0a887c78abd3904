#pragma once

// Shared by the external-device tests: the registry with its 50 slots made
// under the message-poll lock over the engine's storage file, a screen that
// links to any slot or registry parameter and records what it hears, and the
// registry's signals counted as they are emitted (on the test's thread, where
// the test also plays the worker by calling the registry's operations).
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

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

class cExternalDeviceFixture : public cEngineNeighbourFixture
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

    void MakeRegistry()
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

    // The registry and slots go; the storage file stays, and a new registry reads it back.
    void Restart()
    {
        CloseStorage();
        OpenStorage();
        MakeScreen();
        MakeRegistry();
    }

    void Note(const std::string& text) { mSignals.push_back(text); }
    std::vector<std::string> TakeSignals()
    {
        std::vector<std::string> taken;
        taken.swap(mSignals);
        return taken;
    }

    cExternalDevice& Slot(int number) { return mRegistry->GetSlot(number - 1); }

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
    void SendTo(const cNetObject& object, UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(0, mPanel->GetHandle(), object.GetHandle(), method, data);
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

    cRecordingObject* mScreen = nullptr;
    cRecordingObject* mPanel = nullptr;
    cExternalDeviceManager* mRegistry = nullptr;
    std::vector<std::string> mSignals;
};
} // namespace nExternalDeviceTest
