/*
 * Launches desktop helper programs as child processes and holds the single platform object that
 * callers reach through get(). Opening a document hands its path to xdg-open and returns at once,
 * a background thread collecting the exit status. Picking a file instead blocks the caller until
 * zenity exits, its output coming back through a pipe.
 */
#include "Platform.h"

#include "Log.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace eng {
namespace {

std::unique_ptr<Platform>& instance() {
    static std::unique_ptr<Platform> p;
    return p;
}

// The pointers borrow from `args`, which must outlive the result unchanged; posix_spawnp needs the
// closing null.
std::vector<char*> argvOf(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

} // namespace

void Platform::set(std::unique_ptr<Platform> platform) {
    instance() = std::move(platform);
}

Platform& Platform::get() {
    auto& p = instance();
    // Also runs after set(nullptr), so the reference is never to nothing; a later set() destroys
    // the object it refers to.
    if (!p) p = std::make_unique<DesktopPlatform>();
    return *p;
}

bool DesktopPlatform::spawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    auto argv = argvOf(args);
    pid_t pid = 0;
    // The error comes back as the return value, not in errno.
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::warning("Cannot start " + args[0] + ": " + std::strerror(rc));
        return false;
    }
    // Without a wait the finished child would stay a zombie; pid is copied because this function
    // returns first.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool DesktopPlatform::openDocument(const std::string& path) {
    if (path.empty()) return false;
    // xdg-open would read a leading "-" as an option.
    std::string arg = path.front() == '-' ? "./" + path : path;
    return spawnDetached({"xdg-open", arg});
}

void DesktopPlatform::quit() {
    if (onQuit) {
        onQuit();
        return;
    }
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

std::optional<std::string> DesktopPlatform::pickFile(const std::string& filter) {
    // zenity prints the chosen path on stdout; it is optional on the desktop.
    int fds[2];
    // Close-on-exec keeps both ends out of spawned programs; the copy dup2 makes on stdout stays
    // open.
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> args = {"zenity", "--file-selection"};
    if (!filter.empty()) args.push_back("--file-filter=" + filter);
    auto argv = argvOf(args);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this write end is open, the read loop would never see end of file.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        Log::warning(std::string("No file picker: ") + std::strerror(rc));
        return std::nullopt;
    }
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.append(buf, std::size_t(n));
    }
    close(fds[0]);
    int status = 0;
    // Reaped only after the pipe is drained, so a child blocked on a full pipe cannot deadlock
    // with us.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    // "/a/b.png\n" becomes "/a/b.png".
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    if (out.empty()) return std::nullopt;
    return out;
}

} // namespace eng
