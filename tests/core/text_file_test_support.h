#pragma once
// Helpers for the tests of the line-based files (army, magic list, Config.ini): a file written
// as a list of UTF-8 lines, the shape of a refused-file case, and a scratch folder on disk.

#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace torvik::test {

using Lines = std::vector<std::string>; // UTF-8, without line ends

// The bytes of a file holding `lines`: Windows-1251, every line closed by `end`.
inline std::string encodeLines(const Lines& lines, std::string_view end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += end;
    }
    return utf8ToCp1251(text);
}

inline std::string crlf(const Lines& lines) {
    return encodeLines(lines, "\r\n");
}

inline std::string lfOnly(const Lines& lines) {
    return encodeLines(lines, "\n");
}

// `number` counts from 1, as the messages do.
inline void setLine(Lines& lines, int number, std::string text) {
    lines.at(static_cast<std::size_t>(number - 1)) = std::move(text);
}

inline Lines withLine(Lines lines, int number, std::string text) {
    setLine(lines, number, std::move(text));
    return lines;
}

inline Lines firstLines(Lines lines, std::size_t count) {
    lines.resize(count);
    return lines;
}

// A file the reader must refuse, with the line and the whole message it must name.
struct RefusedCase {
    const char* name;
    Lines lines;
    int line;
    std::string message;
};

inline void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// A fresh empty folder per test, removed with everything in it afterwards.
class ScratchFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        // A parameterised suite is named "Prefix/Suite"; the folder must stay one level deep.
        std::replace(suite.begin(), suite.end(), '/', '_');
        folder_ = std::filesystem::temp_directory_path() /
                  ("torvik_" + suite + "_" + std::to_string(random()) + std::to_string(random()));
        ASSERT_TRUE(std::filesystem::create_directory(folder_));
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static std::string readBytes(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    static void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream file(path, std::ios::binary);
        file << bytes;
    }

    // The names directly inside the folder.
    std::set<std::string> folderContents() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::filesystem::path folder_;
};

} // namespace torvik::test
