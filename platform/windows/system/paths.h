// How this system writes paths: the backslash, as the engines and the settings files have them;
// the system takes '/' as well.
#pragma once

constexpr char kPathSeparator = '\\';          // what JoinPath puts between a folder and a name
constexpr const char* kPathSeparators = "\\/"; // every character that separates path parts
constexpr bool kNamesIgnoreCase = true;        // "Games" and "games" are one folder
