#pragma once

// A row of eight round buttons, one per channel colour, of which one is
// selected (a radio group), the selected one glowing. The name and colour
// pop-up of a source select uses it. The buttons are drawn here, at the
// widget's size and the screen scaling factor, again on every resize. GUI
// thread; it owns its buttons' image sets.
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/Types.h"

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QWidget>

#include <array>

// The picker's signals carry a colour, also through queued connections.
Q_DECLARE_METATYPE(eRGBLEDColours)

class cRadioButtonContainer;
class cSwitchImages;
class cSwitchWidget;

class cChannelColourSelectWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNumberOfButtons = 8;
    // Button i shows colour i.
    static constexpr std::array<eRGBLEDColours, kNumberOfButtons> COLOURS = {
        RGB_LED_OFF,  RGB_LED_RED,     RGB_LED_GREEN, RGB_LED_YELLOW,
        RGB_LED_BLUE, RGB_LED_MAGENTA, RGB_LED_CYAN,  RGB_LED_WHITE,
    };
    // The gap between buttons, before scaling.
    static constexpr int MARGIN = 5;

    explicit cChannelColourSelectWidget(QWidget* parent = nullptr);
    ~cChannelColourSelectWidget() override;

    // Selects the colour's button and makes it the only one glowing.
    void SetSelectedColour(eRGBLEDColours colour);
    eRGBLEDColours GetSelectedColour() const;
    // Fixes the widget to 8n + 55 by n + 20.
    void SetButtonSize(int size);

    cSwitchWidget* GetButton(int index) const { return mButtons[size_t(index)]; }
    cRadioButtonContainer* GetRadioGroup() const { return mRadioGroup; }
    int GetButtonWidth() const { return mButtonWidth; }
    int GetButtonHeight() const { return mButtonHeight; }
    // Whether the button's glow is on.
    bool IsGlowing(int index) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

signals:
    void UserColourSelection(eRGBLEDColours Colour);
    void ColourSelectionChanged(eRGBLEDColours Colour);

public slots:
    void UserRadioSelection(UBYTE Index);
    void RadioSelectionChanged(UBYTE Index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateColourButtons();
    void CreateSwitchImages();
    QImage CreateColourButtonPixmap(const QColor& colour, int state) const;

    cRadioButtonContainer* mRadioGroup;
    std::array<cSwitchWidget*, kNumberOfButtons> mButtons{};
    std::array<cSwitchImages*, kNumberOfButtons> mSwitchImages{};
    // Not selected and selected, per colour.
    std::array<std::array<QImage, 2>, kNumberOfButtons> mImages;
    int mButtonWidth = 0;
    int mButtonHeight = 0;
};
