// Property-list read of a large card file against pugixml's own parse of the same text.
#include "BenchUtil.h"

#include "engine/Plist.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

// A card-like list: pages of elements, each a dict of strings, reals, integers and flags.
const std::string& bigCard() {
    // Built once, on the first call, and kept until exit. Both benchmarks call this before their
    // timing loop, so building the text is never timed, and the string views they cut from it stay
    // valid.
    static const std::string text = [] {
        std::string h = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist SYSTEM \"plist.dtd\">";
        // Pads the header with spaces to exactly kHeaderLength, so the plist element starts at
        // that offset. The header literal has to fit in that length, since resize would cut a
        // longer one short.
        h.resize(eng::plist::kHeaderLength, ' ');
        std::string t = h + "<plist version=\"1.0\">\n<dict>\n\t<key>Cabecera</key>\n\t<dict>\n"
                            "\t\t<key>Tipo</key>\n\t\t<string>Seleccion</string>\n\t</dict>\n"
                            "\t<key>Pages</key>\n\t<array>\n";
        // 40 pages of 100 elements make 4,000 dicts.
        for (int page = 0; page < 40; ++page) {
            t += "\t\t<dict>\n\t\t\t<key>TouchableElements</key>\n\t\t\t<array>\n";
            for (int e = 0; e < 100; ++e) {
                // Numbers the elements across pages, 0 to 3999: page 2, element 5 is 205. The
                // factor has to match the inner loop's count for the names to stay unique.
                std::string n = std::to_string(page * 100 + e);
                // std::to_string writes a double with six decimals, so element 3 has initialX
                // 9.750000.
                t += "\t\t\t\t<dict>\n"
                     "\t\t\t\t\t<key>imageName</key>\n\t\t\t\t\t<string>elemento_" +
                     n +
                     ".png</string>\n"
                     "\t\t\t\t\t<key>initialX</key>\n\t\t\t\t\t<real>" +
                     std::to_string(e * 3.25) +
                     "</real>\n"
                     "\t\t\t\t\t<key>initialY</key>\n\t\t\t\t\t<real>" +
                     std::to_string(page * 1.5) +
                     "</real>\n"
                     "\t\t\t\t\t<key>initialZ</key>\n\t\t\t\t\t<integer>" +
                     std::to_string(e % 7) +
                     "</integer>\n"
                     "\t\t\t\t\t<key>isSolution</key>\n\t\t\t\t\t<" +
                     (e % 2 ? "true" : "false") +
                     "/>\n"
                     "\t\t\t\t\t<key>touchSound</key>\n\t\t\t\t\t<dict>\n"
                     "\t\t\t\t\t\t<key>ES</key>\n\t\t\t\t\t\t<string>sonido_" +
                     n +
                     ".mp3</string>\n"
                     "\t\t\t\t\t</dict>\n\t\t\t\t</dict>\n";
            }
            t += "\t\t\t</array>\n\t\t</dict>\n";
        }
        t += "\t</array>\n</dict>\n</plist>\n";
        return t;
    }();
    return text;
}

// The baseline of the property-list read below.
void BM_PugixmlParse(benchmark::State& state) {
    const std::string& text = bigCard();
    // Skips the padded header, so pugixml starts straight at the plist element.
    const std::string_view body = std::string_view(text).substr(eng::plist::kHeaderLength);
    for (auto _ : state) {
        // Declared inside the loop, so that building and freeing the tree count in the time.
        pugi::xml_document doc;
        // load_buffer parses a private copy, which leaves the shared text unchanged for the next
        // pass.
        auto r = doc.load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8);
        benchmark::DoNotOptimize(r);
    }
    // Both benchmarks count the whole text, header included, so their byte rates can be compared
    // directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["ratio"] = 1;
}

void BM_PlistParse(benchmark::State& state) {
    const std::string& text = bigCard();
    for (auto _ : state) {
        auto dict = eng::plist::parse(text, "bench.plist");
        benchmark::DoNotOptimize(dict);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    // The ratio against the raw parse, measured in this run (target: at most 1.5).
    static const double ratio = [&] {
        // The library may call this function several times while it settles the iteration count.
        // The static above runs this lambda on the first call only, and later calls reuse its
        // figure.
        const std::string_view body = std::string_view(text).substr(eng::plist::kHeaderLength);
        auto [raw, ours] = bench::interleavedMedians(
            [&] {
                pugi::xml_document doc;
                benchmark::DoNotOptimize(
                    doc.load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8));
            },
            [&] { benchmark::DoNotOptimize(eng::plist::parse(text, "bench.plist")); });
        // Above 1 means the property-list read is slower: 3 ms against 2 ms gives 1.5, just on the
        // target.
        return ours / raw;
    }();
    state.counters["ratio_vs_pugixml"] = ratio;
    state.counters["bytes"] = double(text.size());
}

} // namespace

BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlistParse)->Unit(benchmark::kMillisecond);
