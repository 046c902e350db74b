#include "net/InstanceSocket.h"
#include "TempDir.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace kestrum;
using namespace std::chrono_literals;

namespace {
bool startWaiting(int listener) {
    pollfd waiting{listener, POLLIN, 0};
    return ::poll(&waiting, 1, 1000) == 1;
}

// What the running instance does with one later start: its line, then the
// answer that lets the start end.
std::optional<instance::Request> serveOne(int listener) {
    if (!startWaiting(listener))
        return std::nullopt;
    instance::StartConnection connection(instance::acceptStart(listener));
    std::optional<instance::Request> request;
    for (int i = 0; i < 100 && !(request = connection.readRequest()); ++i) {
        pollfd readable{connection.descriptor(), POLLIN, 0};
        ::poll(&readable, 1, 10);
    }
    connection.acknowledge();
    return request;
}

// A socket file as a killed run leaves it: bound, then nobody listening.
void leaveStaleSocket(const std::string& path) {
    int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
}

// A folder whose socket path is longer than a socket address holds.
std::string deepFolder(const TempDir& root) {
    std::string folder = root.path() + std::string(60, 'r') + "/" + std::string(40, 'k');
    std::filesystem::create_directories(folder);
    return folder;
}

// `starts` processes start at once in `folder`; each reports 'N' (ran, and
// heard N later starts), 'a' (handed over), 'r' (refused, with a reason) or
// '?' (ran without the lock).
std::string raceStarts(const std::string& folder, int starts,
                       std::chrono::milliseconds patience = 3000ms) {
    int go[2], told[2];
    if (::pipe(go) != 0 || ::pipe(told) != 0)
        return "pipe";
    for (int i = 0; i < starts; ++i) {
        if (::fork() != 0)
            continue;
        char byte;
        ::read(go[0], &byte, 1);
        auto start = instance::start(folder, patience);
        int asked = 0;
        for (; start.listener.valid() && asked < starts - 1 && serveOne(start.listener.get());)
            ++asked;
        char report = start.lock.valid()       ? static_cast<char>('0' + asked)
                      : start.askedRunning     ? 'a'
                      : !start.refusal.empty() ? 'r'
                                               : '?';
        ::write(told[1], &report, 1);
        ::_exit(0);
    }
    ::close(told[1]);
    ::write(go[1], std::string(starts, 'g').data(), starts);
    std::string reports;
    char report;
    while (::read(told[0], &report, 1) == 1)
        reports += report;
    while (::wait(nullptr) > 0) {
    }
    ::close(told[0]);
    std::sort(reports.begin(), reports.end());
    return reports;
}
} // namespace

// The socket is a file in the run's private folder, where no one else can
// make one first; a later start of the same folder finds the first.
TEST(InstanceSocket, ASecondStartFindsTheFirstOfTheSameFolderOnly) {
    TempDir folder, elsewhere;
    std::string socket = instance::socketPath(folder.path());
    EXPECT_EQ(std::filesystem::path(socket).parent_path(),
              std::filesystem::path(folder.path()).parent_path());

    auto first = instance::start(folder.path(), 0ms);
    ASSERT_TRUE(first.lock.valid());
    ASSERT_TRUE(first.listener.valid());
    EXPECT_TRUE(std::filesystem::is_socket(socket));
    std::thread holder([&] { serveOne(first.listener.get()); });
    auto second = instance::start(folder.path(), 1000ms);
    holder.join();
    EXPECT_TRUE(second.askedRunning);
    EXPECT_FALSE(second.lock.valid());
    auto other = instance::start(elsewhere.path(), 0ms);
    EXPECT_TRUE(other.listener.valid());
    EXPECT_FALSE(other.askedRunning);
}

// A run that was killed leaves its socket file but no lock: the next start
// is the first again.
TEST(InstanceSocket, AStartAfterAKilledRunTakesOver) {
    TempDir folder;
    leaveStaleSocket(instance::socketPath(folder.path()));
    auto start = instance::start(folder.path(), 0ms);
    EXPECT_TRUE(start.lock.valid());
    EXPECT_TRUE(start.listener.valid());
    EXPECT_FALSE(start.askedRunning);
}

// Starts at the same moment: exactly one runs and every other one asks it,
// also where the socket path is too long for a socket address. When the
// running one's socket file is removed, the others cannot reach it: they
// say why and do not run, since the lock, not the socket, is the instance.
TEST(InstanceSocket, OfStartsThatRaceExactlyOneRunsAndTheOthersAskItOrRefuse) {
    TempDir root, deepRoot, removedRoot;
    constexpr int kStarts = 4;
    std::string handedOver = std::to_string(kStarts - 1) + std::string(kStarts - 1, 'a');
    EXPECT_EQ(raceStarts(root.path(), kStarts), handedOver);
    std::string deep = deepFolder(deepRoot);
    ASSERT_GT(instance::socketPath(deep).size(), sizeof(sockaddr_un::sun_path));
    EXPECT_EQ(raceStarts(deep, kStarts), handedOver);
    auto running = instance::start(removedRoot.path(), 0ms);
    ASSERT_TRUE(running.lock.valid());
    ::unlink(instance::socketPath(removedRoot.path()).c_str());
    EXPECT_EQ(raceStarts(removedRoot.path(), kStarts, 300ms), std::string(kStarts, 'r'));
}

// Requests are lines of words; whatever comes, the connection asks for the
// editor, with the later start's activation token when it is a valid one.
TEST(InstanceSocket, TheLaterStartsActivationTokenReachesTheFirst) {
    TempDir folder;
    auto first = instance::start(folder.path(), 0ms);
    ASSERT_TRUE(first.listener.valid());
    auto tokenOfNextStart = [&](std::string token) {
        std::optional<instance::Request> heard;
        std::thread holder([&] { heard = serveOne(first.listener.get()); });
        bool asked = instance::start(folder.path(), 2000ms, {token}).askedRunning;
        holder.join();
        return asked && heard ? heard->activationToken : std::string("(not asked)");
    };
    EXPECT_EQ(tokenOfNextStart("sway/0123abcd_Z-1"), "sway/0123abcd_Z-1");
    EXPECT_EQ(tokenOfNextStart("two words"), "");
    EXPECT_EQ(tokenOfNextStart(std::string(300, 'x')), "");
    EXPECT_EQ(instance::parseRequest("show two words").activationToken, "");
    EXPECT_EQ(instance::parseRequest(std::string(5000, 'x')).activationToken, "");
}

// A start whose running instance is stopped (or hangs) gets no answer: it
// ends within its patience with a reason, whether its connection is queued
// or the queue is full, and it never runs beside the stopped one.
TEST(InstanceSocket, StartsAgainstAStoppedInstanceEndInTimeWithAReason) {
    TempDir folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        auto start = instance::start(folder.path(), 0ms);
        ::write(ready[1], start.listener.valid() ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    ::kill(holder, SIGSTOP);
    for (int i = 0; i < 12; ++i) { // the listen queue fills after a few
        auto before = std::chrono::steady_clock::now();
        auto start = instance::start(folder.path(), 200ms);
        EXPECT_LT(std::chrono::steady_clock::now() - before, 1500ms) << i;
        EXPECT_FALSE(start.lock.valid() || start.askedRunning) << i;
        EXPECT_NE(start.refusal.find(folder.path()), std::string::npos) << i;
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
}

// A connection that sends nothing does not keep the instance from reading
// the next one: reads never wait.
TEST(InstanceSocket, ASilentConnectionIsNeverWaitedFor) {
    TempDir folder;
    auto first = instance::start(folder.path(), 0ms);
    ASSERT_TRUE(first.listener.valid());
    int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    instance::socketPath(folder.path()).copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(startWaiting(first.listener.get()));
    instance::StartConnection connection(instance::acceptStart(first.listener.get()));
    auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(connection.readRequest());
    EXPECT_LT(std::chrono::steady_clock::now() - before, 50ms);
    ::send(silent, "show tok", 8, 0);
    ::close(silent); // closed before its line end: still a request
    pollfd readable{connection.descriptor(), POLLIN, 0};
    ASSERT_EQ(::poll(&readable, 1, 1000), 1);
    auto request = connection.readRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->activationToken, "tok");
}

// The running one makes its socket again once the file is gone, and later
// starts reach it as before.
TEST(InstanceSocket, ARemovedSocketIsMadeAgainByTheRunningOne) {
    TempDir folder;
    auto first = instance::start(folder.path(), 0ms);
    ASSERT_TRUE(first.listener.valid());
    EXPECT_FALSE(instance::restoreSocket(first, folder.path()));
    ::unlink(instance::socketPath(folder.path()).c_str());
    EXPECT_TRUE(instance::restoreSocket(first, folder.path()));
    EXPECT_FALSE(instance::restoreSocket(first, folder.path()));
    std::thread holder([&] { serveOne(first.listener.get()); });
    EXPECT_TRUE(instance::start(folder.path(), 1000ms).askedRunning);
    holder.join();
}

// A capture or a choice asked on the command line reads back as it was
// asked; a line that makes no request (a category number out of range, not
// plain digits) asks only for the editor, never a capture.
TEST(InstanceSocket, CaptureRequestsReadBackAsAskedAndMalformedOnesOnlyShow) {
    using Kind = instance::Request::Kind;
    auto roundTrip = [](instance::Request request) {
        std::string line = instance::requestLine(request);
        auto back = instance::parseRequest(std::string_view(line).substr(0, line.size() - 1));
        return std::pair(back.kind, back.category);
    };
    EXPECT_EQ(roundTrip({"", Kind::Capture, 3}), std::pair(Kind::Capture, 3));
    EXPECT_EQ(roundTrip({"", Kind::Capture, instance::kMostCategories}),
              std::pair(Kind::Capture, instance::kMostCategories));
    EXPECT_EQ(roundTrip({"", Kind::Choose, 0}), std::pair(Kind::Choose, 0));
    EXPECT_EQ(roundTrip({"tok", Kind::Show, 0}), std::pair(Kind::Show, 0));
    for (std::string line : {"capture 0", "capture 10000", "capture 02", "capture -1", "capture 2x",
                             "choose now", "capture"}) {
        auto read = instance::parseRequest(line);
        EXPECT_EQ(std::pair(read.kind, read.category), std::pair(Kind::Show, 0)) << line;
    }
}
