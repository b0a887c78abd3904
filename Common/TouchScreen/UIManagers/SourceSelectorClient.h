#pragma once

// The touch screen's copy of one of the engine's twenty source selectors: its
// output mix, twenty source slots (strip, name, colour, on level) and two fade
// times, linked two-way to "Source Select Controller %02d". The pages' requests
// are messages to itself, so every change of the copy happens on the message
// thread in arrival order; the source list is kept free of gaps. Parameters are
// taken only from this process or from a peer a link listed; a message shorter
// than its payload is traced and dropped.
// Threads: messages on the message thread; the getters and requests on the GUI
// thread. No two of the three mutexes are held at once; the holder's instance
// lock is taken and released before the sources mutex. No signal is emitted
// and nothing is sent under a mutex.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

class cChannel;
class cJVNetMessage;

class cSourceSelectorClient : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UBYTE kNumberOfSources = 20;
    static constexpr int kNameLength = 8;
    static constexpr UWORD kNumberOfParameters = 67;
    static constexpr const char* kControllerNameFormat = "Source Select Controller %02d";

    static constexpr UWORD SOURCES_PARAMETER = 0x1000;
    static constexpr UWORD OUTPUT_PARAMETER = 0x1001;
    static constexpr UWORD ON_LEVEL_PARAMETER = 0x1002;
    static constexpr UWORD NAME_PARAMETER = 0x1016;
    static constexpr UWORD COLOUR_PARAMETER = 0x102A;
    static constexpr UWORD FADE_IN_PARAMETER = 0x103E;
    static constexpr UWORD FADE_OUT_PARAMETER = 0x103F;
    static constexpr UWORD SET_OUTPUT_REQUEST = 0x1040;
    static constexpr UWORD SET_SOURCE_REQUEST = 0x1041;
    static constexpr UWORD SWAP_SOURCES_REQUEST = 0x1042;
    static constexpr UWORD kSourcesLength = 2 * kNumberOfSources;
    static constexpr UWORD kNameMessageLength = kNameLength + 1;

    // The caller holds the message-poll lock.
    cSourceSelectorClient(UBYTE index, const char* name);
    ~cSourceSelectorClient() override;

    void CreateAssignments();
    void DestroyDrivers();

    UBYTE GetIndex() const { return mIndex; }

    // GUI thread.
    sChannelStripKey GetOutputChannelStripKey() const;
    QString GetOutputDescription() const;
    // A slot of 20 or more: "SourceChannel %d < %d" and the empty key, text or colour.
    sChannelStripKey GetSourceChannelStripKey(UBYTE slot) const;
    QString GetSourceChannelName(UBYTE slot) const;
    eRGBLEDColours GetSourceChannelColour(UBYTE slot) const;
    bool CanSetSourceChannelStripKey(sChannelStripKey key) const;
    bool InvalidChannelsPresent() const;
    // Message thread: what only it writes.
    SWORD GetOnLevel(UBYTE slot) const { return slot < kNumberOfSources ? mOnLevels[slot] : SWORD(0); }
    UWORD GetFadeInTime() const { return mFadeInTime; }
    UWORD GetFadeOutTime() const { return mFadeOutTime; }

    // GUI thread: each only queues a message to this object; a slot of 20 or more is traced.
    void UISetOutputChannelStripKey(sChannelStripKey key);
    void UISetSourceChannelStripKey(UBYTE slot, sChannelStripKey key, bool takeNameAndColour);
    void UISwapSourceChannelStripKey(UBYTE a, UBYTE b);
    void UISetSourceChannelName(UBYTE slot, const QString& name);
    void UISetSourceChannelColour(UBYTE slot, eRGBLEDColours colour);

    void NewMixerConfiguration();
    void SetOuputDescriptionKey();
    // Stores another output; true when it became an aux and was none before.
    bool SetOutputKey(sChannelStripKey key);

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

signals:
    void SourcesChanged(UBYTE SourceSelectorNumber);
    void OutputChanged(UBYTE SourceSelectorNumber, sChannelStripKey OutputChannel);
    void OutputDescriptionChanged(UBYTE SourceSelectorNumber, QString OutputDescription);
    void SourcesOnLevelChanged(UBYTE SourceSelectorNumber, UBYTE SourceNumber);
    void SourcesChannelNameChanged(UBYTE SourceSelectorNumber, UBYTE SourceNumber);
    void SourcesChannelColourChanged(UBYTE SourceSelectorNumber, UBYTE SourceNumber);

private slots:
    void SetOuputDescription();

private:
    struct sSource
    {
        sChannelStripKey mKey;
        char mName[kNameLength + 1];
        eRGBLEDColours mColour;
    };
    // A handler with the slot its method names (0 for single parameters).
    typedef void (cSourceSelectorClient::*tHandler)(UBYTE slot, cJVNetMessage& message);
    struct sHandler
    {
        UWORD mFirstMethod;
        UBYTE mCount;
        UWORD mMinimumLength;
        tHandler mHandler;
        const char* mWhat;
    };
    static const sHandler kHandlers[];

    static bool IsAux(eChannelStripType type);
    static bool IsInvalidWithAuxOutput(eChannelStripType type);
    static void StoreName(char (&target)[kNameLength + 1], const char* text, size_t length);
    bool CheckSlot(UBYTE slot) const;
    bool IsLinkedSender(const cJVNetMessage& message) const;
    void SendToSelf(UWORD method, const UBYTE* bytes, UWORD length);

    void NewSources(UBYTE, cJVNetMessage& message);
    void NewOutput(UBYTE, cJVNetMessage& message);
    void NewOnLevel(UBYTE slot, cJVNetMessage& message);
    void NewName(UBYTE slot, cJVNetMessage& message);
    void NewColour(UBYTE slot, cJVNetMessage& message);
    void NewFadeIn(UBYTE, cJVNetMessage& message);
    void NewFadeOut(UBYTE, cJVNetMessage& message);
    void SetSourceSelectOutputFromUI(UBYTE, cJVNetMessage& message);
    void SetSourceSelectSourceFromUI(UBYTE, cJVNetMessage& message);
    void SwapSourceSelectSourceFromUI(UBYTE, cJVNetMessage& message);

    // Under the sources mutex.
    UBYTE NormaliseSlot(UBYTE slot) const;
    UBYTE FindIndexOfFirstUnusedGap() const;
    UBYTE CollapseIfRequired();
    void Swap(UBYTE a, UBYTE b);
    void TrimAllInvalidChannels();
    void InformAllOfSourceChannelAssignments();
    void InformAllOfSourceChannelDataChanges(UBYTE slot);

    const UBYTE mIndex;
    mutable QMutex mOutputMutex;
    mutable QMutex mDescriptionMutex;
    mutable QMutex mSourcesMutex;
    sChannelStripKey mOutput;
    sSource mSources[kNumberOfSources];
    SWORD mOnLevels[kNumberOfSources];
    UWORD mFadeInTime = 0;
    UWORD mFadeOutTime = 0;
    QString mDescription;
    QPointer<cChannel> mConnectedChannel;
};
