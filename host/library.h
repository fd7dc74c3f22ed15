// Loading a model library by name from the libraries' directory and looking
// up its functions by name.
#pragma once

#include <string>

#include "host/paths.h"

// Loads lib<name>.so from LibraryDirectory() (host/paths.h). Returns nullptr
// and sets `error` (the loader's text) when it fails.
void* LibraryOpen(const std::string& name, std::string* error);

// nullptr when the library has no such function.
void* LibraryFunction(void* library, const char* name);

void LibraryClose(void* library);
