#pragma once

// Shared by the copy/paste/reset tests: a patch mirror whose sources, inserts,
// mixer and input configurations a test sets, a permission source with a set
// of refused permissions, and keys by name. Syscall thread (or the test's
// thread where the test delivers the messages itself).
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/ChannelMapperBase.h"
#include "JVNet/Core/UserPermissions.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetHelpers.h"
#include "Surface/Core/Drivers/SurfacePermissionSource.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/StripKeys.h"

#include <QByteArray>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace nCPRTest
{
// The input channel blocks whose settings the manager copies, pastes and resets, by the engine's names
// with the input number (from 1) to put in.
inline constexpr const char* kInputProcessingNames[] = {
    "Digital Attenuator Input Channel %02d", "Stereo Image Input Channel %02d", "Preamp Model Input Channel %02d",
    "Highpass Filter Input Channel %02d",    "Lowpass Filter Input Channel %02d", "Gate, Input Channel %02d",
    "SCF Gate, Input Channel %02d",          "Parametric EQ, Input Channel %02d", "Compressor, Input Channel %02d",
    "Delay, Input Channel %02d",
};

inline std::string Named(const char* format, int number)
{
    char name[132];
    snprintf(name, sizeof(name), format, number);
    return name;
}

using nTestStripKeys::Key;

// Eight mono groups (buses 0-7) and two stereo groups (8-11) first, then two mono FX sends, one
// stereo FX send, four mono and two stereo auxes, mains LRM with L and R as one stereo strip (strip
// 0; strip 2 is the mono M), two mono and two stereo matrices; no PAFL buses.
inline sMixerConfigurationSettings NameTestConfiguration()
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 8;
    c.mNumberOfStereoGroups = 2;
    c.mNumberOfMonoFXSends = 2;
    c.mNumberOfStereoFXSends = 1;
    c.mNumberOfMonoAuxes = 4;
    c.mNumberOfStereoAuxes = 2;
    c.mNumberOfMonoMatrices = 2;
    c.mNumberOfStereoMatrices = 2;
    c.mNumberOfPAFLs = 0;
    c.mMainMixMode = nMixerConfig::LRM;
    c.mStereoLRChannels = true;
    c.UpdateCache();
    return c;
}

class cCPRTestMapper : public cChannelMapperBase
{
public:
    explicit cCPRTestMapper(const sMixerConfigurationSettings& configuration = NameTestConfiguration())
        : cChannelMapperBase("Copy Paste Reset Test Mapper", 0, false)
    {
        mMixerConfiguration = configuration;
        mInputs.fill(sAudioSource{});
        mInsertA.fill(sAudioSource{});
        mInsertB.fill(sAudioSource{});
        mExternal.fill(sAudioSource{});
        mLists.mInputChannels = mInputs.data();
        mLists.mInsertReturn1 = mInsertA.data();
        mLists.mInsertReturn2 = mInsertB.data();
        for (size_t list = 0; list < kNumberOfMixLists; ++list)
        {
            mLists.mExternalInputs[list] = mExternal.data();
            mLists.mMixInsertReturns[list] = mExternal.data();
        }
    }
    ~cCPRTestMapper() override { Unregister(); }
    void SetChannelSelectorManager(cChannelSelectorManager*) override {}

    void SetInput(UBYTE input, UBYTE type, UWORD number) { mInputs[input] = MakeAudioSource(type, number); }
    void SetInsertA(UBYTE input, UBYTE type, UWORD number) { mInsertA[input] = MakeAudioSource(type, number); }
    void SetInsertB(UBYTE input, UBYTE type, UWORD number) { mInsertB[input] = MakeAudioSource(type, number); }
    // Every mix kind's external input of strip number, for the mixes' preamps.
    void SetExternal(UBYTE strip, UBYTE type, UWORD number) { mExternal[strip] = MakeAudioSource(type, number); }
    void SetStereoPair(UBYTE pair, bool stereo) { mInputStereoConfiguration.mIsStereo[pair] = stereo; }
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration) { mMixerConfiguration = configuration; }

protected:
    UBYTE GetVirtualSoundCheckMode() const override { return VSC_OFF; }
    UBYTE GetVirtualSoundCheckRangeStart() const override { return 0; }
    UBYTE GetVirtualSoundCheckRangeEnd() const override { return 0; }

private:
    std::array<sAudioSource, kNumberOfInputChannels> mInputs;
    std::array<sAudioSource, kNumberOfInputChannels> mInsertA;
    std::array<sAudioSource, kNumberOfInputChannels> mInsertB;
    std::array<sAudioSource, 56> mExternal;
};

// Grants everything but the refused permissions; counts the refusals it hears of.
class cFakePermissions : public cSurfacePermissionSource
{
public:
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return mRefused.count(permission) == 0;
    }
    void NotifyPermissionBlocked() override { ++mBlocked; }

    std::set<nPermissions::eUserPermissions> mRefused;
    int mBlocked = 0;
};

// Stands for one engine object of a channel block: answers a status request (11) with its
// status, refuses it, or stays silent, and records every status, reset and parameter message.
class cFakeDataObject : public cNetObject
{
public:
    enum eAnswer
    {
        ANSWER,
        REFUSE,
        SILENT,
    };
    struct sReceived
    {
        UWORD mMethod;
        QByteArray mData;
        UWORD mSource;
    };

    cFakeDataObject(const char* name, const QByteArray& status) : cNetObject(name, 0x100), mStatus(status) {}
    ~cFakeDataObject() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        const bool housekeeping = message.mMethod < M_ALL_SET_CURRENT_STORE ||
                                  message.mMethod == M_OBJECT_REMOVE_FROM_DELETE_LIST;
        if (housekeeping)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        mReceived.push_back({message.mMethod,
                             QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength()),
                             message.mSource});
        if (message.mMethod != M_ALL_GET_CURRENT_STORE || mAnswer == SILENT)
        {
            return;
        }
        cJVNetMessage reply;
        reply.mConnectionId = message.mConnectionId;
        reply.mDestination = message.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = mAnswer == ANSWER ? M_REPLY_OK : M_REPLY_FAIL;
        if (mAnswer == ANSWER)
        {
            reply.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(mStatus.constData()), UWORD(mStatus.size()));
        }
        SyscallSendMessage(reply);
    }

    std::vector<UWORD> Methods() const
    {
        std::vector<UWORD> methods;
        for (const sReceived& received : mReceived)
        {
            methods.push_back(received.mMethod);
        }
        return methods;
    }

    QByteArray mStatus;
    eAnswer mAnswer = ANSWER;
    std::vector<sReceived> mReceived;
};

// Points the one helpers object at a mapper for a test's life, and leaves none behind.
class cHelpersScope
{
public:
    explicit cHelpersScope(const cChannelMapperBase* mapper, const cKessrinStatusManager* stageBox = nullptr,
                           const cKessrinStatusManager* const* portB = nullptr)
    {
        cCopyPasteResetHelpers::Instance()->SetHelpers(mapper, stageBox, portB);
    }
    ~cHelpersScope() { cCopyPasteResetHelpers::DeleteInstance(); }
};
} // namespace nCPRTest
