/*
 * Looks up one of a fixed set of clients by index and passes the call on, so that pages need only
 * this one object. The constructor fills every slot of mClients, and the per-selector methods go
 * through Find, which answers null for an index out of range; they then return a neutral value or
 * do nothing. Changes travel the other way as client signals joined directly to the manager's own.
 * DestroyDrivers leaves the client objects in place, so look-ups still find them until the
 * destructor runs.
 */
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"

#include "Common/TouchScreen/UIManagers/SourceSelectorClient.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
// Shown by the two text getters for a selector out of range; GetObjectName returns an empty string
// instead.
const QString kUnavailable = QStringLiteral("Unavailable");
} // namespace

cSourceSelectorManager::cSourceSelectorManager(QObject* parent) : QObject(parent)
{
    for (UBYTE selector = 0; selector < kNumberOfSelectors; ++selector)
    {
        // Names count from 1 while selectors count from 0: selector 0 is "Source Selector Client
        // 1" and selector 19 ends in 20, which is 25 characters and fits the buffer.
        char name[64];
        std::snprintf(name, sizeof(name), kClientNameFormat, int(selector) + 1);
        // No parent is passed, so the manager has to delete the client itself in its destructor.
        cSourceSelectorClient* const client = new cSourceSelectorClient(selector, name);
        mClients[selector] = client;
        // Signal joined to signal: the arguments go through unchanged, so the selector number a
        // page receives is the one the client emitted.
        connect(client, &cSourceSelectorClient::SourcesChanged, this, &cSourceSelectorManager::SourcesChanged);
        connect(client, &cSourceSelectorClient::OutputChanged, this, &cSourceSelectorManager::OutputChanged);
        connect(client, &cSourceSelectorClient::OutputDescriptionChanged, this,
                &cSourceSelectorManager::OutputDescriptionChanged);
        connect(client, &cSourceSelectorClient::SourcesOnLevelChanged, this,
                &cSourceSelectorManager::SourcesOnLevelChanged);
        connect(client, &cSourceSelectorClient::SourcesChannelNameChanged, this,
                &cSourceSelectorManager::SourcesChannelNameChanged);
        connect(client, &cSourceSelectorClient::SourcesChannelColourChanged, this,
                &cSourceSelectorManager::SourcesChannelColourChanged);
    }
}

cSourceSelectorManager::~cSourceSelectorManager()
{
    // Taken by reference so that the null below lands in the array and not in a copy.
    for (cSourceSelectorClient*& client : mClients)
    {
        delete client;
        client = nullptr;
    }
}

void cSourceSelectorManager::DestroyDrivers()
{
    // No null test is needed, since the constructor filled all the slots and only the destructor
    // clears them.
    for (cSourceSelectorClient* client : mClients)
    {
        client->DestroyDrivers();
    }
}

void cSourceSelectorManager::NewMixerConfiguration()
{
    for (cSourceSelectorClient* client : mClients)
    {
        client->SetOuputDescriptionKey();
    }
}

// Const, yet it hands out a client that can be changed, so getters and setters share this one
// check.
cSourceSelectorClient* cSourceSelectorManager::Find(UBYTE selector) const
{
    // UBYTE has no negative values, so the upper bound is enough: 19 is the last selector
    // accepted.
    if (selector >= kNumberOfSelectors)
    {
        DEBUG_ERR_TRACE("SourceSelector %d >= %d", int(selector), int(kNumberOfSelectors));
        return nullptr;
    }
    return mClients[selector];
}

// The pointer may be null and stays owned by the manager; the caller must not delete it.
cSourceSelectorClient* cSourceSelectorManager::GetSourceSelectorClient(UBYTE selector)
{
    return Find(selector);
}

QString cSourceSelectorManager::GetObjectName(UBYTE selector) const
{
    const cSourceSelectorClient* const client = Find(selector);
    return client != nullptr ? QString::fromLatin1(client->GetName()) : QString();
}

sChannelStripKey cSourceSelectorManager::GetOutputChannelStripKey(UBYTE selector)
{
    const cSourceSelectorClient* const client = Find(selector);
    // A selector out of range yields a default key, the same value GetSourceChannelStripKey falls
    // back to.
    return client != nullptr ? client->GetOutputChannelStripKey() : sChannelStripKey();
}

QString cSourceSelectorManager::GetOutputDescription(UBYTE selector)
{
    const cSourceSelectorClient* const client = Find(selector);
    return client != nullptr ? client->GetOutputDescription() : kUnavailable;
}

void cSourceSelectorManager::SetOutputChannelStripKey(UBYTE selector, sChannelStripKey key)
{
    // A selector out of range leaves nothing changed, and the caller is not told except through
    // Find's trace.
    if (cSourceSelectorClient* const client = Find(selector))
    {
        client->UISetOutputChannelStripKey(key);
    }
}

bool cSourceSelectorManager::InvalidChannelsPresent(UBYTE selector)
{
    const cSourceSelectorClient* const client = Find(selector);
    // False also stands for a selector out of range.
    return client != nullptr && client->InvalidChannelsPresent();
}

sChannelStripKey cSourceSelectorManager::GetSourceChannelStripKey(UBYTE selector, UBYTE slot)
{
    const cSourceSelectorClient* const client = Find(selector);
    // Find checks the selector alone; the slot reaches the client as given.
    return client != nullptr ? client->GetSourceChannelStripKey(slot) : sChannelStripKey();
}

void cSourceSelectorManager::SetSourceChannelStripKey(UBYTE selector, UBYTE slot, sChannelStripKey key,
                                                      bool takeNameAndColour)
{
    if (cSourceSelectorClient* const client = Find(selector))
    {
        client->UISetSourceChannelStripKey(slot, key, takeNameAndColour);
    }
}

void cSourceSelectorManager::SwapSourceChannelStripKey(UBYTE selector, UBYTE a, UBYTE b)
{
    if (cSourceSelectorClient* const client = Find(selector))
    {
        client->UISwapSourceChannelStripKey(a, b);
    }
}

bool cSourceSelectorManager::CanSetSourceChannelStripKey(UBYTE selector, sChannelStripKey key)
{
    const cSourceSelectorClient* const client = Find(selector);
    // A selector out of range counts as a refusal, so no assignment is offered for it.
    return client != nullptr && client->CanSetSourceChannelStripKey(key);
}

QString cSourceSelectorManager::GetSourceChannelName(UBYTE selector, UBYTE slot)
{
    const cSourceSelectorClient* const client = Find(selector);
    return client != nullptr ? client->GetSourceChannelName(slot) : kUnavailable;
}

void cSourceSelectorManager::SetSourceChannelName(UBYTE selector, UBYTE slot, const QString& name)
{
    if (cSourceSelectorClient* const client = Find(selector))
    {
        client->UISetSourceChannelName(slot, name);
    }
}

eRGBLEDColours cSourceSelectorManager::GetSourceChannelColour(UBYTE selector, UBYTE slot)
{
    const cSourceSelectorClient* const client = Find(selector);
    // The fallback is the colour whose value is 0, as there is no client to ask.
    return client != nullptr ? client->GetSourceChannelColour(slot) : eRGBLEDColours(0);
}

void cSourceSelectorManager::SetSourceChannelColour(UBYTE selector, UBYTE slot, eRGBLEDColours colour)
{
    if (cSourceSelectorClient* const client = Find(selector))
    {
        client->UISetSourceChannelColour(slot, colour);
    }
}
