// The manager's control paths: what a path stands for (request 259, answer 257), the subscriptions
// it keeps for them, their change messages (258) and their end (261).
#include "CustomController/Global/ConfigManager.h"
#include "CustomController/Global/MessageText.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace CustomController
{
namespace
{
constexpr int kRequestIdLength = 4;

void AppendWord(QByteArray& bytes, UWORD value)
{
    bytes += char(value >> 8);
    bytes += char(value & 0xFF);
}

// Result, count, then each target's name, NUL and parameter method.
void AppendTargets(QByteArray& bytes, UWORD result, const tParamTargets& targets)
{
    AppendWord(bytes, result);
    AppendWord(bytes, UWORD(std::min<size_t>(targets.size(), 0xFFFF)));
    for (const auto& target : targets)
    {
        bytes += QByteArray::fromStdString(target.first);
        bytes += '\0';
        AppendWord(bytes, target.second);
    }
}

// The subscriptions of one connection, which the set's order keeps together.
template <typename tSet>
std::pair<typename tSet::iterator, typename tSet::iterator> ConnectionRange(tSet& set, UWORD connectionId)
{
    const auto first = set.lower_bound(sParamChangeInformItem{connectionId, 0, std::string()});
    const auto end = connectionId == 0xFFFF ? set.end()
                                            : set.lower_bound(sParamChangeInformItem{UWORD(connectionId + 1), 0, std::string()});
    return {first, end};
}

bool FitsInOneMessage(const QByteArray& data, size_t targets)
{
    return data.size() <= int(cJVNetMessage::kMaximumLength) && targets <= 0xFFFF;
}
} // namespace

void cConfigManager::ReplyToRequestNameParam(const cJVNetMessage& message)
{
    const int length = message.GetLength();
    if (length <= kRequestIdLength + 1)
    {
        DEBUG_ERR_TRACE("Unexpected message size");
        return;
    }
    QByteArray path;
    if (!nMessageText::TextAt(message, kRequestIdLength, path))
    {
        DEBUG_ERR_TRACE("Control path request without its NUL from connection %d", int(message.mConnectionId));
        return;
    }
    if (length != path.size() + kRequestIdLength + 1)
    {
        DEBUG_ERR_TRACE("Unexpected message size %d %d", length, path.size() + kRequestIdLength + 1);
        return;
    }
    UWORD result = 1;
    tParamTargets targets;
    const bool loggedIn = Authenticated(message.mConnectionId, message.mSource);
    if (loggedIn)
    {
        GetNetObjectNameAndParameter(path.toStdString(), result, targets);
    }
    else
    {
        targets = {{std::string(), 0}};
    }
    QByteArray answer = nMessageText::Bytes(message, 0, kRequestIdLength);
    AppendTargets(answer, result, targets);
    if (!FitsInOneMessage(answer, targets.size()))
    {
        DEBUG_ERR_TRACE("Message length error");
        return;
    }
    // An unresolved path is kept too: a later configuration may resolve it.
    if (loggedIn)
    {
        AddToParameterChangeInformList(message.mConnectionId, message.mSource, path.toStdString());
    }
    SendAnswer(message, N_NAME_PARAM_ANSWER, answer);
}

void cConfigManager::AddToParameterChangeInformList(UWORD connectionId, UWORD handle, const std::string& path)
{
    sParamChangeInformItem item{connectionId, handle, path};
    if (mParamChangeInformList.count(item) > 0)
    {
        return;
    }
    if (path.size() > size_t(kMaximumSubscribedPathLength))
    {
        DEBUG_ERR_TRACE("Control path of %d bytes from connection %d answered, not kept", int(path.size()),
                        int(connectionId));
        return;
    }
    const auto range = ConnectionRange(mParamChangeInformList, connectionId);
    if (size_t(std::distance(range.first, range.second)) >= kMaximumSubscriptionsPerConnection)
    {
        DEBUG_ERR_TRACE("Connection %d holds %d control paths: no more kept", int(connectionId),
                        int(kMaximumSubscriptionsPerConnection));
        return;
    }
    mParamChangeInformList.insert(std::move(item));
}

void cConfigManager::ForgetNameParam(const cJVNetMessage& message)
{
    QByteArray path;
    if (!nMessageText::TextAt(message, 0, path))
    {
        DEBUG_ERR_TRACE("Control path end without its NUL from connection %d", int(message.mConnectionId));
        return;
    }
    // Only the sender's own subscription: its connection and handle are part of the key.
    mParamChangeInformList.erase(sParamChangeInformItem{message.mConnectionId, message.mSource, path.toStdString()});
}

void cConfigManager::RemoveConnectionFromParamChangeInformList(UWORD connectionId)
{
    const auto range = ConnectionRange(mParamChangeInformList, connectionId);
    mParamChangeInformList.erase(range.first, range.second);
}

void cConfigManager::SendNameParamChangeMessage(const sParamChangeInformItem& item, UWORD result,
                                                const tParamTargets& targets)
{
    QByteArray data = QByteArray::fromStdString(item.mPath);
    data += '\0';
    AppendTargets(data, result, targets);
    if (!FitsInOneMessage(data, targets.size()))
    {
        DEBUG_ERR_TRACE("Invalid length");
        return;
    }
    cJVNetMessage change;
    change.mConnectionId = item.mConnectionId;
    change.mDestination = item.mHandle;
    change.mSource = GetHandle();
    change.mMethod = N_NAME_PARAM_CHANGED;
    change.SetLength(UWORD(data.size()));
    std::copy(data.constData(), data.constData() + data.size(), change.GetDataBuffer());
    SyscallSendMessage(change);
}
} // namespace CustomController
