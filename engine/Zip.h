#pragma once
#include <string>
#include <string_view>

namespace eng {

class Zip {
public:
    // Unpacks every entry of the archive below targetDir (created when missing). The archive is
    // refused as a whole, before anything is written, when an entry's path would leave targetDir:
    // absolute, a ".." part, a backslash or a NUL. An entry that unpacks to more than
    // Files::kMaxReadBytes ends the unpacking. On failure returns false and sets error.
    static bool extractAll(const std::string& zipPath, const std::string& targetDir, std::string& error);

    static bool isSafeEntryName(std::string_view name);
};

} // namespace eng
