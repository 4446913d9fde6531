// What a program writes as its own output (its standard output, the files it makes) never fails
// in silence: a write past the size limit, to a full disk or to a closed pipe ends the program
// with a failure status and says why on its error stream. Header only, so the art and movie
// generators, which link nothing of the game, share it with the headless programs.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform {

// A failed write's error number in words the user can act on; the system's words for the rest.
inline std::string WriteErrorWords(int error) {
    switch (error) {
    case EFBIG:
        return "the file would be larger than the system allows";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EPIPE:
        return "the reader of the output has gone";
    case EROFS:
        return "the disk is read-only";
    case EACCES:
    case EPERM:
        return "there is no permission to write there";
    case EMFILE:
    case ENFILE:
        return "too many files are open";
    case EIO:
        return "the disk failed";
    default:
        return std::strerror(error);
    }
}

namespace own_output {

// The first error a write of the standard output met; 0 while every write went through.
inline int gError = 0;

inline ssize_t WriteOut(void* /*cookie*/, const char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(STDOUT_FILENO, bytes + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (gError == 0) gError = put == 0 ? ENOSPC : errno;
            return -1;
        }
        done += static_cast<size_t>(put);
    }
    return static_cast<ssize_t>(size);
}

}  // namespace own_output

// Where a program starts: a write past the size limit or into a closed pipe fails with an error
// the program tells, rather than ending it by the system's signal without a word (or a partial
// file), and the standard output remembers the first error its writes met, which the stream's
// error flag alone forgets.
inline void KeepOwnOutput() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    std::fflush(stdout);
    own_output::gError = 0;
    cookie_io_functions_t calls{};
    calls.write = own_output::WriteOut;
    if (std::FILE* out = ::fopencookie(nullptr, "w", calls)) {
        // Buffered as the standard output is: by lines on a terminal, in blocks otherwise.
        std::setvbuf(out, nullptr, ::isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
        stdout = out;
    }
}

// The error the standard output met so far (flushed first); 0 for none.
inline int OwnOutputError() {
    std::fflush(stdout);
    if (own_output::gError == 0 && std::ferror(stdout)) own_output::gError = EIO;
    return own_output::gError;
}

// The status a program ends with: its own, or a failure when its standard output could not be
// written whole, which is then said on the error stream.
inline int OwnOutputStatus(const char* program, int status) {
    if (const int error = OwnOutputError(); error != 0) {
        std::fprintf(stderr, "%s: the output could not be written: %s\n", program, WriteErrorWords(error).c_str());
        return status != 0 ? status : 1;
    }
    return status;
}

// Writes a whole file of the program's own: into a new file beside it that is renamed over it
// when every byte is written, so a failure leaves no partial file. Empty when written, else why
// not in words.
inline std::string WriteOwnFile(const std::string& path, const void* bytes, size_t size) {
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return WriteErrorWords(errno);
    const auto* next = static_cast<const char*>(bytes);
    int error = 0;
    while (size > 0 && error == 0) {
        const ssize_t put = ::write(fd, next, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error = put == 0 ? ENOSPC : errno;
            break;
        }
        next += put;
        size -= static_cast<size_t>(put);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error == 0) return {};
    ::unlink(temporary.c_str());
    return WriteErrorWords(error);
}

}  // namespace platform
