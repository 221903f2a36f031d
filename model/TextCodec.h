#pragma once
// Text bytes read from data files: UTF-8 stays as it is; anything else is taken as
// Windows-1252 (files written by the Windows program) and turned into UTF-8.

#include <string>

namespace TextCodec {
bool IsValidUtf8(const std::string& bytes);
std::string FromStored(const std::string& bytes);
}  // namespace TextCodec
