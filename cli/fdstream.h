#pragma once
// Stream buffers straight on file descriptors, for the command-line tool's standard streams.
// Unlike the standard library's console streams they keep the reason of a failed read or write
// (the errno value), so the tool can name it, and a whole message put into an unbuffered one
// leaves in a single write call.

#include <cstddef>
#include <streambuf>
#include <vector>

namespace vorlik::cli {

class FdOutBuf : public std::streambuf
{
public:
    // bufferSize 0: every put is written at once, in one call when the system takes it whole.
    FdOutBuf(int fd, std::size_t bufferSize);
    ~FdOutBuf() override;
    FdOutBuf(const FdOutBuf&) = delete;
    FdOutBuf& operator=(const FdOutBuf&) = delete;

    // The errno value of the first failed write, 0 while none failed. After a failure nothing
    // more is written.
    int error() const { return m_error; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    bool writeAll(const char* data, std::size_t size);
    bool drain();

    int m_fd;
    int m_error = 0;
    std::vector<char> m_buffer;
};

class FdInBuf : public std::streambuf
{
public:
    explicit FdInBuf(int fd, std::size_t bufferSize = 65536);

    // The errno value of a failed read (the stream then ends), 0 at a plain end of input.
    int error() const { return m_error; }

protected:
    int_type underflow() override;

private:
    int m_fd;
    int m_error = 0;
    std::vector<char> m_buffer;
};

} // namespace vorlik::cli
