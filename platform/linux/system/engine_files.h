// The engines' executable names as Play starts them on this system.
#pragma once

constexpr const char* kBrannoxExecutable = "brannox";
constexpr const char* kCorvaneExecutable = "corvane";
