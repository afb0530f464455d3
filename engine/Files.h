#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The app's folders and plain file operations. Paths are UTF-8 strings with "/" separators.
class Files {
public:
    // Read-only content (notebooks to copy, card resources, sounds, videos).
    static void setContentDir(std::string dir);
    static const std::string& contentDir();
    // Writable data folder. Default: $PUPITRE_DATA, else $XDG_DATA_HOME/pupitre, else
    // ~/.local/share/pupitre. Not created here: see createDirectories.
    static void setDataDir(std::string dir);
    static const std::string& dataDir();
    // Packaged assets (what "jar:file://…!/assets/" addresses); set by the app.
    static void setAssetsDir(std::string dir);
    static const std::string& assetsDir();

    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    static bool createDirectories(const std::string& path);
    // Content files larger than this are refused (logged); no author file comes near it.
    static constexpr std::uint64_t kMaxReadBytes = 64u << 20;
    // Whole regular files only (not folders, devices or pipes), at most kMaxReadBytes.
    static std::optional<std::string> readText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path);

    // Writes a temporary file in the same folder, syncs it and renames it over path, so a reader
    // sees either the old file or the whole new one. The temporary file never stays behind.
    static bool writeAtomic(const std::string& path, std::string_view bytes);
    static bool writeAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);

    // Names (not paths) of the entries of dir matching a glob pattern ("*.plist"), sorted by byte
    // order; an unreadable dir gives an empty list.
    static std::vector<std::string> listFiles(const std::string& dir, const std::string& pattern = "*");
    static std::vector<std::string> listDirs(const std::string& dir, const std::string& pattern = "*");

    // A path or "file:" address as logs name it: relative to the content or the data folder when it lies
    // in one, else as given.
    static std::string shown(std::string_view path);

    // Removes the temporary files ("NAME.tmp-XXXXXX") that a writeAtomic cut short by a kill left under
    // dir; returns how many went.
    static int removeStaleTemporaries(const std::string& dir);

    // a + "/" + b without doubling the separator; an empty a gives b.
    static std::string join(std::string_view a, std::string_view b);

    // True for a single file or folder name that is safe to join to a folder: not empty, no "/",
    // "\\", "..", NUL, and no scheme prefix ("file:", "http:"). Content names reach paths only through it.
    static bool isPlainFileName(std::string_view name);
};

} // namespace eng
