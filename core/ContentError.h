#pragma once
#include <engine/Plist.h>

#include <string>

// Bad content met by a reader: names the file, the key and what was wrong. Derives from the
// property-list reader's error so one catch at the screen's boundary serves both.
class ContentError : public eng::plist::Error {
public:
    ContentError(const std::string& file, const std::string& key, const std::string& problem)
        : eng::plist::Error(file + ": " + key + ": " + problem), file_(file), key_(key), problem_(problem) {}
    const std::string& file() const { return file_; }
    const std::string& key() const { return key_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_, key_, problem_;
};
