// The install's writes on Windows: only below the destination, never through a link or over a file
// that is there, names Windows would take as devices refused, and taking the install back removes
// exactly what it made. Then whole installs from sources written here with libarchive.
#include "launch/game_install.h"
#include "platform/install_target.h"

#include "windows/windows_temp.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <winioctl.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using windows_test::TempFolder;

namespace
{
namespace fs = std::filesystem;

std::set<std::string> Listing(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(TempFolder::Wide(folder), ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        names.insert(fs::relative(it->path(), TempFolder::Wide(folder)).generic_string() +
                     (it->is_directory() ? "/" : ""));
    return names;
}

void Put(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(TempFolder::Wide(path)).parent_path());
    std::ofstream(fs::path(TempFolder::Wide(path)), std::ios::binary) << text;
}

std::string Read(const std::string& path)
{
    std::ifstream in(fs::path(TempFolder::Wide(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteFileParts(InstallTarget& target, const std::vector<std::string>& parts, const std::string& text)
{
    std::string reason;
    return target.BeginFile(parts, 0644, reason) && target.Write(text.data(), text.size(), reason) &&
           target.EndFile(reason);
}

// A junction at `link` (a new folder) to the folder `target`, as mklink /J makes it.
bool MakeJunction(const std::wstring& link, const std::wstring& target)
{
    if (!CreateDirectoryW(link.c_str(), nullptr))
        return false;
    HANDLE folder = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    const std::wstring substitute = L"\\??\\" + target;
    const WORD substituteBytes = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    const WORD printBytes = static_cast<WORD>(target.size() * sizeof(wchar_t));
    // The mount point's reparse data: tag, length, reserved, then four offsets and lengths and the
    // two names, each ending in a null.
    std::vector<unsigned char> data(8 + 8 + substituteBytes + 2 + printBytes + 2, 0);
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    const WORD length = static_cast<WORD>(data.size() - 8);
    const WORD fields[4] = {0, substituteBytes, static_cast<WORD>(substituteBytes + 2), printBytes};
    std::memcpy(data.data(), &tag, 4);
    std::memcpy(data.data() + 4, &length, 2);
    std::memcpy(data.data() + 8, fields, 8);
    std::memcpy(data.data() + 16, substitute.data(), substituteBytes);
    std::memcpy(data.data() + 16 + substituteBytes + 2, target.data(), printBytes);
    DWORD returned = 0;
    const bool made =
        DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, data.data(), static_cast<DWORD>(data.size()),
                        nullptr, 0, &returned, nullptr) != FALSE;
    CloseHandle(folder);
    return made;
}

// Sets `cancel` once `after` files are written (0: never).
class Listener : public InstallListener
{
public:
    std::atomic<bool>* cancel = nullptr;
    std::uint64_t after = 0;
    void OnProgress(const InstallProgress& progress) override
    {
        if (cancel != nullptr && after > 0 && progress.filesDone >= after)
            *cancel = true;
    }
};
} // namespace

TEST(WindowsInstallTarget, WritesBelowTheDestinationAndTakesBackExactlyThat)
{
    TempFolder temp;
    const std::string destination = temp / "Games\\Brannox";
    std::string reason;
    std::unique_ptr<InstallTarget> target = OpenInstallTarget(destination, reason);
    ASSERT_TRUE(target) << reason;
    EXPECT_FALSE(target->HadEntries());
    EXPECT_TRUE(target->MakeFolder({"DAGGER", "ARENA2"}, 0755, reason)) << reason;
    EXPECT_TRUE(WriteFileParts(*target, {"DAGGER", "ARENA2", "MAPS.BSA"}, "maps"));
    EXPECT_TRUE(WriteFileParts(*target, {"DAGGER", "Fall.exe"}, "fall"));
    EXPECT_TRUE(target->MakeHardLink({"DAGGER", "FALL2.EXE"}, {"DAGGER", "Fall.exe"}, reason)) << reason;
    EXPECT_EQ(Read(destination + "\\DAGGER\\ARENA2\\MAPS.BSA"), "maps");
    EXPECT_EQ(Read(destination + "\\DAGGER\\FALL2.EXE"), "fall");

    // Never over a file that is there; the file keeps its content.
    EXPECT_FALSE(WriteFileParts(*target, {"DAGGER", "Fall.exe"}, "again"));
    EXPECT_EQ(Read(destination + "\\DAGGER\\Fall.exe"), "fall");
    // Names Windows takes as devices, or keeps in a form Explorer cannot remove.
    for (const char* name : {"CON", "nul.txt", "COM1", "lpt9.dat", "trailing.", "trailing "})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(WriteFileParts(*target, {"DAGGER", name}, "x"));
        EXPECT_FALSE(target->MakeFolder({name, "x"}, 0755, reason));
    }
    EXPECT_FALSE(target->MakeSymbolicLink({"DAGGER", "link"}, "ARENA2", reason));

    // What someone else put into a folder the install made stays, with that folder.
    Put(destination + "\\DAGGER\\SAVE0\\save.dat", "saved");
    target->RemoveWritten();
    EXPECT_EQ(Listing(temp.Path()),
              (std::set<std::string>{"Games/", "Games/Brannox/", "Games/Brannox/DAGGER/",
                                     "Games/Brannox/DAGGER/SAVE0/", "Games/Brannox/DAGGER/SAVE0/save.dat"}));

    // Emptied again, the install's own folders, the destination and the folders above it go.
    fs::remove_all(TempFolder::Wide(destination + "\\DAGGER\\SAVE0"));
    target = OpenInstallTarget(temp / "Games\\Corvane", reason);
    ASSERT_TRUE(target) << reason;
    EXPECT_TRUE(WriteFileParts(*target, {"DARK", "DARK.GOB"}, "gob"));
    target->RemoveWritten();
    EXPECT_EQ(Listing(temp.Path()),
              (std::set<std::string>{"Games/", "Games/Brannox/", "Games/Brannox/DAGGER/"}));
}

TEST(WindowsInstallTarget, TheFilesThereAreKeptAndSeen)
{
    TempFolder temp;
    Put(temp / "dest\\keep.txt", "the player's");
    Put(temp / "dest\\DATA\\mine.sav", "saved");
    std::string reason;
    std::unique_ptr<InstallTarget> target = OpenInstallTarget(temp / "dest", reason);
    ASSERT_TRUE(target) << reason;
    EXPECT_TRUE(target->HadEntries());
    EXPECT_TRUE(WriteFileParts(*target, {"DATA", "new.dat"}, "new"));
    EXPECT_FALSE(WriteFileParts(*target, {"keep.txt"}, "replaced"));
    target->RemoveWritten();
    EXPECT_EQ(Listing(temp / "dest"), (std::set<std::string>{"DATA/", "DATA/mine.sav", "keep.txt"}));
    EXPECT_EQ(Read(temp / "dest\\keep.txt"), "the player's");
}

// A link where a folder belongs below the destination is not written through.
TEST(WindowsInstallTarget, NothingIsWrittenThroughALink)
{
    TempFolder temp;
    const std::string outside = temp / "outside";
    CreateDirectoryW(TempFolder::Wide(outside).c_str(), nullptr);
    CreateDirectoryW(TempFolder::Wide(temp / "dest").c_str(), nullptr);
    // A junction (no privilege needed); looked at before it is trusted, since a system may answer
    // TRUE and make nothing.
    const std::wstring link = TempFolder::Wide(temp / "dest\\DATA");
    if (!MakeJunction(link, TempFolder::Wide(outside)) ||
        GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES ||
        (GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        GTEST_SKIP() << "no junction can be made here";
    std::string reason;
    std::unique_ptr<InstallTarget> target = OpenInstallTarget(temp / "dest", reason);
    ASSERT_TRUE(target) << reason;
    EXPECT_FALSE(WriteFileParts(*target, {"DATA", "escaped.txt"}, "out"));
    EXPECT_FALSE(target->MakeFolder({"DATA", "sub"}, 0755, reason));
    target->RemoveWritten();
    EXPECT_TRUE(Listing(outside).empty());
}

// The whole install on Windows from each kind of source libarchive reads there, made here with
// libarchive's writers (and a plain folder, read by its disk reader): installed, found and checked.
TEST(WindowsInstall, EachFormatInstallsAndIsFound)
{
    const std::string fall(1796142, '\0');
    std::vector<std::pair<std::string, std::string>> files = {
        {"DAGGER/ARENA2/MAPS.BSA", "data"},   {"DAGGER/ARENA2/BLOCKS.BSA", "data"},
        {"DAGGER/ARENA2/ARCH3D.BSA", "data"}, {"DAGGER/ARENA2/MIDI.BSA", "data"},
        {"DAGGER/ARENA2/DAGGER.SND", "data"}, {"DAGGER/Fall.exe", fall}};
    files.back().second.replace(1796138, 4, "Ruby");
    struct Format
    {
        const char* name; // also the file's extension; "folder" for a plain folder
        int (*set)(archive*);
        int (*filter)(archive*);
    };
    const Format formats[] = {
        {"zip", archive_write_set_format_zip, nullptr},
        {"7z", archive_write_set_format_7zip, nullptr},
        {"tar.gz", archive_write_set_format_pax_restricted, archive_write_add_filter_gzip},
        {"tar.xz", archive_write_set_format_pax_restricted, archive_write_add_filter_xz},
        {"iso", archive_write_set_format_iso9660, nullptr},
        {"folder", nullptr, nullptr},
    };
    for (const Format& format : formats)
    {
        SCOPED_TRACE(format.name);
        TempFolder temp;
        std::string source = temp / (std::string("game.") + format.name);
        if (format.set == nullptr)
        {
            for (const auto& [name, content] : files)
                Put(source + "\\" + name, content);
        }
        else
        {
            archive* writer = archive_write_new();
            ASSERT_EQ(format.set(writer), ARCHIVE_OK);
            if (format.filter != nullptr)
            {
                ASSERT_EQ(format.filter(writer), ARCHIVE_OK) << archive_error_string(writer);
            }
            ASSERT_EQ(archive_write_open_filename(writer, source.c_str()), ARCHIVE_OK);
            for (const auto& [name, content] : files)
            {
                archive_entry* entry = archive_entry_new();
                archive_entry_set_pathname(entry, name.c_str());
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_perm(entry, 0644);
                archive_entry_set_size(entry, static_cast<la_int64_t>(content.size()));
                ASSERT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << archive_error_string(writer);
                ASSERT_EQ(archive_write_data(writer, content.data(), content.size()),
                          static_cast<la_ssize_t>(content.size()));
                archive_entry_free(entry);
            }
            ASSERT_EQ(archive_write_close(writer), ARCHIVE_OK) << archive_error_string(writer);
            archive_write_free(writer);
        }

        InstallRequest request;
        request.engine = ENGINE_BRANNOX;
        request.source = source;
        request.destination = temp / "Games\\Brannox";
        std::atomic<bool> cancel{false};
        Listener listener;
        InstallOutcome outcome = InstallGameData(request, cancel, listener);
        ASSERT_EQ(outcome.end, InstallEnd::Installed) << outcome.message;
        EXPECT_EQ(outcome.dataFolder, request.destination + "\\DAGGER\\ARENA2");
        EXPECT_EQ(outcome.filesWritten, 6u);
        EXPECT_EQ(Read(request.destination + "\\DAGGER\\ARENA2\\MAPS.BSA"), "data");
        EXPECT_EQ(Read(request.destination + "\\DAGGER\\Fall.exe"), files.back().second);

        // Cancelled with three files written: nothing is left, the folders made above included.
        request.destination = temp / "Games\\Again\\Brannox";
        listener.cancel = &cancel;
        listener.after = 3;
        outcome = InstallGameData(request, cancel, listener);
        EXPECT_EQ(outcome.end, InstallEnd::Cancelled);
        EXPECT_FALSE(fs::exists(TempFolder::Wide(temp / "Games\\Again")));
    }
}
