#pragma once

// The pictures of a tap-delay note selector: one per note value, sixteenth
// triplet (0) to dotted whole (14), the greyed pictures of the notes that long
// tempos rule out (quarter to whole, 7 to 13) and an overlay for a ruled-out
// note without a greyed picture of its own. Made by the FX picture catalogue
// and kept for its life; read on the GUI thread only.
#include <QImage>

#include <array>

class cFXTapNoteWidgetImages
{
public:
    static constexpr int kNumberOfNotes = 15;
    static constexpr int kFirstGreyedNote = 7;
    static constexpr int kLastGreyedNote = 13;

    std::array<QImage, kNumberOfNotes> mNotes;
    // Null outside kFirstGreyedNote..kLastGreyedNote.
    std::array<QImage, kNumberOfNotes> mGreyed;
    QImage mOverlay;
};
