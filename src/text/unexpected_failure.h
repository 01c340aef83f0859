#pragma once
// The last word of a program's `main` when something it did not foresee was thrown: the
// program still ends with a message and an exit status instead of an abort.

#include <exception>
#include <string>

namespace torvik {

// Exit status of a program that refused its input or could not go on.
inline constexpr int kExitRefused = 2;

// One line saying what `failure` was: "не хватает памяти" for an exhausted memory, else
// "внутренняя ошибка: " and the exception's own text, escaped and cut.
std::string unexpectedFailureMessage(const std::exception_ptr& failure);

} // namespace torvik
