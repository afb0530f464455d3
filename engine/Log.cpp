/*
 * Sends each line to stderr when echo is on, then to the registered sinks. All levels end in
 * write, and the sinks and the echo switch live in one shared LogState. LogCapture is such a sink,
 * registered for as long as it lives.
 */
#include "Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int next = 1;
    bool echo = true;
};
// Built on first use, so static objects may log whatever order they are built in.
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

void Log::info(const std::string& line) {
    write(LogLevel::Info, line);
}
void Log::warning(const std::string& line) {
    write(LogLevel::Warning, line);
}
void Log::error(const std::string& line) {
    write(LogLevel::Error, line);
}

void Log::write(LogLevel level, const std::string& line) {
    auto& s = state();
    if (s.echo) {
        const char* tag = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "  ";
        std::fprintf(stderr, "%s%s\n", tag, line.c_str());
    }
    // Copy: a sink may remove itself.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    // Ids count up and are not reused, so a stale id cannot remove a newer sink.
    s.sinks[s.next] = std::move(sink);
    return s.next++;
}
void Log::removeSink(int id) {
    state().sinks.erase(id);
}
void Log::setEcho(bool on) {
    state().echo = on;
}

LogCapture::LogCapture() {
    id_ = Log::addSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() {
    Log::removeSink(id_);
}
bool LogCapture::contains(const std::string& text) const {
    return count(text) > 0;
}
// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(const std::string& text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace eng
