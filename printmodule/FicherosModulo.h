#pragma once
// Names of the print module's files, each spelt once: the program database it reads from the
// folder above its own, and the copies of the last run it keeps beside itself.
namespace printmodule {

inline constexpr const char* kBDPrograma = "ZEPRAR11.MDB";
inline constexpr const char* kCopiaParametros = "OLMPAR.TXT";
inline constexpr const char* kCopiaDatos = "OLMDAT.TXT";
inline constexpr const char* kCopiaErrores = "OLMERR.TXT";
inline constexpr const char* kCopiaPDF = "OLMPDF.TXT";
inline constexpr const char* kCopiaInternet = "OLMNET.TXT";

}  // namespace printmodule
