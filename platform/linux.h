// The Linux pieces behind Platform, one file each; only platform/*.cpp includes this.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <string>

bool LinuxCurrentDirectory(std::string& dir, std::string& reason);       // linux_cwd.cpp
void LinuxShowErrorBox(const std::string& text);                         // linux_error_box.cpp
bool LinuxStartEngine(const std::string& bareName, std::string& reason); // linux_process.cpp
bool LinuxSaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                             std::string& reason);                // linux_save.cpp
bool XrandrGetDisplayAdapter(int index, DisplayAdapter& adapter); // linux_xrandr.cpp
bool XrandrAdapterHasMonitor(const std::string& adapterName, int& errorNumber);
bool XrandrGetDisplayMode(int index, DisplayMode& mode);
