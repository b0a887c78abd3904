#pragma once

// Shared by the surface driver tests: a registry with the system builder,
// messages delivered on the test's thread, a hardware description of either
// unit type, an inert processing board and the board stand-in that presses
// keys and turns encoders in the drivers' images.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/USBManager.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class cSurfaceDriverFixture : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mBoard = std::make_unique<cUSBManager>("/dev/jv_processing", "Version 1.4");
    }
    void TearDown() override
    {
        mBoard.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // A hardware description of the unit type; each test owns its own, as a surface does.
    static std::unique_ptr<cSurfaceHardwareDiscoveryBase> Discovery(eUnitType unitType)
    {
        auto discovery = std::make_unique<cSurfaceHardwareDiscoveryBase>();
        discovery->SetUnitType(unitType);
        return discovery;
    }

    // Messages of the method that reached the recorder, as their payloads.
    static std::vector<QByteArray> Payloads(const cRecordingObject& recorder, UWORD method)
    {
        std::vector<QByteArray> payloads;
        for (const sReceivedMessage& message : recorder.mReceived)
        {
            if (message.mMethod == method)
            {
                payloads.push_back(message.mData);
            }
        }
        return payloads;
    }

    // The recorder's parameter messages in order, as "method:payload" texts.
    static std::vector<std::string> Informs(cRecordingObject& recorder)
    {
        std::vector<std::string> informs;
        for (const sReceivedMessage& message : Parameters(recorder))
        {
            informs.push_back(QByteArray::number(message.mMethod, 16).toStdString() + ":" +
                              message.mData.toHex().toStdString());
        }
        recorder.mReceived.clear();
        return informs;
    }

    std::unique_ptr<cUSBManager> mBoard;
};
