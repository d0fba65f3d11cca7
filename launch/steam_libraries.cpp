// libraryfolders.vdf: quoted or bare tokens, braces for nesting, "//" comments, backslash escapes.
#include "launch/steam_libraries.h"

#include <algorithm>
#include <unordered_set>

namespace
{
enum class TokenKind
{
    Text,
    Open,
    Close,
    End,
};

struct Token
{
    TokenKind kind = TokenKind::End;
    std::string text;
};

class Tokenizer
{
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    Token Next()
    {
        for (;;)
        {
            while (pos_ < text_.size() && IsSpace(text_[pos_]))
                ++pos_;
            if (pos_ >= text_.size())
                return {};
            const char c = text_[pos_];
            if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/')
            {
                pos_ = std::min(text_.size(), text_.find('\n', pos_));
                continue;
            }
            if (c == '{' || c == '}')
            {
                ++pos_;
                return {c == '{' ? TokenKind::Open : TokenKind::Close, std::string()};
            }
            if (c == '[')
            {
                // A platform condition after a value: meaningless here.
                const std::size_t close = text_.find(']', pos_);
                pos_ = close == std::string_view::npos ? text_.size() : close + 1;
                continue;
            }
            if (c == '"')
                return Quoted();
            return Bare();
        }
    }

private:
    static bool IsSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    }

    // A quoted text without its closing quote is a cut-off file: the text ends there, unread.
    Token Quoted()
    {
        std::string out;
        for (std::size_t i = pos_ + 1; i < text_.size(); ++i)
        {
            const char c = text_[i];
            if (c == '"')
            {
                pos_ = i + 1;
                return {TokenKind::Text, std::move(out)};
            }
            if (c == '\\' && i + 1 < text_.size())
            {
                const char e = text_[++i];
                switch (e)
                {
                case '\\':
                case '"':
                    out += e;
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                default: // not an escape Valve writes: kept as it stands
                    out += '\\';
                    out += e;
                }
                continue;
            }
            out += c;
        }
        pos_ = text_.size();
        return {};
    }

    Token Bare()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsSpace(text_[pos_]) && text_[pos_] != '"' && text_[pos_] != '{' &&
               text_[pos_] != '}')
            ++pos_;
        return {TokenKind::Text, std::string(text_.substr(start, pos_ - start))};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

bool EqualsIgnoringAsciiCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
    {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

// Steam's own files nest a few levels (config.vdf about eight); deeper is not a file Steam wrote.
constexpr std::size_t kMaxDepth = 32;

bool IsIndex(const std::string& key)
{
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Calls `take(open, key, value)` for every key with a text value, `open` holding the keys of the
// blocks it is in, until `take` returns false, the text ends or nests too deep, or `cancel` is set.
template <typename Take>
void ForEachValue(std::string_view text, const std::atomic<bool>& cancel, Take take)
{
    Tokenizer tokens(text);
    std::vector<std::string> open;
    Token token = tokens.Next();
    while (token.kind != TokenKind::End && open.size() <= kMaxDepth &&
           !cancel.load(std::memory_order_relaxed))
    {
        if (token.kind == TokenKind::Close)
        {
            if (!open.empty())
                open.pop_back();
            token = tokens.Next();
            continue;
        }
        if (token.kind == TokenKind::Open) // a block without a key
        {
            open.emplace_back();
            token = tokens.Next();
            continue;
        }
        std::string key = std::move(token.text);
        token = tokens.Next();
        if (token.kind == TokenKind::Open)
        {
            open.push_back(std::move(key));
            token = tokens.Next();
        }
        else if (token.kind == TokenKind::Text)
        {
            if (!take(open, key, token.text))
                return;
            token = tokens.Next();
        }
        // A key followed by '}' or the end has no value: the loop takes the '}' as it comes.
    }
}

// Collects paths in order, each once, none empty, at most kMaxSteamLibraries.
class Libraries
{
public:
    bool Add(const std::string& path)
    {
        if (!path.empty() && listed_.insert(path).second)
            folders.push_back(path);
        return folders.size() < kMaxSteamLibraries;
    }
    std::vector<std::string> folders;

private:
    std::unordered_set<std::string> listed_;
};

// "BaseInstallFolder_<n>"
bool IsBaseInstallFolder(const std::string& key)
{
    static const char prefix[] = "baseinstallfolder_";
    const std::size_t size = sizeof prefix - 1;
    return key.size() > size && EqualsIgnoringAsciiCase(key.substr(0, size), prefix) &&
           IsIndex(key.substr(size));
}
} // namespace

std::vector<std::string> ParseSteamLibraryFolders(std::string_view text)
{
    const std::atomic<bool> never{false};
    return ParseSteamLibraryFolders(text, never);
}

std::vector<std::string> ParseSteamLibraryFolders(std::string_view text, const std::atomic<bool>& cancel)
{
    Libraries libraries;
    ForEachValue(
        text, cancel,
        [&libraries](const std::vector<std::string>& open, const std::string& key, const std::string& value)
        {
            if (open.empty() || !EqualsIgnoringAsciiCase(open[0], "libraryfolders"))
                return true;
            if (open.size() == 1 && IsIndex(key)) // the older layout: the index names the path itself
                return libraries.Add(value);
            if (open.size() == 2 && IsIndex(open[1]) && EqualsIgnoringAsciiCase(key, "path"))
                return libraries.Add(value);
            return true;
        });
    return std::move(libraries.folders);
}

std::vector<std::string> ParseSteamConfigLibraries(std::string_view text, const std::atomic<bool>& cancel)
{
    Libraries libraries;
    ForEachValue(
        text, cancel,
        [&libraries](const std::vector<std::string>& open, const std::string& key, const std::string& value)
        {
            if (open.empty() || !EqualsIgnoringAsciiCase(open[0], "installconfigstore") ||
                !IsBaseInstallFolder(key))
                return true;
            return libraries.Add(value);
        });
    return std::move(libraries.folders);
}
