// Files as the launcher reads them: path joining, game-file lookup that forgives the case of names,
// and reads of regular files that never block.
#include "platform/files.h"
#include "platform/language.h"

#include "system/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
// Compares byte by byte and folds only 'A' to 'Z' to lower case. Bytes of 0x80 and above must
// match exactly, so "É" and "é" in UTF-8 differ. Strings of different lengths never match.
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The entry of `folder` that stands for `name`: the exact name when something of that name
// exists, else the first entry in byte order that equals it ignoring ASCII case. The path is
// built as JoinPath builds it, so an empty folder means the root.
std::optional<std::string> FindEntry(const std::string& folder, const std::string& name)
{
    // The exact name is tried first with lstat, so a link counts as present even when it leads
    // nowhere, and the common case needs no folder listing.
    const std::string exact = JoinPath(folder, name);
    struct stat st;
    if (::lstat(exact.c_str(), &st) == 0)
        return exact;

    // JoinPath of "" and a name gives "/name", so an empty folder is listed as the root to agree
    // with that path.
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (dir == nullptr)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string candidate = entry->d_name;
        // Keeping the smallest match in byte order makes the choice independent of the order
        // readdir returns entries in. With "brief1.lfd" and "Brief1.LFD" both present,
        // "Brief1.LFD" wins because 'B' (0x42) sorts before 'b' (0x62).
        if (SameIgnoringAsciiCase(candidate, name) && (!best || candidate < *best))
            best = candidate;
    }
    ::closedir(dir);
    if (!best)
        return std::nullopt;
    return JoinPath(folder, *best);
}

// Only a regular file counts. Anything else is not even opened (opening a device can act on it);
// O_NONBLOCK and fstat cover a file swapped for a FIFO between the stat and the open.
int OpenRegularFile(const std::string& path)
{
    // stat follows links, so a link to a regular file is accepted here.
    struct stat before;
    if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode))
        return -1;
    // O_NONBLOCK keeps open from waiting for a writer if the path became a FIFO after the stat.
    // O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    // The descriptor itself is checked, since the path may now name something other than what stat
    // saw.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

// The separator is always inserted, so "dir/" and "a" give "dir//a". The replace starts at
// folder.size(), the inserted separator, so only the name's '/' characters change and the folder
// stays as given.
std::string JoinPath(const std::string& folder, const std::string& name)
{
    std::string joined = folder + kPathSeparator + name;
    std::replace(joined.begin() + static_cast<std::ptrdiff_t>(folder.size()), joined.end(), '/',
                 kPathSeparator);
    return joined;
}

namespace
{
// The length of the valid UTF-8 sequence at `at` (1 to 4) and its code point, or 0 when there is none.
std::size_t Utf8Sequence(const std::string& bytes, std::size_t at, std::uint32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    code = lead;
    // An ASCII byte is its own code point.
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    // Lead bytes 0xc0 and 0xc1, continuation bytes (0x80 to 0xbf) and bytes of 0xf5 and above
    // match no branch. They keep length 0 and are rejected.
    if (lead >= 0xc2 && lead <= 0xdf)
    {
        length = 2;
        code = lead & 0x1fu;
        minimum = 0x80;
    }
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        code = lead & 0x0fu;
        minimum = 0x800;
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        code = lead & 0x07u;
        minimum = 0x10000;
    }
    // A sequence cut off by the end of the string is invalid, so the caller escapes each of its
    // bytes singly.
    if (length == 0 || at + length > bytes.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
        // Each continuation byte adds its low six bits. For "é" (0xc3 0xa9), code starts as 0x03
        // and becomes (0x03 << 6) | 0x29 = 0xe9.
        code = (code << 6) | (byte(at + i) & 0x3fu);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are no UTF-8.
    if (code < minimum || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
        return 0;
    return length;
}

void AppendEscape(std::string& text, const char* format, std::uint32_t value)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, format, static_cast<unsigned>(value));
    text += escape;
}
} // namespace

// Each step either copies one whole valid sequence or escapes one byte and moves past it, so one
// bad byte costs only itself. Bytes 0x41 0xe9 0x0a give "A\xe9\n": 0xe9 announces three bytes but
// only two remain.
std::string PathForText(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();)
    {
        std::uint32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes, at, code);
        // C0 controls and DEL decode as valid one-byte sequences but are still escaped by byte.
        // Newline, tab and carriage return get their short forms, and any other byte gets its hex
        // value.
        if (length == 0 || code < 0x20 || code == 0x7f)
        {
            const auto byte = static_cast<unsigned char>(bytes[at]);
            if (byte == '\n')
                text += "\\n";
            else if (byte == '\t')
                text += "\\t";
            else if (byte == '\r')
                text += "\\r";
            else
                AppendEscape(text, "\\x%02x", byte);
            ++at;
        }
        else if ((code >= 0x80 && code <= 0x9f) || code == 0x2028 || code == 0x2029)
        {
            AppendEscape(text, "\\u%04x", code);
            at += length;
        }
        else
        {
            text.append(bytes, at, length);
            at += length;
        }
    }
    return text;
}

// Each '/'-separated part is resolved inside the path found so far, so a folder matched by case
// leads to the next part. With "LFD/BRIEF1.LFD" below "/g", where "/g" holds "lfd" and that holds
// "brief1.lfd", the result is "/g/lfd/brief1.lfd".
std::optional<std::string> FindGameFile(const std::string& folder, const std::string& relativeName)
{
    std::string path = folder;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t slash = relativeName.find('/', start);
        const std::string part =
            relativeName.substr(start, slash == std::string::npos ? slash : slash - start);
        // The walk stops at the first part with no matching entry.
        std::optional<std::string> entry = FindEntry(path, part);
        if (!entry)
            return std::nullopt;
        path = std::move(*entry);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    // The descriptor only proves the file opens as a regular file. Later reads open the path
    // again.
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    return path;
}

bool ReadFileBytesAt(const std::string& path, std::uint64_t offset, std::size_t count,
                     std::vector<std::uint8_t>& bytes)
{
    // Cleared first, so a failed open leaves `bytes` empty.
    bytes.clear();
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    // A count of 0 reads nothing and still returns true for a file that opens.
    bytes.resize(count);
    std::size_t got = 0;
    while (got < count)
    {
        // pread reads at an explicit offset without moving a file position. A short read resumes
        // at offset + got.
        const ssize_t n = ::pread(fd, bytes.data() + got, count - got, static_cast<off_t>(offset + got));
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    ::close(fd);
    // End of file, or an error other than EINTR, keeps what was read. True is returned either way,
    // because the file opened.
    bytes.resize(got);
    return true;
}

bool ReadFileStart(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>& bytes)
{
    return ReadFileBytesAt(path, 0, maxSize, bytes);
}

FileRead ReadRegularFile(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>& bytes,
                         std::string& reason)
{
    bytes.clear();
    reason.clear();
    // The path is opened first and the descriptor is checked afterwards, so the check and the read
    // concern the same object.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        // ENOENT also covers a link that leads nowhere. `reason` stays empty for Missing.
        if (errno == ENOENT)
            return FileRead::Missing;
        reason = std::strerror(errno);
        return FileRead::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
        reason = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        reason = std::strerror(EISDIR);
    else if (!S_ISREG(st.st_mode))
        reason = Utf8(Translate("not a regular file"));
    // An fstat failure, a folder and any other non-regular file each set `reason`, and this one
    // check closes the descriptor for all of them.
    if (!reason.empty())
    {
        ::close(fd);
        return FileRead::Failed;
    }
    // Sized by the file and grown if it grows, never zero-filled up to the cap: the icons read at
    // start-up are a few kB under a 1 MiB cap.
    const std::size_t fileSize = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    // The first buffer holds the file plus one byte, so reaching end of file needs no growth. It
    // is at least 4096 bytes and capped at maxSize. A 3000-byte icon gets 4096 bytes and a
    // 10000-byte file gets 10001; with maxSize 0 nothing is read and the result is Read.
    bytes.resize(std::min(maxSize, std::max<std::size_t>(fileSize + 1, 4096)));
    std::size_t got = 0;
    while (got < maxSize)
    {
        // A full buffer doubles, up to maxSize. Once maxSize bytes are in, the loop ends, so a
        // longer file is cut there without error.
        if (got == bytes.size())
            bytes.resize(std::min(maxSize, bytes.size() * 2));
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
        {
            reason = std::strerror(errno);
            ::close(fd);
            // Bytes already read are dropped, so Failed never comes with data.
            bytes.clear();
            return FileRead::Failed;
        }
    }
    ::close(fd);
    bytes.resize(got);
    return FileRead::Read;
}

// stat follows links, so a link to a folder counts as a folder. ENOTDIR, where a part of the path
// is a file, is reported as Missing, like ENOENT. `reason` is left untouched for Empty, NotAFolder
// and Readable.
FolderState InspectFolder(const std::string& path, std::string& reason)
{
    if (path.empty())
        return FolderState::Empty;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
    {
        reason = std::strerror(errno);
        return errno == ENOENT || errno == ENOTDIR ? FolderState::Missing : FolderState::Unreadable;
    }
    if (!S_ISDIR(st.st_mode))
        return FolderState::NotAFolder;
    // Opening the folder shows it can be listed; nothing is read from it.
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr)
    {
        reason = std::strerror(errno);
        return FolderState::Unreadable;
    }
    ::closedir(dir);
    return FolderState::Readable;
}

FileFacts StatFile(const std::string& path)
{
    // Each failure returns the defaults (not existing, size 0) with only `reason` set.
    FileFacts facts;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
    {
        facts.reason = std::strerror(errno);
        return facts;
    }
    if (!S_ISREG(st.st_mode))
    {
        facts.reason = "not a regular file";
        return facts;
    }
    facts.exists = true;
    facts.size = static_cast<std::uint64_t>(st.st_size);
    struct tm local;
    char text[64];
    // localtime_r fills `local` instead of a shared buffer. If conversion or formatting fails,
    // `modified` stays empty while `exists` and `size` are still set.
    if (::localtime_r(&st.st_mtime, &local) != nullptr &&
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local) > 0)
        facts.modified = text;
    return facts;
}
