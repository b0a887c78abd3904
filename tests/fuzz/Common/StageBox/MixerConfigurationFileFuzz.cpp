// A stored mixer configuration, as show and safes files hold it, read back
// from arbitrary bytes.
//
// Input: byte 0 chooses the configuration the read starts from (one of a
// few the engine can mix); the rest is the file's bytes from the
// configuration's place on.
//
// The read takes no more than the file form's 13 bytes; a wrong version byte
// leaves every setting as it was; whatever was read, the mix-number cache is
// the one the counts give. A configuration read whole with its sentinel
// writes back to the same bytes. A difference aborts.
#include "tests/Support/SilentEventLogger.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/EventLoggerInterface.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "MixerConfigurationFileFuzz: %s\n", what);
    abort();
}

sMixerConfigurationSettings StartingPoint(UBYTE choice)
{
    sMixerConfigurationSettings settings;
    switch (choice % 3)
    {
    case 0:
        break;
    case 1:
        settings.mNumberOfMonoAuxes = 10;
        settings.mNumberOfMonoFXSends = 4;
        settings.mMainMixMode = nMixerConfig::LR;
        settings.mStereoLRChannels = true;
        break;
    default:
        settings.mNumberOfStereoGroups = 4;
        settings.mNumberOfMonoMatrices = 2;
        settings.mNumberOfPAFLs = 2;
        settings.mMainMixMode = nMixerConfig::SURR_5P1;
        break;
    }
    settings.UpdateCache();
    return settings;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const sMixerConfigurationSettings before = StartingPoint(data[0]);
    QByteArray file(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);

    sMixerConfigurationSettings settings = before;
    device >> settings;

    const qint64 taken = device.pos();
    if (taken > sMixerConfigurationSettings::kFileLength)
    {
        Fail("more than the file form was read");
    }
    const bool versionGood = file.size() > 0 && UBYTE(file[0]) == sMixerConfigurationSettings::kFileVersion;
    if (!versionGood && !(settings == before))
    {
        Fail("a wrong version changed the settings");
    }
    sMixerConfigurationSettings rebuilt = settings;
    rebuilt.UpdateCache();
    if (memcmp(rebuilt.mMixNumberCache, settings.mMixNumberCache, sizeof(settings.mMixNumberCache)) != 0)
    {
        Fail("the mix-number cache is not the one the counts give");
    }
    for (UBYTE mix = 0; mix < sMixerConfigurationSettings::kMixNumberCacheSize; ++mix)
    {
        // Every mix number is answered, whatever the counts.
        settings.GetChannelStripKeyFromMixNumber(mix);
        settings.IsMixChannelStereo(mix);
    }

    const bool whole = versionGood && file.size() >= sMixerConfigurationSettings::kFileLength &&
                       UBYTE(file[sMixerConfigurationSettings::kFileLength - 1]) ==
                           sMixerConfigurationSettings::kFileSentinel;
    if (whole)
    {
        QByteArray written;
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        out << settings;
        // The stereo flag (byte 7) is written as 0 or 1, and any other byte reads as set.
        QByteArray expected = file.left(sMixerConfigurationSettings::kFileLength);
        expected[7] = char(settings.mStereoLRChannels ? 1 : 0);
        if (written != expected)
        {
            Fail("a whole configuration writes back to other bytes");
        }
    }
    return 0;
}
