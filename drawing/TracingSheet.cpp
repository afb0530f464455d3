/*
 * Turns the text fields of a tracing sheet into points and builds the folder names and file URLs
 * the tracing screens load from. Coordinates go through one parser, which is given the file and
 * key so that an error can name the bad entry. The hand path is assembled from the sheet's
 * "animacion" entry with that same parser.
 */
#include "drawing/TracingSheet.h"

#include "activities/cards/InsertImageScript.h"

#include "core/ContentError.h"

#include "engine/Files.h"

#include <cstdio>

namespace tracing {

// "x,y" with "." as decimal mark, as the photo sheets write sizes.
eng::Vec2 parsePoint(const std::string& text, const std::string& file, const std::string& key) {
    // A third part would be dropped and put the circle where no stroke leads.
    if (auto comma = text.find(',');
        comma != std::string::npos && text.find(',', comma + 1) != std::string::npos)
        throw ContentError(eng::Files::shown(file), key, "\"" + text + "\" is not two numbers \"x,y\"");
    return parseNumberPair(text, file, key);
}

eng::Vec2 parsePoint(const eng::plist::Value& v) {
    return parsePoint(v.asString(), v.source(), v.key());
}

std::vector<eng::Vec3> handPath(const eng::plist::Dict& sheet) {
    const auto& anim = sheet.at("animacion").asDict();
    std::vector<eng::Vec3> path;
    auto add = [&](const eng::plist::Value& v) {
        auto p = parsePoint(v);
        path.push_back({p.x, p.y, 1});
    };
    // The two ends are required, while "puntos" may be absent, which leaves a path of two points.
    add(anim.at("inicio"));
    if (const auto* puntos = anim.find("puntos")) {
        const auto& points = puntos->asDict();
        // Exactly 500 points still pass, so with both ends a path holds at most 502.
        if (points.size() > kMaxHandPoints)
            throw ContentError(eng::Files::shown(puntos->source()), puntos->key(),
                               std::to_string(points.size()) + " points; at most " +
                                   std::to_string(kMaxHandPoints));
        for (const auto& [key, v] : points)
            add(v);
    }
    add(anim.at("final"));
    return path;
}

std::string specialWorksheetFolder(int unit, int lesson) {
    char buf[64];
    // The widths are minimums: a larger number lengthens the name. Two ints of 11 characters still
    // fit, 28 + 11 + 1 + 11 plus the terminator being 52 of 64 bytes.
    std::snprintf(buf, sizeof buf, "Resources/FichasEspeciales/C%05dF%02d", unit, lesson);
    return buf;
}

std::string unitTracingFolder(int unit) {
    return "unidad" + std::to_string(unit) + "/trazos";
}

std::string contentUrl(const std::string& relative) {
    return "file://" + eng::Files::join(eng::Files::contentDir(), relative);
}

} // namespace tracing
