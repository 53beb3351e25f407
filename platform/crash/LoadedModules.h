#pragma once

#include <cstddef>
#include <cstdint>

namespace veldar {

/// The file mappings of this process as /proc/self/maps lists them, read with plain system
/// calls into fixed tables, so that a signal handler can find the module that holds an
/// address, and list the modules, without the dynamic loader's lock. Anonymous mappings are
/// kept too (without a module), for the stack's bounds.
class LoadedModules
{
public:
    static constexpr int kMaxMappings = 2048;
    static constexpr int kMaxModules = 512;
    static constexpr std::size_t kPathPool = 96 * 1024;

    struct Mapping
    {
        std::uintptr_t start;
        std::uintptr_t end;
        std::uintptr_t offset;
        bool readable;
        bool executable;
        int module; ///< -1 for anonymous mappings ("[stack]" and the like included)
    };

    /// Reads the current table; false when /proc/self/maps cannot be read. Async-signal-safe.
    bool read();

    int mappingCount() const { return mappingCount_; }
    const Mapping& mapping(int i) const { return mappings_[i]; }
    /// The mapping that holds `address`, or null.
    const Mapping* mappingAt(std::uintptr_t address) const;

    int moduleCount() const { return moduleCount_; }
    /// The module's full path.
    const char* path(int module) const { return pool_ + pathAt_[module]; }
    /// The file name after the last '/'.
    const char* fileName(int module) const;
    /// Where the module's file offset 0 is mapped: subtracted from an address, it gives what
    /// symbol tools expect for shared objects and position-independent programs.
    std::uintptr_t loadBase(int module) const { return loadBase_[module]; }
    /// Whether any of the module's mappings is executable (a library or program, not a font
    /// or a cache file).
    bool hasCode(int module) const { return hasCode_[module]; }
    /// The module holding `address`, or -1.
    int moduleAt(std::uintptr_t address) const;

private:
    void addLine(const char* line, std::size_t length);
    int moduleFor(const char* path, std::size_t length);

    Mapping mappings_[kMaxMappings];
    int mappingCount_ = 0;
    std::size_t pathAt_[kMaxModules];
    std::uintptr_t loadBase_[kMaxModules];
    bool hasCode_[kMaxModules];
    int moduleCount_ = 0;
    char pool_[kPathPool];
    std::size_t poolUsed_ = 0;
};

} // namespace veldar
