#include "Zip.h"

#include "Files.h"

#include <memory>
#include <vector>

#include <zip.h>

namespace eng {
namespace {

struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

} // namespace

bool Zip::isSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
    // "C:..." would be absolute elsewhere; no content entry is named so.
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        auto end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Zip::extractAll(const std::string& zipPath, const std::string& targetDir, std::string& error) {
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(zipPath.c_str(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = zipPath + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name || !isSafeEntryName(name)) {
            error = zipPath + ": refused entry \"" + (name ? name : "?") + "\" (leaves the target folder)";
            return false;
        }
        names.emplace_back(name);
    }
    if (!Files::createDirectories(targetDir)) {
        error = "cannot create " + targetDir;
        return false;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string& name = names[std::size_t(i)];
        std::string out = Files::join(targetDir, name);
        if (name.back() == '/') {
            if (!Files::createDirectories(out)) {
                error = "cannot create " + out;
                return false;
            }
            continue;
        }
        auto slash = out.rfind('/');
        if (slash != std::string::npos && !Files::createDirectories(out.substr(0, slash))) {
            error = "cannot create the folder of " + out;
            return false;
        }
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file) {
            error = zipPath + ": " + name + ": " + zip_strerror(archive.get());
            return false;
        }
        std::string bytes;
        char buf[65536];
        zip_int64_t n;
        // The size the entry claims is not trusted: reading stops at the limit.
        while ((n = zip_fread(file.get(), buf, sizeof buf)) > 0) {
            bytes.append(buf, std::size_t(n));
            if (bytes.size() > Files::kMaxReadBytes) {
                error = zipPath + ": " + name + ": entry larger than " +
                        std::to_string(Files::kMaxReadBytes) + " bytes unpacked";
                return false;
            }
        }
        if (n < 0) {
            error = zipPath + ": " + name + ": " + zip_file_strerror(file.get());
            return false;
        }
        if (!Files::writeAtomic(out, bytes)) {
            error = "cannot write " + out;
            return false;
        }
    }
    return true;
}

} // namespace eng
