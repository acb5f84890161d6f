/*
 * Fills buffers with random bytes from the kernel and loads a secret from a private file, creating
 * that file from the caller's bytes when the path does not exist. Reading opens the path first and
 * then judges the open descriptor; only ENOENT leads to creation. Either way the outcome is a
 * SecretFile, holding a failure with its reason or the text.
 */
#include "platform/secret_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace sumcraft {

namespace {

SecretFile failed(ErrorNumber number, std::string reason) {
    SecretFile file;
    file.failure = number;
    file.reason = std::move(reason);
    return file;
}

// The mask drops the file-type bits: st_mode 0100644 becomes "0644".
std::string modeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// O_EXCL makes the open fail if a file has appeared since the caller found none, so its content is
// never overwritten. Once the file is made, a failed write or sync unlinks it, or the next run
// would read a partial secret.
SecretFile makePrivateFile(const std::filesystem::path& path, std::string_view fresh) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return failed(errorNumberFromErrno(errno), path.string() + " cannot be made");
    std::size_t written = 0;
    while (written < fresh.size()) {
        const ssize_t put = ::write(fd, fresh.data() + written, fresh.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            // Saved first, since close and unlink may change errno.
            const ErrorNumber number = errorNumberFromErrno(errno);
            ::close(fd);
            ::unlink(path.c_str());
            return failed(number, path.string() + " cannot be written");
        }
        written += static_cast<std::size_t>(put);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) {
        ::unlink(path.c_str());
        return failed(errors::kDiskMediaError, path.string() + " cannot be written");
    }
    SecretFile file;
    file.text = std::string(fresh);
    file.made = true;
    return file;
}

}  // namespace

// One call may deliver fewer bytes than asked, hence the loop. On false the front of the buffer
// may already be filled.
bool fillSecureRandom(std::span<std::uint8_t> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

SecretFile readOrMakePrivateFile(const std::filesystem::path& path, std::string_view fresh,
                                 std::size_t most) {
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer, before S_ISREG can refuse
    // it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return makePrivateFile(path, fresh);
    if (fd < 0 && errno == ELOOP)
        return failed(errors::kBadFileName, path.string() + " is a link: name the file itself");
    if (fd < 0)
        return failed(errorNumberFromErrno(errno), path.string() + " cannot be read");
    struct stat info {};
    std::string refusal;
    // The first reason that applies wins. Mode 0640 & 077 leaves 040 and is refused; 0600 leaves
    // 0.
    if (::fstat(fd, &info) != 0)
        refusal = path.string() + " cannot be read";
    else if (!S_ISREG(info.st_mode))
        refusal = path.string() + " is not a file";
    else if (info.st_uid != ::geteuid())
        refusal = path.string() + " belongs to another user";
    else if ((info.st_mode & 077) != 0)
        refusal = path.string() + " can be read or written by others (mode " +
                  modeText(info.st_mode) + "): chmod 600 " + path.string();
    if (!refusal.empty()) {
        ::close(fd);
        return failed(errors::kDiskProtected, refusal);
    }
    // The extra byte reveals an overlong file: with most = 64, got = 65 means too long, without
    // reading the rest.
    std::string text(most + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t read = ::read(fd, text.data() + got, text.size() - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    ::close(fd);
    if (got > most)
        return failed(errors::kDiskMediaError, path.string() + " is too long to hold a key");
    text.resize(got);
    SecretFile file;
    file.text = std::move(text);
    return file;
}

}  // namespace sumcraft
