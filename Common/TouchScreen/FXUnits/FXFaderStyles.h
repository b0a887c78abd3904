#pragma once

// The FX panels' fader skin: scale marks painted from a table of coloured one-pixel rectangles
// (two tables, one per fader length) and the pitch doubler's knob picture, the selected knob while
// the fader shows a link to the external controller. Installed on a fader, which owns it from then
// on; GUI thread.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FaderImageData.h"

#include <QColor>

class QPainter;
class cFaderWidget;

class cFXFaderStyles : public cFaderImageData
{
public:
    // Any int may arrive; values other than these are traced.
    enum eFXFaderStyle : int
    {
        FX_FADER_STYLE_0 = 0,
        FX_FADER_STYLE_1 = 1,
    };

    struct sColouredRect
    {
        UWORD x;
        UWORD y;
        UWORD width;
        UWORD height;
        QColor colour;

        void Paint(QPainter* painter) const;
    };

    struct sFXStyle
    {
        UWORD width;
        UWORD height;
        UWORD count;
        const sColouredRect* rects;
    };

    // Installs a new image set on the widget (which deletes its previous one) and applies the style.
    cFXFaderStyles(cFaderWidget* widget, eFXFaderStyle style);
    ~cFXFaderStyles() override;

    // An unknown style is stored and traced ("Unhandled skin"); pictures and pixmaps stay.
    void SetStyle(eFXFaderStyle style);
    void ChangeStyle(eFXFaderStyle style);
    void CreateFader() override;
    void CreateBackground() override;
    void CreateScaleLines(const sFXStyle* table);

    // A fader that already carries this skin only changes style; any other gets a new set.
    static void SetFaderStyle(cFaderWidget* widget, eFXFaderStyle style);

    eFXFaderStyle GetStyle() const { return mStyle; }
    static const sFXStyle& GetStyleTable(eFXFaderStyle style);

private:
    eFXFaderStyle mStyle;
    QPixmap mFaderImage;
    QPixmap mFaderTFTImage;
};
