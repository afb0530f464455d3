/*
 * Checks how the name of one picture gives the rest of its row: two models, the middle size and
 * the solution at the opposite end.
 */
#include "games/OrdenarRules.h"

#include <gtest/gtest.h>

using namespace ordenar;

TEST(OrdenarRules, RowsByKindAndSize) {
    struct Case {
        const char *name, *img1, *img2, *med, *sol;
    };
    // The end given decides the direction: "gran" leads to "peq" as the solution and "peq" to
    // "gran", and the model for the given end comes first.
    for (auto c :
         std::vector<Case>{{"02_tamano_gran", "modelo_gran", "modelo_peq", "02_tamano_med", "02_tamano_peq"},
                           {"01_largo_peq", "modelo_corto", "modelo_largo", "01_largo_med", "01_largo_gran"},
                           {"02_alto_gran", "modelo_alto", "modelo_bajo", "02_alto_med", "02_alto_peq"}}) {
        SCOPED_TRACE(c.name);
        auto r = row(c.name);
        EXPECT_EQ(c.img1, r.img1);
        EXPECT_EQ(c.img2, r.img2);
        EXPECT_EQ(c.med, r.med);
        EXPECT_EQ(c.sol, r.solucion);
    }
    EXPECT_EQ(12u, sizePictures().size());
    EXPECT_EQ("02_alto_peq", size2Pictures().back());
    EXPECT_EQ((std::vector<int>{6, 7, 8, 9}), windowNumbers(6));
}
