#pragma once

// One channel strip of the touch screen's channel model: its key, whether it
// is one leg of a stereo input pair, its name and colour (kept by the engine's
// name and colour manager of its strip type) and, for input channels, the
// send points patched to its input and to its virtual sound-check input.
// Made and owned by the channel manager; GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"

#include <QObject>
#include <QString>

#include <vector>

class cChannelManager;
class cSocket;

class cChannel : public QObject
{
    Q_OBJECT
public:
    // The kind of strip, as the pages tell them apart.
    enum eChannelType
    {
        INPUT = 0,
        MIX = 1,
        FX_RETURN = 2,
        DCA = 3,
        // A wedge or an IEM.
        MONITOR = 4,
        MIDI = 5,
        MUTE_GROUP = 7,
    };
    Q_ENUM(eChannelType)

    cChannel(cChannelManager* manager, const sChannelStripKey& key, QObject* parent);

    const sChannelStripKey& GetKey() const { return mKey; }
    eChannelType GetChannelType() const;
    // The channel number from 0 within its strip type.
    UBYTE GetIndex() const { return mKey.mChannelStripTypeNumber; }
    // Only input channels pair up; the pairs follow the engine's input configuration.
    bool IsStereo() const;
    // True for a mono channel and for the left, even-numbered leg of a pair.
    bool LeftHandSide() const;
    cChannel* GetPairedChannel() const;
    bool HasChannelTypeGotPreamp() const { return mKey.mChannelStripType == INPUT_CHANNEL; }

    QString GetName() const;
    eRGBLEDColours GetColour() const;
    // Both go to the engine's name and colour manager, which keeps them.
    void SetName(const QString& name);
    void SetColour(eRGBLEDColours colour);

    // Type 17 (no source) for a channel without a patchable input.
    const cAudioSendPoint* GetInputSource() const;
    const cAudioSendPoint* GetVirtualInputSource() const;
    // The tasks that patch this channel's input (and its partner's, when stereo) without performing them.
    std::vector<sAudioPatchTask> GetInputSourceTasks(const cAudioSendPoint* left, const cAudioSendPoint* right) const;
    std::vector<sAudioPatchTask> GetVirtualInputSourceTasks(const cAudioSendPoint* left,
                                                            const cAudioSendPoint* right) const;

private:
    std::vector<sAudioPatchTask> Tasks(bool isVirtual, const cAudioSendPoint* left,
                                       const cAudioSendPoint* right) const;

    cChannelManager* mManager;
    sChannelStripKey mKey;

    // ---- Least form read by the channel proxies and the routing tables, under the full model's
    // ---- names, until that model takes their place.
public:
    // The number the channel was made with: an input or DCA its number, a mix its mix number (0
    // when the configuration lacks it), an FX return its left leg (2n).
    UBYTE GetChannelNumber() const;
    // The bus of a mix channel, 0 for every other kind.
    UBYTE GetMixBusNumber() const;
    // "Input", "Mono Group", "Stereo Aux", "DCA"...; empty without a type.
    QString GetChannelTypeName() const;
    // No socket feeds a channel of this form.
    cSocket* GetPreampSocket() const { return nullptr; }

signals:
    void NameChanged(QString name);
    void ReceivePointUpdated(cChannel* channel);
    void HasPreampChanged();
};
