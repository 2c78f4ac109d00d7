/*
 * Checks a key-value preferences store that keeps int, float and string entries in memory and
 * writes them to an SQLite file on Flush or on destruction. The file-backed cases mostly follow
 * one path: fill a store inside an inner block, flush, let the block end, then open the same file
 * with a fresh store and compare. Where the stored rows themselves matter, a RawDb connection
 * queries the file without going through the store. The TempDir is declared before the stores and
 * connections that use it, so it is destroyed after them.
 */
#include "platform/store/prefs_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "raw_db.h"
#include "temp_dir.h"

namespace {

using engine::PrefsStore;
using Kind = PrefsStore::Kind;
using store_test::RawDb;
using store_test::TempDir;

// The sink captures this object's address, so the collector has to outlive each store it is handed
// to and must not be moved meanwhile.
struct CollectedMessages {
    std::vector<std::string> messages;
    PrefsStore::ErrorSink sink() {
        return [this](const std::string& m) { messages.push_back(m); };
    }
};

// Entries are compared by position, so Entries() has to give the same order before and after a
// reload. The size assertion leaves only this helper, not the calling test, and keeps got[n]
// within range.
void ExpectSameEntries(const std::vector<PrefsStore::Entry>& want, const std::vector<PrefsStore::Entry>& got) {
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t n = 0; n < want.size(); ++n) {
        SCOPED_TRACE("key '" + want[n].key + "'");
        EXPECT_EQ(want[n].key, got[n].key);
        EXPECT_EQ(want[n].kind, got[n].kind);
        // All value fields are compared for each entry, so the ones its kind doesn't use must
        // match after a reload as well.
        EXPECT_EQ(want[n].i, got[n].i);
        // Bitwise, so -0.0f and denormals have to come back exactly.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(want[n].f), std::bit_cast<std::uint32_t>(got[n].f));
        EXPECT_EQ(want[n].s, got[n].s);
    }
}

// Each kind is written to a fresh store and read through all three getters. Only the matching
// getter may return the value: with 2.5f stored, GetInt("k", -1) gives -1, while HasKey still
// reports the key.
TEST(PrefsStore, KindMismatchReadsLikeAnAbsentKey) {
    struct Case {
        Kind written;
        void (*write)(PrefsStore&);
    };
    const Case cases[] = {
        {Kind::Int, [](PrefsStore& s) { s.SetInt("k", 7); }},
        {Kind::Float, [](PrefsStore& s) { s.SetFloat("k", 2.5f); }},
        {Kind::String, [](PrefsStore& s) { s.SetString("k", "seven"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.written));
        PrefsStore store;
        c.write(store);
        EXPECT_TRUE(store.HasKey("k"));
        EXPECT_EQ(store.KindOf("k"), c.written);

        // The fallbacks differ from zero and from any converted value, so a silent conversion
        // would show: 2.5f read as an int would give 2, not -1.
        EXPECT_EQ(store.GetInt("k", -1), c.written == Kind::Int ? 7 : -1);
        EXPECT_EQ(store.GetFloat("k", -1.5f), c.written == Kind::Float ? 2.5f : -1.5f);
        EXPECT_EQ(store.GetString("k", "dflt"), c.written == Kind::String ? "seven" : "dflt");
        EXPECT_EQ(store.GetInt("k"), c.written == Kind::Int ? 7 : 0);
        EXPECT_EQ(store.GetFloat("k"), c.written == Kind::Float ? 2.5f : 0.0f);
        EXPECT_EQ(store.GetString("k"), c.written == Kind::String ? "seven" : "");
    }
}

TEST(PrefsStore, WritingAnotherKindReplacesTheKeyOnDiskToo) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    {
        PrefsStore store(file);
        store.SetInt("k", 1);
        // This flush puts an int row on disk first; without it the later flush would only insert a
        // new row and replace nothing.
        ASSERT_TRUE(store.Flush());
        store.SetString("k", "one");
        EXPECT_EQ(store.KindOf("k"), Kind::String);
        EXPECT_EQ(store.GetInt("k", -1), -1);
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.KindOf("k"), Kind::String);
    EXPECT_EQ(reopened.GetString("k"), "one");
    RawDb raw(file);
    EXPECT_EQ(raw.Count(), 1);
    // Checks both columns, since a type column saying string over a value still stored as an
    // integer would be inconsistent.
    EXPECT_EQ(raw.QueryText("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 'k'"), "string:text");
}

TEST(PrefsStore, KeysAreCaseSensitiveInMemoryAndOnDisk) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    {
        PrefsStore store(file);
        store.SetInt("Volume", 1);
        store.SetInt("volume", 2);
        store.SetInt("VOLUME", 3);
        EXPECT_FALSE(store.HasKey("vOlUmE"));
        ASSERT_TRUE(store.Flush());
        // Only this exact spelling may go. If the delete on disk ignored case, the rows for the
        // other two spellings would vanish too, and the set below writes nothing that could bring
        // "Volume" back.
        store.DeleteKey("VOLUME");
        store.SetInt("Volume", 1);  // unchanged: not rewritten after the delete
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Volume"), 1);
    EXPECT_EQ(reopened.GetInt("volume"), 2);
    EXPECT_FALSE(reopened.HasKey("VOLUME"));
    EXPECT_EQ(reopened.Entries().size(), 2u);
}

TEST(PrefsStore, FlushRoundTripsThroughAFileIncludingDeletes) {
    TempDir dir;
    // Parent folders that don't exist yet must be created.
    const auto file = dir.path() / "saves" / "slot0" / "prefs.sqlite3";
    // The explicit length keeps all three bytes; built from the bare literal, the string would
    // stop at the NUL and be just "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(200000, 'q');

    std::vector<PrefsStore::Entry> written;
    {
        PrefsStore store(file);
        EXPECT_EQ(store.file(), file);
        store.SetInt("int.max", INT_MAX);
        store.SetInt("int.min", INT_MIN);
        store.SetInt("int.zero", 0);
        store.SetFloat("f.tenth", 0.1f);
        store.SetFloat("f.negzero", -0.0f);
        store.SetFloat("f.inf", std::numeric_limits<float>::infinity());
        store.SetFloat("f.max", FLT_MAX);
        store.SetFloat("f.denorm", std::numeric_limits<float>::denorm_min());
        store.SetString("s.empty", "");
        store.SetString("s.utf8", "H\xc3\xa9ros \xe2\x98\xa0");
        store.SetString("s.nul", withNul);
        store.SetString("s.long", longText);
        // The empty string and a string with an embedded NUL are ordinary keys and have to survive
        // the round trip like the others.
        store.SetInt("", 42);
        store.SetInt(withNul, 5);
        written = store.Entries();
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(store.pendingChanges(), 0u);
    }
    {
        PrefsStore store(file);
        ExpectSameEntries(written, store.Entries());
        store.DeleteKey("s.long");
        // This removes the entry whose key is those three bytes; "s.nul", which has the same bytes
        // as its value, must stay.
        store.DeleteKey(withNul);
        ASSERT_TRUE(store.Flush());
    }
    {
        PrefsStore store(file);
        EXPECT_FALSE(store.HasKey("s.long"));
        EXPECT_FALSE(store.HasKey(withNul));
        EXPECT_TRUE(store.HasKey("s.nul"));
        EXPECT_EQ(store.Entries().size(), written.size() - 2);

        // Clearing and then setting before a single flush tests order: the old rows must go before
        // "after" is written, or the new row would be lost with them.
        store.DeleteAll();
        store.SetInt("after", 9);
        EXPECT_EQ(store.Entries().size(), 1u);
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore store(file);
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.GetInt("after"), 9);
    EXPECT_EQ(RawDb(file).Count(), 1);
}

TEST(PrefsStore, ChangesNotFlushedAreNotOnDiskUntilFlushOrDestruction) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    // Opened ahead of the store, this connection creates the file if needed, so the store starts
    // from a database without its table. QueryText finalizes its statement before returning, so no
    // read lock lingers to block the store's writes.
    RawDb raw(file);
    auto valueOf = [&](const std::string& key) {
        return raw.QueryText("SELECT value FROM prefs WHERE key = ?1", key, true);
    };
    {
        PrefsStore store(file);
        store.SetInt("a", 1);
        store.SetInt("gone", 1);
        ASSERT_TRUE(store.Flush());

        store.SetInt("a", 1);  // the value it already holds
        EXPECT_EQ(store.pendingChanges(), 0u);
        store.SetInt("a", 2);
        store.SetString("b", "new");
        store.DeleteKey("gone");
        // One change each for "a", "b" and "gone"; the repeated set of "a" to 1 added none.
        EXPECT_EQ(store.pendingChanges(), 3u);

        EXPECT_EQ(valueOf("a"), "1");
        EXPECT_EQ(valueOf("b"), std::nullopt);
        EXPECT_EQ(valueOf("gone"), "1");
        EXPECT_EQ(PrefsStore(file).GetInt("a"), 1);
    }
    // No Flush followed the three changes, so these values can only have been written when the
    // store was destroyed at the end of the block.
    EXPECT_EQ(valueOf("a"), "2");
    EXPECT_EQ(valueOf("b"), "new");
    EXPECT_EQ(valueOf("gone"), std::nullopt);
}

TEST(PrefsStore, FileHasExactlyTheDocumentedTable) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    {
        PrefsStore store(file);
        store.SetInt("i", -3);
        store.SetFloat("f", 1.5f);
        store.SetString("s", "x");
        ASSERT_TRUE(store.Flush());
    }
    RawDb raw(file);
    // SQLite keeps the text of the CREATE statement, so even a change of spacing in the schema
    // makes this comparison fail.
    EXPECT_EQ(raw.QueryText("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'"),
              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
              "('int','float','string')), value NOT NULL)");
    EXPECT_EQ(raw.QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "1");
    // The value column has no declared type, so SQLite doesn't convert what is stored there, and
    // typeof shows the class each kind was written with.
    EXPECT_EQ(raw.QueryText("SELECT group_concat(key || ':' || type || ':' || typeof(value), ',') "
                            "FROM (SELECT * FROM prefs ORDER BY key)"),
              "f:float:real,i:int:integer,s:string:text");
    // WAL mode is recorded in the file, so a store that switched to it would be noticed by this
    // separate connection.
    EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "delete");
}

TEST(PrefsStore, SqlShapedKeysAndValuesAreStoredAsPlainText) {
    const std::vector<std::string> keys = {
        "a'); DROP TABLE prefs;--",
        "x' OR '1'='1",
        "\"; DELETE FROM prefs; --",
        "?1",
        ":key",
        "%s%n",
        "k); INSERT INTO prefs VALUES ('evil','int',1);--",
    };
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    {
        PrefsStore store(file);
        // The suffix puts a quote and a concatenation into the value too, so both columns are
        // exercised.
        for (const std::string& key : keys) store.SetString(key, key + "' || 'tail");
        ASSERT_TRUE(store.Flush());
        for (const std::string& key : keys) store.SetInt(key, 1);  // an update goes through the upsert path
        ASSERT_TRUE(store.Flush());
        store.DeleteKey(keys[0]);
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore store(file);
    EXPECT_FALSE(store.HasKey(keys[0]));
    for (std::size_t n = 1; n < keys.size(); ++n) EXPECT_EQ(store.GetInt(keys[n]), 1) << keys[n];
    EXPECT_FALSE(store.HasKey("evil"));
    RawDb raw(file);
    // Seven keys less the deleted one leaves six rows; an injected row would raise the count.
    EXPECT_EQ(raw.Count(), static_cast<long long>(keys.size() - 1));
}

// SQLite turns a bound NaN into NULL, which the NOT NULL value column rejects, so a NaN kept in
// memory would make the flush fail. The refused set instead reports one message naming the key and
// leaves the earlier 1.25f in place.
TEST(PrefsStore, NanIsRefusedWithoutPoisoningTheFlush) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    CollectedMessages errors;
    {
        PrefsStore store(file, errors.sink());
        store.SetFloat("gamma", 1.25f);
        store.SetFloat("gamma", std::numeric_limits<float>::quiet_NaN());
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_NE(errors.messages[0].find("gamma"), std::string::npos);
        EXPECT_EQ(store.GetFloat("gamma"), 1.25f);
        store.SetInt("other", 3);
        EXPECT_TRUE(store.Flush());
    }
    PrefsStore store(file, errors.sink());
    EXPECT_EQ(store.GetFloat("gamma"), 1.25f);
    EXPECT_EQ(store.GetInt("other"), 3);
    // Both stores share this collector, so a count still at one shows that neither the flush nor
    // the reopening reported anything.
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST(PrefsStore, InMemoryStoreFlushesToNothing) {
    PrefsStore store;
    EXPECT_TRUE(store.file().empty());
    store.SetInt("a", 1);
    store.DeleteAll();
    store.SetString("b", "x");
    EXPECT_EQ(store.pendingChanges(), 2u);
    // With no file, Flush still succeeds and resets the pending count, while the values stay
    // readable in memory.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.pendingChanges(), 0u);
    EXPECT_EQ(store.GetString("b"), "x");
    EXPECT_FALSE(store.HasKey("a"));
}

}  // namespace
