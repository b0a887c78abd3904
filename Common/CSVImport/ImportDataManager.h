#pragma once

// "Editor CSV Import Manager": what a configuration CSV file reaches of the
// running system. It learns the virtual sound-check port from the engine's
// channel mapper through a two-way link, holds the preamp values of the file
// being read or written, and counts the patching model's points. Created by
// the CSV import back end under the message-poll lock once the initial
// enquiry is complete; messages on the syscall thread, the rest on the GUI
// thread. mPortMutex guards the port and is taken after the poll lock.
#include "Common/CSVImport/CSVImportDefines.h"
#include "Common/CSVImport/ImportPreampDataManager.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/NetObject.h"

#include <QMutex>
#include <QObject>

#include <memory>
#include <string>

class cCSVDataLineBase;
class cChannel;
class cChannelLine;
template <typename T>
class QQmlObjectListModel;

class cImportDataManager : public cNetObject
{
public:
    static constexpr const char* kName = "Editor CSV Import Manager";
    static constexpr UWORD PARAMETER_VSC_PORT = 0x1000;
    static constexpr UWORD kChannelMapperPortParameter = 0x1067;
    static constexpr UBYTE kPortUnknown = 255;

    cImportDataManager(const char* name, const std::string& stageBoxPrefix = std::string());
    ~cImportDataManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    // The system side of an import, through the UI manager holder's channel and patching models.
    virtual void SendNameColourData(const sChannelStripKey& key, const QString& name, eRGBLEDColours colour);
    virtual void SendChannelInputPatch(const sChannelStripKey& key, const sAudioSource& source, int unused,
                                       bool& overwritten);
    virtual void SendOuputPatch(const sAudioTarget& target, const sAudioSource& source);
    virtual void SendVirtualSoundCheckPatch(unsigned channel, unsigned socket);
    void SendVirtualSoundCheckPort(UBYTE port);

    int GetNumberOfAudioSourcePoints(UBYTE sourceType) const;
    int GetNumberOfAudioTargetPoints(UBYTE targetType) const;

    // Export collection: appends the lines of the system's state, parented to parent.
    virtual void AddChannelDataToObjectModel(QQmlObjectListModel<cCSVDataLineBase>* model, QObject* parent);
    virtual void AddOutputDataToObjectModel(QQmlObjectListModel<cCSVDataLineBase>* model, QObject* parent);
    virtual void AddVirtualSoundCheckToDataToObjectModel(QQmlObjectListModel<cCSVDataLineBase>* model,
                                                         QObject* parent);
    void AddPreampDataToChannelData(QQmlObjectListModel<cCSVDataLineBase>* model, QObject* parent);

    cImportPreampDataManager::sInsertResult InsertSocketIntoMap(cSocket::eSocketLocation location, UWORD number,
                                                                UWORD gain, nCSVImportDefines::eTriStateBool pad,
                                                                nCSVImportDefines::eTriStateBool phantom);
    void Reset();
    bool Busy() const;
    UBYTE GetVirtualSoundCheckPort() const;
    cImportPreampDataManager& PreampManager() { return *mPreampManager; }

private:
    void CreateAssignments();
    // An export line for the channel; a patched socket joins the preamp map.
    cChannelLine* ChannelLine(const cChannel& channel, QObject* parent);

    std::string mStageBoxPrefix;
    std::unique_ptr<cImportPreampDataManager> mPreampManager;
    mutable QMutex mPortMutex;
    UBYTE mPort = kPortUnknown;
};
