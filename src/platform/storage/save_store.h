#pragma once
// The save store: the player's progress as typed values under string keys, in one SQLite file.
// Every write is durable when its call returns; a Batch makes a group of writes land together.
// Main thread only.

#include "platform/core/math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

// One stored key as `gloam save show` prints it.
struct SaveEntry {
    std::string key;
    std::string type;  // "bool", "int" or "pose"
    std::string value; // "true", "42", "position (1, 2, 3) rotation (0, 0, 0, 1)"
};

class SaveStore {
  public:
    class Batch;

    // Opens the store at `path`, creating it and its directory when missing. A file that is
    // damaged, not a database, or another program's database is moved aside (see set_aside.h),
    // the log says where, and a new store is started. Returns null when the store cannot be
    // used (a file from a newer version, which is left as it is; an unwritable place): the reason
    // goes to *message when given, else to the log.
    static std::unique_ptr<SaveStore> open(const std::filesystem::path& path, std::string* message = nullptr);
    // A store that lives and dies with the object, for tests.
    static std::unique_ptr<SaveStore> openInMemory();
    ~SaveStore();

    // Writers return false (and log why) when the value could not be stored.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, std::int32_t value);
    bool setPose(std::string_view key, const Pose& value);

    // Missing keys read as nullopt. So does a key of another type or a value that cannot be read
    // back, and the log names the key, what it holds and what was asked for.
    std::optional<bool> getBool(std::string_view key) const;
    std::optional<std::int32_t> getInt(std::string_view key) const;
    std::optional<Pose> getPose(std::string_view key) const;

    bool has(std::string_view key) const;
    bool remove(std::string_view key);
    bool removeAll();

    // Every key, sorted by key (byte order).
    std::vector<SaveEntry> entries() const;

    // Runs `writes` in one Batch and commits it; an exception thrown by `writes` rolls
    // everything back and goes on to the caller. Returns Batch::commit's answer.
    bool batch(const std::function<void(SaveStore&)>& writes);

    // The file; empty for an in-memory store.
    const std::filesystem::path& path() const;

    // Called after every outermost Batch that commits writes, with their number (the scripted
    // runner's transcript reports checkpoints this way); a batch of reads alone is not reported.
    // One observer; empty removes it.
    void setCommitObserver(std::function<void(int writes)> observer);

  private:
    struct Impl;
    explicit SaveStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The writes made while a Batch lives form one transaction: commit() makes them durable together,
// and a Batch that ends without commit() (an early return, an exception) undoes them all. A Batch
// opened inside another joins it; a failed write or an abandoned inner Batch dooms the whole.
// Reads inside a Batch see its writes, and a run of reads (a checkpoint load) under one Batch
// takes the file's locks once instead of once per read.
class SaveStore::Batch {
  public:
    explicit Batch(SaveStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // True when every write landed (for an inner Batch: nothing has failed so far). After a false
    // answer the store holds what it held before the outermost Batch began.
    bool commit();

  private:
    SaveStore& store_;
    bool finished_ = false;
};

} // namespace gloam
