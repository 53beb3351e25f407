/*
 * Implements SignalSafeText's appending with plain loops and write(), keeping the caller's buffer
 * zero-terminated after every step. Every add variant ends in add(char), which flushes to the
 * bound descriptor when the buffer is full. writeAll() and textLength() are also used directly.
 */
#include "platform/crash/SignalSafeText.h"

#include <cerrno>

#include <unistd.h>

namespace veldar {

SignalSafeText::SignalSafeText(char* buffer, std::size_t capacity, int sinkFd)
    : buffer_(buffer), capacity_(capacity), sinkFd_(sinkFd)
{
    if (capacity_ > 0) buffer_[0] = '\0';
}

SignalSafeText& SignalSafeText::add(char c)
{
    // One byte is kept for the terminator, so capacity 8 holds 7 characters. When a sink is bound,
    // a full buffer is written out first; when unbound, the character is dropped.
    if (size_ + 1 >= capacity_ && sinkFd_ >= 0) flush();
    if (size_ + 1 < capacity_) {
        buffer_[size_++] = c;
        buffer_[size_] = '\0';
    }
    return *this;
}

SignalSafeText& SignalSafeText::add(const char* text)
{
    if (!text) return *this;
    for (; *text; ++text)
        add(*text);
    return *this;
}

SignalSafeText& SignalSafeText::addHex(std::uint64_t value, int minDigits)
{
    char digits[16];
    int count = 0;
    do {
        // Digits come out lowest first and are emitted reversed after the padding; for example,
        // 0x2A with minDigits 4 gives "002A".
        digits[count++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0 && count < 16);
    for (int i = count; i < minDigits; ++i)
        add('0');
    while (count > 0)
        add(digits[--count]);
    return *this;
}

SignalSafeText& SignalSafeText::addDecimal(std::uint64_t value, int width)
{
    char digits[20];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 20);
    // For example, 42 with width 5 gives "   42".
    for (int i = count; i < width; ++i)
        add(' ');
    while (count > 0)
        add(digits[--count]);
    return *this;
}

void SignalSafeText::clear()
{
    size_ = 0;
    if (capacity_ > 0) buffer_[0] = '\0';
}

bool SignalSafeText::flush()
{
    // The buffer is emptied even when the write fails or no sink is bound, so the text is lost in
    // both cases.
    const bool written = sinkFd_ >= 0 && writeAll(sinkFd_, buffer_, size_);
    clear();
    return written;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes is taken as failure rather than retried.
        if (written <= 0) return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

std::size_t textLength(const char* text)
{
    std::size_t length = 0;
    // A null text has length 0.
    while (text && text[length])
        ++length;
    return length;
}

} // namespace veldar
