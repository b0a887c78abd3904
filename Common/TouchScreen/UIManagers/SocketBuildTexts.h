#pragma once

// What every socket of one location and direction shares while many are made at once: the
// description and the engine's object-name prefix, each made the first time a socket asks. The
// socket manager holds one while it makes its sockets; translations and the prefix do not change in
// the middle of that. A socket made while none lives on its thread makes its own. One per thread is
// current: one made while another lives there is not, and the sockets keep the first one's texts.
// Lives on one thread and holds no lock.
#include "Common/TouchScreen/UIManagers/Socket.h"

#include <QString>

#include <array>
#include <string>

class cSocketBuildTexts
{
public:
    cSocketBuildTexts();
    ~cSocketBuildTexts();
    cSocketBuildTexts(const cSocketBuildTexts&) = delete;
    cSocketBuildTexts& operator=(const cSocketBuildTexts&) = delete;

    // The one living on this thread, or null.
    static cSocketBuildTexts* Current();

    // cSocket::GenerateDescription(location, isInput).
    const QString& Description(cSocket::eSocketLocation location, bool isInput);
    // nDiscoveryPrefixes::StageBox().
    const std::string& StageBoxPrefix();
    // Set by a maker that passes the holder's new mixer configuration on to the sockets it makes, so
    // that they need not hear it each (cSocket::ConfigurationRelayed).
    void SetConfigurationRelayed() { mConfigurationRelayed = true; }
    bool ConfigurationRelayed() const { return mConfigurationRelayed; }

private:
    static constexpr int kLocations = cSocket::NUMBER_OF_SOCKET_LOCATIONS + 1;

    cSocketBuildTexts* mOuter;
    std::array<QString, 2 * kLocations> mDescriptions;
    std::array<bool, 2 * kLocations> mDescriptionMade{};
    std::string mStageBoxPrefix;
    bool mStageBoxPrefixMade = false;
    bool mConfigurationRelayed = false;
};
