// difficulty: plays every level with the autoplay bot over several seeds, each with the
// gun a player would carry there, and writes the table and the figure of the curve; or,
// with --fit, sets the level table's countdowns to the curve the game should have.
//
//   difficulty [--jobs N] [--seeds N] [--first-seed S] [--levels A-B] GAME LEVELS_TXT OUT.md OUT.png
//   difficulty --fit [--jobs N] [--seeds N] [--first-seed S] [--levels A-B] GAME LEVELS_TXT
//
// GAME is the cryptshot executable. Each run gets a data folder of its own, set up by a
// scenario as a player's save would stand on reaching that level (the level open, the
// guns of the road owned, the gun carried chosen, the tutorial and welcome seen from
// level 2 on), then `GAME --headless --autoplay --seed S` plays it. A fit plays a copy
// of the content whose levels all have a countdown too long to end them, then rewrites
// the first column of LEVELS_TXT (regenerate the level content with level_gen after it).
// The content played is the folder LEVELS_TXT lies in (its levels/ folder's parent).
// Fit and measure on different seeds, so the measure does not just replay the fit.

#include <unistd.h>
#include <algorithm>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/gun_catalog.h"
#include "tools/common/text_file.h"
#include "tools/difficulty/countdown_fit.h"
#include "tools/difficulty/difficulty_plot.h"
#include "tools/difficulty/gun_road.h"
#include "tools/level_gen/level_table.h"
#include "tools/level_gen/scene_writer.h"

namespace {

// PlayAll's workers each fill the line of the element they took; level and seed are set beforehand
// and name the run's folder.
struct Run {
    int level = 0;  // 1-based
    int seed = 0;
    std::string line;  // the bot's "autoplay level=..." line, empty when none came
};

// Single-quotes a path for the shell. A quote inside closes the string, adds an escaped quote and
// opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::filesystem::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

// Collects what the command prints until it ends. The exit status is dropped, and a pipe that
// cannot be opened gives an empty string, so callers judge a run by its text alone.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// Starts the game twice on one data folder: first with a scenario that stores the save, then with
// the bot, which plays from that save. The bot's result goes into run.line, which stays empty when
// the game prints no such line.
void Play(const std::filesystem::path& game, const std::filesystem::path& content, const std::filesystem::path& work,
          const GunStop& stop, Run& run) {
    const auto dir = work / ("level" + std::to_string(run.level) + "_seed" + std::to_string(run.seed));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The block closes the stream, so the scenario is on disk before the game opens it.
        std::ofstream prep(dir / "prep.scenario");
        prep << "scene Menu\nframes 2\n";
        // LevelNum is 1-based and LevelID 0-based: level 7 stores 7 and 6.
        prep << "prefs set LevelNum int " << run.level << "\nprefs set LevelID int " << run.level - 1 << "\n";
        for (int gun : stop.owned) prep << "prefs set Car" << gun << " int 3\n";
        prep << "prefs set CarID int " << stop.carried << "\nprefs set Coins int 0\n";
        if (run.level > 1) prep << "prefs set TutorialAlreadyShown int 1\n";
        prep << "prefs set DialogueAlreadyShown int 1\n";
    }
    const std::string data = " --data-dir " + Quote(dir) + " --content-dir " + Quote(content);
    Capture(Quote(game) + " --headless --script " + Quote(dir / "prep.scenario") + data + " 2>&1");
    // Error output is discarded here, so only standard output is searched for the result.
    const std::string out =
        Capture(Quote(game) + " --headless --autoplay --seed " + std::to_string(run.seed) + data + " 2>/dev/null");
    std::istringstream lines(out);
    // If several lines match, the last one stands.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("autoplay level=", 0) == 0) run.line = line;
    std::filesystem::remove_all(dir);
}

// Looks for the key with a space before it, so it is not matched at the tail of a longer key. The
// + 2 skips that space and the equals sign. For the last field the inner find gives npos, and the
// huge count makes substr run to the end of the line. Without a match, value is left as it was.
bool Field(const std::string& line, const std::string& key, std::string& value) {
    const auto at = line.find(" " + key + "=");
    if (at == std::string::npos) return false;
    const auto start = at + key.size() + 2;
    value = line.substr(start, line.find(' ', start) - start);
    return true;
}

std::string Fixed(double v, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
    return buffer;
}

// Plays every run on `jobs` threads, printing each line as it comes.
void PlayAll(const std::filesystem::path& game, const std::filesystem::path& content, const std::filesystem::path& work,
             const std::vector<GunStop>& road, int jobs, std::vector<Run>& runs) {
    // Shared by the workers: each fetch-and-add hands out an index once, so no two threads touch
    // the same Run and the vector needs no lock. It must not be resized until they are joined.
    std::atomic<size_t> next{0};
    std::mutex printing;
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < runs.size();) {
                Run& run = runs[i];
                Play(game, content, work, road[static_cast<size_t>(run.level - 1)], run);
                // Taken after the game has finished, so the lock holds up printing only and not
                // the other games.
                std::lock_guard lock(printing);
                std::fprintf(stderr, "level %d seed %d: %s\n", run.level, run.seed,
                             run.line.empty() ? "no result" : run.line.c_str());
            }
        });
    for (auto& w : workers) w.join();
}

// Not one line from the game: it did not run (a wrong path, a broken build), and a table
// or figures made of that would read as every level lost.
bool NoneReported(const std::filesystem::path& game, const std::vector<Run>& runs) {
    for (const Run& run : runs)
        if (!run.line.empty()) return false;
    std::fprintf(stderr, "difficulty: no run of %s reported a level; nothing was written\n", game.string().c_str());
    return true;
}

// A copy of the content whose levels all run with the fit's long countdown.
bool WriteLongCountdownContent(const std::filesystem::path& from, const std::filesystem::path& to, LevelTable table,
                               std::string& error) {
    std::error_code ec;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
    if (ec) {
        error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
        return false;
    }
    // The table is a by-value copy, so the caller keeps the real countdowns.
    for (LevelRow& row : table.rows) row.time = CountdownFit::kLongCountdown;
    // Overwrites the level files just copied; the rest of the content stays as it was in the
    // source folder.
    for (const tools::Generated::File& file : SceneWriter::LevelContent(table))
        if (!tools::TextFile::Write(to / file.path, file.text)) {
            error = "cannot write " + (to / file.path).string();
            return false;
        }
    return true;
}

// Plays the runs on a long-countdown copy, picks a countdown for each level played and rewrites
// the table file once at the end. A failure before that write leaves the table as it was. The runs
// come in with levels and seeds and go back with their result lines.
int Fit(const std::filesystem::path& game, const std::filesystem::path& tablePath, const LevelTable& table,
        const std::vector<GunStop>& road, const std::filesystem::path& work, int jobs, std::vector<Run>& runs) {
    std::string error;
    const auto content = work / "content";
    if (!WriteLongCountdownContent(tablePath.parent_path().parent_path(), content, table, error)) {
        std::fprintf(stderr, "difficulty: %s\n", error.c_str());
        return 1;
    }
    PlayAll(game, content, work, road, jobs, runs);
    if (NoneReported(game, runs)) return 1;
    const int count = static_cast<int>(table.rows.size());
    std::vector<int> countdowns;
    // Starts from the present values, so levels outside --levels keep theirs and the list has one
    // entry for each row, to match the table's level lines in WithCountdowns. A fraction is cut
    // off.
    for (const LevelRow& row : table.rows) countdowns.push_back(static_cast<int>(row.time));
    std::map<int, std::vector<double>> cleared;
    std::map<int, int> played;
    for (const Run& run : runs) {
        // Counts lost and silent runs too, because the share is asked of all runs played.
        ++played[run.level];
        // Makes the entry even without a win, so such a level is still fitted below.
        std::vector<double>& times = cleared[run.level];
        std::string outcome, left;
        // The bot reports time left: 258.6 of 300 means the level was cleared in 41.4 s.
        if (Field(run.line, "outcome", outcome) && outcome == "complete" && Field(run.line, "time_left", left))
            times.push_back(CountdownFit::kLongCountdown - std::atof(left.c_str()));
    }
    for (const auto& [level, times] : cleared) {
        const int chosen = CountdownFit::Countdown(level, count, times, played[level]);
        std::printf("level %d: %zu of %d runs won; countdown %d -> %d s (share asked %.0f %%)\n", level, times.size(),
                    played[level], countdowns[static_cast<size_t>(level - 1)], chosen,
                    100 * CountdownFit::TargetShare(level, count));
        countdowns[static_cast<size_t>(level - 1)] = chosen;
    }
    std::string before, text;
    // The order matters: the file is written only once it was read and its level lines matched the
    // countdowns one to one.
    if (!tools::TextFile::Read(tablePath, before) || !CountdownFit::WithCountdowns(before, countdowns, text) ||
        !tools::TextFile::Write(tablePath, text)) {
        std::fprintf(stderr, "difficulty: cannot rewrite the countdowns of %s\n", tablePath.string().c_str());
        return 1;
    }
    std::printf("difficulty: wrote the countdowns into %s; regenerate the level content with level_gen\n",
                tablePath.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // hardware_concurrency may return 0 when the count is unknown.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A last of 0 stands for the table's last level, which is not known until the table is read.
    int seeds = 5, firstSeed = 1, first = 1, last = 0;
    bool fit = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fit") {
            fit = true;
        } else if ((a == "--jobs" || a == "--seeds" || a == "--first-seed" || a == "--levels") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "--jobs") jobs = std::max(1, std::atoi(v.c_str()));
            if (a == "--seeds") seeds = std::max(1, std::atoi(v.c_str()));
            if (a == "--first-seed") firstSeed = std::max(1, std::atoi(v.c_str()));
            // An argument of 3-7 sets both ends; a plain 5 matches one number only, so both ends
            // become 5.
            if (a == "--levels" && std::sscanf(v.c_str(), "%d-%d", &first, &last) != 2)
                first = last = std::atoi(v.c_str());
        } else {
            // Also takes an option that is unknown or lacks its value, which then counts towards
            // the total tested below.
            positional.push_back(a);
        }
    }
    if (positional.size() != (fit ? 2u : 4u)) {
        std::fprintf(stderr,
                     "usage: difficulty [--jobs N] [--seeds N] [--first-seed S] [--levels A-B] GAME LEVELS_TXT "
                     "OUT.md OUT.png\n"
                     "       difficulty --fit [--jobs N] [--seeds N] [--first-seed S] [--levels A-B] GAME "
                     "LEVELS_TXT\n");
        return 2;
    }
    const std::filesystem::path game = positional[0], tablePath = positional[1];
    std::ifstream in(tablePath);
    LevelTable table;
    std::string error;
    if (!in || !LevelTable::Read(in, tablePath.string(), table, error)) {
        std::fprintf(stderr, "difficulty: %s\n",
                     error.empty() ? ("cannot read " + tablePath.string()).c_str() : error.c_str());
        return 1;
    }
    // A fit rewrites this same file later, so the read handle is given up first.
    in.close();
    const int count = static_cast<int>(table.rows.size());
    // With 20 levels, 15-30 becomes 15-20 and 30-40 becomes 20-20; a reversed 7-3 plays level 3
    // alone. The clamp requires last to be at least 1, so the table must have a row.
    if (last <= 0 || last > count) last = count;
    first = std::clamp(first, 1, last);
    // Walked over the whole table even when --levels picks a few, since the guns at a level depend
    // on the coins of the levels before it.
    const std::vector<GunStop> road = GunRoad::Walk(table);

    std::vector<Run> runs;
    for (int level = first; level <= last; ++level)
        for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) runs.push_back({level, seed, {}});
    // The process id keeps two measurements running at once out of each other's folders; a
    // leftover folder under the same id is cleared first.
    const auto work = std::filesystem::temp_directory_path() / ("cryptshot-difficulty-" + std::to_string(getpid()));
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    if (fit) {
        const int status = Fit(game, tablePath, table, road, work, jobs, runs);
        std::filesystem::remove_all(work);
        return status;
    }
    PlayAll(game, tablePath.parent_path().parent_path(), work, road, jobs, runs);
    std::filesystem::remove_all(work);
    // Tested before the output files are opened, so a game that did not run leaves an earlier
    // report as it was.
    if (NoneReported(game, runs)) return 1;
    const std::filesystem::path mdPath = positional[2], pngPath = positional[3];

    std::vector<LevelFigures> figures;
    for (int level = first; level <= last; ++level) {
        LevelFigures f;
        f.level = level;
        f.gun = road[static_cast<size_t>(level - 1)].carried;
        double time = 0, health = 0;
        for (const Run& run : runs) {
            if (run.level != level) continue;
            ++f.runs;
            std::string outcome, value;
            // A silent run leaves outcome empty and falls to the last branch, so wins, deaths,
            // outOfAmmo and timeouts add up to runs.
            Field(run.line, "outcome", outcome);
            if (outcome == "complete") {
                ++f.wins;
                if (Field(run.line, "time_left", value)) time += std::atof(value.c_str());
                if (Field(run.line, "health", value)) health += std::atof(value.c_str());
            } else if (outcome == "died") {
                ++f.deaths;
            } else if (outcome == "out_of_ammo") {
                ++f.outOfAmmo;
            } else {
                ++f.timeouts;
            }
        }
        // Guards the division; without wins the means stay 0 and the table prints a dash.
        if (f.wins) {
            f.timeLeft = time / f.wins;
            f.healthLeft = health / f.wins;
        }
        figures.push_back(f);
    }

    std::ofstream md(mdPath);
    md << "# Difficulty of the levels\n\n";
    // The seed range and the fit's limits come from the variables and constants in use, but the
    // bot's reaction and aim error are plain text and have to be changed by hand.
    md << "Measured by `scripts/difficulty`: the autoplay bot (`cryptshot --autoplay`, reaction 0.45 s, aim error 2 "
          "degrees) plays every level of `content/levels/levels.txt` headless on "
       << seeds << " seeds (" << firstSeed << " to " << firstSeed + seeds - 1
       << "), each with the gun a player would carry there: starting with a first run's " << GunRoad::kStartingCoins
       << " coins, the next gun of the gun screen is bought before a level when the wallet holds its price, each "
          "level is won once, and the best gun owned that breaks skulls is carried. Time and health left are the "
          "means over the won runs. Regenerate after changing the level table, the guns or the soldiers.\n\n"
          "The countdowns of the table are fitted by `scripts/difficulty --fit` on other seeds: each level is played "
          "with a countdown too long to end it, and given the shortest countdown in which the share of runs the "
          "curve asks for wins: every run for the first "
       << CountdownFit::kLearningLevels << " levels (with at least " << CountdownFit::kLearningSpare
       << " s to spare, and never under " << CountdownFit::kLearningFloor << " s, " << CountdownFit::kFirstLevelFloor
       << " s for the first), then a share falling evenly to " << static_cast<int>(100 * CountdownFit::kLastLevelShare)
       << " % at the last level.\n\n";
    // Links the figure by file name alone, so it shows when both outputs are in the same folder.
    md << "![Win rate (red, left scale) and mean time left of the won runs (blue, right scale) by level]("
       << pngPath.filename().string() << ")\n\n";
    md << "| level | win rate | time left (s) | health left (%) | timeouts | out of ammo | died | gun |\n";
    md << "|---|---|---|---|---|---|---|---|\n";
    for (const LevelFigures& f : figures) {
        const GunRecord* gun = GunCatalog::Find(f.gun);
        md << "| " << f.level << " | " << Fixed(f.winRate(), 0) << " % | " << (f.wins ? Fixed(f.timeLeft, 1) : "-")
           << " | " << (f.wins ? Fixed(f.healthLeft, 0) : "-") << " | " << f.timeouts << " | " << f.outOfAmmo << " | "
           << f.deaths << " | " << (gun ? std::string(gun->name) : "?") << " |\n";
    }
    // Closed before the figure is drawn, so the report does not depend on the plot succeeding.
    md.close();
    if (!WriteDifficultyPlot(pngPath, figures, error)) {
        std::fprintf(stderr, "difficulty: the figure was not written: %s\n", error.c_str());
        return 1;
    }
    std::printf("difficulty: %zu runs; wrote %s and %s\n", runs.size(), mdPath.string().c_str(),
                pngPath.string().c_str());
    return 0;
}
