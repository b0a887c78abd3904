#pragma once

// The small picture of one channel strip that the strip-assignment, source-select and
// automatic-mic-mixer pages show, drag and drop: a rounded panel with the type text at the top and
// a name panel in the channel's colour below it, with a red overlay while the channel is muted.
// Built once for a strip key; a key with no channel gives the striped "INVALID" strip, the key of
// type none an empty slot. It follows its channel's name, colour and mute state for its lifetime;
// a strip that must show another key is replaced, not re-initialised. Its sizes come from its
// style and the screen's drawing scale, so the screen scaling leaves it alone. GUI thread; owned
// by its parent widget. Built with the touch-screen layer: it reads the holder's channel manager.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidgetStyle.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QColor>
#include <QPointer>
#include <QSize>

class QVBoxLayout;
class cChannel;
class cColouredWidget;
class cImageWidget;
class cTextDisplay;
class cTrelonStyledPanel;

class cChannelStripWidget : public cSquishableWidget
{
    Q_OBJECT

public:
    // Strip types from this one on name no strip; they are traced and never index a type table.
    static constexpr int kNumberOfStripTypes = 18;
    static constexpr int kNameLength = 6;

    cChannelStripWidget(cChannel* channel, sChannelStripWidgetStyle style, QWidget* parent, bool showMute);
    cChannelStripWidget(sChannelStripKey key, sChannelStripWidgetStyle style, QWidget* parent, bool showMute);
    // A copy without a parent for drag images: the other's style, mute flag and requested key.
    explicit cChannelStripWidget(cChannelStripWidget& other);

    virtual void SetColour(QColor colour);
    virtual void SetBackground(QColor colour);
    virtual void SetDisabledLayerPixmap();

    void SetIsFixedWidthSpacer(UWORD width);
    void SetSelected(bool selected);
    // The new state.
    bool ToggleSelected();

    sChannelStripKey GetRequestedKey() const { return mRequestedKey; }
    sChannelStripKey GetKey() const { return mKey; }
    bool IsValid() const { return mValid; }
    bool IsSelected() const { return mSelected; }
    bool IsFixedWidthSpacer() const { return mFixedWidthSpacer; }
    QColor GetColour() const { return mColour; }
    const sChannelStripWidgetStyle& GetStyle() const { return mStyle; }
    bool ShowsMute() const { return mShowMute; }
    // What the strip shows, for its pages and tests: the type lines and the name.
    QString GetTypeText() const;
    QString GetSecondTypeLine() const;
    QString GetName() const;
    cTrelonStyledPanel* GetPanel() const { return mPanel; }
    cTrelonStyledPanel* GetNamePanel() const { return mNamePanel; }
    cColouredWidget* GetMuteOverlay() const { return mMuteOverlay; }
    cImageWidget* GetDisabledLayer() const { return mDisabledLayer; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void SetName(QString name, bool truncate = true);
    virtual void SetColour(eRGBLEDColours colour);
    int GetGlobalXCoordinate();
    int GetGlobalYCoordinate();
    void UpdateLabel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Init(sChannelStripKey key);
    cChannel* FindChannel(sChannelStripKey key) const;
    QString MakeTypeText(const cChannel* channel) const;
    void BuildLayout(const QString& typeText);
    void ConnectChannel(cChannel* channel);
    // The mute overlay over the current name panel; a rename makes a new name panel, and the
    // overlay goes with the old one, so each name panel gets its own.
    void AddMuteOverlay();
    void InvalidateSizeHint();

    sChannelStripWidgetStyle mStyle;
    bool mShowMute;
    sChannelStripKey mRequestedKey;
    sChannelStripKey mKey;
    bool mValid = false;
    QColor mColour;
    bool mFixedWidthSpacer = false;
    UWORD mFixedWidth = 0;
    cTrelonStyledPanel* mPanel = nullptr;
    QVBoxLayout* mPanelLayout = nullptr;
    QWidget* mNameArea = nullptr;
    cTrelonStyledPanel* mNamePanel = nullptr;
    QVBoxLayout* mNameLayout = nullptr;
    cTextDisplay* mTypeDisplay = nullptr;
    cTextDisplay* mSecondTypeDisplay = nullptr;
    cTextDisplay* mNameDisplay = nullptr;
    mutable QSize mSizeHintCache;
    mutable bool mSizeHintValid = false;
    cImageWidget* mDisabledLayer = nullptr;
    bool mSelected = false;
    // The channel whose mute the overlay follows; null without a mute overlay.
    QPointer<cChannel> mMuteChannel;
    cColouredWidget* mMuteOverlay = nullptr;
};
