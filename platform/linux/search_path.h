// The folders of PATH in order, as execvp reads them: the system's default when PATH is unset, and
// an empty entry kept (each caller decides what the current folder means to it). process.cpp.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> SearchPathFolders();
