// The routing cells as another unit reaches them: the test host (tests/JVNet/QT/JVNetTestHost.cpp),
// a second process on 127.0.0.1, finds a cell's controls by name over TCP 51321 and sends a level
// as an engine mixer would; the cell shows it on the GUI thread. Once the cell's drivers are
// destroyed, the names answer no more.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Forms/Routing/RoutingSendData5P1.h"
#include "tests/TouchScreen/Core/DialogOverTCPFixture.h"

#include <QSignalSpy>

#include <memory>

namespace
{
class cRoutingCellsTCPTest : public nDialogOverTCP::cDialogOverTCPFixture
{
protected:
    void Send(unsigned connection, unsigned handle, UWORD method, unsigned word)
    {
        mHost.Send("SEND " + std::to_string(connection) + " " + std::to_string(handle) + " " +
                   std::to_string(method - 0x1000) + " " + std::to_string(word));
    }
};

TEST_F(cRoutingCellsTCPTest, APeerFindsACellsControlsByNameAndSetsItsLevel)
{
    const sMixerConfigurationSettings mixer;
    const sInputConfigurationSettings inputs;
    cChannel input(cChannel::INPUT_CHANNEL, 2, nullptr, mixer, inputs, false, nullptr);
    auto cell = std::make_unique<cRoutingSendData5P1>("Le Out", &input, cRoutingType::Input, nullptr);
    for (const char* name : {"Routing Send On Le Out 1 1.2", "Routing Pre Post Le Out 1 1.2",
                             "Routing Pan Le Out 1 1.2", "Routing Surround X Le Out 1 1.2",
                             "Routing LCR Mode Le Out 1 1.2", "Routing Non LFE Le Out 1 1.2"})
    {
        unsigned connection = 0;
        unsigned handle = 0;
        EXPECT_TRUE(Find(name, connection, handle)) << name << " " << mHost.Dump();
    }
    unsigned connection = 0;
    unsigned handle = 0;
    ASSERT_TRUE(Find("Routing Send Level Le Out 1 1.2", connection, handle)) << mHost.Dump();
    cQtSignalSlotContinuousControllerDriver* const level = cell->GetLevelDriver();
    Send(connection, handle, 0x1000, 0x8000);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return level->GetNetworkValue() == 0x8000;
    })) << mHost.Dump();

    cell->DestroyDrivers();
    EXPECT_FALSE(Find("Routing Send Level Le Out 1 1.2", connection, handle));
    EXPECT_FALSE(Find("Routing Surround X Le Out 1 1.2", connection, handle));
    cell.reset();
    input.DestroyDrivers();
}
} // namespace
