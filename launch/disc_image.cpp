// Cue sheets as disc tools write them: one command a line, FILE/TRACK/INDEX, MM:SS:FF times of 75
// frames a second.
#include "launch/disc_image.h"

#include <sstream>

namespace
{
// Upper-cases ASCII letters only, whatever the locale, so commands, file types and modes such as
// "binary" or "Mode1/2352" match in any case.
std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// "MM:SS:FF" as frames (sectors); nothing when it is not one.
std::optional<std::uint64_t> Frames(const std::string& time)
{
    // Worked example: "02:30:10" reads as 2 minutes, 30 seconds and 10 frames, so (2*60+30)*75+10
    // = 11260 frames. Seconds of 60 or more, frames of 75 or more, or any separator but ':' give
    // nothing.
    unsigned minutes = 0;
    unsigned seconds = 0;
    unsigned frames = 0;
    char colon1 = 0;
    char colon2 = 0;
    std::istringstream in(time);
    if (!(in >> minutes >> colon1 >> seconds >> colon2 >> frames) || colon1 != ':' || colon2 != ':' ||
        seconds >= 60 || frames >= 75)
        return std::nullopt;
    return (static_cast<std::uint64_t>(minutes) * 60 + seconds) * 75 + frames;
}

// The FILE command's name: quoted (with spaces) or a bare word; the type follows.
bool ParseFile(const std::string& rest, std::string& name, std::string& type)
{
    // Fails on an empty rest, an unclosed quote, or a bare name with nothing after it. `game.bin
    // BINARY` gives "game.bin" and "BINARY", and `"My Game.bin" BINARY` keeps the space in the
    // name.
    std::size_t at = rest.find_first_not_of(" \t");
    if (at == std::string::npos)
        return false;
    std::size_t end = 0;
    if (rest[at] == '"')
    {
        end = rest.find('"', at + 1);
        if (end == std::string::npos)
            return false;
        name = rest.substr(at + 1, end - at - 1);
        ++end;
    }
    else
    {
        end = rest.find_first_of(" \t", at);
        if (end == std::string::npos)
            return false;
        name = rest.substr(at, end - at);
    }
    std::istringstream in(rest.substr(end));
    in >> type;
    type = Upper(type);
    return !name.empty();
}
} // namespace

std::optional<DataTrack> FirstDataTrack(const std::string& cueSheet)
{
    // Remembers the last FILE. A data TRACK under a BINARY file arms `track`, and its INDEX 01
    // fixes the start. Each new FILE or TRACK disarms it first, so the INDEX of an audio track, or
    // of a track in another file, is never taken.
    std::istringstream lines(cueSheet);
    std::string line;
    std::string file;
    std::string fileType;
    std::optional<DataTrack> track; // the data track whose INDEX 01 is awaited
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string command;
        words >> command;
        command = Upper(command);
        if (command == "FILE")
        {
            std::string rest;
            std::getline(words, rest);
            // An unparsable FILE clears the file, so the tracks under it are skipped until a good
            // FILE follows.
            if (!ParseFile(rest, file, fileType))
                file.clear();
            track.reset();
        }
        else if (command == "TRACK")
        {
            std::string number;
            std::string mode;
            words >> number >> mode;
            mode = Upper(mode);
            track.reset();
            if (file.empty() || fileType != "BINARY")
                continue;
            DataTrack data;
            data.file = file;
            if (mode == "MODE1/2048")
                data = {file, 2048, 0, 0};
            else if (mode == "MODE1/2352")
                data = {file, 2352, 16, 0};
            else if (mode == "MODE2/2336")
                data = {file, 2336, 8, 0}; // XA form 1: the subheader first
            else if (mode == "MODE2/2352")
                data = {file, 2352, 24, 0};
            else
                continue; // audio
            track = data;
        }
        else if (command == "INDEX" && track)
        {
            std::string number;
            std::string time;
            words >> number >> time;
            // INDEX 00 (the pregap) is passed over. A malformed INDEX 01 time then ends the whole
            // search with nothing, and later tracks are not tried.
            if (number != "01" && number != "1")
                continue;
            const std::optional<std::uint64_t> frames = Frames(time);
            if (!frames)
                return std::nullopt;
            // Frames count sectors of the file: `INDEX 01 00:02:00` on a MODE1/2352 track gives
            // 150 * 2352 = 352800 bytes.
            track->startByte = *frames * track->sectorSize;
            return track;
        }
    }
    return std::nullopt;
}

std::optional<DataTrack> RawTrackOf(const unsigned char* start, std::size_t size, std::uint64_t fileSize)
{
    static const unsigned char kSync[12] = {0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0};
    // The file must be whole 2352-byte sectors, and the first 16 bytes must be read. The first 12
    // must equal kSync exactly, and byte 15 puts the payload at byte 16 when it is 1 or at byte 24
    // when it is 2.
    if (size < 16 || fileSize % 2352 != 0)
        return std::nullopt;
    for (std::size_t i = 0; i < sizeof kSync; ++i)
        if (start[i] != kSync[i])
            return std::nullopt;
    if (start[15] == 1)
        return DataTrack{"", 2352, 16, 0};
    if (start[15] == 2)
        return DataTrack{"", 2352, 24, 0};
    return std::nullopt;
}

TrackSpan TrackByteInFile(const DataTrack& track, std::uint64_t offset)
{
    // Worked example: on a MODE1/2352 track at byte 0, image offset 5000 is byte 904 of sector 2.
    // It lies at 2*2352 + 16 + 904 = 5624 in the file, with 2048 - 904 = 1144 payload bytes of
    // that sector from there.
    const std::uint64_t sector = offset / 2048;
    const auto within = static_cast<std::uint32_t>(offset % 2048);
    return {track.startByte + sector * track.sectorSize + track.payloadOffset + within, 2048 - within};
}

std::uint64_t TrackImageSize(const DataTrack& track, std::uint64_t fileSize)
{
    // A partial last sector is dropped. A file of 23520 bytes with its track at 4704 holds
    // (23520-4704)/2352 = 8 sectors, so 16384 image bytes.
    if (fileSize <= track.startByte)
        return 0;
    return (fileSize - track.startByte) / track.sectorSize * 2048;
}
