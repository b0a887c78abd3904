#pragma once

// Surface strips beside the in-process engine: the engine started with the
// sample mixer configuration, the bank switcher manager the strips report to,
// and what the system builder linked or could not find. Driven from the test's
// main thread; a derived fixture deletes its own strips under the message-poll
// lock and then calls TearDown here, which drops the manager before the engine.
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class cStripEngineFixture : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StartEngine());
        ASSERT_TRUE(ApplySampleMixerConfiguration());
        // The engine objects that are not built yet are given up soon rather than after ten seconds.
        gSystemBuilder->SetRetryTimeLimit(100);
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cBankSwitcherManager>();
        mManager->SetMixerConfiguration(nVXBoxTest::SampleMixerConfiguration());
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
        }
        cOfflineEngineFixture::TearDown();
    }

    static sStripEngine Engine()
    {
        return sStripEngine("", nVXBoxTest::SampleMixerConfiguration(), sInputConfigurationSettings());
    }
    // How many subscribers the local object has on method; 0xFFFF where there is no such object.
    static UWORD Subscribers(const char* name, UWORD method)
    {
        cSyscallMessagesPollLocker pollLock;
        const cNetObject* object = nVXBoxTest::FindLocal(name);
        return object != nullptr ? object->GetNumberOfInformListItems(method) : UWORD(0xFFFF);
    }
    // The names the builder could not find, each once, but for the engine objects not built yet.
    std::vector<std::string> NamesNotFound(std::initializer_list<const char*> notBuiltYet) const
    {
        const std::string marker = "Can't find = \"";
        std::vector<std::string> missing;
        for (const std::string& error : mLog.Errors())
        {
            const size_t at = error.find(marker);
            if (at == std::string::npos)
            {
                continue;
            }
            const size_t start = at + marker.size();
            const std::string name = error.substr(start, error.find('"', start) - start);
            const bool expected = std::find_if(notBuiltYet.begin(), notBuiltYet.end(), [&](const char* notBuilt) {
                                      return name == notBuilt;
                                  }) != notBuiltYet.end();
            if (!expected && std::find(missing.begin(), missing.end(), name) == missing.end())
            {
                missing.push_back(name);
            }
        }
        return missing;
    }

    std::unique_ptr<cBankSwitcherManager> mManager;
};
