// How this system writes paths.
#pragma once

constexpr char kPathSeparator = '/';         // what JoinPath puts between a folder and a name
constexpr const char* kPathSeparators = "/"; // every character that separates path parts
constexpr bool kNamesIgnoreCase = false;     // "Games" and "games" are two folders
