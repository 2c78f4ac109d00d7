/*
 * Puts PrefsStore through faults in and around its SQLite file: locks held by others, rows it
 * cannot use, a folder that vanishes, damaged or empty files, and a save that appears late. Each
 * test works in its own temporary folder. A second, raw connection plants rows, holds locks or
 * reads the result back without going through the store, and Collected gathers what the store
 * reports. The file is usually prepared before the store is constructed, because the store reads
 * it then; later changes stay in memory until Flush.
 */
#include "platform/store/prefs_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "raw_db.h"
#include "temp_dir.h"

namespace {

using engine::PrefsStore;
using store_test::DamagedCopies;
using store_test::RawDb;
using store_test::ReadFile;
using store_test::TempDir;
using store_test::WriteFile;

// Gathers reported messages so that tests can count them and search them.
struct Collected {
    std::vector<std::string> messages;
    PrefsStore::ErrorSink sink() {
        // The callback captures this, so a Collected must outlive every store that uses its sink.
        // The tests declare it first, which makes it be destroyed last.
        return [this](const std::string& m) { messages.push_back(m); };
    }
    bool AnyMentions(const std::string& text) const {
        for (const auto& m : messages) {
            if (m.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// Compared as text with the schema the store creates after damage, so it must match the store's
// own statement character for character. The value column has no declared type, which lets SQLite
// keep text, numbers or blobs there whatever the type column says.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value NOT NULL)";

// Another process holding the file: one that writes (takes it exclusively) and one
// that only reads (its shared lock lets our transaction start but not commit).
struct Locker {
    const char* name;
    // Opens a transaction and leaves it open; the lock lasts until the test runs ROLLBACK.
    const char* sql;
};
// The SELECT in the second entry matters: a plain BEGIN takes no lock in SQLite until the first
// read.
const Locker kLockers[] = {
    {"exclusive writer", "BEGIN EXCLUSIVE"},
    {"open reader", "BEGIN; SELECT count(*) FROM prefs"},
};

TEST(PrefsStoreFaults, FailedFlushKeepsChangesAndIsRetried) {
    for (const Locker& locker : kLockers) {
        SCOPED_TRACE(locker.name);
        TempDir dir;
        const auto file = dir.path() / "prefs.sqlite3";
        Collected errors;
        PrefsStore store(file, errors.sink());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "kept");
        // The first flush must succeed, so that the table exists for the reader's SELECT and there
        // are stored values to differ from.
        ASSERT_TRUE(store.Flush());

        RawDb other(file);
        ASSERT_EQ(other.Exec(locker.sql), 0);
        store.SetInt("a", 10);
        store.DeleteKey("b");
        store.SetString("d", "new");
        // One changed key, one deleted and one new. The untouched "c" does not count.
        ASSERT_EQ(store.pendingChanges(), 3u);

        // The second attempt shows that a failed flush neither drops nor duplicates pending
        // changes. Each failure reports once, which gives the two messages counted below.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_FALSE(store.Flush());
            EXPECT_EQ(store.pendingChanges(), 3u);
        }
        EXPECT_EQ(errors.messages.size(), 2u);
        EXPECT_TRUE(errors.AnyMentions(file.string()));
        // Reads are served from memory, so the game sees its own changes although the file still
        // holds the old values.
        EXPECT_EQ(store.GetInt("a"), 10);
        EXPECT_FALSE(store.HasKey("b"));

        ASSERT_EQ(other.Exec("ROLLBACK"), 0);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(store.pendingChanges(), 0u);
        EXPECT_EQ(errors.messages.size(), 2u);

        RawDb check(file);
        // The keys a, c and d remain. Had the deletion of b been lost in the failed attempts,
        // there would be four rows.
        EXPECT_EQ(check.Count(), 3);
        EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'a'"), "10");
        EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'b'"), std::nullopt);
        EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'd'"), "new");
        EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'c'"), "kept");
    }
}

// Settings with a short default wait, so a test that expects the opening to time out does not
// spend long on it.
PrefsStore::Settings Quick(Collected& errors, std::chrono::milliseconds wait = std::chrono::milliseconds(100)) {
    PrefsStore::Settings settings;
    settings.onError = errors.sink();
    settings.openWait = wait;
    return settings;
}

// There is no call to Flush: the values reach the file when the store is destroyed at the end of
// the function, before the caller opens the file again.
void SeedSave(const std::filesystem::path& file) {
    PrefsStore seed(file);
    seed.SetInt("Coins", 7777);
    seed.SetInt("volume", 3);
    seed.SetInt("stale", 1);
}

TEST(PrefsStoreFaults, FileLockedThroughTheOpenWaitIsNeverWrittenThisRun) {
    {
        TempDir dir;
        const auto file = dir.path() / "prefs.sqlite3";
        SeedSave(file);
        // Taken before the lock, to be compared byte for byte at the end.
        const std::string before = ReadFile(file);

        RawDb other(file);
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), 0);
        Collected errors;
        PrefsStore store(file, Quick(errors));
        // The file may hold a good save that merely could not be read, so saving stays off for the
        // life of this store.
        EXPECT_TRUE(store.savingDisabled());
        EXPECT_TRUE(errors.AnyMentions(file.string()));
        EXPECT_TRUE(errors.AnyMentions("without saving"));
        EXPECT_NE(store.saveProblem().find("could not be read at start-up"), std::string::npos) << store.saveProblem();
        // The store looks empty although the file holds 7777 coins, which is why writing from this
        // state would destroy the save.
        EXPECT_FALSE(store.HasKey("Coins"));
        // What first-run code would write over an empty-looking store.
        store.SetInt("Coins", 1400);
        store.DeleteKey("stale");
        EXPECT_FALSE(store.Flush());
        ASSERT_EQ(other.Exec("ROLLBACK"), 0);

        // Even with the lock gone, the run stays off the file.
        EXPECT_FALSE(store.Flush());
        // The new Coins value and the deletion of "stale" stay pending: they are held in memory
        // but not written.
        EXPECT_EQ(store.pendingChanges(), 2u);
        EXPECT_TRUE(DamagedCopies(dir.path()).empty());
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary file.
        EXPECT_TRUE(ReadFile(file) == before) << "the save was written over";
    }
}

TEST(PrefsStoreFaults, OpeningWaitsOutALockThatIsReleasedInTime) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    SeedSave(file);
    auto other = std::make_unique<RawDb>(file);
    ASSERT_EQ(other->Exec("BEGIN EXCLUSIVE"), 0);
    // Releases the lock after 300 ms, well inside the 5000 ms the store is allowed, so the
    // constructor below blocks for a while and then succeeds.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->Exec("ROLLBACK");
    });
    Collected errors;
    PrefsStore store(file, Quick(errors, std::chrono::milliseconds(5000)));
    // The thread uses the raw connection by reference and must be joined before either goes out of
    // scope; destroying a joinable std::thread ends the program.
    releaser.join();
    EXPECT_FALSE(store.savingDisabled());
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_EQ(store.GetInt("Coins"), 7777);
    store.SetInt("volume", 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.saveProblem().empty());
    // A second, temporary store reads the value from the file, not from the first store's memory.
    EXPECT_EQ(PrefsStore(file).GetInt("volume"), 5);
}

TEST(PrefsStoreFaults, UnfitRowsAreSkippedWithAWarningAndLeftInTheFile) {
    struct Case {
        const char* name;
        const char* insert;
    };
    // The table's own CHECK accepts all of these rows, since it looks only at the type name.
    // 4294967296 is 2 to the power of 32, one more than even an unsigned 32-bit number can hold.
    // The blob key has the same bytes as the text "odd", so one expected warning fits every row.
    const Case cases[] = {
        {"int row holding text", "INSERT INTO prefs VALUES ('odd', 'int', 'loud')"},
        {"int row out of 32-bit range", "INSERT INTO prefs VALUES ('odd', 'int', 4294967296)"},
        {"string row holding a blob", "INSERT INTO prefs VALUES ('odd', 'string', x'00ff')"},
        {"float row holding text", "INSERT INTO prefs VALUES ('odd', 'float', 'fast')"},
        {"key that is a blob", "INSERT INTO prefs VALUES (x'6f6464', 'int', 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.path() / "prefs.sqlite3";
        {
            RawDb raw(file);
            ASSERT_EQ(raw.Exec(kCreateTable), 0);
            ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('Coins', 'int', 7777)"), 0);
            ASSERT_EQ(raw.Exec(c.insert), 0);
        }
        Collected errors, warnings;
        PrefsStore::Settings settings;
        settings.onError = errors.sink();
        // Skipped rows go to the warning sink and leave the error sink empty: the rest of the save
        // is still usable.
        settings.onWarning = warnings.sink();
        {
            PrefsStore store(file, std::move(settings));
            EXPECT_TRUE(errors.messages.empty());
            ASSERT_EQ(warnings.messages.size(), 1u);
            EXPECT_TRUE(warnings.AnyMentions("skipped row 'odd'"));
            EXPECT_TRUE(warnings.AnyMentions(file.string()));
            EXPECT_EQ(store.skippedRows(), 1u);
            EXPECT_EQ(store.GetInt("Coins"), 7777);
            EXPECT_FALSE(store.HasKey("odd"));
            // Changes a good row and flushes, to show that writing one key leaves the unusable row
            // in the file. The count of 2 below covers both.
            store.SetInt("Coins", 7800);
            EXPECT_TRUE(store.Flush());
        }
        EXPECT_TRUE(DamagedCopies(dir.path()).empty());
        RawDb check(file);
        EXPECT_EQ(check.Count(), 2);
        EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'Coins'"), "7800");
    }
}

TEST(PrefsStoreFaults, ASkippedKeyTheGameWritesOrDeletesIsReplacedInTheFile) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    {
        RawDb raw(file);
        ASSERT_EQ(raw.Exec(kCreateTable), 0);
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('big', 'int', 4294967296)"), 0);
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('blob', 'string', x'00')"), 0);
    }
    {
        Collected errors;
        PrefsStore store(file, errors.sink());
        // Both keys were skipped on loading, so the store has no value for them, yet the write and
        // the deletion must still reach their rows. After the flush nothing is left to count as
        // skipped.
        store.SetInt("big", 5);
        store.DeleteKey("blob");
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(store.skippedRows(), 0u);
    }
    RawDb check(file);
    EXPECT_EQ(check.Count(), 1);
    EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'big'"), "5");
}

TEST(PrefsStoreFaults, VanishedFolderIsRecreatedWithEverythingOnceItCanBe) {
    TempDir dir;
    const auto folder = dir.path() / "saves";
    const auto file = folder / "prefs.sqlite3";
    Collected errors;
    PrefsStore store(file, errors.sink());
    store.SetInt("flushed", 1);
    ASSERT_TRUE(store.Flush());

    std::filesystem::remove_all(folder);
    // A plain file at the folder's path keeps the store from creating the folder again, so the
    // flush has to fail.
    WriteFile(folder, "a plain file where the folder was");
    store.SetInt("later", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(errors.AnyMentions(file.string()));
    EXPECT_GT(store.pendingChanges(), 0u);

    std::filesystem::remove(folder);
    // With the obstacle gone, the flush must recreate the folder and write everything. "flushed"
    // was no longer pending, but its only copy on disk went with the folder, so it has to come
    // from memory.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.pendingChanges(), 0u);

    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("flushed"), 1);
    EXPECT_EQ(reopened.GetInt("later"), 2);
    EXPECT_EQ(reopened.Entries().size(), 2u);
}

// Fills a valid table in one transaction, which spares a commit for each row. With 200 rows of 200
// characters the values alone take 40,000 bytes, well over the 12,288 the scribbled-page case
// needs.
void WriteValidPrefs(const std::filesystem::path& file, int rows) {
    RawDb raw(file);
    ASSERT_EQ(raw.Exec(kCreateTable), 0);
    ASSERT_EQ(raw.Exec("BEGIN"), 0);
    for (int n = 0; n < rows; ++n) {
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('key" + std::to_string(n) + "', 'string', '" +
                           std::string(200, 'v') + "')"),
                  0);
    }
    ASSERT_EQ(raw.Exec("COMMIT"), 0);
}

TEST(PrefsStoreFaults, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // The damage ranges from content that is no database at all to a valid database whose prefs is
    // unusable: a table without the type column, or a view that has the right columns but is no
    // table.
    const Case cases[] = {
        {"not a database", [](const auto& file) { WriteFile(file, std::string(4096, 'x') + "definitely not SQLite"); }},
        {"prefs table of the wrong shape",
         [](const auto& file) {
             RawDb raw(file);
             ASSERT_EQ(raw.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"), 0);
             ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('volume', 3)"), 0);
         }},
        {"prefs is a view",
         [](const auto& file) {
             ASSERT_EQ(RawDb(file).Exec("CREATE VIEW prefs AS SELECT 'k' AS key, 'int' AS type, 1 AS value"), 0);
         }},
        {"scribbled page",
         [](const auto& file) {
             WriteValidPrefs(file, 200);
             std::string bytes = ReadFile(file);
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Changes every seventh byte from 4096 up to 12288. The first 4096 bytes stay whole,
             // including SQLite's header, so the file still looks like a database and the damage
             // shows only when its content is read.
             for (std::size_t n = 4096; n < 3 * 4096; n += 7) bytes[n] = static_cast<char>(0xa5);
             WriteFile(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.path() / "prefs.sqlite3";
        c.damage(file);
        // An ASSERT inside a damage function leaves only that function, so a failed preparation
        // has to be caught here.
        if (testing::Test::HasFatalFailure()) return;
        const std::string before = ReadFile(file);

        Collected errors;
        {
            PrefsStore store(file, errors.sink());
            EXPECT_TRUE(store.Entries().empty());
            const auto copies = DamagedCopies(dir.path());
            ASSERT_EQ(copies.size(), 1u);
            // The copy must hold the damaged bytes exactly, since it is all that remains of the
            // player's save.
            EXPECT_EQ(ReadFile(copies[0]), before);
            ASSERT_EQ(errors.messages.size(), 1u);
            EXPECT_NE(errors.messages[0].find(file.string()), std::string::npos) << errors.messages[0];
            EXPECT_NE(errors.messages[0].find(copies[0].string()), std::string::npos) << errors.messages[0];

            store.SetInt("fresh", 1);
            EXPECT_TRUE(store.Flush());
        }
        PrefsStore reopened(file, errors.sink());
        // Still the single message from the first opening: the replacement file opens without
        // complaint.
        EXPECT_EQ(errors.messages.size(), 1u);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_EQ(RawDb(file).QueryText("SELECT sql FROM sqlite_master WHERE name = 'prefs'"), kCreateTable);
    }
}

TEST(PrefsStoreFaults, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    std::set<std::string> contents;
    for (int n = 0; n < 3; ++n) {
        // The contents differ in their first letter, a, b or c, so an overwritten copy would show
        // up as a missing entry in the final comparison.
        const std::string garbage = std::string(1024, static_cast<char>('a' + n)) + " not a database";
        contents.insert(garbage);
        WriteFile(file, garbage);
        Collected errors;
        PrefsStore store(file, errors.sink());
        EXPECT_EQ(errors.messages.size(), 1u);
    }
    const auto copies = DamagedCopies(dir.path());
    // The three openings follow one another closely, so the copies' names must differ even when
    // they are made moments apart.
    ASSERT_EQ(copies.size(), 3u);
    std::set<std::string> kept;
    for (const auto& copy : copies) {
        // rfind with position 0 matches only at the start, which makes this a test of the prefix.
        EXPECT_EQ(copy.filename().string().rfind("prefs.sqlite3.damaged-", 0), 0u) << copy;
        kept.insert(ReadFile(copy));
    }
    // Comparing sets leaves the order in which the copies are listed out of account.
    EXPECT_EQ(kept, contents);
}

}  // namespace

namespace {

TEST(PrefsStoreFaults, ASaveReachedOnlyAfterStartUpKeepsItsValuesOverFirstRunOnes) {
    TempDir dir;
    const auto folder = dir.path() / "saves";
    const auto file = folder / "prefs.sqlite3";
    WriteFile(folder, "a plain file where the folder belongs");
    Collected errors, warnings;
    PrefsStore::Settings settings;
    settings.onError = errors.sink();
    settings.onWarning = warnings.sink();
    PrefsStore store(file, std::move(settings));
    // Here the path itself is blocked, not the file locked, so saving stays enabled and later
    // flushes try again. A lock that outlasts the opening wait turns saving off instead.
    EXPECT_FALSE(store.savingDisabled());
    // What the first-run initialisation stores while no save can be seen.
    store.SetInt("FirstRun", 3);
    store.SetInt("LevelNum", 1);
    store.SetInt("Car0", 3);
    store.SetInt("Coins", 1400);
    EXPECT_FALSE(store.Flush());

    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder);
    {
        // A real save now appears at the path, as when a drive or folder becomes reachable late.
        // It shares Coins, LevelNum and FirstRun with the pending changes but has no Car0.
        RawDb raw(file);
        ASSERT_EQ(raw.Exec(kCreateTable), 0);
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('Coins', 'int', 7777), ('LevelNum', 'int', 5), "
                           "('FirstRun', 'int', 3)"),
                  0);
    }
    // The flush has to read the save it could not see before and merge: for shared keys the file
    // wins, so Coins goes from 1400 back to 7777 in memory too, and only Car0 is added to the
    // file.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("Coins"), 7777);
    EXPECT_EQ(store.GetInt("LevelNum"), 5);
    EXPECT_EQ(store.GetInt("Car0"), 3) << "keys the save lacks still come from this run";
    EXPECT_TRUE(warnings.AnyMentions("became readable only after start-up"));

    RawDb check(file);
    EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'Coins'"), "7777");
    EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'LevelNum'"), "5");
    EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'Car0'"), "3");
}

TEST(PrefsStoreFaults, RewritingAfterALostConnectionKeepsTheSkippedRows) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    {
        RawDb raw(file);
        ASSERT_EQ(raw.Exec(kCreateTable), 0);
        // Two of the four rows are unfit, one for its text value and one for its blob key. "Coins"
        // and "gone" load normally.
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('Coins', 'int', 10), ('odd', 'int', 'loud'), "
                           "(x'626c6f62', 'int', 1), ('gone', 'int', 1)"),
                  0);
    }
    Collected errors;
    PrefsStore store(file, errors.sink());
    ASSERT_EQ(store.skippedRows(), 2u);
    store.DeleteKey("gone");
    store.SetInt("Coins", 20);
    ASSERT_TRUE(store.Flush());

    // A copy put in place of the file (what a failed write also leads to: the connection
    // is dropped and the next flush rewrites the table from memory).
    std::filesystem::copy_file(file, dir.path() / "copy");
    // Renaming the copy over the original leaves the path pointing to a different file while the
    // store's connection still has the old one open. Writing through that connection would not
    // reach the file now at the path.
    std::filesystem::rename(dir.path() / "copy", file);
    store.SetInt("Coins", 30);
    ASSERT_TRUE(store.Flush());

    RawDb check(file);
    // The rows are Coins and the two skipped ones. "gone" was deleted before the swap and must not
    // return when the table is rewritten.
    EXPECT_EQ(check.Count(), 3);
    EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'Coins'"), "30");
    // The typeof tests tell text keys from blob keys, so a skipped row rewritten with a converted
    // key would be noticed.
    EXPECT_EQ(check.QueryText("SELECT value FROM prefs WHERE key = 'odd' AND typeof(key) = 'text'"), "loud");
    EXPECT_EQ(check.QueryText("SELECT type FROM prefs WHERE typeof(key) = 'blob'"), "int");
}

TEST(PrefsStoreFaults, AnEmptySaveFileIsReportedAsDamage) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    // SQLite takes a file of zero bytes for a new, empty database and opens it without an error,
    // so the store has to notice the lost content itself.
    WriteFile(file, "");
    Collected errors;
    PrefsStore store(file, errors.sink());
    EXPECT_TRUE(errors.AnyMentions("is empty (0 bytes)"));
    EXPECT_TRUE(errors.AnyMentions(file.string()));
    // The report does not stop the store from being used: new values can still be saved to the
    // same path.
    store.SetInt("Coins", 1);
    EXPECT_TRUE(store.Flush());
}

}  // namespace
