// What innoextract's lines say, read without colour or progress bar (--color=0 --progress=0): the
// file lines of --list/--extract with --list-sizes, its refusal of an installer it does not know,
// and its version.
#pragma once

#include <cstdint>
#include <string>

struct InnoextractLine
{
    enum class Kind
    {
        Other,
        File,        // ` - "app/data.pak" (1.50 MiB)`, maybe followed by ` [en]` or ` [temp]`
        Unsupported, // "Not a supported Inno Setup installer!"
    };
    Kind kind = Kind::Other;
    std::string file;        // '/'-separated, as innoextract writes it
    std::uint64_t bytes = 0; // from the size in brackets (rounded as innoextract shows it)
    bool sizeKnown = false;
};

InnoextractLine ParseInnoextractLine(const std::string& line);

// "innoextract 1.9" (the first line of --version) -> "1.9"; empty when it is not that form.
std::string InnoextractVersionOf(const std::string& line);
