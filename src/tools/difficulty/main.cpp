// difficulty: plays every level with the autoplay bot over several seeds, each with the
// gun a player would carry there, and writes the table and the figure of the curve.
//
//   difficulty [--jobs N] [--seeds N] [--levels A-B] GAME LEVELS_TXT OUT.md OUT.png
//
// GAME is the cryptshot executable. Each run gets a data folder of its own, set up by a
// scenario as a player's save would stand on reaching that level (the level open, the
// guns of the road owned, the gun carried chosen, the tutorial and welcome seen from
// level 2 on), then `GAME --headless --autoplay --seed S` plays it.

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
#include "tools/difficulty/difficulty_plot.h"
#include "tools/difficulty/gun_road.h"
#include "tools/level_gen/level_table.h"

namespace {

struct Run {
    int level = 0;  // 1-based
    int seed = 0;
    std::string line;  // the bot's "autoplay level=..." line, empty when none came
};

std::string Quote(const std::filesystem::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

void Play(const std::filesystem::path& game, const std::filesystem::path& work, const GunStop& stop, Run& run) {
    const auto dir = work / ("level" + std::to_string(run.level) + "_seed" + std::to_string(run.seed));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream prep(dir / "prep.scenario");
        prep << "scene Menu\nframes 2\n";
        prep << "prefs set LevelNum int " << run.level << "\nprefs set LevelID int " << run.level - 1 << "\n";
        for (int gun : stop.owned) prep << "prefs set Car" << gun << " int 3\n";
        prep << "prefs set CarID int " << stop.carried << "\nprefs set Coins int 0\n";
        if (run.level > 1) prep << "prefs set TutorialAlreadyShown int 1\n";
        prep << "prefs set DialogueAlreadyShown int 1\n";
    }
    const std::string data = " --data-dir " + Quote(dir);
    Capture(Quote(game) + " --headless --script " + Quote(dir / "prep.scenario") + data + " 2>&1");
    const std::string out =
        Capture(Quote(game) + " --headless --autoplay --seed " + std::to_string(run.seed) + data + " 2>/dev/null");
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("autoplay level=", 0) == 0) run.line = line;
    std::filesystem::remove_all(dir);
}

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

}  // namespace

int main(int argc, char** argv) {
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int seeds = 5, first = 1, last = 0;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--jobs" || a == "--seeds" || a == "--levels") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "--jobs") jobs = std::max(1, std::atoi(v.c_str()));
            if (a == "--seeds") seeds = std::max(1, std::atoi(v.c_str()));
            if (a == "--levels" && std::sscanf(v.c_str(), "%d-%d", &first, &last) != 2)
                first = last = std::atoi(v.c_str());
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 4) {
        std::fprintf(stderr,
                     "usage: difficulty [--jobs N] [--seeds N] [--levels A-B] GAME LEVELS_TXT OUT.md OUT.png\n");
        return 2;
    }
    const std::filesystem::path game = positional[0], tablePath = positional[1], mdPath = positional[2],
                                pngPath = positional[3];
    std::ifstream in(tablePath);
    LevelTable table;
    std::string error;
    if (!in || !LevelTable::Read(in, tablePath.string(), table, error)) {
        std::fprintf(stderr, "difficulty: %s\n",
                     error.empty() ? ("cannot read " + tablePath.string()).c_str() : error.c_str());
        return 1;
    }
    const int count = static_cast<int>(table.rows.size());
    if (last <= 0 || last > count) last = count;
    first = std::clamp(first, 1, last);
    const std::vector<GunStop> road = GunRoad::Walk(table);

    std::vector<Run> runs;
    for (int level = first; level <= last; ++level)
        for (int seed = 1; seed <= seeds; ++seed) runs.push_back({level, seed, {}});
    const auto work = std::filesystem::temp_directory_path() / ("cryptshot-difficulty-" + std::to_string(getpid()));
    std::atomic<size_t> next{0};
    std::mutex printing;
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < runs.size();) {
                Run& run = runs[i];
                Play(game, work, road[static_cast<size_t>(run.level - 1)], run);
                std::lock_guard lock(printing);
                std::fprintf(stderr, "level %d seed %d: %s\n", run.level, run.seed,
                             run.line.empty() ? "no result" : run.line.c_str());
            }
        });
    for (auto& w : workers) w.join();
    std::filesystem::remove_all(work);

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
        if (f.wins) {
            f.timeLeft = time / f.wins;
            f.healthLeft = health / f.wins;
        }
        figures.push_back(f);
    }

    std::ofstream md(mdPath);
    md << "# Difficulty of the levels\n\n";
    md << "Measured by `scripts/difficulty`: the autoplay bot (`cryptshot --autoplay`, reaction 0.45 s, aim error 2 "
          "degrees) plays every level of `content/levels/levels.txt` headless on "
       << seeds << " seeds, each with the gun a player would carry there: starting with a first run's "
       << GunRoad::kStartingCoins
       << " coins, the next gun of the gun screen is bought before a level when the wallet holds its price, each "
          "level is won once, and the best gun owned that breaks skulls is carried. Time and health left are the "
          "means over the won runs. Regenerate after changing the level table, the guns or the soldiers.\n\n";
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
    md.close();
    if (!WriteDifficultyPlot(pngPath, figures, error)) {
        std::fprintf(stderr, "difficulty: the figure was not written: %s\n", error.c_str());
        return 1;
    }
    std::printf("difficulty: %zu runs; wrote %s and %s\n", runs.size(), mdPath.string().c_str(),
                pngPath.string().c_str());
    return 0;
}
