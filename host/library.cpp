/*
 * Loads model libraries with dlopen; its handle feeds LibraryFunction and LibraryClose, which both
 * accept nullptr.
 */
#include "host/library.h"

#include <dlfcn.h>

#include "host/paths.h"

void* LibraryOpen(const std::string& name, std::string* error) {
    const std::string path = LibraryDirectory() + "/lib" + name + ".so";
    // An unresolved symbol fails here, not at a later call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library && error) {
        const char* text = dlerror();
        *error = text ? text : "cannot load " + path;
    }
    return library;
}

void* LibraryFunction(void* library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

void LibraryClose(void* library) {
    if (library) dlclose(library);
}
