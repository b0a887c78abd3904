#pragma once

// Whether the registry's poll, once it has emptied the queue, waits a few tens of microseconds
// for another thread's next message before it returns (on by default). A driver that is the only
// sender and polls after each message of its own has no one to wait for, and turns it off.
void SetRegistryPollLingers(bool lingers);
bool RegistryPollLingers();
