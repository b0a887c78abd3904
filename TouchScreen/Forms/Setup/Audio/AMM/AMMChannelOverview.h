#pragma once

// The small state strip of one automatic-mic-mixer channel in the overview: a
// square coloured by the channel's state (empty, off, muted, on, mixer
// bypassed) with a chair/solo indicator, over a small gain meter. A net object
// of its own, linked one way from the AMM manager for the input it holds, and
// relinked when the mixer count or its assignment changes.
// Threads: created and destroyed by its block widget under the message-poll
// lock; EntrypointMessage on the message thread stores only the atomic state
// flags and asks for a queued check; drawing state and links on the GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <atomic>

class cColouredWidget;
class cUIAutoMicMixerManager;
class cUserControlDriverWrapper;
class cUserControlMeter;

class cAMMChannelOverview : public QWidget, public cNetObject, public cControlData
{
    Q_OBJECT
public:
    // Our parameters, each fed from the manager's parameter for our input or mixer.
    enum eParameter : UWORD
    {
        P_ON = 4096,
        P_CHAIR = 4097,
        P_SOLO = 4098,
        P_MUTE = 4099,
        P_BYPASS = 4100,
        P_NOM_MODE = 4101,
    };
    static constexpr UWORD kNumberOfParameters = 6;
    static constexpr ULONG kNoAMM = 4;

    // The caller holds the message-poll lock.
    cAMMChannelOverview(const char* name, UBYTE index, const cControlData& data, QWidget* parent);
    // The caller holds the message-poll lock.
    ~cAMMChannelOverview() override;

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    // What tests read; GUI thread.
    QColor GetStateColour() const { return mStateColour; }
    QColor GetIndicatorColour() const { return mIndicatorColour; }
    bool IsActive() const { return mActive; }
    ULONG GetAMMNumber() const { return mAMMNumber; }
    sChannelStripKey GetKey() const { return mKey; }
    cUserControlMeter* GetMeter() const { return mMeter; }
    // Any thread: the last value of one of our parameters.
    bool GetState(eParameter parameter) const
    {
        return parameter >= P_ON && parameter <= P_NOM_MODE ? mStates[size_t(parameter - P_ON)].load() : false;
    }
    bool IsWaitingForMode() const { return mWaitingForMode; }

signals:
    void CheckStateSignal();

public slots:
    void CheckStateSlot();
    void AMMInputsChanged();
    void NumberOfAMMsChanged(UBYTE count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Resolve();
    void Relink();
    void CreateAssignments(UBYTE remove);
    bool IsLinkable() const;

    cUIAutoMicMixerManager* mManager = nullptr;
    // The input by key, not by pointer: a stereo change may replace the channel object.
    sChannelStripKey mKey;
    // The links made last, so that they are removed as they were made.
    sChannelStripKey mLinkedKey;
    ULONG mLinkedAMM = kNoAMM;
    ULONG mAMMNumber = kNoAMM;
    const UBYTE mIndex;
    std::atomic<bool> mWaitingForMode{false};
    QColor mStateColour;
    QColor mIndicatorColour;
    bool mActive = true;
    // Written on the message thread, read on the GUI thread.
    std::array<std::atomic<bool>, kNumberOfParameters> mStates{};
    cUserControlMeter* mMeter = nullptr;
    cColouredWidget* mEmptyOverlay = nullptr;
    cUserControlDriverWrapper* mMeterDriver = nullptr;
};
