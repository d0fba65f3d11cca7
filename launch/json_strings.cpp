// The string values of chosen keys in a JSON text, read as it is parsed (the stores' lists of
// installed games on both systems).
#include "launch/search_places.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
// Heroic's and the stores' files nest five levels or so.
constexpr std::size_t kMaxJsonDepth = 32;
} // namespace

namespace
{
// Takes the string values of the keys it is given as the parser meets them: no document is built,
// so memory is the text's own; the parse stops at a nesting deeper than kMaxJsonDepth or on `cancel`.
class KeyedStrings : public nlohmann::json_sax<nlohmann::json>
{
public:
    KeyedStrings(const std::vector<std::string>& keys, const std::atomic<bool>& cancel)
        : keys_(keys), cancel_(cancel)
    {
    }
    std::vector<KeyedString> found;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool string(string_t& value) override
    {
        if (wanted_)
            found.push_back({std::move(key_), std::move(value)});
        return Value();
    }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override
    {
        wanted_ = std::find(keys_.begin(), keys_.end(), name) != keys_.end();
        if (wanted_)
            key_ = name;
        return !cancel_.load(std::memory_order_relaxed);
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

private:
    bool Value()
    {
        wanted_ = false;
        return !cancel_.load(std::memory_order_relaxed);
    }
    bool Open()
    {
        wanted_ = false;
        return ++depth_ <= kMaxJsonDepth && !cancel_.load(std::memory_order_relaxed);
    }
    bool Close()
    {
        --depth_;
        return Value();
    }

    const std::vector<std::string>& keys_;
    const std::atomic<bool>& cancel_;
    bool wanted_ = false; // the last key was one of keys_ and its value has not come yet
    std::string key_;
    std::size_t depth_ = 0;
};
} // namespace

std::vector<KeyedString> JsonStringsOfKeys(std::string_view json, const std::vector<std::string>& keys,
                                           const std::atomic<bool>& cancel)
{
    KeyedStrings reader(keys, cancel);
    // A text that is not whole JSON, nests too deep or was cancelled gives nothing.
    if (!nlohmann::json::sax_parse(json.begin(), json.end(), &reader))
        return {};
    return std::move(reader.found);
}

std::vector<std::string> JsonStringsOfKeys(std::string_view json, const std::vector<std::string>& keys)
{
    const std::atomic<bool> never{false};
    std::vector<std::string> values;
    for (KeyedString& found : JsonStringsOfKeys(json, keys, never))
        values.push_back(std::move(found.value));
    return values;
}
