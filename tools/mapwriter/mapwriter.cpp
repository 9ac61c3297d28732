// kv_mapwriter: writes the detailed map file of a linked program from its ELF symbols and DWARF line
// tables (elfutils), in the linker map format the error report reads:
//   kv_mapwriter PROGRAM MAPFILE [SOURCE-ROOT]
// Segment 1 is the program's code: its first executable loadable segment, and every offset is
// measured from that segment's virtual address (the run-time translation uses the same base). Units
// are the compilation units' source files (their path below SOURCE-ROOT), one line per code range; a
// batch of sources compiled as one unit (CMake's unity build) gives a unit for each of its sources,
// each holding the code its own lines lead to. Publics are the program's functions, demangled; lines
// are the unit's own source lines, with code inlined from headers counted to the line of the unit that
// called it.
#include "tools/mapwriter/unitnames.h"

#include <cxxabi.h>
#include <dwarf.h>
#include <elfutils/libdw.h>
#include <fcntl.h>
#include <gelf.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using kv::mapwriter::fullPath;
using kv::mapwriter::normal;
using kv::mapwriter::unitName;

// The virtual address range of segment 1. contains compares by subtraction, so start + size never
// has to fit, and a zero size contains nothing.
struct CodeSegment {
    uint64_t start = 0, size = 0;
    bool contains(uint64_t a) const { return a >= start && a - start < size; }
};

struct UnitRange {
    // Offsets from the segment start, hi exclusive, with hi clipped to the segment's end.
    uint64_t lo, hi;
    std::string unit;
};

struct Public {
    // Offset from the segment start, not a virtual address.
    uint64_t addr;
    std::string name;
};

struct LineRow {
    // An absolute address while rows are gathered, made an offset when readDwarf compacts them.
    uint64_t addr;
    int line;
};

struct UnitLines {
    // `unit` is the name used in the map and `file` the normalized full path printed in its
    // heading.
    std::string unit, file;
    std::vector<LineRow> rows;
};

// A code range inlined from elsewhere and called from one of the unit's own sources at `line`.
struct CallRange {
    uint64_t lo, hi;
    int line;
    int depth;
    size_t source;
};

// A line row of one of a unit's own sources.
struct SourceRow {
    uint64_t addr;
    int line;
    size_t source;
};

// A batch of sources compiled as one unit that includes them: "unity_0_cxx.cxx".
bool isBatch(const std::string& file) {
    const std::filesystem::path p(file);
    const std::string name = p.filename().string();
    return name.rfind("unity_", 0) == 0 && (p.extension() == ".cxx" || p.extension() == ".c") &&
           p.parent_path().filename() == "Unity";
}

bool isSource(const std::string& file) {
    const std::string ext = std::filesystem::path(file).extension().string();
    return ext == ".cpp" || ext == ".cc" || ext == ".cxx" || ext == ".c";
}

// The raw name is kept when it cannot be demangled, as with C functions. The buffer __cxa_demangle
// allocates is released with free.
std::string demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string r = status == 0 && out ? out : name;
    std::free(out);
    return r;
}

// Takes the first loadable executable segment in program header order. Code in later executable
// segments falls outside `seg`, so it gets no ranges, publics or lines.
bool codeSegment(Elf* elf, CodeSegment& seg) {
    size_t count = 0;
    if (elf_getphdrnum(elf, &count) != 0)
        return false;
    for (size_t i = 0; i < count; ++i) {
        GElf_Phdr ph;
        if (gelf_getphdr(elf, int(i), &ph) && ph.p_type == PT_LOAD && (ph.p_flags & PF_X)) {
            seg = {ph.p_vaddr, ph.p_memsz};
            return true;
        }
    }
    return false;
}

// Reads only SHT_SYMTAB, the full symbol table, so a program without one gives no publics. Keeps
// defined functions with a name inside the segment; aliases at one address each give a line.
std::vector<Public> publics(Elf* elf, const CodeSegment& seg) {
    std::vector<Public> out;
    Elf_Scn* scn = nullptr;
    while ((scn = elf_nextscn(elf, scn))) {
        GElf_Shdr sh;
        // A zero entry size is skipped before it is used as a divisor.
        if (!gelf_getshdr(scn, &sh) || sh.sh_type != SHT_SYMTAB || sh.sh_entsize == 0)
            continue;
        Elf_Data* data = elf_getdata(scn, nullptr);
        const size_t n = sh.sh_size / sh.sh_entsize;
        for (size_t i = 0; data && i < n; ++i) {
            GElf_Sym sym;
            if (!gelf_getsym(data, int(i), &sym) || GELF_ST_TYPE(sym.st_info) != STT_FUNC ||
                sym.st_shndx == SHN_UNDEF)
                continue;
            const char* name = elf_strptr(elf, sh.sh_link, sym.st_name);
            if (name && *name && seg.contains(sym.st_value))
                out.push_back({sym.st_value - seg.start, demangle(name)});
        }
    }
    return out;
}

// `ownFiles`: the line tables' file numbers of the unit's own sources, each with its source's index.
void collectCalls(Dwarf_Die* die, const std::map<size_t, size_t>& ownFiles, int depth,
                  std::vector<CallRange>& out) {
    Dwarf_Die child;
    if (dwarf_child(die, &child) != 0)
        return;
    do {
        const int tag = dwarf_tag(&child);
        if (tag == DW_TAG_inlined_subroutine) {
            Dwarf_Attribute a;
            Dwarf_Word file = 0, line = 0;
            if (dwarf_formudata(dwarf_attr(&child, DW_AT_call_file, &a), &file) == 0 &&
                dwarf_formudata(dwarf_attr(&child, DW_AT_call_line, &a), &line) == 0 &&
                ownFiles.count(file)) {
                Dwarf_Addr base, lo, hi;
                ptrdiff_t off = 0;
                while ((off = dwarf_ranges(&child, off, &base, &lo, &hi)) > 0)
                    out.push_back({lo, hi, int(line), depth, ownFiles.at(file)});
            }
        }
        if (tag == DW_TAG_subprogram || tag == DW_TAG_inlined_subroutine || tag == DW_TAG_lexical_block ||
            tag == DW_TAG_namespace || tag == DW_TAG_class_type || tag == DW_TAG_structure_type)
            collectCalls(&child, ownFiles, depth + 1, out);
    } while (dwarf_siblingof(&child, &child) == 0);
}

// Rows of other files (inlined headers) take the source and line of the innermost inlined call made
// from one of the unit's own sources; rows outside every such call are left out.
void attributeInlined(std::vector<std::pair<uint64_t, int>>& foreign, std::vector<CallRange> calls,
                      std::vector<SourceRow>& rows) {
    std::sort(foreign.begin(), foreign.end());
    std::sort(calls.begin(), calls.end(), [](const CallRange& a, const CallRange& b) { return a.lo < b.lo; });
    std::multimap<int, const CallRange*> active; // by depth
    size_t next = 0;
    for (const auto& [addr, unused] : foreign) {
        (void)unused;
        while (next < calls.size() && calls[next].lo <= addr) {
            active.emplace(calls[next].depth, &calls[next]);
            ++next;
        }
        for (auto it = active.begin(); it != active.end();)
            it = it->second->hi <= addr ? active.erase(it) : std::next(it);
        if (!active.empty())
            rows.push_back({addr, active.rbegin()->second->line, active.rbegin()->second->source});
    }
}

// The code ranges of a batch unit, each given to the source whose rows lead up to it: a range runs
// from one change of source among the rows to the next. A range without rows goes to the source of
// the rows before it.
void splitBatchRanges(const std::vector<std::pair<uint64_t, uint64_t>>& unitRanges,
                      std::vector<SourceRow> rows, const std::vector<std::string>& units,
                      const CodeSegment& seg, std::vector<UnitRange>& ranges) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SourceRow& x, const SourceRow& y) { return x.addr < y.addr; });
    size_t current = 0, next = 0;
    for (const auto& [lo, hi] : unitRanges) {
        while (next < rows.size() && rows[next].addr <= lo)
            current = rows[next++].source;
        uint64_t start = lo;
        for (; next < rows.size() && rows[next].addr < hi; ++next) {
            if (rows[next].source == current)
                continue;
            if (rows[next].addr > start)
                ranges.push_back({start - seg.start, rows[next].addr - seg.start, units[current]});
            start = rows[next].addr;
            current = rows[next].source;
        }
        ranges.push_back({start - seg.start, hi - seg.start, units[current]});
    }
}

// One record per change of line, offsets from the segment; of rows at one address the last one counts.
std::vector<LineRow> keptRows(std::vector<LineRow> rows, const CodeSegment& seg) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LineRow& x, const LineRow& y) { return x.addr < y.addr; });
    std::vector<LineRow> kept;
    for (const LineRow& r : rows) {
        if (!kept.empty() && kept.back().addr == r.addr)
            kept.pop_back();
        if (kept.empty() || kept.back().line != r.line)
            kept.push_back({r.addr - seg.start, r.line});
    }
    return kept;
}

void readDwarf(Dwarf* dw, const CodeSegment& seg, const std::string& root, std::vector<UnitRange>& ranges,
               std::vector<UnitLines>& lines) {
    Dwarf_Off off = 0, next = 0;
    size_t headerSize = 0;
    while (dwarf_nextcu(dw, off, &next, &headerSize, nullptr, nullptr, nullptr) == 0) {
        Dwarf_Die cu;
        const Dwarf_Off dieOff = off + headerSize;
        off = next;
        if (!dwarf_offdie(dw, dieOff, &cu))
            continue;
        const char* name = dwarf_diename(&cu);
        if (!name)
            continue;
        Dwarf_Attribute a;
        const char* compDir = dwarf_formstring(dwarf_attr(&cu, DW_AT_comp_dir, &a));
        const std::string file = fullPath(name, compDir);
        const bool batch = isBatch(file);

        std::vector<std::pair<uint64_t, uint64_t>> unitRanges;
        Dwarf_Addr base, lo, hi;
        ptrdiff_t roff = 0;
        while ((roff = dwarf_ranges(&cu, roff, &base, &lo, &hi)) > 0)
            if (hi > lo && seg.contains(lo))
                unitRanges.push_back({lo, std::min(hi, seg.start + seg.size)});
        if (unitRanges.empty())
            continue;
        std::sort(unitRanges.begin(), unitRanges.end());

        // The unit's own sources: its file, or the sources a batch includes.
        std::vector<std::string> sources;
        std::map<std::string, size_t> sourceIndex;
        std::map<size_t, size_t> ownFiles;
        if (!batch) {
            sources.push_back(file);
            sourceIndex[file] = 0;
        }
        Dwarf_Files* files = nullptr;
        size_t nfiles = 0;
        if (dwarf_getsrcfiles(&cu, &files, &nfiles) == 0) {
            for (size_t i = 0; i < nfiles; ++i) {
                const char* f = dwarf_filesrc(files, i, nullptr, nullptr);
                if (!f)
                    continue;
                const std::string path = fullPath(f, compDir);
                if (batch && path != file && isSource(path) && !sourceIndex.count(path)) {
                    sourceIndex[path] = sources.size();
                    sources.push_back(path);
                }
                if (const auto found = sourceIndex.find(path); found != sourceIndex.end())
                    ownFiles[i] = found->second;
            }
        }
        if (sources.empty())
            continue;
        std::vector<std::string> units;
        for (const std::string& source : sources)
            units.push_back(unitName(batch ? source.c_str() : name, source, root, compDir));
        std::vector<CallRange> calls;
        collectCalls(&cu, ownFiles, 0, calls);

        std::vector<SourceRow> rows;
        std::vector<std::pair<uint64_t, int>> foreign;
        Dwarf_Lines* srcLines = nullptr;
        size_t nlines = 0;
        if (dwarf_getsrclines(&cu, &srcLines, &nlines) == 0) {
            for (size_t i = 0; i < nlines; ++i) {
                Dwarf_Line* l = dwarf_onesrcline(srcLines, i);
                Dwarf_Addr addr;
                int lineNo = 0;
                bool endSeq = false;
                if (!l || dwarf_lineaddr(l, &addr) != 0 || dwarf_lineno(l, &lineNo) != 0 ||
                    dwarf_lineendsequence(l, &endSeq) != 0 || endSeq || !seg.contains(addr))
                    continue;
                const char* src = dwarf_linesrc(l, nullptr, nullptr);
                const auto own = src ? sourceIndex.find(fullPath(src, compDir)) : sourceIndex.end();
                if (own != sourceIndex.end()) {
                    if (lineNo > 0)
                        rows.push_back({addr, lineNo, own->second});
                } else {
                    foreign.push_back({addr, 0});
                }
            }
        }
        attributeInlined(foreign, std::move(calls), rows);

        if (batch) {
            splitBatchRanges(unitRanges, rows, units, seg, ranges);
        } else {
            for (const auto& [rangeLo, rangeHi] : unitRanges)
                ranges.push_back({rangeLo - seg.start, rangeHi - seg.start, units[0]});
        }
        std::vector<std::vector<LineRow>> bySource(sources.size());
        for (const SourceRow& r : rows)
            bySource[r.source].push_back({r.addr, r.line});
        for (size_t i = 0; i < sources.size(); ++i) {
            UnitLines ul{units[i], sources[i], keptRows(std::move(bySource[i]), seg)};
            if (!ul.rows.empty())
                lines.push_back(std::move(ul));
        }
    }
}

// Builds the map text with CRLF line ends: a table with the one .text segment, the unit ranges by
// offset, the publics by name and then by value, a line section per unit and a closing heading.
// Sorts `ranges` and `pubs` in place.
std::string render(const CodeSegment& seg, std::vector<UnitRange>& ranges, std::vector<Public>& pubs,
                   const std::vector<UnitLines>& lines) {
    std::string out;
    // The buffer holds only the fixed-width parts; names are appended separately, so their length
    // is not limited by it.
    char buf[128];
    out += "\r\n Start         Length     Name                   Class\r\n";
    std::snprintf(buf, sizeof buf, " 0001:00000000 %08" PRIX64 "H .text                   CODE\r\n",
                  seg.size);
    out += buf;
    out += "\r\n\r\nDetailed map of segments\r\n\r\n";
    std::sort(ranges.begin(), ranges.end(),
              [](const UnitRange& a, const UnitRange& b) { return a.lo < b.lo; });
    for (const UnitRange& r : ranges) {
        std::snprintf(buf, sizeof buf,
                      " 0001:%08" PRIX64 " %08" PRIX64 " C=CODE     S=.text    G=(none)   M=", r.lo,
                      r.hi - r.lo);
        out += buf + r.unit + " ALIGN=16\r\n";
    }
    auto publicLine = [&](const Public& p) {
        std::snprintf(buf, sizeof buf, " 0001:%08" PRIX64 "       ", p.addr);
        out += buf + p.name + "\r\n";
    };
    out += "\r\n\r\n  Address         Publics by Name\r\n\r\n";
    std::sort(pubs.begin(), pubs.end(), [](const Public& a, const Public& b) { return a.name < b.name; });
    for (const Public& p : pubs)
        publicLine(p);
    out += "\r\n\r\n  Address         Publics by Value\r\n\r\n";
    // Stable, so publics sharing an address stay in the name order of the previous sort.
    std::stable_sort(pubs.begin(), pubs.end(),
                     [](const Public& a, const Public& b) { return a.addr < b.addr; });
    for (const Public& p : pubs)
        publicLine(p);
    for (const UnitLines& ul : lines) {
        out += "\r\n\r\nLine numbers for " + ul.unit + "(" + ul.file + ") segment .text\r\n\r\n";
        // Four records per text line, and the last record always ends its line. Example: 6 rows
        // give 4 records, then 2.
        for (size_t i = 0; i < ul.rows.size(); ++i) {
            std::snprintf(buf, sizeof buf, "%6d 0001:%08" PRIX64, ul.rows[i].line, ul.rows[i].addr);
            out += buf;
            out += (i % 4 == 3 || i + 1 == ul.rows.size()) ? "\r\n" : " ";
        }
    }
    out += "\r\n\r\nBound resource files\r\n\r\n";
    return out;
}

} // namespace

// Exits with 2 for too few arguments. It exits with 1 when the program cannot be opened, has no
// executable segment, or the map cannot be written, and with 0 otherwise. Without DWARF data, the
// map is still written, with publics only.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kv_mapwriter PROGRAM MAPFILE [SOURCE-ROOT]\n");
        return 2;
    }
    std::string root = argc > 3 ? normal(argv[3]) : std::string();
    // With the trailing slash, the prefix match in unitName removes the separator too, and a root
    // "/src" does not match "/src2/x.cpp".
    if (!root.empty() && root.back() != '/')
        root += '/';
    // libelf must have its version set before elf_begin will open a file.
    elf_version(EV_CURRENT);
    const int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    Elf* elf = elf_begin(fd, ELF_C_READ_MMAP, nullptr);
    CodeSegment seg;
    if (!elf || !codeSegment(elf, seg)) {
        std::fprintf(stderr, "%s: no executable segment\n", argv[1]);
        return 1;
    }
    std::vector<UnitRange> ranges;
    std::vector<UnitLines> lines;
    if (Dwarf* dw = dwarf_begin_elf(elf, DWARF_C_READ, nullptr)) {
        readDwarf(dw, seg, root, ranges, lines);
        dwarf_end(dw);
    }
    std::vector<Public> pubs = publics(elf, seg);
    const std::string text = render(seg, ranges, pubs, lines);
    elf_end(elf);
    close(fd);
    // Only a warning: the map is still written.
    if (lines.empty())
        std::fprintf(stderr, "%s: warning: no line tables, the map will count as missing\n", argv[1]);

    // The map is written beside its target and then renamed over it, so the target never holds a
    // partly written map.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0 ||
        std::rename(tmp.c_str(), argv[2]) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
