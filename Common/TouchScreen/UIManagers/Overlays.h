#pragma once

// The surface overlays a page can show, as QML knows them ("Overlays" of "Trelon" 1.0).
#include <QObject>

namespace nOverlays
{
Q_NAMESPACE

enum eType : int
{
    None = 0,
    Pre = 1,
    Safes = 2,
    Freeze = 3,
    CopyPasteReset = 4,
    Listen = 5,
};
Q_ENUM_NS(eType)

constexpr int kNumberOfTypes = 6;
} // namespace nOverlays

Q_DECLARE_METATYPE(nOverlays::eType)
