#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Services of the desktop around the app. Tests replace the instance with a recorder.
class Platform {
public:
    virtual ~Platform() = default;

    // Opens a document or video (a path or "file://" URL) with the desktop's viewer; false when the
    // viewer could not be started.
    virtual bool openDocument(const std::string& path) = 0;
    virtual void quit() = 0;
    // A file-picker dialog; filter is a glob such as "*.png". nullopt when cancelled or unavailable.
    virtual std::optional<std::string> pickFile(const std::string& filter) = 0;
    virtual bool isAndroid() const { return false; }

    static void set(std::unique_ptr<Platform> platform);
    // The instance set last; a DesktopPlatform until one is set.
    static Platform& get();
};

class DesktopPlatform : public Platform {
public:
    // What quit() calls; the app's loop sets it. Without one, quit() posts SDL's quit event.
    std::function<void()> onQuit;

    bool openDocument(const std::string& path) override;
    void quit() override;
    std::optional<std::string> pickFile(const std::string& filter) override;

    // Starts a program found on PATH with these arguments (argv[0] included), without a shell,
    // and reaps it in the background. Returns false when it could not be started.
    static bool spawnDetached(const std::vector<std::string>& argv);
};

} // namespace eng
