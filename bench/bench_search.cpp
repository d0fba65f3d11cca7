// Data-search benchmark: a generated home of 200 000 entries (a Steam library on a second root, a
// Heroic install, a Lutris database, a Wine prefix, and a large ordinary tree), searched for each
// engine, cold and warm. Prints figures; asserts nothing.
//
// bench_search [runs] [scratch-parent]   (default 5 warm runs, 3 cold, below $TMPDIR or /tmp)
#include "engines/engine_table.h"
#include "launch/data_search.h"
#include "launch/search_places.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace
{
// Count of every file and folder the helpers below make, plus the Lutris database. Generate reads
// it to size the last tree, and main prints it.
std::size_t entries = 0;

// Writes `content` (empty by default) as the whole file, replacing any file already there, and
// counts it as one entry. The parent folder must already exist.
void File(const std::string& path, const std::string& content = "")
{
    std::ofstream(path, std::ios::binary) << content;
    ++entries;
}

void Folder(const std::string& path)
{
    fs::create_directory(path);
    ++entries;
}

// Walks the path one component at a time and creates only the missing levels, so each new folder
// is counted once. For example, "/t/x/home/.config" when only "/t/x" exists makes two folders and
// adds 2.
void Folders(const std::string& path)
{
    fs::path p;
    for (const auto& part : fs::path(path))
    {
        p /= part;
        if (!fs::exists(p))
            Folder(p.string());
    }
}

void BrannoxData(const std::string& data)
{
    Folders(data);
    for (const char* name : {"MAPS.BSA", "BLOCKS.BSA", "ARCH3D.BSA", "MIDI.BSA", "DAGGER.SND"})
        File(data + "/" + name, "x");
    // The executable is 1796138 zero bytes followed by the four bytes "Ruby", 1796142 bytes in
    // all. It goes in the parent of the data folder.
    std::string exe(1796138 + 4, '\0');
    exe.replace(1796138, 4, "Ruby");
    File(fs::path(data).parent_path().string() + "/Fall.exe", exe);
}

void CorvaneData(const std::string& data)
{
    // Creating LFD creates the data folder too. One of the five one-byte files goes inside LFD.
    Folders(data + "/LFD");
    for (const char* name : {"SOUNDS.GOB", "DARK.GOB", "TEXTURES.GOB", "SPRITES.GOB", "LFD/BRIEF1.LFD"})
        File(data + "/" + name, "x");
}

// A tree of `folders` folders, `fanOut` per folder, with `filesPerFolder` files in each.
void Tree(const std::string& root, std::size_t folders, std::size_t fanOut, std::size_t filesPerFolder)
{
    // Breadth-first: `queue` holds every folder made so far and `i` walks it in order. `made` caps
    // new folders across the whole tree, not per level. Every queued folder, root included, gets
    // its files. Tree(r, 400, 6, 20) gives 401 × 20 = 8020 files plus 400 folders, not counting
    // the levels of r itself.
    std::vector<std::string> queue = {root};
    Folders(root);
    std::size_t made = 0;
    for (std::size_t i = 0; i < queue.size(); ++i)
    {
        for (std::size_t f = 0; f < filesPerFolder; ++f)
            File(queue[i] + "/file" + std::to_string(f) + ".dat");
        for (std::size_t c = 0; c < fanOut && made < folders; ++c, ++made)
        {
            const std::string child = queue[i] + "/dir" + std::to_string(c);
            Folder(child);
            queue.push_back(child);
        }
    }
}

void Generate(const std::string& base, std::size_t target)
{
    const std::string home = base + "/home";
    const std::string disk2 = base + "/disk2";
    Folders(home);
    Folders(disk2);
    // Steam: the native install with its own library and one on the second root.
    const std::string steam = home + "/.local/share/Steam";
    Folders(steam + "/steamapps/common");
    File(steam + "/steamapps/libraryfolders.vdf", "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                                                      steam + "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                                                      disk2 + "/SteamLibrary\"\n\t}\n}\n");
    Tree(steam + "/steamapps/common/Some Big Game", 400, 6, 20);
    Tree(disk2 + "/SteamLibrary/steamapps/common/Another Game", 400, 6, 20);
    BrannoxData(disk2 + "/SteamLibrary/steamapps/common/The Elder Scrolls Daggerfall/DF/DAGGER/ARENA2");
    // Heroic: a GOG install in ~/Games/Heroic.
    Folders(home + "/.config/heroic/gog_store");
    File(home + "/.config/heroic/gog_store/installed.json",
         nlohmann::json{{"installed", {{{"install_path", home + "/Games/Heroic/Dark Forces"}}}}}.dump());
    CorvaneData(home + "/Games/Heroic/Dark Forces/DARK");
    // Lutris: a database naming a game folder that is a Wine prefix.
    Folders(home + "/.local/share/lutris");
    const std::string lutrisGame = home + "/Games/dark-forces";
    sqlite3* db = nullptr;
    // The database is created, given one row whose directory is `lutrisGame` (pasted between SQL
    // quotes), and closed.
    sqlite3_open((home + "/.local/share/lutris/pga.db").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE games (id INTEGER PRIMARY KEY, name TEXT, directory TEXT)", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, ("INSERT INTO games (name, directory) VALUES ('df', '" + lutrisGame + "')").c_str(),
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Counted here because sqlite made the file, not File.
    ++entries;
    CorvaneData(lutrisGame + "/drive_c/GOG Games/Dark Forces");
    // A Wine prefix with a Windows folder of some size and a GOG install.
    Tree(home + "/.wine/drive_c/windows", 300, 8, 25);
    BrannoxData(home + "/.wine/drive_c/GOG Games/Daggerfall/DAGGER/ARENA2");
    // The rest: caches, documents and sources, until the home holds `target` entries.
    Tree(home + "/.cache", 1500, 10, 25);
    // Entries still wanted to reach `target`, or zero once the earlier parts already passed it, so
    // the subtraction cannot wrap. Each Documents folder adds itself plus 12 files, 13 entries. So
    // left = 130000 gives 10000 folders and 130012 entries, since the root's own files count too.
    const std::size_t left = target > entries ? target - entries : 0;
    const std::size_t filesPerFolder = 12;
    Tree(home + "/Documents", left / (filesPerFolder + 1), 8, filesPerFolder);
}

// Listener that counts finds and records the time from the search's start to the first one. Roots
// and progress are ignored.
class Timing : public SearchListener
{
public:
    explicit Timing(Clock::time_point start) : start_(start) {}
    void OnRoot(const SearchRoot&) override {}
    void OnFind(const DataFind&) override
    {
        // Post-increment: only the call that sees `finds` at 0 sets `first`. With no finds,
        // `first` stays zero.
        if (finds++ == 0)
            first = Clock::now() - start_;
    }
    void OnProgress(std::uint64_t) override {}
    std::size_t finds = 0;
    Clock::duration first{};

private:
    Clock::time_point start_;
};

struct Run
{
    double firstMs, endMs, foldersPerSecond;
    std::uint64_t folders;
    std::size_t finds;
};

// Root discovery runs inside the timed span on every run. The search gets a five-minute limit and
// a cancel flag that is never set. The rate is folders per second: 20000 folders in 250 ms gives
// 80000.
Run SearchOnce(EngineId game, const SearchHome& home)
{
    const std::atomic<bool> cancel{false};
    const Clock::time_point start = Clock::now();
    Timing timing(start);
    const std::vector<SearchRoot> roots = FindSearchRoots(home);
    const SearchSummary summary = SearchGameData(game, roots, {std::chrono::minutes(5)}, cancel, timing);
    const double end = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return {std::chrono::duration<double, std::milli>(timing.first).count(), end,
            summary.foldersVisited / (end / 1000.0), summary.foldersVisited, timing.finds};
}

bool DropCaches()
{
    ::sync();
    // After sync has written dirty pages, writing 3 asks the kernel to drop the page cache and the
    // dentry and inode caches. The result is false when this process may not write the file.
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3\n";
    drop.flush();
    return drop.good();
}

std::string Stat(std::vector<double> values, const char* format)
{
    // Sorts its own copy. The median is the upper middle for even counts: with 4 values, index 2,
    // the third smallest. The result reads "median [min–max]".
    std::sort(values.begin(), values.end());
    char text[128];
    const double median = values[values.size() / 2];
    std::string out;
    std::snprintf(text, sizeof text, format, median);
    out = text;
    std::snprintf(text, sizeof text, format, values.front());
    out += std::string(" [") + text + "–";
    std::snprintf(text, sizeof text, format, values.back());
    return out + text + "]";
}

std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five;
    in >> one >> five;
    // The first two fields of /proc/loadavg, the 1- and 5-minute averages.
    return one + " " + five;
}

void Report(const char* cache, EngineId game, const std::vector<Run>& runs)
{
    std::vector<double> first, end, rate;
    for (const Run& r : runs)
    {
        first.push_back(r.firstMs);
        end.push_back(r.endMs);
        rate.push_back(r.foldersPerSecond);
    }
    // One markdown table row. The folder and find counts come from the first run only.
    std::printf("| %s | %s | %zu | %s | %s | %s | %llu | %zu |\n", cache, EngineRow(game).name, runs.size(),
                Stat(first, "%.1f").c_str(), Stat(end, "%.1f").c_str(), Stat(rate, "%.0f").c_str(),
                static_cast<unsigned long long>(runs.front().folders), runs.front().finds);
}
} // namespace

int main(int argc, char** argv)
{
    // A non-numeric or non-positive argument becomes 1, since atoi then gives 0 or less.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* tmp = std::getenv("TMPDIR");
    std::string base =
        std::string(argc > 2 ? argv[2] : (tmp && *tmp ? tmp : "/tmp")) + "/ostrel-bench-search-XXXXXX";
    // mkdtemp replaces the six X's in place, so `base` becomes the real folder's name.
    if (::mkdtemp(base.data()) == nullptr)
    {
        std::perror("mkdtemp");
        return 1;
    }
    const Clock::time_point made = Clock::now();
    Generate(base, 200000);
    std::printf("generated %zu entries in %.1f s under %s\n", entries,
                std::chrono::duration<double>(Clock::now() - made).count(), base.c_str());

    // Points the search at the generated home instead of the user's.
    SearchHome home;
    home.home = base + "/home";
    home.configHome = home.home + "/.config";
    home.dataHome = home.home + "/.local/share";

    std::printf("load average at start: %s\n\n", LoadAverage().c_str());
    std::printf(
        "| cache | engine | runs | first result ms | whole search ms | folders/s | folders | finds |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    // Called once before the loop to learn whether cold runs are possible at all.
    const bool canDrop = DropCaches();
    for (const EngineId game : {ENGINE_BRANNOX, ENGINE_CORVANE})
    {
        if (canDrop)
        {
            std::vector<Run> cold;
            // Cold runs number max(3, runs/2): the default 5 gives 3, and 10 gives 5. Caches are
            // dropped before each run.
            for (int i = 0; i < std::max(3, runs / 2); ++i)
            {
                DropCaches();
                cold.push_back(SearchOnce(game, home));
            }
            Report("cold", game, cold);
        }
        // One unrecorded run, so the first warm figure is not a cold one.
        SearchOnce(game, home); // warms the caches
        std::vector<Run> warm;
        for (int i = 0; i < runs; ++i)
            warm.push_back(SearchOnce(game, home));
        Report("warm", game, warm);
    }
    if (!canDrop)
        std::printf("\ncold cache not measured: writing /proc/sys/vm/drop_caches is not permitted here\n");
    std::printf("\nload average at end: %s\n", LoadAverage().c_str());
    // The error-code overload keeps a failed removal from throwing at exit.
    std::error_code ignored;
    fs::remove_all(base, ignored);
    return 0;
}
