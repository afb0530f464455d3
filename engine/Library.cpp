/*
 * Opens a shared library at the first symbol lookup and logs at most one error per object.
 */
#include "Library.h"
#include "Log.h"

#include <dlfcn.h>

namespace eng {

Library::Library(std::string file, std::string what) : file_(std::move(file)), what_(std::move(what)) {}

void* Library::find(const char* name) {
    if (!tried_) {
        // A failed open is final: later lookups return null without trying again.
        tried_ = true;
        handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            Log::error("No " + what_ + " (" + file_ + "): " + (why ? why : "cannot be opened"));
            failed_ = true;
        }
    }
    if (!handle_) return nullptr;
    void* fn = dlsym(handle_, name);
    // Once one missing name is logged, further ones just return null.
    if (!fn && !failed_) {
        Log::error("No " + what_ + ": " + file_ + " has no " + name);
        failed_ = true;
    }
    return fn;
}

} // namespace eng
