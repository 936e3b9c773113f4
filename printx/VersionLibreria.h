#pragma once
// The print component's own version. Every DOC file records it, and a revision above 0 makes a
// test build of the component (B_FUN_IMAGEN::booVersionPruebas), whatever the calling program is.
namespace printx {

inline constexpr int kVersionLibreriaMajor = 1;
inline constexpr int kVersionLibreriaMinor = 0;
inline constexpr int kVersionLibreriaRevision = 0;

}  // namespace printx
