#pragma once

// Which one of the surface overlays is active: those switched on form a stack, and the most
// recently switched-on one still on is the active one (None when none is on). Pages bind to
// activeOverlay. The UI manager holder makes it on first use, as its child; it listens to the
// copy/paste/reset, listen, safe switch, freeze and pre/post managers the holder has (one the
// holder does not have yet is passed over). GUI thread: the managers' signals reach it queued when
// emitted elsewhere.
#include "Common/TouchScreen/UIManagers/Overlays.h"

#include <QList>
#include <QObject>

class cOverlayManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(nOverlays::eType activeOverlay READ activeOverlay NOTIFY activeOverlayChanged)
public:
    explicit cOverlayManager(QObject* parent = nullptr);

    // Shows or hides one overlay: shown once on top (a shown one keeps its place), hidden wholly.
    // None stays at the bottom; a type outside the enumeration is traced and ignored.
    void OverlayVisibilityChanged(nOverlays::eType type, bool visible);
    // Sets the active overlay to the top of the stack, announcing a change.
    void UpdateActiveOverlay();
    nOverlays::eType activeOverlay() const { return mActiveOverlay; }
    // Bottom first.
    QList<nOverlays::eType> GetStack() const { return mStack; }

public slots:
    void addOverlay(nOverlays::eType OverlayType);
    void removeOverlay(nOverlays::eType OverlayType);

signals:
    void activeOverlayChanged(nOverlays::eType activeOverlay);

private slots:
    // The managers the holder keeps as plain objects, reached by their signals' names.
    void CopyPasteResetVisibilityChanged(bool visible);
    void ListenVisibilityChanged(bool visible);
    void SafesVisibilityChanged(bool visible);
    void PreVisibilityChanged(bool visible);

private:
    void ConnectManagers();
    // Connects the emitter's signal (a normalised signature) to the slot, when it has one.
    void ConnectByName(QObject* emitter, const char* signal, const char* slot);

    QList<nOverlays::eType> mStack;
    nOverlays::eType mActiveOverlay;
};
