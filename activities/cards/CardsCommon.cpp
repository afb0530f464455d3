#include "activities/cards/CardsCommon.h"

#include "viewer/ViewerController.h"

#include "core/Card.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

#include <cmath>

namespace cards {

void contentError(const ViewerController& vc, const std::string& what) {
    std::string where = vc.card ? vc.card->folderName : std::string("?");
    int page = vc.currentPage ? vc.currentPage->numPage : 0;
    TavrinDebug::Log(TavrinDebug::LOGERROR,
                     "Error de contenido en " + where + ", pagina " + std::to_string(page) + ": " + what);
}

void showBackground(const ViewerController& vc, eng::Sprite* bg, int order) {
    if (!bg || !vc.card || vc.card->imageBackground.empty()) return;
    if (vc.spriteCollectionData) bg->setAtlas(vc.spriteCollectionData);
    bg->setSprite(UtilitiesViewers::stringWithoutExtension(vc.card->imageBackground));
    bg->rendererEnabled = true;
    bg->sortingOrder = order;
}

void pagesUnderBackground(eng::Sprite* bg) {
    eng::GameObject* holder = eng::engine().find(ViewerController::kPagesContainerName);
    if (bg && holder) holder->setParent(bg->gameObject(), true);
}

std::vector<int> drawKeepingLast(int count, eng::Random& random) {
    std::vector<int> left(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        left[size_t(i)] = i;
    std::vector<int> out;
    while (!left.empty()) {
        int n = int(left.size());
        int i = n > 1 ? random.range(0, n - 1) : 0;
        out.push_back(left[size_t(i)]);
        left.erase(left.begin() + i);
    }
    return out;
}

std::vector<int> drawFromAll(int count, eng::Random& random) {
    std::vector<int> left(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        left[size_t(i)] = i;
    std::vector<int> out;
    while (!left.empty()) {
        int i = random.range(0, int(left.size()));
        out.push_back(left[size_t(i)]);
        left.erase(left.begin() + i);
    }
    return out;
}

std::vector<int> drawKeepingLast(int count) {
    return drawKeepingLast(count, eng::random());
}
std::vector<int> drawFromAll(int count) {
    return drawFromAll(count, eng::random());
}

int starsDragRule(int fails, int maxFails, int pages) {
    if (fails <= maxFails) return 3;
    int t = maxFails == 0 ? pages : 2 * maxFails;
    if (fails <= t) return 2;
    return 1.5 * t >= fails ? 1 : 0;
}

int starsSteps(int fails, int maxFails) {
    if (fails <= maxFails) return 3;
    if (fails <= 2 * maxFails) return 2;
    if (fails <= 3 * maxFails) return 1;
    return 0;
}

int starsDifferences(int s, int g) {
    if (s == g) return 3;
    if (s >= g / 2) return 2;
    return s > 1 ? 1 : 0;
}

int pageFails(const ViewerController& vc) {
    int f = 0;
    for (auto& p : vc.listPages)
        f += p->fails;
    return f;
}

void setTappable(eng::GameObject* o, bool on) {
    if (!o) return;
    if (auto* ui = o->getComponent<eng::UIItem>()) ui->enabled = on;
    if (auto* box = o->getComponent<eng::BoxCollider>()) box->enabled = on;
}

void setImage(eng::GameObject* o, const std::string& imageFileName) {
    if (auto* s = o ? o->getComponent<eng::Sprite>() : nullptr)
        s->setSprite(UtilitiesViewers::stringWithoutExtension(imageFileName));
}

bool outsideView(const eng::GameObject* o) {
    if (!o) return false;
    eng::Vec2 d = eng::engine().designSize();
    eng::Vec3 p = o->position();
    return p.x < 0 || p.y < 0 || p.x > d.x || p.y > d.y;
}

} // namespace cards
