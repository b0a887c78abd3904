#pragma once

// The strip picture of the automatic mic mixer's input assignment: the channel strip with its own
// outlined, rounded look and the channel's colour, and, once the channel feeds a mixer, the strip
// in the mixers' teal under a rounded overlay in that mixer's colour. A disabled strip (a stereo
// channel, which no mixer takes) shows the base's disabled layer in its own colour. GUI thread;
// owned by its drag source, receiver or drag image.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"

class cAMMChannelStripWidget : public cChannelStripWidget
{
    Q_OBJECT

public:
    // The background alpha of colour 0 (off) and of every other colour.
    static constexpr int kOffAlpha = 84;
    static constexpr int kColourAlpha = 127;
    static constexpr int kOverlayAlpha = 110;
    // No mixer (the manager's NO_AMM).
    static constexpr int kNoAMM = 4;

    cAMMChannelStripWidget(sChannelStripKey key, sChannelStripWidgetStyle style, QWidget* parent);

    // 0 to 3 for a mixer, 4 for none; any other value counts as none.
    void SetAMMNumber(int amm);
    void ConfigureOverlay();
    void ResetColour();
    void SetBackground(QColor colour) override;
    void SetDisabledLayerPixmap() override;

    int GetAMMNumber() const { return mAMMNumber; }
    int GetBackgroundAlpha() const { return mBackgroundAlpha; }
    // The overlay colour of a mixer (alpha 110), transparent for none.
    static QColor OverlayColour(int amm);
    // The colour of a channel colour; false (and black) outside the table.
    static bool ColourOf(int colour, QColor& rgb, int& alpha);

public slots:
    void SetColour(eRGBLEDColours colour) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int mAMMNumber = kNoAMM;
    int mBackgroundAlpha = kColourAlpha;
};
