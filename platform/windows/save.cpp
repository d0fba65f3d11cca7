// Atomic save on Windows: write a temporary of this save's own beside the file, flush it to the
// disk, then move it over the file in one step (MoveFileExW, replacing, written through). A failure
// at any step leaves the old file whole and removes the temporary.
#include "platform/windows/windows_platform.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

namespace
{
std::wstring Wide(const std::string& ansi)
{
    const int length = static_cast<int>(ansi.size());
    const int size = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, text.data(), size);
    return text;
}

bool Fail(std::string& reason)
{
    reason = SystemErrorText(GetLastError());
    return false;
}

// "<file>.<process>-<count>.tmp" beside the file, made with CREATE_NEW so that no other save
// (of this launcher or another) ever writes into it.
HANDLE CreateOwnTemporary(const std::wstring& target, std::wstring& temp)
{
    static std::atomic<unsigned> count{0};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        wchar_t suffix[64];
        std::swprintf(suffix, 64, L".%lu-%u.tmp", GetCurrentProcessId(), count++);
        temp = target + suffix;
        const HANDLE file =
            CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const std::uint8_t* data, std::size_t size)
{
    while (size > 0)
    {
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}
} // namespace

bool WindowsPlatform::SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                                         std::string& reason)
{
    const std::wstring target = Wide(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
    {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            reason = "not a regular file";
            return false;
        }
        // As on Linux, a file nobody may write stays as it is.
        if (attributes & FILE_ATTRIBUTE_READONLY)
        {
            reason = "the file is read-only";
            return false;
        }
    }
    else if (GetLastError() != ERROR_FILE_NOT_FOUND)
        return Fail(reason);

    std::wstring temp;
    const HANDLE file = CreateOwnTemporary(target, temp);
    if (file == INVALID_HANDLE_VALUE)
        return Fail(reason);
    const bool written = WriteAll(file, data, size) && FlushFileBuffers(file);
    const DWORD writeError = GetLastError();
    const bool closed = CloseHandle(file) != 0;
    if (!written || !closed)
    {
        SetLastError(written ? GetLastError() : writeError);
        Fail(reason);
        DeleteFileW(temp.c_str());
        return false;
    }
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        Fail(reason);
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}
