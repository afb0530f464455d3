/*
 * Holds the app's folder paths and does its file work: whole-file reads with a size limit, atomic
 * writes, sorted listings and checks on names. The folder paths are process-wide state that the
 * setters replace; the data folder is worked out from the environment at first use if none was
 * set. Failures come back as an empty optional, an empty list or false. Writes go through a
 * temporary file beside the target, and removeStaleTemporaries knows leftovers by the ending that
 * writeAtomic gives them.
 */
#include "Files.h"
#include "Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

struct Dirs {
    std::string content;
    std::optional<std::string> data;
    std::string assets;
};

// Built at the first call, so other static initialisers can already use it. The getters return
// references into this object, so a later setter changes the text seen through a kept reference.
Dirs& dirs() {
    static Dirs d;
    return d;
}

// A variable that is set but empty counts as unset. With only HOME=/home/u the result is
// "/home/u/.local/share/pupitre"; with none of the three it is a folder relative to the working
// directory.
std::string defaultDataDir() {
    if (const char* env = std::getenv("PUPITRE_DATA"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::join(xdg, "pupitre");
    if (const char* home = std::getenv("HOME"); home && *home)
        return Files::join(Files::join(home, ".local/share"), "pupitre");
    return "pupitre-data";
}

// FNM_PERIOD makes a leading dot need a dot in the pattern, so "*" leaves hidden names out. stat
// follows links: a link to a file lists as a file, and one that leads nowhere is skipped.
std::vector<std::string> list(const std::string& dir, const std::string& pattern, bool wantDirs) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) != 0) continue;
        struct stat st;
        if (stat(Files::join(dir, name).c_str(), &st) != 0) continue;
        if (wantDirs ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) names.push_back(std::move(name));
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// write may take only part of the bytes, so the loop moves on by what was taken. A call
// interrupted by a signal is retried; another error gives up, perhaps with part of the data
// written.
bool writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

} // namespace

void Files::setContentDir(std::string dir) {
    dirs().content = std::move(dir);
}
const std::string& Files::contentDir() {
    return dirs().content;
}

void Files::setDataDir(std::string dir) {
    dirs().data = std::move(dir);
}
const std::string& Files::dataDir() {
    auto& d = dirs();
    // The default is stored once, so later changes to the environment have no effect. An empty
    // string given to setDataDir counts as set.
    if (!d.data) d.data = defaultDataDir();
    return *d.data;
}

void Files::setAssetsDir(std::string dir) {
    dirs().assets = std::move(dir);
}
const std::string& Files::assetsDir() {
    return dirs().assets;
}

bool Files::exists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool Files::isDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::createDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories also returns false for a folder that was already there, so the answer
    // comes from looking at the path afterwards.
    return isDirectory(path);
}

namespace {
// A whole regular file into a string or a byte vector, read straight into it.
template <class Buffer> std::optional<Buffer> readWhole(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // Regular files only: a link to a device or a pipe would never end.
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (std::uint64_t(st.st_size) > Files::kMaxReadBytes) {
        Log::warning("File too large to read (" + std::to_string(st.st_size) + " bytes, at most " +
                     std::to_string(Files::kMaxReadBytes) + "): " + path);
        return std::nullopt;
    }
    // O_NONBLOCK keeps open from waiting for a writer if the path has become a pipe since the
    // check above; the fstat below then turns it away.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // One read of the whole file as its size says; a small read after it tells whether the file has grown
    // since, and a file that grows is read up to the limit.
    Buffer data(std::size_t(st.st_size), 0);
    std::size_t have = 0;
    bool ok = true;
    char probe[4096];
    // For a 10-byte file the first read brings 10, then the probe reads 0 and the loop ends; 5
    // bytes added meanwhile would be appended from the probe. With <=, a file of exactly
    // kMaxReadBytes still gets the probe that shows whether it has grown.
    while (have <= Files::kMaxReadBytes) {
        bool full = have == data.size();
        ssize_t n =
            full ? ::read(fd, probe, sizeof probe) : ::read(fd, data.data() + have, data.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (full) data.insert(data.end(), probe, probe + n);
        have += std::size_t(n);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    if (have > Files::kMaxReadBytes) {
        Log::warning("File too large to read (more than " + std::to_string(Files::kMaxReadBytes) +
                     " bytes): " + path);
        return std::nullopt;
    }
    // Cuts off the zero bytes left over when the file turned out shorter than its size said.
    data.resize(have);
    return data;
}
} // namespace

std::optional<std::string> Files::readText(const std::string& path) {
    return readWhole<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(const std::string& path) {
    return readWhole<std::vector<std::uint8_t>>(path);
}

bool Files::writeAtomic(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') return false;
    auto slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // Same folder means same file system, which rename needs. mkstemp replaces the X's in place,
    // so tmp then names the real file.
    std::string tmp = path + ".tmp-XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) return false;

    // Keep the mode of the file being replaced; a new file gets the usual rw-r--r--.
    struct stat st;
    mode_t mode = stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    // mkstemp creates the file for its owner alone, hence the fchmod. Syncing before the rename
    // keeps the new name from pointing to unwritten contents after a crash.
    bool ok = fchmod(fd, mode) == 0 && writeAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
        // The result is not checked: the new file is already in place.
        fsync(dfd);
        close(dfd);
    }
    return true;
}

bool Files::writeAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return writeAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace {

// Absolute, with "." and ".." resolved and "/" doubled nowhere; lexical only.
std::string plainAbsolute(std::string_view path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(path), ec);
    std::string out = (ec ? std::filesystem::path(path) : p).lexically_normal().generic_string();
    std::string single;
    for (char c : out)
        if (c != '/' || single.empty() || single.back() != '/') single += c;
    if (single.size() > 1 && single.back() == '/') single.pop_back();
    return single;
}

} // namespace

std::string Files::shown(std::string_view path) {
    std::string_view p = path;
    if (p.substr(0, 5) == "file:") p.remove_prefix(5);
    if (p.empty()) return std::string(path);
    std::string full = plainAbsolute(p);
    // The content folder is tried first. The slash added to the base keeps "/app/content2/a" from
    // counting as inside "/app/content"; "/app/content/x/a.png" is shown as "x/a.png".
    for (const std::string* base : {&contentDir(), &dataDir()}) {
        if (base->empty()) continue;
        std::string b = plainAbsolute(*base) + "/";
        if (full.size() > b.size() && full.compare(0, b.size(), b) == 0) return full.substr(b.size());
    }
    return std::string(path);
}

// Covers subfolders too. Must not run while a writeAtomic under dir is in progress, since its live
// temporary has the same kind of name.
int Files::removeStaleTemporaries(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    // mkstemp's six letters and digits after ".tmp-"
    auto isTemporary = [](const std::string& name) {
        // For "a.json.tmp-Ab12Cd", at is 6 and the length is 17: 6, plus 5 for ".tmp-", plus 6. A
        // name that starts with ".tmp-" has no target name before it and is kept.
        auto at = name.rfind(".tmp-");
        if (at == std::string::npos || at == 0 || name.size() != at + 11) return false;
        return std::all_of(name.begin() + std::ptrdiff_t(at + 5), name.end(),
                           [](unsigned char c) { return std::isalnum(c) != 0; });
    };
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec) || !isTemporary(it->path().filename().string()))
            continue;
        // Kept apart from ec, so a file that cannot be removed does not end the walk.
        std::error_code rm;
        if (fs::remove(it->path(), rm)) {
            ++removed;
            Log::info("Removed an interrupted write: " + shown(it->path().string()));
        }
    }
    return removed;
}

std::vector<std::string> Files::listFiles(const std::string& dir, const std::string& pattern) {
    return list(dir, pattern, false);
}

std::vector<std::string> Files::listDirs(const std::string& dir, const std::string& pattern) {
    return list(dir, pattern, true);
}

// Leading slashes of b are dropped when a is not empty, so "x/" and "/y" give "x/y". An empty b
// leaves a closing slash: "x" gives "x/".
std::string Files::join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    std::string out(a);
    if (out.back() != '/') out += '/';
    while (!b.empty() && b.front() == '/')
        b.remove_prefix(1);
    out += b;
    return out;
}

bool Files::isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    // The length is given because the NUL would otherwise end the text early and not be searched
    // for.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // A scheme: letters (then letters, digits, "+", "-", ".") followed by ":".
    auto colon = name.find(':');
    // "file:a" and "C:x" are refused, while "12:30" passes because a scheme must start with a
    // letter.
    if (colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        auto scheme = name.substr(0, colon);
        if (std::all_of(scheme.begin(), scheme.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
            }))
            return false;
    }
    return true;
}

} // namespace eng
