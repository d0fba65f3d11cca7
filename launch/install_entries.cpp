// The entry checks: names split by hand, so the fuzzer and the tests see exactly what the install sees.
#include "launch/install_entries.h"

#include <cstdio>
#include <iterator>

namespace
{
// Both '/' and '\\' count as separators on every system, so a name splits the same wherever it is
// installed.
bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Splits on either separator, dropping empty and "." parts.
std::vector<std::string> SplitName(const std::string& name)
{
    std::vector<std::string> parts;
    std::string part;
    // Each character joins the current part until a separator ends it; "a//./b\\c/" gives {"a",
    // "b", "c"}, while ".." is kept as a part so callers can refuse it.
    for (char c : name)
    {
        if (!IsSeparator(c))
        {
            part += c;
            continue;
        }
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    }
    // The last part is flushed here, since a name need not end in a separator.
    if (!part.empty() && part != ".")
        parts.push_back(part);
    return parts;
}

// Only A-Z and a-z, unlike std::isalpha, so the drive test below does not depend on the locale.
bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace

NameVerdict CheckEntryName(const std::string& name, const InstallLimits& limits,
                           std::vector<std::string>& parts)
{
    // Cleared first so that every verdict but Fine leaves `parts` empty.
    parts.clear();
    // The checks run in a fixed order and the first to fail decides, so a name that is both too
    // long and holds a control byte is TooLong.
    if (name.size() > limits.maxNameBytes)
        return NameVerdict::TooLong;
    // The cast keeps bytes from 0x80 up (UTF-8) from reading as negative, so they pass.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return NameVerdict::BadByte;
    // This also catches "//server/x" and "\\\\server\\x".
    if (!name.empty() && IsSeparator(name.front()))
        return NameVerdict::Absolute;
    // A drive ("C:", "C:\\x", "C:x") is absolute, or relative to a drive's own current folder:
    // outside either way. A colon anywhere else would name a Windows stream; refused on every system
    // alike, so an archive installs the same everywhere.
    if (name.find(':') != std::string::npos)
        return name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':' ? NameVerdict::Absolute
                                                                            : NameVerdict::BadByte;
    // Only names without a colon get here; "C:x" was Absolute and "a:b" or ":" BadByte above.
    std::vector<std::string> split = SplitName(name);
    // For example "./." or "a" followed only by separators after dropping it; "/" never gets here,
    // being Absolute.
    if (split.empty())
        return NameVerdict::Empty;
    if (split.size() > limits.maxDepth)
        return NameVerdict::TooDeep;
    for (const std::string& part : split)
    {
        // A ".." anywhere is refused, even in "a/../b", which would stay inside.
        if (part == "..")
            return NameVerdict::DotDot;
        if (part.size() > limits.maxPartBytes)
            return NameVerdict::TooLong;
    }
    parts = std::move(split);
    return NameVerdict::Fine;
}

std::string JoinParts(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& part : parts)
    {
        if (!joined.empty())
            joined += '/';
        joined += part;
    }
    return joined;
}

// The target meets the same byte, colon and leading-separator rules as a name, and an empty target
// fails.
bool LinkTargetInside(const std::vector<std::string>& linkParts, const std::string& target)
{
    if (target.empty() || IsSeparator(target.front()) || target.find(':') != std::string::npos)
        return false;
    for (char c : target)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    // The link's folder: its parts but the last.
    std::size_t depth = linkParts.empty() ? 0 : linkParts.size() - 1;
    // Stays true until the first part that is not "..", after which any ".." fails; "." parts are
    // already dropped, so "./../x" still climbs.
    bool climbing = true;
    for (const std::string& part : SplitName(target))
    {
        if (part == "..")
        {
            // A link at "a/b/l" starts at depth 2: "../../x" passes, "../../../x" fails on its
            // third part and "x/../y" fails on its "..".
            if (!climbing || depth == 0)
                return false;
            --depth;
            continue;
        }
        climbing = false;
    }
    return true;
}

// Only bytes A-Z change, so UTF-8 bytes stay as they are and "É" and "é" fold differently.
std::string FoldName(const std::string& joined)
{
    std::string folded = joined;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

SizeVerdict CheckEntryStart(const InstallTally& tally, std::int64_t declared, const InstallLimits& limits)
{
    // Compared with >= because this entry would be one more than the count.
    if (tally.entries >= limits.maxEntries)
        return SizeVerdict::TooManyEntries;
    // An entry without a declared size passes here; CheckEntryProgress measures it as its blocks
    // are written.
    if (declared < 0)
        return SizeVerdict::Fine;
    const auto size = static_cast<std::uint64_t>(declared);
    if (size > limits.maxFileBytes)
        return SizeVerdict::FileTooLarge;
    // Testing size against the cap first keeps the subtraction from wrapping: with a 32 GiB cap,
    // 30 GiB written and 3 GiB declared, 30 > 29 gives TotalTooLarge.
    if (size > limits.maxTotalBytes || tally.bytesWritten > limits.maxTotalBytes - size)
        return SizeVerdict::TotalTooLarge;
    return SizeVerdict::Fine;
}

SizeVerdict CheckEntryProgress(const InstallTally& tally, std::uint64_t entryBytes, std::int64_t declared,
                               const InstallLimits& limits)
{
    // A declared size is enforced while the data is still arriving, before the entry ends.
    if (declared >= 0 && entryBytes > static_cast<std::uint64_t>(declared))
        return SizeVerdict::LongerThanDeclared;
    if (entryBytes > limits.maxFileBytes)
        return SizeVerdict::FileTooLarge;
    if (tally.bytesWritten > limits.maxTotalBytes)
        return SizeVerdict::TotalTooLarge;
    // Dividing avoids the overflow that multiplying the source bytes could cause: at 100 MiB
    // written with a ratio of 200, less than 512 KiB read is RatioTooHigh.
    if (tally.bytesWritten > limits.ratioFloorBytes &&
        tally.bytesWritten / limits.maxRatio > tally.sourceBytesRead)
        return SizeVerdict::RatioTooHigh;
    return SizeVerdict::Fine;
}

// An entry that declared no size is always Fine here.
SizeVerdict CheckEntryEnd(std::uint64_t entryBytes, std::int64_t declared)
{
    if (declared >= 0 && entryBytes < static_cast<std::uint64_t>(declared))
        return SizeVerdict::ShorterThanDeclared;
    if (declared >= 0 && entryBytes > static_cast<std::uint64_t>(declared))
        return SizeVerdict::LongerThanDeclared;
    return SizeVerdict::Fine;
}

// A disc file at 0444 becomes 0644; a folder at 0555 becomes 0755; 04777 becomes 0755, losing
// set-id and the group and others' write.
unsigned InstalledMode(unsigned sourceMode, bool folder)
{
    unsigned mode = sourceMode & 0755u;
    mode |= folder ? 0700u : 0600u;
    if (folder)
        mode |= (mode & 0044u) >> 2; // readable folders stay searchable
    return mode;
}

// The value is divided by 1000 until it is below 1000 or the unit is TB: 1400000 gives "1.4 MB"
// and 850 gives "850 B" with no decimals.
std::string ShownSize(std::uint64_t bytes)
{
    const char* units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    // TB is the last unit, so 5 PB shows as "5000.0 TB".
    while (value >= 1000.0 && unit + 1 < std::size(units))
    {
        value /= 1000.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, units[unit]);
    return text;
}
