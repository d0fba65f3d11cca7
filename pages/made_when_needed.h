// Things made on first need: a fixed row of slots, each with its maker. The main window keeps its
// pages in one and a tabbed page its tab panels: each makes an item when it is about to show it
// (Ensure), or the next one not yet made while the launcher waits for input (BuildNext).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

template <class T, std::size_t N>
class MadeWhenNeeded
{
public:
    using Maker = std::function<T*()>;
    // Runs once for each item, right after its maker: the one place where the owner finishes what
    // was made (a page fitted to the font; a tab panel placed in its page, which is refitted).
    using Finish = std::function<void(std::size_t index, T* item)>;

    MadeWhenNeeded() = default;
    MadeWhenNeeded(const std::array<Maker, N>& itemMakers, Finish finishItem)
        : makers(itemMakers), finish(std::move(finishItem))
    {
    }

    // The item at `index`, made first if it is not yet.
    T* Ensure(std::size_t index)
    {
        if (items[index] == nullptr)
        {
            items[index] = makers[index]();
            if (finish)
                finish(index, items[index]);
        }
        return items[index];
    }

    // Makes one item: the first not yet made, in index order. An item already made is asked first
    // to make the next of its own (`inner`: a page's tabs right after the page). False when nothing
    // was left to make.
    bool BuildNext(const std::function<bool(T*)>& inner = nullptr)
    {
        for (std::size_t i = 0; i < N; ++i)
        {
            if (items[i] == nullptr)
            {
                Ensure(i);
                return true;
            }
            if (inner && inner(items[i]))
                return true;
        }
        return false;
    }

    // Null until made.
    T* operator[](std::size_t index) const { return items[index]; }
    const std::array<T*, N>& Items() const { return items; }

private:
    std::array<Maker, N> makers{};
    Finish finish;
    std::array<T*, N> items{};
};
