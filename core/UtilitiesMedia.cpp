/*
 * Copies the pixels a sprite shows, fades sprites out, capitalises text and plays audio from a
 * path. The fade and the audio loader are coroutine steps, so they test their Ref again after
 * waiting, because the object may be gone by then. Both texture functions share one copy routine.
 */
#include "Utilities.h"
#include "UtilitiesViewers.h"

#include <engine/Audio.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Text.h>
#include <engine/Url.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
std::shared_ptr<eng::Texture> copyShownPixels(const eng::Sprite& sprite) {
    eng::PixelRect r;
    const eng::Texture* source = nullptr;
    // A runtime texture takes precedence over the atlas and is copied whole. From an atlas, only
    // the frame's own rectangle is copied.
    if (const auto& t = sprite.runtimeTexture()) {
        source = t.get();
        r = {0, 0, t->width(), t->height()};
    } else if (const eng::SpriteFrame* f = sprite.frame(); f && sprite.atlas() && sprite.atlas()->texture()) {
        source = sprite.atlas()->texture().get();
        r = f->source;
    }
    if (!source || r.w <= 0 || r.h <= 0)
        throw std::runtime_error("getTexture2D: the sprite has no readable texture");
    auto copy = std::make_shared<eng::Texture>(r.w, r.h);
    copy->setPixels(0, 0, r.w, r.h, source->getPixels(r.x, r.y, r.w, r.h));
    copy->apply();
    eng::Log::info("ha pintado ");
    return copy;
}
} // namespace

std::shared_ptr<eng::Texture> UtilitiesViewers::getTexture2D(const eng::Sprite& sourceSprite) {
    return copyShownPixels(sourceSprite);
}

// The atlas keeps rotated pictures' stored rectangles, so both variants read the same block.
std::shared_ptr<eng::Texture> UtilitiesViewers::getTexture2DOld(const eng::Sprite& sourceSprite) {
    return copyShownPixels(sourceSprite);
}

eng::Step UtilitiesViewers::fadeOutSprite(eng::Ref<eng::Sprite> sprite, float time) {
    if (!sprite || sprite->color.a <= 0) {
        co_await eng::nextFrame();
        co_return;
    }
    while (sprite && sprite->color.a > 0) {
        // Step and wait are both time / 10: with time 1, alpha loses 0.1 every 0.1 seconds. The
        // lower bound of 0 is also what ends the loop.
        sprite->color.a = std::max(0.f, sprite->color.a - time / 10);
        co_await eng::seconds(time / 10);
    }
}

std::string Utilities::UppercaseFirst(const std::string& s) {
    if (s.empty()) return "";
    // Splits by character, not by byte, because an accented first letter takes more than one: in
    // "àrea" the first two bytes are replaced and "rea" is kept.
    auto chars = eng::utf8Chars(s);
    return eng::utf8Upper(chars.front()) + s.substr(chars.front().size());
}

eng::Step UtilitiesViewers::LoadAudioFromPath(std::string audioPath, eng::Ref<eng::AudioSource> audio) {
    if (audioPath.empty()) co_await eng::nextFrame();
    auto request = eng::fetch(audioPath);
    // A lambda holding the request in a co_await expression loses a reference under GCC 12.
    while (!request->done)
        co_await eng::nextFrame();
    auto clip = request->audioClip();
    // A missing clip, a clip that is not loaded and a source that vanished during the wait all end
    // in the else branch.
    if (clip && clip->loadState() == eng::AudioLoadState::Loaded && audio) {
        if (audio->isPlaying()) audio->stop();
        eng::Log::info(">>>>>> Cargando audio: " + audioPath);
        audio->clip = clip;
        audio->play();
    } else {
        eng::Log::info(">>>>>> Socorro!!! I can't play the audio.");
    }
    co_await eng::nextFrame();
}
