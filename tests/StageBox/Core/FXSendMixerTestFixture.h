#pragma once

// The FX send mixer as the engine builds it, for its tests: real non-volatile
// storage on a file in a temporary folder, the registry and system builder, a
// real DCA object, the FX channel processor under a write recorder. Messages
// are delivered on the test's own thread.
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "tests/StageBox/Core/MixerTestSupport.h"

#include <memory>
#include <vector>

namespace nFXSendMixerTest
{
using nMixerTest::dB;
using nMixerTest::kOff;
using nMixerTest::Level;
typedef cFXSendMixer tMixer;

// A coefficient word as the processor takes it.
inline ULONG Coefficient(SWORD gain)
{
    return cFXSendMixerDriver::GainToCoefficient(gain, 0) & ~ULONG(0xF);
}

class cFXSendMixerFixture : public nMixerTest::cMixerFixture<cFXSendMixer>
{
public:
    using cMixerFixture::Build;

    void Build() override
    {
        BuildNeighbours();
        mDSP.Clear();
        mDriver = std::make_unique<cFXSendMixerDriver>(*mStorage, mDCA.get(), mSceneSafes, mUpdateFilter, &mFXProc,
                                                       mConfiguration);
        mMixer = mDriver->GetFXSendMixer();
        AddListeners("FX Send Listener", "FX Send Sender");
    }

    void Destroy() override
    {
        DestroyListeners();
        mDriver.reset();
        mMixer = nullptr;
        DestroyNeighbours();
    }

    // The listener and the sender hear of every parameter.
    void ListenToAll()
    {
        for (cRecordingObject* object : {mListener.get(), mSender.get()})
        {
            for (UWORD p = 0; p < tMixer::kNumberOfParameters; ++p)
            {
                mMixer->AddObjectToInformList(kLocalConnection, object->GetHandle(), UWORD(0x1000 + p),
                                              UWORD(0x1000 + p), 0, 0, false);
            }
        }
    }

    // ---- the processor's words
    ULONG Left(int send) const { return Word(cFPGAFxChannelProc::GetFxChannelFXSendLeftCoefAddress(UBYTE(send))); }
    ULONG Right(int send) const { return Word(cFPGAFxChannelProc::GetFxChannelFXSendRightCoefAddress(UBYTE(send))); }
    ULONG Listen(int send, int paflBus) const
    {
        return Word(paflBus == 0 ? cFPGAFxChannelProc::GetFxChannelFXSendPafl1CoefAddress(UBYTE(send))
                                 : cFPGAFxChannelProc::GetFxChannelFXSendPafl2CoefAddress(UBYTE(send)));
    }
    // The last word written to an address, or 0xDEADBEEF when none was.
    ULONG Word(UWORD address) const { return mDSP.GetLastValueOr(FPGA_FX_CHANNEL_PROCESSOR, address, 0xDEADBEEF); }

    // ---- messages
    void SetLevel(int send, SWORD gain) { Send(UWORD(tMixer::SEND_LEVEL + send), Level(gain)); }
    void SetSwitch(UWORD method, bool on) { Send(method, QByteArray(1, on ? 1 : 0)); }

    // What the sender was answered since the last call: non-parameter methods only.
    std::vector<sReceivedMessage> TakeReplies()
    {
        DeliverAll();
        std::vector<sReceivedMessage> replies;
        for (const sReceivedMessage& message : mSender->mReceived)
        {
            if (message.mMethod < 0x1000)
            {
                replies.push_back(message);
            }
        }
        mSender->mReceived.clear();
        return replies;
    }
    // The whole status, as method 11 answers it.
    QByteArray Status()
    {
        TakeReplies();
        Send(M_ALL_GET_CURRENT_STORE, QByteArray());
        const std::vector<sReceivedMessage> replies = TakeReplies();
        return replies.size() == 1 && replies[0].mMethod == M_REPLY_OK ? replies[0].mData : QByteArray();
    }

    cFPGAFxChannelProc mFXProc{&mFDSP};
    std::unique_ptr<cFXSendMixerDriver> mDriver;
};

// A status built field by field: send s's bytes start at 1 + 29s.
struct sStatus
{
    sStatus() : mBytes(1 + 16 * 29, '\0')
    {
        mBytes[0] = 1;
        for (int send = 0; send < 16; ++send)
        {
            Gain(send, kOff);
        }
    }
    sStatus& Gain(int send, SWORD gain)
    {
        mBytes[1 + 29 * send] = char(UWORD(gain) >> 8);
        mBytes[2 + 29 * send] = char(UWORD(gain) & 0xFF);
        return *this;
    }
    sStatus& Byte(int send, int offset, int value)
    {
        mBytes[1 + 29 * send + offset] = char(value);
        return *this;
    }
    sStatus& Mute(int send, bool on) { return Byte(send, 2, on); }
    sStatus& Wedge(int send, bool on) { return Byte(send, 3, on); }
    sStatus& IEM(int send, bool on) { return Byte(send, 4, on); }
    sStatus& DCA(int send, int dca, bool on) { return Byte(send, 5 + dca, on); }
    SWORD GainOf(int send) const
    {
        return SWORD(UWORD((UBYTE(mBytes[1 + 29 * send]) << 8) | UBYTE(mBytes[2 + 29 * send])));
    }
    QByteArray mBytes;
};
} // namespace nFXSendMixerTest
