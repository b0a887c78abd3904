#pragma once

// The FX panels' picture catalogue: the front panels' and back panels' backgrounds by effect type,
// each loaded from the resources on first use and kept for the catalogue's life; getters hand out
// copies (QImage shares the pixels). The UI manager holder makes it on first request and drops it
// when the screen's scale changes. GUI thread only: the cache fills without a lock.
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"

#include <QHash>
#include <QImage>
#include <QString>

class cFXImages
{
public:
    // The design size every panel background is drawn at.
    static constexpr int kBackgroundWidth = 1118;
    static constexpr int kBackgroundHeight = 382;
    static constexpr const char* kNullFXUnitBackground = ":/FXImages/Null/NullFXUnitBackground.png";

    cFXImages();

    // The back panel's pictures: the system-FX (and unassigned) view and the insert view. Types
    // without pictures of their own (the empty rack, the SDRAM test, any other) get the empty
    // rack's background in both views.
    QImage GetBackpanelSystemFXBackground(eFXUnitType type);
    QImage GetBackpanelInsertFXBackground(eFXUnitType type);
    // A front panel's picture; the empty rack's for a type without one here.
    QImage GetFXUnitBackground(eFXUnitType type);
    QImage GetNullFXUnitBackground();

    // The resource paths behind the getters; null where the type has none of its own.
    static const char* GetBackpanelPath(eFXUnitType type, bool insert);
    static const char* GetFXUnitBackgroundPath(eFXUnitType type);

private:
    // A missing picture is traced once and answered with a null image.
    QImage Load(const char* path);

    QHash<QString, QImage> mImages;
};
