#pragma once
#include <engine/DrawnPicture.h>
#include <engine/Plist.h>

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

// Every "%" as "%25" and every blank as "%20" (document and sound addresses), so that the loader's
// decoding gives back the name as it stands.
std::string blanksEncoded(std::string_view url);
// The address handed to the document viewer: "file://" + the local path with every byte outside the
// unreserved set and "/" percent-encoded; nullopt when the address names no local file.
std::optional<std::string> viewerAddress(const std::string& url);

// A single file name from content: no folder parts, no "..", drive or scheme prefix, no control
// characters.
bool isBareName(std::string_view name);

// A picture by URL. A failed load writes "URL ERROR*********" and the error, bytes that are no picture
// "imagen vacia" and the file, as warnings; both give nullptr. Local addresses load within the call.
std::shared_ptr<eng::Texture> loadPicture(const std::string& url);
// The same, decoded at the size it is drawn (eng::decodeForDrawing).
eng::DrawnPicture loadPictureForDrawing(const std::string& url, float scale = 1, eng::Vec2 box = {});

// Most pages a unit's worksheet index may list: a thumbnail and a page each.
inline constexpr int kMaxPages = 500;

// The unit's page index and its "NumeroFichas", 0 when the index cannot be read or the count is missing,
// not a whole number or outside 0 to kMaxPages (each logged with the file and the key).
struct WorksheetIndex {
    std::optional<eng::plist::Dict> plist;
    int pages = 0;
};
WorksheetIndex readWorksheetIndex(int unit);

// A count of a content list: an integer from 0 to max. Throws ContentError naming the file and the key.
int readCount(const eng::plist::Value& v, int max);

// A whole decimal number, blanks around allowed; nullopt otherwise.
std::optional<int> parseInt(std::string_view text);

} // namespace unit
