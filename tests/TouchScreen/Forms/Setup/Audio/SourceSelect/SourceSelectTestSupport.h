#pragma once

// The source-select tests' fixture: a shown window in the X server with the
// screen's source-select form in its form holder, and beside it, once for the
// program, the in-process engine with the UI manager holder logged in to it
// through the local stage-box discovery object: real channels, the holder's
// real source selector manager and clients, and the engine's real source
// select controllers, whose settings the tests read. The engine runs a mixer
// configuration with mono and stereo groups, auxes and matrices; input pair 5
// (inputs 11 and 12) is stereo.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "Common/StageBox/MixerConfigurationSettings.h"
#include "QtGUIComponents/ControlData.h"
#include "StageBox/Core/SourceSelectorController.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"

#include <QList>

#include <functional>
#include <vector>

class cChannel;
class cChannelManager;
class cFormHolder;
class cSourceSelectForm;
class cSourceSelectorManager;

void StartSourceSelectEngine();
void StopSourceSelectEngine();

class cSourceSelectTest : public cWidgetTest
{
public:
    static void Settle();

protected:
    void SetUp() override;
    void TearDown() override;

    static cChannelManager* Channels();
    static cSourceSelectorManager* Manager();
    static QList<cChannel*> VisibleInputs();
    // A copy of the engine's controller settings (selector 0 to 19), read under the message-poll lock.
    static sSourceSelectorControllerSettings Engine(int selector);
    // Until the engine's settings of the selector pass the test; false after the time-out.
    static bool WaitForEngine(int selector, const std::function<bool(const sSourceSelectorControllerSettings&)>& test);
    // The engine's sources of the selector, as type * 256 + number, and the same of keys padded to 20.
    static std::vector<int> EngineSources(int selector);
    static std::vector<int> Flat(std::vector<sChannelStripKey> keys);
    // Sets the sources through the manager from slot 0 on and waits until the engine and the client hold them.
    static void SetSources(int selector, const std::vector<sChannelStripKey>& keys);
    static void SetOutput(int selector, sChannelStripKey key);

    // Press, steps and release through the window, as a finger's drag with the mouse.
    void MouseDrag(QWidget* from, QPoint to);
    void Tap(QWidget* widget);
    QPoint At(QWidget* widget) const { return InWindow(widget, widget->rect().center()); }

    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cSourceSelectForm* mForm = nullptr;
};
