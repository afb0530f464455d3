/*
 * Turns an atlas name into the paths of an image file and a data text, loads both and builds a
 * sprite atlas from them. The card and area entry points only choose the folder and share one
 * loader, which answers a failed load or malformed data with a log line and an empty atlas. A
 * separate route fetches a single picture of a card's atlas and repeats the same path rules, so a
 * change to the naming has to be made in both places.
 */
#include "CardAtlas.h"

#include "UtilitiesViewers.h"

#include <engine/Atlas.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Url.h>

std::shared_ptr<eng::SpriteAtlas>
UtilitiesViewers::getAtlasFromPersistentPathFichas(const std::string& name) {
    return getAtlasFromPersistentPath(eng::Files::contentDir() + "/Resources", name);
}

std::shared_ptr<eng::SpriteAtlas> UtilitiesViewers::getAtlasFromPersistentPathAreas(const std::string& name) {
    return getAtlasFromPersistentPath(eng::Files::contentDir() + "/atlas", name);
}

std::shared_ptr<eng::SpriteAtlas> UtilitiesViewers::getAtlasFromPersistentPath(const std::string& folder,
                                                                               const std::string& name) {
    eng::Log::info("Obteniendo Atlas para Android...");
    return getAndroidAtlasFromStreamingAssets(folder, name);
}

std::shared_ptr<eng::SpriteAtlas>
UtilitiesViewers::getAndroidAtlasFromStreamingAssets(const std::string& folder, const std::string& name) {
    const bool hd = eng::SpriteAtlas::platform() == "2x";
    const std::string image = hd ? eng::Files::join(folder, name + "@2x.png") : folder + "/" + name + ".png";
    const std::string data =
        hd ? eng::Files::join(folder, name + "@2x.bytes") : folder + "/" + name + ".bytes";
    const float pixelsPerUnit = hd ? 2.f : 1.f;

    auto dataRequest = eng::load(data);
    auto imageRequest = eng::load(image);
    // A failed request gives an atlas without pictures: every later lookup fails like a missing picture.
    if (!dataRequest->error.empty() || !imageRequest->error.empty()) {
        // When both requests failed, only the data file's error is logged.
        eng::Log::error("URL ERROR********* atlas " + name + ": " +
                        (dataRequest->error.empty() ? imageRequest->error : dataRequest->error));
        return std::make_shared<eng::SpriteAtlas>();
    }
    auto texture = imageRequest->texture();
    // A request can succeed and still hold bytes that do not decode to an image.
    if (!texture) {
        eng::Log::error("URL ERROR********* atlas " + name + ": " + image + " is no picture");
        return std::make_shared<eng::SpriteAtlas>();
    }
    texture->filter = eng::FilterMode::Bilinear;
    try {
        return eng::SpriteAtlas::build(texture, pixelsPerUnit, dataRequest->text(), data);
    } catch (const eng::AtlasError& e) {
        // Only AtlasError ends in an empty atlas; an exception of another type goes on to the
        // caller.
        eng::Log::error("URL ERROR********* atlas " + name + ": " + e.what());
        return std::make_shared<eng::SpriteAtlas>();
    }
}

std::shared_ptr<eng::SpriteAtlas>
UtilitiesViewers::getPictureFromPersistentPathFichas(const std::string& name, const std::string& picture,
                                                     float scale) {
    eng::Log::info("Obteniendo Atlas para Android...");
    const std::string folder = eng::Files::contentDir() + "/Resources";
    const bool hd = eng::SpriteAtlas::platform() == "2x";
    const std::string image = hd ? eng::Files::join(folder, name + "@2x.png") : folder + "/" + name + ".png";
    const std::string data =
        hd ? eng::Files::join(folder, name + "@2x.bytes") : folder + "/" + name + ".bytes";
    // There is no catch here, unlike in the whole-atlas loader: whatever loadPicture throws
    // reaches the caller.
    return eng::SpriteAtlas::loadPicture(image, data, hd ? 2.f : 1.f, picture, scale);
}
