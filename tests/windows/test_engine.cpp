// A stand-in for an engine, started by Play: writes its current directory and its whole command
// line, one per line, to <OSTREL_TEST_RECORD>\<engine>.txt (through a temporary, so a reader never
// sees half of it).
#include <windows.h>

#include <string>

int main()
{
    char folder[MAX_PATH * 4];
    const DWORD got = GetEnvironmentVariableA("OSTREL_TEST_RECORD", folder, sizeof folder);
    if (got == 0 || got >= sizeof folder)
        return 2;
    char current[MAX_PATH * 4];
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    const std::string text = std::string(current, length) + "\n" + GetCommandLineA() + "\n";
    const std::string path = std::string(folder) + "\\" + ENGINE_NAME + ".txt";
    const std::string temp = path + ".tmp";
    const HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
