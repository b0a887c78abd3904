#pragma once

// The FX rack's image catalogue: the border around a unit's panel and one logo per effect type,
// all read from the embedded resources when the catalogue is made and never changed after, so
// that any thread may copy them (the QML image provider does on Qt's loading thread). Made on the
// GUI thread on first use (the image provider's constructor makes it before it is registered);
// one for the program, never deleted before exit.
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"

#include <QImage>

#include <array>

class cFXImages
{
public:
    static constexpr int kNumberOfLogos = 22;
    // The sizes the placeholder art is drawn at.
    static constexpr int kLogoWidth = 120;
    static constexpr int kLogoHeight = 40;
    static constexpr int kBorderWidth = 1136;
    static constexpr int kBorderHeight = 400;

    static const cFXImages& Instance();

    QImage GetFXUnitBorder() const { return mBorder; }
    // An unknown type is traced and answered with the empty rack's logo.
    QImage GetFXUnitLogo(eFXUnitType type) const;

private:
    cFXImages();

    QImage mBorder;
    std::array<QImage, kNumberOfLogos> mLogos;
};
