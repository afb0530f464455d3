#pragma once
#include <string>

namespace eng {

// A shared library opened when one of its functions is first wanted. Sound, the rarer picture formats
// and zip archives come from libraries that need dozens more; loading them with the program would cost
// every start, though the first screen never calls them.
class Library {
public:
    // `file`: the name the library is loaded by (its soname); `what`: how log lines name it.
    Library(std::string file, std::string what);
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Sets `fn` to the library's function `name`; false (logged once for the library) when the library
    // cannot be opened or lacks it. The library stays loaded for the rest of the run.
    template <class F> bool bind(F*& fn, const char* name) {
        fn = reinterpret_cast<F*>(find(name));
        return fn != nullptr;
    }

    // The table of functions `bindAll(library, table)` binds, bound once for the run (thread-safe);
    // nullptr when the library or any of them is missing.
    template <class Table, class BindAll>
    static const Table* functions(const char* file, const char* what, BindAll bindAll) {
        static Library library(file, what);
        static Table table{};
        static const bool bound = bindAll(library, table);
        return bound ? &table : nullptr;
    }

private:
    void* find(const char* name);

    std::string file_, what_;
    void* handle_ = nullptr;
    bool tried_ = false, failed_ = false;
};

} // namespace eng
