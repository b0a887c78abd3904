#pragma once

// The dynamics unit's image catalogue, as far as the FX pages need it: the Wistro logo, read from
// the embedded resources when the catalogue is made and never changed after, so any thread may
// copy it. Made on the GUI thread on first use (the QML image provider's constructor makes it
// before it is registered); one for the program, never deleted before exit.
#include <QImage>

class cDynamicsImages
{
public:
    static const cDynamicsImages& Instance();

    QImage GetWistroLogo() const { return mWistroLogo; }

private:
    cDynamicsImages();

    QImage mWistroLogo;
};
