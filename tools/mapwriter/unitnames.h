// The names the map file gives a program's compilation units: each source's path below the checkout,
// wherever and in whichever clone the compiler (or a compiler cache serving another clone's compile)
// saw it.
#pragma once

#include <string>

namespace kv::mapwriter {

// `p` with its "." and ".." steps resolved.
std::string normal(const std::string& p);

// A file name of the line tables as a full path: relative names are relative to the unit's folder,
// `compDir` (may be null).
std::string fullPath(const char* name, const char* compDir);

// The folder two paths share, with its closing "/"; "/" when none.
std::string sharedFolder(const std::string& a, const std::string& b);

// The unit's name: the source `file` (a full path) below the source `root` (ending in "/", or empty).
// A compiler cache may have compiled the unit in another clone, whose build folder is `compDir`: a
// relative `dieName` counts from where its "../" steps end, and a full one (a batch includes its
// sources so) from the folder it shares with that build folder, the other clone's checkout. Blanks
// and brackets, which end a name in the map, become "_".
std::string unitName(const char* dieName, const std::string& file, const std::string& root,
                     const char* compDir);

} // namespace kv::mapwriter
