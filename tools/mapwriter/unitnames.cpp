// Naming a program's compilation units for its map file.
#include "tools/mapwriter/unitnames.h"

#include <filesystem>

namespace kv::mapwriter {

std::string normal(const std::string& p) {
    return std::filesystem::path(p).lexically_normal().string();
}

std::string fullPath(const char* name, const char* compDir) {
    std::string p = name ? name : "";
    // With a null `compDir` a relative name stays relative; an empty name stays empty.
    if (!p.empty() && p[0] != '/' && compDir)
        p = std::string(compDir) + "/" + p;
    return normal(p);
}

std::string sharedFolder(const std::string& a, const std::string& b) {
    size_t end = 0;
    // `end` moves only past a matching "/", so a partly equal folder name is not counted:
    // "/a/bc/x" and "/a/bd/y" give "/a/", not "/a/b".
    for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        if (a[i] == '/')
            end = i + 1;
    return a.substr(0, end);
}

std::string unitName(const char* dieName, const std::string& file, const std::string& root,
                     const char* compDir) {
    std::string name = dieName;
    // The strict size test keeps the name from becoming empty when `file` equals `root`.
    if (!root.empty() && file.compare(0, root.size(), root) == 0 && file.size() > root.size()) {
        name = file.substr(root.size());
    } else if (name[0] != '/') {
        // The second character tells "./" from "../", so "../../src/a.cpp" ends as "src/a.cpp".
        while (name.compare(0, 3, "../") == 0 || name.compare(0, 2, "./") == 0)
            name = name.substr(name[1] == '/' ? 2 : 3);
    } else {
        // The added "/" lets the build folder itself count as shared. File "/w/b/src/a.cpp" with
        // `compDir` "/w/b/out" shares "/w/b/", giving "src/a.cpp".
        const std::string checkout = compDir ? sharedFolder(file, normal(compDir) + "/") : std::string();
        // Sharing only "/" identifies no checkout, so the bare file name is used.
        name = checkout.size() > 1 ? file.substr(checkout.size())
                                   : std::filesystem::path(file).filename().string();
    }
    // The map's headings end a unit name at "(" and its data lines at a blank.
    for (char& c : name)
        if (c == ' ' || c == '(' || c == ')' || c == '\t')
            c = '_';
    return name;
}

} // namespace kv::mapwriter
