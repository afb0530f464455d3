#include "menus/Register.h"

#include "engine/Engine.h"

void registerMenusComponents(eng::Engine& e) {
    (void)e;
}
