#pragma once
// The files of the attached documents beside the program, one spelling each: the library's own
// working database (used when the host hands none), its definitions database and the folder of
// its page images.
namespace attached {

inline constexpr const char* kBDEscrituraDA = "_DA/DAW11.MDB";
inline constexpr const char* kBDDefinicionesDA = "_DA/DAR11.MDB";
inline constexpr const char* kCarpetaWMF = "_DA/_WMF";

}  // namespace attached
