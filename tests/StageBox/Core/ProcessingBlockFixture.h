#pragma once

// Shared by the tests of the processing blocks (parametric EQ, high-pass
// filter, their intermediates and the small blocks beside them): the input
// channels' fixture (registry with builder, storage file, inert input
// processor whose writes a cDSPWriteRecorder sees), the monitor and FX
// channel processors, a control object that asks and subscribes as a scene
// manager or a touch screen does, and an independent computation of the
// coefficient words from the formulas as the designers give them, term by
// term in their order (this file is compiled without contraction). Messages
// are delivered on the test's own thread.
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/StageBox/Core/IdentificationTestSupport.h"
#include "tests/StageBox/Core/InputChannelFixture.h"

#include <QFile>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace nReference
{
// The designers' constants.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
constexpr double kBellWidthFactor = 0.3023944391;
constexpr double T = 1.0 / 96000.0;
constexpr double Fs = 96000.0;
constexpr double kS28 = 268435456.0;
constexpr double kS30 = 1073741824.0;

struct sBiquad
{
    double c[5]; // b0, b1, b2, -a1, -a2
};

inline double Hz(UWORD word)
{
    return 4.0 * std::pow(2.0, word / 4608.0);
}

inline sBiquad Peak(double k, double w, double N, double M, double D)
{
    const double n = 1 / ((k * k + M + w * w) * D);
    const double b1 = 2 * (w * w - k * k) * n;
    return {{(k * k + N + w * w) * n, b1, (k * k - N + w * w) * n, -b1, -(k * k - M + w * w) * n}};
}

inline sBiquad Bell(double G, double f, double W, double D = 1.0)
{
    const double K = std::tan(kPi * f * T);
    const double w = kTwoPi * f;
    const double A = std::pow(10.0, G / 20);
    const double alpha = (A - 1) / (A + 1);
    const double k = w / K;
    const double B = w / (f * W * kPi * T / K * kBellWidthFactor);
    return Peak(k, w, (1 + alpha) * B * k, (1 - alpha) * B * k, D);
}

inline sBiquad ConstantQBell(double G, double f, double W, double D = 1.0)
{
    const double K = std::tan(kPi * f * T);
    const double w = kTwoPi * f;
    const double A = std::pow(10.0, G / 20);
    const double k = w / K;
    const double B = w / (f * W * kPi * T / K);
    return Peak(k, w, (A >= 1 ? A * B : B) * k, (A < 1 ? B / A : B) * k, D);
}

inline sBiquad LFShelf(double G, double f, double D = 1.0)
{
    const double K = std::tan(kPi * f * T);
    const double w = kTwoPi * f;
    const double A = std::pow(10.0, G / 20);
    const double k = w / K;
    const double E = 2 * kPi * w * A / (A + 1);
    const double P = 2 * kPi * w / (A + 1);
    const double n = 1 / ((k + P) * D);
    return {{(k + E) * n, (E - k) * n, 0, -(P - k) * n, 0}};
}

inline sBiquad HFShelf(double G, double f, double D = 1.0)
{
    const double K = std::tan(kPi * f * T);
    const double w = kTwoPi * f;
    const double A = std::pow(10.0, G / 20);
    const double E = 0.159 * w;
    const double k = w / K;
    const double F = k * A / (A + 1);
    const double P = k / (A + 1);
    const double n = 1 / ((E + P) * D);
    return {{(E + F) * n, (E - F) * n, 0, -(E - P) * n, 0}};
}

inline sBiquad SecondOrder(bool high, double Q, double f, double D = 1.0)
{
    const double K = std::tan(kPi * f * T);
    const double w = 2 * Fs * K;
    const double c = 2 * Fs;
    const double n = 1 / ((w * c / Q + c * c + w * w) * D);
    const double a1 = -2 * (w * w - c * c) * n;
    const double a2 = -(c * c + w * w - c * w / Q) * n;
    if (high)
    {
        return {{c * c * n, -2 * c * c * n, c * c * n, a1, a2}};
    }
    return {{w * w * n, 2 * w * w * n, w * w * n, a1, a2}};
}
inline sBiquad HPF(double Q, double f)
{
    return SecondOrder(true, Q, f);
}
inline sBiquad LPF(double Q, double f)
{
    return SecondOrder(false, Q, f);
}

inline sBiquad HPRC(double f, double D = 1.0)
{
    const double K = std::tan(kPi * f * T);
    const double w = 2 * Fs * K;
    const double c = 2 * Fs;
    const double n = 1 / ((c + w) * D);
    return {{c * n, -c * n, 0, -(w - c) * n, 0}};
}

// trunc(x * S) + 8, as a signed 32-bit word.
inline SLONG Word(double x, double scale)
{
    const double word = std::trunc(x * scale) + 8;
    return SLONG(int64_t(word));
}

struct sWords
{
    SLONG w[5];
    bool operator==(const sWords& other) const
    {
        for (int i = 0; i < 5; ++i)
        {
            if (w[i] != other.w[i])
            {
                return false;
            }
        }
        return true;
    }
    bool operator!=(const sWords& other) const { return !(*this == other); }
};

inline sWords Words(const sBiquad& biquad, double scale = kS28)
{
    sWords words{};
    for (int i = 0; i < 5; ++i)
    {
        words.w[i] = Word(biquad.c[i], scale);
    }
    return words;
}

inline std::ostream& operator<<(std::ostream& stream, const sWords& words)
{
    stream << std::hex;
    for (SLONG word : words.w)
    {
        stream << " 0x" << ULONG(word);
    }
    return stream << std::dec;
}
} // namespace nReference

class cProcessingBlockFixture : public cInputChannelFixture
{
protected:
    void SetUp() override
    {
        cInputChannelFixture::SetUp();
        mMonitorProcessor = std::make_unique<cFPGAMonitorProc>(&mDriver);
        mFXChannelProcessor = std::make_unique<cFPGAFxChannelProc>(&mDriver);
        mControl = MakeRecorder("Processing Control", 0x200);
        mDSP.Clear();
    }
    void DestroyObjectsUnderTest() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mObjects.clear();
            mControl.reset();
        }
        gVXIdentification = nullptr;
        mIdentification.reset();
    }

    // The engine's identification, made on first use, with the given input pairs stereo.
    void StereoPairs(std::initializer_list<int> pairs)
    {
        if (!mIdentification)
        {
            MakeIdentification();
        }
        ASSERT_TRUE(SetStereoPairs(*mIdentification, pairs));
        DeliverAll();
    }
    void MakeIdentification()
    {
        mIdentification =
            std::make_unique<cVXIdentification>(nullptr, *mStorage, mFolder.filePath("OstrandUnitName.dat"));
        gVXIdentification = mIdentification.get();
    }

    // An object made under the message-poll lock, gone at the end of the test (last made, first gone).
    template <typename tObject, typename... tArguments>
    tObject& Make(tArguments&&... arguments)
    {
        cSyscallMessagesPollLocker pollLock;
        auto object = std::make_shared<tObject>(std::forward<tArguments>(arguments)...);
        mObjects.push_back(object);
        return *object;
    }
    // Everything made goes, and the storage is closed and opened again, as at a restart; whileClosed
    // may change the file in between.
    void Restart(const std::function<void()>& whileClosed = nullptr)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            while (!mObjects.empty())
            {
                mObjects.pop_back();
            }
        }
        DeliverAll();
        // The identification keeps the storage it was made on: it goes before the storage closes and
        // comes back on the reopened one, reading what that holds, as at a restart.
        const bool identified = mIdentification != nullptr;
        gVXIdentification = nullptr;
        mIdentification.reset();
        mStorage.reset();
        if (whileClosed)
        {
            whileClosed();
        }
        OpenStorage();
        if (identified)
        {
            MakeIdentification();
        }
        mDSP.Clear();
    }

    // A message from the control object to a block, delivered with everything it sets off.
    void Send(const cNetObject& to, UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(kLocalConnection, mControl->GetHandle(), to.GetHandle(), method, data);
    }
    // The control subscribes to a block's parameter, under the same method; with sync the block's answer is
    // what Received() gives next.
    void Watch(const cNetObject& block, UWORD method, bool sync = false)
    {
        DeliverAll();
        mControl->mReceived.clear();
        Subscribe(block, kLocalConnection, mControl->GetHandle(), method, method, sync);
        // The subscription's own bookkeeping (the delete-list request) is not what a test looks at.
        mControl->mReceived = Parameters(*mControl);
    }
    std::vector<sReceivedMessage> Received()
    {
        DeliverAll();
        std::vector<sReceivedMessage> received = mControl->mReceived;
        mControl->mReceived.clear();
        return received;
    }
    // The one reply a status request got (method and data), or an empty one with method 0.
    sReceivedMessage Ask(const cNetObject& block, UWORD method, const QByteArray& data = QByteArray())
    {
        mControl->mReceived.clear();
        Send(block, method, data);
        std::vector<sReceivedMessage> replies = Received();
        EXPECT_EQ(replies.size(), 1u) << "replies to method " << method;
        return replies.empty() ? sReceivedMessage{0, 0, 0, 0, QByteArray()} : replies.front();
    }

    // The five words a biquad's write left at address .. address + 4, back in b0, b1, b2, -a1, -a2 order.
    nReference::sWords Written(UBYTE processor, UWORD address) const
    {
        nReference::sWords words{};
        const int order[5] = {2, 1, 0, 4, 3};
        for (int i = 0; i < 5; ++i)
        {
            words.w[order[i]] = SLONG(mDSP.GetLastValueOr(processor, UWORD(address + i), 0xDEADBEEF));
        }
        return words;
    }
    // What the processor layer keeps of words: the low four bits cleared, b2's set to 0001.
    static nReference::sWords AsWritten(nReference::sWords words)
    {
        for (SLONG& word : words.w)
        {
            word = SLONG(ULONG(word) & ~0xFu);
        }
        words.w[2] = SLONG(ULONG(words.w[2]) | 1u);
        return words;
    }

    static SLONG LongAt(const QByteArray& data, int offset)
    {
        return SLONG(ULONG(UBYTE(data[offset])) << 24 | ULONG(UBYTE(data[offset + 1])) << 16 |
                     ULONG(UBYTE(data[offset + 2])) << 8 | ULONG(UBYTE(data[offset + 3])));
    }
    static UWORD WordAt(const QByteArray& data, int offset)
    {
        return UWORD(UBYTE(data[offset]) << 8 | UBYTE(data[offset + 1]));
    }
    static nReference::sWords WordsAt(const QByteArray& data, int offset)
    {
        nReference::sWords words{};
        for (int i = 0; i < 5; ++i)
        {
            words.w[i] = LongAt(data, offset + 4 * i);
        }
        return words;
    }
    // Bytes written into the closed storage file at offset.
    void PlantBytes(qint64 offset, const QByteArray& bytes) const
    {
        QFile file(StoragePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(offset);
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray Long(ULONG value)
    {
        return Word(UWORD(value >> 16)) + Word(UWORD(value));
    }

    std::unique_ptr<cFPGAMonitorProc> mMonitorProcessor;
    std::unique_ptr<cFPGAFxChannelProc> mFXChannelProcessor;
    std::unique_ptr<cRecordingObject> mControl;
    std::vector<std::shared_ptr<void>> mObjects;
    // Made by StereoPairs only; the tests that need none leave it empty.
    std::unique_ptr<cVXIdentification> mIdentification;
};
