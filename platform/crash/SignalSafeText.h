#pragma once

#include <cstddef>
#include <cstdint>

namespace veldar {

/// Text assembled in a caller's fixed buffer without allocating, locking or calling into
/// stdio, so that a signal handler may use it. Bound to a file descriptor, a full buffer is
/// written out and reused; unbound, text beyond the buffer is dropped. The buffer always stays
/// zero-terminated.
class SignalSafeText
{
public:
    /// `sinkFd` -1: the text stays in the buffer.
    SignalSafeText(char* buffer, std::size_t capacity, int sinkFd = -1);

    SignalSafeText& add(const char* text);
    SignalSafeText& add(char c);
    /// Upper-case hexadecimal digits, at least `minDigits` of them, without "0x".
    SignalSafeText& addHex(std::uint64_t value, int minDigits = 1);
    /// Decimal, right-aligned in `width` characters (0: no padding).
    SignalSafeText& addDecimal(std::uint64_t value, int width = 0);

    const char* data() const { return buffer_; }
    std::size_t size() const { return size_; }
    void clear();
    /// Writes the buffer to the sink and empties it; false when the write failed.
    bool flush();

private:
    char* buffer_;
    std::size_t capacity_;
    std::size_t size_ = 0;
    int sinkFd_;
};

/// Writes all of `size` bytes to `fd`, retrying after interruptions; false on any failure.
bool writeAll(int fd, const char* data, std::size_t size);

/// Length of a zero-terminated text.
std::size_t textLength(const char* text);

} // namespace veldar
