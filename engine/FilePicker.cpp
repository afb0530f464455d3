/*
 * Runs a file dialog as a separate zenity process and hands the chosen path to a callback without
 * stopping the frame loop. Opening spawns the process with its output tied to a pipe; polling,
 * driven once per frame after the update, collects that output and answers once the process is
 * gone. Cancelling, failing to start or being replaced by a newer request answers with nullopt. A
 * scripted picker follows the same callback contract with queued answers instead of a process.
 */
#include "FilePicker.h"

#include "Log.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace eng {

std::vector<std::string> ZenityFilePicker::arguments(const FilePickRequest& r) {
    std::vector<std::string> a = {"zenity", "--file-selection", "--title=" + r.title};
    if (!r.confirmLabel.empty()) a.push_back("--ok-label=" + r.confirmLabel);
    if (!r.startFolder.empty()) {
        std::string f = r.startFolder;
        // The trailing slash makes zenity open inside the folder: "/home/a" becomes "/home/a/",
        // while without it "a" would be the preselected entry.
        if (f.back() != '/') f += '/';
        a.push_back("--filename=" + f);
    }
    if (!r.patterns.empty()) {
        // Name "Images" with patterns "*.png" and "*.jpg" gives "Images | *.png *.jpg".
        std::string filter = (r.filterName.empty() ? std::string("Archivos") : r.filterName) + " |";
        for (auto& p : r.patterns)
            filter += " " + p;
        a.push_back("--file-filter=" + filter);
    }
    return a;
}

ZenityFilePicker::~ZenityFilePicker() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
}

void ZenityFilePicker::open(const FilePickRequest& request, FilePickDone done) {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        finish(std::nullopt);
    }
    done_ = std::move(done);
    out_.clear();
    int pipefd[2];
    if (pipe(pipefd) != 0) {
        Log::error("File picker: no pipe");
        finish(std::nullopt);
        return;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&fa, pipefd[0]);
    posix_spawn_file_actions_addclose(&fa, pipefd[1]);
    auto args = arguments(request);
    // These pointers refer into args, which must stay alive and unchanged until the spawn call
    // returns.
    std::vector<char*> argv;
    for (auto& s : args)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, "zenity", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(pipefd[1]);
    if (rc != 0) {
        close(pipefd[0]);
        Log::error("File picker: zenity does not start (" + std::to_string(rc) + ")");
        finish(std::nullopt);
        return;
    }
    pid_ = pid;
    fd_ = pipefd[0];
    // Without O_NONBLOCK, the read in poll() would stall the frame until the user answers.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

void ZenityFilePicker::poll() {
    if (pid_ <= 0) return;
    char buf[4096];
    // Draining while the dialog still runs keeps a full pipe from blocking it.
    for (;;) {
        ssize_t n = read(fd_, buf, sizeof buf);
        if (n > 0) {
            out_.append(buf, size_t(n));
            continue;
        }
        break;
    }
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return;
    // Gone: read what is left, then answer.
    for (;;) {
        ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) break;
        out_.append(buf, size_t(n));
    }
    close(fd_);
    fd_ = -1;
    pid_ = -1;
    while (!out_.empty() && (out_.back() == '\n' || out_.back() == '\r'))
        out_.pop_back();
    // A non-zero exit, death by signal, failed waitpid or empty output counts as no choice.
    bool ok = r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !out_.empty();
    finish(ok ? std::optional<std::string>(out_) : std::nullopt);
}

void ZenityFilePicker::finish(std::optional<std::string> answer) {
    // Clearing done_ before the call lets the callback open another dialog without its new
    // callback being wiped.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(std::move(answer));
}

void ScriptedFilePicker::open(const FilePickRequest& request, FilePickDone done) {
    if (done_) {
        auto d = std::move(done_);
        done_ = nullptr;
        d(std::nullopt);
    }
    requests_.push_back(request);
    done_ = std::move(done);
}

void ScriptedFilePicker::poll() {
    // An answer waits in the queue until a request is open, and each poll uses up at most one.
    if (!done_ || answers_.empty()) return;
    auto a = std::move(answers_.front());
    answers_.pop_front();
    auto d = std::move(done_);
    done_ = nullptr;
    d(std::move(a));
}

void FilePickerSystem::afterUpdate(Engine&) {
    if (picker_) picker_->poll();
}

FilePickerSystem& FilePickerSystem::of(Engine& e) {
    if (auto* s = e.system<FilePickerSystem>()) return *s;
    // Engines made without the setup (tests) get the scripted one.
    return *e.addSystem(std::make_unique<FilePickerSystem>(std::make_unique<ScriptedFilePicker>()));
}

} // namespace eng
