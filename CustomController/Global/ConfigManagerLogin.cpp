// The manager's logins: the salted two-step challenge, one-time login tokens and the units' credentials.
#include "CustomController/Global/ConfigManager.h"
#include "CustomController/Global/MessageText.h"
#include "CustomController/Global/SecondaryUnitAuthenticator.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/MultiUnitFinder.h"
#include "JVNet/QT/NetworkConnection.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QRandomGenerator>

#include <cstring>

namespace CustomController
{
using nMessageText::Bytes;
using nMessageText::TextAt;

QByteArray cConfigManager::Hash(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Keccak_512);
}

QByteArray cConfigManager::SaltHash(const QByteArray& data, const QByteArray& salt)
{
    QByteArray salted = data;
    const int common = std::min(salted.size(), salt.size());
    for (int i = 0; i < common; ++i)
    {
        salted[i] = char(salted.at(i) ^ salt.at(i));
    }
    return Hash(salted);
}

bool cConfigManager::ConstantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
    {
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    }
    return difference == 0;
}

QByteArray cConfigManager::RandomBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
    {
        bytes[i] = char(QRandomGenerator::system()->bounded(256));
    }
    return bytes;
}

bool cConfigManager::Authenticated(UWORD connectionId, UWORD handle) const
{
    return mAuthenticationLookup.count(tSender(connectionId, handle)) > 0;
}

bool cConfigManager::IsAdministrator(UWORD connectionId, UWORD handle) const
{
    const auto login = mAuthenticationLookup.find(tSender(connectionId, handle));
    return login != mAuthenticationLookup.end() && login->second == kAdministratorProfile;
}

void cConfigManager::RemoveConnectionFromAuthenticationLookup(UWORD connectionId)
{
    for (auto it = mAuthenticationLookup.begin(); it != mAuthenticationLookup.end();)
    {
        it = it->first.first == connectionId ? mAuthenticationLookup.erase(it) : std::next(it);
    }
}

void cConfigManager::Authenticate(const cJVNetMessage& message)
{
    if (message.GetLength() != 0)
    {
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    const QByteArray salt = RandomBytes(kSaltLength);
    mPendingSalts[tSender(message.mConnectionId, message.mSource)] = sPendingSalt{salt, Now() + kSaltLifeMs};
    SendAnswer(message, M_REPLY_OK, salt.toBase64() + '\0');
}

void cConfigManager::AuthenticatePart2(const cJVNetMessage& message)
{
    QByteArray nameProof;
    QByteArray passwordProof;
    if (!TextAt(message, 0, nameProof) || !TextAt(message, nameProof.size() + 1, passwordProof))
    {
        DEBUG_ERR_TRACE("Login proof without its two texts from connection %d", int(message.mConnectionId));
        return;
    }
    const tSender sender(message.mConnectionId, message.mSource);
    const auto pending = mPendingSalts.find(sender);
    if (pending == mPendingSalts.end())
    {
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    const sPendingSalt salt = pending->second;
    mPendingSalts.erase(pending);
    const qint64 now = Now();
    sFailedLogins& failures = mFailedLogins[message.mConnectionId];
    if (now < failures.mBarredUntil || now >= salt.mExpiresAt)
    {
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    const QByteArray name = QByteArray::fromBase64(nameProof);
    const QByteArray password = QByteArray::fromBase64(passwordProof);
    for (int i = 0; i < NumberOfUserProfiles(); ++i)
    {
        if (!UserIsActive(UWORD(i)))
        {
            continue;
        }
        const bool nameMatches =
            ConstantTimeEquals(SaltHash(Hash(QByteArray::fromStdString(UserName(UWORD(i)))), salt.mSalt), name);
        const bool passwordMatches = ConstantTimeEquals(
            SaltHash(Hash(QByteArray::fromStdString(UserPassword(UWORD(i)))), salt.mSalt), password);
        if (nameMatches && passwordMatches)
        {
            mAuthenticationLookup[sender] = UWORD(i);
            failures = sFailedLogins();
            SendAnswer(message, M_REPLY_OK);
            return;
        }
    }
    if (++failures.mCount >= kFailedLoginsBeforeBar)
    {
        failures.mCount = 0;
        failures.mBarredUntil = now + kLoginBarMs;
        DEBUG_ERR_TRACE("Logins from connection %d barred after %d failures", int(message.mConnectionId),
                        kFailedLoginsBeforeBar);
    }
    SendAnswer(message, M_REPLY_FAIL);
}

bool cConfigManager::GetAdminPassword(const std::string& name, std::string& password) const
{
    const auto unit = mSummary.mUnitPasswords.find(name);
    if (unit == mSummary.mUnitPasswords.end() || unit->second.empty())
    {
        return false;
    }
    password = unit->second;
    return true;
}

void cConfigManager::GetRunnerLoginToken(const cJVNetMessage& message)
{
    QByteArray refusal(2, '\0');
    if (!Authenticated(message.mConnectionId, message.mSource))
    {
        refusal[1] = char(FAIL_NOT_LOGGED_IN);
        SendAnswer(message, M_REPLY_FAIL, refusal);
        return;
    }
    QByteArray unitName;
    QByteArray unitAddress;
    if (!TextAt(message, 0, unitName) || !TextAt(message, unitName.size() + 1, unitAddress))
    {
        DEBUG_ERR_TRACE("Login token request without its two texts from connection %d",
                        int(message.mConnectionId));
        return;
    }
    std::string password;
    // The credential goes only to the unit the configuration lists, never to an address a runner names.
    if (!GetAdminPassword(unitName.toStdString(), password) ||
        !IsListedAddress(unitName.toStdString(), unitAddress.toStdString()))
    {
        refusal[1] = char(FAIL_NO_SUCH_UNIT);
        SendAnswer(message, M_REPLY_FAIL, refusal);
        return;
    }
    mSecondaryUnitAuthenticators.push_back(std::make_unique<cSecondaryUnitAuthenticator>(
        message.mConnectionId, message.mSource, GetHandle(), unitName.toStdString(), unitAddress.toStdString(),
        password));
    mSecondaryUnitAuthenticators.back()->Start();
}

bool cConfigManager::IsListedAddress(const std::string& name, const std::string& address)
{
    if (address == name)
    {
        return true;
    }
    QHostAddress found;
    return gMultiUnitFinder != nullptr && gMultiUnitFinder->FindUnitAddress(QString::fromStdString(name), found) &&
           found.toString().toStdString() == address;
}

void cConfigManager::PruneExpiredTokens(qint64 now)
{
    for (auto it = mRunnerLoginTokens.begin(); it != mRunnerLoginTokens.end();)
    {
        it = now >= it->second.mExpiresAt ? mRunnerLoginTokens.erase(it) : std::next(it);
    }
}

void cConfigManager::SetRunnerLoginToken(const cJVNetMessage& message)
{
    if (!IsAdministrator(message.mConnectionId, message.mSource))
    {
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    QByteArray address;
    if (message.GetLength() < kTokenLength + 1 || !TextAt(message, kTokenLength, address))
    {
        DEBUG_ERR_TRACE("Login token without its address from connection %d", int(message.mConnectionId));
        return;
    }
    const qint64 now = Now();
    PruneExpiredTokens(now);
    const std::string key = address.toStdString();
    if (int(mRunnerLoginTokens.count(key)) >= kMaximumTokensPerAddress ||
        int(mRunnerLoginTokens.size()) >= kMaximumTokens)
    {
        DEBUG_ERR_TRACE("Login token for %s refused: too many held", address.constData());
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    mRunnerLoginTokens.emplace(key, sToken{Bytes(message, 0, kTokenLength), now + kTokenLifeMs});
    SendAnswer(message, M_REPLY_OK);
}

void cConfigManager::AuthenticateByToken(const cJVNetMessage& message)
{
    if (message.GetLength() < kTokenLength)
    {
        DEBUG_ERR_TRACE("Login token of %d bytes from connection %d", int(message.GetLength()),
                        int(message.mConnectionId));
        return;
    }
    const QByteArray token = Bytes(message, 0, kTokenLength);
    QHostAddress address;
    cNetworkConnection* connections = message.mConnectionId >= 1 && message.mConnectionId <= 70
                                          ? cNetworkConnection::Instance()
                                          : nullptr;
    if (connections != nullptr)
    {
        address = connections->GetRemoteAddressFromHostName(
            connections->GetHostNameFromConnectionID(message.mConnectionId));
    }
    if (address.isNull())
    {
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    PruneExpiredTokens(Now());
    const auto range = mRunnerLoginTokens.equal_range(address.toString().toStdString());
    for (auto it = range.first; it != range.second; ++it)
    {
        if (ConstantTimeEquals(it->second.mToken, token))
        {
            mAuthenticationLookup.emplace(tSender(message.mConnectionId, message.mSource), kAdministratorProfile);
            mRunnerLoginTokens.erase(it);
            SendAnswer(message, M_REPLY_OK);
            return;
        }
    }
    SendAnswer(message, M_REPLY_FAIL);
}
} // namespace CustomController
