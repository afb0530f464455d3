/*
 * Unpacks a zip archive through libzip, whose functions are bound at run time instead of being
 * linked. extractAll goes over the entries twice: the first pass checks and collects the names,
 * the second creates folders and writes files, so a bad name stops the work while the disk is
 * still untouched. The closers release libzip's handles on every return path. A failure in the
 * second pass leaves the files already written in place.
 */
#include "Zip.h"

#include "Files.h"
#include "Library.h"

#include <memory>
#include <vector>

#include <zip.h>

// The build names the file of the library it compiled against.
#ifndef PUPITRE_LIBZIP_FILE
#define PUPITRE_LIBZIP_FILE "libzip.so.4"
#endif

namespace eng {
namespace {

// libzip's functions, from the library opened when an archive is first unpacked; nullptr without it.
struct ZipApi {
    // decltype takes the types from zip.h without using the functions, so the pointers match the
    // header's signatures and create no link dependency.
    decltype(&zip_open) open;
    decltype(&zip_discard) discard;
    decltype(&zip_error_init_with_code) errorInitWithCode;
    decltype(&zip_error_strerror) errorStrerror;
    decltype(&zip_error_fini) errorFini;
    decltype(&zip_get_num_entries) getNumEntries;
    decltype(&zip_get_name) getName;
    decltype(&zip_fopen_index) fopenIndex;
    decltype(&zip_fread) fread;
    decltype(&zip_fclose) fclose;
    decltype(&zip_strerror) strerror;
    decltype(&zip_file_strerror) fileStrerror;
};

// The binds are chained with &&, so a single missing function makes the whole table fail; callers
// need to test the pointer once, not each member.
const ZipApi* libzip() {
    return Library::functions<ZipApi>(PUPITRE_LIBZIP_FILE, "libzip", [](Library& lib, ZipApi& a) {
        return lib.bind(a.open, "zip_open") && lib.bind(a.discard, "zip_discard") &&
               lib.bind(a.errorInitWithCode, "zip_error_init_with_code") &&
               lib.bind(a.errorStrerror, "zip_error_strerror") && lib.bind(a.errorFini, "zip_error_fini") &&
               lib.bind(a.getNumEntries, "zip_get_num_entries") && lib.bind(a.getName, "zip_get_name") &&
               lib.bind(a.fopenIndex, "zip_fopen_index") && lib.bind(a.fread, "zip_fread") &&
               lib.bind(a.fclose, "zip_fclose") && lib.bind(a.strerror, "zip_strerror") &&
               lib.bind(a.fileStrerror, "zip_file_strerror");
    });
}

struct ArchiveCloser {
    // libzip() needs no null test here: an archive can only have been opened through a table that
    // loaded, and unique_ptr does not call its deleter for nullptr. Discard closes the archive
    // without writing to it.
    void operator()(zip_t* z) const { libzip()->discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { libzip()->fclose(f); }
};

} // namespace

bool Zip::isSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // The length 2 is needed: built from the bare literal, the view would end at the NUL and
    // search for the backslash alone.
    if (name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
    // "C:..." would be absolute elsewhere; no content entry is named so.
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    // Compares whole parts between slashes, so "a/../b" is refused but "a..b" and "..." pass. With
    // "<=" a name ending in "/" gets one last empty part, which is harmless, and then start passes
    // the size and the loop ends.
    while (start <= name.size()) {
        auto end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Zip::extractAll(const std::string& zipPath, const std::string& targetDir, std::string& error) {
    const ZipApi* z = libzip();
    if (!z) {
        error = zipPath + ": no zip reader (libzip cannot be loaded)";
        return false;
    }
    // A failed open returns no archive to ask for a message, so libzip leaves a code here and the
    // text is built from it.
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(z->open(zipPath.c_str(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t ze;
        z->errorInitWithCode(&ze, code);
        // The message is copied into error before errorFini, which may free the text.
        error = zipPath + ": " + z->errorStrerror(&ze);
        z->errorFini(&ze);
        return false;
    }
    const zip_int64_t count = z->getNumEntries(archive.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        // ZIP_FL_ENC_GUESS lets libzip guess how the name was encoded and return it as UTF-8.
        const char* name = z->getName(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name || !isSafeEntryName(name)) {
            error = zipPath + ": refused entry \"" + (name ? name : "?") + "\" (leaves the target folder)";
            return false;
        }
        // names[i] stays paired with entry i, so the second pass uses exactly the strings that
        // were checked.
        names.emplace_back(name);
    }
    if (!Files::createDirectories(targetDir)) {
        error = "cannot create " + targetDir;
        return false;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string& name = names[std::size_t(i)];
        std::string out = Files::join(targetDir, name);
        // back() is valid because isSafeEntryName refused empty names. A trailing slash marks a
        // folder entry, which has no data to read.
        if (name.back() == '/') {
            if (!Files::createDirectories(out)) {
                error = "cannot create " + out;
                return false;
            }
            continue;
        }
        // An archive need not list a folder before its files, or at all: for "img/a.png" this
        // creates "img" under targetDir.
        auto slash = out.rfind('/');
        if (slash != std::string::npos && !Files::createDirectories(out.substr(0, slash))) {
            error = "cannot create the folder of " + out;
            return false;
        }
        // Declared inside the loop, so each entry is closed before the next one opens and before
        // the archive itself is discarded.
        std::unique_ptr<zip_file_t, FileCloser> file(z->fopenIndex(archive.get(), zip_uint64_t(i), 0));
        if (!file) {
            error = zipPath + ": " + name + ": " + z->strerror(archive.get());
            return false;
        }
        std::string bytes;
        char buf[65536];
        zip_int64_t n;
        // The size the entry claims is not trusted: reading stops at the limit.
        while ((n = z->fread(file.get(), buf, sizeof buf)) > 0) {
            bytes.append(buf, std::size_t(n));
            // Tested after each append, so bytes can pass the limit by at most one buffer, 65536
            // bytes, before the loop stops. An entry of exactly the limit is accepted.
            if (bytes.size() > Files::kMaxReadBytes) {
                error = zipPath + ": " + name + ": entry larger than " +
                        std::to_string(Files::kMaxReadBytes) + " bytes unpacked";
                return false;
            }
        }
        // The loop ends on 0 at the end of the entry and on a negative value for an error; without
        // this test a half-read entry would be written as if complete.
        if (n < 0) {
            error = zipPath + ": " + name + ": " + z->fileStrerror(file.get());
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
