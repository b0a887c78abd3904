#pragma once

// The fonts embedded in the program's resources (the ":/Fonts" folder), made
// known to Qt at start and taken back at the end. GUI thread only, called by
// main. A font that Qt refuses is traced and left out; the others still load.
#include <QString>
#include <QStringList>

class cApplicationUtility
{
public:
    // Registers the embedded fonts, the program's own list first and in its order, then any other
    // font file of the folder by name; nothing when they are registered already. The number
    // registered.
    static int RegisterFonts();
    // Qt's id of the font, or -1 (traced) when the file is missing or no font.
    static int LoadFont(const QString& path);
    // The same for a face of the program's own resources, which stays registered while the program
    // runs: used in place when stored uncompressed, else read as LoadFont reads it.
    static int LoadEmbeddedFont(const QString& path);
    // Takes back every font the program has registered.
    static void UnRegisterFonts();
    static int RegisteredFontCount();
    // The paths of the program's own list, in their loading order.
    static QStringList FontPaths();
};
