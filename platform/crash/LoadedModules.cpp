/*
 * Parses /proc/self/maps with open() and read() into the fixed tables of LoadedModules: one
 * Mapping per line, and one module per distinct path that begins with '/'. read() splits the
 * stream into lines and hands each one to addLine(). addLine() parses the fields and asks
 * moduleFor() for the module index, which stores each new path in the shared pool. The lookups
 * afterwards only scan these tables, and every read() starts them over, so lookups reflect the
 * last read.
 */
#include "platform/crash/LoadedModules.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace veldar {

namespace {

// One line of /proc/self/maps: "start-end perms offset dev inode   path".
constexpr std::size_t kLineMax = 4096;

// Reads hex digits until the first other character and leaves p on it. For example, "7f3a-7f40"
// gives 0x7f3a with p on the '-'. Lower and upper case digits are both accepted.
std::uintptr_t parseHex(const char*& p, const char* end)
{
    std::uintptr_t value = 0;
    for (; p < end; ++p) {
        const char c = *p;
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * 16 + std::uintptr_t(digit);
    }
    return value;
}

// Moves past the current field and the spaces after it, leaving p on the next field's first
// character or at end.
void skipField(const char*& p, const char* end)
{
    while (p < end && *p != ' ')
        ++p;
    while (p < end && *p == ' ')
        ++p;
}

// True only when the stored path a has exactly `length` characters equal to b. Checking a's
// terminator keeps a query "/lib/libc.so" from matching a stored "/lib/libc.so.6".
bool samePath(const char* a, const char* b, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (a[i] != b[i]) return false;
    return a[length] == '\0';
}

} // namespace

bool LoadedModules::read()
{
    // Only the counts are reset, not the arrays. moduleFor() sets each module's loadBase_ and
    // hasCode_ when it adds the module, so values from an earlier read are never seen.
    mappingCount_ = 0;
    moduleCount_ = 0;
    poolUsed_ = 0;
    int fd;
    do {
        fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;

    char chunk[4096];
    char line[kLineMax];
    std::size_t lineLength = 0;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            // Lines are cut at kLineMax - 1 characters and the rest up to the newline is dropped,
            // so a very long path is stored shortened.
            if (chunk[i] == '\n') {
                addLine(line, lineLength);
                lineLength = 0;
            } else if (lineLength < kLineMax - 1) {
                line[lineLength++] = chunk[i];
            }
        }
    }
    // The stream's last line may lack a newline.
    if (lineLength > 0) addLine(line, lineLength);
    ::close(fd);
    // An empty stream counts as failure, just like an unreadable one.
    return mappingCount_ > 0;
}

void LoadedModules::addLine(const char* line, std::size_t length)
{
    // Lines beyond kMaxMappings are dropped, so an address inside them is not found.
    if (mappingCount_ >= kMaxMappings) return;
    const char* p = line;
    const char* end = line + length;
    Mapping m{};
    m.start = parseHex(p, end);
    if (p < end && *p == '-') ++p;
    m.end = parseHex(p, end);
    while (p < end && *p == ' ')
        ++p;
    // Permissions read like "r-xp": the first letter is read access and the third is execute.
    m.readable = (end - p > 0) && p[0] == 'r';
    m.executable = (end - p > 2) && p[2] == 'x';
    skipField(p, end); // permissions
    m.offset = parseHex(p, end);
    while (p < end && *p == ' ')
        ++p;
    skipField(p, end); // device
    skipField(p, end); // inode
    // Only a path starting with '/' names a module; "[stack]", "[heap]" and unnamed mappings get
    // -1. When the module tables are full, moduleFor() also returns -1 and the mapping is kept
    // without a module.
    m.module = (p < end && *p == '/') ? moduleFor(p, std::size_t(end - p)) : -1;
    // The first mapping of the file at offset 0 sets the load base, and since the lines come in
    // address order it is the file's lowest mapping. For example, "55d0a000-55d0c000 r--p 00000000
    // … /usr/bin/x" gives load base 0x55d0a000, even though the code lies in a later r-xp mapping.
    if (m.module >= 0 && m.offset == 0 && loadBase_[m.module] == 0) loadBase_[m.module] = m.start;
    if (m.module >= 0 && m.executable) hasCode_[m.module] = true;
    mappings_[mappingCount_++] = m;
}

int LoadedModules::moduleFor(const char* path, std::size_t length)
{
    for (int i = 0; i < moduleCount_; ++i)
        if (samePath(pool_ + pathAt_[i], path, length)) return i;
    // Returns -1 without storing anything when either the module table or the path pool is full;
    // the + 1 is for the terminator.
    if (moduleCount_ >= kMaxModules || poolUsed_ + length + 1 > kPathPool) return -1;
    char* copy = pool_ + poolUsed_;
    for (std::size_t i = 0; i < length; ++i)
        copy[i] = path[i];
    copy[length] = '\0';
    pathAt_[moduleCount_] = poolUsed_;
    loadBase_[moduleCount_] = 0;
    hasCode_[moduleCount_] = false;
    poolUsed_ += length + 1;
    return moduleCount_++;
}

const LoadedModules::Mapping* LoadedModules::mappingAt(std::uintptr_t address) const
{
    // Linear scan over half-open ranges [start, end), so an address equal to end belongs to the
    // next mapping.
    for (int i = 0; i < mappingCount_; ++i)
        if (address >= mappings_[i].start && address < mappings_[i].end) return &mappings_[i];
    return nullptr;
}

int LoadedModules::moduleAt(std::uintptr_t address) const
{
    const Mapping* m = mappingAt(address);
    // Returns -1 both when no mapping holds the address and when the mapping is anonymous.
    return m ? m->module : -1;
}

const char* LoadedModules::fileName(int module) const
{
    const char* full = path(module);
    const char* name = full;
    // Keeps the text after the last '/'; for example, "/usr/lib/libc.so.6" gives "libc.so.6".
    for (const char* p = full; *p; ++p)
        if (*p == '/') name = p + 1;
    return name;
}

} // namespace veldar
