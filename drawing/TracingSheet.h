#pragma once
#include "engine/Math.h"
#include "engine/Plist.h"

#include <string>
#include <vector>

namespace tracing {

// "x,y" with "." as decimal mark, whatever the locale; throws ContentError naming the file and the key when
// the text has not exactly two parts or a part is not a number.
eng::Vec2 parsePoint(const eng::plist::Value& v);
eng::Vec2 parsePoint(const std::string& text, const std::string& file, const std::string& key);

inline constexpr std::size_t kMaxHandPoints = 500;

// The hand's path of a sheet: "animacion"'s "inicio", its "puntos" in file order, then "final", at depth 1.
// Throws when "animacion" is missing or malformed.
std::vector<eng::Vec3> handPath(const eng::plist::Dict& sheet);

// The folder of a special worksheet under the content folder: "Resources/FichasEspeciales/C00001F05".
std::string specialWorksheetFolder(int unit, int lesson);
// The unit's tracing folder under the content folder: "unidad1/trazos".
std::string unitTracingFolder(int unit);

// "file://" + content folder + "/" + relative path.
std::string contentUrl(const std::string& relative);

} // namespace tracing
