#pragma once

// Shared by the Qt driver tests: a fresh registry with the system builder,
// ticks and deliveries on the test's thread, a listener that subscribes to a
// driver's net object as a linked page or engine object would, and the queued
// signals run on demand.
#include "tests/Support/JVNetTestHelpers.h"

#include "JVNet/Core/NetObject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

class cDriverTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mListener = std::make_unique<cRecordingObject>("Driver Test Listener", 8);
        // It only hears: parameters it does not have are not traced.
        mListener->mPassToBase = false;
    }
    void TearDown() override
    {
        mListener.reset();
        DeliverAll();
        RunEvents();
        cRegistryWithBuilderFixture::TearDown();
    }

    // The queued signals of the drivers, as the GUI thread's event loop runs them.
    static void RunEvents() { QCoreApplication::processEvents(); }
    // Links made, ticks run, messages delivered, queued signals run.
    static void Settle(int rounds = 6)
    {
        for (int round = 0; round < rounds; ++round)
        {
            Tick();
            DeliverAll();
            RunEvents();
        }
    }
    // The listener hears the object's parameter (as the same method).
    void Listen(const cNetObject* object, UWORD parameter, bool sync = false)
    {
        ASSERT_NE(object, nullptr);
        Subscribe(*object, kLocalConnection, mListener->GetHandle(), parameter, parameter, sync);
    }
    // A message from the listener to the object, delivered.
    void Send(const cNetObject* object, UWORD method, const QByteArray& data)
    {
        ASSERT_NE(object, nullptr);
        Deliver(kLocalConnection, mListener->GetHandle(), object->GetHandle(), method, data);
    }
    // What the listener heard of one method since the last Take, and forgets it.
    std::vector<QByteArray> Heard(UWORD method)
    {
        std::vector<QByteArray> heard;
        for (const sReceivedMessage& message : mListener->mReceived)
        {
            if (message.mMethod == method)
            {
                heard.push_back(message.mData);
            }
        }
        return heard;
    }
    void Forget() { mListener->mReceived.clear(); }

    std::unique_ptr<cRecordingObject> mListener;
};
