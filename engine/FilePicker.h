#pragma once
#include "Engine.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct FilePickRequest {
    std::string startFolder;
    std::string title;
    std::string confirmLabel;
    std::string filterName;            // "Imágenes"
    std::vector<std::string> patterns; // "*.png"
};

// The chosen file's path, or nothing when the dialog was cancelled.
using FilePickDone = std::function<void(std::optional<std::string>)>;

// A file-picker dialog that answers later, without holding up the frame loop.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // A dialog already open is cancelled first.
    virtual void open(const FilePickRequest& request, FilePickDone done) = 0;
    // Called once a frame; hands the answer over when it has come.
    virtual void poll() = 0;
    virtual bool isOpen() const = 0;
};

// Runs "zenity --file-selection" as a child process with an argument vector (no shell) and reads its answer.
class ZenityFilePicker : public FilePicker {
public:
    ~ZenityFilePicker() override;
    void open(const FilePickRequest& request, FilePickDone done) override;
    void poll() override;
    bool isOpen() const override { return pid_ > 0; }
    // The argument vector for a request (program name first).
    static std::vector<std::string> arguments(const FilePickRequest& request);

private:
    void finish(std::optional<std::string> answer);
    int pid_ = -1;
    int fd_ = -1;
    std::string out_;
    FilePickDone done_;
};

// Answers from a queue (tests and scenarios): each dialog takes the next answer on the next poll; with none
// queued it stays open until one is queued.
class ScriptedFilePicker : public FilePicker {
public:
    void open(const FilePickRequest& request, FilePickDone done) override;
    void poll() override;
    bool isOpen() const override { return bool(done_); }
    void answer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
    const std::vector<FilePickRequest>& requests() const { return requests_; }

private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<FilePickRequest> requests_;
    FilePickDone done_;
};

// Keeps the app's file picker and polls it once a frame.
class FilePickerSystem : public System {
public:
    explicit FilePickerSystem(std::unique_ptr<FilePicker> picker) : picker_(std::move(picker)) {}
    void afterUpdate(Engine&) override;
    FilePicker& picker() { return *picker_; }
    void setPicker(std::unique_ptr<FilePicker> p) { picker_ = std::move(p); }
    // The engine's picker system (the setup adds zenity with a window, the scripted one headless); an
    // engine without one gets the scripted one.
    static FilePickerSystem& of(Engine& e);

private:
    std::unique_ptr<FilePicker> picker_;
};

} // namespace eng
