// The engines' executable names as Play starts them on this system: the bare command line that
// CreateProcess looks up in Windows' own search order.
#pragma once

constexpr const char* kBrannoxExecutable = "Brannox.exe";
constexpr const char* kCorvaneExecutable = "Corvane.exe";
