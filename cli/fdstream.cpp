/*
 * Moves bytes between file descriptors and stream buffers and keeps the errno value of a failure.
 * On the output side the put area is emptied through drain, and all bytes leave through writeAll,
 * which refuses further work once m_error is set. On the input side underflow refills the get area
 * with one successful read at a time.
 */
#include "cli/fdstream.h"

#include <cerrno>
#include <unistd.h>

namespace vorlik::cli {

FdOutBuf::FdOutBuf(int fd, std::size_t bufferSize)
    : m_fd(fd)
    , m_buffer(bufferSize)
{
    // With size 0 the put area stays null, leaving no room in it, so characters go straight to
    // writeAll.
    if (!m_buffer.empty())
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

FdOutBuf::~FdOutBuf()
{
    // A failure here can no longer be reported, so whoever needs to know flushes the stream first.
    drain();
}

bool FdOutBuf::writeAll(const char* data, std::size_t size)
{
    if (m_error != 0)
        return false;
    // write may take only a part: of 100 bytes with 60 taken, the next turn offers the remaining
    // 40. An interrupted call is repeated and is no error.
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool FdOutBuf::drain()
{
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    const bool ok = writeAll(pbase(), pending);
    // The area is emptied even after a failed write; its bytes are dropped, not tried again.
    if (!m_buffer.empty())
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return ok;
}

FdOutBuf::int_type FdOutBuf::overflow(int_type ch)
{
    if (!drain())
        return traits_type::eof();
    // eof as the argument only asks for a flush; not_eof returns a value that does not read as
    // failure.
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    if (m_buffer.empty()) {
        const char c = traits_type::to_char_type(ch);
        return writeAll(&c, 1) ? ch : traits_type::eof();
    }
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

std::streamsize FdOutBuf::xsputn(const char* data, std::streamsize size)
{
    const auto n = static_cast<std::size_t>(size);
    if (n <= static_cast<std::size_t>(epptr() - pptr())) {
        traits_type::copy(pptr(), data, n);
        pbump(static_cast<int>(n));
        return size;
    }
    // Too large for what is left of the buffer: what is pending first, then this in one call.
    if (!drain() || !writeAll(data, n))
        return 0;
    return size;
}

int FdOutBuf::sync()
{
    return drain() ? 0 : -1;
}

FdInBuf::FdInBuf(int fd, std::size_t bufferSize)
    : m_fd(fd)
    , m_buffer(bufferSize)
{
    // An empty get area makes the first read call underflow.
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data());
}

FdInBuf::int_type FdInBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_error != 0)
        return traits_type::eof();
    for (;;) {
        const ssize_t got = ::read(m_fd, m_buffer.data(), m_buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_error = errno;
            return traits_type::eof();
        }
        if (got == 0)
            return traits_type::eof();
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
        return traits_type::to_int_type(*gptr());
    }
}

} // namespace vorlik::cli
