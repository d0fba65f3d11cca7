// Paths as the engines will read them: the engines are Windows programs that open the stored path
// with the C runtime's 8-bit functions, which take the system's ANSI code page.
#pragma once

#include <string>

// The path in the ANSI code page when every character of it has one there (no best-fit
// substitutes). Otherwise its short (8.3) name when the volume gives one that does; false when
// neither is possible, with `reason` saying why.
bool AnsiPathOf(const std::wstring& path, std::string& ansi, std::string& reason);

// `bytes` in the code page `codePage` (CP_ACP, CP_UTF8) as wide text; "" for text that is not valid
// UTF-8 (the ANSI code page reads every byte).
std::wstring WideOf(const std::string& bytes, unsigned codePage);
