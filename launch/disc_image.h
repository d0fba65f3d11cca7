// A CD image in raw sectors (.cue/.bin): where its first data track lies in the .bin, so the
// install reads it as the ISO 9660 image it holds, 2048 payload bytes out of each raw sector.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct DataTrack
{
    std::string file;                // the .bin, as the cue sheet names it
    std::uint32_t sectorSize = 2048; // bytes per sector in the file: 2048, 2336 or 2352
    std::uint32_t payloadOffset = 0; // where the 2048 bytes start in a sector
    std::uint64_t startByte = 0;     // the track's first sector in the file (INDEX 01)
};

// The first data track of a cue sheet (MODE1/2048, MODE1/2352, MODE2/2336, MODE2/2352); nothing
// when it names none, or names a FILE that is not BINARY.
std::optional<DataTrack> FirstDataTrack(const std::string& cueSheet);

// A .bin given alone: raw 2352-byte sectors when it starts with a sector's sync bytes (its mode
// byte says where the payload is), else nothing.
std::optional<DataTrack> RawTrackOf(const unsigned char* start, std::size_t size, std::uint64_t fileSize);

// Where the byte `offset` of the track's 2048-byte image lies in the file, and how many bytes of
// the same sector follow it there.
struct TrackSpan
{
    std::uint64_t fileOffset;
    std::uint32_t length;
};
TrackSpan TrackByteInFile(const DataTrack& track, std::uint64_t offset);

// The size of the track's image for a file of `fileSize` bytes (whole sectors after its start).
std::uint64_t TrackImageSize(const DataTrack& track, std::uint64_t fileSize);
