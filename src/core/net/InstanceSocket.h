#pragma once

#include "base/FileDescriptor.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// One running Kestrum per user and private folder. The first start holds a
// lock on the run's private (0700) folder for as long as it runs: the lock,
// not the socket, decides which start runs. The holder listens on a socket
// file in that folder; a later start finds the lock taken and asks the
// holder, through the socket, to show its editor window, or, when the holder
// cannot be reached, says why and does not run. Only the user can make files
// in that folder, so no one else can take the name first; both sides still
// check that the peer is the same user. The lock ends with the process, so a
// run that was killed holds nothing.
namespace kestrum::instance {

// The socket of the run whose private folder is `folder` (program text),
// as the system names it.
std::string socketPath(std::string_view folder);

// What a later start asks of the running one; it travels as one line: its
// editor window (a plain start), a capture into the category numbered
// `category` (1 for the first; "kestrum --capture N"), or the choice of a
// category for a capture ("kestrum --choose").
struct Request {
    std::string activationToken; // lets the editor come forward on Wayland; empty for none
    enum class Kind { Show, Capture, Choose };
    Kind kind = Kind::Show;
    int category = 0; // Capture only
};

// The highest category number a request can carry.
constexpr int kMostCategories = 9999;

// The one reader of a request line (without its line end). Whatever the
// line holds, the connection itself asks for the editor; a token that is
// not printable ASCII without spaces, or too long, is left out.
Request parseRequest(std::string_view line);
// The line a start sends, with its line end.
std::string requestLine(const Request& request);

struct Start {
    files::FileDescriptor lock;     // the folder, locked by the first start for its whole run
    files::FileDescriptor listener; // its socket, non-blocking; empty when none could be made
    unsigned long socketFile = 0;   // the inode of the socket file it is bound to
    bool askedRunning = false;      // a later start: the holder of the lock heard it
    std::string refusal;            // a later start that could not hand over: why, for the user
};

// What a start does: takes the lock and listens, or asks the instance that
// holds it, waiting up to `patience` for it to listen and answer (it may be
// starting, or stopped). A start runs as the instance only when it holds
// the lock; otherwise it either handed over or carries a refusal.
Start start(std::string_view folder, std::chrono::milliseconds patience,
            const Request& request = {});

// Listens anew when the listener's socket file is gone or another file took
// its name (someone removed it), so that later starts reach this run again;
// true when it did. Only for the start that holds the lock.
bool restoreSocket(Start& start, std::string_view folder);

// Accepts one waiting start when it came from this user; an empty
// descriptor when none waits or the peer is someone else.
files::FileDescriptor acceptStart(int listener);

// A later start's connection, read as its bytes arrive, so that a start
// that sends nothing holds nobody up.
class StartConnection {
  public:
    explicit StartConnection(files::FileDescriptor peer);
    int descriptor() const { return peer_.get(); }
    // Reads what has arrived, without waiting: the request once its line is
    // whole, the peer has closed or the line has grown too long; nullopt
    // while more may come.
    std::optional<Request> readRequest();
    // Tells the start it was heard, so that it ends.
    void acknowledge();

  private:
    files::FileDescriptor peer_;
    std::string received_;
};

} // namespace kestrum::instance
