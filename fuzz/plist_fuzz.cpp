// Any bytes either read as a property list or end with eng::plist::Error.
#include "engine/Plist.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Visits the whole tree: containers recurse, one call level per level of nesting, and every other
// kind is read through text().
void touch(const eng::plist::Value& v) {
    switch (v.kind()) {
    case eng::plist::Kind::Array:
        for (const auto& item : v.asArray())
            touch(item);
        break;
    case eng::plist::Kind::Dict:
        for (const auto& [key, value] : v.asDict())
            touch(value);
        break;
    default:
        (void)v.text();
    }
}

} // namespace

// The inner try keeps a value that asBool rejects from ending the loop, so the remaining keys are
// still visited. An exception of another type escapes and counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto dict =
            eng::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
        for (const auto& [key, value] : dict) {
            touch(value);
            try {
                (void)value.asBool();
            } catch (const eng::plist::Error&) {
            }
        }
    } catch (const eng::plist::Error&) {
    }
    return 0;
}
