#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture;
class AudioClip;

// One request of the URL loader. Local requests finish inside fetch(); a failed one is still done,
// with error set and empty results, so a loop polling `done` always ends.
class UrlRequest {
public:
    std::string url; // as the caller built it
    bool done = false;
    std::string error; // empty when the request succeeded

    const std::string& text() const;
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Decoded on first call; nullptr after a failed request or when the bytes are no picture or sound.
    std::shared_ptr<Texture> texture() const;
    std::shared_ptr<AudioClip> audioClip() const;

private:
    friend std::shared_ptr<UrlRequest> load(const std::string& url);
    std::vector<std::uint8_t> bytes_;
    mutable std::optional<std::string> text_;
    mutable bool textureTried_ = false, clipTried_ = false;
    mutable std::shared_ptr<Texture> texture_;
    mutable std::shared_ptr<AudioClip> clip_;
};

// The local path a URL addresses: "file:", "file://", "file:///" and bare paths, with percent escapes
// decoded; "jar:file://…!/assets/NAME" maps to Files::assetsDir() + "/" + NAME. On failure returns
// nullopt and sets *error when given.
std::optional<std::string> urlToPath(const std::string& url, std::string* error = nullptr);

// "%2e" and the like decoded as the loader decodes them; a "%" not followed by two hex digits stays.
std::string percentDecode(std::string_view s);

// Starts a request. Local requests are done when it returns; callers that need the result now use load.
std::shared_ptr<UrlRequest> fetch(const std::string& url);
// Runs a request to its end and returns it: done, with its result or its error.
std::shared_ptr<UrlRequest> load(const std::string& url);

} // namespace eng
