// Temporary folders for the Windows tests: made under the system's temporary folder, named in the
// ANSI code page as the launcher names paths, and removed with their contents.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace windows_test
{
class TempFolder
{
public:
    TempFolder()
    {
        char base[MAX_PATH];
        const DWORD length = GetTempPathA(MAX_PATH, base);
        for (unsigned attempt = 0; length > 0 && attempt < 1000; ++attempt)
        {
            const std::string candidate = std::string(base, length) + "ostrel test " +
                                          std::to_string(GetCurrentProcessId()) + "-" +
                                          std::to_string(attempt);
            if (CreateDirectoryA(candidate.c_str(), nullptr))
            {
                path_ = candidate;
                return;
            }
        }
        ADD_FAILURE() << "no temporary folder: error " << GetLastError();
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(Wide(path_), ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "\\" + relative; }

    static std::wstring Wide(const std::string& ansi)
    {
        const int size = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
        std::wstring text(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
        MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, text.data(), size);
        text.resize(text.size() - 1);
        return text;
    }

private:
    std::string path_;
};

// A file of `content`, its folders made first; the path is in the ANSI code page.
inline void WriteFile(const std::string& path, const std::string& content = "data")
{
    const std::wstring wide = TempFolder::Wide(path);
    std::filesystem::create_directories(std::filesystem::path(wide).parent_path());
    std::ofstream out(std::filesystem::path(wide), std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(std::filesystem::path(TempFolder::Wide(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace windows_test
