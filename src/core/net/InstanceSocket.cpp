#include "net/InstanceSocket.h"

#include "base/Errors.h"
#include "base/Paths.h"
#include "text/Messages.h"
#include "text/NativePath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace kestrum::instance {
namespace {

constexpr std::string_view kSocketName = "instance.socket";
constexpr std::string_view kShow = "show";
constexpr std::string_view kCapture = "capture";
constexpr std::string_view kChoose = "choose";
constexpr std::string_view kHeard = "ok\n";
constexpr std::size_t kLongestToken = 255;
constexpr std::size_t kLongestLine = kShow.size() + 1 + kLongestToken + 1;

// The socket's name for bind and connect. A folder too deep for a socket
// address (about 100 bytes) is reached through the descriptor that holds
// or tried the lock on it, which names the same folder in a few bytes.
bool addressOf(int folder, std::string_view folderPath, sockaddr_un& address) {
    std::string path = socketPath(folderPath);
    if (path.size() >= sizeof address.sun_path)
        path = "/proc/self/fd/" + std::to_string(folder) + "/" + std::string(kSocketName);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

bool sameUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

// The lock is held: whatever socket file is there was left by a run that
// ended without removing it, and goes.
files::FileDescriptor listenAt(int folder, std::string_view folderPath, unsigned long& bound) {
    sockaddr_un address;
    files::FileDescriptor listener(
        ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.valid() || !addressOf(folder, folderPath, address))
        return {};
    struct stat info {};
    if (::lstat(address.sun_path, &info) == 0 && S_ISSOCK(info.st_mode))
        ::unlink(address.sun_path);
    if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.get(), 8) != 0 || ::lstat(address.sun_path, &info) != 0)
        return {};
    bound = info.st_ino;
    return listener;
}

// Tokens are opaque to us, but they travel in a line: printable ASCII
// without spaces, of a bounded length.
bool validToken(std::string_view token) {
    if (token.empty() || token.size() > kLongestToken)
        return false;
    for (char c : token)
        if (c <= ' ' || c > '~')
            return false;
    return true;
}

bool waitFor(int socket, short events, std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
    pollfd waiting{socket, events, 0};
    return left > 0 && ::poll(&waiting, 1, static_cast<int>(left)) == 1;
}

enum class Asked { Heard, NotListening, NoAnswer };

// One try at the holder's socket. Connecting never waits: a holder that is
// stopped with a full queue refuses at once. Once connected, the holder
// answers, or closes as older versions did; silence until `until` means it
// cannot act on the request.
Asked ask(int folder, std::string_view folderPath, const std::string& line,
          std::chrono::steady_clock::time_point until) {
    sockaddr_un address;
    files::FileDescriptor client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!client.valid() || !addressOf(folder, folderPath, address) ||
        ::connect(client.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        !sameUser(client.get()))
        return Asked::NotListening;
    ::send(client.get(), line.data(), line.size(), MSG_NOSIGNAL);
    char answer[16];
    if (!waitFor(client.get(), POLLIN, until))
        return Asked::NoAnswer;
    ::recv(client.get(), answer, sizeof answer, 0); // an answer or the close: both mean heard
    return Asked::Heard;
}

} // namespace

std::string socketPath(std::string_view folder) {
    return files::nativePath(withSlash(folder) + std::string(kSocketName)).native();
}

// 1 to kMostCategories in plain decimal digits, else nothing.
std::optional<int> categoryNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 4 || digits.front() == '0')
        return std::nullopt;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

// "show [TOKEN]", "capture N" or "choose"; a line that makes no request
// asks only for the editor, never a capture.
Request parseRequest(std::string_view line) {
    Request request;
    std::string_view prefix = "show ";
    if (line.starts_with(prefix) && validToken(line.substr(prefix.size())))
        request.activationToken = line.substr(prefix.size());
    if (line == kChoose)
        request.kind = Request::Kind::Choose;
    if (line.starts_with(std::string(kCapture) + " "))
        if (auto number = categoryNumber(line.substr(kCapture.size() + 1))) {
            request.kind = Request::Kind::Capture;
            request.category = *number;
        }
    return request;
}

std::string requestLine(const Request& request) {
    if (request.kind == Request::Kind::Capture)
        return std::string(kCapture) + " " + std::to_string(request.category) + "\n";
    if (request.kind == Request::Kind::Choose)
        return std::string(kChoose) + "\n";
    std::string line(kShow);
    if (validToken(request.activationToken))
        line.append(" ").append(request.activationToken);
    return line + "\n";
}

Start start(std::string_view folder, std::chrono::milliseconds patience, const Request& request) {
    Start start;
    files::FileDescriptor lock(
        ::open(files::nativePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!lock.valid()) {
        start.refusal = formatMessage(
            Messages::tr("无法锁定临时文件夹 %s，不能确定是否已有Kestrum在运行，所以这次不启动。"),
            folder);
        return start;
    }
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
        start.listener = listenAt(lock.get(), folder, start.socketFile);
        start.lock = std::move(lock);
        return start;
    }
    // The holder may not listen yet: it takes the lock first.
    auto until = std::chrono::steady_clock::now() + patience;
    std::string line = requestLine(request);
    for (;;) {
        Asked asked = ask(lock.get(), folder, line, until);
        if (asked == Asked::Heard) {
            start.askedRunning = true;
            return start;
        }
        if (asked == Asked::NoAnswer || std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    start.refusal =
        formatMessage(Messages::tr("已经有一个Kestrum在运行（它锁定了临时文件夹 %s），但它没有回应"
                                   "（也许它被暂停了，或它的连接文件被删除了）。两个Kestrum不能共用"
                                   "同一个文件夹，所以这次不启动；请使用正在运行的那一个。"),
                      folder);
    return start;
}

bool restoreSocket(Start& start, std::string_view folder) {
    sockaddr_un address;
    struct stat info {};
    if (!start.lock.valid() || !addressOf(start.lock.get(), folder, address) ||
        (::lstat(address.sun_path, &info) == 0 && info.st_ino == start.socketFile))
        return false;
    unsigned long bound = 0;
    files::FileDescriptor listener = listenAt(start.lock.get(), folder, bound);
    if (!listener.valid())
        return false;
    start.listener = std::move(listener);
    start.socketFile = bound;
    return true;
}

files::FileDescriptor acceptStart(int listener) {
    files::FileDescriptor peer(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (peer.valid() && !sameUser(peer.get()))
        return {};
    return peer;
}

StartConnection::StartConnection(files::FileDescriptor peer) : peer_(std::move(peer)) {}

std::optional<Request> StartConnection::readRequest() {
    char buffer[128];
    for (;;) {
        if (auto end = received_.find('\n'); end != std::string::npos)
            return parseRequest(std::string_view(received_).substr(0, end));
        if (received_.size() > kLongestLine)
            return parseRequest({});
        ssize_t got = ::recv(peer_.get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return std::nullopt;
        if (got <= 0)
            return parseRequest(received_); // closed before its line end
        received_.append(buffer, static_cast<std::size_t>(got));
    }
}

void StartConnection::acknowledge() {
    ::send(peer_.get(), kHeard.data(), kHeard.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

} // namespace kestrum::instance
