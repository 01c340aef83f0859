#pragma once
// A report: the lines a report view shows, appended one at a time and never changed.

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Report {
public:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    void addEmpty() { lines_.emplace_back(); }
    void clear() { lines_.clear(); }

    const std::vector<std::string>& lines() const { return lines_; }
    // Every line followed by one LF.
    std::string text() const {
        std::string all;
        for (const std::string& line : lines_) {
            all += line;
            all += '\n';
        }
        return all;
    }

private:
    std::vector<std::string> lines_;
};

} // namespace torvik
