#pragma once

// The twenty source selector clients, one per engine selector, and the pages'
// index-checked way to them: a selector of 20 or more is traced
// ("SourceSelector %d >= %d") and gets the fallback. Re-emits every client
// signal on its own (GUI) thread. Made by the UI manager holder under the
// message-poll lock; DestroyDrivers under that lock, deleted later on the GUI
// thread. No lock of its own.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>

class cSourceSelectorClient;

class cSourceSelectorManager : public QObject
{
    Q_OBJECT
public:
    static constexpr UBYTE kNumberOfSelectors = 20;
    static constexpr const char* kClientNameFormat = "Source Selector Client %d";

    // The caller holds the message-poll lock.
    explicit cSourceSelectorManager(QObject* parent);
    ~cSourceSelectorManager() override;

    void DestroyDrivers();
    void NewMixerConfiguration();

    cSourceSelectorClient* GetSourceSelectorClient(UBYTE selector);
    QString GetObjectName(UBYTE selector) const;
    sChannelStripKey GetOutputChannelStripKey(UBYTE selector);
    QString GetOutputDescription(UBYTE selector);
    void SetOutputChannelStripKey(UBYTE selector, sChannelStripKey key);
    bool InvalidChannelsPresent(UBYTE selector);
    sChannelStripKey GetSourceChannelStripKey(UBYTE selector, UBYTE slot);
    void SetSourceChannelStripKey(UBYTE selector, UBYTE slot, sChannelStripKey key, bool takeNameAndColour);
    void SwapSourceChannelStripKey(UBYTE selector, UBYTE a, UBYTE b);
    bool CanSetSourceChannelStripKey(UBYTE selector, sChannelStripKey key);
    QString GetSourceChannelName(UBYTE selector, UBYTE slot);
    void SetSourceChannelName(UBYTE selector, UBYTE slot, const QString& name);
    eRGBLEDColours GetSourceChannelColour(UBYTE selector, UBYTE slot);
    void SetSourceChannelColour(UBYTE selector, UBYTE slot, eRGBLEDColours colour);

signals:
    void SourcesChanged(UBYTE SourceSelectorNumber);
    void OutputChanged(UBYTE SourceSelectorNumber, sChannelStripKey OutputChannel);
    void OutputDescriptionChanged(UBYTE SourceSelectorNumber, QString OutputDescription);
    void SourcesOnLevelChanged(UBYTE SourceSelectorNumber, UBYTE SourceNumber);
    void SourcesChannelNameChanged(UBYTE SourceSelectorNumber, UBYTE SourceNumber);
    void SourcesChannelColourChanged(UBYTE SourceSelectorNumber, UBYTE SourceNumber);

private:
    // The client, or null with a trace.
    cSourceSelectorClient* Find(UBYTE selector) const;

    cSourceSelectorClient* mClients[kNumberOfSelectors];
};
