// Fuzz target: the install's entry checks over any name, link target and size.
//
// The input is an entry name, a zero byte, a link target, a zero byte, then up to 16 bytes of sizes.
// Oracles: a name that passes has parts that are never empty, ".", ".." nor hold a separator, so
// joined under a folder it stays there; its join checks again to the same parts; a link that passes
// never climbs out when resolved lexically; the size checks never pass a size over the caps.
#include "launch/install_entries.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
void Require(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "fuzz_install_entries: %s\n", what);
        std::abort();
    }
}

std::string Field(const std::uint8_t*& data, std::size_t& size)
{
    if (size == 0)
        return {}; // libFuzzer may pass a null pointer with no bytes
    const void* zero = std::memchr(data, 0, size);
    const std::size_t length = zero != nullptr ? static_cast<const std::uint8_t*>(zero) - data : size;
    std::string field(reinterpret_cast<const char*>(data), length);
    const std::size_t used = zero != nullptr ? length + 1 : length;
    data += used;
    size -= used;
    return field;
}

std::uint64_t Number(const std::uint8_t*& data, std::size_t& size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8 && size > 0; ++i, ++data, --size)
        value = value << 8 | *data;
    return value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name = Field(data, size);
    const std::string target = Field(data, size);
    const InstallLimits limits;

    std::vector<std::string> parts;
    if (CheckEntryName(name, limits, parts) == NameVerdict::Fine)
    {
        Require(!parts.empty() && parts.size() <= limits.maxDepth, "parts out of bounds");
        for (const std::string& part : parts)
        {
            Require(!part.empty() && part != "." && part != "..", "a part that climbs or is empty");
            Require(part.find('/') == std::string::npos && part.find('\\') == std::string::npos,
                    "a separator in a part");
            Require(part.find(':') == std::string::npos, "a drive or stream in a part");
        }
        std::vector<std::string> again;
        Require(CheckEntryName(JoinParts(parts), limits, again) == NameVerdict::Fine && again == parts,
                "the joined name checks differently");

        if (LinkTargetInside(parts, target))
        {
            // Resolved lexically from the link's folder, the target never climbs above the top.
            long depth = static_cast<long>(parts.size()) - 1;
            std::string part;
            for (std::size_t i = 0; i <= target.size(); ++i)
            {
                if (i < target.size() && target[i] != '/' && target[i] != '\\')
                {
                    part += target[i];
                    continue;
                }
                if (part == "..")
                    --depth;
                else if (!part.empty() && part != ".")
                    ++depth;
                Require(depth >= 0, "a link that climbs out");
                part.clear();
            }
        }
    }

    InstallTally tally;
    tally.bytesWritten = Number(data, size) % (limits.maxTotalBytes + 2);
    tally.sourceBytesRead = Number(data, size);
    const auto declared = static_cast<std::int64_t>(Number(data, size));
    if (CheckEntryStart(tally, declared, limits) == SizeVerdict::Fine && declared >= 0)
        Require(static_cast<std::uint64_t>(declared) <= limits.maxFileBytes &&
                    tally.bytesWritten + static_cast<std::uint64_t>(declared) <= limits.maxTotalBytes,
                "a size over the caps passed");
    const std::uint64_t entryBytes = Number(data, size);
    if (CheckEntryProgress(tally, entryBytes, declared, limits) == SizeVerdict::Fine)
        Require(entryBytes <= limits.maxFileBytes && tally.bytesWritten <= limits.maxTotalBytes &&
                    (declared < 0 || entryBytes <= static_cast<std::uint64_t>(declared)),
                "written past a cap");
    return 0;
}
