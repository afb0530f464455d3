#include "Plist.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include <pugixml.hpp>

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

std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

template <class T> bool parseNumber(std::string_view s, T& out) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Element names compared inline: this runs once per value of large card files.
template <std::size_t N> bool is(const char* name, const char (&lit)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (name[i] != lit[i]) return false;
    return true;
}

} // namespace

class Reader {
public:
    explicit Reader(const std::string* source) : source_(source) {}

    Dict readRoot(pugi::xml_node node) {
        Value root;
        root.source_ = source_;
        return readDict(node, root);
    }

    Dict readDict(pugi::xml_node node, const Value& self) {
        Dict dict;
        dict.source_ = source_;
        // Gathered in a buffer kept per depth, then moved once into a vector of the exact size.
        std::vector<Value>& items = scratch_[std::size_t(depth_)];
        items.clear();
        const char* key = nullptr;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (is(child.name(), "key")) {
                if (key) self.fail(std::string("key \"") + key + "\" has no value");
                key = child.child_value();
                continue;
            }
            if (!key) self.fail(std::string("value <") + child.name() + "> without a key");
            Value& v = items.emplace_back();
            v.key_ = key;
            v.source_ = source_;
            read(child, v);
            key = nullptr;
        }
        if (key) self.fail(std::string("key \"") + key + "\" has no value");
        dict.items_.reserve(items.size());
        std::move(items.begin(), items.end(), std::back_inserter(dict.items_));
        items.clear();
        return dict;
    }

    // Fills v (whose key and file are set) from the element.
    void read(pugi::xml_node node, Value& v) {
        // Bad bytes must end in an error, not in a stack overflow.
        if (++depth_ > kMaxDepth) v.fail("nesting deeper than " + std::to_string(kMaxDepth));
        const char* name = node.name();
        if (is(name, "string")) {
            v.data_.emplace<std::string>(node.child_value());
        } else if (is(name, "integer")) {
            std::int64_t n = 0;
            if (!parseNumber(node.child_value(), n))
                v.fail(std::string("integer \"") + node.child_value() + "\" is not a whole number");
            v.data_ = n;
        } else if (is(name, "real") || is(name, "float")) {
            double d = 0;
            if (!parseNumber(node.child_value(), d))
                v.fail(std::string(name) + " \"" + node.child_value() + "\" is not a number");
            v.data_ = d;
        } else if (is(name, "true")) {
            v.data_ = true;
        } else if (is(name, "false")) {
            v.data_ = false;
        } else if (is(name, "dict")) {
            v.data_ = readDict(node, v);
        } else if (is(name, "array")) {
            std::vector<Value>& items = scratch_[std::size_t(depth_)];
            items.clear();
            int i = 0;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                Value& item = items.emplace_back();
                item.key_ = v.key_;
                item.index_ = i++;
                item.source_ = source_;
                read(child, item);
            }
            Array array;
            array.reserve(items.size());
            std::move(items.begin(), items.end(), std::back_inserter(array));
            items.clear();
            v.data_ = std::move(array);
        } else {
            v.fail(std::string("Unsupported element <") + name + ">");
        }
        --depth_;
    }

private:
    static constexpr int kMaxDepth = 200;
    const std::string* source_;
    int depth_ = 0;
    std::vector<std::vector<Value>> scratch_ = std::vector<std::vector<Value>>(kMaxDepth + 2);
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
    if (text.size() < kHeaderLength)
        throw Error(*source + ": text of " + std::to_string(text.size()) +
                    " characters is shorter than the " + std::to_string(kHeaderLength) + "-character header");
    text.remove_prefix(kHeaderLength);

    pugi::xml_document doc;
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw Error(*source + ": XML error at offset " + std::to_string(result.offset + kHeaderLength) +
                    ": " + result.description());

    pugi::xml_node root = doc.document_element();
    if (!root || std::strcmp(root.name(), "plist") != 0)
        throw Error(*source + ": root element is not <plist>");
    pugi::xml_node dict;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (dict || std::strcmp(child.name(), "dict") != 0)
            throw Error(*source + ": <plist> must hold exactly one <dict>");
        dict = child;
    }
    if (!dict) throw Error(*source + ": <plist> holds no <dict>");
    return Reader(source).readRoot(dict);
}

Dict parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(path + ": cannot open file");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Error(path + ": cannot read file");
    return parse(text, path);
}

} // namespace eng::plist
