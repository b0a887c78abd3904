#pragma once

// What every mode highlight of a strip section shares ("SectionHighlightBase"
// in "Trelon" 1.0): whether its overlay is the one the overlay manager has
// active, as visibleOverride, which the QML highlights use to hide themselves
// (or, for the options highlight, to show itself). A copy/paste/reset
// highlight also counts its section's open sub-target list; a highlight of
// type None follows additionalOverrides, which the page drives. The overlay
// manager is taken from the UI manager holder at construction; without one
// (or once it is gone) the active overlay counts as None. GUI thread only.
#include "Common/TouchScreen/UIManagers/Overlays.h"
#include "QtGUIComponents/qml/StripSectionBase.h"

#include <QPointer>
#include <QQuickItem>

class cOverlayManager;

class cSectionHighlightBase : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(nOverlays::eType overlayType READ overlayType WRITE setOverlayType NOTIFY overlayTypeChanged)
    Q_PROPERTY(bool visibleOverride READ visibleOverride NOTIFY visibleOverrideChanged)
    Q_PROPERTY(bool inhibitMousePress READ inhibitMousePress WRITE inhibitMousePress NOTIFY inhibitMousePressChanged)
    Q_PROPERTY(cStripSectionBase* stripSection READ stripSection WRITE setStripSection NOTIFY stripSectionChanged)
    Q_PROPERTY(bool additionalOverrides READ additionalOverrides WRITE setAdditionalOverrides NOTIFY
                   additionalOverridesChanged)
public:
    explicit cSectionHighlightBase(QQuickItem* parent = nullptr);

    nOverlays::eType overlayType() const { return mOverlayType; }
    bool visibleOverride() const { return mVisibleOverride; }
    bool inhibitMousePress() const { return mInhibitMousePress; }
    cStripSectionBase* stripSection() const { return mStripSection; }
    bool additionalOverrides() const { return mAdditionalOverrides; }

    // Neither recomputes the override: it follows at the next overlay or sub-target change.
    void setOverlayType(nOverlays::eType type);
    void setStripSection(cStripSectionBase* section);
    void inhibitMousePress(bool inhibit);
    // Recomputes the override at once.
    void setAdditionalOverrides(bool overrides);

    // The override the current state gives (the table of the highlights' types).
    bool ComputeVisibleOverride() const;

public slots:
    void updateVisibleOverride();

signals:
    void overlayTypeChanged();
    void visibleOverrideChanged(bool visibleOverride);
    void inhibitMousePressChanged();
    void stripSectionChanged();
    void additionalOverridesChanged();

private:
    nOverlays::eType ActiveOverlay() const;
    void ConnectSubTargets();

    QPointer<cOverlayManager> mOverlayManager;
    nOverlays::eType mOverlayType = nOverlays::None;
    bool mVisibleOverride = false;
    bool mInhibitMousePress = false;
    QPointer<cStripSectionBase> mStripSection;
    bool mAdditionalOverrides = false;
};
