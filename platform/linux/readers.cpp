// The readers module: SQLite (Lutris's game list), yaml-cpp (Lutris's and Bottles' files) and
// libarchive (the install) are linked into modules/ostrel-launcher-readers.so beside the program instead
// of into the program, so no start-up loads and relocates them (with libxml2 and ICU, which
// libarchive pulls in) before the first frame; only the data search and the install use them.
// The functions the launcher calls are defined here with the libraries' own declarations and pass
// the call on to the module's, which is opened at the first call of any of them.
#include "platform/process.h"
#include "platform/yaml_map.h"

#include <archive.h>
#include <archive_entry.h>
#include <dlfcn.h>
#include <sqlite3.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
// The installed launcher and a build tree alike keep the module in modules/ beside the program (a
// subfolder: a shared object straight in the program folder would have the package run ldconfig).
// Without it the launcher cannot read these files at all, as it could not start without the
// libraries when it linked them: it says so and stops.
void* ReadersModule()
{
    static void* const module = []
    {
        const std::string path = LauncherExecutableFolder() + "/modules/ostrel-launcher-readers.so";
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
        {
            std::fprintf(stderr, "ostrel-launcher: cannot load %s: %s\n", path.c_str(), ::dlerror());
            std::abort();
        }
        return handle;
    }();
    return module;
}

// The module's function `name`: its own, or the library's it links (dlsym searches the module's
// dependencies too).
template <typename Function>
Function ModuleFunction(const char* name)
{
    void* const function = ::dlsym(ReadersModule(), name);
    if (function == nullptr)
    {
        std::fprintf(stderr, "ostrel-launcher: the readers module has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(function);
}
} // namespace

// Each defines `name` with the library's declaration (a mismatch does not compile) and calls the
// module's, looked up once.
#define OSTREL_FORWARD(result, name, parameters, arguments)                                                  \
    extern "C" result name parameters                                                                        \
    {                                                                                                        \
        static const auto function = ModuleFunction<decltype(&name)>(#name);                                 \
        return function arguments;                                                                           \
    }

OSTREL_FORWARD(int, sqlite3_open_v2, (const char* file, sqlite3** db, int flags, const char* vfs),
               (file, db, flags, vfs))
OSTREL_FORWARD(int, sqlite3_close, (sqlite3 * db), (db))
OSTREL_FORWARD(int, sqlite3_busy_timeout, (sqlite3 * db, int ms), (db, ms))
OSTREL_FORWARD(void, sqlite3_progress_handler, (sqlite3 * db, int steps, int (*handler)(void*), void* data),
               (db, steps, handler, data))
OSTREL_FORWARD(int, sqlite3_prepare_v2,
               (sqlite3 * db, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail),
               (db, sql, bytes, statement, tail))
OSTREL_FORWARD(int, sqlite3_step, (sqlite3_stmt * statement), (statement))
OSTREL_FORWARD(const unsigned char*, sqlite3_column_text, (sqlite3_stmt * statement, int column),
               (statement, column))
OSTREL_FORWARD(int, sqlite3_column_bytes, (sqlite3_stmt * statement, int column), (statement, column))
OSTREL_FORWARD(int, sqlite3_finalize, (sqlite3_stmt * statement), (statement))

OSTREL_FORWARD(struct archive*, archive_read_new, (void), ())
OSTREL_FORWARD(struct archive*, archive_read_disk_new, (void), ())
OSTREL_FORWARD(int, archive_read_free, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_support_filter_all, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_support_format_7zip, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_support_format_gnutar, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_support_format_iso9660, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_support_format_tar, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_support_format_zip, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_set_callback_data, (struct archive * a, void* data), (a, data))
OSTREL_FORWARD(int, archive_read_set_read_callback, (struct archive * a, archive_read_callback* callback),
               (a, callback))
OSTREL_FORWARD(int, archive_read_set_seek_callback, (struct archive * a, archive_seek_callback* callback),
               (a, callback))
OSTREL_FORWARD(int, archive_read_set_skip_callback, (struct archive * a, archive_skip_callback* callback),
               (a, callback))
OSTREL_FORWARD(int, archive_read_open1, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_next_header, (struct archive * a, struct archive_entry** entry), (a, entry))
OSTREL_FORWARD(la_ssize_t, archive_read_data, (struct archive * a, void* buffer, size_t size),
               (a, buffer, size))
OSTREL_FORWARD(la_int64_t, archive_filter_bytes, (struct archive * a, int filter), (a, filter))
OSTREL_FORWARD(const char*, archive_error_string, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_disk_open, (struct archive * a, const char* path), (a, path))
OSTREL_FORWARD(int, archive_read_disk_descend, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_disk_can_descend, (struct archive * a), (a))
OSTREL_FORWARD(int, archive_read_disk_set_behavior, (struct archive * a, int flags), (a, flags))
OSTREL_FORWARD(int, archive_read_disk_set_symlink_physical, (struct archive * a), (a))
OSTREL_FORWARD(void, archive_entry_copy_pathname, (struct archive_entry * entry, const char* path),
               (entry, path))
OSTREL_FORWARD(__LA_MODE_T, archive_entry_filetype, (struct archive_entry * entry), (entry))
OSTREL_FORWARD(__LA_MODE_T, archive_entry_perm, (struct archive_entry * entry), (entry))
OSTREL_FORWARD(const char*, archive_entry_hardlink, (struct archive_entry * entry), (entry))
OSTREL_FORWARD(const char*, archive_entry_hardlink_utf8, (struct archive_entry * entry), (entry))
OSTREL_FORWARD(const char*, archive_entry_pathname, (struct archive_entry * entry), (entry))
OSTREL_FORWARD(const char*, archive_entry_pathname_utf8, (struct archive_entry * entry), (entry))
OSTREL_FORWARD(const char*, archive_entry_symlink, (struct archive_entry * entry), (entry))
OSTREL_FORWARD(const char*, archive_entry_symlink_utf8, (struct archive_entry * entry), (entry))
OSTREL_FORWARD(la_int64_t, archive_entry_size, (struct archive_entry * entry), (entry))
OSTREL_FORWARD(int, archive_entry_size_is_set, (struct archive_entry * entry), (entry))

// The one variadic function: formatted here, passed on as one string.
extern "C" void archive_set_error(struct archive* a, int error, const char* format, ...)
{
    static const auto function = ModuleFunction<decltype(&archive_set_error)>("archive_set_error");
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    function(a, error, "%s", text);
}

std::vector<std::pair<std::string, std::string>>
YamlMapStrings(const std::string& yaml, const std::string& section, const std::vector<std::string>& keys)
{
    using Read = void (*)(const std::string&, const std::string&, const std::vector<std::string>&,
                          std::vector<std::pair<std::string, std::string>>&);
    static const auto read = ModuleFunction<Read>("ostrel_yaml_map_strings");
    std::vector<std::pair<std::string, std::string>> found;
    read(yaml, section, keys, found);
    return found;
}
