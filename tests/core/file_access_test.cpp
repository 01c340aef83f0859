/*
 * Checks the Russian messages for file trouble: systemErrorReason words an errno value, and
 * textContentsProblem returns an empty string for acceptable contents or the problem found.
 */
#include "text/file_access.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace torvik {
namespace {

struct ReasonCase {
    int error;
    const char* reason;
};

class SystemErrorReason : public testing::TestWithParam<ReasonCase> {};

// The reasons a player reads when a file cannot be opened or saved.
TEST_P(SystemErrorReason, SaysWhyInRussian) {
    EXPECT_EQ(systemErrorReason(GetParam().error), GetParam().reason);
}

// Different codes may share a reason, as EACCES and EPERM do. 4095 gets the general answer, which
// carries the number.
INSTANTIATE_TEST_SUITE_P(
    Errors, SystemErrorReason,
    testing::Values(ReasonCase{ENOENT, "нет такого файла"}, ReasonCase{EISDIR, "это папка"},
                    ReasonCase{EACCES, "нет прав"}, ReasonCase{EPERM, "нет прав"},
                    ReasonCase{ENOSPC, "диск заполнен"}, ReasonCase{EDQUOT, "диск заполнен"},
                    ReasonCase{EROFS, "диск только для чтения"},
                    ReasonCase{EPIPE, "получатель закрыл канал"},
                    ReasonCase{EBADF, "файл или канал закрыт"},
                    ReasonCase{EXDEV, "файл на другом диске"},
                    ReasonCase{4095, "непредвиденная ошибка системы (код 4095)"}));

TEST(TextContents, AreNoTextWithANulByteOrAboveTheCap) {
    EXPECT_EQ(textContentsProblem("a\nb\n"), "");
    EXPECT_EQ(textContentsProblem(std::string("a\nb\0", 4)),
              "строка 2: нулевой байт: это не текстовый файл");
    // The cap is inclusive: exactly kMaxInputFileBytes passes, one byte more does not.
    EXPECT_EQ(textContentsProblem(std::string(kMaxInputFileBytes, ' ')), "");
    EXPECT_EQ(textContentsProblem(std::string(kMaxInputFileBytes + 1, ' ')), "файл больше 4 МиБ");
}

} // namespace
} // namespace torvik
