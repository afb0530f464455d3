#include "Plist.h"

#include "Files.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The reader scans the text itself, in one pass and without a document tree, with the rules of the
// usual non-validating XML parse with entity and line-end conversion: the text ends at its first NUL
// byte, comments, processing instructions and the DOCTYPE are passed over, whitespace-only text is
// dropped, and an element's text is its first text or CDATA child.
namespace eng::plist {
namespace {

// File names for messages, kept for the whole run so that values can point at them cheaply.
const std::string* intern(std::string_view name) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    std::lock_guard lock(mutex);
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return &*it;
}

const std::string& noSource() {
    static const std::string none = "(text)";
    return none;
}

// Character classes, looked up once per byte.
enum : unsigned char { kSpace = 1, kNameStart = 2, kNameChar = 4, kTextStop = 8 };
constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> t{};
    for (int c : {' ', '\t', '\n', '\r'})
        t[std::size_t(c)] |= kSpace;
    // Names: letters, "_", ":" and every byte from 0x80 up; digits, "-" and "." after the first.
    for (int c = 0; c < 256; ++c) {
        bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
        if (start) t[std::size_t(c)] |= kNameStart | kNameChar;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') t[std::size_t(c)] |= kNameChar;
    }
    // Where plain text stops: its end, a reference, or a line end to convert.
    t['<'] |= kTextStop;
    t['&'] |= kTextStop;
    t['\r'] |= kTextStop;
    return t;
}();
inline bool is(char c, unsigned char classes) {
    return kClasses[static_cast<unsigned char>(c)] & classes;
}

// Exact name comparison, inlined for the short literals of the dialect.
template <std::size_t N> bool is(std::string_view name, const char (&lit)[N]) {
    return name.size() == N - 1 && std::memcmp(name.data(), lit, N - 1) == 0;
}

std::string_view trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && is(s[b], kSpace))
        ++b;
    while (e > b && is(s[e - 1], kSpace))
        --e;
    return s.substr(b, e - b);
}

template <class T> bool parseNumber(std::string_view s, T& out) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Appends a character reference's code as UTF-8, 4 bytes from U+10000 up whatever the value.
void appendUtf8(std::string& out, std::uint32_t ch) {
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += char(0xE0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xF0 | (ch >> 18));
        out += char(0x80 | ((ch >> 12) & 0x3F));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
}

// Decodes the reference at s ("&..."); returns where reading goes on. A reference that is not
// one of the five names or a well-formed "&#N;"/"&#xH;" stays as written.
const char* decodeReference(const char* s, const char* end, std::string& out) {
    auto at = [end](const char* q) { return q < end ? *q : '\0'; };
    const char* p = s + 1;
    auto literal = [&](const char* stop) {
        out.append(s, stop);
        return stop;
    };
    auto named = [&](const char* name, char value) {
        for (const char* n = name; *n; ++n, ++p)
            if (at(p) != *n) return literal(p);
        out += value;
        return p;
    };
    switch (at(p)) {
    case '#': {
        std::uint32_t code = 0;
        const bool hex = at(p + 1) == 'x';
        p += hex ? 2 : 1;
        if (at(p) == ';') return literal(p);
        for (;; ++p) {
            const char c = at(p);
            if (static_cast<unsigned>(static_cast<unsigned char>(c) - '0') <= 9) {
                code = code * (hex ? 16 : 10) + std::uint32_t(c - '0');
            } else if (hex && static_cast<unsigned>((static_cast<unsigned char>(c) | 0x20) - 'a') <= 5) {
                code = code * 16 + std::uint32_t((c | 0x20) - 'a' + 10);
            } else if (c == ';') {
                break;
            } else {
                return literal(p);
            }
        }
        appendUtf8(out, code);
        return p + 1;
    }
    case 'a':
        ++p;
        if (at(p) == 'm') return named("mp;", '&');
        if (at(p) == 'p') return named("pos;", '\'');
        return literal(p);
    case 'g':
        ++p;
        return named("t;", '>');
    case 'l':
        ++p;
        return named("t;", '<');
    case 'q':
        ++p;
        return named("uot;", '"');
    default:
        return literal(p);
    }
}

} // namespace

// Reads the values straight off the text. Tags are checked as they pass (names, attributes, end tags
// matching their start), so a text the reader accepts is well-formed XML.
class Reader {
public:
    Reader(std::string_view body, const std::string* source)
        : begin_(body.data()), p_(body.data()), end_(body.data() + body.size()), source_(source) {
        open_.reserve(64);
    }

    Dict readDocument() {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        Token t = next();
        while (t == Token::CData)
            t = next();
        if (t == Token::Eof) xmlError(p_, "no document element");
        if (!is(name_, "plist")) throw Error(*source_ + ": root element is not <plist>");

        Dict dict;
        bool found = false;
        if (!selfClosing_) {
            while ((t = next()) != Token::EndTag) {
                if (t == Token::Eof) unclosed();
                if (t != Token::StartTag) continue;
                if (found || !is(name_, "dict"))
                    throw Error(*source_ + ": <plist> must hold exactly one <dict>");
                found = true;
                Value root;
                root.source_ = source_;
                readDict(root, dict);
            }
        }
        if (!found) throw Error(*source_ + ": <plist> holds no <dict>");
        // What follows the root is not read, but must be well-formed too.
        while ((t = next()) != Token::Eof)
            ;
        if (!open_.empty()) unclosed();
        return dict;
    }

private:
    enum class Token { StartTag, EndTag, Text, CData, Eof };
    static constexpr int kMaxDepth = 200;
    static constexpr const Value::Entry* kEntry = nullptr;

    char at(const char* q) const { return q < end_ ? *q : '\0'; }
    void skipSpace() {
        while (p_ < end_ && is(*p_, kSpace))
            ++p_;
    }
    // Whitespace runs between tags, 16 bytes at a time where the CPU allows.
    void skipSpaceRun() {
#if defined(__SSE2__)
        while (end_ - p_ >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
            const __m128i space = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))),
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
            const unsigned other = ~unsigned(_mm_movemask_epi8(space)) & 0xFFFFu;
            if (other) {
                p_ += std::countr_zero(other);
                return;
            }
            p_ += 16;
        }
#endif
        skipSpace();
    }
    const char* find(const char* from, char c) const {
        auto* q = static_cast<const char*>(std::memchr(from, c, std::size_t(end_ - from)));
        return q ? q : end_;
    }
    const char* find(char c) const {
        return find(p_, c);
    }

    // The first "<", "&" or "\r" from p_, or the end.
    const char* findTextStop() const {
        const char* q = p_;
#if defined(__SSE2__)
        while (end_ - q >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i stop = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')), _mm_cmpeq_epi8(v, _mm_set1_epi8('&'))),
                _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
            if (const unsigned m = unsigned(_mm_movemask_epi8(stop))) return q + std::countr_zero(m);
            q += 16;
        }
#endif
        while (q < end_ && !is(*q, kTextStop))
            ++q;
        return q;
    }

    [[noreturn]] void xmlError(const char* where, const std::string& what) const {
        throw Error(*source_ + ": XML error at offset " +
                    std::to_string(kHeaderLength + std::size_t(where - begin_)) + ": " + what);
    }
    [[noreturn]] void unclosed() const {
        xmlError(p_, open_.empty() ? "unexpected end"
                                   : "element <" + std::string(open_.back()) + "> is not closed");
    }

    // The next start tag, end tag, text or CDATA section; comments, processing instructions, the
    // DOCTYPE and whitespace-only text are passed over. Start tags leave their name in name_.
    Token next() {
        while (p_ < end_) {
            if (*p_ == '<') {
                ++p_;
                if (auto t = tag(); t != Token::Eof) return t;
                continue;
            }
            const char* mark = p_;
            skipSpaceRun();
            if (p_ == end_ || *p_ == '<') continue;
            p_ = mark; // leading whitespace may hold a "\r" to convert
            const char* stop = findTextStop();
            plain_ = stop == end_ || *stop == '<';
            const char* lt = plain_ ? stop : find(stop, '<');
            p_ = lt;
            if (open_.empty()) continue; // text outside the root is not kept
            raw_ = {mark, lt};
            return Token::Text;
        }
        return Token::Eof;
    }

    // After "<": reads one tag. Eof here stands for markup that is passed over.
    Token tag() {
        const char c = at(p_);
        if (is(c, kNameStart)) {
            const char* name = p_;
            while (p_ < end_ && is(*p_, kNameChar))
                ++p_;
            const std::string_view n(name, std::size_t(p_ - name));
            if (at(p_) == '>') {
                ++p_;
                return openElement(n, false);
            }
            if (at(p_) == '/' && at(p_ + 1) == '>') {
                p_ += 2;
                return openElement(n, true);
            }
            return attributes(n);
        }
        if (c == '/' && !open_.empty()) {
            // The name (a run of name characters) must be the open element's.
            const std::string_view name = open_.back();
            if (sameName(p_ + 1, name)) {
                p_ += 1 + name.size();
                if (at(p_) != '>') skipSpace();
                if (at(p_) == '>') {
                    ++p_;
                    open_.pop_back();
                    return Token::EndTag;
                }
                xmlError(p_, "bad end tag");
            }
            xmlError(p_ + 1, "end tag does not match its start tag");
        }
        return otherTag();
    }

    // The rest of a start tag whose name was just read: attributes, then ">" or "/>".
    [[gnu::noinline]] Token attributes(std::string_view name) {
        if (!is(at(p_), kSpace)) xmlError(p_, "bad start tag");
        for (;;) {
            skipSpace();
            const char a = at(p_);
            if (is(a, kNameStart)) {
                attribute();
            } else if (a == '/') {
                if (at(p_ + 1) != '>') xmlError(p_, "bad start tag");
                p_ += 2;
                return openElement(name, true);
            } else if (a == '>') {
                ++p_;
                return openElement(name, false);
            } else {
                xmlError(p_, "bad start tag");
            }
        }
    }

    // After "<": a processing instruction, a comment, a CDATA section, the DOCTYPE, or an error.
    [[gnu::noinline]] Token otherTag() {
        const char* start = p_ - 1;
        const char c = at(p_);
        if (c == '?') {
            ++p_;
            if (!is(at(p_), kNameStart)) xmlError(p_, "bad processing instruction");
            while (p_ < end_ && is(*p_, kNameChar))
                ++p_;
            if (!skipPast("?>")) xmlError(start, "bad processing instruction");
            return Token::Eof;
        }
        if (c == '!') return exclamation(start);
        if (c == '/') xmlError(p_, "end tag without a start tag");
        xmlError(start, "unrecognized tag");
    }

    // Takes the name by value: reading it back from name_ just after writing it stalls the CPU.
    Token openElement(std::string_view name, bool selfClosing) {
        name_ = name;
        selfClosing_ = selfClosing;
        if (!selfClosing) open_.push_back(name);
        return Token::StartTag;
    }

    // name="value" or name='value'; only its form is checked.
    void attribute() {
        while (p_ < end_ && is(*p_, kNameChar))
            ++p_;
        skipSpace();
        if (at(p_) != '=') xmlError(p_, "bad attribute");
        ++p_;
        skipSpace();
        const char quote = at(p_);
        if (quote != '"' && quote != '\'') xmlError(p_, "bad attribute");
        ++p_;
        p_ = find(quote);
        if (p_ == end_) xmlError(p_, "bad attribute");
        ++p_;
        if (is(at(p_), kNameStart)) xmlError(p_, "bad attribute");
    }

    // Moves past the next occurrence of s; false at the end of the text.
    bool skipPast(std::string_view s) {
        for (; p_ < end_; ++p_) {
            if (*p_ == s[0] && std::size_t(end_ - p_) >= s.size() &&
                std::memcmp(p_, s.data(), s.size()) == 0) {
                p_ += s.size();
                return true;
            }
        }
        return false;
    }

    // Whether the name at q is exactly name.
    bool sameName(const char* q, std::string_view name) const {
        if (std::size_t(end_ - q) < name.size()) return false;
        for (char c : name)
            if (*q++ != c) return false;
        return !is(at(q), kNameChar);
    }

    bool startsWith(const char* q, std::string_view s) const {
        return std::size_t(end_ - q) >= s.size() && std::memcmp(q, s.data(), s.size()) == 0;
    }

    // After "<!": a comment, a CDATA section or the DOCTYPE.
    Token exclamation(const char* start) {
        ++p_;
        if (at(p_) == '-') {
            if (at(p_ + 1) != '-' || !(p_ += 2, skipPast("-->"))) xmlError(start, "bad comment");
            return Token::Eof;
        }
        if (at(p_) == '[') {
            if (!startsWith(p_, "[CDATA[")) xmlError(start, "bad CDATA section");
            p_ += 7;
            const char* b = p_;
            if (!skipPast("]]>")) xmlError(start, "bad CDATA section");
            raw_ = {b, std::size_t(p_ - 3 - b)};
            return Token::CData;
        }
        if (startsWith(p_, "DOCTYPE")) {
            if (!open_.empty()) xmlError(start, "DOCTYPE inside an element");
            doctype(start);
            return Token::Eof;
        }
        xmlError(start, "unrecognized tag");
    }

    // Passes over the DOCTYPE with its nested declarations, quoted strings, comments and
    // processing instructions, and ignored sections.
    void doctype(const char* start) {
        auto fail = [&] { xmlError(start, "bad DOCTYPE"); };
        std::size_t depth = 0;
        while (p_ < end_) {
            if (*p_ == '<' && at(p_ + 1) == '!' && at(p_ + 2) != '-') {
                if (at(p_ + 2) == '[') {
                    p_ += 3;
                    std::size_t nested = 0;
                    for (;;) {
                        if (p_ >= end_) fail();
                        if (startsWith(p_, "<![")) {
                            p_ += 3;
                            ++nested;
                        } else if (startsWith(p_, "]]>")) {
                            p_ += 3;
                            if (nested-- == 0) break;
                        } else {
                            ++p_;
                        }
                    }
                } else {
                    p_ += 2;
                    ++depth;
                }
            } else if (*p_ == '"' || *p_ == '\'') {
                const char quote = *p_++;
                p_ = find(quote);
                if (p_ == end_) fail();
                ++p_;
            } else if (*p_ == '<') {
                if (at(p_ + 1) == '?') {
                    p_ += 2;
                    if (!skipPast("?>")) fail();
                } else if (startsWith(p_, "<!--")) {
                    p_ += 4;
                    if (!skipPast("-->")) fail();
                } else {
                    fail();
                }
            } else if (*p_ == '>') {
                ++p_;
                if (depth-- == 0) return;
            } else {
                ++p_;
            }
        }
        fail();
    }

    // Passes over the rest of an element whose start tag was just read.
    void skipElement() {
        if (selfClosing_) return;
        std::size_t depth = 1;
        while (depth > 0) {
            switch (next()) {
            case Token::StartTag:
                depth += selfClosing_ ? 0 : 1;
                break;
            case Token::EndTag:
                --depth;
                break;
            case Token::Eof:
                unclosed();
            default:
                break;
            }
        }
    }

    // The text of an element whose start tag was just read: its first text or CDATA child, with
    // references decoded and line ends made "\n". Points into the document or into text_.
    std::string_view readText() {
        if (selfClosing_) return {};
        // The usual case, plain text that starts with no space and is followed by the end tag.
        if (p_ < end_ && !is(*p_, kSpace | kTextStop)) {
            const char* stop = findTextStop();
            if (end_ - stop > 2 && stop[0] == '<' && stop[1] == '/') {
                const std::string_view name = open_.back();
                if (sameName(stop + 2, name) && at(stop + 2 + name.size()) == '>') {
                    const std::string_view text(p_, std::size_t(stop - p_));
                    p_ = stop + 3 + name.size();
                    open_.pop_back();
                    return text;
                }
            }
        }
        std::string_view text;
        bool found = false;
        for (;;) {
            switch (next()) {
            case Token::StartTag:
                skipElement();
                break;
            case Token::EndTag:
                return text;
            case Token::Text:
                if (!found) text = plain_ ? raw_ : decode(raw_, true);
                found = true;
                break;
            case Token::CData:
                if (!found) text = decode(raw_, false);
                found = true;
                break;
            case Token::Eof:
                unclosed();
            }
        }
    }

    std::string_view decode(std::string_view raw, bool references) {
        const char* b = raw.data();
        const char* e = b + raw.size();
        const char* q = static_cast<const char*>(std::memchr(b, '\r', raw.size()));
        if (references)
            if (auto* amp = static_cast<const char*>(std::memchr(b, '&', std::size_t((q ? q : e) - b))))
                q = amp;
        if (!q) return raw;
        text_.assign(b, q);
        while (q < e) {
            if (*q == '\r') {
                text_ += '\n';
                q += (q + 1 < e && q[1] == '\n') ? 2 : 1;
            } else if (references && *q == '&') {
                q = decodeReference(q, e, text_);
            } else {
                text_ += *q++;
            }
        }
        // A "&#0;" ends the text, as a C string would.
        return std::string_view(text_.c_str());
    }

    // Reads the entries of a dict whose start tag was just read into dict.
    void readDict(const Value& self, Dict& dict) {
        dict.source_ = source_;
        if (selfClosing_) return;
        // Built in place: siblings at one depth tend to have the same size, so the last size at this
        // depth is reserved first and most dicts take one allocation and no moves.
        std::vector<Value>& items = dict.items_;
        std::uint32_t& hint = hint_[std::size_t(depth_)];
        if (hint) items.reserve(hint);
        Value* pending = nullptr; // an entry whose key is read, waiting for its value
        for (Token t; (t = next()) != Token::EndTag;) {
            if (t == Token::Eof) unclosed();
            if (t != Token::StartTag) continue;
            if (is(name_, "key")) {
                if (pending) self.fail("key \"" + pending->key_ + "\" has no value");
                pending = &items.emplace_back(kEntry, readText(), source_);
                continue;
            }
            if (!pending) self.fail("value <" + std::string(name_) + "> without a key");
            read(*pending);
            pending = nullptr;
        }
        if (pending) self.fail("key \"" + pending->key_ + "\" has no value");
        hint = std::uint32_t(items.size());
    }

    // Fills v (whose key and file are set) from the element whose start tag was just read.
    void read(Value& v) {
        // Bad bytes must end in an error, not in a stack overflow.
        if (++depth_ > kMaxDepth) v.fail("nesting deeper than " + std::to_string(kMaxDepth));
        const std::string_view name = name_;
        if (is(name, "string")) {
            v.data_.emplace<std::string>(readText());
        } else if (is(name, "integer")) {
            std::string_view text = readText();
            std::int64_t n = 0;
            if (!parseNumber(text, n)) v.fail("integer \"" + std::string(text) + "\" is not a whole number");
            v.data_ = n;
        } else if (is(name, "real") || is(name, "float")) {
            std::string_view text = readText();
            double d = 0;
            if (!parseNumber(text, d))
                v.fail(std::string(name) + " \"" + std::string(text) + "\" is not a number");
            v.data_ = d;
        } else if (is(name, "true") || is(name, "false")) {
            skipElement();
            v.data_ = is(name, "true");
        } else if (is(name, "dict")) {
            readDict(v, v.data_.emplace<Dict>());
        } else if (is(name, "array")) {
            readArray(v, v.data_.emplace<Array>());
        } else {
            v.fail("Unsupported element <" + std::string(name) + ">");
        }
        --depth_;
    }

    void readArray(const Value& v, Array& items) {
        if (selfClosing_) return;
        std::uint32_t& hint = hint_[std::size_t(depth_)];
        if (hint) items.reserve(hint);
        int i = 0;
        for (Token t; (t = next()) != Token::EndTag;) {
            if (t == Token::Eof) unclosed();
            if (t != Token::StartTag) continue;
            Value& item = items.emplace_back(kEntry, v.key_, source_);
            item.index_ = i++;
            read(item);
        }
        hint = std::uint32_t(items.size());
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    const std::string* source_;
    std::string_view name_;              // of the last start tag
    std::string_view raw_;               // of the last text or CDATA section, undecoded
    bool plain_ = false;                 // the last text holds no reference nor "\r"
    bool selfClosing_ = false;           // of the last start tag
    std::vector<std::string_view> open_; // names of the open elements, for their end tags
    std::string text_;
    int depth_ = 0;
    std::array<std::uint32_t, kMaxDepth + 2> hint_{}; // last dict or array size per depth
};

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::String:
        return "string";
    case Kind::Integer:
        return "integer";
    case Kind::Real:
        return "real";
    case Kind::Bool:
        return "boolean";
    case Kind::Array:
        return "array";
    case Kind::Dict:
        return "dict";
    }
    return "?";
}

// --- Dict

const Value* Dict::find(std::string_view key) const {
    for (const Value& v : items_)
        if (v.key_ == key) return &v;
    return nullptr;
}

const Value& Dict::at(std::string_view key) const {
    if (const Value* v = find(key)) return *v;
    throw Error(source() + ": missing key \"" + std::string(key) + "\"");
}

void Dict::add(std::string key, Value value) {
    value.key_ = std::move(key);
    value.index_ = -1;
    value.source_ = source_;
    items_.push_back(std::move(value));
}

const std::string& Dict::source() const {
    return source_ ? *source_ : noSource();
}

// --- Value

const std::string& Value::source() const {
    return source_ ? *source_ : noSource();
}

std::string Value::key() const {
    return index_ < 0 ? key_ : key_ + "[" + std::to_string(index_) + "]";
}

void Value::fail(const std::string& what) const {
    std::string k = key();
    throw Error(source() + (k.empty() ? "" : ": key \"" + k + "\"") + ": " + what);
}

const std::string& Value::asString() const {
    if (auto* p = std::get_if<std::string>(&data_)) return *p;
    fail(std::string("expected string, found ") + kindName(kind()));
}

std::int64_t Value::asInt() const {
    if (auto* p = std::get_if<std::int64_t>(&data_)) return *p;
    fail(std::string("expected integer, found ") + kindName(kind()));
}

double Value::asReal() const {
    if (auto* p = std::get_if<double>(&data_)) return *p;
    if (auto* p = std::get_if<std::int64_t>(&data_)) return double(*p);
    fail(std::string("expected real, found ") + kindName(kind()));
}

bool Value::asBool() const {
    if (auto* p = std::get_if<bool>(&data_)) return *p;
    fail(std::string("expected boolean, found ") + kindName(kind()));
}

const Array& Value::asArray() const {
    if (auto* p = std::get_if<Array>(&data_)) return *p;
    fail(std::string("expected array, found ") + kindName(kind()));
}

const Dict& Value::asDict() const {
    if (auto* p = std::get_if<Dict>(&data_)) return *p;
    fail(std::string("expected dict, found ") + kindName(kind()));
}

std::string Value::text() const {
    switch (kind()) {
    case Kind::String:
        return std::get<std::string>(data_);
    case Kind::Integer:
        return std::to_string(std::get<std::int64_t>(data_));
    case Kind::Real: {
        char buf[64];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::get<double>(data_));
        return ec == std::errc() ? std::string(buf, p) : std::string();
    }
    case Kind::Bool:
        return std::get<bool>(data_) ? "true" : "false";
    case Kind::Array:
    case Kind::Dict:
        break;
    }
    fail(std::string(kindName(kind())) + " has no text form");
}

// --- reading

Dict parse(std::string_view text, std::string_view sourceName) {
    const std::string* source = intern(sourceName);
    // A byte-order mark is no part of the fixed-length header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (text.size() < kHeaderLength)
        throw Error(*source + ": text of " + std::to_string(text.size()) +
                    " characters is shorter than the " + std::to_string(kHeaderLength) + "-character header");
    text.remove_prefix(kHeaderLength);
    // As for any C-string XML parser, the text ends at a NUL byte.
    if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    return Reader(text, source).readDocument();
}

Dict parseFile(const std::string& path) {
    if (!Files::exists(path) || Files::isDirectory(path)) throw Error(path + ": cannot open file");
    auto text = Files::readText(path);
    if (!text) throw Error(path + ": cannot read file");
    return parse(*text, path);
}

} // namespace eng::plist
