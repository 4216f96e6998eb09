// kit_source.cpp -- the data kit's source reader and text-file writer.
#include "tools/mkdata/kit_source.h"

#include <algorithm>
#include <cstdlib>

#include "platform/files.h"
#include "shell/debug.h"

bool ReadKitFile(const std::string& path, std::string& out)
{
    const s64 size = plat::GetFileSize(path.c_str());
    const int file = plat::OpenFile(path.c_str(), plat::FILE_READ);
    if (size < 0 || file < 0) {
        if (file >= 0)
            plat::CloseFile(file);
        DebugPrint("ERROR : mkdata cannot open %s \n", path.c_str());
        return false;
    }
    out.assign(static_cast<size_t>(size), '\0');
    const s64 got = size > 0 ? plat::ReadFile(file, out.data(), out.size()) : 0;
    plat::CloseFile(file);
    if (got != size) {
        DebugPrint("ERROR : mkdata cannot read %s \n", path.c_str());
        return false;
    }
    return true;
}

bool WriteKitFile(const std::string& path, const std::string& bytes)
{
    if (!plat::ReplaceFile(path.c_str(), bytes.data(), bytes.size())) {
        DebugPrint("ERROR : mkdata cannot write %s \n", path.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> SplitKitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitKitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

bool IsKitText(const std::string& text)
{
    if (text.empty() || text.size() > 255 || text == "FREE")
        return false;
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

bool ReadIdTable(const std::string& path, int maxId, std::vector<std::string>& texts)
{
    std::string source;
    if (!ReadKitFile(path, source))
        return false;
    texts.assign(static_cast<size_t>(maxId) + 1, std::string());
    const std::vector<std::string> lines = SplitKitLines(source);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = SplitKitFields(line);
        char* end = nullptr;
        const long id = fields[0].empty() ? -1 : std::strtol(fields[0].c_str(), &end, 10);
        if (fields.size() < 2 || fields.size() > 3 || id < 0 || id > maxId || *end != '\0') {
            DebugPrint("ERROR : %s line %zu: expected id<TAB>text<TAB>where, id 0-%d \n",
                       path.c_str(), n + 1, maxId);
            return false;
        }
        if (!texts[static_cast<size_t>(id)].empty()) {
            DebugPrint("ERROR : %s line %zu: id %ld given twice \n", path.c_str(), n + 1, id);
            return false;
        }
        if (!IsKitText(fields[1])) {
            DebugPrint("ERROR : %s line %zu: text of id %ld is empty, too long, \"FREE\" or not printable \n",
                       path.c_str(), n + 1, id);
            return false;
        }
        texts[static_cast<size_t>(id)] = fields[1];
    }
    return true;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& texts)
{
    std::string bytes;
    for (const std::string& text : texts) {
        bytes += text.empty() ? std::string("-") : text;
        bytes += '\n';
    }
    return WriteKitFile(path, bytes);
}

std::vector<std::string> ListKitSources(const std::string& folder)
{
    std::vector<std::string> found;
    plat::ListFolder(folder.c_str(), "*.txt", [](const char* name, bool isFolder, void* user) {
        if (!isFolder) {
            std::string base(name);
            static_cast<std::vector<std::string>*>(user)->push_back(base.substr(0, base.size() - 4));
        }
        return true;
    }, &found);
    std::sort(found.begin(), found.end());
    return found;
}
