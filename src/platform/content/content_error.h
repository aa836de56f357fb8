#pragma once
// What is wrong with a content file: the file, the place in it and what was expected.

#include <cstddef>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace gloam {

struct ContentError {
    std::string file;    // relative to the content directory: "scenes/level1.json"
    std::string path;    // JSON path: "$.objects[3].components[0].speed"; empty for the whole file
    std::string message; // "expected a number, got \"fast\""
    int line = 0;        // set for JSON syntax errors only, with the column
    int column = 0;

    // "scenes/level1.json: $.objects[3].speed: expected a number, got \"fast\"",
    // or "scenes/level1.json:4:17: ..." for a syntax error.
    std::string toString() const;
};

// Collects content errors. A loader stops reading once `full()`: scene loading keeps one error,
// `gloam check` keeps them all. The same error reported twice (a prefab used twice) is kept once.
class ContentErrors {
  public:
    static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

    explicit ContentErrors(std::size_t limit = kAll) : limit_(limit == 0 ? 1 : limit) {}

    void add(ContentError error);
    void add(std::string file, std::string path, std::string message);

    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    bool full() const { return list_.size() >= limit_; }
    const std::vector<ContentError>& list() const { return list_; }
    // Every error, one a line.
    std::string toString() const;

  private:
    std::size_t limit_;
    std::vector<ContentError> list_;
    std::set<std::string> seen_;
};

} // namespace gloam
