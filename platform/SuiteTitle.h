#pragma once
// The suite's own title: the provincial council's name, over the boxes in which the suite speaks
// to the user and over those of its own helpers that no procedure of the programs names.

namespace platform {

inline constexpr const char* kSuiteTitle = "Tirvalako Foru Aldundia";

}  // namespace platform
