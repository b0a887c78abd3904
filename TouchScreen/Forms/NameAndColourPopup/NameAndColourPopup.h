#pragma once

// The back end of a channel's name-and-colour pop-up: the channel shown, the eight channel colours,
// the input and mix library pop-ups for the channel, the name (up to 8 characters) and colour it
// sets, and, when made with stepping, the previous and next channel of the same strip type. Each
// screen's dialog makes one without stepping, the I/O page one with. GUI thread; the channel is not
// owned, the colour list and library back ends are its Qt children.
#include "Common/StageBox/RGBLEDColours.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlVariantListModel.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cChannel;

class cNameAndColourPopup : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel WRITE ChangeChannel NOTIFY channelChanged)
    Q_PROPERTY(bool enablePrevNext READ IsPrevNextEnabled CONSTANT)
    Q_PROPERTY(QQmlVariantListModel* availableColours READ GetAvailableColours CONSTANT)
    Q_PROPERTY(cLibraryPopupBackend* inputLibraryPopupBackend READ GetInputLibraryPopupBackend CONSTANT)
    Q_PROPERTY(cLibraryPopupBackend* mixLibraryPopupBackend READ GetMixLibraryPopupBackend CONSTANT)
    Q_PROPERTY(QString titleString READ TitleString NOTIFY channelChanged)
    // Whether the current user may name and colour the shown channel.
    Q_PROPERTY(bool editAllowed READ IsEditAllowed NOTIFY channelChanged)
public:
    static constexpr int kMaximumNameLength = 8;
    static constexpr int kNumberOfColours = 8;

    cNameAndColourPopup(const cControlData& controlData, QObject* parent, bool enablePrevNext);
    ~cNameAndColourPopup() override;

    cChannel* GetChannel() const;
    bool IsPrevNextEnabled() const { return mEnablePrevNext; }
    QQmlVariantListModel* GetAvailableColours() const { return mColours; }
    cLibraryPopupBackend* GetInputLibraryPopupBackend() const { return mInputLibrary; }
    cLibraryPopupBackend* GetMixLibraryPopupBackend() const { return mMixLibrary; }
    // Empty without a channel; else the name, a line feed and the channel's kind and number.
    QString TitleString() const;
    // The permission of the channel's kind: inputs and groups, FX, other mixes, DCAs, MIDI strips and
    // monitors each have their own; any other channel is refused.
    bool IsEditAllowed() const;

public slots:
    // A null channel keeps the one shown.
    void ChangeChannel(cChannel* Channel);
    // The previous or next channel of the same strip type; at either end nothing happens.
    void previousChannel();
    void nextChannel();
    // The first 8 characters become the shown channel's name. Like the two below, refused with a
    // trace without the channel kind's permission.
    void Apply(QString Text);
    void ResetName();
    // Sets the colour when it differs from the shown channel's own; a repeat does nothing.
    void setSelectedColour(eRGBLEDColours Colour);

signals:
    void channelChanged(cChannel* Channel);

private:
    bool EditAllowedOrTraced(const char* what) const;

    const bool mEnablePrevNext;
    QPointer<cChannel> mChannel;
    QQmlVariantListModel* mColours = nullptr;
    cLibraryPopupBackend* mInputLibrary = nullptr;
    cLibraryPopupBackend* mMixLibrary = nullptr;
};
