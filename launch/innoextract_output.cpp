/*
 * Reads single lines of innoextract output: a line naming the source as an unsupported installer,
 * a listed file with its name and optional size, or the version line. Each function looks at one
 * line, and a line it does not recognise gives the default result.
 */
#include "launch/innoextract_output.h"

#include <cstdlib>

namespace
{
// Reads a number, skips spaces, then needs a unit from the list exactly. Each step multiplies by
// 1024, so "1.5 KiB" gives 1536. An unknown unit returns false and leaves `bytes` untouched.
bool ParseSize(const std::string& text, std::uint64_t& bytes)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    if (end == start || number < 0)
        return false;
    std::string unit = end;
    while (!unit.empty() && unit.front() == ' ')
        unit.erase(0, 1);
    static const char* const kUnits[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    double scale = 1;
    for (const char* known : kUnits)
    {
        if (unit == known)
        {
            bytes = static_cast<std::uint64_t>(number * scale + 0.5);
            return true;
        }
        scale *= 1024;
    }
    return false;
}
} // namespace

InnoextractLine ParseInnoextractLine(const std::string& line)
{
    InnoextractLine parsed;
    if (line.find("Not a supported Inno Setup installer") != std::string::npos)
    {
        parsed.kind = InnoextractLine::Kind::Unsupported;
        return parsed;
    }
    // The name is quoted; a quote inside it is not escaped, so the name ends at the last quote
    // that is followed by the end or by a space.
    const std::string lead = " - \"";
    if (line.compare(0, lead.size(), lead) != 0)
        return parsed;
    std::size_t close = std::string::npos;
    // Keeps the last quote that qualifies, so ` - "a" b" (3 B)` yields the name `a" b`.
    for (std::size_t i = lead.size(); i < line.size(); ++i)
        if (line[i] == '"' && (i + 1 == line.size() || line[i + 1] == ' '))
            close = i;
    // An empty name is rejected, and the result keeps its default kind.
    if (close == std::string::npos || close == lead.size())
        return parsed;
    parsed.kind = InnoextractLine::Kind::File;
    parsed.file = line.substr(lead.size(), close - lead.size());
    const std::size_t open = line.find(" (", close);
    // The size counts only when " (" follows the closing quote directly.
    if (open == close + 1)
    {
        const std::size_t shut = line.find(')', open);
        if (shut != std::string::npos)
            parsed.sizeKnown = ParseSize(line.substr(open + 2, shut - open - 2), parsed.bytes);
    }
    return parsed;
}

std::string InnoextractVersionOf(const std::string& line)
{
    const std::string lead = "innoextract ";
    if (line.compare(0, lead.size(), lead) != 0)
        return {};
    const std::string rest = line.substr(lead.size());
    const std::size_t space = rest.find(' ');
    // Without a space, the whole rest of the line is taken as the version.
    return space == std::string::npos ? rest : rest.substr(0, space);
}
