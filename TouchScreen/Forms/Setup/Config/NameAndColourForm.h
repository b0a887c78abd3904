#pragma once

// The back end of the name-and-colour setup page: the channel types the page
// picks from (a list box on strip types), the eight channel colours it offers
// and their names. The names and colours themselves are the channels' own
// properties, which the page sets. Made on first use by the setup form's lazy
// holder with the screen's control data, on the GUI thread, where it lives;
// DestroyDrivers before it goes. The type list is its child.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

class QQmlVariantListModel;

class cNameAndColourForm : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtListBoxBackend<eChannelStripType>* typeSelectBackend READ GetTypeSelectBackend CONSTANT)
    Q_PROPERTY(QQmlVariantListModel* availableColours READ GetAvailableColours CONSTANT)
    // Whether the logged-in user may rename and colour channels (the control permission).
    Q_PROPERTY(bool editAllowed READ IsEditAllowed NOTIFY editAllowedChanged)
public:
    static constexpr const char* kTypeSelectName = "ColourForm Type Select Driver";
    static constexpr int kNumberOfColours = 8;

    cNameAndColourForm(const cControlData& controlData, QObject* parent);
    ~cNameAndColourForm() override;

    // The strip types the page offers, in its order: input channels to MIDI strips.
    static const QList<eChannelStripType>& ChannelTypes();

    cQtListBoxBackend<eChannelStripType>* GetTypeSelectBackend() const { return mTypeSelect; }
    QQmlVariantListModel* GetAvailableColours() const { return mAvailableColours; }

    bool IsEditAllowed() const;

    // Releases the type list's driver; again, nothing.
    void DestroyDrivers();

    // The page's channels of a strip type, as the channel manager lists them; empty for a type it
    // has none of, or without a channel manager.
    Q_INVOKABLE QVariantList channelsOfType(int Type) const;

public slots:
    // "Off" to "White"; an empty text, with a trace, for a value outside them.
    QString getColourName(eRGBLEDColours Colour) const;

signals:
    void editAllowedChanged();

private:
    void CreateUI();

    cQtListBoxBackend<eChannelStripType>* mTypeSelect = nullptr;
    QQmlVariantListModel* const mAvailableColours;
};
