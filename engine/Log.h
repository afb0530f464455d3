#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// The engine log. Every line also goes to the sinks, so tests and the scenario runner can read it.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void info(const std::string& line);
    static void warning(const std::string& line);
    static void error(const std::string& line);
    static void write(LogLevel level, const std::string& line);

    static int addSink(Sink sink);
    static void removeSink(int id);
    // Echo to stderr (on by default; tests switch it off to keep output short).
    static void setEcho(bool on);
};

// Captures every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

} // namespace eng
