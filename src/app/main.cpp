/*
 * Runs one Kestrum start: terminal-only options are answered first, then a desktop and folders are
 * required. The request is handed to a running instance if one holds the lock. Otherwise this run
 * takes the lock, listens for later starts and builds the drop window. Later starts' requests are
 * wired to that window, and its own request is carried out once the event loop runs. After the
 * loop ends, the socket is removed and the empty private folder with it.
 */
#include "BuildSettings.h"
#include "Desktop.h"
#include "KestrumApplication.h"
#include "Languages.h"
#include "ProgramText.h"
#include "SingleInstance.h"
#include "WindowActivation.h"
#include "base/Errors.h"
#include "net/DialUp.h"
#include "save1.h"
#include "save2.h"
#include "store/Autostart.h"
#include "store/Folders.h"
#include "store/ProgramState.h"
#include "text/Gb18030.h"

#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// The first usable candidate in the list given to chooseSettingsFolders decides the program and
// unsorted folders; the other folders come from the platform's standard places.
kestrum::Folders runFolders(const kestrum::PrivateFolder& temporary) {
    kestrum::Folders folders;
    std::string executableFolder = fromQt(QCoreApplication::applicationDirPath());
    kestrum::SettingsFolders settings = kestrum::chooseSettingsFolders(
        {executableFolder, buildsettings::installedBinFolder,
         fromQt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/kestrum")),
         fromQt(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
         fromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))});
    folders.program = settings.program;
    folders.unsorted = settings.unsorted;
    folders.data = kestrum::shippedDataFolder(executableFolder);
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // An unset XDG_CONFIG_HOME is passed as an empty string, with the home folder alongside.
    folders.autostart = kestrum::autostart::folder(configHome ? kestrum::gb(configHome) : "",
                                                   fromQt(QDir::homePath()));
    folders.temporary = temporary.path;
    folders.documents = kestrum::withSlash(
        fromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    return folders;
}

// The runtime folder, the temporary folder and the cache folder are offered with the user id. An
// unset XDG_RUNTIME_DIR is passed as empty.
kestrum::PrivateFolder privateFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return kestrum::choosePrivateTemporaryFolder(
        runtime ? kestrum::gb(runtime) : std::string(), fromQt(QDir::tempPath()),
        fromQt(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)), getuid());
}

struct CommandLine {
    std::optional<int> exitStatus; // answered on the terminal: end with this status
    kestrum::instance::Request request;
};

constexpr const char* kUsage =
    "Usage: kestrum [--capture N | --choose | --help | --version]\n"
    "Collects dragged text into categories: drag selected text onto the\n"
    "small picture and let go over a category. A second start brings the\n"
    "running Kestrum's editor window up.\n"
    "  --capture N  the running Kestrum stores the selected text (else the\n"
    "               clipboard's) in its Nth category, as a drop onto it would;\n"
    "               Kestrum starts first when it is not running\n"
    "  --choose     the running Kestrum opens its categories at the pointer\n"
    "               to choose one for that capture\n"
    "Both are for the desktop's own shortcut settings. Ctrl+Alt+1 ... 9 and\n"
    "Ctrl+Alt+0 do the same on an X11 desktop. See kestrum(1).\n";

// "--help" and "--version" are answered on the terminal, with no window;
// "--capture N" and "--choose" are requests for the running Kestrum.
CommandLine readCommandLine(int argc, char** argv) {
    using Kind = kestrum::instance::Request::Kind;
    CommandLine line;
    // Scanning ends at the first option that sets a status: "--version --help" prints only the
    // version.
    for (int i = 1; i < argc && !line.exitStatus; ++i) {
        std::string argument = argv[i];
        if (argument == "--version" || argument == "-v") {
            std::printf("kestrum %s\n", buildsettings::version);
            line.exitStatus = 0;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            line.exitStatus = 0;
        } else if (argument == "--choose") {
            line.request.kind = Kind::Choose;
        } else if (argument == "--capture") {
            char* end = nullptr;
            // With no following argument, end stays null and the check below fails.
            long number = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
            // "--capture 3x" fails on the trailing x; "--capture 0" fails the range. Both exit
            // with status 2.
            if (!end || *end || number < 1 || number > kestrum::instance::kMostCategories) {
                std::fprintf(stderr, "kestrum: --capture needs a category number from 1 to %d\n",
                             kestrum::instance::kMostCategories);
                line.exitStatus = 2;
            }
            line.request.kind = Kind::Capture;
            line.request.category = static_cast<int>(number);
            // Skips the number, so it is not read as an option.
            ++i;
        }
    }
    return line;
}

bool haveDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // A prefix test: QT_QPA_PLATFORM set to anything not starting with xcb or wayland, such as
    // offscreen, counts as a display; otherwise DISPLAY or WAYLAND_DISPLAY must be set.
    return (platform && std::string(platform).rfind("xcb", 0) != 0 &&
            std::string(platform).rfind("wayland", 0) != 0) ||
           std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    CommandLine commandLine = readCommandLine(argc, argv);
    // Returns before any Qt object exists, so help and version need no desktop.
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    if (!haveDisplay()) {
        std::fputs("Kestrum needs a desktop: no DISPLAY or WAYLAND_DISPLAY is set.\n", stderr);
        return 1;
    }
    KestrumApplication::choosePlatform();
    QtDesktop desktop;
    KestrumApplication app(argc, argv, desktop);
    kestrum::ProgramState state;
    state.language = systemInterfaceLanguage();
    installTranslations(app, state.language);
    kestrum::PrivateFolder temporary;
    // A private or settings folder that cannot be chosen is shown to the user and ends the run
    // with status 1.
    try {
        temporary = privateFolder();
        state.folders = runFolders(temporary);
    } catch (const std::exception& failure) {
        showFailure(desktop, failure);
        return 1;
    }
    state.pendingNotice = temporary.notice;
    SingleInstance instance(temporary.path);
    // The running instance took the request; this start ends with success.
    if (instance.askRunningInstance(commandLine.request))
        return 0;
    if (!instance.refusal().empty()) { // another run holds the folder: never a second one in it
        std::fprintf(stderr, "%s\n", kestrum::gb18030::toUtf8(instance.refusal()).c_str());
        showFailure(desktop, kestrum::KestrumError(instance.refusal()));
        return 1;
    }
    // Its result is not checked: a run that cannot listen still runs, but later starts cannot
    // reach it.
    instance.listen();
    TForm1 dropWindow(state, desktop);
    std::string counterHost = buildsettings::counterHost;
    dropWindow.setConnectionStatusSource(
        std::make_unique<kestrum::InterfaceDialUpQuery>(),
        counterHost.empty() ? std::string()
                            : "http://" + counterHost + "/JSCounter.asp?ID=25&FMT=C&L=6&Refer=");
    guarded(desktop, [&] { dropWindow.FormCreate(); });
    dropWindow.startUp();
    QObject::connect(&dropWindow, &TForm1::exitFinished, &app, &QApplication::quit);
    QObject::connect(&dropWindow, &TForm1::closedWithoutExit, &app, &QApplication::quit);
    auto showEditor = [&](const QString& activationToken) {
        TForm2& editor = dropWindow.editor(); // built first: that sets whether it is closed
        if (state.editorClosed)
            dropWindow.mshowClick();
        bringForward(editor, activationToken);
    };
    QObject::connect(&instance, &SingleInstance::anotherStartAsked, &dropWindow, showEditor);
    QObject::connect(&instance, &SingleInstance::captureAsked, &dropWindow, &TForm1::captureInto);
    QObject::connect(&instance, &SingleInstance::chooseAsked, &dropWindow, &TForm1::chooseCategory);
    // A request that found no Kestrum running is this run's, once it is up.
    QTimer::singleShot(0, &dropWindow, [&] {
        using Kind = kestrum::instance::Request::Kind;
        if (commandLine.request.kind == Kind::Capture)
            dropWindow.captureInto(commandLine.request.category - 1);
        else if (commandLine.request.kind == Kind::Choose)
            dropWindow.chooseCategory();
    });
    int status = app.exec();
    // The socket file goes first; rmdir removes only an empty folder, so a run leaving files there
    // keeps it.
    instance.stop();
    // An orderly exit leaves nothing of the run in the temporary folder.
    ::rmdir(kestrum::gb18030::toUtf8(state.folders.temporary).c_str());
    return status;
}
