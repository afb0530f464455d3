#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Addresses of the read-only unit content, each built exactly as its reader expects (the URL prefixes
// differ from entry to entry), and the small text helpers the menus share.
namespace eng {
class Texture;
}

namespace unit {

std::string twoDigits(int n);  // 7 -> "07", 100 -> "100"
std::string fourDigits(int n); // 7 -> "0007"

// SA: the read-only content folder.
std::string contentRoot();
// SA + "/unidad" + U + "/" + folder + "/"
std::string unitFolder(int unit, std::string_view folder);

std::string indexPath(int unit);                            // plain path of infoFicha.plist
std::string frontUrl(int unit, int page);                   // "file:" + ... + NN.jpg
std::string backPath(int unit, int page);                   // plain path of NN_2.jpg
std::string backUrl(int unit, int page);                    // "file:" + ... + NN_2.jpg
std::string infoUrl(int unit, int page);                    // "file://" + ... + NN_info.jpg
std::string thumbnailUrl(int unit, int page);               // "file://" + ... + NN_min.jpg
std::string fichasFileUrl(int unit, std::string_view name); // "file:///" + ... + name

// Every blank as "%20" (the logged form of document and sound addresses).
std::string blanksEncoded(std::string_view url);
// The address handed to the document viewer: "file://" + the local path with every byte outside the
// unreserved set and "/" percent-encoded; nullopt when the address names no local file.
std::optional<std::string> viewerAddress(const std::string& url);

// A single file name from content: no folder parts, no "..", drive or scheme prefix, no control
// characters.
bool isBareName(std::string_view name);

// A picture by URL. A failed load writes "URL ERROR*********" and the error, bytes that are no picture
// "imagen vacia", to the debug log; both give nullptr. Local addresses load within the call.
std::shared_ptr<eng::Texture> loadPicture(const std::string& url);

// A whole decimal number, blanks around allowed; nullopt otherwise.
std::optional<int> parseInt(std::string_view text);

} // namespace unit
