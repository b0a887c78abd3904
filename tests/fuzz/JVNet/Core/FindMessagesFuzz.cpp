// Finds and their answers, as other units and objects may send them: find
// requests to the registry over this process or a connection, answers (found
// or not, of any length, tagged or not) to a seek object, and that object's
// own finds and give-ups in between.
//
// Input: records of three bytes and a payload: the kind, the connection
// (even: this process; odd: connection 3) and the payload's length.
//
// A seek object is told at most one answer for each find it started, never
// one while no find of its own is under way, and always the path it sought.
// A difference aborts.
#include "JVNet/Core/SeekObject.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <string>

namespace
{
constexpr const char* kTarget = "FindMessagesFuzz";
constexpr UWORD kRemoteConnection = 3;

class cFuzzSeeker : public cSeekObject
{
public:
    cFuzzSeeker() : cSeekObject("Fuzz Seeker", 0, false, 4) {}
    ~cFuzzSeeker() override { Unregister(); }

    void FoundObject(const char* path, UWORD, UWORD) override
    {
        if (mAnswered >= mStarted || mSought != path)
        {
            nFuzz::Fail(kTarget, "an answer for no find of the seeker's own");
        }
        ++mAnswered;
    }
    void Seek(const std::string& path)
    {
        if (!SeekObject(path.c_str()))
        {
            // Only a find that started owes an answer; one given up is owed none.
            mSought = GetSeekPath();
            mAnswered = mStarted;
            ++mStarted;
        }
    }
    void GiveUp()
    {
        ClearSeeking();
        mAnswered = mStarted;
    }

private:
    std::string mSought;
    int mStarted = 0;
    int mAnswered = 0;
};

cFuzzSeeker* gSeeker = nullptr;
nFuzz::cAsker* gFound = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    cSyscallMessagesPollLocker pollLock;
    gSeeker = new cFuzzSeeker();
    gFound = new nFuzz::cAsker("Fuzz Target");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        cSyscallMessagesPollLocker pollLock;
        gSeeker->GiveUp();
    }
    nFuzz::ForEachRecord<3>(data, size, 0,
                            [](const uint8_t* header, const uint8_t* payload, size_t length)
                            {
                                const UWORD connection = (header[1] & 1) != 0 ? kRemoteConnection : kLocalConnection;
                                switch (header[0] % 5)
                                {
                                case 0:
                                    nFuzz::Post(kRegistryHandle, gSeeker->GetHandle(), M_REG_FIND_OBJECT, payload,
                                                length, connection);
                                    break;
                                case 1:
                                    nFuzz::Post(gSeeker->GetHandle(), kRegistryHandle, M_REPLY_OK, payload, length,
                                                connection);
                                    break;
                                case 2:
                                    nFuzz::Post(gSeeker->GetHandle(), kRegistryHandle, M_REPLY_FAIL, payload, length,
                                                connection);
                                    break;
                                case 3:
                                {
                                    const std::string path(reinterpret_cast<const char*>(payload), length);
                                    cSyscallMessagesPollLocker pollLock;
                                    gSeeker->Seek((header[1] & 2) != 0 ? "Fuzz Target" : path.c_str());
                                    break;
                                }
                                default:
                                {
                                    cSyscallMessagesPollLocker pollLock;
                                    gSeeker->GiveUp();
                                    break;
                                }
                                }
                                if ((header[1] & 4) != 0)
                                {
                                    nFuzz::DeliverAll();
                                }
                            });
    nFuzz::DeliverAll();
    return 0;
}
