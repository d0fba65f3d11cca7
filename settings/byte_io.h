// Little-endian put/get helpers and fixed text fields for the settings records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

inline void PutU8(std::uint8_t* out, std::uint8_t v)
{
    out[0] = v;
}
inline void PutU16(std::uint8_t* out, std::uint16_t v)
{
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(std::uint8_t* out, std::uint32_t v)
{
    PutU16(out, static_cast<std::uint16_t>(v));
    PutU16(out + 2, static_cast<std::uint16_t>(v >> 16));
}
inline std::uint8_t GetU8(const std::uint8_t* in)
{
    return in[0];
}
inline std::uint16_t GetU16(const std::uint8_t* in)
{
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}
inline std::uint32_t GetU32(const std::uint8_t* in)
{
    return static_cast<std::uint32_t>(GetU16(in)) | (static_cast<std::uint32_t>(GetU16(in + 2)) << 16);
}

// A text field reads up to its first zero byte, or to its end when there is none.
template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    const void* zero = std::memchr(field, 0, N);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : N;
    return std::string(field, length);
}

// Stores `text` with its terminator. Deliberate: the bytes after the terminator keep what they
// held, as the engines may expect. False, and the field untouched, when the text does not fit.
template <std::size_t N>
[[nodiscard]] bool StoreFieldText(char (&field)[N], const std::string& text)
{
    if (text.size() >= N || text.find('\0') != std::string::npos)
        return false;
    std::memcpy(field, text.c_str(), text.size() + 1);
    return true;
}
