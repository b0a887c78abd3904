#pragma once

// Names (up to 8 characters) and colours of the channel strips of one kind,
// kept in a guarded block of non-volatile storage and published as
// parameters: 0x1000 + i the name of strip i, 0x1000 + N + i its colour.
// Scenes restore and store them through the status methods, with per-strip
// recall and update filters and with change tracking; filters and change
// marks live in memory only. The engine owns one per strip type and the
// surface one for its MIDI strips; the storage manager must outlive it.
// Syscall thread only (created and deleted under the message-poll lock);
// no lock of its own. Unregisters itself on destruction.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Common/StageBox/RGBLEDColours.h"

#include <memory>
#include <vector>

class cNonVolatileStorageManager;

class cNameColourManager : public cNetObject
{
public:
    static constexpr int kNameMaximum = 8;
    // A name in storage, in a status and in a parameter message: up to 8 characters, NUL padded.
    static constexpr int kNameFieldSize = kNameMaximum + 1;
    typedef char tChannelName[kNameFieldSize];

    static constexpr UWORD kStartSentinel = 0xC1D6;
    static constexpr UWORD kEndSentinel = 0xD2C8;
    static constexpr UBYTE kStatusVersion = 1;

    // Takes its storage blocks in this order: start guard, the names, the
    // colours, end guard. When the guards are not both intact every strip
    // gets its default: the prefix followed by its number counted from
    // firstNumber ("%s%d"), and defaultColour.
    cNameColourManager(const char* name, UBYTE numberOfChannels, eRGBLEDColours defaultColour,
                       const char* defaultNamePrefix, cNonVolatileStorageManager& storage, UBYTE firstNumber);
    ~cNameColourManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Sends the present name or colour to a newly linked subscriber.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Every strip to its default, telling no one.
    void Reset(eRGBLEDColours colour, const char* defaultNamePrefix, UBYTE firstNumber);

    // A strip number at or beyond the count is traced, gives "" or RGB_LED_OFF,
    // and changes nothing (false).
    const char* GetChannelName(UBYTE channel) const;
    eRGBLEDColours GetChannelColour(UBYTE channel) const;
    // When the first 8 characters (or the colour) differ: marks the strip
    // changed, stores and informs the subscribers.
    bool SetChannelName(UBYTE channel, const char* name);
    bool SetChannelColour(UBYTE channel, eRGBLEDColours colour);
    // Store and mark changed, without informing.
    bool StoreChannelName(UBYTE channel, const char* name);
    bool StoreChannelColour(UBYTE channel, eRGBLEDColours colour);
    void InformOtherObjectsOfNewName(UBYTE channel);
    void InformOtherObjectsOfNewColour(UBYTE channel);

    // A strip number at or beyond the count is ignored.
    void SetChannelRecallFilter(UBYTE channel, bool filter);
    // A strip number at or beyond the count is traced.
    void SetSceneUpdateFilter(UBYTE channel, bool filter);
    void ResetUpdateFilters();
    // The filter that applies to a strip: for a recall, its recall filter;
    // for an update, its change mark while tracking, else its update filter.
    bool GetChannelNameFilter(bool update, UBYTE channel) const;
    bool GetChannelColourFilter(bool update, UBYTE channel) const;
    // Whether any strip's name or colour is marked changed.
    bool GetDirty() const;
    bool GetTrackingChanges() const { return mTrackingChanges; }

    // Answers the sender of message with M_REPLY_OK and the status of these names and colours.
    void GetStatus(const cJVNetMessage& message, const tChannelName* names, const UBYTE* colours);
    // Applies a status to names and colours; for the stored ones (update
    // false) each change is informed and marked. A status of another version
    // or shorter than its layout is traced, changes nothing and gives false.
    bool SetStatus(const cJVNetMessage& message, tChannelName* names, UBYTE* colours, bool ignoreFilters,
                   bool update);
    // Tracking on when the first byte is not 0; clears every change mark.
    bool SetTrackingChanges(const cJVNetMessage& message);
    // Answers a scene store with the stored scene in message brought up to
    // date: strips whose update filter applies carry their present name and
    // colour. While tracking with nothing changed, and for a bad status, the
    // answer is M_REPLY_FAIL with no data.
    void UpdateCurrentStore(const cJVNetMessage& message);

    UBYTE GetNumberOfChannels() const { return mNumberOfChannels; }
    UWORD GetNameMethod(UBYTE channel) const { return UWORD(PARAMETER_BASE + channel); }
    UWORD GetColourMethod(UBYTE channel) const { return UWORD(mFirstColourMethod + channel); }
    // Version, the names, the colours.
    UWORD GetStatusLength() const { return UWORD(1 + kNameFieldSize * mNumberOfChannels + mNumberOfChannels); }

private:
    bool IsChannel(UBYTE channel) const;
    bool CheckChannel(UBYTE channel) const;
    // Sends the stored name or colour of a strip to every subscriber but the
    // one that the change came from.
    void InformName(UBYTE channel, UWORD fromConnectionId, UWORD fromHandle);
    void InformColour(UBYTE channel, UWORD fromConnectionId, UWORD fromHandle);
    void ReceiveName(const cJVNetMessage& message, UBYTE channel);
    void ReceiveColour(const cJVNetMessage& message, UBYTE channel);

    UBYTE mNumberOfChannels;
    UWORD mFirstColourMethod;

    // In non-volatile storage; the guards are read and written bytewise, since
    // blocks need not be aligned.
    UBYTE* mStartSentinel;
    tChannelName* mNames;
    UBYTE* mColours;
    UBYTE* mEndSentinel;
    // Stands in for the storage blocks when the storage could give none.
    std::unique_ptr<UBYTE[]> mUnkeptStorage;

    std::vector<bool> mRecallFilters;
    std::vector<bool> mNameChanged;
    std::vector<bool> mColourChanged;
    std::vector<bool> mSceneUpdateFilters;
    bool mTrackingChanges;
    cJVNetMessage mMessage;
};

// The managers that the engine creates, one per strip type, each with an
// empty name prefix and numbering from 1; in creation order.
struct sNameColourManagerDefinition
{
    const char* mName;
    UBYTE mNumberOfChannels;
    eRGBLEDColours mDefaultColour;
};

inline constexpr sNameColourManagerDefinition kEngineNameColourManagers[] = {
    {"Input Channel Name Colour Manager", 96, RGB_LED_GREEN},
    {"Mono Group Channel Name Colour Manager", 56, RGB_LED_BLUE},
    {"Stereo Group Channel Name Colour Manager", 28, RGB_LED_BLUE},
    {"Mono Aux Channel Name Colour Manager", 56, RGB_LED_CYAN},
    {"Stereo Aux Channel Name Colour Manager", 28, RGB_LED_CYAN},
    {"Mono FX Send Channel Name Colour Manager", 16, RGB_LED_CYAN},
    {"Stereo FX Send Channel Name Colour Manager", 16, RGB_LED_CYAN},
    {"Main Channel Name Colour Manager", 6, RGB_LED_YELLOW},
    {"Mono Matrix Channel Name Colour Manager", 56, RGB_LED_MAGENTA},
    {"Stereo Matrix Channel Name Colour Manager", 28, RGB_LED_MAGENTA},
    {"FX Return Channel Name Colour Manager", 16, RGB_LED_GREEN},
    {"DCA Channel Name Colour Manager", 16, RGB_LED_RED},
    {"Monitor Channel Name Colour Manager", 2, RGB_LED_RED},
};
static_assert(sizeof(kEngineNameColourManagers) / sizeof(kEngineNameColourManagers[0]) == 13,
              "one manager per engine strip type");

inline constexpr const char* kNameColourEmptyPrefix = "";
inline constexpr UBYTE kNameColourFirstNumber = 1;

// The monitor manager's creator names its two strips so once it is made.
inline constexpr const char* kMonitorChannelNames[] = {"Wedge", "IEM"};

// The surface's manager of its MIDI strips.
inline constexpr sNameColourManagerDefinition kMidiStripNameColourManager = {"MIDI Strip Name Colour Manager", 32,
                                                                             RGB_LED_WHITE};
