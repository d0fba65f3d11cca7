// The install: the source read twice through libarchive, first its entries alone (every name, kind
// and declared size checked, the total weighed against the free space) and then with their data,
// written through InstallTarget with the same checks again and the sizes counted as they come.
#include "launch/game_install.h"

#include "engines/engine_table.h"
#include "launch/data_search.h"
#include "launch/disc_image.h"
#include "launch/innoextract_output.h"
#include "platform/files.h"
#include "platform/helper_program.h"
#include "platform/language.h"
#include "platform/source_file.h"
#include "system/features.h"
#include "system/paths.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace
{
// The size of each read handed to libarchive and of each block copied into the destination.
constexpr std::size_t kBlock = 64 * 1024;

// ASCII-only lower case, so that KindOfSource matches ".CUE" or ".Bin" whatever the locale.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Keeps the trailing separator so that a file name can be appended. A path without a separator
// gives "", and the cue sheet's file name is then used as it stands.
std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of(kPathSeparators);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The source as libarchive reads it, through these callbacks: a file, or the 2048-byte image inside
// a disc image's raw sectors. Cancel is looked at before every read, so a slow source stops at the
// read under way.
struct SourceStream
{
    // `position` and `size` count bytes of what libarchive sees. With a `track` this is the
    // 2048-byte image, which ReadSource maps back to the file sector by sector; without one it is
    // the file itself. `cancelled` tells a cancel apart from damage after a failed open or read.
    std::unique_ptr<SourceFile> file;
    std::optional<DataTrack> track;
    std::uint64_t size = 0; // of what libarchive sees
    std::uint64_t position = 0;
    std::vector<unsigned char> buffer = std::vector<unsigned char>(kBlock);
    const std::atomic<bool>* cancel = nullptr;
    bool cancelled = false;
    std::string error;
};

// Fills up to kBlock bytes from `position`. With a track, each ReadAt stops at the end of a
// sector's payload, so one block gathers pieces from many sectors: at image offset 2000 the first
// read takes 48 bytes, and the next takes 2048 from the following sector. Returns 0 at the end,
// and -1 with libarchive's error set on a cancel or a failed read.
la_ssize_t ReadSource(archive* reader, void* data, const void** block)
{
    auto* source = static_cast<SourceStream*>(data);
    if (source->cancel->load(std::memory_order_relaxed))
    {
        source->cancelled = true;
        archive_set_error(reader, ECANCELED, "cancelled");
        return -1;
    }
    *block = source->buffer.data();
    if (source->position >= source->size)
        return 0;
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, source->size - source->position));
    std::size_t filled = 0;
    while (filled < want)
    {
        std::uint64_t fileOffset = source->position + filled;
        std::size_t length = want - filled;
        if (source->track)
        {
            const TrackSpan span = TrackByteInFile(*source->track, source->position + filled);
            fileOffset = span.fileOffset;
            length = std::min<std::size_t>(length, span.length);
        }
        std::size_t got = 0;
        if (!source->file->ReadAt(fileOffset, source->buffer.data() + filled, length, got, source->error))
        {
            archive_set_error(reader, EIO, "%s", source->error.c_str());
            return -1;
        }
        if (got == 0)
            break; // the file ended early: libarchive reports the truncation
        filled += got;
    }
    source->position += filled;
    return static_cast<la_ssize_t>(filled);
}

// Seeks in image bytes, not file bytes. A target before 0 is refused, one past the end is clamped
// to `size`, and the new position is returned.
la_int64_t SeekSource(archive*, void* data, la_int64_t offset, int whence)
{
    auto* source = static_cast<SourceStream*>(data);
    la_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<la_int64_t>(source->position);
    else if (whence == SEEK_END)
        base = static_cast<la_int64_t>(source->size);
    const la_int64_t to = base + offset;
    if (to < 0)
        return ARCHIVE_FATAL;
    source->position = std::min(static_cast<std::uint64_t>(to), source->size);
    return static_cast<la_int64_t>(source->position);
}

// Moves forward without reading and never past `size`. It returns how far it got, so libarchive
// sees a short skip; a request of zero or less skips nothing.
la_int64_t SkipSource(archive*, void* data, la_int64_t request)
{
    auto* source = static_cast<SourceStream*>(data);
    if (request <= 0)
        return 0;
    const std::uint64_t skipped =
        std::min(static_cast<std::uint64_t>(request), source->size - source->position);
    source->position += skipped;
    return static_cast<la_int64_t>(skipped);
}

// One pass over the source's entries.
class EntryReader
{
public:
    EntryReader() = default;
    ~EntryReader()
    {
        if (archive_ != nullptr)
            archive_read_free(archive_);
    }
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    // False with the reason (translated) when the source cannot be opened as what its kind says.
    bool Open(const InstallRequest& request, SourceKind kind, const std::atomic<bool>& cancel,
              std::string& reason)
    {
        // A folder goes to libarchive's disk reader, and anything else goes through the stream
        // callbacks. A cue sheet's first 1 MiB is parsed for its data track, and the .bin is
        // looked for beside the sheet. A raw .bin or .img gets a track only when its first 16
        // bytes show raw sectors; otherwise it is read as a plain image.
        folderSource_ = kind == SourceKind::Folder;
        if (folderSource_)
            return OpenFolder(request.source, reason);
        stream_.cancel = &cancel;
        std::string path = request.source;
        std::string why;
        if (kind == SourceKind::CueSheet)
        {
            std::vector<std::uint8_t> cue;
            if (!ReadFileStart(path, 1 << 20, cue))
            {
                reason = FillIn(Translate("The source cannot be read: %s"), {PathForText(path)});
                return false;
            }
            stream_.track = FirstDataTrack(std::string(cue.begin(), cue.end()));
            if (!stream_.track)
            {
                reason = FillIn(Translate("The cue sheet names no data track: %s"), {PathForText(path)});
                return false;
            }
            path = FolderOfPath(path) + stream_.track->file;
        }
        stream_.file = OpenSourceFile(path, why);
        if (!stream_.file)
        {
            reason = FillIn(Translate("The source cannot be read: %s: %s"), {PathForText(path), why});
            return false;
        }
        stream_.size = stream_.file->Size();
        if (kind == SourceKind::RawDisc)
        {
            unsigned char start[16] = {};
            std::size_t got = 0;
            if (stream_.file->ReadAt(0, start, sizeof start, got, why))
                stream_.track = RawTrackOf(start, got, stream_.size);
        }
        // From here `size` is the image size, so libarchive never sees the sector headers or a
        // partial last sector.
        if (stream_.track)
            stream_.size = TrackImageSize(*stream_.track, stream_.size);

        // Every filter is enabled, so a compressed tar is read too. The data and callbacks must be
        // set before archive_read_open1, which begins reading the source.
        archive_ = archive_read_new();
        archive_read_support_filter_all(archive_);
        archive_read_support_format_zip(archive_);
        archive_read_support_format_7zip(archive_);
        archive_read_support_format_tar(archive_);
        archive_read_support_format_gnutar(archive_);
        archive_read_support_format_iso9660(archive_);
        archive_read_set_callback_data(archive_, &stream_);
        archive_read_set_read_callback(archive_, ReadSource);
        archive_read_set_seek_callback(archive_, SeekSource);
        archive_read_set_skip_callback(archive_, SkipSource);
        if (archive_read_open1(archive_) != ARCHIVE_OK)
        {
            // A failure caused by a cancel leaves the reason empty, and the caller reports a
            // cancel instead of a damaged source.
            reason = stream_.cancelled
                         ? std::string()
                         : FillIn(Translate("%s is not an archive or disc image the launcher can read: %s"),
                                  {PathForText(request.source), Error()});
            return false;
        }
        return true;
    }

    // ARCHIVE_OK with `entry` filled, ARCHIVE_EOF at the end, else an error (Error()).
    int Next(archive_entry*& entry)
    {
        for (;;)
        {
            // An archive's result passes straight through, except that a warning counts as
            // success. In a folder, each folder entry is descended into so the disk reader walks
            // the whole tree. Each name then loses `folderPrefix_`, and the source folder's own
            // entry, which is no longer than the prefix, is skipped.
            const int result = archive_read_next_header(archive_, &entry);
            if (result == ARCHIVE_WARN)
                return ARCHIVE_OK; // a warning is about the entry's metadata; its data is checked here
            if (result != ARCHIVE_OK || !folderSource_)
                return result;
            if (archive_read_disk_can_descend(archive_))
                archive_read_disk_descend(archive_);
            // The folder's own entry, and names below it made relative.
            const char* path = archive_entry_pathname(entry);
            if (path == nullptr)
                return result;
            const std::string name = path;
            if (name.size() <= folderPrefix_.size())
                continue;
            relative_ = name.substr(folderPrefix_.size());
            archive_entry_copy_pathname(entry, relative_.c_str());
            return result;
        }
    }

    la_ssize_t Data(void* buffer, std::size_t size) { return archive_read_data(archive_, buffer, size); }
    std::uint64_t SourceBytesRead() const
    {
        // For archives, the bytes libarchive has taken from the stream (filter -1), which WriteAll
        // sets beside the bytes written for CheckEntryProgress. A folder has no such count and
        // gives 0.
        return folderSource_ ? 0 : static_cast<std::uint64_t>(archive_filter_bytes(archive_, -1));
    }
    bool Cancelled() const { return stream_.cancelled; }
    bool FolderSource() const { return folderSource_; }
    std::string Error() const
    {
        const char* text = archive_error_string(archive_);
        return text != nullptr ? text : "";
    }

private:
    bool OpenFolder(const std::string& folder, std::string& reason)
    {
        archive_ = archive_read_disk_new();
        archive_read_disk_set_symlink_physical(archive_); // a link in the folder is copied as a link
        // Mount points below the folder are not crossed, and extended attributes, ACLs and file
        // flags are not read.
        archive_read_disk_set_behavior(archive_, ARCHIVE_READDISK_NO_XATTR | ARCHIVE_READDISK_NO_ACL |
                                                     ARCHIVE_READDISK_NO_FFLAGS |
                                                     ARCHIVE_READDISK_NO_TRAVERSE_MOUNTS);
        // Trailing separators go (all but a lone root), and one is added back after the open, so
        // the prefix matches the start of every name. For example, "/games/df/" becomes
        // "/games/df" and then "/games/df/".
        folderPrefix_ = folder;
        while (folderPrefix_.size() > 1 && std::strchr(kPathSeparators, folderPrefix_.back()) != nullptr)
            folderPrefix_.pop_back();
        if (archive_read_disk_open(archive_, folderPrefix_.c_str()) != ARCHIVE_OK)
        {
            reason = FillIn(Translate("The source cannot be read: %s: %s"), {PathForText(folder), Error()});
            return false;
        }
        folderPrefix_ += kPathSeparator;
        return true;
    }

    archive* archive_ = nullptr;
    SourceStream stream_;
    bool folderSource_ = false;
    std::string folderPrefix_;
    std::string relative_;
};

EntryKind KindOf(archive_entry* entry)
{
    // A hard link is told first, whatever file type its entry also carries. Anything that is not a
    // file, folder or symbolic link is Special, which EntryRules refuses.
    if (archive_entry_hardlink(entry) != nullptr)
        return EntryKind::HardLink;
    switch (archive_entry_filetype(entry))
    {
    case AE_IFREG:
        return EntryKind::File;
    case AE_IFDIR:
        return EntryKind::Folder;
    case AE_IFLNK:
        return EntryKind::SymbolicLink;
    default:
        return EntryKind::Special;
    }
}

// The names as UTF-8 where the source says what they are (zip's flag, pax, Joliet), else its bytes
// as they are: a name is never lost to the locale.
std::string NameOf(archive_entry* entry)
{
    const char* name = archive_entry_pathname_utf8(entry);
    if (name == nullptr)
        name = archive_entry_pathname(entry);
    return name != nullptr ? name : "";
}

std::string SymlinkOf(archive_entry* entry)
{
    const char* name = archive_entry_symlink_utf8(entry);
    if (name == nullptr)
        name = archive_entry_symlink(entry);
    return name != nullptr ? name : "";
}

std::string HardlinkOf(archive_entry* entry)
{
    const char* name = archive_entry_hardlink_utf8(entry);
    if (name == nullptr)
        name = archive_entry_hardlink(entry);
    return name != nullptr ? name : "";
}

// Names outside the destination and names too long or too deep get their own words. An empty name,
// a bad byte or an unexpected Fine fall to the general message.
std::string NameMessage(NameVerdict verdict, const std::string& name)
{
    const std::string shown = PathForText(name);
    switch (verdict)
    {
    case NameVerdict::Absolute:
    case NameVerdict::DotDot:
        return FillIn(Translate("The source names a file outside the destination: %s"), {shown});
    case NameVerdict::TooLong:
    case NameVerdict::TooDeep:
        return FillIn(Translate("The source holds a name too long to install: %s"), {shown});
    case NameVerdict::Empty:
    case NameVerdict::BadByte:
    case NameVerdict::Fine:
        break;
    }
    return FillIn(Translate("The source holds a name that cannot be installed: %s"), {shown});
}

// Each archive-bomb verdict quotes the limit it crossed from `limits`. Fine gives an empty string,
// which callers read as no objection.
std::string SizeMessage(SizeVerdict verdict, const std::string& name, const InstallLimits& limits)
{
    const std::string shown = PathForText(name);
    switch (verdict)
    {
    case SizeVerdict::TooManyEntries:
        return FillIn(Translate("The source holds more than %s entries; it is refused as an archive bomb."),
                      {std::to_string(limits.maxEntries)});
    case SizeVerdict::FileTooLarge:
        return FillIn(Translate("%s is larger than %s; the source is refused as an archive bomb."),
                      {shown, ShownSize(limits.maxFileBytes)});
    case SizeVerdict::TotalTooLarge:
        return FillIn(Translate("The source would write more than %s; it is refused as an archive bomb."),
                      {ShownSize(limits.maxTotalBytes)});
    case SizeVerdict::RatioTooHigh:
        return FillIn(
            Translate("%s expands far more than game data does; the source is refused as an archive bomb."),
            {shown});
    case SizeVerdict::LongerThanDeclared:
        return FillIn(Translate("The source is damaged: %s is longer than its archive says."), {shown});
    case SizeVerdict::ShorterThanDeclared:
        return FillIn(Translate("The source is damaged: %s is shorter than its archive says."), {shown});
    case SizeVerdict::Fine:
        break;
    }
    return {};
}

// What the first pass learns, and checks every entry against; the second pass checks again, since
// a source may read differently twice.
struct EntryRules
{
    const InstallLimits& limits;
    // `folds` maps each name and each folder prefix, case-folded, to its first spelling. `files`
    // and `folders` hold whole joined names, kept apart so that one name cannot be both.
    std::map<std::string, std::string> folds; // folded name -> the name as given
    std::set<std::string> files;              // names of the files and links written (hard link targets)
    std::set<std::string> folders;

    // The message when the entry may not be installed, else empty; `parts` gets its name's parts.
    std::string Check(archive_entry* entry, EntryKind kind, std::vector<std::string>& parts)
    {
        // The order is: the name, then the kind (special entries and link targets), then case
        // clashes on every prefix, then duplicates. A hard link's target must already be in
        // `files`, so it must follow the file it names, and a link to a folder is refused.
        const std::string name = NameOf(entry);
        const NameVerdict verdict = CheckEntryName(name, limits, parts);
        if (verdict == NameVerdict::Empty && kind == EntryKind::Folder)
            return {}; // the source's own top folder ("." in a disc image): `parts` stays empty
        if (verdict != NameVerdict::Fine)
            return NameMessage(verdict, name);
        const std::string joined = JoinParts(parts);
        if (kind == EntryKind::Special)
            return FillIn(
                Translate("The source holds a device or special file, which is never installed: %s"),
                {PathForText(joined)});
        if (kind == EntryKind::SymbolicLink)
        {
            if (!LinkTargetInside(parts, SymlinkOf(entry)))
                return FillIn(Translate("The source holds a link that points outside the destination: %s"),
                              {PathForText(joined)});
        }
        if (kind == EntryKind::HardLink)
        {
            std::vector<std::string> targetParts;
            if (CheckEntryName(HardlinkOf(entry), limits, targetParts) != NameVerdict::Fine ||
                files.count(JoinParts(targetParts)) == 0)
                return FillIn(Translate("The source holds a link that points outside the destination: %s"),
                              {PathForText(joined)});
        }
        // Each folder on the way as well: "DATA/a" and "data/b" clash at their first part.
        std::string prefix;
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            prefix += (i == 0 ? "" : "/") + parts[i];
            // Worked example: "DATA/a" registers "DATA" and "DATA/a". A later "data/b" folds
            // "data" to the same key with another spelling, so it is refused. A repeated identical
            // spelling passes, which lets many entries share one folder.
            auto [known, added] = folds.emplace(FoldName(prefix), prefix);
            if (!added && known->second != prefix)
                return FillIn(Translate("The source holds two names that differ only in case: %s and %s"),
                              {PathForText(known->second), PathForText(prefix)});
        }
        // The same folder may be listed more than once, but never under a file's name. A file or
        // link is refused when its name is already a file, a link or a folder.
        if (kind == EntryKind::Folder)
        {
            if (files.count(joined) != 0)
                return FillIn(Translate("The source holds %s twice."), {PathForText(joined)});
            folders.insert(joined);
        }
        else if (!files.insert(joined).second || folders.count(joined) != 0)
            return FillIn(Translate("The source holds %s twice."), {PathForText(joined)});
        return {};
    }
};

std::int64_t DeclaredSize(archive_entry* entry, EntryKind kind)
{
    // Only files carry a size: other kinds count as 0. A file whose archive leaves its size unset
    // gives -1, and Run then adds nothing to the total for it.
    if (kind != EntryKind::File)
        return 0;
    return archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
}

// What a helper program wrote into a destination that was empty: taking it back empties the folder,
// then removes it where the install made it.
class HelperTarget : public InstallTarget
{
public:
    HelperTarget(std::unique_ptr<InstallTarget> made, std::string folder)
        : made_(std::move(made)), folder_(std::move(folder))
    {
    }
    // Every writing call fails and HadEntries says false, because this target only takes an
    // innoextract run back. RemoveWritten empties `folder_` first, then lets the target from
    // OpenInstallTarget remove the destination where it made it.
    bool MakeFolder(const std::vector<std::string>&, unsigned, std::string&) override { return false; }
    bool BeginFile(const std::vector<std::string>&, unsigned, std::string&) override { return false; }
    bool Write(const void*, std::size_t, std::string&) override { return false; }
    bool EndFile(std::string&) override { return false; }
    bool MakeSymbolicLink(const std::vector<std::string>&, const std::string&, std::string&) override
    {
        return false;
    }
    bool MakeHardLink(const std::vector<std::string>&, const std::vector<std::string>&, std::string&) override
    {
        return false;
    }
    void RemoveWritten() override
    {
        std::string reason;
        RemoveEverythingBelow(folder_, reason);
        if (made_)
            made_->RemoveWritten();
    }
    bool HadEntries() const override { return false; }

private:
    std::unique_ptr<InstallTarget> made_;
    std::string folder_;
};

class FindCollector : public SearchListener
{
public:
    void OnRoot(const SearchRoot&) override {}
    // Keeps every find in order; roots and progress are of no use to Check.
    void OnFind(const DataFind& find) override { finds.push_back(find); }
    void OnProgress(std::uint64_t) override {}
    std::vector<DataFind> finds;
};
} // namespace

SourceKind KindOfSource(const std::string& path)
{
    // A readable folder wins over any extension, so a folder named "x.cue" is a folder. Extensions
    // match in any case, and anything unrecognised is tried as an archive, for libarchive to
    // accept or refuse.
    const std::string name = Lower(path);
    std::string reason;
    if (InspectFolder(path, reason) == FolderState::Readable)
        return SourceKind::Folder;
    if (EndsWith(name, ".cue"))
        return SourceKind::CueSheet;
    if (EndsWith(name, ".bin") || EndsWith(name, ".img"))
        return SourceKind::RawDisc;
    if (EndsWith(name, ".exe"))
        return SourceKind::Installer;
    return SourceKind::Archive;
}

namespace
{
class Installer
{
public:
    Installer(const InstallRequest& request, const std::atomic<bool>& cancel, InstallListener& listener)
        : request_(request), cancel_(cancel), listener_(listener)
    {
    }

    InstallOutcome Run()
    {
        InstallOutcome outcome;
        const SourceKind kind = KindOfSource(request_.source);
        if (kind == SourceKind::Installer)
            return RunSetupProgram();
        // The first pass: every entry checked, nothing written.
        {
            // The first pass has its own scope, so its reader is closed before WriteAll opens the
            // source again.
            EntryReader reader;
            std::string reason;
            if (!reader.Open(request_, kind, cancel_, reason))
                return Ended(reader.Cancelled(), reason);
            EntryRules rules{request_.limits, {}, {}, {}};
            InstallTally tally;
            archive_entry* entry = nullptr;
            int result = ARCHIVE_OK;
            while ((result = reader.Next(entry)) == ARCHIVE_OK)
            {
                if (cancel_.load())
                    return Ended(true, {});
                const EntryKind entryKind = KindOf(entry);
                std::vector<std::string> parts;
                std::string message = rules.Check(entry, entryKind, parts);
                if (!message.empty())
                    return Ended(false, message);
                // The source's own top folder gives no parts, so nothing is counted for it.
                if (parts.empty())
                    continue;
                const std::int64_t declared = DeclaredSize(entry, entryKind);
                const SizeVerdict size = CheckEntryStart(tally, declared, request_.limits);
                if (size != SizeVerdict::Fine)
                    return Ended(false, SizeMessage(size, JoinParts(parts), request_.limits));
                ++tally.entries;
                if (entryKind == EntryKind::File)
                    ++progress_.filesTotal;
                // Only known, positive sizes add up. The sum becomes bytesTotal, which the free
                // space is weighed against and the progress runs to.
                if (declared > 0)
                    tally.bytesWritten += static_cast<std::uint64_t>(declared);
                progress_.currentFile = JoinParts(parts);
                listener_.OnProgress(progress_);
            }
            if (result != ARCHIVE_EOF)
                return Ended(reader.Cancelled(), Damaged(reader));
            progress_.bytesTotal = tally.bytesWritten;
        }
        // The destination is opened only after the whole source has passed, so a refused source
        // writes nothing.
        if (const std::string refused = OpenDestination(); !refused.empty())
            return Ended(false, refused);
        if (target_->HadEntries() && !request_.intoNonEmpty)
            return Ended(false, FillIn(Translate("The destination folder is not empty: %s"),
                                       {PathForText(request_.destination)}));
        progress_.phase = InstallPhase::Writing;
        const std::string message = WriteAll(kind);
        // WriteAll returns an empty message on a cancel, so cancel_ is read again here to tell a
        // cancel from a finished write.
        if (!message.empty() || cancel_.load())
            return Ended(cancel_.load(), message);
        return Check();
    }

private:
    // A store's setup program, unpacked by innoextract straight into the destination, which must be
    // empty (or missing): innoextract does not say what it wrote, so taking the install back means
    // emptying the destination, which only an empty one allows. First its list (the total for the
    // progress and the free space), then the extract; the data search then finds the data folder
    // wherever the setup put it (app/, game/, __support/).
    InstallOutcome RunSetupProgram()
    {
        if (!kSetupProgramsOnThisSystem)
            return Ended(false,
                         Utf8(Translate("Setup programs are not unpacked on Windows: run the setup "
                                        "program itself, then use Find... to set the game data path.")));
        const std::string innoextract = FindHelperOnPath("innoextract");
        if (innoextract.empty())
            return Ended(
                false,
                Utf8(Translate("Setup programs are unpacked with innoextract, which is not installed.")));
        // The version is taken from the first line that yields one. It only words the message for
        // a setup program innoextract does not know, and is shown as "?" when empty.
        std::string version;
        HelperRun run = RunHelper({innoextract, "--version"}, cancel_,
                                  [&](const std::string& line)
                                  {
                                      if (version.empty())
                                          version = InnoextractVersionOf(line);
                                  });
        if (run.cancelled)
            return Ended(true, {});
        // The list and the extract get the same options, so both read the setup program the same
        // way.
        std::vector<std::string> options = {"--color=0", "--progress=0", "--list-sizes"};
        if (HasRarParts(request_.source))
        {
            if (FindHelperOnPath("unrar").empty() && FindHelperOnPath("unar").empty())
                return Ended(
                    false, Utf8(Translate("The setup program's .bin parts are RAR archives, which "
                                          "innoextract unpacks with unrar or unar: neither is installed.")));
            options.push_back("--gog");
        }

        // The list first: nothing written.
        std::vector<std::string> args = {innoextract, "--list"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(request_.source);
        std::string message = RunInnoextract(args, version,
                                             [&](const InnoextractLine& file)
                                             {
                                                 ++progress_.filesTotal;
                                                 progress_.bytesTotal += file.bytes;
                                                 progress_.currentFile = file.file;
                                                 listener_.OnProgress(progress_);
                                             });
        if (!message.empty() || cancel_.load())
            return Ended(cancel_.load(), message);
        if (const std::string refused = OpenDestination(); !refused.empty())
            return Ended(false, refused);
        // intoNonEmpty does not apply here: taking a helper's install back means emptying the
        // destination, so the destination must hold nothing.
        if (target_->HadEntries())
            return Ended(false, FillIn(Translate("A setup program is unpacked only into an empty folder: %s"),
                                       {PathForText(request_.destination)}));

        // Then the extract. A file's line comes as innoextract starts on it, so the one before is done.
        progress_.phase = InstallPhase::Writing;
        // Set before the extract starts, so that any failure or cancel from here on empties the
        // destination in Ended.
        helperWrites_ = true;
        args = {innoextract, "--extract"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--output-dir", request_.destination, request_.source});
        std::uint64_t lastBytes = 0;
        bool started = false;
        message = RunInnoextract(args, version,
                                 [&](const InnoextractLine& file)
                                 {
                                     // Worked example: lines for a.dat (100 bytes) and then b.dat
                                     // (50 bytes). a.dat counts as done when b.dat's line arrives,
                                     // and b.dat counts after the run ends, giving 2 files and 150
                                     // bytes.
                                     if (started)
                                     {
                                         ++progress_.filesDone;
                                         progress_.bytesDone += lastBytes;
                                     }
                                     started = true;
                                     lastBytes = file.bytes;
                                     progress_.currentFile = file.file;
                                     listener_.OnProgress(progress_);
                                 });
        if (!message.empty() || cancel_.load())
            return Ended(cancel_.load(), message);
        if (started)
        {
            ++progress_.filesDone;
            progress_.bytesDone += lastBytes;
        }
        outcomeFiles_ = progress_.filesDone;
        outcomeBytes_ = progress_.bytesDone;
        return Check();
    }

    // One run of innoextract; its message for the player when it failed, empty when it ran through
    // (or was cancelled).
    std::string RunInnoextract(const std::vector<std::string>& args, const std::string& version,
                               const std::function<void(const InnoextractLine&)>& onFile)
    {
        // File lines go to `onFile`, and an unsupported notice is remembered. Any other line
        // becomes `lastLine`, the text shown when innoextract exits with an error. The checks
        // below run in order: not started, cancelled (empty, so the caller reads cancel_),
        // unsupported, then the exit code.
        bool unsupported = false;
        std::string lastLine;
        const HelperRun run = RunHelper(args, cancel_,
                                        [&](const std::string& line)
                                        {
                                            const InnoextractLine parsed = ParseInnoextractLine(line);
                                            if (parsed.kind == InnoextractLine::Kind::File)
                                                onFile(parsed);
                                            else if (parsed.kind == InnoextractLine::Kind::Unsupported)
                                                unsupported = true;
                                            else
                                                lastLine = line;
                                        });
        if (!run.started)
            return FillIn(Translate("innoextract could not be started: %s"), {run.reason});
        if (run.cancelled)
            return {};
        if (unsupported)
            return FillIn(
                Translate("innoextract %s does not know this setup program: it is not an Inno Setup "
                          "installer, or one newer than this innoextract understands. A newer "
                          "innoextract is needed for it."),
                {version.empty() ? std::string("?") : version});
        if (run.exitCode != 0)
            return FillIn(Translate("innoextract could not unpack the setup program: %s"), {lastLine});
        return {};
    }

    // Whether the parts beside "setup_x.exe" ("setup_x-1.bin", ...) are RAR archives, which
    // innoextract unpacks only with --gog and an unrar or unar on PATH.
    static bool HasRarParts(const std::string& source)
    {
        // Only a source ending in ".exe" (any case) is an Installer, so this cuts off that
        // extension: "setup_x.exe" looks at "setup_x-1.bin" through "setup_x-9.bin". A part that
        // is missing or shorter than four bytes is passed over, and the first part starting with
        // "Rar!" decides.
        const std::string stem = source.substr(0, source.size() - 4); // without ".exe"
        for (int part = 1; part <= 9; ++part)
        {
            std::ifstream in(stem + "-" + std::to_string(part) + ".bin", std::ios::binary);
            char magic[4] = {};
            if (in && in.read(magic, sizeof magic) && std::memcmp(magic, "Rar!", 4) == 0)
                return true;
        }
        return false;
    }

    // The second pass: the entries again, written.
    std::string WriteAll(SourceKind kind)
    {
        // A fresh reader, rules and tally make every first-pass check again on what this read
        // gives. A cancel returns an empty message, and Run reads the flag itself.
        EntryReader reader;
        std::string reason;
        if (!reader.Open(request_, kind, cancel_, reason))
            return reason;
        EntryRules rules{request_.limits, {}, {}, {}};
        InstallTally tally;
        std::vector<char> block(kBlock);
        archive_entry* entry = nullptr;
        int result = ARCHIVE_OK;
        while ((result = reader.Next(entry)) == ARCHIVE_OK)
        {
            if (cancel_.load())
                return {};
            const EntryKind entryKind = KindOf(entry);
            std::vector<std::string> parts;
            std::string message = rules.Check(entry, entryKind, parts);
            if (!message.empty())
                return message;
            if (parts.empty())
                continue;
            const std::string name = JoinParts(parts);
            const std::int64_t declared = DeclaredSize(entry, entryKind);
            SizeVerdict size = CheckEntryStart(tally, declared, request_.limits);
            if (size != SizeVerdict::Fine)
                return SizeMessage(size, name, request_.limits);
            ++tally.entries;
            progress_.currentFile = name;
            listener_.OnProgress(progress_);
            // Files and folders get their permissions through InstalledMode; links are made
            // without a mode.
            const unsigned mode = static_cast<unsigned>(archive_entry_perm(entry));
            bool made = true;
            switch (entryKind)
            {
            case EntryKind::Folder:
                made = target_->MakeFolder(parts, InstalledMode(mode, true), reason);
                break;
            case EntryKind::SymbolicLink:
                made = target_->MakeSymbolicLink(parts, SymlinkOf(entry), reason);
                break;
            case EntryKind::HardLink:
            {
                std::vector<std::string> existing;
                // rules.Check has already found this target name Fine, so only its parts are
                // wanted here.
                CheckEntryName(HardlinkOf(entry), request_.limits, existing);
                made = target_->MakeHardLink(parts, existing, reason);
                break;
            }
            case EntryKind::File:
            {
                if (!target_->BeginFile(parts, InstalledMode(mode, false), reason))
                    return WriteFailed(name, reason);
                std::uint64_t entryBytes = 0;
                for (;;)
                {
                    const la_ssize_t got = reader.Data(block.data(), block.size());
                    if (got == 0)
                        break;
                    if (got < 0)
                        return reader.Cancelled() ? std::string() : Damaged(reader);
                    entryBytes += static_cast<std::uint64_t>(got);
                    tally.bytesWritten += static_cast<std::uint64_t>(got);
                    // For a folder source, the bytes read are set to the bytes written, a ratio of
                    // one.
                    tally.sourceBytesRead =
                        reader.FolderSource() ? tally.bytesWritten : reader.SourceBytesRead();
                    // These checks come before the write, so a block that makes a file exceed its
                    // declared size or a limit is refused before it reaches the destination.
                    size = CheckEntryProgress(tally, entryBytes, declared, request_.limits);
                    if (size != SizeVerdict::Fine)
                        return SizeMessage(size, name, request_.limits);
                    if (!target_->Write(block.data(), static_cast<std::size_t>(got), reason))
                        return WriteFailed(name, reason);
                    progress_.bytesDone = tally.bytesWritten;
                    listener_.OnProgress(progress_);
                    if (cancel_.load())
                        return {};
                }
                // Once the data ends, the whole length is weighed against the declared size.
                size = CheckEntryEnd(entryBytes, declared);
                if (size != SizeVerdict::Fine)
                    return SizeMessage(size, name, request_.limits);
                if (!target_->EndFile(reason))
                    return WriteFailed(name, reason);
                ++progress_.filesDone;
                listener_.OnProgress(progress_);
                break;
            }
            case EntryKind::Special:
                break; // refused by the rules
            }
            if (!made)
                return WriteFailed(name, reason);
        }
        if (result != ARCHIVE_EOF)
            return reader.Cancelled() ? std::string() : Damaged(reader);
        outcomeFiles_ = progress_.filesDone;
        outcomeBytes_ = tally.bytesWritten;
        return {};
    }

    // The data search on the destination alone, then the data check on what it found.
    InstallOutcome Check()
    {
        // The destination is searched alone, as a root of depth 8. Any find is accepted, unless
        // the engine checks Fall.exe; then only a find with the correct Fall.exe counts. On
        // success `target_` is not handed back. Otherwise `written` carries it, wrapped in a
        // HelperTarget after an innoextract run, so the caller can take the install back.
        progress_.phase = InstallPhase::Checking;
        progress_.currentFile.clear();
        listener_.OnProgress(progress_);
        InstallOutcome outcome;
        outcome.filesWritten = outcomeFiles_;
        outcome.bytesWritten = outcomeBytes_;
        FindCollector finds;
        // Deep enough for a store's layout (app/, game/, __support/) around a game's own folders.
        const SearchSummary summary = SearchGameData(
            request_.engine, {{request_.destination, 8, PlaceKind::Home}}, SearchLimits{}, cancel_, finds);
        if (summary.end == SearchEnd::Cancelled)
            return Ended(true, {});
        const bool checksFall = EngineRow(request_.engine).checksFallVersion;
        for (const DataFind& find : finds.finds)
            if (!checksFall || find.fallVersion == FallVersion::Correct)
            {
                outcome.end = InstallEnd::Installed;
                outcome.dataFolder = find.folder;
                return outcome;
            }
        outcome.end = InstallEnd::NotTheGame;
        if (helperWrites_)
            outcome.written = std::make_shared<HelperTarget>(std::move(target_), request_.destination);
        else
            outcome.written = std::move(target_);
        // Finds reach here only when the engine checks Fall.exe and none had the correct one. The
        // first find's version is then Missing or Wrong, and the message picks between the two.
        if (!finds.finds.empty())
        {
            outcome.fallVersion = finds.finds.front().fallVersion;
            outcome.message =
                outcome.fallVersion == FallVersion::Missing
                    ? FillIn(Translate("Fall.exe is missing beside the data folder %s."),
                             {PathForText(finds.finds.front().folder)})
                    : FillIn(Translate("Fall.exe beside the data folder %s is not version 213."),
                             {PathForText(finds.finds.front().folder)});
            return outcome;
        }
        // With no find at all, the missing files are looked up in the destination itself and
        // joined with ", " into the message.
        for (const MissingDataFile& missing : MissingDataFiles(request_.engine, request_.destination))
            outcome.missingFiles.push_back(missing.name);
        std::string list;
        for (const std::string& name : outcome.missingFiles)
            list += (list.empty() ? "" : ", ") + name;
        outcome.message = FillIn(Translate("The installed files do not hold the %s game data. Missing: %s"),
                                 {EngineRow(request_.engine).name, list});
        return outcome;
    }

    std::string Damaged(const EntryReader& reader) const
    {
        return FillIn(Translate("The source is damaged or cannot be read: %s"), {reader.Error()});
    }

    static std::string WriteFailed(const std::string& name, const std::string& reason)
    {
        return FillIn(Translate("Writing %s failed: %s"), {PathForText(name), reason});
    }

    // Cancel and failure alike take back what was written.
    // The destination weighed against the install's size, then opened for writing: empty when it
    // is, else why not. Both kinds of source go through it.
    std::string OpenDestination()
    {
        std::uint64_t freeBytes = 0;
        // When the free space cannot be read, the check is skipped and the open goes ahead.
        // bytesTotal comes from the declared sizes or from innoextract's list.
        if (FreeBytesAt(request_.destination, freeBytes) && freeBytes < progress_.bytesTotal)
            return FillIn(Translate("The install needs %s, but the destination has only %s free."),
                          {ShownSize(progress_.bytesTotal), ShownSize(freeBytes)});
        std::string reason;
        target_ = OpenInstallTarget(request_.destination, reason);
        if (!target_)
            return FillIn(Translate("The destination folder cannot be written: %s: %s"),
                          {PathForText(request_.destination), reason});
        return {};
    }

    InstallOutcome Ended(bool cancelled, const std::string& message)
    {
        // After an innoextract run, the destination is emptied first, because the target does not
        // know what innoextract wrote. The target then removes its own writes, and the destination
        // where it made it. Before any target exists, nothing is removed.
        if (target_ && helperWrites_)
        {
            std::string reason;
            RemoveEverythingBelow(request_.destination, reason);
        }
        if (target_)
            target_->RemoveWritten();
        target_.reset();
        InstallOutcome outcome;
        outcome.end = cancelled ? InstallEnd::Cancelled : InstallEnd::Failed;
        outcome.message = message;
        return outcome;
    }

    const InstallRequest& request_;
    const std::atomic<bool>& cancel_;
    InstallListener& listener_;
    InstallProgress progress_;
    std::unique_ptr<InstallTarget> target_;
    bool helperWrites_ = false; // innoextract wrote below the destination, which was empty
    std::uint64_t outcomeFiles_ = 0;
    std::uint64_t outcomeBytes_ = 0;
};
} // namespace

InstallOutcome InstallGameData(const InstallRequest& request, const std::atomic<bool>& cancel,
                               InstallListener& listener)
{
    // Runs on the calling thread until the install ends.
    return Installer(request, cancel, listener).Run();
}

struct GameInstall::Shared : InstallListener
{
    // Shared by the object and its thread: `update` is guarded by `mutex`, and `cancel` is read by
    // the install between its steps.
    std::mutex mutex;
    GameInstall::Update update;
    std::function<void()> changed;
    std::atomic<bool> cancel{false};
    std::thread thread;

    void OnProgress(const InstallProgress& progress) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            update.progress = progress;
        }
        // `changed` is called after the lock is released, so a callback that takes the lock itself
        // cannot deadlock against this thread.
        if (changed)
            changed();
    }
};

GameInstall::GameInstall(InstallRequest request, std::function<void()> changed)
    : shared_(std::make_shared<Shared>())
{
    shared_->changed = std::move(changed);
    // The thread holds a plain pointer, which stays valid because the destructor joins before
    // `shared_` can be freed. The request is moved into the lambda, so it lives as long as the
    // Installer's reference to it.
    Shared* shared = shared_.get();
    shared_->thread = std::thread(
        [shared, request = std::move(request)]
        {
            InstallOutcome outcome = InstallGameData(request, shared->cancel, *shared);
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                shared->update.ended = true;
                shared->update.outcome = std::move(outcome);
            }
            if (shared->changed)
                shared->changed();
        });
}

GameInstall::~GameInstall()
{
    // Cancelling first means the join waits only until the install next looks at the flag. Unlike
    // DataSearch, this waits for the thread to end.
    Cancel();
    if (shared_->thread.joinable())
        shared_->thread.join();
}

void GameInstall::Cancel()
{
    shared_->cancel.store(true);
}

GameInstall::Update GameInstall::TakeUpdate()
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Returns a copy of the latest progress and, once ended, the outcome. Nothing is cleared, so
    // each call sees the whole state.
    return shared_->update;
}
