#pragma once

// For the tests of the console's surface drawn under the editor's screens: the editor program started
// in a real X server and run offline as a user runs it ("Continue" to the show-recall question), the
// surface's items by name, and the offline surface's own objects read back under the message-poll
// lock: a switch object's state and what a bank shows. Main thread.
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QString>

namespace nEmbeddedSurface
{
inline bool ReachTheSurfaceInterface(cMainWidget& window, cApplicationLauncher& launcher, eUnitType unit)
{
    launcher.runOfflineSlot(unit);
    if (!nEditorWindowItems::ShowRecallQuestionOpens(window) ||
        !QMetaObject::invokeMethod(nEditorWindowItems::Object(window, "showRecallContinue"), "clicked"))
    {
        return false;
    }
    return WaitUntil(
        [&] { return nEditorWindowItems::Item(window, "surfaceInterface")->property("status").toInt() == 1; });
}

// The state of the offline surface's switch object of that name, -1 while there is none.
inline int SurfaceSwitchState(const QString& name)
{
    cSyscallMessagesPollLocker pollLock;
    auto* const object =
        dynamic_cast<cSwitchObject*>(gRegistryRouter->GetNameTable().Find(name.toLatin1().constData()));
    return object != nullptr ? object->GetState() : -1;
}

// Whether the offline surface's strips 1 to strips are linked both ways: each strip's mute, mix and
// PAFL keys and its motor fader heard by the on-screen control and by its bank. A bank links its keys
// once the engine has answered its first enquiry, which on a loaded machine comes after the builder has
// gone quiet; a press before then reaches no bank. -1 subscribers while there is no such object.
inline int Subscribers(const QString& name, UWORD method)
{
    cSyscallMessagesPollLocker pollLock;
    const cNetObject* const object = gRegistryRouter->GetNameTable().Find(name.toLatin1().constData());
    return object != nullptr ? object->GetNumberOfInformListItems(method) : -1;
}
inline bool StripsLinked(int strips)
{
    for (int strip = 1; strip <= strips; ++strip)
    {
        const QString number = QStringLiteral("%1").arg(strip, 2, 10, QLatin1Char('0'));
        for (const QString& name : {QStringLiteral("Control Surface Channel %1 Mute Switch").arg(number),
                                    QStringLiteral("Control Surface Channel %1 Mix Switch").arg(number),
                                    QStringLiteral("Control Surface Channel %1 PAFL Switch").arg(number),
                                    QStringLiteral("Control Surface Motor Fader %1").arg(number)})
        {
            if (Subscribers(name, 0x1000) < 2)
            {
                return false;
            }
        }
    }
    return true;
}

// The layer the offline surface's bank of that name shows and the key of the strip at a position;
// layer -1 while there is no such bank.
struct sBankView
{
    int mLayer = -1;
    sChannelStripKey mShown;
};
inline sBankView ViewOf(const char* bankName, UBYTE position)
{
    cSyscallMessagesPollLocker pollLock;
    auto* const bank = dynamic_cast<cBankSwitcher*>(gRegistryRouter->GetNameTable().Find(bankName));
    sBankView view;
    if (bank != nullptr)
    {
        view.mLayer = bank->GetEffectiveCurrentLayer();
        const cChannelStripControl* const strip = bank->GetChannelStripControl(position);
        if (strip != nullptr)
        {
            view.mShown = strip->GetChannelStrip();
        }
    }
    return view;
}

class cEmbeddedSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override { mProgram.Start(); }
    void TearDown() override { mProgram.ShutDown(); }

    cMainWidget& Window() { return *mProgram.GetMainWindow(); }
    bool Reach(eUnitType unit) { return ReachTheSurfaceInterface(Window(), *mProgram.GetLauncher(), unit); }
    QQuickItem* Surface() { return nEditorWindowItems::Item(Window(), "embeddedSurface"); }
    QQuickItem* OnSurface(const QString& name) { return nEditorWindowItems::Named(Surface(), name); }
    QQuickItem* InStrip(int strip, const char* name)
    {
        return nEditorWindowItems::Named(OnSurface(QStringLiteral("strip%1").arg(strip)), QString::fromLatin1(name));
    }
    // The window's point at an item's centre, as a finger or the mouse finds it.
    QPoint Centre(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    cEditorProgram mProgram;
};
} // namespace nEmbeddedSurface
