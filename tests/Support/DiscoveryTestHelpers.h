#pragma once

// What the discovery-object tests share: the identity answers a unit sends
// and a scripted stand-in for one of a unit's objects. Syscall thread, as the
// objects it stands for.
#include "tests/Support/JVNetTestHelpers.h"

#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>

#include <cstring>
#include <deque>
#include <map>
#include <ostream>
#include <vector>

// ---------------------------------------------------------------- answers

// A text and its NUL.
inline QByteArray Text(const char* text)
{
    return PathBytes(text);
}

// The text in a NUL-padded field of length bytes.
inline QByteArray Padded(const char* text, int length)
{
    QByteArray data(length, '\0');
    data.replace(0, int(strlen(text)), text);
    return data;
}

// A 49-byte network-settings answer: the flag, then each text in a blank-padded 16-byte field.
inline QByteArray NetworkSettingsBytes(UBYTE dhcp, const char* address, const char* mask, const char* gateway)
{
    QByteArray data(49, ' ');
    data[0] = char(dhcp);
    data.replace(1, int(strlen(address)), address);
    data.replace(17, int(strlen(mask)), mask);
    data.replace(33, int(strlen(gateway)), gateway);
    return data;
}

// The same without DHCP.
inline QByteArray NetworkSettingsBytes(const char* address, const char* mask, const char* gateway)
{
    return NetworkSettingsBytes(0, address, mask, gateway);
}

// ---------------------------------------------------------------- a unit's object

// Stands for one of a unit's objects: answers each query from a script (an answer queued after
// others is used once, the last one stays), refuses it or stays silent; keeps a current value for
// each parameter, which a subscriber that asks for it is sent at once; records what it is asked.
class cFakeUnitObject : public cNetObject
{
public:
    enum eKind
    {
        ANSWER,
        REFUSE,
        SILENT,
    };

    cFakeUnitObject(const char* name, UWORD numberOfParameters) : cNetObject(name, numberOfParameters) {}
    ~cFakeUnitObject() override { Unregister(); }

    void Script(UWORD method, eKind kind, const QByteArray& data = QByteArray())
    {
        mAnswers[method].push_back(sAnswer{kind, data});
    }
    void Replace(UWORD method, eKind kind, const QByteArray& data = QByteArray())
    {
        mAnswers[method].clear();
        Script(method, kind, data);
    }
    void SetValue(UWORD parameter, const QByteArray& data) { mValues[parameter] = data; }
    // Sets the value and tells the subscribers, as the unit does on a change.
    void Publish(UWORD parameter, const QByteArray& data)
    {
        SetValue(parameter, data);
        InformOtherObjects(MakeMessage(kNoConnection, GetHandle(), kNoHandle, parameter, data));
    }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < NON_PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        mReceived.push_back(Record(message));
        auto it = mAnswers.find(message.mMethod);
        if (it == mAnswers.end() || it->second.empty())
        {
            return;
        }
        const sAnswer answer = it->second.front();
        if (it->second.size() > 1)
        {
            it->second.pop_front();
        }
        if (answer.mKind == SILENT)
        {
            return;
        }
        cJVNetMessage reply = MakeMessage(message.mConnectionId, GetHandle(), message.mSource,
                                          answer.mKind == ANSWER ? M_REPLY_OK : M_REPLY_FAIL, answer.mData);
        SyscallSendMessage(reply);
    }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        const auto it = mValues.find(sourceMethod);
        if (it != mValues.end())
        {
            cJVNetMessage message = MakeMessage(connectionId, GetHandle(), handle, destinationMethod, it->second);
            SyscallSendMessage(message);
        }
    }

    std::vector<UWORD> QueryMethods() const { return Methods(mReceived); }

    std::vector<sReceivedMessage> mReceived;

private:
    struct sAnswer
    {
        eKind mKind;
        QByteArray mData;
    };
    std::map<UWORD, std::deque<sAnswer>> mAnswers;
    std::map<UWORD, QByteArray> mValues;
};

// ---------------------------------------------------------------- finds and refusals

// The finds an object sent, in order.
inline std::vector<sReceivedMessage> FindsIn(cSendRecorder& sends, const cNetObject& object)
{
    std::vector<sReceivedMessage> finds;
    for (const sReceivedMessage& message : sends.From(object.GetHandle()))
    {
        if (message.mMethod == M_REG_FIND_OBJECT)
        {
            finds.push_back(message);
        }
    }
    return finds;
}

// A query that the unit refuses twice before it answers.
struct sRefusalCase
{
    UWORD mMethod;
    // True when each refusal asks again, false when the enquiry stays where it is.
    bool mAskedAgain;
};

inline void PrintTo(const sRefusalCase& refusalCase, std::ostream* out)
{
    *out << "0x" << std::hex << refusalCase.mMethod;
}

// ---------------------------------------------------------------- fixture

// Messages and ticks are delivered on the test's thread; every ordinary send is seen on its way.
class cDiscoveryFixture : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        SetSyscallSendMessageCallback(&mSends);
    }

    std::vector<sReceivedMessage> FindsBy(const cNetObject& object) { return FindsIn(mSends, object); }

    // Delivers a message as though the found identification object sent it.
    static void DeliverFrom(const cDiscoveryObjectBase& discovery, UWORD method, const QByteArray& data)
    {
        Deliver(discovery.GetFoundConnectionId(), discovery.GetFoundHandle(), discovery.GetHandle(), method, data);
    }

    cSendRecorder mSends;
};
