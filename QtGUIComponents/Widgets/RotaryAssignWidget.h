#pragma once

// Shows the channel strip a rotary control is assigned to: a rounded border
// in the channel's colour, the strip type and number on a top line and the
// channel's name below, following renames and colour changes through the
// touch screen's name and colour manager. GUI thread: reports the manager
// makes on another thread (the message thread's, for a server's change) are
// queued here and applied only if the widget still shows that channel.
// Owned by its parent; the manager is the UI manager holder's, and a widget
// that outlives it (the holder lets it go at disconnection) stops following.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class cHighlightWidget;
class cTextDisplay;

class cRotaryAssignWidget : public QWidget, public cColourChangeListener, public cNameChangeListener
{
    Q_OBJECT
public:
    static constexpr int kBorderAlpha = 102;

    cRotaryAssignWidget(QSize size, QWidget* parent);
    ~cRotaryAssignWidget() override;

    void UpdateChannelText(QString name);
    void UpdateChannelColour(eRGBLEDColours colour);
    void SettingChanged(sChannelStripKey key);

    // Any thread.
    void UpdateName(sChannelStripKey key, const QString& name) override;
    void UpdateColour(sChannelStripKey key, eRGBLEDColours colour) override;

    sChannelStripKey GetKey() const { return mKey; }
    cHighlightWidget* GetHighlight() const { return mHighlight; }
    cTextDisplay* GetTypeText() const { return mTypeText; }
    cTextDisplay* GetNameText() const { return mNameText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateUI();
    void ListenToNameandColourChanges();
    void StopListeningToNameAndColourChanges();
    void SetBorderColour(QColor colour);
    QString ManagerName() const;
    bool OnOwnThread() const;

    sChannelStripKey mKey;
    cHighlightWidget* mHighlight = nullptr;
    cTextDisplay* mTypeText = nullptr;
    cTextDisplay* mNameText = nullptr;
    // Null once the holder has let the manager go.
    QPointer<cUINameColourManager> mNameColourManager;
};
