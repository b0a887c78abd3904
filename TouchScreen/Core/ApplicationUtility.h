#pragma once

// The fonts embedded in the program's resources (the ":/Fonts" folder), made
// known to Qt at start and taken back at the end. GUI thread only, called by
// main. A font that Qt refuses is traced and left out.
class cApplicationUtility
{
public:
    // Registers every font of the resource folder not registered yet; the number registered.
    static int RegisterFonts();
    static void UnRegisterFonts();
    static int RegisteredFontCount();
};
