#pragma once
// The Windows-1251 code page of Config.ini, army files and magic list files. The rest of the
// program works in UTF-8; these two functions are the only crossing.

#include <string>
#include <string_view>

namespace torvik {

// Every character that Windows-1251 holds becomes its byte. A character it does not hold, and
// every byte of malformed UTF-8, becomes '?', so the result always has one byte per character
// and never fails. U+0098 maps to the code page's one unassigned byte 0x98 so that any byte
// string survives a trip through cp1251ToUtf8 and back.
std::string utf8ToCp1251(std::string_view utf8);

// Every byte has a meaning (0x98 reads as U+0098), so decoding never fails.
std::string cp1251ToUtf8(std::string_view cp1251);

} // namespace torvik
