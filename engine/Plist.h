#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Reader for the XML property lists of the content: the first 141 characters (the XML declaration and
// the DOCTYPE line) are skipped unread, then the root "plist" with its one "dict" is read.
namespace eng::plist {

// Every failure of the reader and of the typed getters: names the file, the key and what was wrong.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Kind { String, Integer, Real, Bool, Array, Dict };
const char* kindName(Kind kind);

class Value;
class Reader;
using Array = std::vector<Value>;

// A dictionary in file order. Lookup is a scan: content dictionaries are small.
// With a key written twice, find() answers the first.
class Dict {
public:
    // Iteration yields (key, value) pairs in file order: for (const auto& [key, value] : dict).
    class iterator;

    std::size_t size() const;
    bool empty() const;
    iterator begin() const;
    iterator end() const;
    const std::string& keyAt(std::size_t i) const;
    const Value& valueAt(std::size_t i) const;

    const Value* find(std::string_view key) const;
    bool contains(std::string_view key) const;
    // Throws Error naming the key and the file when the key is missing.
    const Value& at(std::string_view key) const;

    // Appends an entry; the value takes the key and this dict's file for its messages.
    void add(std::string key, Value value);
    const std::string& source() const;

private:
    friend class Reader;
    std::vector<Value> items_;            // each value carries its own key
    const std::string* source_ = nullptr; // interned: lives for the whole run
};

class Value {
    struct Entry; // names the reader's constructor

public:
    Value() : data_(std::string()) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::int64_t v) : data_(v) {}
    Value(int v) : data_(std::int64_t(v)) {}
    Value(double v) : data_(v) {}
    Value(bool v) : data_(v) {}
    Value(Array v) : data_(std::move(v)) {}
    Value(Dict v) : data_(std::move(v)) {}
    // The reader's entries, made in place with their key before their value is read.
    Value(const Entry*, std::string_view key, const std::string* source)
        : data_(std::string()), key_(key), source_(source) {}

    Kind kind() const { return Kind(data_.index()); }
    bool isString() const { return kind() == Kind::String; }
    bool isInt() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDict() const { return kind() == Kind::Dict; }

    // Typed getters: the value must be of that kind, else Error (naming key and file).
    const std::string& asString() const;
    std::int64_t asInt() const;
    double asReal() const; // an integer is read as a real too
    bool asBool() const;
    const Array& asArray() const;
    const Dict& asDict() const;

    // Text form of a scalar: strings as they stand, integers in decimal, reals in their shortest
    // round-trip form with "." ("12", "7.5"), booleans "true"/"false". Arrays and dicts throw Error.
    std::string text() const;

    // Where the value stands, for error messages: its key, "key[i]" for an array item, and the file.
    std::string key() const;
    const std::string& source() const;

private:
    friend class Reader;
    friend class Dict;
    friend class Dict::iterator;
    [[noreturn]] void fail(const std::string& what) const;

    std::variant<std::string, std::int64_t, double, bool, Array, Dict> data_;
    std::string key_;                     // own key in a dict, or the array's key for an item
    int index_ = -1;                      // place in its array, -1 for a dict member
    const std::string* source_ = nullptr; // interned: lives for the whole run
};

class Dict::iterator {
public:
    using value_type = std::pair<const std::string&, const Value&>;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(const Value* p) : p_(p) {}
    value_type operator*() const { return {p_->key_, *p_}; }
    iterator& operator++() {
        ++p_;
        return *this;
    }
    iterator operator++(int) { return iterator(p_++); }
    bool operator==(const iterator&) const = default;

private:
    const Value* p_ = nullptr;
};

inline std::size_t Dict::size() const {
    return items_.size();
}
inline bool Dict::empty() const {
    return items_.empty();
}
inline bool Dict::contains(std::string_view key) const {
    return find(key) != nullptr;
}
inline Dict::iterator Dict::begin() const {
    return iterator(items_.data());
}
inline Dict::iterator Dict::end() const {
    return iterator(items_.data() + items_.size());
}
inline const std::string& Dict::keyAt(std::size_t i) const {
    return items_.at(i).key_;
}
inline const Value& Dict::valueAt(std::size_t i) const {
    return items_.at(i);
}

// The number of characters skipped before the "plist" element.
inline constexpr std::size_t kHeaderLength = 141;

// Reads text already fetched; sourceName goes into the error messages.
Dict parse(std::string_view text, std::string_view sourceName);
// Reads a file; a missing or unreadable file is an Error too.
Dict parseFile(const std::string& path);

} // namespace eng::plist
