/*
 * Serves named values from a map in memory and remembers which keys the file still has to learn
 * about. Construction attaches the file and loads its rows; setters and deletes then change the
 * map and leave marks in dirty_ or clearAll_, and Flush has WriteChanges apply those marks. With a
 * file behind the store, Flush clears the marks only after a successful write, so a failed one can
 * be tried again. A null db_ means the file is not attached, and Flush attaches it first unless
 * savingDisabled_ rules the file out for the whole run.
 */
#include "platform/store/prefs_store.h"

#include <bit>
#include <cmath>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/store/detail/sqlite_support.h"

namespace engine {
namespace {

using store_detail::Quoted;

// KindOf and Entries cast the variant's index straight to Kind, so the enum and the alternatives
// of Value must keep the same order.
static_assert(static_cast<std::size_t>(PrefsStore::Kind::Int) == 0);
static_assert(static_cast<std::size_t>(PrefsStore::Kind::Float) == 1);
static_assert(static_cast<std::size_t>(PrefsStore::Kind::String) == 2);

// Decides whether a Set is a change. Floats compare by their bits, so 0.0f and -0.0f differ and
// the new sign gets saved, though == would call them equal.
bool SameValue(const std::variant<int, float, std::string>& a, const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

PrefsStore::PrefsStore() = default;

// Leaves openWait out of the braces, so its default of 4000 ms applies; with no onWarning,
// warnings go to onError.
PrefsStore::PrefsStore(std::filesystem::path file, ErrorSink onError)
    : PrefsStore(std::move(file), Settings{std::move(onError), {}}) {}

PrefsStore::PrefsStore(std::filesystem::path file, Settings settings)
    : file_(std::move(file)),
      onError_(std::move(settings.onError)),
      onWarning_(std::move(settings.onWarning)),
      openWait_(settings.openWait) {
    if (file_.empty()) return;
    // Must be asked before Attach, which creates a file that isn't there.
    std::error_code ec;
    // A path we can't even look at may well hold a save: treat it as existing.
    const bool existed = std::filesystem::exists(file_, ec) || ec;
    std::string reason;
    bool busy = false;
    if (Attach(reason, openWait_, busy)) return;
    if (existed || busy) {
        // Starting empty and merging later would let first-run values win over the
        // player's real save, so this run stays off the file altogether.
        savingDisabled_ = true;
        saveProblem_ = Quoted(file_) + " could not be read at start-up (" + reason + "); nothing is saved this run";
        Report("prefs: cannot read " + Quoted(file_) + ": " + reason +
               "; running without saving so the save is not overwritten");
        return;
    }
    // db_ is still null here and saving stays enabled, so the next Flush calls Attach again.
    saveProblem_ = "cannot open " + Quoted(file_) + ": " + reason;
    Report("prefs: cannot open " + Quoted(file_) + ": " + reason + "; starting empty and retrying at the next flush");
}

PrefsStore::~PrefsStore() {
    try {
        if (!file_.empty() && pendingChanges() > 0) Flush();
    } catch (...) {
        // A throwing sink must not take the game down on the way out.
    }
    CloseConnection();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, Value(std::in_place_type<int>, value)); }

void PrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which the NOT NULL value column rejects, so a single NaN would
    // fail the whole flush.
    if (std::isnan(value)) {
        Report("prefs: refusing to store NaN under key '" + std::string(key) + "'; it keeps its previous value");
        return;
    }
    Set(key, Value(std::in_place_type<float>, value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::in_place_type<std::string>, value));
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // A dirty key that values_ no longer holds is what WriteChanges turns into a row delete.
        MarkDirty(key);
        values_.erase(it);
    } else if (!file_.empty() && db_ == nullptr) {
        // The file hasn't been read yet, so it may still hold the key.
        MarkDirty(key);
    } else if (const auto skipped = skipped_.find(key); skipped != skipped_.end()) {
        // Deleting a skipped key by name ends its protection: its row is removed by the next
        // successful flush.
        skipped_.erase(skipped);
        MarkDirty(key);
    }
}

void PrefsStore::DeleteAll() {
    const bool fileUnread = !file_.empty() && db_ == nullptr;
    if (values_.empty() && dirty_.empty() && !fileUnread) return;
    values_.clear();
    // Emptying the table covers the per-key marks made so far. Keys set afterwards are marked
    // again and written after the table is cleared: DeleteAll on a filled store, then one SetInt,
    // gives pendingChanges() of 2.
    dirty_.clear();
    skipped_.clear();
    clearAll_ = true;
}

std::optional<PrefsStore::Kind> PrefsStore::KindOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return static_cast<Kind>(it->second.index());
}

std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        Entry& entry = entries.emplace_back();
        entry.key = key;
        entry.kind = static_cast<Kind>(value.index());
        if (const int* i = std::get_if<int>(&value)) entry.i = *i;
        if (const float* f = std::get_if<float>(&value)) entry.f = *f;
        if (const std::string* s = std::get_if<std::string>(&value)) entry.s = *s;
    }
    return entries;
}

const std::filesystem::path& PrefsStore::file() const { return file_; }

std::size_t PrefsStore::pendingChanges() const { return dirty_.size() + (clearAll_ ? 1 : 0); }

bool PrefsStore::Flush() {
    if (file_.empty()) {
        dirty_.clear();
        clearAll_ = false;
        rewriteAll_ = false;
        return true;
    }
    // Fails even with nothing pending, but reports only when changes would be lost.
    if (savingDisabled_) {
        if (pendingChanges() > 0) {
            Report("prefs: not saving " + std::to_string(pendingChanges()) + " change(s): " + saveProblem_);
        }
        return false;
    }
    // An open connection follows the old file, not the path, so writing through it could miss the
    // file now at that path. DropConnection marks every held key and nulls db_, which leads into
    // the attach below.
    if (db_ != nullptr && FileWasReplaced()) {
        Report("prefs: " + Quoted(file_) + " vanished or was replaced while open; rewriting it from memory");
        DropConnection();
    }
    if (db_ == nullptr) {
        std::string reason;
        bool busy = false;
        if (!Attach(reason, kFlushBusyWait, busy)) {
            saveProblem_ = "cannot open " + Quoted(file_) + ": " + reason;
            Report("prefs: cannot flush to " + Quoted(file_) + ": " + reason + "; keeping " +
                   std::to_string(pendingChanges()) + " pending change(s) for the next flush");
            return false;
        }
    }
    // Counted after Attach, because a first read of the file lets its values win and takes their
    // keys out of dirty_.
    if (pendingChanges() == 0) {
        saveProblem_.clear();
        return true;
    }

    std::string reason;
    // A failure other than a busy file drops the connection and marks every held key. With 10 keys
    // held, 2 of them changed and no delete-all pending, the message then counts 10.
    if (!WriteChanges(reason)) {
        saveProblem_ = "writing " + Quoted(file_) + " failed: " + reason;
        Report("prefs: flush to " + Quoted(file_) + " failed: " + reason + "; keeping " +
               std::to_string(pendingChanges()) + " pending change(s) for the next flush");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    rewriteAll_ = false;
    saveProblem_.clear();
    return true;
}

void PrefsStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
        // Setting a key whose row was skipped takes that row over: the upsert replaces it, so it
        // no longer counts as skipped.
        if (const auto skipped = skipped_.find(key); skipped != skipped_.end()) skipped_.erase(skipped);
    }
    MarkDirty(key);
}

void PrefsStore::MarkDirty(std::string_view key) {
    // Looking first avoids building a std::string for a key that is already marked.
    if (!dirty_.contains(key)) dirty_.emplace(key);
}

void PrefsStore::Report(const std::string& message) const {
    if (onError_) {
        onError_(message);
    } else {
        std::cerr << message << '\n';
    }
}

void PrefsStore::Warn(const std::string& message) const {
    if (onWarning_) {
        onWarning_(message);
    } else {
        Report(message);
    }
}

}  // namespace engine
