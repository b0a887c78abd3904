#pragma once

// The DCA object among the mixers it drives, as the engine builds them: real
// non-volatile storage in a temporary folder, the registry and system
// builder, the real input and mix mixers over the inert DSP layer, the FX
// send mixer stand-in and a MIDI manager that records what it is asked to
// send. A listener and a sender hear every parameter of the DCA object.
// Messages and ticks are delivered on the test's own thread.
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "tests/StageBox/Core/MixMixerTestFixture.h"

#include <memory>
#include <utility>
#include <vector>

namespace nDCATest
{
using nMixerTest::Configuration;
using nMixerTest::dB;
using nMixerTest::kOff;
using nMixerTest::Level;

using tDCA = cDCALevelsAndMutes;

// The MIDI manager as the DCA object sees it: what it was asked to send.
class cRecordingMIDIManager : public cStageBoxMIDIManager
{
public:
    cRecordingMIDIManager(cDCALevelsAndMutes* dca, cNonVolatileStorageManager& storage)
        : cStageBoxMIDIManager("MIDI Manager", nullptr, nullptr, dca, nullptr, nullptr, nullptr, nullptr, storage)
    {
    }
    void SendDCAGain(UBYTE group, UWORD value) override { mGains.emplace_back(group, value); }
    void SendDCAMute(UBYTE group, bool mute) override { mMutes.emplace_back(group, mute); }

    std::vector<std::pair<int, int>> mGains;
    std::vector<std::pair<int, bool>> mMutes;
};

// A status record: every group at level, unmuted, not forced, then the changes.
struct sGroupStatus
{
    int mGroup;
    bool mMute;
    bool mForce;
    SWORD mLevel;
};

inline QByteArray StatusRecord(SWORD level, const std::vector<sGroupStatus>& changes = {}, UBYTE version = 1)
{
    QByteArray record(tDCA::kStatusLength, 0);
    record[0] = char(version);
    for (int group = 0; group < tDCA::kNumberOfDCAs; ++group)
    {
        record[3 + 4 * group] = char(UWORD(level) >> 8);
        record[4 + 4 * group] = char(UWORD(level) & 0xFF);
    }
    for (const sGroupStatus& change : changes)
    {
        record[1 + 4 * change.mGroup] = char(change.mMute ? 1 : 0);
        record[2 + 4 * change.mGroup] = char(change.mForce ? 1 : 0);
        record[3 + 4 * change.mGroup] = char(UWORD(change.mLevel) >> 8);
        record[4 + 4 * change.mGroup] = char(UWORD(change.mLevel) & 0xFF);
    }
    return record;
}

// A group's level as a record carries it.
inline SWORD RecordLevel(const QByteArray& record, int group)
{
    return SWORD(UWORD((UBYTE(record[3 + 4 * group]) << 8) | UBYTE(record[4 + 4 * group])));
}

class cDCAFixture : public nInputMixerTest::cInputMixerFixture
{
public:
    using cMixerFixture::Build;

    void Build() override
    {
        cInputMixerFixture::Build();
        mInputMixer = mMixer;
        mMainPAFLGains = std::make_unique<nMixMixerTest::cFakeMainPAFLGains>();
        mMixProc = std::make_unique<cFPGAMixProc>(&mFDSP);
        mMixDriver = std::make_unique<cMixMixerDriver>(*mStorage, mConfiguration, mDCA.get(), mGanging.get(),
                                                       mSceneSafes, mUpdateFilter, mFPGA.get(), mMixProc.get(),
                                                       mFollowPan.get());
        mMixMixer = mMixDriver->GetMixMixer();
        mFXSendDriver = std::make_unique<cFXSendMixerDriver>(*mStorage, mDCA.get(), mSceneSafes, mUpdateFilter,
                                                             nullptr, mConfiguration);
        mFXSends = mFXSendDriver->GetFXSendMixer();
        mMIDI = std::make_unique<cRecordingMIDIManager>(mDCA.get(), *mStorage);
        mDCA->TellMixersOfSettings();
        DeliverAll();
        for (UWORD method = 0x1000; method < 0x1000 + tDCA::kNumberOfParameters; ++method)
        {
            ListenTo(method, mDCA.get());
            mDCA->AddObjectToInformList(kLocalConnection, mSender->GetHandle(), method, method, 0, 0, false);
        }
        Forget();
        mMIDI->mGains.clear();
        mMIDI->mMutes.clear();
    }

    void Destroy() override
    {
        mMIDI.reset();
        mFXSendDriver.reset();
        mFXSends = nullptr;
        mMixDriver.reset();
        mMixMixer = nullptr;
        mMainPAFLGains.reset();
        mMixProc.reset();
        mInputMixer = nullptr;
        cInputMixerFixture::Destroy();
    }

    // ---- messages to the DCA object, from the sender

    void ToDCA(UWORD method, const QByteArray& data) { Send(method, data, mDCA.get()); }
    void Switch(UWORD method, bool on) { ToDCA(method, QByteArray(1, char(on ? 1 : 0))); }
    void SetLevel(int group, SWORD level) { ToDCA(UWORD(tDCA::DCA_LEVEL + group), Level(level)); }

    // What the listener and the sender were told since the last look.
    std::vector<sReceivedMessage> Heard() { return TakeInforms(mListener.get()); }
    std::vector<sReceivedMessage> SenderHeard() { return TakeInforms(mSender.get()); }

    // The replies the sender got (methods 2 and 3), and forgets them.
    std::vector<sReceivedMessage> Replies()
    {
        DeliverAll();
        std::vector<sReceivedMessage> replies;
        for (const sReceivedMessage& message : mSender->mReceived)
        {
            if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
            {
                replies.push_back(message);
            }
        }
        mSender->mReceived.clear();
        return replies;
    }

    // The ticks of one fade pass.
    void FadePass()
    {
        for (int tick = 0; tick < tDCA::kTicksPerFadePass; ++tick)
        {
            Tick();
        }
    }

    // ---- the mixers' view

    // An input placed in a DCA group, through the input mixer's own parameter.
    void AssignInput(int input, int group)
    {
        Send(UWORD(cInputMixer::DCA_ASSIGN + 24 * input + group), QByteArray(1, 1), mInputMixer);
    }
    void ListenToInput(int input, int paflBus, bool on)
    {
        Send(UWORD(cInputMixer::PAFL + 2 * input + paflBus), QByteArray(1, char(on ? 1 : 0)), mInputMixer);
    }
    void ListenToMix(int mix, int paflBus, bool on)
    {
        Send(UWORD(cMixMixer::PAFL + 2 * mix + paflBus), QByteArray(1, char(on ? 1 : 0)), mMixMixer);
    }

    cInputMixer* mInputMixer = nullptr;
    cMixMixer* mMixMixer = nullptr;
    cFXSendMixer* mFXSends = nullptr;

    // A listen on one FX send, as the surface asks for it.
    void ListenToFXSend(int send, int paflBus, bool on)
    {
        Send(UWORD(cFXSendMixer::PAFL + 2 * send + paflBus), QByteArray(1, on ? 1 : 0), mFXSends);
    }
    std::unique_ptr<nMixMixerTest::cFakeMainPAFLGains> mMainPAFLGains;
    std::unique_ptr<cFPGAMixProc> mMixProc;
    std::unique_ptr<cMixMixerDriver> mMixDriver;
    std::unique_ptr<cFXSendMixerDriver> mFXSendDriver;
    std::unique_ptr<cRecordingMIDIManager> mMIDI;
};
} // namespace nDCATest
