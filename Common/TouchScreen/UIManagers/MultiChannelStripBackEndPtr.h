#pragma once

// A counted handle to one overview strip back end: every handle that holds a back end counts one
// connection of it, the first makes its links and the last one gone tears its drivers down and
// deletes it later. Making a handle for a channel picks the back end's class by the channel's strip
// type. Handles and their back ends belong to the QML engine thread (the GUI thread); no lock.
//
//   cMultiChannelStripBackEndPtr strip(channel, rack);   // made and linked
//   cMultiChannelStripBackEndPtr other(strip);           // the same back end, counted twice
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"

#include <QMetaType>

class cChannel;
class cFXRack;

class cMultiChannelStripBackEndPtr
{
public:
    static constexpr const char* kWrongThreadTrace = "Creating cMultiChannelStripBackEndPtr on the wrong thread";

    // A new empty back end.
    cMultiChannelStripBackEndPtr();
    // A new back end for the channel by its strip type (an empty one for none).
    cMultiChannelStripBackEndPtr(cChannel* channel, const cFXRack& rack);
    // Holds the given back end; null holds nothing.
    explicit cMultiChannelStripBackEndPtr(cMultiChannelStripBackEnd* backEnd);
    cMultiChannelStripBackEndPtr(const cMultiChannelStripBackEndPtr& other);
    // The other is left holding nothing.
    cMultiChannelStripBackEndPtr(cMultiChannelStripBackEndPtr&& other) noexcept;
    cMultiChannelStripBackEndPtr& operator=(const cMultiChannelStripBackEndPtr& other);
    // The two handles exchange their back ends.
    cMultiChannelStripBackEndPtr& operator=(cMultiChannelStripBackEndPtr&& other) noexcept;
    ~cMultiChannelStripBackEndPtr();

    cMultiChannelStripBackEnd* Get() const { return mBackEnd; }
    cMultiChannelStripBackEnd* operator->() const { return mBackEnd; }
    bool operator==(const cMultiChannelStripBackEndPtr& other) const { return mBackEnd == other.mBackEnd; }
    bool operator!=(const cMultiChannelStripBackEndPtr& other) const { return mBackEnd != other.mBackEnd; }

    // The kind of back end a strip type gets; Empty beyond the known types.
    static cMultiChannelStripBackEnd::eStripType StripTypeFor(eChannelStripType type);
    // Whether the caller runs on the QML engine thread; with record, a first caller becomes it.
    static bool IsOnQMLEngineThread(bool record);

private:
    static cMultiChannelStripBackEnd* Make(cChannel* channel, const cFXRack& rack);
    void Release();

    cMultiChannelStripBackEnd* mBackEnd = nullptr;
};

Q_DECLARE_METATYPE(cMultiChannelStripBackEndPtr)
