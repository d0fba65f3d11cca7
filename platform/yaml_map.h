// The string values a YAML mapping holds under given keys, for the data search's reading of
// Lutris's and Bottles' files. Linux only, as those launchers are.
// Implemented by platform/linux/yaml_map.cpp, which is built into the readers module
// (ostrel-launcher-readers.so) and reached through platform/linux/readers.cpp.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The non-empty scalar values of `keys` in the YAML mapping `yaml` (or in its mapping `section`
// when that is not ""), as (key, value) pairs in the order of `keys`. Empty when the text is not
// such a mapping or does not parse.
std::vector<std::pair<std::string, std::string>>
YamlMapStrings(const std::string& yaml, const std::string& section, const std::vector<std::string>& keys);
