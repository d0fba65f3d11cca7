// The install's writes on Windows. The destination is opened once and named by its final path (the
// player's choice of folder may pass through a junction; nothing below it may). Below it every
// folder on the way is opened without following a reparse point, checked to be a plain folder, and
// held open without FILE_SHARE_DELETE while the step runs, so it cannot be renamed or replaced under
// the write. Files are made with CREATE_NEW (never over something there), and everything made is
// remembered by its volume serial and file index, so taking the install back removes exactly what
// it made, through a handle on that very thing. No symbolic links are made: they need a privilege
// players do not have.
#include "platform/install_target.h"

#include "platform/windows/windows_platform.h"

#include <windows.h>

#include <cwctype>

namespace
{
// Turns a Win32 error code into the text that is put in `reason`, through the platform's
// SystemErrorText.
std::string SystemWords(DWORD error)
{
    return SystemErrorText(error);
}

// Converts in two MultiByteToWideChar calls. The first call, with no buffer, gives the count of
// wide characters. The second fills a string of exactly that size. With MB_ERR_INVALID_CHARS,
// bytes that are invalid in the code page make the count fail, so the name comes back empty
// instead of holding replacement characters.
std::wstring Wide(const std::string& text, UINT codePage)
{
    if (text.empty())
        return std::wstring();
    const int size = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
    // Zero means the bytes do not convert. The empty result is how UsableName and RemoveWritten
    // recognise such a name.
    if (size <= 0)
        return std::wstring();
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        wide.data(), size);
    return wide;
}

// A name the file system would take as something else, or keep in a form Explorer cannot remove:
// a device name (with any extension), a trailing dot or space, or a character NTFS refuses.
bool UsableName(const std::wstring& name)
{
    // An empty name is refused, so no part can collapse onto the folder above it. A trailing dot
    // or space is refused because ordinary Win32 path parsing drops it.
    if (name.empty() || name.back() == L'.' || name.back() == L' ')
        return false;
    if (name.find_first_of(L"<>:\"/\\|?*") != std::wstring::npos)
        return false;
    // Device names are matched on the part before the first dot, with trailing spaces dropped and
    // letters upper-cased. For example, "Nul .dat" gives stem "Nul ", then "NUL", and is refused,
    // as are "con.txt" and "Com1.log".
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (wchar_t& letter : stem)
        letter = static_cast<wchar_t>(std::towupper(letter));
    static const wchar_t* const kDevices[] = {L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1",   L"COM2",
                                              L"COM3", L"COM4", L"COM5", L"COM6", L"COM7",   L"COM8",
                                              L"COM9", L"LPT1", L"LPT2", L"LPT3", L"LPT4",   L"LPT5",
                                              L"LPT6", L"LPT7", L"LPT8", L"LPT9", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : kDevices)
        if (stem == device)
            return false;
    return true;
}

// Owns one Win32 handle and closes it on destruction or Reset. It is move-only, so each handle has
// one owner. INVALID_HANDLE_VALUE marks the empty state, so a CreateFileW result can be wrapped
// directly.
class Handle
{
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Reset(); }
    Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            handle_ = other.handle_;
            other.handle_ = INVALID_HANDLE_VALUE;
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Gives up ownership without closing, for a caller that must see CloseHandle's own result
    // (EndFile).
    HANDLE Release()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    void Reset(HANDLE handle = INVALID_HANDLE_VALUE)
    {
        if (valid())
            CloseHandle(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_;
};

// Identity of a file or folder apart from its name: the volume serial plus the file index, in the
// high and low words that BY_HANDLE_FILE_INFORMATION gives. Equal FileIds mean the same object.
// This is how MakeHardLink and RemoveWritten confirm that a path still names what was made.
struct FileId
{
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    bool operator==(const FileId& other) const
    {
        return volume == other.volume && high == other.high && low == other.low;
    }
};

// On failure, `id` and the attributes are left untouched, and GetLastError holds
// GetFileInformationByHandle's error.
bool IdOf(HANDLE handle, FileId& id, DWORD* attributes = nullptr)
{
    BY_HANDLE_FILE_INFORMATION facts{};
    if (!GetFileInformationByHandle(handle, &facts))
        return false;
    id = {facts.dwVolumeSerialNumber, facts.nFileIndexHigh, facts.nFileIndexLow};
    if (attributes != nullptr)
        *attributes = facts.dwFileAttributes;
    return true;
}

// Opens `path` itself, never what a reparse point there names.
Handle OpenItself(const std::wstring& path, DWORD access, DWORD share)
{
    // FILE_FLAG_BACKUP_SEMANTICS is what lets a folder be opened at all.
    // FILE_FLAG_OPEN_REPARSE_POINT opens a junction or link as itself, so its REPARSE_POINT
    // attribute can be seen and refused.
    return Handle(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

constexpr DWORD kHoldShare = FILE_SHARE_READ | FILE_SHARE_WRITE; // no rename or removal while held

// One thing this install created, with its UTF-8 parts below the root and the identity read right
// after creation. made_ is kept in creation order, so walking it backwards meets files before
// their folders.
struct Made
{
    bool folder;
    std::vector<std::string> parts;
    FileId id;
};

// True only when the folder lists something other than . and ..; the listing stops at the first
// such entry. A listing that cannot be opened gives false.
bool ListsEntries(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry;
    HANDLE listing = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return false;
    bool any = false;
    do
    {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..")
        {
            any = true;
            break;
        }
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
    return any;
}

// Each file is written by BeginFile, any number of Write calls, then EndFile, with file_ holding
// at most one file. The folder handles of a step live in a local `held` vector, so they are
// released when that call returns.
class WindowsInstallTarget : public InstallTarget
{
public:
    WindowsInstallTarget(Handle root, std::wstring rootPath, std::vector<std::wstring> madeAbove,
                         bool hadEntries)
        : root_(std::move(root)), rootPath_(std::move(rootPath)), madeAbove_(std::move(madeAbove)),
          hadEntries_(hadEntries)
    {
    }

    // Opening every part creates the missing folders and records them. The unsigned argument is
    // not used here.
    bool MakeFolder(const std::vector<std::string>& parts, unsigned, std::string& reason) override
    {
        std::vector<Handle> held;
        std::wstring path;
        return OpenFolder(parts, parts.size(), held, path, reason);
    }

    // A file still open from an earlier BeginFile is closed first. CREATE_NEW fails with
    // ERROR_FILE_EXISTS when anything already has the name, whether file, folder or link, so
    // nothing present is overwritten. Share mode 0 keeps other opens out while the file is
    // written.
    bool BeginFile(const std::vector<std::string>& parts, unsigned, std::string& reason) override
    {
        file_.Reset();
        std::vector<Handle> held;
        std::wstring folder;
        std::wstring leaf;
        if (!OpenFolder(parts, parts.size() - 1, held, folder, reason) || !Leaf(parts, leaf, reason))
            return false;
        Handle file(CreateFileW((folder + L"\\" + leaf).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0,
                                nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                nullptr));
        if (!file.valid())
        {
            reason = SystemWords(GetLastError());
            return false;
        }
        // The identity is recorded before any data is written, so a file whose writing later fails
        // is still removed by RemoveWritten.
        Remember(false, parts, file.get());
        file_ = std::move(file);
        return true;
    }

    // WriteFile takes a DWORD count, so data goes in chunks of at most 0x40000000 bytes (1 GiB); 3
    // GiB goes as three chunks. Each pass advances by the count WriteFile reports, not by the
    // chunk size.
    bool Write(const void* data, std::size_t size, std::string& reason) override
    {
        const auto* bytes = static_cast<const char*>(data);
        while (size > 0)
        {
            const DWORD chunk = static_cast<DWORD>(size > 0x40000000 ? 0x40000000 : size);
            DWORD written = 0;
            if (!WriteFile(file_.get(), bytes, chunk, &written, nullptr))
            {
                reason = SystemWords(GetLastError());
                return false;
            }
            bytes += written;
            size -= written;
        }
        return true;
    }

    // Release comes before CloseHandle, so file_ is empty whatever the close returns, and a
    // failing close reaches the caller. Ending with no file open succeeds.
    bool EndFile(std::string& reason) override
    {
        if (!file_.valid())
            return true;
        const HANDLE file = file_.Release();
        if (!CloseHandle(file))
        {
            reason = SystemWords(GetLastError());
            return false;
        }
        return true;
    }

    bool MakeSymbolicLink(const std::vector<std::string>&, const std::string&, std::string& reason) override
    {
        reason = SystemWords(ERROR_NOT_SUPPORTED);
        return false;
    }

    // The source must be a file recorded in made_; when several entries match, the last one wins.
    // Both parent chains are held, and the source is opened as itself. It must still carry the
    // recorded FileId and no reparse point before the link is made by path. The new name is
    // recorded with that same id, so RemoveWritten removes it too.
    bool MakeHardLink(const std::vector<std::string>& parts, const std::vector<std::string>& existing,
                      std::string& reason) override
    {
        // The file named must be one this install made, and still that file.
        const Made* original = nullptr;
        for (const Made& made : made_)
            if (!made.folder && made.parts == existing)
                original = &made;
        std::vector<Handle> heldFrom;
        std::vector<Handle> heldTo;
        std::wstring from;
        std::wstring to;
        std::wstring fromLeaf;
        std::wstring toLeaf;
        if (original == nullptr)
        {
            reason = SystemWords(ERROR_FILE_NOT_FOUND);
            return false;
        }
        if (!OpenFolder(existing, existing.size() - 1, heldFrom, from, reason) ||
            !OpenFolder(parts, parts.size() - 1, heldTo, to, reason) || !Leaf(existing, fromLeaf, reason) ||
            !Leaf(parts, toLeaf, reason))
            return false;
        Handle source = OpenItself(from + L"\\" + fromLeaf, FILE_READ_ATTRIBUTES, kHoldShare);
        FileId id;
        DWORD attributes = 0;
        if (!source.valid() || !IdOf(source.get(), id, &attributes) || !(id == original->id) ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        {
            // A source that opened but is another file or a reparse point is reported as not
            // found. A failed open keeps its own error.
            reason = SystemWords(source.valid() ? ERROR_FILE_NOT_FOUND : GetLastError());
            return false;
        }
        if (!CreateHardLinkW((to + L"\\" + toLeaf).c_str(), (from + L"\\" + fromLeaf).c_str(), nullptr))
        {
            reason = SystemWords(GetLastError());
            return false;
        }
        made_.push_back({false, parts, id});
        return true;
    }

    // Undoes the install newest first, so files go before the folders holding them. Each path is
    // rebuilt from rootPath_ and opened as itself. Only when its id still matches is it marked for
    // deletion through that handle; the deletion takes effect when `item` closes at the end of the
    // pass. Any step that fails just skips that entry.
    void RemoveWritten() override
    {
        file_.Reset();
        for (auto made = made_.rbegin(); made != made_.rend(); ++made)
        {
            std::wstring path = rootPath_;
            bool named = true;
            for (const std::string& part : made->parts)
            {
                const std::wstring wide = Wide(part, CP_UTF8);
                // A part that does not convert makes the whole entry skipped, rather than opening
                // a shorter path that could name something else.
                named = named && !wide.empty();
                path += L"\\" + wide;
            }
            if (!named)
                continue;
            // Removed through a handle on the thing itself, and only when it is still what was made.
            Handle item = OpenItself(path, DELETE | FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
            FileId id;
            if (!item.valid() || !IdOf(item.get(), id) || !(id == made->id))
                continue;
            FILE_DISPOSITION_INFO remove{};
            remove.DeleteFile = TRUE;
            SetFileInformationByHandle(item.get(), FileDispositionInfo, &remove, sizeof remove);
        }
        made_.clear();
        // The root is closed before the folders above are removed. Otherwise its open handle,
        // without FILE_SHARE_DELETE, would block RemoveDirectoryW on the destination, which
        // madeAbove_ includes. RemoveDirectoryW leaves any folder that is not empty.
        root_.Reset();
        for (auto above = madeAbove_.rbegin(); above != madeAbove_.rend(); ++above)
            RemoveDirectoryW(above->c_str());
        madeAbove_.clear();
    }

    bool HadEntries() const override { return hadEntries_; }

private:
    // Converts and checks only the last part; the folders before it are checked in OpenFolder.
    static bool Leaf(const std::vector<std::string>& parts, std::wstring& leaf, std::string& reason)
    {
        leaf = Wide(parts.back(), CP_UTF8);
        if (!UsableName(leaf))
        {
            reason = SystemWords(ERROR_INVALID_NAME);
            return false;
        }
        return true;
    }

    // Opens, and holds in `held`, each folder named by the first `count` parts, making the missing
    // ones; `path` ends as the last one's.
    bool OpenFolder(const std::vector<std::string>& parts, std::size_t count, std::vector<Handle>& held,
                    std::wstring& path, std::string& reason)
    {
        // Each step appends one name and opens that exact path as itself. A junction at any level
        // below the root is therefore caught at its own step, before anything is opened through
        // it.
        path = rootPath_;
        for (std::size_t i = 0; i < count; ++i)
        {
            const std::wstring name = Wide(parts[i], CP_UTF8);
            if (!UsableName(name))
            {
                reason = SystemWords(ERROR_INVALID_NAME);
                return false;
            }
            path += L"\\" + name;
            Handle folder = OpenItself(path, FILE_READ_ATTRIBUTES | FILE_LIST_DIRECTORY, kHoldShare);
            // Only a missing name is created; other open failures, such as denied access or a
            // sharing conflict, end the walk. After a create that reports ERROR_ALREADY_EXISTS,
            // the item is opened and checked like any existing one.
            if (!folder.valid() && GetLastError() == ERROR_FILE_NOT_FOUND)
            {
                if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
                {
                    reason = SystemWords(GetLastError());
                    return false;
                }
                folder = OpenItself(path, FILE_READ_ATTRIBUTES | FILE_LIST_DIRECTORY, kHoldShare);
                // Recorded with the parts up to this one. For example, i = 1 in {"a","b","c"}
                // records {"a","b"}.
                if (folder.valid())
                    Remember(true, std::vector<std::string>(parts.begin(), parts.begin() + i + 1),
                             folder.get());
            }
            if (!folder.valid())
            {
                reason = SystemWords(GetLastError());
                return false;
            }
            FileId id;
            DWORD attributes = 0;
            if (!IdOf(folder.get(), id, &attributes))
            {
                reason = SystemWords(GetLastError());
                return false;
            }
            // A junction or link where a folder belongs, or a file there.
            if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
                (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            {
                // A reparse point gives ERROR_CANT_ACCESS_FILE and a non-folder gives
                // ERROR_DIRECTORY, so the reason tells which one was found.
                reason = SystemWords((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? ERROR_CANT_ACCESS_FILE
                                                                                      : ERROR_DIRECTORY);
                return false;
            }
            // Held for the rest of the call, so the next folder is created inside one that cannot
            // be renamed or replaced meanwhile.
            held.push_back(std::move(folder));
        }
        return true;
    }

    // An item whose id cannot be read is not recorded, so RemoveWritten never touches it.
    void Remember(bool folder, const std::vector<std::string>& parts, HANDLE handle)
    {
        FileId id;
        if (IdOf(handle, id))
            made_.push_back({folder, parts, id});
    }

    Handle root_; // held, so the destination is not renamed or replaced while installing
    std::wstring rootPath_;
    // The file open between BeginFile and EndFile; invalid otherwise.
    Handle file_;
    std::vector<Made> made_;
    // Folders that OpenInstallTarget created, down to and including the destination, outermost
    // first.
    std::vector<std::wstring> madeAbove_;
    bool hadEntries_;
};

// The final path of an open folder, in the \\?\ form that takes every name as it is.
bool FinalPathOf(HANDLE handle, std::wstring& path)
{
    // When the buffer is too small, GetFinalPathNameByHandleW returns the size needed including
    // the null, and the second attempt uses that size. A success returns the length without the
    // null, hence `length < buffer.size()`.
    std::wstring buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const DWORD length = GetFinalPathNameByHandleW(
            handle, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return false;
        if (length < buffer.size())
        {
            buffer.resize(length);
            if (buffer.compare(0, 4, L"\\\\?\\") != 0)
                buffer = L"\\\\?\\" + buffer;
            // Trailing separators are dropped, but never below 7 characters. This keeps a drive
            // root's backslash: "\\?\C:\" is exactly 7 and stays, while "\\?\C:\Games\" becomes
            // "\\?\C:\Games".
            while (buffer.size() > 7 && buffer.back() == L'\\')
                buffer.pop_back();
            path = buffer;
            return true;
        }
        buffer.assign(length, L'\0');
    }
    return false;
}
} // namespace

// Trimming stops at 3 characters, so "C:\" keeps its separator. The rest of the function finds
// where folder names start, creates each missing folder, opens the destination, and pins its final
// path.
std::unique_ptr<InstallTarget> OpenInstallTarget(const std::string& folder, std::string& reason)
{
    std::wstring wide = Wide(folder, CP_ACP);
    while (wide.size() > 3 && (wide.back() == L'\\' || wide.back() == L'/'))
        wide.pop_back();
    // Where the folders of the path start: after "C:\\", or after "\\\\server\\share\\".
    std::size_t start = std::wstring::npos;
    // "C:\Games\X" starts at 3. For "\\srv\share\Games", share is 5 and end is 11, so start is 12.
    // For "\\srv\share" alone, end is npos, start is the size, and no folder is walked.
    if (wide.size() >= 3 && std::iswalpha(wide[0]) && wide[1] == L':' &&
        (wide[2] == L'\\' || wide[2] == L'/'))
        start = 3;
    else if (wide.size() > 2 && wide.compare(0, 2, L"\\\\") == 0)
    {
        const std::size_t share = wide.find_first_of(L"\\/", 2);
        const std::size_t end = share == std::wstring::npos ? share : wide.find_first_of(L"\\/", share + 1);
        start = end == std::wstring::npos ? wide.size() : end + 1;
    }
    if (start == std::wstring::npos)
    {
        reason = SystemWords(ERROR_BAD_PATHNAME);
        return nullptr;
    }
    // The folders above the destination are the player's choice; only what is made here is
    // remembered, to be removed again.
    std::vector<std::wstring> madeAbove;
    // Removes the folders made here, innermost first; RemoveDirectoryW fails on any that are not
    // empty.
    const auto undo = [&madeAbove]
    {
        for (auto made = madeAbove.rbegin(); made != madeAbove.rend(); ++made)
            RemoveDirectoryW(made->c_str());
    };
    // An existing prefix is passed over, and doubled separators give empty parts that are skipped.
    // Only prefixes created here are recorded. With C:\Games present, "C:\Games\New\X" records
    // "C:\Games\New" then "C:\Games\New\X".
    for (std::size_t at = start; at < wide.size();)
    {
        std::size_t slash = wide.find_first_of(L"\\/", at);
        if (slash == std::wstring::npos)
            slash = wide.size();
        const std::wstring prefix = wide.substr(0, slash);
        const bool emptyPart = slash == at;
        at = slash + 1;
        if (emptyPart)
            continue;
        if (CreateDirectoryW(prefix.c_str(), nullptr))
            madeAbove.push_back(prefix);
        else if (GetLastError() != ERROR_ALREADY_EXISTS)
        {
            reason = SystemWords(GetLastError());
            undo();
            return nullptr;
        }
    }
    // Opened without FILE_FLAG_OPEN_REPARSE_POINT, so a junction the player chose is followed. The
    // handle is held with kHoldShare for the target's whole life.
    Handle root(CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES | FILE_LIST_DIRECTORY, kHoldShare, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    std::wstring rootPath;
    if (!root.valid() || !FinalPathOf(root.get(), rootPath))
    {
        reason = SystemWords(GetLastError());
        // Closed before undo, so a destination made here is no longer held open when
        // RemoveDirectoryW is called on it.
        root.Reset();
        undo();
        return nullptr;
    }
    const bool hadEntries = ListsEntries(rootPath);
    return std::make_unique<WindowsInstallTarget>(std::move(root), std::move(rootPath), std::move(madeAbove),
                                                  hadEntries);
}

bool FolderIsEmptyOrMissing(const std::string& folder)
{
    WIN32_FIND_DATAA entry;
    HANDLE listing = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_PATH_NOT_FOUND || GetLastError() == ERROR_FILE_NOT_FOUND;
    bool empty = true;
    do
    {
        const std::string name = entry.cFileName;
        if (name != "." && name != "..")
        {
            empty = false;
            break;
        }
    } while (FindNextFileA(listing, &entry));
    FindClose(listing);
    return empty;
}

// Each failed try drops the last separator. For example, "D:\Games\New\X" tries "D:\Games\New",
// then "D:\Games", then "D:\". The reported value is the space available to the caller.
bool FreeBytesAt(const std::string& folder, std::uint64_t& freeBytes)
{
    // The nearest folder that is there: the destination itself may still have to be made.
    std::string at = folder;
    for (;;)
    {
        ULARGE_INTEGER available{};
        if (GetDiskFreeSpaceExA(at.c_str(), &available, nullptr, nullptr))
        {
            freeBytes = available.QuadPart;
            return true;
        }
        const std::size_t slash = at.find_last_of("\\/");
        // Stops when the path has 3 characters or fewer, as a drive root such as "D:\" does, when
        // no separator remains, or when the last separator sits before index 2.
        if (at.size() <= 3 || slash == std::string::npos || slash < 2)
            return false;
        at = at.substr(0, slash == 2 ? 3 : slash);
    }
}
