#pragma once

// The channel strip tests' fixture: a shown window in the X server (cWidgetTest), and beside it,
// once for the whole program, the in-process engine with the UI manager holder logged in to it
// through the local stage-box discovery object, so that strips find real channels, names, colours
// and mutes, and slots give their tasks to the holder's real bank switcher manager. A listener
// records what the manager tells its listeners. Input pair 5 (inputs 11 and 12) is stereo.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"

#include <QImage>
#include <QList>
#include <QString>

#include <vector>

class cChannel;
class cChannelManager;
class cUIManagerHolder;

// The engine and the holder beside it, once for the program (a test environment makes and ends them).
void StartChannelStripsEngine();
void StopChannelStripsEngine();
// Whether the traces hold this one (the traces end in the file and line of the code that wrote them).
bool HasTrace(const std::string& traces, const std::string& text);

// What the bank switcher manager told its listeners, in order.
class cRecordingBankListener : public cBankConfigurationChangeListener
{
public:
    void BankConfigurationChanged(QList<cUIBankSwitcherManager::sUIStripAssignmentEvent> events) override
    {
        for (const cUIBankSwitcherManager::sUIStripAssignmentEvent& event : events)
        {
            mEvents.push_back(event);
        }
    }
    std::vector<cUIBankSwitcherManager::sUIStripAssignmentEvent> Take()
    {
        std::vector<cUIBankSwitcherManager::sUIStripAssignmentEvent> taken;
        taken.swap(mEvents);
        return taken;
    }

    std::vector<cUIBankSwitcherManager::sUIStripAssignmentEvent> mEvents;
};

class cChannelStripsTest : public cWidgetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static cChannelManager* Channels();
    static cChannel* Channel(sChannelStripKey key);
    static cUIBankSwitcherManager* BankSwitcher();
    // Names a channel through the holder's name manager and waits until the channel has the name.
    static void Name(sChannelStripKey key, const QString& name);
    // Puts keys into the manager's slots of a layer from strip 0 on, so that it knows what the
    // slots show; nothing of it reaches the listener.
    void Prime(eBank bank, UBYTE layer, const std::vector<sChannelStripKey>& keys);
public:
    // Runs the queued calls and the deferred deletions.
    static void Settle();

protected:
    // The widget as drawn, grabbed from the window.
    static QImage Grab(QWidget* widget);
    // How many pixels are mostly red: red well above green and blue.
    static int ReddishPixels(const QImage& image);
    static int YellowishPixels(const QImage& image);
    // The mean of red less green over the image: a red tint raises it.
    static double RedShift(const QImage& image);

    cRecordingBankListener mListener;
};

// Whether two events are the same assignment.
bool SameEvent(const cUIBankSwitcherManager::sUIStripAssignmentEvent& a,
               const cUIBankSwitcherManager::sUIStripAssignmentEvent& b);
std::string Describe(const std::vector<cUIBankSwitcherManager::sUIStripAssignmentEvent>& events);
