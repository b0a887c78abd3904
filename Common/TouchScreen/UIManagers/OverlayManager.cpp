/*
 * Keeps the overlays that are on in a list, oldest first, and publishes the last entry as the
 * active one. The managers' signals and the two public slots all lead to OverlayVisibilityChanged,
 * which edits the list and then calls UpdateActiveOverlay. None is entered at construction and
 * cannot be removed, so the list always has a last entry.
 */
#include "Common/TouchScreen/UIManagers/OverlayManager.h"

#include "Common/TouchScreen/UIManagers/FreezeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

#include <QMetaMethod>

cOverlayManager::cOverlayManager(QObject* parent)
    : QObject(parent), mStack({nOverlays::None}), mActiveOverlay(nOverlays::None)
{
    ConnectManagers();
}

void cOverlayManager::ConnectManagers()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        return;
    }
    // In this order, so that each manager the holder makes on first use is made as it is asked for.
    ConnectByName(holder->copyPasteResetManager(), "CPRHighlightWidgetsVisible(bool,nCopyPasteReset::eTask)",
                  SLOT(CopyPasteResetVisibilityChanged(bool)));
    ConnectByName(holder->listenManager(), "ListenSwitchStatusChanged(bool)", SLOT(ListenVisibilityChanged(bool)));
    ConnectByName(holder->safeSwitchManager(), "overlaysVisibleChanged(bool)", SLOT(SafesVisibilityChanged(bool)));
    if (cFreezeSwitchManager* const freeze = holder->GetFreezeSwitchManager())
    {
        // The lambda takes nothing from the signal and asks the manager for its present state when
        // it runs.
        connect(freeze, &cFreezeSwitchManager::overlaysVisibleChanged, this,
                [this, freeze] { OverlayVisibilityChanged(nOverlays::Freeze, freeze->overlaysVisible()); });
    }
    ConnectByName(holder->prePostSwitchManager(), "overlaysVisibleChanged(bool)", SLOT(PreVisibilityChanged(bool)));
}

void cOverlayManager::ConnectByName(QObject* emitter, const char* signal, const char* slot)
{
    // indexOfSignal gives -1 for a signal the emitter lacks. It compares normalised text, so a
    // stray space in the signature would leave the manager unconnected without a trace.
    if (emitter == nullptr || emitter->metaObject()->indexOfSignal(signal) < 0)
    {
        return;
    }
    // The string form of connect expects the code digit that the SIGNAL macro puts in front, as in
    // "2overlaysVisibleChanged(bool)". SLOT has already added its own digit to the other string.
    const QByteArray signature = QByteArray::number(QSIGNAL_CODE) + signal;
    // A slot may take fewer arguments than the signal sends: the eTask of the copy/paste/reset
    // signal is dropped here.
    connect(emitter, signature.constData(), this, slot);
}

void cOverlayManager::OverlayVisibilityChanged(nOverlays::eType type, bool visible)
{
    const int value = int(type);
    // The type can come from QML through the public slots, so the number is checked before it
    // enters the list.
    if (value < 0 || value >= nOverlays::kNumberOfTypes)
    {
        DEBUG_ERR_TRACE("Unknown overlay type %d", value);
        return;
    }
    if (visible)
    {
        if (mStack.contains(type))
        {
            return;
        }
        mStack.append(type);
    }
    else
    {
        // None stays at the bottom of the stack, whoever asks.
        if (type == nOverlays::None || !mStack.contains(type))
        {
            return;
        }
        mStack.removeAll(type);
    }
    UpdateActiveOverlay();
}

void cOverlayManager::UpdateActiveOverlay()
{
    // With None, Listen, Safes in the list, hiding Listen leaves Safes last and nothing is
    // emitted; hiding Safes as well makes None active and announces it.
    const nOverlays::eType top = mStack.last();
    if (top != mActiveOverlay)
    {
        // Set before the signal, so a slot that reads activeOverlay, or switches another overlay
        // in response, works from the new value.
        mActiveOverlay = top;
        emit activeOverlayChanged(top);
    }
}

void cOverlayManager::addOverlay(nOverlays::eType OverlayType)
{
    OverlayVisibilityChanged(OverlayType, true);
}

void cOverlayManager::removeOverlay(nOverlays::eType OverlayType)
{
    OverlayVisibilityChanged(OverlayType, false);
}

// The managers' signals connected by name carry only a visibility, so this slot and the three
// below each supply the overlay type it belongs to.
void cOverlayManager::CopyPasteResetVisibilityChanged(bool visible)
{
    OverlayVisibilityChanged(nOverlays::CopyPasteReset, visible);
}

void cOverlayManager::ListenVisibilityChanged(bool visible)
{
    OverlayVisibilityChanged(nOverlays::Listen, visible);
}

void cOverlayManager::SafesVisibilityChanged(bool visible)
{
    OverlayVisibilityChanged(nOverlays::Safes, visible);
}

void cOverlayManager::PreVisibilityChanged(bool visible)
{
    OverlayVisibilityChanged(nOverlays::Pre, visible);
}
