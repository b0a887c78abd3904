// Arbitrary requests into the custom-controller configuration server, from a
// logged-in administrator, a logged-in user and a stranger: every handler
// must check its payload before reading it, whatever the login state, the
// upload in progress or the scene pending.
//
// Input: records of three bytes and a payload: the request (its selector
// modulo the table, two more values meaning 51 action ticks and the end of
// the clients' connection), the sender (modulo three), the payload's length.
// The sanitizers watch the handlers and the reply worker they feed.
#include "CustomController/Global/ConfigManager.h"
#include "tests/Support/CustomControllerClient.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <string>

namespace
{
class cFuzzConfigManager : public CustomController::cConfigManager
{
public:
    cFuzzConfigManager(const QString& path, QMutex* mutex) : cConfigManager(0xFFFF, path, mutex) {}
    std::string UserName(UWORD i) override { return i == 0 ? "Admin" : i == 1 ? "Bob" : ""; }
    std::string UserPassword(UWORD i) override { return i == 1 ? "secret" : ""; }
    bool UserHasPassword(UWORD i) override { return i == 1; }
    bool UserIsActive(UWORD i) override { return i < 2; }
    int NumberOfUserProfiles() const override { return 3; }
    std::string GetSceneName(UWORD n) const override { return "Scene " + std::to_string(n); }
    // Paths beginning "m" resolve to a target per byte of the path, so that long ones overflow an answer.
    void GetNetObjectNameAndParameter(const std::string& path, UWORD& result,
                                      CustomController::tParamTargets& targets) override
    {
        targets.clear();
        result = path.empty() || path[0] != 'm' ? 1 : 0;
        if (result != 0)
        {
            targets.emplace_back(std::string(), 0);
            return;
        }
        for (char c : path)
        {
            targets.emplace_back("Fuzz Target " + std::string(1, c), UWORD(UBYTE(c)));
        }
    }
};

// A client that keeps the last answer it was sent.
class cClient : public cNetObject
{
public:
    explicit cClient(const char* name) : cNetObject(name, 0) {}
    ~cClient() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        mLast = QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        mLastMethod = message.mMethod;
    }
    QByteArray mLast;
    UWORD mLastMethod = 0;
};

struct sProcess
{
    QTemporaryDir mFolder;
    QMutex mFileMutex;
    cFuzzConfigManager* mManager = nullptr;
    cClient* mClients[3] = {};
};

void LogIn(sProcess& process, int client, const std::string& name, const std::string& password)
{
    const UWORD manager = process.mManager->GetHandle();
    const UWORD handle = process.mClients[client]->GetHandle();
    nFuzz::Deliver(manager, handle, CustomController::cConfigManager::M_AUTHENTICATE, nullptr, 0);
    const QByteArray proofs = nCustomControllerClient::LoginProofs(name, password, process.mClients[client]->mLast);
    nFuzz::Deliver(manager, handle, CustomController::cConfigManager::M_AUTHENTICATE_PART_2,
                   reinterpret_cast<const UBYTE*>(proofs.constData()), size_t(proofs.size()));
    nFuzz::DeliverAll();
}

sProcess& Process()
{
    static sProcess* process = [] {
        auto* p = new sProcess;
        QFile config(p->mFolder.filePath("CustomControllerConfig.xml"));
        config.open(QIODevice::WriteOnly);
        config.write("<C allowUserList=\"true\">\n <Units>\n  <Unit nameOrIpAddress=\"u\" password=\"eA==\"/>\n"
                     " </Units>\n <Layouts>\n  <Layout allUsers=\"1\" phone=\"1\" scenes=\"1-3\"/>\n </Layouts>\n</C>\n");
        config.close();
        p->mManager = new cFuzzConfigManager(config.fileName(), &p->mFileMutex);
        const char* names[] = {"Fuzz Admin", "Fuzz User", "Fuzz Stranger"};
        for (int i = 0; i < 3; ++i)
        {
            p->mClients[i] = new cClient(names[i]);
        }
        nFuzz::DeliverAll();
        return p;
    }();
    return *process;
}

constexpr UWORD kRequests[] = {256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 0x1000, 0x1001, 0x1002, 6, 7};
constexpr size_t kRequestCount = sizeof(kRequests) / sizeof(kRequests[0]);
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    Process();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sProcess& process = Process();
    LogIn(process, 0, "Admin", "");
    LogIn(process, 1, "Bob", "secret");
    nFuzz::ForEachRecord<3>(data, size, 0, [&](const uint8_t* header, const uint8_t* payload, size_t length) {
        const size_t request = header[0] % (kRequestCount + 2);
        if (request == kRequestCount)
        {
            for (int i = 0; i < 51; ++i)
            {
                process.mManager->ActionTick();
            }
            return;
        }
        if (request == kRequestCount + 1)
        {
            cSyscallMessagesPollLocker locker;
            process.mManager->ConnectionTerminated(0, false);
            return;
        }
        nFuzz::Deliver(process.mManager->GetHandle(), process.mClients[header[1] % 3]->GetHandle(),
                       kRequests[request], payload, length);
    });
    nFuzz::DeliverAll();
    return 0;
}
