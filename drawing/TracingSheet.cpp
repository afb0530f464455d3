#include "drawing/TracingSheet.h"

#include "core/ContentError.h"

#include "engine/Files.h"

#include <charconv>
#include <cstdio>

namespace tracing {

namespace {

bool number(std::string_view s, float& out) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

} // namespace

eng::Vec2 parsePoint(const std::string& text, const std::string& file, const std::string& key) {
    auto comma = text.find(',');
    if (comma == std::string::npos) throw ContentError(file, key, "\"" + text + "\" is not \"x,y\"");
    std::string_view t(text);
    float x = 0, y = 0;
    auto rest = t.substr(comma + 1);
    if (auto c2 = rest.find(','); c2 != std::string_view::npos) rest = rest.substr(0, c2);
    if (!number(t.substr(0, comma), x) || !number(rest, y))
        throw ContentError(file, key, "\"" + text + "\" is not two numbers");
    return {x, y};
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
    add(anim.at("inicio"));
    if (const auto* puntos = anim.find("puntos"))
        for (const auto& [key, v] : puntos->asDict())
            add(v);
    add(anim.at("final"));
    return path;
}

std::string specialWorksheetFolder(int unit, int lesson) {
    char buf[64];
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
