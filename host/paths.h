// Where the programs find their files. Installed, a program lives in
// PREFIX/bin and finds the model libraries in PREFIX/lib/zelkor and its data
// in PREFIX/share/zelkor, relative to its own location, so a copied tree or
// `--prefix ~/.local` works as well as /usr. In the build tree everything
// sits beside the program in build/bin. A user's own files live in
// $XDG_DATA_HOME/zelkor (by default ~/.local/share/zelkor).
#pragma once

#include <string>

// The directory of the running program (no trailing slash).
std::string ProgramDirectory();

// PREFIX/lib/zelkor when the program runs installed, else the program's
// directory.
std::string LibraryDirectory();

// PREFIX/share/zelkor when the program runs installed, else the program's
// directory.
std::string DataDirectory();

// True when PREFIX/share/zelkor exists beside the program's bin/.
bool RunningInstalled();

// $XDG_DATA_HOME/zelkor, or ~/.local/share/zelkor when XDG_DATA_HOME is unset
// or not absolute (as the base directory rules ask); "" without a home.
// Nothing is created.
std::string UserDataDirectory();

// Creates `directory` and its parents. False with `error` set when it is not
// a directory afterwards.
bool MakeDirectories(const std::string& directory, std::string* error);
